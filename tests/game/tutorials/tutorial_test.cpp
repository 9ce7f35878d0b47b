// First-run hints: the drag hint until the first platform drag, the speed-up hint only after it and
// until the first maximum speed, the idle hand once per installation; each remembered across a
// restart through its stored flag.
#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimator.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManagerBase.h"
#include "game/input/InputManager.h"
#include "game/input/Player.h"
#include "game/tutorials/HandPointer.h"
#include "game/tutorials/TapTutorial.h"
#include "game/tutorials/Tutorial.h"
#include "game/tutorials/TutorialKeys.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

// The hints as the HUD lays them out, in a world that can be started again on the same save.
struct Hints {
    // These point into the current world. Start() destroys that world and fills them again, so a
    // pointer copied out before a restart must not be used after it.
    engine::UIAnimator* drag = nullptr;
    engine::GameObject* tapHint = nullptr;
    engine::GameObject* hand = nullptr;
};

struct TutorialTest : ::testing::Test {
    // Start() swaps only the world and its tween system in here. The stored preferences stay,
    // which is what turns a new world into a restart on the same save.
    bt_test::CoreTestWorld env;
    Hints hints;
    const int fps = 60;

    TutorialTest() {
        // Sets the idle delay to one second before the first world is built. The waits in the
        // tests are chosen around it: 0.5 and 0.7 s fall short, 1.2 and 2 s go past it.
        env.config->GamePlay.InputDelayForHandPointerActivation = 1;
        Start();
    }

    // The canvas group starts at alpha 0 and the animator's single state fades it to 1 in half a
    // second. The state is installed before it is named as the entry state.
    static engine::UIAnimator& Animated(engine::GameObject& object) {
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::CanvasGroup>()->Alpha(0);
        auto& animator = *object.AddComponent<engine::UIAnimator>();
        engine::UIAnimationState state;
        state.loops = -1;
        engine::UIAnimationStep step;
        step.duration = 0.5f;
        step.alpha = 1;
        state.steps.push_back(step);
        animator.SetState("Tutorial Hand", state);
        animator.EntryState("Tutorial Hand");
        return animator;
    }

    // A fresh world on the same save: the game started again.
    void Start() {
        // Destroyed before the new world is built. A plain assignment would construct the new one
        // first, and both sets of hints would then exist side by side on the same class-wide
        // events.
        env.world.reset();
        env.world = std::make_unique<engine::World>();
        // The old pointer died with the old world, and a new world starts without a tween system.
        env.tweens = &env.world->AddSystem<engine::TweenSystem>();
        engine::Scene& scene = env.Scene();
        auto& root = scene.CreateGameObject("Tutorials");
        // Holds back waking until the hints below have their fields, then activation wakes them
        // together.
        root.SetActive(false);
        auto& drag = scene.CreateGameObject("Drag Hint", &root);
        hints.drag = &Animated(drag);
        drag.AddComponent<Tutorial>()->m_Animator = hints.drag;
        hints.tapHint = &scene.CreateGameObject("Tap Hint", &root);
        auto& tapAnimator = Animated(*hints.tapHint);
        // The tap hint and the idle hand are switched off themselves, while the components that
        // show them sit on the active root and can therefore keep listening and waiting.
        hints.tapHint->SetActive(false);
        auto& tap = *root.AddComponent<TapTutorial>();
        tap.m_Animator = &tapAnimator;
        tap.m_TapTutorialObject = hints.tapHint;
        hints.hand = &scene.CreateGameObject("Idle Hand", &root);
        hints.hand->SetActive(false);
        root.AddComponent<HandPointer>()->handPointer = hints.hand;
        root.SetActive(true);
        env.world->Frame();
    }
    // Cuts off any fraction of a frame, so a wait may come out slightly short. The tests leave
    // room for that: they expect a one-second delay to be over after 0.5 + 0.7 = 1.2 s.
    void Seconds(float s) { env.world->Frames(static_cast<int>(s * static_cast<float>(fps))); }
    static void Release() { InputManager::OnInputUp.Raise(); }
    // Either a disabled or a stopped animator counts as off, so the tests do not depend on which
    // way the hint is paused.
    bool DragHintPlays() const { return hints.drag->Enabled() && hints.drag->IsPlaying(); }
};

TEST_F(TutorialTest, TheDragHintPlaysUntilTheFirstDragAndNeverAgainAfterARestart) {
    EXPECT_TRUE(DragHintPlays()) << "a fresh save shows the drag hint";
    InputManager::OnInputDown.Raise({10, 10});
    env.world->Frame();
    EXPECT_FALSE(DragHintPlays()) << "paused while the finger is down";
    Release();
    env.world->Frame();
    EXPECT_TRUE(DragHintPlays()) << "and back on release";

    Player::OnPlatformDragged.Raise();
    env.world->Frame();
    EXPECT_FALSE(DragHintPlays());
    EXPECT_EQ(engine::Prefs::GetInt(TutorialKeys::Tutorial), 1);
    Release();
    env.world->Frame();
    EXPECT_FALSE(DragHintPlays()) << "a release no longer brings it back";

    // At this same point after the first start the hint was playing, so the stored flag alone
    // makes the difference.
    Start();
    EXPECT_FALSE(DragHintPlays()) << "the stored flag keeps it off after a restart";
}

TEST_F(TutorialTest, TheTapHintWaitsForTheDragHintAndEndsAtTheFirstMaximumSpeed) {
    // Three seconds are well past the idle delay, so only the missing first drag can be holding
    // the hint back.
    Release(); // before the first drag: the routine waits frame by frame
    Seconds(3);
    EXPECT_FALSE(hints.tapHint->ActiveSelf()) << "never before the drag hint is done";

    // The three seconds already spent do not count towards the delay, which is measured from here.
    Player::OnPlatformDragged.Raise();
    Seconds(0.5f);
    EXPECT_FALSE(hints.tapHint->ActiveSelf()) << "the idle delay runs once the drag hint is done";
    // Half a second of the delay has gone by. After the next 0.7 s, 1.2 s have passed since the
    // drag but only 0.7 s since this release, so a wait that was not restarted would show the hint
    // too early.
    Release(); // a second release starts the wait over
    Seconds(0.7f);
    EXPECT_FALSE(hints.tapHint->ActiveSelf());
    Seconds(0.5f);
    EXPECT_TRUE(hints.tapHint->ActiveSelf()) << "shown one idle delay after the last release";

    Player::OnReachedMaxSpeed.Raise();
    env.world->Frame();
    EXPECT_FALSE(hints.tapHint->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt(TutorialKeys::TapTutorial), 1);

    Start();
    // The same release and a wait of twice the delay would bring up the hint on a fresh save.
    Release();
    Seconds(2);
    EXPECT_FALSE(hints.tapHint->ActiveSelf()) << "done for good after a restart";
}

TEST_F(TutorialTest, ReachingMaximumSpeedBeforeTheTapHintShowedStillMarksItDone) {
    // Raised before any drag, and the flag is read without a frame in between, so it has to be
    // stored by the event itself and not by the waiting routine.
    Player::OnReachedMaxSpeed.Raise();
    EXPECT_EQ(engine::Prefs::GetInt(TutorialKeys::TapTutorial), 1);
    // Drag, release and waiting now meet all the other conditions, leaving the stored flag as the
    // one reason for the hint to stay away.
    Player::OnPlatformDragged.Raise();
    Release();
    Seconds(2);
    EXPECT_FALSE(hints.tapHint->ActiveSelf());
}

TEST_F(TutorialTest, TheIdleHandShowsOnceAfterTheIdleDelayAndHidesOnTheNextRelease) {
    // Here the start of the level begins the idle wait, without any release.
    GameManagerV1::GameManagerBase::OnLevelStarted.Raise();
    Seconds(0.5f);
    EXPECT_FALSE(hints.hand->ActiveSelf());
    Seconds(0.7f);
    EXPECT_TRUE(hints.hand->ActiveSelf());
    // Any non-zero value is accepted, while the other two flags are compared with exactly 1.
    EXPECT_NE(engine::Prefs::GetInt(TutorialKeys::TutorialHandShown), 0);
    // Hiding is immediate: the check follows with no frame run. The two seconds after it cover a
    // possible second wait started by this release.
    Release();
    EXPECT_FALSE(hints.hand->ActiveSelf());
    Seconds(2);
    EXPECT_FALSE(hints.hand->ActiveSelf()) << "once per installation";

    Start();
    GameManagerV1::GameManagerBase::OnLevelStarted.Raise();
    Seconds(2);
    EXPECT_FALSE(hints.hand->ActiveSelf());
}

} // namespace
