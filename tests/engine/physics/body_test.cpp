// Rigid bodies: impulses and forces, kinematic switching, constraints, gravity, teleports, and the
// materials that decide bounces.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

namespace {

using bt::test::PhysicsTestScene;
using engine::ForceMode;
using engine::Vec3;

// Equals the step length used by PhysicsTestScene::Steps; the expected distances and speeds below
// rely on the two staying the same.
constexpr float kDt = 0.02f;

struct ForceCase {
    const char* name;
    float mass;
    ForceMode mode;
    Vec3 amount;
    Vec3 velocityAtOnce;    // right after the call
    Vec3 velocityAfterStep; // after one step without gravity
};

// GoogleTest finds this overload by argument type and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const ForceCase& c, std::ostream* os) {
    *os << c.name;
}

class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityAsTheirModeSays) {
    const ForceCase& c = GetParam();
    PhysicsTestScene s;
    auto& ball = s.Object("Ball");
    s.Sphere(ball, 0.25f);
    // Gravity is off, so the velocity after the step comes from the tested call alone.
    auto& rb = s.Body(ball, false, false);
    rb.Mass(c.mass);
    rb.AddForce(c.amount, c.mode);
    const Vec3 now = rb.Velocity();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(now[i], c.velocityAtOnce[i], 1e-5f);
    s.Steps(1);
    const Vec3 after = rb.Velocity();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(after[i], c.velocityAfterStep[i], 1e-5f);
    // The body moved by its new velocity over the step.
    EXPECT_NEAR(ball.transform().Position().x, c.velocityAfterStep.x * kDt, 1e-5f);
}

// Impulse divides by mass: {4, 2, 0} on mass 20 gives {0.2, 0.1, 0} at once. Force and
// Acceleration show nothing until the step: 100 / 2 x 0.02 = 1 for the force, and 100 x 0.02 = 2
// for the acceleration, where mass plays no part.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModes,
    ::testing::Values(
        ForceCase{"ImpulseMass1", 1, ForceMode::Impulse, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        ForceCase{"ImpulseMass20", 20, ForceMode::Impulse, {4, 2, 0}, {0.2f, 0.1f, 0}, {0.2f, 0.1f, 0}},
        ForceCase{"ImpulseMassHalf", 0.5f, ForceMode::Impulse, {1, 0, -1}, {2, 0, -2}, {2, 0, -2}},
        ForceCase{
            "VelocityChangeIgnoresMass", 20, ForceMode::VelocityChange, {3, 0, 0}, {3, 0, 0}, {3, 0, 0}},
        ForceCase{"ForceOverOneStep", 2, ForceMode::Force, {100, 0, 0}, {0, 0, 0}, {1, 0, 0}},
        ForceCase{"AccelerationOverOneStep", 2, ForceMode::Acceleration, {100, 0, 0}, {0, 0, 0}, {2, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BodyTest, TheFrameLoopStepsPhysicsAtTheFixedStepScaledByTheTimeScale) {
    PhysicsTestScene s;
    auto& ball = s.Object("Ball");
    s.Sphere(ball, 0.25f);
    auto& rb = s.Body(ball);
    s.world.Frames(60); // one second at 60 frames per second: 50 steps of 20 ms
    EXPECT_EQ(s.physics.StepCount(), 50);
    // At double speed the next 60 frames cover two simulated seconds, so 100 steps are added to
    // the first 50.
    s.world.Time().TimeScale(2);
    s.world.Frames(60);
    EXPECT_EQ(s.physics.StepCount(), 150);
    // 150 steps of 20 ms are 3 seconds of falling, about -29.43 m/s, with no damping taken off.
    EXPECT_NEAR(rb.Velocity().y, -9.81f * 150 * kDt, 1e-3f);
}

TEST(BodyTest, GravityPullsDownAtTheWorldSettingAndCanBeOffPerBody) {
    PhysicsTestScene s;
    EXPECT_EQ(s.physics.Gravity(), Vec3(0, -9.81f, 0));
    auto& falling = s.Object("Falling");
    s.Sphere(falling, 0.25f);
    auto& rb = s.Body(falling);
    auto& floating = s.Object("Floating", {5, 0, 0});
    s.Sphere(floating, 0.25f);
    auto& still = s.Body(floating, false, false);
    s.Steps(50);
    EXPECT_NEAR(rb.Velocity().y, -9.81f, 1e-3f);
    EXPECT_EQ(still.Velocity(), Vec3(0));
    // Changing gravity keeps the speed already gained: -9.81 after the first second, then one
    // second at -1 gives -10.81.
    s.physics.Gravity({0, -1, 0});
    s.Steps(50);
    EXPECT_NEAR(rb.Velocity().y, -10.81f, 1e-3f);
    // The floating body has stood still for two seconds; it must start to fall now, under the new
    // gravity, and reach -1 after 50 steps.
    still.UseGravity(true);
    s.Steps(50);
    EXPECT_NEAR(still.Velocity().y, -1, 1e-3f);
}

TEST(BodyTest, MassChangeKeepsGravityAnAcceleration) {
    PhysicsTestScene s;
    auto& ball = s.Object("Ball");
    s.Sphere(ball, 0.25f);
    auto& rb = s.Body(ball);
    // If gravity acted as a fixed force, mass 20 would change the result; the speed after one
    // second must still be -9.81.
    rb.Mass(20);
    s.Steps(50);
    EXPECT_NEAR(rb.Velocity().y, -9.81f, 1e-3f);
    rb.Mass(-1); // refused
    EXPECT_EQ(rb.Mass(), 20);
}

TEST(BodyTest, KinematicBodyHasNoVelocityAndFollowsItsTransform) {
    PhysicsTestScene s;
    auto& ball = s.Object("Ball");
    s.Sphere(ball, 0.25f);
    auto& rb = s.Body(ball);
    rb.Velocity({1, 2, 3});
    rb.IsKinematic(true);
    EXPECT_EQ(rb.Velocity(), Vec3(0));
    // While the body is kinematic, both a velocity write and an impulse are ignored.
    rb.Velocity({1, 0, 0});
    rb.AddForce({5, 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(rb.Velocity(), Vec3(0));
    ball.transform().Position({0, 3, 0});
    s.Steps(10);
    EXPECT_EQ(ball.transform().Position(), Vec3(0, 3, 0));
    // Released from the pipe: dynamic again, starting still, then pushed.
    rb.IsKinematic(false);
    rb.AddForce({0, 0, 1}, ForceMode::Impulse);
    // Exactly the new impulse on mass 1: neither the {1, 2, 3} from before the switch nor the
    // calls ignored while kinematic come back.
    EXPECT_EQ(rb.Velocity(), Vec3(0, 0, 1));
    s.Steps(1);
    // The body was held at y = 3, so any drop shows that gravity acts on it again.
    EXPECT_LT(ball.transform().Position().y, 3.0f);
}

TEST(BodyTest, ReleasedFromThePipeWithTheColliderSwitchedBackOn) {
    // The pipe mode: kinematic with the collider off; release: dynamic, collider on, impulse.
    PhysicsTestScene s;
    auto& floor = s.Object("Floor");
    s.Box(floor, {10, 0.2f, 10});
    auto& ball = s.Object("Ball", {0, 2, 0});
    auto& collider = s.Sphere(ball, 0.25f);
    auto& rb = s.Body(ball);
    rb.IsKinematic(true);
    collider.Enabled(false);
    s.Steps(5);
    rb.IsKinematic(false);
    collider.Enabled(true);
    rb.AddForce({1, 0, 0}, ForceMode::Impulse);
    s.Steps(100);
    // The floor is 0.2 thick and centred at 0, so its top is at 0.1; adding the radius 0.25 puts
    // the resting centre at 0.35.
    EXPECT_NEAR(ball.transform().Position().y, 0.35f, 0.02f);
    // Two seconds at about 1 m/s would cover 2 m; the bound of 1 leaves room for what friction
    // takes away.
    EXPECT_GT(ball.transform().Position().x, 1.0f);
}

TEST(BodyTest, GameCodeMovingADynamicBodyTeleportsItAndKeepsItsVelocity) {
    PhysicsTestScene s;
    auto& ball = s.Object("Ball");
    s.Sphere(ball, 0.25f);
    auto& rb = s.Body(ball, false, false);
    rb.Velocity({1, 0, 0});
    s.Steps(1);
    ball.transform().Position({10, 0, 0});
    s.Steps(1);
    // One step at 1 m/s adds 0.02 to the new place. Were the jump treated as motion, 10 m in 20 ms
    // would show up as a huge velocity.
    EXPECT_NEAR(ball.transform().Position().x, 10 + kDt, 1e-5f);
    EXPECT_EQ(rb.Velocity(), Vec3(1, 0, 0));
}

TEST(BodyTest, FrozenAxesDoNotMove) {
    PhysicsTestScene s;
    auto& ball = s.Object("Ball");
    s.Sphere(ball, 0.25f);
    auto& rb = s.Body(ball);
    rb.Constraints(engine::RigidbodyConstraints::FreezePositionY |
                   engine::RigidbodyConstraints::FreezeRotation);
    rb.Velocity({1, 5, 0});
    rb.AngularVelocity({0, 0, 3});
    // The frozen parts are dropped as soon as they are set, before any step: y goes from 5 to 0
    // and the spin is gone.
    EXPECT_EQ(rb.Velocity(), Vec3(1, 0, 0));
    EXPECT_EQ(rb.AngularVelocity(), Vec3(0));
    s.Steps(20);
    // Gravity is on for this body, so the frozen axis has to hold against it for all 20 steps.
    EXPECT_EQ(ball.transform().Position().y, 0);
    EXPECT_NEAR(ball.transform().Position().x, 20 * kDt, 1e-4f);
}

TEST(BodyTest, DisabledBodyComesBackAtRest) {
    PhysicsTestScene s;
    auto& ball = s.Object("Ball");
    s.Sphere(ball, 0.25f);
    auto& rb = s.Body(ball);
    s.Steps(20);
    // Makes sure there is a speed to lose; 0.4 seconds of falling gives about -3.9 m/s.
    ASSERT_LT(rb.Velocity().y, -1.0f);
    ball.SetActive(false);
    ball.SetActive(true);
    EXPECT_EQ(rb.Velocity(), Vec3(0));
}

// Highest point a ball dropped from 2 m reaches after its first bounce on a floor.
float ReboundHeight(const engine::PhysicMaterial& ballMaterial, const engine::PhysicMaterial& floorMaterial) {
    // The floor's top is at 0.5, so the ball's centre rests at 0.75 and starting at 2.75 gives the
    // 2 m drop. Heights are measured from that resting centre.
    PhysicsTestScene s;
    auto& floor = s.Object("Floor");
    s.Box(floor, {10, 1, 10}).Material(floorMaterial);
    auto& ball = s.Object("Ball", {0, 2.75f, 0});
    s.Sphere(ball, 0.25f).Material(ballMaterial);
    auto& rb = s.Body(ball);
    // Heights count only after the ball has clearly moved upwards; otherwise the 2 m start would
    // be the maximum. A ball that never rises faster than 0.5 m/s yields 0.
    bool bounced = false;
    float highest = 0;
    for (int i = 0; i < 200; ++i) {
        s.Steps(1);
        if (rb.Velocity().y > 0.5f)
            bounced = true;
        if (bounced)
            highest = std::max(highest, ball.transform().Position().y - 0.75f);
    }
    return highest;
}

TEST(MaterialTest, BouncinessCombinesByTheStrongerRule) {
    using engine::PhysicMaterialCombine;
    engine::PhysicMaterial bouncy;
    bouncy.bounciness = 0.8f;
    engine::PhysicMaterial dull; // bounciness 0, Average
    engine::PhysicMaterial dullMultiply;
    dullMultiply.bounceCombine = PhysicMaterialCombine::Multiply;
    engine::PhysicMaterial dullMaximum;
    dullMaximum.bounceCombine = PhysicMaterialCombine::Maximum;

    // The bouncy side keeps the default Average, so the other material's rule decides when it is
    // stronger: (0.8 + 0) / 2 = 0.4, 0.8 x 0 = 0, and max(0.8, 0) = 0.8.
    const float average = ReboundHeight(bouncy, dull);            // 0.4
    const float multiplied = ReboundHeight(bouncy, dullMultiply); // 0
    const float maximum = ReboundHeight(bouncy, dullMaximum);     // 0.8
    // Drop height 2 m: a rebound at restitution e reaches about e^2 x 2 m.
    EXPECT_NEAR(average, 0.16f * 2, 0.12f);
    EXPECT_LT(multiplied, 0.01f);
    EXPECT_NEAR(maximum, 0.64f * 2, 0.2f);
    // Minimum wins over Average here: min(0.2, 0.6) is 0.2, where averaging would give 0.4.
    EXPECT_EQ(engine::CombineMaterialValue(0.2f, PhysicMaterialCombine::Minimum, 0.6f,
                                           PhysicMaterialCombine::Average),
              0.2f);
}

TEST(CompoundTest, ADraggedPlatformCarriesItsChildCollidersAndReportsThem) {
    PhysicsTestScene s;
    auto& platform = s.Object("Platform", {0, 0, 0});
    auto& rb = s.Body(platform, false, false);
    rb.Mass(20);
    // The game keeps a dragged platform from falling or spinning through its constraints.
    rb.Constraints(engine::RigidbodyConstraints::FreezeRotation |
                   engine::RigidbodyConstraints::FreezePositionY |
                   engine::RigidbodyConstraints::FreezePositionZ);
    s.Box(platform, {2, 0.2f, 2});
    s.Listen(platform);
    // This box spans x from 2.5 to 3.5 and the platform's own box ends at 1, so a ball at x = 3
    // can touch only the child. The platform's log line therefore has to come through the shared
    // body.
    auto& bounce = s.Object("Bounce", {3, 0, 0}, &platform);
    s.Box(bounce, {1, 0.2f, 1});
    s.Listen(bounce);
    auto& ball = s.Object("Ball", {3, 1, 0});
    s.Sphere(ball, 0.25f);
    s.Body(ball);
    s.Steps(40);
    EXPECT_EQ(s.Count("Bounce: CollisionEnter Ball"), 1);
    EXPECT_EQ(s.Count("Platform: CollisionEnter Ball"), 1);
    EXPECT_NEAR(ball.transform().Position().y, 0.35f, 0.03f); // resting on the child box

    // Dragging the platform by velocity moves the child collider, and the ball with it (friction).
    rb.Velocity({1, 0, 0});
    s.Steps(10);
    // Ten steps at 1 m/s move the child 0.2 m, from 3 to 3.2.
    EXPECT_NEAR(bounce.transform().Position().x, 3 + 10 * kDt, 0.02f);
    // The ball may slip, so it needs to follow for just over 0.05 of those 0.2 m.
    EXPECT_GT(ball.transform().Position().x, 3.05f);
}

TEST(CompoundTest, TogglingTheTriggerFlagOfAChildKeepsItsTriggerContact) {
    // The platform detector: a child of the dragged platform's body, made a trigger during a drag.
    PhysicsTestScene s;
    auto& platform = s.Object("Platform");
    s.Body(platform, false, false);
    s.Box(platform, {2, 0.2f, 2});
    auto& detector = s.Object("Detector", {0, 1, 0}, &platform);
    auto& detectorCollider = s.Box(detector, Vec3(1));
    s.Listen(detector);
    auto& zone = s.Object("Zone", {0, 1, 0});
    s.Box(zone, Vec3(0.5f), true);
    s.Steps(2);
    // The first step gives the enter and the second a stay, so the counts below start from one of
    // each.
    EXPECT_EQ(s.log, (std::vector<std::string>{"Detector: TriggerEnter Zone", "Detector: TriggerStay Zone"}));
    detectorCollider.IsTrigger(true); // moves out of the body's compound into its own object
    s.Steps(2);
    EXPECT_EQ(s.Count("Detector: TriggerEnter Zone"), 1);
    EXPECT_EQ(s.Count("Detector: TriggerExit Zone"), 0);
    // One stay from before the switch plus one for each of the two steps after it. A contact
    // restarted by the switch would show a second enter instead.
    EXPECT_EQ(s.Count("Detector: TriggerStay Zone"), 3);
    detectorCollider.IsTrigger(false);
    s.Steps(1);
    EXPECT_EQ(s.Count("Detector: TriggerExit Zone"), 0);
    EXPECT_EQ(s.Count("Detector: TriggerStay Zone"), 4);
}

TEST(MeshColliderTest, BallLandsOnAStaticTriangleMeshAndAMovingBodyUsesItsHull) {
    PhysicsTestScene s;
    auto quad = std::make_shared<engine::TriangleMesh>();
    quad->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    // Both triangles are wound so that their normals point up, towards the falling ball.
    quad->indices = {0, 2, 1, 0, 3, 2};
    auto& ground = s.Object("Ground");
    ground.AddComponent<engine::MeshCollider>()->SharedMesh(quad);
    auto& ball = s.Object("Ball", {0, 1, 0});
    s.Sphere(ball, 0.25f);
    s.Body(ball);
    s.Steps(100);
    // The mesh lies at y = 0, so the centre rests one radius above it.
    EXPECT_NEAR(ball.transform().Position().y, 0.25f, 0.02f);

    auto cube = std::make_shared<engine::TriangleMesh>();
    cube->vertices = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                      {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
    cube->indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                     3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    // The block reaches from x = 0.7 to 1.7: clear of the ball resting near 0 and still inside the
    // ground, which ends at 2.
    auto& block = s.Object("Block", {1.2f, 2, 0});
    auto* blockCollider = block.AddComponent<engine::MeshCollider>();
    blockCollider->SharedMesh(cube);
    // Set before the body is added, so the collider is already convex when it starts to move.
    blockCollider->Convex(true);
    s.Body(block);
    s.Steps(150);
    EXPECT_NEAR(block.transform().Position().y, 0.5f, 0.03f); // the hull (thin margin) rests on the ground
}

TEST(MeshColliderTest, ABrokenMeshIsRefusedAndTheOldOneKept) {
    PhysicsTestScene s;
    auto good = std::make_shared<engine::TriangleMesh>();
    good->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    good->indices = {0, 1, 2};
    auto bad = std::make_shared<engine::TriangleMesh>();
    bad->vertices = {{0, 0, 0}, {1, 0, 0}};
    // Two vertices allow the indices 0 and 1, so index 2 points past the end and Validate names
    // it.
    bad->indices = {0, 1, 2};
    EXPECT_NE(bad->Validate().find("index 2"), std::string::npos);
    auto& go = s.Object("Ground");
    auto* c = go.AddComponent<engine::MeshCollider>();
    c->SharedMesh(good);
    c->SharedMesh(bad);
    // Compares the pointers, so this is the very mesh that was set before the refused one.
    EXPECT_EQ(c->SharedMesh(), good);
}

// The full-size box reaches up to y = 1 and the probe sits around 0.8, so it hits at scale 1 and
// finds nothing at scale 0. A step follows each scale change before the query, and the collider
// must recover its size after having had none.
TEST(ScaleTest, AColliderScaledFromZeroGrowsWithItsTransform) {
    PhysicsTestScene s;
    auto& platform = s.Object("Platform");
    s.Box(platform, {2, 2, 2});
    platform.transform().LocalScale(Vec3(0));
    s.Steps(1);
    EXPECT_FALSE(s.physics.CheckBox({0, 0.8f, 0}, Vec3(0.1f), engine::Quat(1, 0, 0, 0)));
    platform.transform().LocalScale(Vec3(1));
    s.Steps(1);
    EXPECT_TRUE(s.physics.CheckBox({0, 0.8f, 0}, Vec3(0.1f), engine::Quat(1, 0, 0, 0)));
}

} // namespace
