// A headless session on a small track: the level starts with one platform and the framing settles,
// a ball loops without earning, a platform carrying a money trigger and a zoom-out trigger is
// bought, the framing settles again and releases it (ready), and the balls then earn on it.
#include <gtest/gtest.h>

#include <string>

#include "game/balls/Ball.h"
#include "game/camera/ZoomOutSystem.h"
#include "game/economy/UpgradeManager.h"
#include "game/track/Platform.h"
#include "game/track/PlatformParent.h"
#include "tests/game/balls/BallTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::Subscription;

// Platforms without a root collider; the detector sits away from the balls' path. B has the money
// trigger the falling balls pass through, and a zoom-out trigger.
std::string SessionTrack() {
    const auto platform = [](const std::string& name, const std::string& extra, const std::string& more) {
        return R"({"name": ")" + name + R"(", "active": false,
          "components": [{"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
                         {"type": "Platform", "fields": {"m_Id": ")" +
               name + R"("}})" + more + R"(],
          "children": [
            {"name": "PlatformDetector", "transform": {"position": [5, 0, 0]},
             "components": [{"type": "BoxCollider", "fields": {"size": [0.1, 0.1, 0.1]}}]},
            {"name": "Raycast Collider", "layer": 8,
             "components": [{"type": "BoxCollider", "fields": {"size": [2, 0.5, 1], "isTrigger": true}}]})" +
               extra + "]}";
    };
    const std::string money = R"(,
            {"name": "Money Trigger", "layer": 7, "transform": {"position": [0, 2.5, 0]},
             "components": [{"type": "BoxCollider", "fields": {"size": [3, 0.4, 2], "isTrigger": true}}]})";
    return R"({"name": "Platforms", "components": [{"type": "PlatformParent"}], "children": [)" +
           platform("A", "", "") + ", " + platform("B", money, R"(, {"type": "ZoomOutTrigger"})") + R"(]},
      {"name": "Platform Spawnpoint", "transform": {"position": [0.5, 1, 0]},
       "components": [{"type": "PlatformSpawnpoint"}]},
      {"name": "Bottom Frame", "transform": {"position": [0, -4, 0]}},
      {"name": "Camera Target", "transform": {"position": [0, 2, 0]},
       "components": [{"type": "ZoomOutSystem", "fields": {"FramePositions": ["LevelManager/Level 1/Bottom Frame"]}}]},)";
}

TEST(SessionTest, ABoughtPlatformIsFramedMadeReadyAndEarns) {
    bt_test::BallTestWorld w;
    w.extraObjects = SessionTrack();
    int settled = 0;
    float earned = 0;
    Subscription<> ended(ZoomOutSystem::OnPlatformMovingEnded, [&] { ++settled; });
    Subscription<float> earn(Ball::OnBallEarn, [&](float v) { earned += v; });
    w.Boot();
    PlatformParent& set = *LevelManager::Instance().CurrentLevel->LevelPlatformParent();
    ASSERT_EQ(set.ActivePlatformCount(), 1);
    EXPECT_EQ(settled, 1) << "the level start settles the framing";

    w.FillPipe(1);
    Ball& ball = *w.Active().front();
    ASSERT_TRUE(w.Until([&] { return ball.State() == Ball::eBallState::Physics; }, 60 * 30));
    ASSERT_TRUE(w.Until([&] { return ball.State() == Ball::eBallState::PipePositioning; }, 60 * 20));
    EXPECT_EQ(earned, 0) << "no money trigger on the first platform";

    UpgradeManager::OnAddPlatformClick.Raise();
    ASSERT_EQ(set.ActivePlatformCount(), 2);
    Platform& bought = *set.ActivePlatformList()[1].Get();
    EXPECT_EQ(bought.ID(), "B");
    EXPECT_EQ(settled, 2) << "its zoom-out trigger reframed the track";
    EXPECT_TRUE(bought.m_IsReady);

    ASSERT_TRUE(w.Until([&] { return earned > 0; }, 60 * 30)) << "the balls earn on the new platform";
    EXPECT_EQ(earned, 1) << "one pass, the level-1 amount";
}

} // namespace
