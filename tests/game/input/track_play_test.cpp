// A short session on a level read from content text, through the start-up scene: the level starts
// with one platform at the spawn point, the framing settles at once, a drag moves the platform and
// its release is saved, a restart puts it back where it was let go, and a bought platform that
// carries a zoom-out trigger becomes ready when the framing settles.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/boot/GameComponents.h"
#include "game/camera/ZoomOutSystem.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/input/Player.h"
#include "game/track/PlatformParent.h"
#include "tests/game/input/PlayWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::Subscription;
using engine::Vec3;

// The name doubles as the platform's m_Id. The trigger text brings its own leading comma, so
// leaving it out still gives a valid component list: with "B" and true the list is Rigidbody,
// Platform, ZoomOutTrigger; with false it stops after Platform.
std::string PlatformJson(const std::string& name, bool zoomTrigger) {
    const std::string trigger = zoomTrigger ? R"(, {"type": "ZoomOutTrigger"})" : "";
    return R"({"name": ")" + name + R"(", "active": false,
      "components": [{"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
                     {"type": "Platform", "fields": {"m_Id": ")" +
           name + R"("}})" + trigger + R"(],
      "children": [
        {"name": "PlatformDetector", "components": [{"type": "BoxCollider", "fields": {"size": [2, 0.3, 1]}}]},
        {"name": "Raycast Collider", "layer": 8,
         "components": [{"type": "BoxCollider", "fields": {"size": [2.2, 0.6, 1], "isTrigger": true}}]}
      ]})";
}

// The paths in FramePositions and ScalableWall are spelled from the root object down, so renaming
// LevelManager, Level 1, Bottom Frame or Wall means changing them too. The first test also expects
// and presses its platform at the spawn point given here, (0, 3, 0).
std::string LevelsJson() {
    return R"({"objects": [{"name": "LevelManager", "components": [{"type": "LevelManager"}], "children": [
      {"name": "Level 1", "active": false, "components": [{"type": "Level"}], "children": [
        {"name": "Platforms", "components": [{"type": "PlatformParent"}], "children": [)" +
           PlatformJson("A", false) + ", " + PlatformJson("B", true) + R"(]},
        {"name": "Platform Spawnpoint", "transform": {"position": [0, 3, 0]},
         "components": [{"type": "PlatformSpawnpoint"}]},
        {"name": "Bottom Frame", "transform": {"position": [0, -6, 0]}},
        {"name": "Wall"},
        {"name": "Camera Target", "transform": {"position": [0, 2, 0]},
         "components": [{"type": "ZoomOutSystem", "fields": {
            "FramePositions": ["LevelManager/Level 1/Bottom Frame"],
            "ScalableWall": "LevelManager/Level 1/Wall", "m_DecreaseDistance": 0.5}}]}
      ]}]}]})";
}

// The counter is declared before the subscription whose handler writes it, so it is initialised
// first and destroyed last.
struct TrackPlayTest : ::testing::Test {
    bt_test::PlayWorld play;
    engine::ComponentRegistry registry;
    std::optional<engine::Template> levels;
    int settled = 0;
    Subscription<> ended{ZoomOutSystem::OnPlatformMovingEnded, [this] { ++settled; }};

    // The types are registered before the text is read, since the text names its components by
    // type, and the configured "Level 1" has to match the object in LevelsJson. Parse errors go
    // through ADD_FAILURE because a constructor cannot hold a fatal assertion.
    TrackPlayTest() {
        play.env.config->Levels.Levels = {"Level 1"};
        RegisterGameComponents(registry);
        std::vector<engine::json::Error> errors;
        levels = engine::Template::FromText(LevelsJson(), "levels.json", registry, errors);
        for (const auto& e : errors)
            ADD_FAILURE() << e.What();
    }
    void Boot() {
        ASSERT_TRUE(levels);
        play.Boot({&*levels, nullptr});
        play.Frames(30); // the first platform's pop-up
    }
    // Looked up through the current level on each call, so it can be used again after a restart.
    PlatformParent& Set() { return *LevelManager::Instance().CurrentLevel->LevelPlatformParent(); }
    Platform& Nth(size_t i) { return *Set().PlatformList[i].Get(); }
};

TEST_F(TrackPlayTest, ADraggedPlatformComesBackWhereItWasLetGoAfterARestart) {
    Boot();
    ASSERT_EQ(Set().ActivePlatformCount(), 1);
    Platform& a = Nth(0);
    EXPECT_EQ(a.transform().Position(), (Vec3{0, 3, 0})) << "a fresh track starts at the spawn point";
    EXPECT_EQ(settled, 1) << "the framing settles at the start, a platform being out";

    // The press lands on the platform's centre, inside its 2.2 x 0.6 raycast box.
    play.Press({0, 3, 0});
    ASSERT_EQ(Player::Instance().GrabbedPlatform(), &a);
    play.MoveTo({2, 0, 0});
    play.Frames(90);
    EXPECT_TRUE(a.m_PlatformDetector->IsTrigger()) << "untouchable while a drag runs";
    play.Release();
    EXPECT_FALSE(a.m_PlatformDetector->IsTrigger());
    // Copied after the release, because the platform need not have reached the pointer. The bounds
    // ask for more than 0.3 of travel on each axis from (0, 3), so a platform left at the spawn
    // point cannot pass for a restored one.
    const Vec3 at = a.transform().Position();
    ASSERT_GT(at.x, 0.3f);
    ASSERT_LT(at.y, 2.7f);

    GameManager::Instance().ResetGame(); // the camera starts the level again at its load
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::Playing);
    ASSERT_EQ(Set().ActivePlatformCount(), 1);
    // No frame has run since the reset, so the saved place must be restored within the call
    // itself.
    EXPECT_NEAR(a.transform().Position().x, at.x, 1e-4);
    EXPECT_NEAR(a.transform().Position().y, at.y, 1e-4);
    play.Frames(90); // its pop-up at the level start, and the balls it meets
    EXPECT_NEAR(a.transform().Position().x, at.x, 1e-4) << "after the pop-up";
    EXPECT_NEAR(a.transform().Position().y, at.y, 1e-4) << "after the pop-up";
}

TEST_F(TrackPlayTest, ABoughtPlatformWithATriggerIsReadyOnceTheFramingSettles) {
    Boot();
    UpgradeManager::OnAddPlatformClick.Raise();
    // No frame runs between the click event and these checks: activation, framing and readiness
    // must all be done by the time Raise returns.
    ASSERT_EQ(Set().ActivePlatformCount(), 2);
    Platform& b = Nth(1);
    EXPECT_EQ(settled, 2) << "its trigger asked for the framing";
    EXPECT_TRUE(b.m_IsReady);
    play.Frames(30);
    auto* wall = play.env.Scene().Find("LevelManager/Level 1/Wall");
    ASSERT_TRUE(wall);
    // The 8 equals the height from Bottom Frame at y -6 to Camera Target at y 2, so 0.5 x 8 + 0.5
    // = 4.5. Changing those numbers in LevelsJson calls for a new value here.
    EXPECT_FLOAT_EQ(wall->transform().LocalScale().y, 4.5f) << "|0.5 x 8| + 0.5";
}

} // namespace
