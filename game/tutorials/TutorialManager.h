#pragma once
// The hint service: a pointing hand placed on world positions over a darkened background, either
// sweeping between two positions in a loop or tapping on one. The game creates no hint of its own;
// a vertical drag dismisses whatever is shown (see TutorialSequence).
#include <string_view>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/core/Singleton.h"

namespace engine {
class Image;
class RectTransform;
class UIAnimator;
} // namespace engine

namespace CorvaneSDKSlim {

class TutorialManager : public Singleton<TutorialManager> {
    BT_COMPONENT(TutorialManager)
public:
    engine::Sequence m_TutorialSequence;
    engine::Ref<engine::RectTransform> m_SpriteMask_1;
    engine::Ref<engine::Image> m_TutorialBG;
    engine::Ref<engine::RectTransform> m_TutorialHand;
    engine::Ref<engine::UIAnimator> m_TutorialHandAnimator;
    engine::Ref<engine::RectTransform> m_ToExitPointArrow;
    engine::Ref<engine::RectTransform> m_ToMergeArrow;
    // Seconds for one sweep of the hand.
    float m_DragTutorialDuration = 1;

    engine::RectTransform* ToExitPointArrow() const { return m_ToExitPointArrow.Get(); }
    engine::RectTransform* ToMergeArrow() const { return m_ToMergeArrow.Get(); }

    // The hand sweeps from the first to the second position, again and again; the background
    // darkens for two seconds. The text is not shown.
    void CreateDragTutorial(const engine::Vec3& i_FirstPosition, const engine::Vec3& i_SecondPosition,
                            std::string_view i_TutorialText);
    void CreateClickTutorial(const engine::Vec3& i_Position, std::string_view i_TutorialText, bool i_IsFast);
    void KillTutorial();
    static bool DidIFinishTheTutorial();

private:
    void FadeBackground(float i_Alpha);
    engine::Tween m_BackgroundFade;
    engine::Tween m_BackgroundHide;
};

} // namespace CorvaneSDKSlim
