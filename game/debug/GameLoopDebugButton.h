#pragma once
// One on-screen debug button: fires its game-loop action on press (not on release), through the
// shortcut hub, so the debug gate applies.
#include "engine/scene/Component.h"
#include "game/debug/eGameLoopDebugType.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim::Debugging {

class GameLoopDebugButton : public engine::Component {
    BT_COMPONENT(GameLoopDebugButton)
public:
    eGameLoopDebugType m_Type = eGameLoopDebugType::Complete;
    engine::Ref<ExtendedButton> m_Button;

    // The extended button on the same object.
    void SetRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void Click();
};

} // namespace CorvaneSDKSlim::Debugging
