#pragma once
// The small tween-driven animators of the interface (scale pops, moves, turns). Every animator
// lives the same life: it may start when enabled, stops (completing its tween) when disabled, and
// puts its start value back at a game reset unless its tween id is one that survives resets.
// A member builds its tween in MakeTween; the base gives it the shared timing settings.
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/core/TweenIDs.h"

namespace engine {
class TweenSystem;
}

namespace CorvaneSDKSlim::Animation {

class AnimatorBase : public engine::Component {
public:
    static constexpr int k_NoId = engine::kNoTweenId;

    bool m_IsPlaying = false;
    engine::Tween Tween;
    bool PlayOnEnable = false;
    bool RandomStartTime = false;
    // A fraction of the duration to start at.
    float StartTime = 0;
    bool UseTweenID = false;
    int Id = k_NoId;
    int TweenID = TweenIDsBase::Default;
    float Duration = 1;
    engine::Ease Ease = engine::Ease::Linear;
    bool IsRelative = false;
    // On unscaled time: pauses and speed-ups of the game leave it alone.
    bool UpdateFrameIndependant = false;
    int LoopCount = 0;
    engine::LoopType LoopType = engine::LoopType::Restart;

    int FinalID() const { return UseTweenID ? TweenID : Id; }
    bool UsingLoops() const { return LoopCount > 0 || LoopCount == -1; }

    virtual void StartAnimation();
    virtual void StopAnimation();
    virtual void RestartAnimation();
    virtual void PauseAnimation();
    void ContinueAnimation();
    virtual void ResetValues();

    // Every tween id constant by name, the game's first, for picking one in the editor.
    static std::vector<std::pair<std::string_view, int>> TweenIDsList();

    void Awake() override;
    void Start() override { SetRestartAction(); }
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void SetRestartAction() {}
    virtual void OnGameReset();
    virtual void SetId(engine::Tween& i_Tween);
    // The member's tween, fresh; an invalid handle when it has nothing to animate.
    virtual engine::Tween MakeTween(engine::TweenSystem& i_Tweens) = 0;
    // False for members whose end value is absolute by nature (colours), whatever IsRelative says.
    virtual bool TweensRelative() const { return IsRelative; }
};

} // namespace CorvaneSDKSlim::Animation
