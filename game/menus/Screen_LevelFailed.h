#pragma once
// The level is over for good: a tap anywhere restarts it.
#include <vector>

#include "engine/ui/Text.h"
#include "game/menus/MenuScreenBase.h"

namespace CorvaneSDKSlim {

class ExtendedButton;

class Screen_LevelFailed : public MenuManagerV1::MenuScreenBase {
    BT_COMPONENT(Screen_LevelFailed)
public:
    std::vector<engine::Ref<engine::Text>> m_LevelNumber;
    engine::Ref<ExtendedButton> m_TapToRestart;

    void SetRefs() override;
    engine::Button* BackButton() const override;
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;

private:
    void OnTapToRestart();
};

} // namespace CorvaneSDKSlim
