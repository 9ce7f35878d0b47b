#pragma once
// What every upgrade button shares. Each keeps its purchase count (its upgrade level) in the
// preferences store under its own object name, shows its price, greys itself out when the player
// cannot pay or the upgrade is not possible now, offers the purchase for a rewarded video ("Free")
// while the player is short of coins, and on purchase takes the coins, raises its level, punches its
// scale and performs the upgrade. The kinds say what the upgrade does and what it costs.
//
// The status is checked after all updates of every frame and again after every purchase of any
// button, so a button that a purchase made unaffordable greys out in the same frame.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

namespace CorvaneSDKSlim {

class ExtendedButton;

using UpgradeEvent = engine::Event<>;

class UpgradeBase : public engine::Component {
public:
    static constexpr float k_Scale = 1.2f;
    static constexpr float k_PunchAmplitude = 0.13f;
    static constexpr float k_PunchDuration = 0.33f;
    static constexpr int k_DefaultUpgradeCost = 100;

    // The button on the same object.
    engine::Ref<ExtendedButton> m_UpgradeButton;
    // Set in the scene; not written.
    engine::Ref<engine::Text> m_UpgradeLevelText;
    // The descendant "Cost Text": the price, or "MAX".
    engine::Ref<engine::Text> m_RequiredMoneyText;
    // Not possible now (maximum reached, nothing to merge).
    bool IsDeactivateButton = false;
    // The descendant "Free": the rewarded-video offer on the button; optional.
    engine::Ref<engine::GameObject> m_Free;
    engine::Ref<engine::Image> m_ButtonImage;
    engine::Color m_buttonDisableColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color m_buttonEnablecolor{1, 1, 1, 1};
    // The last availability the ads manager reported.
    bool m_RVAvailable = false;

    // After every purchase of any upgrade.
    static inline UpgradeEvent OnPurchased;
    // Declared; nothing raises it.
    static inline UpgradeEvent OnButtonStatusUpdated;

    // The level stored under this button's object name; 0 when absent.
    int m_CurrentUpgradeLevel() const;
    void m_CurrentUpgradeLevel(int value);
    const std::string& PreferenceKey() const;

    virtual void Upgrade() {}
    virtual int GetUpgradeCost() const { return k_DefaultUpgradeCost; }
    virtual void SetUpgradeCost(int /*i_ammount*/) {}
    virtual void PrepareNextUpgrade() {}
    virtual void UpdateButtonStatus();
    virtual void ResetUpgrades() {}

    // The click: pays and buys when the money is there, otherwise nothing happens.
    void UpgradeButtonPressed();
    // The purchase without payment (also what the free offer buys).
    void UpgradeButtonPressedAbsolute();
    void UpdateDetails();
    void UpdateMaxText(bool i_IsActive);
    void OnRVAvailabilityChange(bool i_Available);
    // No caller.
    void DoneResettingUpgrade();
    void dummyfunction() {}

    // Gathers the button, "Cost Text", "Free" and the image; says what is missing.
    virtual std::vector<std::string> SetRefs();

    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

protected:
    // Only the add-ball and merge kinds show "MAX".
    virtual bool ShowsMaxText() const { return false; }
    virtual bool IsMergeUpgrade() const { return false; }
    void ShowFree(bool i_Show);
    bool FreeShown() const;
    void onLevelCompleted();
};

} // namespace CorvaneSDKSlim
