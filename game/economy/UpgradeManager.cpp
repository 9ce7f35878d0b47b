/*
 * Reads and moves the player's money in the storage manager and turns upgrade clicks into events,
 * each with a soft haptic. Paying and granting are separate calls: CanPurchase answers,
 * PurchaseUpgrade takes the coins, and AddBall, AddPlatform and MergeBall raise their events
 * without touching the money. A preference flag, set when a level is completed and cleared when
 * one starts, marks the time between the two.
 */
#include "game/economy/UpgradeManager.h"

#include "engine/core/Saturating.h"
#include "engine/prefs/PrefsStore.h"
#include "game/audio/HapticManager.h"
#include "game/core/GameManagerBase.h"
#include "game/core/ManagersBase.h"
#include "game/economy/CoinLedger.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {
namespace {

using GameManagerV1::GameManagerBase;

void SoftHaptic() {
    if (Managers::IsInstanceNull())
        return;
    if (HapticManager* haptics = Managers::Instance().HapticManager.Get())
        haptics->Haptic(eHapticTypes::SoftImpact, false, true);
}

} // namespace

int UpgradeManager::TotalMoney() const {
    return StorageManager::Instance().CoinsAmount();
}

bool UpgradeManager::CanPurchase(int i_cost) const {
    return TotalMoney() >= i_cost;
}

void UpgradeManager::PurchaseUpgrade(int i_cost) {
    // Pay from where TotalMoney reads: the coin collectable only holds the money when collectables
    // are on, and paying it otherwise would take nothing while the purchase went ahead.
    StorageManager& storage = StorageManager::Instance();
    const int before = storage.CoinsAmount();
    storage.CoinsAmount(engine::SaturatingSub(before, i_cost));
    // Reports what left the storage, read back after the write, rather than the cost asked for:
    // 500 coins less 120 stores 380 and raises 120.
    CoinLedger::OnPaid.Raise(before - storage.CoinsAmount());
}

void UpgradeManager::EarnMoney(int i_Money) {
    StorageManager& storage = StorageManager::Instance();
    storage.CoinsAmount(engine::SaturatingAdd(storage.CoinsAmount(), i_Money));
}

void UpgradeManager::AddBall() {
    OnAddBallClick.Raise();
    SoftHaptic();
}

void UpgradeManager::AddPlatform(int i_Price) {
    // Stored before the event is raised, so a listener that asks LatestPlatformPrice gets the
    // price of this purchase and not the previous one.
    engine::Prefs::SetInt(k_LatestPlatformPrice, i_Price);
    OnAddPlatformClick.Raise();
    SoftHaptic();
}

void UpgradeManager::MergeBall() {
    OnMergeClick.Raise();
    SoftHaptic();
}

void UpgradeManager::NextTrack() {
    SoftHaptic();
}

bool UpgradeManager::IsUpgradeReset() const {
    return engine::Prefs::GetInt(k_UpgradeReset, 0) == 1;
}

int UpgradeManager::LatestPlatformPrice() const {
    return engine::Prefs::GetInt(k_LatestPlatformPrice, 0);
}

void UpgradeManager::ResetUpgradeValues() {
    // The level returns to 0 on completion; DoneResetting later clears just the flag.
    engine::Prefs::SetInt(k_AddBallUpgradeLevel, 0);
    engine::Prefs::SetInt(k_UpgradeReset, 1);
}

void UpgradeManager::DoneResetting() {
    engine::Prefs::SetInt(k_UpgradeReset, 0);
}

void UpgradeManager::OnEnable() {
    GameManagerBase::OnLevelCompleted.Add(this, &UpgradeManager::ResetUpgradeValues);
    GameManagerBase::OnLevelStarted.Add(this, &UpgradeManager::DoneResetting);
}

void UpgradeManager::OnDisable() {
    GameManagerBase::OnLevelCompleted.Remove(this, &UpgradeManager::ResetUpgradeValues);
    GameManagerBase::OnLevelStarted.Remove(this, &UpgradeManager::DoneResetting);
}

} // namespace CorvaneSDKSlim
