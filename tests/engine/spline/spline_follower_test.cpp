// The follower: placed at a distance, still unless following, notified once at the end.
#include <gtest/gtest.h>

#include <vector>

#include "engine/content/SceneFile.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineFollower.h"

namespace {

using engine::Vec3;

// A follower puts its object on a path at a set distance and, once told to follow, moves it along
// as game time passes. The fixture builds a straight path three units long and a ball whose
// follower counts its end notifications, but leaves the two unconnected: each fixture test
// attaches the path, sets distance, speed or following, runs frames and reads the ball's position.
// The last test builds such a pair from scene text instead.
struct SplineFollowerTest : ::testing::Test {
    // Must stay first: members are initialized in order of declaration, and the ones below are
    // created in this world's scene.
    engine::World world;
    engine::SplinePath* path = world.GetScene().CreateGameObject("Pipe").AddComponent<engine::SplinePath>();
    engine::GameObject& ball = world.GetScene().CreateGameObject("Ball");
    engine::SplineFollower* follower = ball.AddComponent<engine::SplineFollower>();
    int ends = 0;

    void SetUp() override {
        // One unit apart along y, so the length is 3 and a distance reads directly as the ball's
        // y.
        const std::vector<Vec3> points{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}};
        path->SetPoints(points);
        follower->OnEndReached.Add([this](engine::SplineFollower&) { ++ends; });
    }
};

TEST_F(SplineFollowerTest, PlacingPutsTheObjectAtTheDistanceAndItStaysThereByDefault) {
    follower->Path(path);
    EXPECT_EQ(ball.transform().Position(), Vec3(0, 0, 0));
    follower->Distance(1.25f);
    EXPECT_NEAR(ball.transform().Position().y, 1.25f, 1e-5f);
    EXPECT_NEAR(follower->Fraction(), 1.25f / 3, 1e-5f);
    world.Frames(60);
    EXPECT_NEAR(ball.transform().Position().y, 1.25f, 1e-5f);
    follower->Distance(7); // clamped to the path
    EXPECT_EQ(follower->Distance(), path->Length());
    world.Frames(5);
    EXPECT_EQ(ends, 0); // not following: no notification
}

TEST_F(SplineFollowerTest, FollowingAdvancesOnGameTimeAndNotifiesOnceAtTheEnd) {
    follower->Path(path);
    follower->Speed(3);
    follower->Follow(true);
    world.Time().TimeScale(2);
    world.Frames(15); // 0.5 s of game time
    // 15 frames of 1/60 s at double time scale give 0.5 s, and 0.5 s at speed 3 is 1.5 units.
    EXPECT_NEAR(ball.transform().Position().y, 1.5f, 1e-4f);
    world.Frames(60);
    // Those 60 frames could cover 6 units with only 1.5 left, so the follower sits at the end for
    // many frames and still notifies once.
    EXPECT_EQ(ends, 1);
    EXPECT_NEAR(ball.transform().Position().y, 3, 1e-5f);
    follower->Distance(2); // sent back: it may reach the end again
    world.Frames(60);
    EXPECT_EQ(ends, 2);
}

TEST_F(SplineFollowerTest, AFollowerWhosePathIsDestroyedStaysPut) {
    follower->Path(path);
    follower->Distance(2);
    follower->Follow(true);
    world.GetScene().Destroy(path->gameObject());
    // No speed was set, so the step checked below is the default of one unit per second.
    world.Frames(10);
    EXPECT_EQ(follower->Path(), nullptr);
    // One frame's step while the path was still there (destruction comes at the end of the frame).
    EXPECT_NEAR(ball.transform().Position().y, 2 + 1.0f / 60, 1e-5f);
}

} // namespace

namespace {

TEST(SplineContentTest, APipeAndABallFollowingItLoadFromAScene) {
    engine::ComponentRegistry registry;
    ASSERT_TRUE(registry.Register<engine::SplinePath>(&engine::SplinePath::Fields));
    ASSERT_TRUE(registry.Register<engine::SplineFollower>(&engine::SplineFollower::Fields));
    engine::World world;
    const auto result = engine::LoadSceneText(R"({"objects": [
        {"name": "Spawner", "components": [{"type": "SplinePath", "fields": {"SamplesPerSegment": 8}}]},
        {"name": "Ball", "components": [{"type": "SplineFollower", "fields": {"Path": "Spawner", "Speed": 2}}]}
    ]})",
                                              "level.json", registry, world.GetScene());
    ASSERT_TRUE(result.Ok()) << result.Text();
    auto* path = world.GetScene().Find("Spawner")->GetComponent<engine::SplinePath>();
    auto* follower = world.GetScene().Find("Ball")->GetComponent<engine::SplineFollower>();
    EXPECT_EQ(path->SamplesPerSegment(), 8);
    // The text gives the name of an object; loading turned it into that object's path component.
    EXPECT_EQ(follower->Path(), path);
    EXPECT_EQ(follower->Speed(), 2.0f);
    EXPECT_FALSE(follower->Follow());

    const auto bad = engine::LoadSceneText(
        R"({"objects": [{"name": "P", "components": [{"type": "SplinePath", "fields": {"SamplesPerSegment": 0}}]}]})",
        "level.json", registry, world.GetScene());
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_NE(bad.errors[0].path.find("SamplesPerSegment"), std::string::npos) << bad.Text();
}

} // namespace
