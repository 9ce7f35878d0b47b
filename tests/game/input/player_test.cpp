// The player's reading of a press, driven by scripted pointer input through the input surface:
// grabbing and dragging a platform, saving where it is let go, the tap speed-up, the choice between
// overlapping platforms, and a press on the ray layer that hits no platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/input/InputManager.h"
#include "game/input/Player.h"
#include "game/storage/StorageManager.h"
#include "tests/game/input/PlayWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::Subscription;
using engine::Vec3;

struct PlayerTest : ::testing::Test {
    bt_test::PlayWorld play;
    std::vector<std::string> heard;
    Subscription<> speedUp{Player::OnSpeedUp, [this] { heard.push_back("SpeedUp"); }};
    Subscription<> speedReset{Player::OnSpeedReset, [this] { heard.push_back("SpeedReset"); }};
    Subscription<> dragStarted{Player::OnPlatformDragStarted, [this] { heard.push_back("DragStarted"); }};
    Subscription<> dragFinished{Player::OnPlatformDragFinished, [this] { heard.push_back("DragFinished"); }};

    PlayerTest() { play.Boot(); }
    Player& ThePlayer() { return Player::Instance(); }
    float TimeScale() { return play.env.world->Time().TimeScale(); }
    int Count(const std::string& what) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), what));
    }
};

TEST_F(PlayerTest, APressOnAPlatformGrabsItAndTheDragPullsItTowardThePointer) {
    Platform& platform = play.MakePlatform("P1", {0, 0, 0}, {2, 0.5f, 1});
    play.Press({0.5f, 0, 0});
    EXPECT_EQ(ThePlayer().GrabbedPlatform(), &platform);
    EXPECT_EQ(heard, (std::vector<std::string>{"DragStarted"})) << "a grab is no tap";
    EXPECT_EQ(TimeScale(), 1.0f);

    play.MoveTo({2.5f, 1, 0});
    play.Frames(120);
    const Vec3 p = platform.transform().Position();
    // The grab point keeps its offset: the body heads for the pointer minus 0.5 in x.
    EXPECT_NEAR(platform.Destination.x, 2, 1e-3);
    EXPECT_NEAR(platform.Destination.y, 1, 1e-3);
    EXPECT_GT(p.x, 0.5f) << "it moved toward the destination";
    EXPECT_LT(p.x, 2.0f) << "at a speed proportional to the distance left, never past it";
    EXPECT_NEAR(p.y / p.x, 0.5f, 1e-3) << "straight at the destination";
    EXPECT_NEAR(p.z, 0, 1e-4);
}

// Worlds one after the other: a world at a time.
TEST(PlayerDragTest, TheDragRateIsTheSameInRealTimeWhateverTheTimeScale) {
    std::vector<float> reached;
    for (float scale : {1.0f, 2.0f}) {
        bt_test::PlayWorld run;
        run.Boot();
        Platform& platform = run.MakePlatform("P1", {0, 0, 0}, {2, 0.5f, 1});
        run.Press({0, 0, 0});
        run.MoveTo({2, 0, 0});
        run.env.world->Time().TimeScale(scale);
        run.Frames(60); // one real second
        reached.push_back(platform.transform().Position().x);
    }
    EXPECT_GT(reached[0], 0.3f);
    // A drag on the scaled step would cover about half again as much at scale 2.
    EXPECT_NEAR(reached[1], reached[0], 0.01f);
}

TEST_F(PlayerTest, TheReleaseSavesThePositionWhichOutlivesAGameReset) {
    Platform& platform = play.MakePlatform("P1", {0, 0, 0}, {2, 0.5f, 1});
    play.Press({0, 0, 0});
    play.MoveTo({1, -1, 0});
    play.Frames(60);
    play.Release();
    EXPECT_EQ(ThePlayer().GrabbedPlatform(), nullptr);
    EXPECT_FALSE(platform.IsbeingDragged);
    EXPECT_TRUE(platform.m_Rigidbody->IsKinematic()) << "it stands where it was let go";
    const Vec3 at = platform.transform().Position();
    ASSERT_GT(at.x, 0.1f);
    play.Frames(30);
    EXPECT_EQ(platform.transform().Position(), at);

    GameManager::Instance().ResetGame();
    const auto saved = StorageManager::Instance().LoadPosition(0, "P1");
    ASSERT_TRUE(saved);
    EXPECT_NEAR(saved->Position.x, at.x, 1e-5);
    EXPECT_NEAR(saved->Position.y, at.y, 1e-5);
    EXPECT_EQ(Count("DragFinished"), 1);
    ASSERT_FALSE(play.haptics.Requests().empty());
    EXPECT_EQ(play.haptics.Requests().back().kind, engine::HapticKind::LightImpact);
}

// Let go while it still moves toward the finger: the platform stops where it was let go, and the
// saved position is that place, so a restart puts it back exactly there.
TEST_F(PlayerTest, APlatformLetGoMidDragComesBackExactlyWhereItStopped) {
    Platform& platform = play.MakePlatform("P1", {0, 0, 0}, {2, 0.5f, 1});
    for (const int frames : {1, 2, 3, 5}) {
        SCOPED_TRACE(frames);
        const Vec3 from = platform.transform().Position();
        play.Press(from);
        play.MoveTo(from + Vec3{1.5f, -1, 0});
        play.Frames(frames);
        play.Release();
        play.Frames(30);
        const Vec3 stopped = platform.transform().Position();
        ASSERT_GT(glm::length(stopped - from), 0.01f) << "it moved";
        const auto saved = StorageManager::Instance().LoadPosition(0, "P1");
        ASSERT_TRUE(saved);
        EXPECT_NEAR(saved->Position.x, stopped.x, 1e-4);
        EXPECT_NEAR(saved->Position.y, stopped.y, 1e-4);
    }
}

TEST_F(PlayerTest, ATapOnNothingPushesTheTimeScaleUpAndBringsItBackToExactlyOne) {
    play.MakePlatform("P1", {0, 3, 0}, {2, 0.5f, 1});
    play.Press({0, -3, 0});
    play.Release();
    EXPECT_EQ(heard, (std::vector<std::string>{"SpeedUp", "DragFinished"}));
    EXPECT_TRUE(ThePlayer().SpeedingUp());
    float highest = 1;
    int frames = 0;
    while (ThePlayer().SpeedingUp() && frames < 600) {
        play.Frames(1);
        highest = std::max(highest, TimeScale());
        ++frames;
    }
    EXPECT_GT(highest, 1.01f);
    EXPECT_LT(highest, 1.5f) << "a single tap stays below the max-speed notice";
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(Count("SpeedReset"), 1);
    // 0.5 s of push, then the fall at 0.6 per second.
    EXPECT_GT(frames, 30);
    EXPECT_LT(frames, 60);
    EXPECT_EQ(play.haptics.Requests().back().kind, engine::HapticKind::LightImpact)
        << "every release ticks, a tap's too";
}

TEST_F(PlayerTest, SustainedTappingHoldsTheSpeedUpNearMaxAndRunsOneRoutine) {
    int maxNotices = 0;
    Subscription<> reached(Player::OnReachedMaxSpeed, [&] { ++maxNotices; });
    for (int tap = 0; tap < 40; ++tap) {
        play.Press({0, -3, 0});
        play.Release();
        play.Frames(8);
    }
    EXPECT_EQ(Count("SpeedUp"), 40);
    EXPECT_EQ(Count("SpeedReset"), 0) << "each tap refills the push, one routine runs";
    EXPECT_GT(TimeScale(), 1.5f);
    EXPECT_LE(TimeScale(), 2.0f);
    EXPECT_GT(maxNotices, 0);
    play.Frames(600);
    EXPECT_EQ(Count("SpeedReset"), 1);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(PlayerTest, AfterBeingSwitchedOffMidSpeedUpATapStillSpeedsUp) {
    play.Press({0, -3, 0});
    play.Release();
    play.Frames(5);
    ASSERT_TRUE(ThePlayer().SpeedingUp());
    ThePlayer().Enabled(false);
    EXPECT_FALSE(ThePlayer().SpeedingUp()) << "the routine is gone with the disable";
    GameManager::Instance().ResetGame(); // puts the time scale back
    ThePlayer().Enabled(true);
    play.Press({0, -3, 0});
    play.Release();
    EXPECT_TRUE(ThePlayer().SpeedingUp());
    play.Frames(300);
    EXPECT_EQ(Count("SpeedReset"), 1);
    EXPECT_EQ(TimeScale(), 1.0f);
}

TEST_F(PlayerTest, OfPlatformsUnderThePointerTheOneWhoseBodyHoldsItIsGrabbed) {
    // A lies in front; B behind it (z = 1), off to the right, with a ray-cast box much larger than
    // its body, so the ray meets both wherever they overlap.
    Platform& a = play.MakePlatform("A", {0, 0, 0}, {4, 1, 1});
    Platform& b = play.MakePlatform("B", {1.5f, 0.3f, 1}, {4, 2, 1}, Vec3{2, 0.4f, 1});
    struct Case {
        Vec3 press;
        Platform* expected;
    };
    const std::vector<Case> cases = {
        {{0.2f, 0.0f, 0}, &a},  // on A's body, inside B's box left of its body
        {{0.6f, -0.3f, 0}, &a}, // on A's body, inside B's box under its body
        {{1.3f, 0.3f, 0}, &b},  // on both bodies: B's centre is nearer
        {{1.8f, 0.8f, 0}, &b},  // above A: only B's box is met, and it grabs though off the body
    };
    for (const Case& c : cases) {
        play.Press(c.press);
        EXPECT_EQ(ThePlayer().GrabbedPlatform(), c.expected) << c.press.x << ", " << c.press.y;
        play.Release();
    }
}

TEST_F(PlayerTest, APressOnTheRayLayerOutsideAnyPlatformNeitherGrabsNorSpeedsUp) {
    play.MakeBlocker({0, 0, 0}, {3, 3, 1});
    play.Press({0, 0, 0});
    EXPECT_EQ(ThePlayer().GrabbedPlatform(), nullptr);
    EXPECT_FALSE(ThePlayer().SpeedingUp());
    play.Frames(10);
    EXPECT_EQ(TimeScale(), 1.0f);
    play.Release();
    EXPECT_EQ(heard, (std::vector<std::string>{"DragFinished"}));
}

} // namespace
