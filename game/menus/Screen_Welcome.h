#pragma once
// The welcome screen: tap to start, and the settings or the vibration button as the menu settings
// choose. It closes itself when the level starts.
#include "game/menus/MenuScreenBase.h"

namespace CorvaneSDKSlim {

class ExtendedButton;

class Screen_Welcome : public MenuManagerV1::MenuScreenBase {
    BT_COMPONENT(Screen_Welcome)
public:
    engine::Ref<ExtendedButton> m_TapToStart;
    engine::Ref<engine::GameObject> m_SettingsButton;
    engine::Ref<engine::GameObject> m_VibrationButton;

    void SetRefs() override;
    engine::Button* BackButton() const override;
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void Reset() override;

private:
    void OnLevelStarted();
    void ApplySettingsChoice();
};

} // namespace CorvaneSDKSlim
