#pragma once
// Tweens its object's local scale to FinalScale (from InitialScale when SetInitialScaleStart); a
// reset puts back the scale it woke with. The counters pop their icon with one.
#include "game/feedback/AnimatorBase.h"

namespace CorvaneSDKSlim::Animation {

class Scaler : public AnimatorBase {
    BT_COMPONENT(Scaler)
public:
    engine::Vec3 FinalScale{1, 1, 1};
    bool SetInitialScaleStart = false;
    engine::Vec3 InitialScale{1, 1, 1};
    engine::Vec3 m_InitialScale{1, 1, 1};

    void Awake() override;
    void ResetValues() override;

protected:
    engine::Tween MakeTween(engine::TweenSystem& i_Tweens) override;
};

} // namespace CorvaneSDKSlim::Animation
