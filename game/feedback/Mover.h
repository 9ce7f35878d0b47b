#pragma once
// Tweens its object's position (local when IsLocal) to FinalPosition; a reset puts back the
// position it woke with.
#include "game/feedback/AnimatorBase.h"

namespace CorvaneSDKSlim::Animation {

class Mover : public AnimatorBase {
    BT_COMPONENT(Mover)
public:
    engine::Vec3 FinalPosition{0, 0, 0};
    bool IsLocal = false;
    engine::Vec3 m_InitialPosition{0, 0, 0};

    void Awake() override;
    void ResetValues() override;

protected:
    engine::Tween MakeTween(engine::TweenSystem& i_Tweens) override;
};

} // namespace CorvaneSDKSlim::Animation
