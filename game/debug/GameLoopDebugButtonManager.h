#pragma once
// The overlay of game-loop debug buttons. It shows while the debug switch ShowGameLoopButtons is on
// and the game is idle or playing; its switch button folds the row of buttons in and out, its hide
// button turns the whole overlay off until the shortcut "Toggle GameLoop Buttons" brings it back.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace CorvaneSDKSlim::Debugging {

class GameLoopDebugButtonManager : public engine::Component {
    BT_COMPONENT(GameLoopDebugButtonManager)
public:
    engine::Ref<engine::Button> SwitchButtonsState;
    engine::Ref<engine::Button> HideButton;
    engine::Ref<engine::Text> SwitchButtonsStateText;
    engine::Ref<engine::GameObject> ButtonsParent;
    bool m_ShowButtons = true;

    void SetButtonsState(bool i_State) { m_ShowButtons = i_State; }

    // Children "SwitchButtonsState" (with a Text below it), "HideButton" and "ButtonsParent".
    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnSwitchClicked();
    void OnHideClicked();
};

} // namespace CorvaneSDKSlim::Debugging
