// When tweens move and complete: the tween update's place in the frame, zero durations, delays,
// time bases, pause, play, goto and restart.
#include "tests/engine/tween/TweenFixture.h"

namespace {

using bt::test::TweenFixture;
using engine::Vec3;

TEST_F(TweenFixture, AZeroDurationTweenCompletesAtTheNextUpdateNotAtCreation) {
    // Neither the value nor the completion may happen inside this call, so a caller can still
    // chain settings and handlers after creating the tween. Both arrive together in frame 1, the
    // number after the @ in the log.
    tweens.Scale(transform, 2, 0).OnComplete(Logs("opened"));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(transform.LocalScale(), Vec3(1)); // not even the end value yet
    world.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"opened@1"}));
    EXPECT_EQ(transform.LocalScale(), Vec3(2));
}

TEST_F(TweenFixture, TweensMadeInUpdateMoveThatFrameAndThoseMadeInCallbacksWaitForTheNext) {
    auto* hook = object.AddComponent<bt::test::UpdateHook>();
    world.Frame();
    // The hook is set after frame 1, so it runs in frame 2. The outer call completes in that same
    // frame, which shows that tweens update after components do. The inner call is made during the
    // tween update and has to wait for frame 3.
    hook->once = [&] {
        tweens.DelayedCall(0, [&] {
            log.push_back("outer@" + std::to_string(FrameNumber()));
            tweens.DelayedCall(0, Logs("inner"));
        });
    };
    world.Frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"outer@2", "inner@3"}));
}

TEST_F(TweenFixture, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
    world.Time().TimeScale(2);
    auto& other = Make("Other");
    tweens.Move(transform, Vec3(1, 0, 0), 1).OnComplete(Logs("scaled"));
    tweens.Move(other.transform(), Vec3(1, 0, 0), 1).SetIgnoreTimeScale().OnComplete(Logs("unscaled"));
    tweens.DelayedCall(0.5f, Logs("real delay")).SetIgnoreTimeScale();
    world.Frames(15);
    // 15 frames are 0.25 s of real time; the time scale of 2 would have made it 0.5 s.
    EXPECT_NEAR(other.transform().Position().x, engine::EaseValue(engine::kDefaultEase, 0.25f), 1e-5f);
    world.Frames(50);
    // At double speed the scaled second takes 30 frames, while the unscaled second takes 60. The
    // unscaled half second also ends at frame 30 and is logged second, in the order of creation.
    EXPECT_EQ(log, (std::vector<std::string>{"scaled@30", "real delay@30", "unscaled@60"}));
}

TEST_F(TweenFixture, StartValuesAreReadWhenTheTweenStartsAfterItsDelay) {
    tweens.MoveLocal(transform, Vec3(1, 0, 0), 0.5f)
        .SetRelative()
        .SetDelay(0.5f)
        .SetEase(engine::Ease::Linear);
    transform.LocalPosition(Vec3(2, 0, 0));
    world.Frames(20);
    EXPECT_EQ(transform.LocalPosition(), Vec3(2, 0, 0)); // still in its delay
    // Set during the delay, so this is the start value the relative move adds to. At 45 frames the
    // move has run 0.25 s of its 0.5 s and stands at 4 + 0.5; it ends at 5, not at 1 or 3 as with
    // an earlier reading.
    transform.LocalPosition(Vec3(4, 0, 0));
    world.Frames(25); // 0.75 s: half way
    bt::test::ExpectNear(transform.LocalPosition(), Vec3(4.5f, 0, 0));
    world.Frames(15);
    EXPECT_EQ(transform.LocalPosition(), Vec3(5, 0, 0));
}

TEST_F(TweenFixture, PausedTweensHoldAndPlayOnWhereTheyStopped) {
    auto t =
        tweens.Move(transform, Vec3(1, 0, 0), 0.5f).SetEase(engine::Ease::Linear).OnComplete(Logs("done"));
    world.Frames(10);
    t.Pause();
    const Vec3 held = transform.Position();
    world.Frames(60);
    EXPECT_EQ(transform.Position(), held);
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(tweens.IsTweening(transform)); // paused still counts as running
    t.Play();
    world.Frames(20);
    // The move needs 30 frames: 10 before the pause and 20 after it. The 60 paused frames between
    // them only shift the completion to frame 90.
    EXPECT_EQ(log, (std::vector<std::string>{"done@90"}));
}

TEST_F(TweenFixture, GotoJumpsWithoutCallbacksAndRestartGoesBackToTheStart) {
    auto t = tweens.Move(transform, Vec3(10, 0, 0), 2).SetEase(engine::Ease::Linear).OnComplete(Logs("done"));
    // The second argument makes the tween play on from there. With 0.5 s of its 2 s left, it
    // completes 30 frames later.
    t.Goto(1.5f, true); // an animator's random start time
    bt::test::ExpectNear(transform.Position(), Vec3(7.5f, 0, 0));
    world.Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"done@30"}));

    // Starts from x = 10, where the first move ended, so going back to the start means 10 and the
    // end is 0.
    auto u = tweens.Move(transform, Vec3(0, 0, 0), 1).SetEase(engine::Ease::Linear);
    world.Frames(30);
    u.Restart();
    EXPECT_EQ(transform.Position(), Vec3(10, 0, 0));
    u.Goto(5); // past the end: clamped, paused there, not completed until it plays
    EXPECT_EQ(transform.Position(), Vec3(0, 0, 0));
    world.Frames(5);
    EXPECT_TRUE(u.IsActive());
    u.Play();
    // The tween already stands at its end, so one update after Play is enough to complete it.
    world.Frame();
    EXPECT_FALSE(u.IsActive());
}

TEST_F(TweenFixture, PerUpdateCallbacksGetTheUnEasedElapsedFraction) {
    std::vector<float> seen;
    float value = 0;
    tweens
        .To<float>(
            nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1)
        .SetEase(engine::Ease::InQuad)
        .OnUpdate([&](float f) { seen.push_back(f); });
    world.Frames(30);
    // The callback gets the plain time fraction, 0.5, while the value follows the ease: 0.5
    // squared is 0.25.
    EXPECT_NEAR(seen.back(), 0.5f, 1e-5f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    world.Frames(40);
    // 70 frames have run but there are 60 calls: one for each update of the tween's second and
    // none after it ends. The last call gets exactly 1.
    EXPECT_EQ(seen.size(), 60u);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(TweenFixture, LoopsRestartOrYoyoAndForeverTweensNeverComplete) {
    auto& yoyo = Make("Yoyo");
    auto& forever = Make("Forever");
    tweens.Move(transform, Vec3(1, 0, 0), 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2)
        .OnComplete(Logs("restart"));
    tweens.Move(yoyo.transform(), Vec3(1, 0, 0), 0.5f)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete(Logs("yoyo"));
    auto f = tweens.Move(forever.transform(), Vec3(1, 0, 0), 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
    // 45 frames are one and a half passes. The restarting move is half way out again and the yoyo
    // half way back, so both read 0.5 here; only their ends, 1 and 0, tell them apart.
    world.Frames(45);
    bt::test::ExpectNear(transform.Position(), Vec3(0.5f, 0, 0));
    bt::test::ExpectNear(yoyo.transform().Position(), Vec3(0.5f, 0, 0));
    world.Frames(15);
    EXPECT_EQ(log, (std::vector<std::string>{"restart@60", "yoyo@60"}));
    EXPECT_EQ(transform.Position(), Vec3(1, 0, 0));
    EXPECT_EQ(yoyo.transform().Position(), Vec3(0, 0, 0));
    // Another 10 s, or 20 passes, must not end the endless tween. Its duration is reported as -1.
    world.Frames(600);
    EXPECT_TRUE(f.IsActive());
    EXPECT_EQ(f.Duration(), -1.0f);
}

} // namespace
