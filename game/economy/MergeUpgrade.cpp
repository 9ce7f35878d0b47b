/*
 * Lets the spawner's merge reports switch the merge button on and off, while the purchase itself
 * runs in the base class.
 */
#include "game/economy/MergeUpgrade.h"

#include "game/balls/BallSpawner.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradePrices.h"

namespace CorvaneSDKSlim {

void MergeUpgrade::Upgrade() {
    UpgradeManager::Instance().MergeBall();
}

int MergeUpgrade::GetUpgradeCost() const {
    return MergePrice(UpgradeVars(), m_CurrentUpgradeLevel());
}

void MergeUpgrade::UpdateButtonStatus() {
    UpgradeBase::UpdateButtonStatus();
}

void MergeUpgrade::onMergeable(bool i_value) {
    IsDeactivateButton = !i_value;
    UpdateMaxText(i_value);
    UpdateButtonStatus();
    // The free offer needs a possible merge, too few coins and an available video, all at once.
    if (m_Free)
        ShowFree(i_value && !UpgradeManager::Instance().CanPurchase(GetUpgradeCost()) && m_RVAvailable);
}

void MergeUpgrade::OnEnable() {
    UpgradeBase::OnEnable();
    // Added after the base has marked the merge impossible, so a later report can lift that.
    BallSpawner::OnMergeable.Add(this, &MergeUpgrade::onMergeable);
}

void MergeUpgrade::OnDisable() {
    UpgradeBase::OnDisable();
    BallSpawner::OnMergeable.Remove(this, &MergeUpgrade::onMergeable);
}

} // namespace CorvaneSDKSlim
