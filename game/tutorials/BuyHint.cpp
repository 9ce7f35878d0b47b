/*
 * Pulses the first upgrade button the player can afford, until a purchase sets a stored flag that
 * ends the hint for good. Update picks the target afresh each frame, and Rest returns the previous
 * button to its normal scale whenever the target changes, a purchase is made or the component is
 * disabled.
 */
#include "game/tutorials/BuyHint.h"

#include <cmath>

#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/economy/UpgradeBase.h"
#include "game/economy/UpgradeButtons.h"
#include "game/storage/StorageManager.h"
#include "game/tutorials/TutorialKeys.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim {

bool BuyHint::Taught() {
    return engine::Prefs::GetInt(TutorialKeys::BuyHintShown, 0) != 0;
}

// Buttons assigned beforehand take precedence; the UpgradeButtons list on the same object only
// fills an empty one.
void BuyHint::Start() {
    if (m_Buttons.empty())
        if (const UpgradeButtons* buttons = gameObject().GetComponent<UpgradeButtons>())
            m_Buttons = buttons->m_ButtonObjects;
}

void BuyHint::OnEnable() {
    UpgradeBase::OnPurchased.Add(this, &BuyHint::OnPurchased);
}

void BuyHint::OnDisable() {
    UpgradeBase::OnPurchased.Remove(this, &BuyHint::OnPurchased);
    // Otherwise a button caught in mid-pulse would stay enlarged.
    Rest();
}

void BuyHint::OnPurchased() {
    if (!Taught())
        engine::Prefs::SetInt(TutorialKeys::BuyHintShown, 1);
    Rest();
}

void BuyHint::Rest() {
    if (engine::GameObject* button = m_Pulsing.Get())
        button->transform().LocalScale(engine::Vec3(UpgradeBase::k_Scale));
    m_Pulsing = nullptr;
    m_Phase = 0;
}

engine::GameObject* BuyHint::FirstAffordable() const {
    if (StorageManager::IsInstanceNull())
        return nullptr;
    const int coins = StorageManager::Instance().CoinsAmount();
    for (const auto& ref : m_Buttons) {
        engine::GameObject* button = ref.Get();
        if (!button || !button->ActiveInHierarchy())
            continue;
        const UpgradeBase* upgrade = button->GetComponent<UpgradeBase>();
        const ExtendedButton* press = button->GetComponent<ExtendedButton>();
        // A cost equal to the coins counts as affordable. An object without an UpgradeBase is
        // passed over, while a missing ExtendedButton does not rule it out.
        if (upgrade && !upgrade->IsDeactivateButton && upgrade->GetUpgradeCost() <= coins &&
            (!press || press->Interactable()))
            return button;
    }
    return nullptr;
}

void BuyHint::Update() {
    if (Taught()) {
        if (m_Pulsing)
            Rest();
        return;
    }
    engine::GameObject* target = FirstAffordable();
    if (target != m_Pulsing.Get()) {
        Rest();
        m_Pulsing = target;
    }
    if (!target)
        return;
    m_Phase += GetWorld().Time().UnscaledDeltaTime() * k_Rate;
    // Keeps only the fraction, so the phase stays in 0..1 even after a long frame: 2.3 becomes
    // 0.3.
    m_Phase -= std::floor(m_Phase);
    // Around the upgrade buttons' own resting scale.
    const float s = UpgradeBase::k_Scale * (1 + k_Amplitude * 0.5f * (1 - std::cos(m_Phase * 6.2831853f)));
    // Phase 0 gives exactly k_Scale, so a new pulse starts without a jump; phase 0.5 gives the
    // peak, k_Scale x (1 + k_Amplitude).
    target->transform().LocalScale({s, s, UpgradeBase::k_Scale});
}

} // namespace CorvaneSDKSlim
