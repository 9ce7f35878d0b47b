// The shipped tracks: every level the configuration plays holds a platform set of 8 to 12 inactive
// platforms with ids unique in the track, the tracks differ in layout, the scene has its spawn
// point, and a track started with nothing saved switches its first platform on there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/boot/GameComponents.h"
#include "game/config/ConfigLoader.h"
#include "tests/game/track/TrackTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

// BT_SOURCE_DIR has to be defined by the build. The tests read the content from the source tree,
// so an edit to a track takes effect here directly.
const std::filesystem::path kContent = std::filesystem::path(BT_SOURCE_DIR) / "content";

// Loads the real content once per test and leaves building the scene to Build(). Members are
// destroyed in reverse order, so the template goes before the asset library and the world goes
// last.
struct TrackPlatformSetsTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    engine::ComponentRegistry registry;
    engine::AssetLibrary assets;
    std::optional<engine::Template> levels;

    TrackPlatformSetsTest() {
        env.world->AddSystem<engine::PhysicsWorld>(*env.world);
        // The component types have to be registered before any template is loaded, because the
        // loads below are handed this registry.
        RegisterGameComponents(registry);
        std::vector<engine::json::Error> errors;
        EXPECT_TRUE(assets.LoadMaterials(kContent, errors));
        // Materials are loaded and the library is made current before the templates are read, so a
        // template can find the materials it names.
        engine::AssetLibrary::Use(&assets);
        EXPECT_TRUE(assets.LoadTemplates(kContent, registry, errors));
        // Stays empty if the file cannot be loaded, which is why the tests that call Build()
        // assert on it before the template is dereferenced.
        levels = engine::Template::Load(kContent / "levels" / "Levels.json", registry, errors);
        for (const auto& e : errors)
            ADD_FAILURE() << e.What();
    }
    // The destructor body runs before the members are destroyed, so the global pointer is cleared
    // while the library it points to still exists.
    ~TrackPlatformSetsTest() override { engine::AssetLibrary::Use(nullptr); }

    // Creates the storage and progress objects before the levels. Returns the root of the
    // instantiated levels, under which the tests look up tracks and the spawn point by name.
    engine::GameObject& Build() {
        env.Scene().CreateGameObject("Storage").AddComponent<StorageManager>();
        env.Scene().CreateGameObject("Progress").AddComponent<PlayerProgress>();
        return engine::Instantiate(*levels, env.Scene());
    }
};

TEST_F(TrackPlatformSetsTest, EveryTrackHoldsEightToTwelveInactivePlatformsWithIdsOfItsOwn) {
    ASSERT_TRUE(levels);
    engine::GameObject& manager = Build();
    const std::vector<std::string> names = {"Level 1", "Level 2", "Level 3"};
    std::vector<std::vector<float>> tilts;
    for (const std::string& name : names) {
        engine::GameObject* level = manager.FindChild(name);
        ASSERT_NE(level, nullptr) << name;
        auto* set = level->GetComponentInChildren<PlatformParent>(true);
        ASSERT_NE(set, nullptr) << name;
        EXPECT_EQ(level->GetComponent<Level>()->LevelPlatformParent(), set) << name;
        EXPECT_GE(set->PlatformList.size(), 8u) << name;
        EXPECT_LE(set->PlatformList.size(), 12u) << name;
        // A set drops duplicates, so its size equals the platform count only if no two platforms
        // in the track share an id.
        std::set<std::string> ids;
        std::vector<float> tilt;
        for (const auto& p : set->PlatformList) {
            EXPECT_FALSE(p->gameObject().ActiveSelf()) << p->gameObject().Name();
            EXPECT_TRUE(p->m_PlatformDetector && p->m_RayCastCollider && p->m_Rigidbody)
                << p->gameObject().Name();
            EXPECT_EQ(p->MoneyTriggers.size(), 1u);
            ids.insert(p->ID());
            // Collected in list order. Two tracks count as different as soon as one tilt or the
            // number of platforms differs.
            tilt.push_back(p->transform().LocalEulerAngles().z);
        }
        EXPECT_EQ(ids.size(), set->PlatformList.size()) << name << ": ids key the saved positions";
        tilts.push_back(tilt);
    }
    EXPECT_NE(tilts[0], tilts[1]);
    EXPECT_NE(tilts[1], tilts[2]);
    EXPECT_NE(manager.FindChild("Platform Spawnpoint"), nullptr);
}

TEST_F(TrackPlatformSetsTest, TheConfigurationPlaysTheThreeTracksAndCyclesTheLastTwo) {
    const LoadedConfiguration loaded = LoadConfiguration(kContent);
    // Must hold before config is dereferenced; on failure the message carries the loader's own
    // description.
    ASSERT_TRUE(loaded.Ok()) << loaded.Describe();
    const auto& config = loaded.config;
    // These names have to match the level objects in the content, which the test above finds by
    // the same strings.
    EXPECT_EQ(config->Levels.Levels, (std::vector<std::string>{"Level 1", "Level 2", "Level 3"}));
    EXPECT_EQ(config->Levels.CycleLevels, (std::vector<std::string>{"Level 2", "Level 3"}));
}

TEST_F(TrackPlatformSetsTest, AShippedTrackStartedWithNothingSavedSwitchesItsFirstPlatformOnAtTheSpawnPoint) {
    ASSERT_TRUE(levels);
    engine::GameObject& manager = Build();
    engine::GameObject* level = manager.FindChild("Level 2");
    ASSERT_NE(level, nullptr);
    // Set by hand before the start event, so that whatever reacts to it finds this level as the
    // current one.
    LevelManager::Instance().CurrentLevel = level->GetComponent<Level>();
    level->SetActive(true);
    bt_test::GMB::OnLevelStarted.Raise();
    auto* set = level->GetComponentInChildren<PlatformParent>(true);
    // Asserted and not just expected, as the next line takes element 0 of the list.
    ASSERT_EQ(set->ActivePlatformCount(), 1);
    Platform& first = *set->PlatformList[0];
    EXPECT_TRUE(first.gameObject().ActiveSelf());
    // Compared exactly and before any frame has run, so this is the placement itself, with no
    // physics involved.
    EXPECT_EQ(first.transform().Position(), manager.FindChild("Platform Spawnpoint")->transform().Position());
    // 30 frames are half a second at 60 per second, twice the 0.25 s pop-up, so the collider must
    // be on by then. The body also had time to fall or drift, which the last check rules out.
    env.world->Frames(30);
    EXPECT_TRUE(first.m_collider->Enabled()) << "solid once popped up";
    EXPECT_NEAR(glm::distance(first.transform().Position(),
                              manager.FindChild("Platform Spawnpoint")->transform().Position()),
                0, 1e-4)
        << "it neither falls nor drifts";
}

} // namespace
