#pragma once
// The speed-up hint: once the drag hint is done, it shows after the idle delay that follows a
// release, and plays until the balls first reach the maximum speed (stored under "TapTutorial").
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
class UIAnimator;
} // namespace engine

namespace CorvaneSDKSlim {

class TapTutorial : public engine::Component {
    BT_COMPONENT(TapTutorial)
public:
    engine::Ref<engine::UIAnimator> m_Animator;
    engine::Ref<engine::GameObject> m_TapTutorialObject;

    static bool IsTutorialDone();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    void Stop();
    void onInputUp();
    void onReachedMaxSpeed();
    engine::Routine ShowRoutine();

    engine::RoutineHandle m_ShowRoutine;
};

} // namespace CorvaneSDKSlim
