/*
 * Sells the next platform of a track. The shared click code raises the stored level before it
 * calls Upgrade, which hands the price of the level just bought to the upgrade manager and may
 * then ask for an interstitial. When the platform set reports that it is complete, this button
 * hands its place to the next-track button.
 */
#include "game/economy/PlatformUpgrade.h"

#include "engine/scene/GameObject.h"
#include "game/ads/AdsManager.h"
#include "game/config/GameConfig.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradePrices.h"
#include "game/track/PlatformParent.h"

namespace CorvaneSDKSlim {
// On a first purchase the stored level is already 1, so the price is looked up for level 0, the
// initial price.
void PlatformUpgrade::Upgrade() {
    // The purchase has raised the level already; the price recorded is the one of the level bought.
    UpgradeManager::Instance().AddPlatform(PlatformPrice(UpgradeVars(), m_CurrentUpgradeLevel() - 1));
    const GameConfig* config = GameConfig::Instance();
    if (config && config->CustomAdsConfig.IsInterstetialReady())
        AdsManager::Instance().ShowInterstitialTimedBased_Debug();
}

int PlatformUpgrade::GetUpgradeCost() const {
    return PlatformPrice(UpgradeVars(), m_CurrentUpgradeLevel());
}

void PlatformUpgrade::UpdateButtonStatus() {
    UpgradeBase::UpdateButtonStatus();
}

void PlatformUpgrade::onAllplatformspawned() {
    if (engine::GameObject* next = NextTrackButon.Get())
        next->SetActive(true);
    // With the count at 0 the button asks the initial price again when it is next shown.
    m_CurrentUpgradeLevel(0);
    gameObject().SetActive(false);
}

std::vector<std::string> PlatformUpgrade::SetRefs() {
    std::vector<std::string> missing = UpgradeBase::SetRefs();
    if (!NextTrackButon)
        missing.push_back(
            "NextTrackButon must name the next-track button, which replaces this one on a full track");
    return missing;
}

void PlatformUpgrade::OnEnable() {
    PlatformParent::OnAllPlatformSpawned.Add(this, &PlatformUpgrade::onAllplatformspawned);
    UpgradeBase::OnEnable();
}

void PlatformUpgrade::OnDisable() {
    PlatformParent::OnAllPlatformSpawned.Remove(this, &PlatformUpgrade::onAllplatformspawned);
    UpgradeBase::OnDisable();
}

} // namespace CorvaneSDKSlim
