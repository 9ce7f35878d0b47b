/*
 * Fills in the shared upgrade button for adding a ball: the purchase goes to UpgradeManager, the
 * price comes from AddBallPrice at the current upgrade level, and BallSpawner's event decides
 * whether the button is usable.
 */
#include "game/economy/AddBallUpgrade.h"

#include "game/balls/BallSpawner.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradePrices.h"

namespace CorvaneSDKSlim {

void AddBallUpgrade::Upgrade() {
    UpgradeManager::Instance().AddBall();
}

int AddBallUpgrade::GetUpgradeCost() const {
    return AddBallPrice(UpgradeVars(), m_CurrentUpgradeLevel());
}

void AddBallUpgrade::UpdateButtonStatus() {
    UpgradeBase::UpdateButtonStatus();
}

void AddBallUpgrade::onBallSpawnable(bool i_value) {
    // The event says "possible" while the flag says "blocked", hence the negation. It is set
    // before the refresh so that the refresh sees the new value.
    IsDeactivateButton = !i_value;
    UpdateButtonStatus();
}

void AddBallUpgrade::OnEnable() {
    UpgradeBase::OnEnable();
    BallSpawner::OnBallSpawnable.Add(this, &AddBallUpgrade::onBallSpawnable);
}

void AddBallUpgrade::OnDisable() {
    UpgradeBase::OnDisable();
    BallSpawner::OnBallSpawnable.Remove(this, &AddBallUpgrade::onBallSpawnable);
}

} // namespace CorvaneSDKSlim
