#pragma once
// The drag hint: plays until the player first drags a platform, then never again (stored under
// "Tutorial"). It pauses while a finger is down or dragging and plays again on release. Stopping
// rewinds the animator to its rest pose, which the layout makes invisible.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class UIAnimator;
}

namespace CorvaneSDKSlim {

class Tutorial : public engine::Component {
    BT_COMPONENT(Tutorial)
public:
    engine::Ref<engine::UIAnimator> m_Animator;

    static bool IsTutorialDone();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    void Stop();
    void onInputDown(engine::Vec2);
    void onDrag(engine::Vec2);
    void onInputUp();
    void onPlatformDragged();
};

} // namespace CorvaneSDKSlim
