// Screen and world conversions of perspective and orthographic cameras, and the main camera.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tests/support/ExpectNear.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

using bt::test::ExpectNear;

// Cameras made here stay in the one world until the test ends, so a later pass of a loop runs
// beside the earlier cameras and must check through the reference it was given.
struct CameraTest : ::testing::Test {
    engine::World world;
    Camera& Make(bool orthographic, const std::string& tag = "MainCamera") {
        auto& go = world.GetScene().CreateGameObject("Camera");
        go.Tag(tag);
        auto* cam = go.AddComponent<Camera>();
        cam->Orthographic(orthographic);
        // The pixel numbers in the tests rest on this size: centre 540, 960 and aspect 0.5625.
        cam->ScreenSize(1080, 1920);
        return *cam;
    }
};

// With a minimum aspect, a screen narrower than it keeps that aspect's whole width in view and
// grows taller; as wide or wider changes nothing. Both lens kinds, the conversions and the lens as
// drawn agree.
TEST_F(CameraTest, ANarrowerScreenThanTheMinimumAspectKeepsTheWidthAndGrowsTaller) {
    constexpr float kDesign = 9.0f / 16.0f;
    for (const bool orthographic : {true, false}) {
        SCOPED_TRACE(orthographic);
        Camera& cam = Make(orthographic);
        cam.OrthographicSize(4);
        cam.FieldOfView(90);
        cam.MinAspect(kDesign);
        const float depth = 4; // 90 degrees: the half height at depth 4 is 4, as the ortho size
        cam.ScreenSize(1080, 1920);
        // x = 1080 is the right edge and 960 half the height, so the world x is the half width
        // itself: 4 * 0.5625 = 2.25.
        const float designHalfWidth = cam.ScreenToWorldPoint({1080, 960, depth}).x;
        EXPECT_NEAR(designHalfWidth, 4 * kDesign, 1e-4f);
        EXPECT_NEAR(cam.VisibleOrthographicSize(), 4, 1e-5f) << "at the design aspect nothing changes";
        // The aspect falls to 0.4167, so holding the half width of 2.25 takes a half height of
        // 2.25 / 0.4167 = 5.4; the bound of 4.5 below leaves slack under that.
        cam.ScreenSize(800, 1920); // narrower than 9:16
        EXPECT_NEAR(cam.ScreenToWorldPoint({800, 960, depth}).x, designHalfWidth, 1e-4f) << "the same width";
        EXPECT_GT(cam.ScreenToWorldPoint({400, 1920, depth}).y, 4.5f) << "and more height";
        ExpectNear(Vec3(cam.WorldToScreenPoint({designHalfWidth, 0, depth})), {800, 960, depth}, 1e-2f);
        if (orthographic)
            EXPECT_NEAR(cam.VisibleOrthographicSize(), 4 * kDesign / (800.0f / 1920.0f), 1e-4f);
        else
            EXPECT_GT(cam.VisibleFieldOfView(), 90);
        cam.ScreenSize(1920, 1080); // wider: the height is kept
        EXPECT_NEAR(cam.ScreenToWorldPoint({960, 1080, depth}).y, 4, 1e-4f);
        // Zero switches the minimum off: the same 800 x 1920 screen that gave 5.4 is back to a
        // half height of 4.
        cam.MinAspect(0);
        cam.ScreenSize(800, 1920);
        EXPECT_NEAR(cam.ScreenToWorldPoint({400, 1920, depth}).y, 4, 1e-4f) << "off: the height is kept";
    }
}

TEST_F(CameraTest, ScreenCentreAtADepthIsStraightAheadAndCornersSpanTheLens) {
    Camera& persp = Make(false);
    persp.FieldOfView(90);
    ExpectNear(persp.ScreenToWorldPoint({540, 960, 5}), {0, 0, 5}, 1e-4f);
    // 90 degrees vertical: half height equals the depth; the width follows the aspect.
    ExpectNear(persp.ScreenToWorldPoint({1080, 1920, 5}), {5 * 1080.0f / 1920.0f, 5, 5}, 1e-4f);
    Camera& ortho = Make(true);
    ortho.OrthographicSize(4);
    // Pixel 0, 0 is the bottom left corner, with y upwards. An orthographic depth leaves x and y
    // alone and only comes back as z.
    ExpectNear(ortho.ScreenToWorldPoint({0, 0, 2}), {-4 * 1080.0f / 1920.0f, -4, 2}, 1e-4f);
    ExpectNear(ortho.WorldToScreenPoint({0, 4, 7}), {540, 1920, 7}, 1e-3f);
}

// One case: the lens kind, and a point whose x and y are pixels and whose z is the depth in world
// units.
struct RoundTrip {
    bool orthographic;
    Vec3 screen;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RoundTrip; without it a failing case is shown as raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << (c.orthographic ? "orthographic " : "perspective ") << c.screen.x << "," << c.screen.y << ","
        << c.screen.z;
}

class ScreenWorldRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTrip> {};

// A turned and moved camera drawing into the right half of the screen: screen -> world -> screen
// comes back, and the world point sits at the asked depth along the camera's forward axis.
TEST_P(ScreenWorldRoundTrip, ComesBack) {
    Camera& cam = Make(GetParam().orthographic);
    cam.transform().Position({1, 8, -10});
    cam.transform().EulerAngles({20, -15, 5});
    // The viewport covers x from 540 to 1080 over the full height, so its centre is pixel 810, 960
    // and its aspect 540 / 1920.
    cam.Rect({0.5f, 0, 0.5f, 1});
    cam.FieldOfView(50);
    cam.OrthographicSize(5.6f);
    const Vec3 screen = GetParam().screen;
    const Vec3 world = cam.ScreenToWorldPoint(screen);
    ExpectNear(cam.WorldToScreenPoint(world), screen, 2e-3f);
    // Projected on the forward axis, not the straight distance: under perspective a corner point
    // lies farther from the camera than its depth.
    const float depth = glm::dot(world - cam.transform().Position(), cam.transform().Forward());
    EXPECT_NEAR(depth, screen.z, 1e-4f);
}

// For each lens: the viewport's centre, its bottom left corner close up, its top right corner far
// away, and a point off both axes.
INSTANTIATE_TEST_SUITE_P(Points, ScreenWorldRoundTrip,
                         ::testing::Values(RoundTrip{false, {810, 960, 5}}, RoundTrip{false, {540, 0, 0.5f}},
                                           RoundTrip{false, {1080, 1920, 100}},
                                           RoundTrip{false, {600, 100, 5}}, RoundTrip{true, {810, 960, 5}},
                                           RoundTrip{true, {540, 0, 0.5f}},
                                           RoundTrip{true, {1080, 1920, 100}},
                                           RoundTrip{true, {600, 100, 5}}));

TEST_F(CameraTest, WorldToScreenAgreesWithTheProjectionMatrices) {
    for (bool orthographic : {false, true}) {
        Camera& cam = Make(orthographic);
        cam.transform().Position({2, 1, -6});
        cam.transform().EulerAngles({10, 30, 0});
        const Vec3 world{3, 2, 4};
        // Applied right to left, world to camera and then to clip space; w = 1 lets the camera's
        // translation count.
        const Vec4 clip = cam.ProjectionMatrix() * cam.WorldToCameraMatrix() * Vec4(world, 1);
        // Under perspective w grows with depth, so this division does the foreshortening.
        const Vec3 ndc = Vec3(clip) / clip.w;
        const Vec3 screen = cam.WorldToScreenPoint(world);
        // Maps -1..1 to 0..1080, so an ndc x of 0 is pixel 540.
        EXPECT_NEAR((ndc.x + 1) * 0.5f * 1080, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1) * 0.5f * 1920, screen.y, 1e-2f);
        EXPECT_GT(ndc.z, -1);
        EXPECT_LT(ndc.z, 1);
    }
}

TEST_F(CameraTest, ScreenPointRayPassesThroughTheScreenPointAtEveryDepth) {
    for (bool orthographic : {false, true}) {
        Camera& cam = Make(orthographic);
        cam.transform().Position({0, 3, -10});
        cam.transform().EulerAngles({15, 0, 0});
        const engine::Ray ray = cam.ScreenPointToRay({700, 400});
        EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
        for (float depth : {1.0f, 5.0f, 40.0f}) {
            const Vec3 p = cam.ScreenToWorldPoint({700, 400, depth});
            // Measured from the ray's own origin, so an origin off the line would tilt the near
            // point more than the far one, and an origin beyond a point would flip the sign.
            const Vec3 along = p - ray.origin;
            ExpectNear(glm::normalize(along), ray.direction, 1e-4f);
        }
        // Orthographic rays are parallel, whatever the pixel; perspective rays fan out, so only
        // the first kind can be held to the forward axis.
        if (orthographic)
            ExpectNear(ray.direction, cam.transform().Forward(), 1e-6f);
    }
}

// First means longest enabled, not first created: switching a camera off and on again sends it
// behind the others, so `second` keeps the role at the end.
TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOne) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    Camera& ui = Make(true, "Untagged");
    EXPECT_EQ(Camera::Main(world), nullptr); // an untagged camera never stands in
    Camera& first = Make(false);
    Camera& second = Make(false);
    EXPECT_EQ(Camera::Main(world), &first);
    EXPECT_EQ(Camera::Main(), &first);
    first.Enabled(false);
    EXPECT_EQ(Camera::Main(world), &second);
    first.Enabled(true);
    EXPECT_EQ(Camera::Main(world), &second);
    (void)ui;
}

TEST_F(CameraTest, PixelSizeFollowsTheScreenAndTheViewport) {
    Camera& cam = Make(false);
    cam.ScreenSize(1440, 2560);
    cam.Rect({0, 0.25f, 1, 0.5f});
    EXPECT_EQ(cam.PixelWidth(), 1440);
    EXPECT_EQ(cam.PixelHeight(), 1280);
    // The aspect is the viewport's, 1440 / 1280 = 1.125, not the screen's 0.5625.
    EXPECT_NEAR(cam.Aspect(), 1440.0f / 1280.0f, 1e-6f);
}

} // namespace
