#pragma once
// Tweens the anchored position of its object's UI rectangle to FinalPosition; a reset puts back the
// anchored position it had when first used (layouts may place it after waking).
#include <optional>

#include "game/feedback/AnimatorBase.h"

namespace engine {
class RectTransform;
}

namespace CorvaneSDKSlim::Animation {

class AnchorMover : public AnimatorBase {
    BT_COMPONENT(AnchorMover)
public:
    engine::Vec2 FinalPosition{0, 0};

    void ResetValues() override;

protected:
    engine::Tween MakeTween(engine::TweenSystem& i_Tweens) override;

private:
    engine::RectTransform* Rect();
    std::optional<engine::Vec2> m_InitialPosition;
};

} // namespace CorvaneSDKSlim::Animation
