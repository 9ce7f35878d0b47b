// The autoplayer plays through the input queue only: the greedy player's taps reach the player
// component as taps and speed the game up, it drags a platform that stands away from its place in
// the layout to that place (a new one, and one shoved off it later), and the idle player never
// touches the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/boot/GameComponents.h"
#include "game/core/LevelManager.h"
#include "game/input/Player.h"
#include "game/qa/AutoPlayer.h"
#include "game/track/PlatformParent.h"
#include "tests/game/input/PlayWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::Subscription;

// One track: a platform laid out at (1.5, -1) whose purchase puts it at the spawn point (0, 3).
std::string LevelsJson() {
    return R"({"objects": [{"name": "LevelManager", "components": [{"type": "LevelManager"}], "children": [
      {"name": "Level 1", "active": false, "components": [{"type": "Level"}], "children": [
        {"name": "Platforms", "components": [{"type": "PlatformParent"}], "children": [
          {"name": "A", "active": false, "transform": {"position": [1.5, -1, 0]},
           "components": [{"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
                          {"type": "Platform", "fields": {"m_Id": "A"}}],
           "children": [
             {"name": "PlatformDetector", "components": [{"type": "BoxCollider", "fields": {"size": [2, 0.3, 1]}}]},
             {"name": "Raycast Collider", "layer": 8,
              "components": [{"type": "BoxCollider", "fields": {"size": [2.2, 0.6, 1], "isTrigger": true}}]}]}]},
        {"name": "Platform Spawnpoint", "transform": {"position": [0, 3, 0]},
         "components": [{"type": "PlatformSpawnpoint"}]}
      ]}]}]})";
}

struct AutoPlayerTest : ::testing::Test {
    bt_test::PlayWorld play;
    engine::ComponentRegistry registry;
    std::optional<engine::Template> levels;
    int speedUps = 0;
    int grabs = 0;
    float fastest = 0;
    Subscription<> spedUp{Player::OnSpeedUp, [this] { ++speedUps; }};
    Subscription<> grabbed{Player::OnPlatformDragStarted, [this] { ++grabs; }};

    AutoPlayerTest() {
        play.env.config->Levels.Levels = {"Level 1"};
        play.env.config->GamePlay.PlatfoemDragSpeed = 150;
        RegisterGameComponents(registry);
        std::vector<engine::json::Error> errors;
        levels = engine::Template::FromText(LevelsJson(), "levels.json", registry, errors);
        for (const auto& e : errors)
            ADD_FAILURE() << e.What();
    }
    // The autoplayer is made before the level's first frame, as the simulator does.
    AutoPlayer Start(AutoPlayer::eStrategy strategy) {
        play.input.PushScreenSize(bt_test::PlayWorld::kWidth, bt_test::PlayWorld::kHeight);
        play.input.SetReportedDpi(bt_test::PlayWorld::kDpi);
        BuildStartupScene(*play.env.world, {&*levels, nullptr});
        play.Camera().ScreenSize(bt_test::PlayWorld::kWidth, bt_test::PlayWorld::kHeight);
        return AutoPlayer(*play.env.world, strategy, 3);
    }
    void Run(AutoPlayer& player, int frames) {
        for (int i = 0; i < frames; ++i) {
            player.BeforeFrame();
            play.Frames(1);
            fastest = std::max(fastest, play.env.world->Time().TimeScale());
        }
    }
    Platform& A() {
        return *LevelManager::Instance().CurrentLevel->LevelPlatformParent()->PlatformList[0].Get();
    }
};

TEST_F(AutoPlayerTest, GreedyPlacesTheNewPlatformThenTapsTheGameFaster) {
    AutoPlayer player = Start(AutoPlayer::eStrategy::Greedy);
    Run(player, 3);
    ASSERT_TRUE(A().gameObject().ActiveSelf());
    EXPECT_EQ(A().transform().Position(), (engine::Vec3{0, 3, 0}))
        << "a fresh track puts it at the spawn point";

    Run(player, 10 * 60);
    EXPECT_EQ(grabs, 1) << "one drag places it";
    EXPECT_EQ(player.Done().drags, 1);
    const engine::Vec3 at = A().transform().Position();
    EXPECT_LT(std::hypot(at.x - 1.5f, at.y + 1.0f), 0.3f) << "at (" << at.x << ", " << at.y << ")";
    EXPECT_GT(speedUps, 10) << "taps on the free field are taps";
    EXPECT_EQ(grabs, 1) << "no tap landed on the platform";
    EXPECT_GT(fastest, 1.2f) << "bursts of taps push the time scale up";
}

// A placed platform that something pushes away (here: moved by hand between frames) is dragged
// back at the next look, however often it happens: the player never gives up on it for good.
TEST_F(AutoPlayerTest, GreedyDragsAShovedPlatformBackToItsPlaceEveryTime) {
    AutoPlayer player = Start(AutoPlayer::eStrategy::Greedy);
    Run(player, 10 * 60);
    ASSERT_EQ(grabs, 1);
    for (int shove = 1; shove <= 4; ++shove) {
        ASSERT_EQ(Player::Instance().GrabbedPlatform(), nullptr);
        A().transform().Position({-1.0f, 1.5f, 0});
        Run(player, 20 * 60);
        EXPECT_EQ(grabs, 1 + shove) << "shove " << shove << ": one drag brings it back";
        const engine::Vec3 at = A().transform().Position();
        EXPECT_LT(std::hypot(at.x - 1.5f, at.y + 1.0f), 0.3f)
            << "shove " << shove << ": at (" << at.x << ", " << at.y << ")";
    }
}

TEST_F(AutoPlayerTest, IdleNeverTouchesTheScreen) {
    AutoPlayer player = Start(AutoPlayer::eStrategy::Idle);
    Run(player, 10 * 60);
    EXPECT_EQ(speedUps, 0);
    EXPECT_EQ(grabs, 0);
    EXPECT_EQ(A().transform().Position(), (engine::Vec3{0, 3, 0}));
    EXPECT_EQ(fastest, 1.0f);
}

TEST(AutoPlayerStrategyTest, NamesAreTheOptionsValues) {
    EXPECT_EQ(AutoPlayer::StrategyNamed("greedy"), AutoPlayer::eStrategy::Greedy);
    EXPECT_EQ(AutoPlayer::StrategyNamed("idle"), AutoPlayer::eStrategy::Idle);
    EXPECT_EQ(AutoPlayer::StrategyNamed("Greedy"), std::nullopt);
    EXPECT_STREQ(AutoPlayer::StrategyName(AutoPlayer::eStrategy::Idle), "idle");
}

} // namespace
