#include "game/economy/UpgradeBase.h"

#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/core/GameManagerBase.h"
#include "game/economy/UpgradeManager.h"
#include "game/storage/StorageManager.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim {
namespace {

using GameManagerV1::GameManagerBase;

const engine::Vec3 kScale{UpgradeBase::k_Scale, UpgradeBase::k_Scale, UpgradeBase::k_Scale};

// The status runs every frame; the button is told only when its flag or its look would change.
void MakeInteractable(ExtendedButton* i_Button, bool i_Value) {
    if (!i_Button)
        return;
    // The look is compared as well as the flag, so a button with the right flag but another look
    // is set again.
    const eButtonState look = i_Value ? eButtonState::Normal : eButtonState::Disabled;
    if (i_Button->Interactable() != i_Value || i_Button->CurrState() != look)
        i_Button->SetInteractable(i_Value);
}

} // namespace

int UpgradeBase::m_CurrentUpgradeLevel() const {
    return engine::Prefs::GetInt(PreferenceKey(), 0);
}

void UpgradeBase::m_CurrentUpgradeLevel(int value) {
    engine::Prefs::SetInt(PreferenceKey(), value);
}

// The object name is the storage key: two buttons with the same name would share one count, and a
// renamed button would start again from 0.
const std::string& UpgradeBase::PreferenceKey() const {
    return gameObject().Name();
}

// Only the button and the price text are reported when absent; the free offer and the image may be
// missing.
std::vector<std::string> UpgradeBase::SetRefs() {
    std::vector<std::string> missing;
    m_UpgradeButton = gameObject().GetComponent<ExtendedButton>();
    m_RequiredMoneyText = gameObject().FindDeepChild<engine::Text>("Cost Text");
    m_Free = gameObject().FindDeepChild("Free");
    m_ButtonImage = gameObject().GetComponent<engine::Image>();
    if (!m_UpgradeButton)
        missing.push_back("an upgrade needs an ExtendedButton on its own object");
    if (!m_RequiredMoneyText)
        missing.push_back("an upgrade needs a descendant \"Cost Text\" with a Text for its price");
    return missing;
}

void UpgradeBase::OnLoaded(engine::LoadContext& context) {
    for (const std::string& fault : SetRefs())
        context.Fail(fault);
}

void UpgradeBase::OnEnable() {
    transform().LocalScale(kScale);
    ResetUpgrades();
    if (ExtendedButton* button = m_UpgradeButton.Get())
        button->Setup([this] { UpgradeButtonPressed(); });
    UpdateDetails();
    OnPurchased.Add(this, &UpgradeBase::UpdateButtonStatus);
    AdsManager::OnRewardVideoAvailabilityChange.Add(this, &UpgradeBase::OnRVAvailabilityChange);
    // A change raised while the bar was away (under the level-completed screen) is not heard.
    m_RVAvailable = !AdsManager::IsInstanceNull() && AdsManager::Instance().IsRewardVideoLoaded();
    GameManagerBase::OnLevelCompleted.Add(this, &UpgradeBase::onLevelCompleted);
    if (IsMergeUpgrade())
        IsDeactivateButton = true;
    UpdateButtonStatus();
}

void UpgradeBase::OnDisable() {
    OnPurchased.Remove(this, &UpgradeBase::UpdateButtonStatus);
    AdsManager::OnRewardVideoAvailabilityChange.Remove(this, &UpgradeBase::OnRVAvailabilityChange);
    GameManagerBase::OnLevelCompleted.Remove(this, &UpgradeBase::onLevelCompleted);
    // Hides the offer so that the next enable does not begin with an old one on display.
    ShowFree(false);
}

void UpgradeBase::LateUpdate() {
    UpdateButtonStatus();
}

void UpgradeBase::UpdateDetails() {
    if (engine::Text* text = m_RequiredMoneyText.Get())
        text->SetText("$" + std::to_string(GetUpgradeCost()));
    UpdateMaxText(!IsDeactivateButton);
}

void UpgradeBase::UpdateMaxText(bool i_IsActive) {
    if (!ShowsMaxText())
        return;
    engine::Text* text = m_RequiredMoneyText.Get();
    if (!text)
        return;
    std::string wanted = i_IsActive ? "$" + std::to_string(GetUpgradeCost()) : std::string("MAX");
    // Runs every frame: only a real change touches the text (and its layout).
    if (text->GetText() != wanted)
        text->SetText(std::move(wanted));
}

void UpgradeBase::UpdateButtonStatus() {
    const bool disabled = IsDeactivateButton || UpgradeManager::Instance().TotalMoney() < GetUpgradeCost();
    MakeInteractable(m_UpgradeButton.Get(), !disabled);
    // The offer decided once, then applied: this runs every frame, and switching the offer on and
    // off again in one call (a button at MAX while a video is ready) woke its components each time.
    bool free = FreeShown();
    if (!disabled || IsDeactivateButton)
        free = false;
    else if (m_Free)
        free = m_RVAvailable;
    ShowFree(free);
    UpdateMaxText(!IsDeactivateButton);
}

void UpgradeBase::OnRVAvailabilityChange(bool i_Available) {
    // Shows or hides the offer at once only for a button that is short of money and not
    // deactivated; otherwise the new value is just stored for later status checks.
    if (UpgradeManager::Instance().TotalMoney() < GetUpgradeCost() && !IsDeactivateButton && m_Free)
        ShowFree(i_Available);
    m_RVAvailable = i_Available;
}

void UpgradeBase::UpgradeButtonPressed() {
    UpgradeManager& manager = UpgradeManager::Instance();
    // Read once, so the amount tested is the amount taken, whatever the level does afterwards.
    const int cost = GetUpgradeCost();
    if (manager.TotalMoney() < cost)
        return;
    // One purchase, one commit: the price, the level and everything the upgrade writes in this
    // frame (for the next track: the level completion and the cleared track) are saved together.
    StorageManager::WriteGroup purchase;
    manager.PurchaseUpgrade(cost);
    UpgradeButtonPressedAbsolute();
}

void UpgradeBase::UpgradeButtonPressedAbsolute() {
    StorageManager::WriteGroup purchase; // the free purchase comes here directly
    // Must come before Upgrade, because the platform button prices its purchase from the stored
    // level minus one. Buying at level 0 stores 1 first.
    m_CurrentUpgradeLevel(m_CurrentUpgradeLevel() + 1);
    Upgrade();
    engine::Transform& t = transform();
    if (auto* tweens = GetWorld().GetSystem<engine::TweenSystem>()) {
        // A quick second purchase can find the last punch still running. It is ended and the
        // resting scale restored, so each punch starts from 1.2 and the button does not drift in
        // size.
        if (tweens->IsTweening(t))
            tweens->KillTarget(t, true);
        t.LocalScale(kScale);
        tweens->PunchScale(t, {k_PunchAmplitude, k_PunchAmplitude, k_PunchAmplitude}, k_PunchDuration, 1, 0);
    } else {
        t.LocalScale(kScale);
    }
    // The hook and the new price come before the event, so listeners find this button already
    // prepared for its next purchase.
    PrepareNextUpgrade();
    UpdateDetails();
    OnPurchased.Raise();
}

void UpgradeBase::DoneResettingUpgrade() {
    m_CurrentUpgradeLevel(0);
}

// Puts prices back to their first step for the next track. Only a subscribed, hence enabled,
// button hears this; the platform button clears its level itself before it hides.
void UpgradeBase::onLevelCompleted() {
    m_CurrentUpgradeLevel(0);
}

// Acts only on a real change, since the status check calls this every frame, and does nothing for
// a button without the offer.
void UpgradeBase::ShowFree(bool i_Show) {
    if (engine::GameObject* free = m_Free.Get(); free && free->ActiveSelf() != i_Show)
        free->SetActive(i_Show);
}

bool UpgradeBase::FreeShown() const {
    const engine::GameObject* free = m_Free.Get();
    return free && free->ActiveSelf();
}

} // namespace CorvaneSDKSlim
