#pragma once
// Tweens the colour of its text from Initial to Final (never relative: both are colours); a reset
// puts Initial back.
#include "engine/scene/Object.h"
#include "game/feedback/AnimatorBase.h"

namespace engine {
class Text;
}

namespace CorvaneSDKSlim::Animation {

class TextBlinker : public AnimatorBase {
    BT_COMPONENT(TextBlinker)
public:
    engine::Ref<engine::Text> Text;
    engine::Color Initial{1, 1, 1, 1};
    engine::Color Final{1, 1, 1, 0};

    void ResetValues() override;

protected:
    engine::Tween MakeTween(engine::TweenSystem& i_Tweens) override;
    bool TweensRelative() const override { return false; }
};

} // namespace CorvaneSDKSlim::Animation
