#include "game/feedback/CoinUpdater.h"

#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim::UI {

// Money is raised through one of two events: the collectable Coin's (the game's case) or the plain
// "CoinsAmount" value's when the configuration does not use collectables. Each change raises exactly
// one of them, so listening to both never shows a change twice.
void CoinUpdater::OnEnable() {
    StorageManager::OnCoinsAmountChanged.Add(this, &CoinUpdater::CoinsChanged);
    StorageManagerBase::OnCoinsAmountChanged.Add(this, &CoinUpdater::CoinsChanged);
    SetCoins(StorageManager::Instance().CoinsAmount(), false);
}

void CoinUpdater::OnDisable() {
    StorageManager::OnCoinsAmountChanged.Remove(this, &CoinUpdater::CoinsChanged);
    StorageManagerBase::OnCoinsAmountChanged.Remove(this, &CoinUpdater::CoinsChanged);
}

void CoinUpdater::CoinsChanged(int i_Value) {
    SetCoins(i_Value, AutoPopAnimation);
}

} // namespace CorvaneSDKSlim::UI
