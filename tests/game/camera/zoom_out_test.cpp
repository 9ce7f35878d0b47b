// The zoom-out system settles the framing once per trigger and stretches the back wall; a zoom-out
// trigger speaks once per reset, and only for its own platform.
#include <gtest/gtest.h>

#include "game/camera/ZoomOutSystem.h"
#include "game/camera/ZoomOutTrigger.h"
#include "game/core/GameManager.h"
#include "game/track/PlatformParent.h"
#include "tests/game/input/PlayWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::Subscription;

// Counts how often three static events are raised while a zoom-out system or its triggers react to
// platform events. The constructor boots the world after the subscriptions exist, so the counters
// would also include anything raised during Boot. MakeSystem builds a system with a known distance
// and a wall to stretch, and MakeTrigger puts a trigger next to a platform. Tests then raise the
// static events themselves instead of buying platforms.
struct ZoomOutTest : ::testing::Test {
    bt_test::PlayWorld play;
    int settled = 0, moving = 0, triggers = 0;
    Subscription<> ended{ZoomOutSystem::OnPlatformMovingEnded, [this] { ++settled; }};
    Subscription<> started{ZoomOutSystem::OnPlatformMoving, [this] { ++moving; }};
    Subscription<> trigger{ZoomOutTrigger::OnTriggerEnabled, [this] { ++triggers; }};

    ZoomOutTest() { play.Boot(); }

    // Hands the wall back through the reference parameter so that the caller can read its scale.
    // The target at y 2 and the frame at y -6 give the distance of 8.
    ZoomOutSystem& MakeSystem(engine::GameObject*& wall) {
        auto& target = play.env.Scene().CreateGameObject("Camera Target");
        target.transform().Position({0, 2, 0});
        auto& frame = play.env.Scene().CreateGameObject("Bottom Frame");
        frame.transform().Position({0, -6, 0});
        wall = &play.env.Scene().CreateGameObject("Wall");
        auto* system = target.AddComponent<ZoomOutSystem>();
        system->FramePositions = {&frame};
        system->ScalableWall = wall;
        system->m_DecreaseDistance = -0.5f;
        return *system;
    }
    ZoomOutTrigger& MakeTrigger(const char* name) {
        auto& go = play.env.Scene().CreateGameObject(name);
        // The platform goes on before the trigger, which is expected to hold it in m_platform
        // without being told.
        go.AddComponent<Platform>();
        return *go.AddComponent<ZoomOutTrigger>();
    }
};

TEST_F(ZoomOutTest, ATriggerSettlesTheFramingAndStretchesTheWallToTheTrackHeight) {
    engine::GameObject* wall = nullptr;
    ZoomOutSystem& system = MakeSystem(wall);
    EXPECT_FLOAT_EQ(system.Distance(), 8);
    EXPECT_FALSE(system.m_IsSet);

    ZoomOutTrigger::OnTriggerEnabled.Raise();
    // The counters are read before any frame runs, so the settling has to happen inside the raise
    // itself; only the wall needs time.
    EXPECT_EQ(settled, 1);
    EXPECT_EQ(moving, 1);
    EXPECT_TRUE(system.m_IsSet);
    play.Frames(30); // the stretch takes 0.35 s
    EXPECT_FLOAT_EQ(wall->transform().LocalScale().y, 4.5f) << "|-0.5 x 8| + 0.5";
    EXPECT_FLOAT_EQ(wall->transform().LocalScale().x, 1);
}

TEST_F(ZoomOutTest, AllPlatformsSpawnedSettlesOnlyBeforeTheFirstSettling) {
    engine::GameObject* wall = nullptr;
    MakeSystem(wall);
    PlatformParent::OnAllPlatformSpawned.Raise();
    EXPECT_EQ(settled, 1);
    PlatformParent::OnAllPlatformSpawned.Raise();
    // The reset between the raises shows that m_IsSet outlives a game reset, unlike the used-up
    // state of a trigger.
    GameManager::Instance().ResetGame();
    PlatformParent::OnAllPlatformSpawned.Raise();
    EXPECT_EQ(settled, 1) << "once set, it stays set";
}

TEST_F(ZoomOutTest, TheFirstPurchaseAfterAResetUsesEveryTriggerUp) {
    ZoomOutTrigger& a = MakeTrigger("A");
    ZoomOutTrigger& b = MakeTrigger("B");
    Platform* pa = a.m_platform.Get();
    Platform* pb = b.m_platform.Get();
    ASSERT_TRUE(pa && pb);

    // Both triggers hear each raise. A finds its own platform and speaks, while B is spent in
    // silence because the platform is not its own.
    Platform::OnPlatformIsSpawned.Raise(pa);
    EXPECT_EQ(triggers, 1) << "A speaks for its own platform";
    Platform::OnPlatformIsSpawned.Raise(pb);
    Platform::OnPlatformIsSpawned.Raise(pa);
    EXPECT_EQ(triggers, 1) << "B was used up by A's purchase, A by its own";

    GameManager::Instance().ResetGame();
    // B's platform comes first this time, so B is the one that speaks, which shows that the reset
    // also rearmed a trigger spent in silence.
    Platform::OnPlatformIsSpawned.Raise(pb);
    EXPECT_EQ(triggers, 2) << "a reset arms them again";
}

} // namespace
