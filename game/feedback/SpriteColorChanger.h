#pragma once
// Walks the colour of its sprite renderer (or, without one, its image) along a gradient over the
// duration; a reset puts back the colour it had when set up.
#include "engine/render/Gradient.h"
#include "engine/scene/Object.h"
#include "game/feedback/AnimatorBase.h"

namespace engine {
class Image;
class SpriteRenderer;
} // namespace engine

namespace CorvaneSDKSlim::Animation {

class SpriteColorChanger : public AnimatorBase {
    BT_COMPONENT(SpriteColorChanger)
public:
    engine::Ref<engine::SpriteRenderer> m_SpriteRenderer;
    engine::Ref<engine::Image> m_Image;
    engine::Gradient Gradient;
    engine::Color m_InitialColor{1, 1, 1, 1};

    void Awake() override;
    void ResetValues() override;

protected:
    engine::Tween MakeTween(engine::TweenSystem& i_Tweens) override;
    bool TweensRelative() const override { return false; }

private:
    void SetColor(engine::Color i_Color);
    // The position along the gradient, 0..1.
    float m_Progress = 0;
};

} // namespace CorvaneSDKSlim::Animation
