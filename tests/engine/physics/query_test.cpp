// Ray casts into a fixed buffer and overlap boxes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/AllocCounter.h"

namespace {

using bt::test::PhysicsTestScene;
using engine::LayerMask;
using engine::Quat;
using engine::RaycastHit;
using engine::Vec3;

// Eight small boxes in a row along +x at x = 1..8; the even ones are triggers, all on layer 7
// except box 3 (layer 8).
struct Row : PhysicsTestScene {
    Row() {
        for (int i = 1; i <= 8; ++i) {
            auto& go = Object("Box" + std::to_string(i), {static_cast<float>(i), 0, 0});
            // The size is the full edge length, so box i spans i - 0.25 to i + 0.25 along x. The
            // expected distances below rest on this.
            Box(go, Vec3(0.5f), i % 2 == 0);
            go.Layer(i == 3 ? 8 : 7);
        }
    }
    // Joins the names in buffer order, so comparing the string checks the sorting as well as the
    // set of hits. A count of zero gives an empty string.
    std::string Names(const RaycastHit* hits, int count) const {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += (i ? " " : "") + hits[i].collider->gameObject().Name();
        return out;
    }
};

TEST(RaycastTest, BufferOfFiveKeepsTheNearestFiveSortedByDistance) {
    Row s;
    std::array<RaycastHit, 5> hits{};
    const int n = s.physics.Raycast({-2, 0, 0}, {1, 0, 0}, hits.data(), 5, 100, LayerMask::Of({7, 8}));
    ASSERT_EQ(n, 5);
    EXPECT_EQ(s.Names(hits.data(), n), "Box1 Box2 Box3 Box4 Box5");
    for (int i = 0; i < n; ++i) {
        // The near face of Box1 is at x = 0.75, which is 2.75 from the origin at x = -2; each
        // further box adds 1.
        EXPECT_NEAR(hits[static_cast<size_t>(i)].distance, 2.75f + static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(hits[static_cast<size_t>(i)].point.x, 0.75f + static_cast<float>(i), 1e-3f);
        // The normal points back against the ray.
        EXPECT_NEAR(hits[static_cast<size_t>(i)].normal.x, -1, 1e-3f);
    }
}

struct RayCase {
    const char* name;
    Vec3 origin;
    Vec3 direction;
    float maxDistance;
    LayerMask mask;
    bool hitTriggers;
    const char* expect;
};

void PrintTo(const RayCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastCases : public ::testing::TestWithParam<RayCase> {};

TEST_P(RaycastCases, HitsWhatTheFiltersLetThrough) {
    const RayCase& c = GetParam();
    Row s;
    std::array<RaycastHit, 8> hits{};
    // The buffer has room for all eight boxes, so a name missing from the result was filtered out
    // and not cut off by capacity.
    const int n =
        s.physics.Raycast(c.origin, c.direction, hits.data(), 8, c.maxDistance, c.mask, c.hitTriggers);
    EXPECT_EQ(s.Names(hits.data(), n), c.expect);
}

INSTANTIATE_TEST_SUITE_P(
    Filters, RaycastCases,
    ::testing::Values(
        RayCase{"All",
                {0, 0, 0},
                {2, 0, 0},
                100,
                LayerMask{~0u},
                true,
                "Box1 Box2 Box3 Box4 Box5 Box6 Box7 Box8"},
        RayCase{"NoTriggers", {0, 0, 0}, {1, 0, 0}, 100, LayerMask{~0u}, false, "Box1 Box3 Box5 Box7"},
        RayCase{"MaskSkipsLayer8",
                {0, 0, 0},
                {1, 0, 0},
                100,
                LayerMask::Of({7}),
                true,
                "Box1 Box2 Box4 Box5 Box6 Box7 Box8"},
        RayCase{"MaxDistance", {0, 0, 0}, {1, 0, 0}, 2.7f, LayerMask{~0u}, true, "Box1 Box2"},
        RayCase{"Backwards", {9, 0, 0}, {-1, 0, 0}, 1.5f, LayerMask{~0u}, true, "Box8"},
        RayCase{"Miss", {0, 1, 0}, {1, 0, 0}, 100, LayerMask{~0u}, true, ""},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 100, LayerMask{~0u}, true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RaycastTest, OneHitPerColliderAndNoneAfterDisabling) {
    PhysicsTestScene s;
    auto& floor = s.Object("Floor");
    auto mesh = std::make_shared<engine::TriangleMesh>();
    // Two stacked quads in one mesh: the ray crosses both, the collider is reported once, nearest.
    mesh->vertices = {{-1, 0, -1},  {1, 0, -1},  {1, 0, 1},  {-1, 0, 1},
                      {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    auto* collider = floor.AddComponent<engine::MeshCollider>();
    collider->SharedMesh(mesh);
    std::array<RaycastHit, 5> hits{};
    // The quads are crossed at distances 5 and 6 and the buffer could hold both, so a count of 1
    // shows that hits are merged by collider.
    ASSERT_EQ(s.physics.Raycast({0, 5, 0}, {0, -1, 0}, hits.data(), 5, 100), 1);
    EXPECT_NEAR(hits[0].distance, 5, 1e-4f);
    // By the right-hand rule the first triangle, 0 1 2, faces down; the reported normal is still
    // expected to face the ray's origin.
    EXPECT_NEAR(hits[0].normal.y, 1, 1e-4f);
    // No step follows, so disabling has to take the collider out of the queries at once.
    collider->Enabled(false);
    EXPECT_EQ(s.physics.Raycast({0, 5, 0}, {0, -1, 0}, hits.data(), 5, 100), 0);
}

TEST(RaycastTest, FindsTheChildColliderOfAMovingCompoundBody) {
    PhysicsTestScene s;
    auto& platform = s.Object("Platform");
    s.Body(platform, false, false);
    s.Box(platform, {1, 0.2f, 1});
    // Side has no Rigidbody of its own and becomes part of the platform's body. A hit must still
    // name Side as the collider, give the parent's body, and be filtered by Side's own layer.
    auto& side = s.Object("Side", {3, 0, 0}, &platform);
    s.Box(side, {1, 1, 1}).gameObject().Layer(9);
    RaycastHit hit;
    ASSERT_TRUE(s.physics.Raycast({3, 5, 0}, {0, -1, 0}, hit, 100, LayerMask::Of({9})));
    EXPECT_EQ(hit.collider->gameObject().Name(), "Side");
    EXPECT_EQ(hit.rigidbody(), platform.GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(s.physics.Raycast({0, 5, 0}, {0, -1, 0}, hit, 100, LayerMask::Of({9}))); // root is layer 0
}

TEST(RaycastTest, CastingAllocatesNothing) {
    Row s;
    std::array<RaycastHit, 5> hits{};
    s.physics.Raycast({0, 0, 0}, {1, 0, 0}, hits.data(), 5, 100); // first use may size Bullet's stacks
    // The ray crosses eight boxes with room for five, so the loop also covers the case where hits
    // are dropped.
    const auto before = bt::test::AllocationCount();
    for (int i = 0; i < 100; ++i)
        s.physics.Raycast({0, 0, 0}, {1, 0, 0}, hits.data(), 5, 100);
    EXPECT_EQ(bt::test::AllocationCount() - before, 0u);
}

// The query takes half extents, while the scene's Box takes full sizes.
struct BoxCase {
    const char* name;
    Vec3 centre;
    Vec3 halfExtents;
    Vec3 eulerDegrees;
    LayerMask mask;
    bool hitTriggers;
    bool expect;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckBoxCases : public ::testing::TestWithParam<BoxCase> {};

// A ball of radius 0.25 at (1.2, 0, 0) on layer 6, and a trigger zone on layer 12 at (0, 3, 0).
TEST_P(CheckBoxCases, AnswersWhetherAnythingIsInside) {
    const BoxCase& c = GetParam();
    PhysicsTestScene s;
    auto& ball = s.Object("Ball", {1.2f, 0, 0});
    s.Sphere(ball, 0.25f);
    s.Body(ball, false, false);
    ball.Layer(6);
    auto& zone = s.Object("Zone", {0, 3, 0});
    s.Box(zone, Vec3(0.5f), true);
    zone.Layer(12);
    // Asked without a step after the setup: new colliders and their layers must already be visible
    // to queries.
    EXPECT_EQ(s.physics.CheckBox(c.centre, c.halfExtents, engine::math::Euler(c.eulerDegrees), c.mask,
                                 c.hitTriggers),
              c.expect);
}

// The ball starts at x = 1.2 - 0.25 = 0.95, so a half extent of 1 reaches it and 0.9 does not. The
// thin box centred at z = -1 spans z from -2 to 0 once turned, past the ball's near side at z =
// -0.25. The zone's top is at y = 3.25 and the box at 3.7 reaches down to 3.2, so they overlap by
// 0.05.
INSTANTIATE_TEST_SUITE_P(
    Boxes, CheckBoxCases,
    ::testing::Values(
        BoxCase{"ReachesTheBall", {0, 0, 0}, {1, 0.5f, 0.5f}, {0, 0, 0}, LayerMask{~0u}, true, true},
        BoxCase{"StopsShort", {0, 0, 0}, {0.9f, 0.5f, 0.5f}, {0, 0, 0}, LayerMask{~0u}, true, false},
        // A thin box along x misses the ball; turned 90 degrees about y it lies along z.
        BoxCase{"ThinAlongX", {1.2f, 0, -1}, {1, 0.05f, 0.05f}, {0, 0, 0}, LayerMask{~0u}, true, false},
        BoxCase{"ThinTurnedOntoZ", {1.2f, 0, -1}, {1, 0.05f, 0.05f}, {0, 90, 0}, LayerMask{~0u}, true, true},
        BoxCase{"MaskWithoutBallLayer", {1.2f, 0, 0}, Vec3(0.5f), {0, 0, 0}, LayerMask::Of({7}), true, false},
        BoxCase{"MaskWithBallLayer", {1.2f, 0, 0}, Vec3(0.5f), {0, 0, 0}, LayerMask::Of({6}), true, true},
        BoxCase{"SeesTriggers", {0, 3.7f, 0}, Vec3(0.5f), {0, 0, 0}, LayerMask{~0u}, true, true},
        BoxCase{"CanSkipTriggers", {0, 3.7f, 0}, Vec3(0.5f), {0, 0, 0}, LayerMask{~0u}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CheckBoxTest, DoesNotSeeADisabledCollider) {
    PhysicsTestScene s;
    auto& ball = s.Object("Ball");
    auto& collider = s.Sphere(ball, 0.25f);
    EXPECT_TRUE(s.physics.CheckBox({0, 0, 0}, Vec3(0.5f), Quat(1, 0, 0, 0)));
    collider.Enabled(false);
    EXPECT_FALSE(s.physics.CheckBox({0, 0, 0}, Vec3(0.5f), Quat(1, 0, 0, 0)));
}

TEST(QueryTest, AStaticColliderMovedThisFrameIsSeenAfterSyncTransforms) {
    PhysicsTestScene s;
    auto& wall = s.Object("Wall");
    s.Box(wall, Vec3(1));
    // Moving the transform alone does not reach the physics; queries use the old place until a
    // sync.
    wall.transform().Position({0, 10, 0});
    EXPECT_TRUE(
        s.physics.CheckBox({0, 0, 0}, Vec3(0.6f), Quat(1, 0, 0, 0))); // still where the physics saw it
    s.physics.SyncTransforms();
    EXPECT_FALSE(s.physics.CheckBox({0, 0, 0}, Vec3(0.6f), Quat(1, 0, 0, 0)));
    // Shows that the wall was moved and not merely dropped from the queries.
    EXPECT_TRUE(s.physics.CheckBox({0, 10, 0}, Vec3(0.6f), Quat(1, 0, 0, 0)));
}

TEST(BoundsTest, WorldBoundsFollowScaleAndRotation) {
    PhysicsTestScene s;
    auto& parent = s.Object("Parent", {1, 2, 3});
    parent.transform().LocalScale({2, 2, 2});
    auto& ball = s.Object("Ball", {1, 2, 3}, &parent);
    auto& sphere = s.Sphere(ball, 0.25f);
    ball.transform().LocalScale({1, 3, 1});
    const engine::Bounds b = sphere.WorldBounds();
    EXPECT_NEAR(b.extents.x, 1.5f, 1e-5f); // 0.25 x the largest axis (2 x 3)
    // Object takes a world position even under a scaled parent: read as local, y would come out as
    // 2 + 2 x 2 = 6.
    EXPECT_NEAR(b.centre.y, 2, 1e-5f);

    auto& plank = s.Object("Plank");
    auto& box = s.Box(plank, {2, 0.2f, 1});
    plank.transform().EulerAngles({0, 0, 90});
    // The half extents 1, 0.1 and 0.5 swap x and y under the quarter turn about z. The bounds
    // follow the current transform, with no step or sync needed first.
    const engine::Bounds pb = box.WorldBounds();
    EXPECT_NEAR(pb.extents.x, 0.1f, 1e-5f);
    EXPECT_NEAR(pb.extents.y, 1, 1e-5f);
    EXPECT_NEAR(pb.extents.z, 0.5f, 1e-5f);
}

} // namespace
