// Virtual cameras, the follow offset, the rail and its cart, and the driver that puts the active
// virtual camera on the main camera.
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraDriver.h"
#include "engine/camera/DollyCart.h"
#include "engine/camera/RailPath.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/ExpectNear.h"

namespace {

using engine::Vec3;

using bt::test::ExpectNear;

struct RigTest : ::testing::Test {
    engine::World world;
    engine::CameraDriver& driver = world.AddSystem<engine::CameraDriver>(world);
    engine::Scene& scene = world.GetScene();

    engine::Camera& Main() {
        auto& go = scene.CreateGameObject("Main Camera");
        go.Tag("MainCamera");
        auto* cam = go.AddComponent<engine::Camera>();
        cam->Orthographic(true);
        return *cam;
    }
    engine::VirtualCamera& Virtual(const std::string& name, Vec3 at, int priority) {
        auto& go = scene.CreateGameObject(name);
        go.transform().Position(at);
        auto* vc = go.AddComponent<engine::VirtualCamera>();
        vc->Priority(priority);
        return *vc;
    }
};

TEST_F(RigTest, DriverPutsTheHighestPriorityVirtualCameraOnTheMainCamera) {
    engine::Camera& main = Main();
    auto& low = Virtual("Low", {0, 0, -10}, 5);
    auto& high = Virtual("High", {3, 4, -12}, 20);
    high.transform().EulerAngles({10, 0, 0});
    high.OrthographicSize(6.25f);
    high.FieldOfView(40);
    world.Frame();
    EXPECT_EQ(driver.ActiveCamera(), &high);
    ExpectNear(main.transform().Position(), {3, 4, -12}, 1e-6f);
    EXPECT_NEAR(glm::dot(main.transform().Forward(), high.transform().Forward()), 1, 1e-6f);
    EXPECT_EQ(main.OrthographicSize(), 6.25f);
    EXPECT_EQ(main.FieldOfView(), 40);
    EXPECT_TRUE(main.Orthographic()); // the projection mode stays the main camera's

    // A lens change on the virtual camera (the platform set's widening) shows the same frame.
    high.OrthographicSize(5.6f);
    world.Frame();
    EXPECT_EQ(main.OrthographicSize(), 5.6f);
    // Writing the main camera's lens lasts only until the driver's next pass.
    main.OrthographicSize(3);
    world.Frame();
    EXPECT_EQ(main.OrthographicSize(), 5.6f);

    high.Enabled(false);
    world.Frame();
    EXPECT_EQ(driver.ActiveCamera(), &low);
    ExpectNear(main.transform().Position(), {0, 0, -10}, 1e-6f);
}

TEST_F(RigTest, AmongEqualPrioritiesTheLastEnabledTakesTheShot) {
    Main();
    auto& a = Virtual("A", {0, 0, 0}, 10);
    auto& b = Virtual("B", {1, 0, 0}, 10);
    world.Frame();
    EXPECT_EQ(driver.ActiveCamera(), &b);
    a.Enabled(false);
    a.Enabled(true);
    world.Frame();
    EXPECT_EQ(driver.ActiveCamera(), &a);
}

TEST_F(RigTest, TransposerKeepsTheOffsetFromItsTargetAndWithoutOneLeavesTheCameraAlone) {
    engine::Camera& main = Main();
    auto& vc = Virtual("VCam", {0, 0, -10}, 10);
    auto* transposer = vc.gameObject().AddComponent<engine::Transposer>();
    transposer->FollowOffset({0, 2, -10});
    EXPECT_EQ(vc.GetTransposer(), transposer);

    // No target: the camera's own (tweened) position is used.
    vc.transform().Position({1.5f, 0, -10});
    world.Frame();
    ExpectNear(main.transform().Position(), {1.5f, 0, -10}, 1e-6f);

    auto& target = scene.CreateGameObject("Target");
    target.transform().Position({4, 5, 0});
    vc.Follow(&target);
    world.Frame();
    ExpectNear(main.transform().Position(), {4, 7, -10}, 1e-5f);
    scene.Destroy(target);
    world.Frame();
    EXPECT_EQ(vc.Follow(), nullptr); // a destroyed target reads as none
}

TEST(RailPathTest, LengthsAndPlacementAlongAnOpenAndALoopedRail) {
    engine::World world;
    auto& go = world.GetScene().CreateGameObject("Rail");
    auto* rail = go.AddComponent<engine::RailPath>();
    rail->Waypoints({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    EXPECT_FLOAT_EQ(rail->Length(), 7);
    ExpectNear(rail->PositionAtDistance(1.5f), {1.5f, 0, 0}, 1e-6f);
    ExpectNear(rail->PositionAtDistance(5), {3, 2, 0}, 1e-6f);
    ExpectNear(rail->PositionAtDistance(99), {3, 4, 0}, 1e-6f); // open: clamped at the ends
    ExpectNear(rail->PositionAtDistance(-1), {0, 0, 0}, 1e-6f);
    ExpectNear(rail->TangentAtDistance(5), {0, 1, 0}, 1e-6f);

    rail->Looped(true);
    EXPECT_FLOAT_EQ(rail->Length(), 12); // back to the start: 5 more
    ExpectNear(rail->PositionAtDistance(12 + 1.5f), {1.5f, 0, 0}, 1e-5f);
    ExpectNear(rail->PositionAtDistance(-2.5f), {1.5f, 2, 0}, 1e-5f);

    // Measured in world units: the rail's object scaled 2x doubles the lengths.
    go.transform().LocalScale({2, 2, 2});
    go.transform().Position({10, 0, 0});
    EXPECT_FLOAT_EQ(rail->Length(), 24);
    ExpectNear(rail->PositionAtDistance(3), {13, 0, 0}, 1e-5f);
}

TEST(DollyCartTest, MovesAtItsSpeedOnScaledTimeAndFacesAlongTheRail) {
    engine::World world;
    auto& railObject = world.GetScene().CreateGameObject("Rail");
    auto* rail = railObject.AddComponent<engine::RailPath>();
    rail->Waypoints({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}});
    rail->Looped(true);
    auto& cartObject = world.GetScene().CreateGameObject("Cart");
    auto* cart = cartObject.AddComponent<engine::DollyCart>();
    cart->Path(rail);
    cart->Speed(3);
    world.Time().TimeScale(2);
    world.Frames(60); // one second of unscaled time, two of game time
    EXPECT_NEAR(cart->Position(), 6, 1e-3f);
    ExpectNear(cartObject.transform().Position(), {0, 0, 6}, 1e-3f);
    ExpectNear(cartObject.transform().Forward(), {0, 0, 1}, 1e-5f);
    world.Frames(120); // 12 more units: round the corner
    EXPECT_NEAR(cart->Position(), 18, 1e-2f);
    ExpectNear(cartObject.transform().Position(), {8, 0, 10}, 1e-2f);
    ExpectNear(cartObject.transform().Forward(), {1, 0, 0}, 1e-5f);
    ExpectNear(cartObject.transform().Up(), {0, 1, 0}, 1e-5f);
    world.Frames(300); // loops instead of running off
    EXPECT_GE(cart->Position(), 0);
    EXPECT_LT(cart->Position(), 40);
}

} // namespace
