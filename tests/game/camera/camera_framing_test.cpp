// The camera on the shipped tracks: an orthographic framing that a pinch zooms within the
// configured limits, that widens a little with each platform bought (and the purchase settles the
// framing, so the bought platform becomes ready), and that the slide between tracks ends on exactly
// where a fresh launch frames the track.
#include <gtest/gtest.h>

#include "engine/camera/VirtualCamera.h"
#include "game/camera/CameraManager.h"
#include "game/camera/ZoomOutSystem.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalEvents.h"
#include "game/economy/UpgradeManager.h"
#include "tests/game/core/CoreTestWorld.h"
#include "tests/game/input/ShippedPlayWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using engine::Vec3;

struct ShippedCameraTest : ::testing::Test, bt_test::ShippedPlayWorld {
    void SetUp() override { ASSERT_TRUE(track.Loaded()) << track.Faults(); }
    engine::VirtualCamera& VCam() { return *CameraManager::Instance().GameCam(); }
    float Size() { return Camera().OrthographicSize(); }
    CameraZoomData Zoom() { return GameConfig::Instance()->Camera.ZoomOrtho; }
};

TEST_F(ShippedCameraTest, TheTracksAreFramedOrthographicallyAndAPinchZoomsWithinTheLimits) {
    Boot();
    ASSERT_TRUE(Camera().Orthographic());
    const float framed = Size();
    EXPECT_GT(framed, Zoom().Limits.x);
    EXPECT_LT(framed, Zoom().Limits.y);

    // Spreading the fingers zooms in, as far as the lower limit and no further.
    Pinch(40);
    EXPECT_FLOAT_EQ(Size(), Zoom().Limits.x);
    Pinch(10);
    EXPECT_FLOAT_EQ(Size(), Zoom().Limits.x);
    // Closing them zooms out to the upper limit.
    for (int gesture = 0; gesture < 4; ++gesture)
        Pinch(-9);
    EXPECT_FLOAT_EQ(Size(), Zoom().Limits.y);
}

TEST_F(ShippedCameraTest, EachPlatformBoughtWidensTheViewAndSettlesTheFraming) {
    Boot();
    int settled = 0;
    bt_test::Subscription<> ended{ZoomOutSystem::OnPlatformMovingEnded, [&] { ++settled; }};
    float last = Size();
    for (int bought = 1; bought <= 3; ++bought) {
        UpgradeManager::OnAddPlatformClick.Raise(); // what the platform button does once paid
        Frames(kFps / 2);
        EXPECT_GT(Size(), last + 0.05f) << "purchase " << bought;
        last = Size();
        EXPECT_EQ(settled, bought) << "its zoom-out trigger reframed the track";
        EXPECT_TRUE(Nth(bought).m_IsReady) << "the bought platform is released by the framing";
    }
    EXPECT_FLOAT_EQ(VCam().OrthographicSize(), Size());
}

TEST_F(ShippedCameraTest, TheSlideToATrackEndsOnTheFramingOfAFreshLaunch) {
    Boot();
    const Vec3 launched = Camera().transform().Position();
    const float size = Size();
    GlobalEvents::OnStartSwitching.Raise();
    Frames(3 * kFps);
    ASSERT_EQ(GameManager::Instance().GameState, eGameState::Playing);
    const Vec3 slid = Camera().transform().Position();
    EXPECT_NEAR(slid.x, launched.x, 1e-4f);
    EXPECT_NEAR(slid.y, launched.y, 1e-4f);
    EXPECT_NEAR(slid.z, launched.z, 1e-4f);
    EXPECT_FLOAT_EQ(Size(), size);
}

} // namespace
