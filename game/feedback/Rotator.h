#pragma once
// Tweens its object's rotation (local when IsLocal) to FinalLocalRotation, in degrees; a reset puts
// back the rotation it woke with.
#include "game/feedback/AnimatorBase.h"

namespace CorvaneSDKSlim::Animation {

class Rotator : public AnimatorBase {
    BT_COMPONENT(Rotator)
public:
    engine::Vec3 FinalLocalRotation{0, 0, 0};
    bool IsLocal = true;
    engine::RotateMode RotationMode = engine::RotateMode::Shortest;
    engine::Quat m_InitialRotation{1, 0, 0, 0};

    void Awake() override;
    void ResetValues() override;

protected:
    engine::Tween MakeTween(engine::TweenSystem& i_Tweens) override;
};

} // namespace CorvaneSDKSlim::Animation
