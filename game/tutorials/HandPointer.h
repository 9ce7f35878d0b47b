#pragma once
// The idle hand: shown once in the game's lifetime (stored under "TutorialHandShown") when nobody
// has touched the screen for the idle delay after a level event or a release; the next release or
// level event hides it.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
}

namespace CorvaneSDKSlim {

class HandPointer : public engine::Component {
    BT_COMPONENT(HandPointer)
public:
    engine::Ref<engine::GameObject> handPointer;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Hide();
    void HideAndWait();
    void ShowPointer();
    void onLevelLoaded();
    void onInputUp();
    engine::Routine WaitThenShow();
};

} // namespace CorvaneSDKSlim
