// Ending tweens: kill-all exclusions, kills and kill-alls from completions, completing with and
// without callbacks, targets that die, stale handles.
#include <array>

#include "engine/events/Event.h"
#include "tests/engine/tween/TweenFixture.h"

namespace {

class Fader final : public engine::Component {
    BT_COMPONENT(Fader)
public:
    float alpha = 1;
};

using bt::test::TweenFixture;
using engine::Vec3;

TEST_F(TweenFixture, KillAllSparesOnlyTheListedIntIdsAndLeavesKilledValuesWhereTheyAre) {
    struct Case {
        const char* name;
        int intId;
        const char* stringId;
        bool survives;
    };
    const Case cases[] = {
        {"RateUsRays", -100, "", true},
        {"NoKillOnReset", -90, "", true},
        {"Example", 1, "", true},
        {"Default", -80, "", false},
        {"no id", engine::kNoTweenId, "", false},
        {"other id", 7, "", false},
        {"string id", engine::kNoTweenId, "1", false},
    };
    std::vector<engine::Tween> handles;
    for (const Case& c : cases) {
        auto& go = Make(c.name);
        handles.push_back(tweens.Move(go.transform(), Vec3(10, 0, 0), 1).SetId(c.intId).SetId(c.stringId));
    }
    auto& byObject = Make("object id");
    handles.push_back(tweens.Move(byObject.transform(), Vec3(10, 0, 0), 1).SetId(engine::IdOf(byObject)));
    world.Frames(30);

    const std::array<int, 3> exclusions{-100, -90, 1};
    EXPECT_EQ(tweens.KillAll(false, exclusions), 5);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(handles[i].IsActive(), cases[i].survives);
    }
    EXPECT_FALSE(handles.back().IsActive());
    const float killedAt = byObject.transform().Position().x;
    EXPECT_GT(killedAt, 0.0f);
    EXPECT_LT(killedAt, 10.0f); // killed without jumping to the end
    world.Frames(60);
    EXPECT_EQ(byObject.transform().Position().x, killedAt);
    EXPECT_EQ(tweens.ActiveCount(), 0u); // the survivors have completed meanwhile
}

TEST_F(TweenFixture, AKillInsideACompletionStopsATweenDueToCompleteInTheSameUpdate) {
    auto& other = Make("Other");
    engine::Tween second;
    tweens.Move(transform, Vec3(1, 0, 0), 0.5f).OnComplete([&] {
        log.push_back("first");
        second.Kill();
    });
    second = tweens.Move(other.transform(), Vec3(1, 0, 0), 0.5f).OnComplete(Logs("second"));
    world.Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(second.IsActive());
    EXPECT_LT(other.transform().Position().x, 1.0f);
}

TEST_F(TweenFixture, AKillAllInsideACompletionSparesTweensMadeLaterInTheSameCallChain) {
    // The camera's start slide completes, resets the game (kill all), and the reset's handlers start
    // the end slide; the end slide must survive and complete.
    auto& before = Make("Before");
    auto& after = Make("After");
    engine::Event<> onReset;
    onReset.Add([&] {
        tweens.Move(after.transform(), Vec3(0, 2, 0), 0).OnComplete(Logs("end slide"));
        tweens.DelayedCall(0.1f, Logs("later"));
    });
    int killed = -1;
    tweens.Move(transform, Vec3(5, 0, 0), 0.25f).OnComplete([&] {
        tweens.Move(before.transform(), Vec3(3, 0, 0), 1).OnComplete(Logs("made before the kill"));
        killed = tweens.KillAll();
        onReset.Raise();
    });
    world.Frames(15);
    EXPECT_EQ(killed, 1); // the one made before the kill-all; the completing tween is already over
    EXPECT_TRUE(log.empty());
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"end slide@16"}));
    EXPECT_EQ(after.transform().Position(), Vec3(0, 2, 0));
    world.Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"end slide@16", "later@21"}));
    EXPECT_EQ(before.transform().Position().x, 0.0f);
}

TEST_F(TweenFixture, CompletingJumpsToTheEndAtOnceAndRunsTheCompletionOnlyAtTheNextUpdate) {
    auto t = tweens.Scale(transform, 3, 1).OnComplete(Logs("done"));
    world.Frames(5);
    t.Kill(true);
    EXPECT_EQ(transform.LocalScale(), Vec3(3));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(tweens.IsTweening(transform));
    // The caller may set the value again before the next update; the ended tween leaves it alone.
    transform.LocalScale(Vec3(1.2f));
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"done@6"}));
    EXPECT_EQ(transform.LocalScale(), Vec3(1.2f));
}

TEST_F(TweenFixture, CompletingWithoutCallbacksBringsTweensToTheirEndAndDropsTheirActions) {
    // The fade-in button's reset: the delayed enable is dropped, the fade jumps to full alpha.
    float alpha = 0;
    bool enabled = false;
    tweens.DelayedCall(2, [&] { enabled = true; }).SetId("4711").SetIgnoreTimeScale();
    tweens
        .To<float>(
            &object, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 1)
        .SetDelay(2)
        .SetId("47114711")
        .OnComplete(Logs("faded"));
    world.Frames(10);
    EXPECT_EQ(tweens.Complete("4711", false), 1);
    EXPECT_EQ(tweens.Complete("47114711", false), 1);
    EXPECT_EQ(alpha, 1.0f);
    world.Frames(300);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(tweens.IsTweening("4711"));
}

TEST_F(TweenFixture, ATweenWhoseTargetIsDestroyedDiesWithoutTouchingIt) {
    auto& panel = Make("Panel");
    auto* fader = panel.AddComponent<Fader>();
    int writes = 0;
    tweens
        .To<float>(
            fader, [fader] { return fader->alpha; },
            [fader, &writes](float a) {
                fader->alpha = a; // freed memory if the tween outlived its target
                ++writes;
            },
            0.0f, 1)
        .OnComplete(Logs("fade"));
    tweens.Move(transform, Vec3(1, 0, 0), 1).OnComplete(Logs("move")).OnUpdate([&](float) { ++writes; });
    world.Frames(10);
    world.GetScene().Destroy(panel);
    world.GetScene().Destroy(object);
    world.Frame(); // destruction happens at the end of this frame
    const int writesBefore = writes;
    world.Frames(120);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenFixture, CompletingOrJumpingATweenWhoseTargetWasJustDestroyedTouchesNothing) {
    auto& doomed = Make("Doomed");
    auto move = tweens.Move(doomed.transform(), Vec3(1, 0, 0), 1).OnComplete(Logs("move"));
    auto scale = tweens.Scale(doomed.transform(), 2, 1).OnComplete(Logs("scale"));
    tweens.Scale(transform, 2, 1).SetTarget(doomed).OnComplete(Logs("retargeted"));
    world.Frames(5);
    world.GetScene().Destroy(doomed);
    world.Frame(); // freed at the end of this frame; the tweens learn of it only at the next update
    move.Goto(0.5f);
    scale.Restart();
    EXPECT_FALSE(move.IsActive()); // Goto and Restart found the object gone and ended them
    EXPECT_FALSE(scale.IsActive());
    // The retargeted tween belongs to the dead object too: it ends without jumping or completing.
    EXPECT_EQ(tweens.KillAll(true), 1);
    EXPECT_LT(transform.LocalScale().x, 2.0f);
    world.Frames(3);
    EXPECT_TRUE(log.empty());
}

TEST_F(TweenFixture, KillsAndQueriesByTargetCoverTheTransformsObjectAndSequencesHoldingIt) {
    auto& other = Make("Other");
    tweens.PunchScale(transform, Vec3(0.2f), 0.16f, 2, 0.5f);
    auto seq = tweens.CreateSequence();
    seq.Append(tweens.Move(other.transform(), Vec3(1, 0, 0), 1));
    EXPECT_TRUE(tweens.IsTweening(transform));
    EXPECT_TRUE(tweens.IsTweening(object));
    EXPECT_TRUE(tweens.IsTweening(other));
    EXPECT_EQ(tweens.KillTarget(other), 1);
    EXPECT_FALSE(seq.IsActive());
    world.Frames(10); // 0.167 s: the punch is over
    EXPECT_FALSE(tweens.IsTweening(transform));
}

TEST_F(TweenFixture, KillAndCompleteByIntAndObjectIdAndTheNoIdValueMatchesNothing) {
    auto& toggle = Make("Toggle");
    tweens.Move(transform, Vec3(1, 0, 0), 1).SetId(engine::IdOf(toggle));
    tweens.Move(toggle.transform(), Vec3(1, 0, 0), 1).SetId(3);
    tweens.DelayedCall(1, Logs("no id"));
    EXPECT_EQ(tweens.Kill(engine::kNoTweenId), 0);
    EXPECT_TRUE(tweens.IsTweening(engine::IdOf(toggle)));
    EXPECT_FALSE(tweens.IsTweening(engine::IdOf(object)));
    EXPECT_EQ(tweens.Kill(engine::IdOf(toggle)), 1);
    EXPECT_EQ(transform.Position().x, 0.0f);
    EXPECT_EQ(tweens.Complete(3), 1);
    EXPECT_EQ(toggle.transform().Position().x, 1.0f);
    EXPECT_FALSE(tweens.IsTweening(3));
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenFixture, AStaleHandleDoesNothingEvenOnceItsRecordIsReused) {
    auto old = tweens.Move(transform, Vec3(1, 0, 0), 0);
    world.Frame();
    EXPECT_FALSE(old.IsActive());
    auto& other = Make("Other");
    auto fresh = tweens.Move(other.transform(), Vec3(2, 0, 0), 1);
    old.Kill();
    old.Complete();
    old.Pause();
    old.SetLoops(-1).SetEase(engine::Ease::InBack);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(fresh.Duration(), 1.0f);
    engine::Tween never;
    never.Kill();
    EXPECT_FALSE(never.IsActive());
}

} // namespace
