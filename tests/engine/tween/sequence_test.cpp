// Sequences: placement of tweens and callbacks on the time line, loops, and ending.
#include "tests/engine/tween/TweenFixture.h"

namespace {

using bt::test::ExpectNear;
using bt::test::TweenFixture;
using engine::Ease;
using engine::Vec3;

// Sequences place tweens, pauses and callbacks on one time line, and the tests step the world and
// compare transforms and logged frame numbers with that line. Append adds at the end, Join starts
// together with the last appended tween, and Insert uses a given time. The clock runs 60 frames
// per second, so 0.5 s is frame 30. A sequence has to be filled before its first frame, with
// tweens that have not run yet; from then on it drives them.
TEST_F(TweenFixture, AppendJoinInsertIntervalsAndCallbacksLandWhereTheyShould) {
    auto seq = tweens.CreateSequence();
    // Time line: move and scale 0 to 0.5, interval to 0.75, callback at 0.75, second move 0.75 to
    // 1.25, and the rotation inserted at 1.0 but delayed to run 1.25 to 1.5.
    seq.Append(tweens.MoveLocal(transform, Vec3(1, 0, 0), 0.5f).SetEase(Ease::Linear))
        .Join(tweens.Scale(transform, 2, 0.5f).SetEase(Ease::Linear).OnComplete(Logs("scaled")))
        .AppendInterval(0.25f)
        .AppendCallback(Logs("between"))
        .Append(tweens.MoveLocal(transform, Vec3(1, 1, 0), 0.5f).SetEase(Ease::Linear))
        .InsertCallback(0, Logs("start"))
        .Insert(1.0f, tweens.RotateLocal(transform, Vec3(0, 0, 90), 0.25f).SetDelay(0.25f));
    seq.OnComplete(Logs("done"));
    // The inserted rotation ends last, so it sets the duration, not the appended move that ends at
    // 1.25.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.5f);
    world.Frames(15);
    ExpectNear(transform.LocalPosition(), Vec3(0.5f, 0, 0));
    ExpectNear(transform.LocalScale(), Vec3(1.5f));
    world.Frames(30); // 0.75 s: in the interval
    ExpectNear(transform.LocalPosition(), Vec3(1, 0, 0));
    world.Frames(45);
    // The callback at time 0 waits for the first frame; building the sequence runs nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "scaled@30", "between@45", "done@90"}));
    EXPECT_EQ(transform.LocalPosition(), Vec3(1, 1, 0));
    EXPECT_NEAR(transform.LocalEulerAngles().z, 90, 1e-3f);
}

TEST_F(TweenFixture, SequenceTweensReadTheirStartWhenTheTimeLineReachesThem) {
    transform.LocalPosition(Vec3(0));
    auto seq = tweens.CreateSequence();
    seq.Append(tweens.MoveLocal(transform, Vec3(2, 0, 0), 0.5f))
        .Append(tweens.MoveLocal(transform, Vec3(0, 1, 0), 0.5f).SetRelative().SetEase(Ease::Linear));
    // 0.75 s is half way through the relative move. Its start is read as (2, 0, 0) at 0.5 s; read
    // when built, it would be (0, 0, 0) and x would not stay at 2.
    world.Frames(45);
    ExpectNear(transform.LocalPosition(), Vec3(2, 0.5f, 0)); // from where the first one ended
}

TEST_F(TweenFixture, RestartLoopsReplayTheTimeLineAndYoyoLoopsPlayItBack) {
    auto& back = Make("Back");
    int calls = 0;
    auto restart = tweens.CreateSequence();
    restart.Append(tweens.MoveLocal(transform, Vec3(1, 0, 0), 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .Append(tweens.MoveLocal(transform, Vec3(1, 1, 0), 0.5f).SetEase(Ease::Linear));
    restart.SetLoops(3).OnComplete(Logs("restart"));
    auto yoyo = tweens.CreateSequence();
    yoyo.Append(tweens.MoveLocal(back.transform(), Vec3(0, 0, 4), 1).SetEase(Ease::Linear));
    yoyo.SetLoops(2, engine::LoopType::Yoyo).OnComplete(Logs("yoyo"));

    world.Frames(75); // 1.25 s: a quarter into the second pass of each
    ExpectNear(transform.LocalPosition(), Vec3(0.5f, 0, 0));
    // The yoyo has come a quarter of the way back: 4 - 0.25 * 4 = 3.
    ExpectNear(back.transform().LocalPosition(), Vec3(0, 0, 3));
    EXPECT_EQ(calls, 1); // the second pass has not reached its callback (at 0.5 s) yet
    world.Frames(105);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"yoyo@120", "restart@180"}));
    EXPECT_EQ(transform.LocalPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(back.transform().LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(TweenFixture, AnEndlessHandSweepKeepsRestartingUntilKilled) {
    const Vec3 first(0, 0, 0), second(3, 0, 0);
    auto seq = tweens.CreateSequence();
    // Runs at the start of each pass. It captures first by reference, so first has to live as long
    // as the sequence can run.
    seq.AppendCallback([&] { transform.LocalPosition(first); })
        .Append(tweens.MoveLocal(transform, second, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.25f);
    seq.SetLoops(-1);
    world.Frames(45 * 10 + 15); // ten sweeps of 0.75 s, and half the move of the next
    ExpectNear(transform.LocalPosition(), Vec3(1.5f, 0, 0), 1e-3f);
    seq.Kill();
    world.Frames(10);
    ExpectNear(transform.LocalPosition(), Vec3(1.5f, 0, 0), 1e-3f);
}

TEST_F(TweenFixture, CompletingASequenceDefersTheCallbacksItPassesAndDroppingThemIsAnOption) {
    auto make = [&](const std::string& tag) {
        auto seq = tweens.CreateSequence();
        seq.Append(tweens.MoveLocal(transform, Vec3(1, 0, 0), 0.5f).OnComplete(Logs(tag + " move")))
            .AppendCallback(Logs(tag + " credit"))
            .Append(tweens.Scale(transform, 3, 0.5f));
        seq.OnComplete(Logs(tag + " done"));
        return seq;
    };
    auto dropped = make("dropped");
    auto kept = make("kept");
    world.Frames(5);
    dropped.Complete(false);
    kept.Complete();
    // Completing moves the values at once but runs no callback inside the call; they wait for the
    // next frame.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(transform.LocalScale(), Vec3(3));
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"kept move@6", "kept credit@6", "kept done@6"}));
}

TEST_F(TweenFixture, ASequenceDiesWhenATargetOfOneOfItsTweensIsDestroyed) {
    auto& icon = Make("Icon");
    auto seq = tweens.CreateSequence();
    seq.Append(tweens.Scale(icon.transform(), 2, 0.5f))
        .Append(tweens.MoveLocal(transform, Vec3(5, 0, 0), 0.5f));
    seq.OnComplete(Logs("landed"));
    world.Frames(10);
    world.GetScene().Destroy(icon);
    world.Frames(120);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(log.empty());
    // The second move never began, though its own target is still alive.
    EXPECT_EQ(transform.LocalPosition(), Vec3(0));
}

TEST_F(TweenFixture, OnlyFreshTweensJoinASequenceAndStartedSequencesTakeNoMore) {
    auto started = tweens.MoveLocal(transform, Vec3(1, 0, 0), 1);
    world.Frame();
    auto seq = tweens.CreateSequence();
    seq.Append(started);
    // A tween that has already run is refused, and the sequence stays empty.
    EXPECT_FLOAT_EQ(seq.Duration(), 0);
    EXPECT_TRUE(started.IsPlaying()); // still on its own
    auto& other = Make("Other");
    auto inner = tweens.MoveLocal(other.transform(), Vec3(1, 0, 0), 1);
    seq.Append(inner);
    inner.Kill(); // nested tweens are controlled through their sequence
    EXPECT_TRUE(inner.IsActive());
    world.Frame();
    seq.Append(tweens.Scale(transform, 2, 1));
    // The frame above started the sequence, so the late scale is refused; accepted, it would make
    // 2.
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
}

} // namespace

namespace {

TEST_F(TweenFixture, ASequenceInsideASequencePlaysOnTheOuterTimeLine) {
    auto inner = tweens.CreateSequence();
    inner.Append(tweens.MoveLocal(transform, Vec3(1, 0, 0), 0.5f).SetEase(Ease::Linear))
        .AppendCallback(Logs("inner middle"))
        .Append(tweens.MoveLocal(transform, Vec3(1, 1, 0), 0.5f).SetEase(Ease::Linear));
    inner.OnComplete(Logs("inner done"));
    auto outer = tweens.CreateSequence();
    // One pass is 1.5 s: lead-in to 0.5, inner to 1.5, then the callback. Two passes end at 3 s,
    // frame 180.
    outer.AppendInterval(0.5f).Append(inner).AppendCallback(Logs("outer end"));
    outer.SetLoops(2).OnComplete(Logs("outer done"));
    world.Frames(60); // 1 s: half way through the inner sequence
    ExpectNear(transform.LocalPosition(), Vec3(1, 0, 0));
    world.Frames(45); // 1.75 s: in the second pass's lead-in, everything rewound
    EXPECT_EQ(transform.LocalPosition(), Vec3(0, 0, 0));
    world.Frames(75);
    // The inner sequence completes once per outer pass, the outer one only after both. Within
    // frame 180 the inner end comes first and the outer end last.
    EXPECT_EQ(
        log, (std::vector<std::string>{"inner middle@60", "inner done@90", "outer end@90", "inner middle@150",
                                       "inner done@180", "outer end@180", "outer done@180"}));
    EXPECT_EQ(transform.LocalPosition(), Vec3(1, 1, 0));
}

} // namespace
