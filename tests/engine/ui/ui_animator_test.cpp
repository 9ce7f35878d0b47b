// The UI animator: named states as tween clips over a UI object's position, scale, alpha and colour,
// played from code and from content, stopped, rewound and replaced. 60 frames per second of virtual
// time, so 15 frames are a quarter of a second.
#include <gtest/gtest.h>

#include "engine/content/SceneFile.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimator.h"

namespace {

using engine::Color;
using engine::UIAnimationState;
using engine::UIAnimationStep;
using engine::Vec2;
using engine::Vec3;

// Linear easing lets the tests work out values in mid clip by plain proportion. The animated
// properties are left unset, and a step moves only those the caller fills in.
UIAnimationStep Step(float at, float duration) {
    UIAnimationStep s;
    s.at = at;
    s.duration = duration;
    s.ease = engine::Ease::Linear;
    return s;
}

// One pass is the default, and -1 repeats for ever.
UIAnimationState State(std::vector<UIAnimationStep> steps, int loops = 1) {
    UIAnimationState s;
    s.steps = std::move(steps);
    s.loops = loops;
    return s;
}

// Members are initialised in the order they are declared, so the world must stay first and the
// object above its components. The components are held by reference and are gone once the object
// is destroyed.
struct UIAnimatorTest : ::testing::Test {
    engine::World world;
    // Play needs this system in the world: without it, it returns false even for a state that
    // exists.
    engine::TweenSystem& tweens = world.AddSystem<engine::TweenSystem>();
    engine::GameObject& hand = world.GetScene().CreateGameObject("Hand");
    engine::RectTransform& rect = *hand.AddComponent<engine::RectTransform>();
    engine::CanvasGroup& group = *hand.AddComponent<engine::CanvasGroup>();
    engine::Image& image = *hand.AddComponent<engine::Image>();
    engine::UIAnimator& animator = *hand.AddComponent<engine::UIAnimator>();

    // Show drives all four properties in one step, Pulse repeats for ever on the scale alone, and
    // Tap has two steps with a pause between them.
    UIAnimatorTest() {
        UIAnimationStep show = Step(0, 0.5f);
        show.anchoredPosition = Vec2(100, 50);
        show.scale = Vec3(2, 2, 1);
        show.alpha = 0.5f;
        show.color = Color{1, 0, 0, 1};
        animator.SetState("Show", State({show}));

        UIAnimationStep pulse = Step(0, 0.5f);
        pulse.scale = Vec3(2, 2, 2);
        animator.SetState("Pulse", State({pulse}, -1));

        // The shrink runs from 0 to 0.25 s and the move from 0.5 to 0.75 s, so for a quarter of a
        // second nothing changes.
        UIAnimationStep shrink = Step(0, 0.25f), move = Step(0.5f, 0.25f);
        shrink.scale = Vec3(0.5f, 0.5f, 1);
        move.anchoredPosition = Vec2(100, 0);
        animator.SetState("Tap", State({shrink, move}));
    }
    // Frames until the clip ends; a clip that never ends fails the test instead of hanging it.
    void PlayOut() {
        // The limit of 600 frames is ten seconds, far beyond the 0.75 s of the longest finite
        // state set up here. Calling this while Pulse plays would use up the limit and fail.
        for (int i = 0; i < 600 && animator.IsPlaying(); ++i)
            world.Frame();
        EXPECT_FALSE(animator.IsPlaying());
    }
};

TEST_F(UIAnimatorTest, PlaysANamedStateOverEveryPropertyItGives) {
    EXPECT_TRUE(animator.CurrentState().empty());
    ASSERT_TRUE(animator.Play("Show"));
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentState(), "Show");

    // Fifteen frames are half of the 0.5 s clip, so each value is midway: x from 0 to 100 gives
    // 50, scale from 1 to 2 gives 1.5, alpha from 1 to 0.5 gives 0.75, and green from 1 to 0 gives
    // 0.5.
    world.Frames(15);
    EXPECT_NEAR(rect.AnchoredPosition().x, 50, 1e-3f);
    EXPECT_NEAR(hand.transform().LocalScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(group.Alpha(), 0.75f, 1e-4f);
    EXPECT_NEAR(image.GetColor().g, 0.5f, 1e-4f);

    PlayOut();
    // The end values are compared without a tolerance for position, scale and colour, so the last
    // write of a clip must land on its target.
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(100, 50));
    EXPECT_EQ(hand.transform().LocalScale(), Vec3(2, 2, 1));
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_EQ(image.GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(animator.CurrentState(), "Show") << "the state stays current once its clip has ended";
}

TEST_F(UIAnimatorTest, StepsStartAtTheirOwnTimes) {
    // The length is the end of the last step, 0.5 + 0.25, and not the sum of the durations, which
    // would be 0.5.
    EXPECT_FLOAT_EQ(State({Step(0, 0.25f), Step(0.5f, 0.25f)}).Length(), 0.75f);
    animator.Play("Tap");
    // Twenty frames are a third of a second, which falls in the pause: the shrink is complete and
    // the move has not begun.
    world.Frames(20);
    EXPECT_EQ(hand.transform().LocalScale(), Vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(0, 0)) << "the move starts at 0.5 s";
    // That makes 39 frames, or 0.65 s. The move is 0.15 s into its 0.25 s, so x is 0.6 of 100.
    world.Frames(19);
    EXPECT_NEAR(rect.AnchoredPosition().x, 60, 1e-3f) << "0.65 s: three fifths of the move";
    PlayOut();
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(100, 0));
}

TEST_F(UIAnimatorTest, AForeverStateRestartsEachPassAndPlayingAnotherReplacesIt) {
    animator.Play("Pulse");
    // Forty-five frames are 0.75 s, and a pass takes 0.5 s, so the second pass is halfway. It
    // starts again from scale 1 and reads 1.5; had it gone on from the end of the first pass, the
    // scale would stay at 2.
    world.Frames(45);
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_NEAR(hand.transform().LocalScale().x, 1.5f, 1e-4f) << "a quarter into the second pass";

    ASSERT_TRUE(animator.Play("Tap"));
    EXPECT_EQ(animator.CurrentState(), "Tap");
    // Tap's shrink ends at 0.25 s, which is these fifteen frames. If the pulse were still running
    // too, it would pull the scale away from 0.5.
    world.Frames(15);
    EXPECT_NEAR(hand.transform().LocalScale().x, 0.5f, 1e-4f) << "the pulse no longer writes the scale";
    // Pulse has no end of its own, so this also shows that playing Tap really stopped it.
    PlayOut();
}

TEST_F(UIAnimatorTest, AnUnknownStateOrAWorldWithoutTweensPlaysNothing) {
    animator.Play("Pulse");
    // The name is misspelt on purpose. The refused call must leave both the running clip and the
    // current state as they were.
    EXPECT_FALSE(animator.Play("Tutorial Hnad"));
    EXPECT_TRUE(animator.IsPlaying()) << "the clip that plays goes on";
    EXPECT_EQ(animator.CurrentState(), "Pulse");

    // This world has no TweenSystem. The state asked for does exist, so the missing system is the
    // only reason for Play to return false.
    engine::World bare;
    auto& go = bare.GetScene().CreateGameObject("Lonely");
    auto* lonely = go.AddComponent<engine::UIAnimator>();
    lonely->SetState("Pulse", State({Step(0, 1)}));
    EXPECT_FALSE(lonely->Play("Pulse"));
    EXPECT_FALSE(lonely->IsPlaying());
}

TEST_F(UIAnimatorTest, RewindPutsThePoseBackAndEnablingPlaysTheEntryStateAgain) {
    // The position is moved off zero before anything plays, so Rewind has to bring back this pose
    // and not a default one.
    rect.AnchoredPosition({10, 20});
    animator.EntryState("Show");
    // Only turning the animator off and on again starts the entry state here, as nothing in this
    // test calls Play.
    animator.Enabled(false);
    animator.Enabled(true);
    EXPECT_EQ(animator.CurrentState(), "Show") << "enabling plays the entry state";
    // Ten frames are a third of the 0.5 s clip, so the position has gone from (10, 20) to about
    // (40, 30).
    world.Frames(10);

    // Disabling stops the clip where it is.
    animator.Enabled(false);
    EXPECT_FALSE(animator.IsPlaying());
    // The position is kept to show that ten more frames do not move it. The later comparison with
    // (10, 20) makes sure that the clip had moved it at all.
    const Vec2 stopped = rect.AnchoredPosition();
    world.Frames(10);
    EXPECT_EQ(rect.AnchoredPosition(), stopped);
    EXPECT_NE(stopped, Vec2(10, 20));

    // The tutorial's stop: rewind, then disable.
    animator.Rewind();
    // Rewind works on a disabled animator. It restores all four properties that Show animates and
    // clears the current state, which merely disabling does not do for the pose.
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(10, 20));
    EXPECT_EQ(hand.transform().LocalScale(), Vec3(1));
    EXPECT_FLOAT_EQ(group.Alpha(), 1);
    EXPECT_EQ(image.GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_TRUE(animator.CurrentState().empty());

    // The rewind leaves the entry state's name in place, so enabling starts it once more.
    animator.Enabled(true);
    EXPECT_TRUE(animator.IsPlaying());
    EXPECT_EQ(animator.CurrentState(), "Show");
}

TEST_F(UIAnimatorTest, RewindLeavesAloneWhatNoStateAnimates) {
    // The image is added after the animator, so the graphic to fade has to be found later than the
    // moment the animator is attached.
    engine::UIAnimator& only = *world.GetScene().CreateGameObject("Badge").AddComponent<engine::UIAnimator>();
    auto* badge = only.gameObject().AddComponent<engine::Image>();
    UIAnimationStep fade = Step(0, 0.25f);
    fade.alpha = 0.2f;
    only.SetState("Dim", State({fade}));
    only.Play("Dim");
    // The fade takes fifteen frames, so by now it has ended and alpha stands at 0.2.
    world.Frames(20);
    // The new colour keeps the faded alpha of 0.2. After the rewind alpha must be 1 again while
    // green stays, so writing back a whole saved colour would fail this test.
    badge->SetColor({0, 1, 0, badge->GetColor().a}); // the game recolours the badge meanwhile
    // No state of this animator gives a scale, so Rewind must not reset it to 1.
    only.gameObject().transform().LocalScale(Vec3(3));
    only.Rewind();
    EXPECT_EQ(badge->GetColor(), (Color{0, 1, 0, 1})) << "only the animated alpha goes back";
    EXPECT_EQ(only.gameObject().transform().LocalScale(), Vec3(3));
}

// Without a CanvasGroup the alpha goes into the image's own colour. The three colour channels are
// uneven, so a fade that touched them would be noticed.
TEST_F(UIAnimatorTest, AlphaFadesTheGraphicWhenThereIsNoCanvasGroup) {
    auto& icon = world.GetScene().CreateGameObject("Icon");
    auto* tinted = icon.AddComponent<engine::Image>();
    tinted->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto* fader = icon.AddComponent<engine::UIAnimator>();
    UIAnimationStep fade = Step(0, 0.25f);
    fade.alpha = 0;
    fader->SetState("Hide", State({fade}));
    fader->Play("Hide");
    world.Frames(20);
    EXPECT_EQ(tinted->GetColor(), (Color{0.2f, 0.4f, 0.6f, 0}));
}

TEST_F(UIAnimatorTest, AStateOnUnscaledTimeRunsWhileTheGameIsPaused) {
    UIAnimationStep grow = Step(0, 0.25f);
    grow.scale = Vec3(3);
    UIAnimationState paused = State({grow});
    paused.ignoreTimeScale = true;
    animator.SetState("Paused Menu", paused);
    // With a time scale of 0 the frames still run but scaled time stands still. Show therefore
    // stays at its start, while the other state runs its 0.25 s within twenty frames.
    world.Time().TimeScale(0);

    animator.Play("Show");
    world.Frames(20);
    EXPECT_EQ(rect.AnchoredPosition(), Vec2(0, 0)) << "a scaled clip waits";
    animator.Play("Paused Menu");
    world.Frames(20);
    EXPECT_EQ(hand.transform().LocalScale(), Vec3(3));
}

// A clip that repeats for ever never ends by itself, so the destruction has to remove it.
// Afterwards the references to the object and its components are dangling, and the test looks only
// at the tween system.
TEST_F(UIAnimatorTest, DestroyingTheObjectMidClipEndsItQuietly) {
    animator.Play("Pulse");
    world.Frames(5);
    world.GetScene().Destroy(hand);
    world.Frames(5);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Layouts author the animator like any component.
struct UIAnimatorContentTest : ::testing::Test {
    engine::World world;
    engine::TweenSystem& tweens = world.AddSystem<engine::TweenSystem>();
    engine::ComponentRegistry registry;

    // UIAnimator alone is registered with a description of its fields. That is enough here, as the
    // layouts give fields to no other component.
    UIAnimatorContentTest() {
        registry.Register<engine::RectTransform>();
        registry.Register<engine::CanvasGroup>();
        registry.Register<engine::Image>();
        registry.Register<engine::UIAnimator>(&engine::UIAnimator::Fields);
    }
    // The components text is spliced in just after an opening {"type": and just before its closing
    // brace, which is why it starts with a bare type name and has braces only in the middle. The
    // animator under test is appended last, so with two components before it, its index is 2.
    engine::LoadResult Load(const std::string& animator, const char* components = R"("RectTransform"},
                                                                                      {"type": "CanvasGroup")") {
        const std::string text = R"({"objects": [{"name": "Tutorial Hand", "components": [{"type": )" +
                                 std::string(components) + R"(}, {"type": "UIAnimator", "fields": )" +
                                 animator + "}]}]}";
        return engine::LoadSceneText(text, "hud.json", registry, world.GetScene());
    }
};

TEST_F(UIAnimatorContentTest, ALayoutAuthorsStatesAndTheEntryStatePlaysOnLoad) {
    // The first step shrinks the hand in 0.25 s and the second brings it back while alpha falls to
    // 0.5, so a pass lasts 0.5 s. The second state leaves out Loops and At.
    const auto result = Load(R"({"EntryState": "Tutorial Hand", "States": {
        "Tutorial Hand": {"Loops": -1, "Steps": [
            {"At": 0, "Duration": 0.25, "Scale": [0.8, 0.8, 1], "Ease": "Linear"},
            {"At": 0.25, "Duration": 0.25, "Scale": [1, 1, 1], "Alpha": 0.5}]},
        "Tutorial Fast Click": {"Steps": [{"Duration": 0.1, "AnchoredPosition": [5, 5]}]}}})");
    ASSERT_TRUE(result.Ok()) << result.Text();
    auto* animator = result.roots[0]->GetComponent<engine::UIAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->HasState("Tutorial Fast Click"));
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(animator->CurrentState(), "Tutorial Hand");
    // Fifteen frames reach the end of the first step, where the scale is 0.8. No Play was called:
    // loading started the entry state.
    world.Frames(15);
    EXPECT_NEAR(result.roots[0]->transform().LocalScale().x, 0.8f, 1e-4f);
    // Seventy-five frames in all are 1.25 s, or two and a half passes.
    world.Frames(60);
    EXPECT_TRUE(animator->IsPlaying()) << "the hand taps for ever";

    ASSERT_TRUE(animator->Play("Tutorial Fast Click"));
    // The move lasts 0.1 s, which is six frames, so ten are enough.
    world.Frames(10);
    EXPECT_EQ(result.roots[0]->GetComponent<engine::RectTransform>()->AnchoredPosition(), Vec2(5, 5));
}

TEST_F(UIAnimatorContentTest, BrokenStatesAreContentErrorsWithTheirPaths) {
    // Faults of the fields build nothing; faults the animator finds once loaded (OnLoaded) are
    // reported like them and stop the game at start-up.
    struct Case {
        std::string fields;
        const char* components;
        std::vector<std::string> faults;
    };
    const char* kAll = R"("RectTransform"}, {"type": "CanvasGroup")";
    const std::string at = "/objects/0/components/2";
    // Component lists with fewer useful types are padded to two entries, with a second UIAnimator
    // or RectTransform, so the path in at still fits. Faults in a field's value or name carry the
    // path of that field, while those found after loading carry only the component's path.
    const Case cases[] = {
        {R"({"States": {"Tap": {"Loops": 0, "Steps": [{"Duration": -1, "Alpha": 2}]}}})",
         kAll,
         {at + "/fields/States/Tap/Steps/0/Duration: expected a value of at least 0.0, found -1.0",
          at + "/fields/States/Tap/Steps/0/Alpha: expected a value from 0.0 to 1.0, found 2.0",
          at + "/fields/States/Tap/Loops: expected a number of passes from 1, or -1 for ever, found 0"}},
        {R"({"States": {"Tap": {"Steps": [{"Wobble": 1}]}}})",
         kAll,
         {at + "/fields/States/Tap/Steps/0/Wobble: unknown field \"Wobble\" of record"}},
        {R"({"EntryState": "Tutorial Hnad", "States": {"Tutorial Hand": {}}})",
         kAll,
         {at + ": entry state \"Tutorial Hnad\" is not one of the animator's states"}},
        {R"({"States": {"Tap": {"Steps": [{"Alpha": 0, "Color": [1, 0, 0], "AnchoredPosition": [1, 1]}]}}})",
         R"("Image"}, {"type": "UIAnimator")",
         {at + ": state \"Tap\", step 0: AnchoredPosition needs a RectTransform on the object"}},
        {R"({"States": {"Tap": {"Steps": [{"Alpha": 0, "Color": [1, 0, 0]}]}}})",
         R"("RectTransform"}, {"type": "RectTransform")",
         {at + ": state \"Tap\", step 0: Alpha needs a CanvasGroup or a graphic (Image, Text) on the object",
          at + ": state \"Tap\", step 0: Color needs a graphic (Image, Text) on the object"}},
    };
    // The cases load into one world, but the paths count from the start of each document, so
    // earlier loads do not shift them. The whole list is compared, so a missing, extra or
    // reordered fault fails. In the first case the step faults come before the Loops fault,
    // although Loops is written first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        const auto result = Load(c.fields, c.components);
        std::vector<std::string> faults;
        for (const auto& e : result.errors)
            faults.push_back(e.path + ": " + e.message);
        EXPECT_EQ(faults, c.faults);
    }
}

} // namespace
