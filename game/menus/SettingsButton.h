#pragma once
// The settings button: swaps the welcome screen and the HUD for the settings screen.
#include "engine/scene/Component.h"

namespace CorvaneSDKSlim {

class ExtendedButton;

class SettingsButton : public engine::Component {
    BT_COMPONENT(SettingsButton)
public:
    engine::Ref<ExtendedButton> m_SettingsButton;

    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;

    void OnSettingsButtonDown();
    // What the button does, also for the back key when no screen is shown.
    static void OpenSettings();
};

} // namespace CorvaneSDKSlim
