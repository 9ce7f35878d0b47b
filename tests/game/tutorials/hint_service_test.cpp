// The hint service over the start-up scene: the looping hand sweep with its brief dark background,
// the tapping hand, dismissal by a vertical drag, and the stored flag of its tutorial.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimator.h"
#include "game/hud/HUDManager.h"
#include "game/input/InputManager.h"
#include "game/tutorials/TutorialKeys.h"
#include "game/tutorials/TutorialManager.h"
#include "game/tutorials/TutorialSequence.h"
#include "tests/game/input/PlayWorld.h"

namespace {

using namespace CorvaneSDKSlim;

// The tutorial root hangs under the HUD manager's own object, because hint positions are given in
// the world and placed on the interface through that manager. Each test starts with the hand,
// background and mask switched off and both guide arrows switched on.
struct HintServiceTest : ::testing::Test {
    bt_test::PlayWorld play;
    TutorialManager* hints = nullptr;
    TutorialSequence* sequence = nullptr;
    engine::RectTransform* hand = nullptr;
    engine::Image* background = nullptr;
    engine::RectTransform* mask = nullptr;
    engine::GameObject* exitArrow = nullptr;
    engine::GameObject* mergeArrow = nullptr;
    engine::UIAnimator* handAnimator = nullptr;
    const engine::Vec3 first{-1, 1, 0};
    const engine::Vec3 second{1, -2, 0};

    static engine::RectTransform& Rect(engine::Scene& scene, const char* name, engine::GameObject* parent,
                                       bool active) {
        auto& object = scene.CreateGameObject(name, parent);
        object.SetActive(active);
        return *object.AddComponent<engine::RectTransform>();
    }

    HintServiceTest() {
        play.Boot();
        engine::Scene& scene = play.env.Scene();
        auto& root = scene.CreateGameObject("Hints", &HUDManager::Instance().gameObject());
        // Kept inactive until the fields of both components are assigned, so that they wake with
        // their references in place when the root is activated at the end.
        root.SetActive(false);
        hand = &Rect(scene, "Hand", &root, false);
        hand->gameObject().AddComponent<engine::CanvasGroup>();
        handAnimator = hand->gameObject().AddComponent<engine::UIAnimator>();
        // Both states get the same clip and differ only in name, which is what the click test
        // reads back through CurrentState().
        for (const char* state : {"Tutorial Hand", "Tutorial Fast Click"}) {
            engine::UIAnimationState clip;
            clip.loops = -1;
            engine::UIAnimationStep step;
            step.duration = 0.4f;
            step.alpha = 0.5f;
            clip.steps.push_back(step);
            handAnimator->SetState(state, clip);
        }
        handAnimator->EntryState("Tutorial Hand");
        background = Rect(scene, "Background", &root, false).gameObject().AddComponent<engine::Image>();
        // Starting from alpha 0 means that the 0.3 read later can only come from the hint's own
        // darkening.
        background->SetColor({0, 0, 0, 0});
        mask = &Rect(scene, "Mask", &root, false);
        exitArrow = &Rect(scene, "To Exit", &root, true).gameObject();
        mergeArrow = &Rect(scene, "To Merge", &root, true).gameObject();
        hints = root.AddComponent<TutorialManager>();
        hints->m_TutorialHand = hand;
        hints->m_TutorialHandAnimator = handAnimator;
        hints->m_TutorialBG = background;
        hints->m_SpriteMask_1 = mask;
        hints->m_ToExitPointArrow = exitArrow->GetComponent<engine::RectTransform>();
        hints->m_ToMergeArrow = mergeArrow->GetComponent<engine::RectTransform>();
        // One sweep lasts one second, so elapsed seconds read directly as the fraction of a sweep:
        // 0.5 s is t = 0.5, and 1.25 s is t = 0.25 of the second one.
        hints->m_DragTutorialDuration = 1;
        sequence = root.AddComponent<TutorialSequence>();
        // The drag test's rows sit on both sides of this threshold, at 4.9 and at exactly 5.
        sequence->m_DragAmountToKillTutorial = 5;
        root.SetActive(true);
        play.Frames(1);
    }
    // Adding 0.5 before the cast rounds to the nearest frame at 60 a second. For 0.3 s this gives
    // about 18.5, cut to 18; without it, a product a hair under 18 would lose a frame.
    void Seconds(float s) { play.Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    engine::Vec2 UI(const engine::Vec3& world) const {
        return HUDManager::Instance().WorldToUIPosition(world);
    }
    // Reads the object's own flag, so it tells whether the hint switched the hand itself on or
    // off, whatever its parents do.
    bool HandShown() const { return hand->gameObject().ActiveSelf(); }
    bool BackgroundShown() const { return background->gameObject().ActiveSelf(); }
};

// Half a unit per axis absorbs rounding, yet is far below the 50 units that the sweep test demands
// between its two ends.
void ExpectNear(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f);
    EXPECT_NEAR(actual.y, expected.y, 0.5f);
}

TEST_F(HintServiceTest, TheDragHintSweepsFromTheFirstPositionAgainAndAgainWhileTheBackgroundDarkensBriefly) {
    const engine::Vec2 from = UI(first);
    const engine::Vec2 to = UI(second);
    // If both positions landed on nearly the same point, the checks below would pass for a hand
    // that does not move at all.
    ASSERT_GT(std::abs(to.y - from.y), 50.0f) << "the positions land apart on the interface";
    hints->CreateDragTutorial(first, second, "drag");
    EXPECT_TRUE(HandShown());
    EXPECT_TRUE(BackgroundShown());
    ExpectNear(hand->AnchoredPosition(), from);

    // The sweep keeps the tweens' default ease.
    const auto at = [&](float t) { return from + (to - from) * engine::EaseValue(engine::kDefaultEase, t); };
    Seconds(0.5f);
    ExpectNear(hand->AnchoredPosition(), at(0.5f));
    // Halfway through the first sweep the darkening has reached alpha 0.3.
    EXPECT_NEAR(background->GetColor().a, 0.3f, 0.01f);
    Seconds(0.25f);
    ExpectNear(hand->AnchoredPosition(), at(0.75f));
    // 0.5 + 0.25 + 0.5 makes 1.25 s. A sweep that ran back and forth would be on its way back at
    // 0.75 here, so 0.25 proves a restart.
    Seconds(0.5f); // a quarter into the second sweep: it started over from the first position
    ExpectNear(hand->AnchoredPosition(), at(0.25f));

    Seconds(1.75f); // 3 s in: the darkening faded out after 2 s and hid the background
    EXPECT_FALSE(BackgroundShown());
    // The colour is checked besides the flag, since switching the object off halfway through the
    // fade would also make it count as hidden.
    EXPECT_NEAR(background->GetColor().a, 0, 0.01f);
    EXPECT_TRUE(HandShown()) << "the hand keeps sweeping";
}

TEST_F(HintServiceTest, AVerticalDragOfAtLeastTheSetAmountDismissesTheHint) {
    // A hint is already running when the loop starts, so the first row also covers creating one on
    // top of another. The last row, by contrast, creates one after a dismissal.
    hints->CreateDragTutorial(first, second, "");
    Seconds(0.2f);
    // The first row's wide sideways move must not make up for a vertical 4.9. The row with -5
    // shows that the limit itself counts and that the sign is ignored.
    const struct {
        engine::Vec2 drag;
        bool dismisses;
    } rows[] = {{{40, 4.9f}, false}, {{0, -4.9f}, false}, {{0, -5}, true}, {{0, 7}, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.drag.x << ", " << row.drag.y);
        hints->CreateDragTutorial(first, second, "");
        InputManager::OnDrag.Raise(row.drag);
        // The flags are read 0.3 s after the drag, so the hint is not required to vanish within
        // the same frame.
        Seconds(0.3f);
        EXPECT_EQ(HandShown(), !row.dismisses);
        EXPECT_EQ(BackgroundShown(), !row.dismisses);
        if (row.dismisses) {
            // A tween left alive would go on moving the hidden hand, which the flags cannot show.
            // Two positions 0.3 s apart can, as that is almost a third of a sweep.
            const engine::Vec2 at = hand->AnchoredPosition();
            Seconds(0.3f);
            ExpectNear(hand->AnchoredPosition(), at); // the sweep is gone too
        }
    }
}

TEST_F(HintServiceTest, TheClickHintTapsOnOnePositionWithTheMaskAndWithoutTheGuideArrows) {
    for (const bool fast : {false, true}) {
        SCOPED_TRACE(fast);
        // The first pass leaves both arrows off, so they are switched on again; otherwise the
        // second pass would prove nothing about them.
        exitArrow->SetActive(true);
        mergeArrow->SetActive(true);
        // No hint is dismissed between the passes, so the fast one replaces a slow one that is
        // still showing.
        hints->CreateClickTutorial(second, "tap", fast);
        play.Frames(1);
        EXPECT_TRUE(HandShown());
        EXPECT_TRUE(BackgroundShown());
        ExpectNear(hand->AnchoredPosition(), UI(second));
        EXPECT_TRUE(mask->gameObject().ActiveSelf());
        ExpectNear(mask->AnchoredPosition(), UI(second));
        EXPECT_FALSE(exitArrow->ActiveSelf());
        EXPECT_FALSE(mergeArrow->ActiveSelf());
        // "Tutorial Hand" is also the entry state, so the slow pass cannot tell a chosen state
        // from the default. The fast pass shows a real switch.
        EXPECT_EQ(handAnimator->CurrentState(), fast ? "Tutorial Fast Click" : "Tutorial Hand");
    }
    // Hides the hand and background at once, as no frame runs before the checks.
    hints->KillTutorial();
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(BackgroundShown());
}

TEST_F(HintServiceTest, TheTutorialCountsAsFinishedOnlyForAStoredValueAboveZero) {
    EXPECT_FALSE(TutorialManager::DidIFinishTheTutorial()) << "a fresh save";
    const struct {
        // The -1 rules out a plain non-zero test, and the 3 rules out a comparison with exactly 1.
        int stored;
        bool finished;
    } rows[] = {{0, false}, {-1, false}, {1, true}, {3, true}};
    for (const auto& row : rows) {
        // Written straight to the preferences between calls, so a result remembered from the first
        // call would fail at the row with 1.
        engine::Prefs::SetInt(TutorialKeys::CameraDragTutorial, row.stored);
        EXPECT_EQ(TutorialManager::DidIFinishTheTutorial(), row.finished) << row.stored;
    }
}

} // namespace
