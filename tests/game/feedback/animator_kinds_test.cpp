// The animator kinds besides the scale pop: each reaches its end value over its duration and a game
// reset puts its start value back; colours never tween relative; the tween ids listed for the
// editor.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/Template.h"
#include "engine/render/Gradient.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManagerBase.h"
#include "game/feedback/AnchorMover.h"
#include "game/feedback/Mover.h"
#include "game/feedback/Rotator.h"
#include "game/feedback/SpriteColorChanger.h"
#include "game/feedback/TextBlinker.h"
#include "tests/game/feedback/FeedbackWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using namespace CorvaneSDKSlim::Animation;

// Puts a table of animator kinds through one scenario: play on enable, reach the end value,
// restart, and be interrupted by a game reset. Each kind flattens what it animates into a Vec4, so
// positions, rotations and colours can all be compared by this one distance. Objects are set up
// while inactive, because enabling them is what starts the animation. Further tests cover
// gradients with loops, the listed tween ids and fields filled from template content.
float Gap(engine::Vec4 a, engine::Vec4 b) {
    return glm::length(a - b);
}
engine::Vec4 V(engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}
// The unused parts are zero on both sides of a comparison, so they add nothing to the distance.
engine::Vec4 V(engine::Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
engine::Vec4 V(engine::Vec2 v) {
    return {v.x, v.y, 0, 0};
}

// One kind: how to put it on an object, what it animates, and the end value it is given.
struct Kind {
    // Also names the object and the trace, so a failure tells which kind broke.
    const char* name;
    // Adds the animator together with any component it animates, and returns it so that the test
    // can set the duration and the play flag before enabling.
    std::function<AnimatorBase&(engine::GameObject&)> make;
    // Reads the live value from the object, so it can be called again at each stage of the
    // animation.
    std::function<engine::Vec4(engine::GameObject&)> value;
    engine::Vec4 end;
};

struct AnimatorKindsTest : ::testing::Test {
    bt_test::FeedbackWorld w;

    static std::vector<Kind> Kinds() {
        const engine::Color red{1, 0, 0, 1};
        const engine::Color blue{0, 0, 1, 1};
        return {
            {"Mover",
             [](engine::GameObject& o) -> AnimatorBase& {
                 auto& m = *o.AddComponent<Mover>();
                 m.FinalPosition = {3, 4, 0};
                 return m;
             },
             [](engine::GameObject& o) { return V(o.transform().Position()); }, V(engine::Vec3{3, 4, 0})},
            {"AnchorMover",
             [](engine::GameObject& o) -> AnimatorBase& {
                 // A start away from the origin means the reset must bring back (10, 20); merely
                 // zeroing the position would fail.
                 o.AddComponent<engine::RectTransform>()->AnchoredPosition({10, 20});
                 auto& m = *o.AddComponent<AnchorMover>();
                 m.FinalPosition = {-50, 80};
                 return m;
             },
             [](engine::GameObject& o) {
                 return V(o.GetComponent<engine::RectTransform>()->AnchoredPosition());
             },
             V(engine::Vec2{-50, 80})},
            {"Rotator",
             [](engine::GameObject& o) -> AnimatorBase& {
                 auto& r = *o.AddComponent<Rotator>();
                 r.FinalLocalRotation = {0, 0, 90};
                 return r;
             },
             [](engine::GameObject& o) { return V(o.transform().LocalEulerAngles()); },
             V(engine::Vec3{0, 0, 90})},
            {"TextBlinker",
             [red, blue](engine::GameObject& o) -> AnimatorBase& {
                 auto* text = o.AddComponent<engine::Text>();
                 // The text starts in the same red as Initial, so the start value read after
                 // enabling is red whichever of the two is used.
                 text->SetColor(red);
                 auto& b = *o.AddComponent<TextBlinker>();
                 b.Text = text;
                 b.Initial = red;
                 b.Final = blue;
                 // A relative tween would add blue to red and end with red still at 1, so arriving
                 // at pure blue proves that the flag has no effect.
                 b.IsRelative = true; // colours ignore it
                 return b;
             },
             [](engine::GameObject& o) { return V(o.GetComponent<engine::Text>()->GetColor()); }, V(blue)},
            {"SpriteColorChanger",
             [red, blue](engine::GameObject& o) -> AnimatorBase& {
                 o.AddComponent<engine::SpriteRenderer>()->SpriteColor(red);
                 auto& c = *o.AddComponent<SpriteColorChanger>();
                 // The key at time 1 is the end value, so this kind is checked against blue
                 // although it has no separate final colour.
                 c.Gradient.SetKeys({{red, 0}, {blue, 1}}, {});
                 return c;
             },
             [](engine::GameObject& o) { return V(o.GetComponent<engine::SpriteRenderer>()->SpriteColor()); },
             V(blue)},
        };
    }

    // Adding a half rounds to the nearest frame at sixty a second, so a product just under a whole
    // number doesn't lose one: 0.5 s gives 30 frames, and 0.25 s gives 15.
    void Seconds(float s) { w.env.world->Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(AnimatorKindsTest, EachKindReachesItsEndValueAndAGameResetPutsItsStartBack) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        auto& object = w.Scene().CreateGameObject(kind.name);
        object.SetActive(false);
        AnimatorBase& animator = kind.make(object);
        animator.Duration = 0.5f;
        animator.PlayOnEnable = true;
        object.SetActive(true);
        // Read before any frame has run, so this is the value the reset must later bring back.
        const engine::Vec4 start = kind.value(object);
        // Start and end must lie well apart, or the checks below could not tell "under way" from
        // "not started" or "finished".
        ASSERT_GT(Gap(start, kind.end), 0.5f);

        Seconds(0.25f);
        EXPECT_GT(Gap(kind.value(object), start), 0.1f) << "under way";
        EXPECT_GT(Gap(kind.value(object), kind.end), 0.1f);
        // Passes the end of the half-second run by a quarter of a second, so the value must also
        // hold there once it has arrived.
        Seconds(0.5f);
        EXPECT_LT(Gap(kind.value(object), kind.end), 1e-3f) << "at its end value";

        // Played halfway again so that the reset interrupts a running tween; a finished one would
        // not show that it is stopped.
        animator.RestartAnimation();
        Seconds(0.25f);
        GameManagerV1::GameManagerBase::OnGameReset.Raise();
        EXPECT_LT(Gap(kind.value(object), start), 1e-3f) << "the default id is reset";
        EXPECT_FALSE(animator.m_IsPlaying);
        // Longer than the interrupted run had left, so a tween that survived the reset would have
        // moved the value away by now.
        Seconds(0.5f);
        EXPECT_LT(Gap(kind.value(object), start), 1e-3f) << "and stays there";
    }
}

TEST_F(AnimatorKindsTest, AColourChangerFollowsItsGradientAndLoops) {
    auto& object = w.Scene().CreateGameObject("Blink");
    object.SetActive(false);
    auto* sprite = object.AddComponent<engine::SpriteRenderer>();
    auto& changer = *object.AddComponent<SpriteColorChanger>();
    changer.Gradient.SetKeys({{{1, 0, 0, 1}, 0}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1}}, {});
    changer.Duration = 1;
    changer.LoopCount = -1;
    changer.PlayOnEnable = true;
    object.SetActive(true);
    Seconds(0.5f);
    EXPECT_LT(Gap(V(sprite->SpriteColor()), {0, 1, 0, 1}), 0.05f) << "the middle key halfway";
    // 1.25 s in total is a quarter of the way into the second loop, hence the colour at 0.25. The
    // tolerance of 0.05 leaves room for about one frame: red and green each change by 1/30 per
    // frame there, a distance of roughly 0.047.
    Seconds(0.75f);
    EXPECT_LT(Gap(V(sprite->SpriteColor()), V(changer.Gradient.Evaluate(0.25f))), 0.05f) << "looping";
    object.SetActive(false);
    // With playing switched off, enabling starts no new tween that could hide the restored colour.
    // The sprite was never given a colour, so that is its default white.
    changer.PlayOnEnable = false;
    object.SetActive(true);
    EXPECT_LT(Gap(V(sprite->SpriteColor()), {1, 1, 1, 1}), 1e-3f) << "enabling puts the set-up colour back";
}

TEST_F(AnimatorKindsTest, TheTweenIdsAreListedByNameForTheEditor) {
    const auto ids = AnimatorBase::TweenIDsList();
    const std::vector<std::pair<std::string_view, int>> expected{
        {"Example", 1}, {"RateUsRays", -100}, {"NoKillOnReset", -90}, {"Default", -80}};
    // The lists are compared whole and in order, so adding, renaming or moving an id makes this
    // fail.
    EXPECT_EQ(ids, expected);
}

TEST_F(AnimatorKindsTest, ContentSetsTheKindsThroughTheirFields) {
    w.AddTemplate("templates/animated", R"({"objects": [{"name": "Animated", "components": [
        {"type": "Mover", "fields": {"FinalPosition": [1, 2, 3], "IsLocal": true, "Duration": 0.4, "LoopCount": -1}},
        {"type": "Rotator", "fields": {"FinalLocalRotation": [0, 90, 0], "UseTweenID": true, "TweenID": -90}},
        {"type": "TextBlinker", "fields": {"Initial": [1, 0, 0, 1], "Final": [0, 0, 1, 1]}}]}]})");
    auto* made = w.assets.FindTemplate("templates/animated");
    ASSERT_NE(made, nullptr);
    engine::GameObject& object = made->Instantiate(w.Scene());
    const auto* mover = object.GetComponent<Mover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->FinalPosition, (engine::Vec3{1, 2, 3}));
    EXPECT_TRUE(mover->IsLocal);
    EXPECT_FLOAT_EQ(mover->Duration, 0.4f);
    EXPECT_TRUE(mover->UsingLoops());
    // With UseTweenID on, the id from the content is used, here the one listed as NoKillOnReset,
    // in place of the default -80.
    EXPECT_EQ(object.GetComponent<Rotator>()->FinalID(), -90);
    EXPECT_EQ(object.GetComponent<TextBlinker>()->Final.b, 1);
}

} // namespace
