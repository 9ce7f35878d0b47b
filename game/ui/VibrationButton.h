#pragma once
// The vibration on/off button: each click flips the stored vibration setting, and its indicator
// always shows what is stored.
#include "engine/scene/Component.h"
#include "game/ui/ExtendedButton.h"
#include "game/ui/ImageToggle.h"

namespace CorvaneSDKSlim {

class VibrationButton : public engine::Component {
    BT_COMPONENT(VibrationButton)
public:
    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;

    engine::Ref<ExtendedButton> m_VibrationButton;
    engine::Ref<ImageToggle> m_VibrationImageToggle;

private:
    void OnVibrationButtonClick();
    void ShowStoredSetting();
};

} // namespace CorvaneSDKSlim
