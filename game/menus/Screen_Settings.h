#pragma once
// The settings screen: music, sound effects and haptics switches, each kept in storage, and a
// close button. It covers the HUD; closing it returns to the welcome screen if the level has not
// started yet, else to the level.
#include <vector>

#include "game/menus/MenuScreenBase.h"

namespace CorvaneSDKSlim {

class ExtendedButton;
namespace UI {
class ToggleButton2;
}

class Screen_Settings : public MenuManagerV1::MenuScreenBase {
    BT_COMPONENT(Screen_Settings)
public:
    std::vector<engine::Ref<UI::ToggleButton2>> m_Toggles;
    engine::Ref<ExtendedButton> m_CloseButton;

    void SetRefs() override;
    engine::Button* BackButton() const override;
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void Start() override;
    void OpenAnim() override;
    void Close() override;
    using MenuScreenBase::Close;

private:
    void ApplyStoredSettings();
};

} // namespace CorvaneSDKSlim
