// The level manager in the start-up scene, with its levels read from a levels file: the choice of
// level from Levels and CycleLevels, the started/ended flags, the money top-up at every load, ending
// a level once with its haptic, and level ids in map order.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Template.h"
#include "engine/device/Haptics.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/boot/GameComponents.h"
#include "game/boot/GameStartup.h"
#include "game/boot/Managers.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using GMB = GameManagerV1::GameManagerBase;
using Names = std::vector<std::string>;

// Written in an order unlike the names' sort order on purpose: the map keeps the file's order.
constexpr const char* kLevels = R"({"objects": [{
  "name": "LevelManager", "components": [{"type": "LevelManager"}],
  "children": [
    {"name": "C", "active": false, "components": [{"type": "Level"}]},
    {"name": "A", "active": false, "components": [{"type": "Level"}]},
    {"name": "B", "active": false, "components": [{"type": "Level"}]},
    {"name": "Spare", "active": false, "components": [{"type": "Level"}]}
  ]}]})";

// Boots the real start-up scene with a small levels file and replaces the haptics device with a
// recorder. The constructor only prepares the configuration and the template, so a test can still
// change config or preferences before it calls Boot. After that, tests move between levels through
// LevelManager and GameManager and read the outcome from the map, the storage and the recorder.
struct LevelManagerTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    engine::ComponentRegistry registry;
    std::optional<engine::Template> levels;
    engine::HapticsRecorder haptics;
    LevelManager* manager = nullptr;

    LevelManagerTest() {
        // Spare is in the levels file but in neither list, so it exists in the map without ever
        // being chosen.
        env.config->Levels.Levels = {"A", "B", "C"};
        env.config->Levels.CycleLevels = {"B", "C"};
        env.config->HUD.IsUseCollectables = true;
        RegisterGameComponents(registry);
        std::vector<engine::json::Error> errors;
        levels = engine::Template::FromText(kLevels, "levels.json", registry, errors);
        EXPECT_TRUE(levels && errors.empty());
        // The recorder is installed for the whole process and is a member of this fixture, so the
        // destructor takes it out again before the member goes away.
        engine::Haptics::Use(&haptics);
    }
    ~LevelManagerTest() override { engine::Haptics::Use(nullptr); }

    // manager stays null until this has run. Changes to the lists or to saved values that should
    // affect the first load have to come earlier.
    void Boot() {
        BuildStartupScene(*env.world, {&*levels, nullptr});
        manager = &LevelManager::Instance();
        env.world->Frame(); // the first frame loads the level
    }
    StorageManager& Storage() { return *Managers::Instance().Storage; }
    std::string Loaded() const {
        return manager->CurrentLevel ? manager->CurrentLevel->gameObject().Name() : "none";
    }
    // Goes through every level in the map, not just the current one, so a level left on by mistake
    // shows up as an extra name.
    Names Active() const {
        Names active;
        for (const auto& [name, level] : manager->m_Levels.Entries())
            if (level->gameObject().ActiveSelf())
                active.push_back(name);
        return active;
    }
    // What the next-track purchase and the level-completed screen do between two tracks.
    void CompleteAndMoveOn() {
        // The completion advances CurrentLevel and the reset then loads it. In the other order the
        // reset would load the old level again.
        manager->LevelComplete();
        GameManager::Instance().ResetGame();
    }
};

TEST_F(LevelManagerTest, TheMapKeepsTheFilesOrderAndGivesLevelIdsByPosition) {
    Boot();
    EXPECT_EQ(manager->LevelNames(), (Names{"C", "A", "B", "Spare"}));
    // Ids count from 0 in file order: C, A, B, Spare. Because 0 is also the answer for an unknown
    // or null level, it does not prove that a level is in the map.
    EXPECT_EQ(manager->GetLevelId(manager->m_Levels.Find("C")), 0);
    EXPECT_EQ(manager->GetLevelId(manager->m_Levels.Find("B")), 2);
    auto& stray = env.Scene().CreateGameObject("Stray");
    EXPECT_EQ(manager->GetLevelId(stray.AddComponent<Level>()), 0)
        << "a level not in the map has the first id";
    EXPECT_EQ(manager->GetLevelId(nullptr), 0);
}

TEST_F(LevelManagerTest, LevelsThenTheCycleWrappingAfterItsLastEntry) {
    Boot();
    Names loaded{Loaded()};
    // Levels 1 to 3 come from Levels: A, B, C. From level 4 on the cycle is used: 4 is B, 5 is C,
    // then 6 wraps to B and 7 is C. Six moves from level 1 end at 7.
    for (int i = 0; i < 6; ++i) {
        CompleteAndMoveOn();
        loaded.push_back(Loaded());
        EXPECT_EQ(Active(), (Names{Loaded()})) << "exactly the chosen level is active";
    }
    EXPECT_EQ(loaded, (Names{"A", "B", "C", "B", "C", "B", "C"}));
    EXPECT_EQ(Storage().CurrentLevel(), 7);
}

TEST_F(LevelManagerTest, CompletingALevelWithinLevelsRestartsTheCycle) {
    // Written before Boot as a saved position in the cycle. Level 1 still comes from Levels, and
    // completing it sets the position back to 0.
    engine::Prefs::SetInt("LastPlayedLevelIndex", 1);
    Boot();
    EXPECT_EQ(Loaded(), "A");
    manager->LevelComplete();
    EXPECT_EQ(manager->LastPlayedLevelIndex(), 0);

    engine::Prefs::SetInt("LastPlayedLevelIndex", 5); // outside the cycle, from an older content
    // Level 9 is past the three entries of Levels, so the cycle decides. Its valid indexes are 0
    // and 1, so the saved 5 falls back to the first entry, B.
    Storage().CurrentLevel(9);
    GameManager::Instance().ResetGame();
    EXPECT_EQ(Loaded(), "B") << "an index outside CycleLevels starts the cycle over";
}

TEST_F(LevelManagerTest, EveryLoadTopsTheMoneyUpTo50) {
    // The result is the larger of the amount and 50: 12 and even -30 become 50, while 80 is left
    // alone.
    const std::vector<std::pair<int, int>> rows = {{12, 50}, {-30, 50}, {49, 50}, {50, 50}, {80, 80}};
    Boot();
    for (const auto& [before, after] : rows) {
        Storage().CoinsAmount(before);
        GameManager::Instance().ResetGame(); // the load after a reset tops up too
        EXPECT_EQ(Storage().CoinsAmount(), after) << before;
    }
}

TEST_F(LevelManagerTest, TheFlagsFollowLoadStartEndAndReset) {
    Boot();
    EXPECT_TRUE(manager->IsGameStarted) << "the camera manager starts the level it loads";
    EXPECT_FALSE(manager->IsGameEnded);
    manager->LevelFail();
    EXPECT_TRUE(manager->IsGameEnded);
    EXPECT_EQ(GameManager::Instance().GameState, eGameState::GameOver);
    EXPECT_EQ(haptics.Requests().back().kind, engine::HapticKind::Failure);
    // Filled inside the reset event, because by the time ResetGame returns the load has already
    // set IsGameStarted again. It stays empty if the event is never raised, which the assertion
    // below catches.
    std::optional<std::pair<bool, bool>> atReset;
    bt_test::Subscription<> reset(GMB::OnGameReset, [&] {
        atReset = {manager->IsGameStarted, manager->IsGameEnded};
    });
    GameManager::Instance().ResetGame();
    ASSERT_TRUE(atReset);
    EXPECT_EQ(*atReset, std::make_pair(false, false)) << "the reset clears both flags";
    EXPECT_TRUE(manager->IsGameStarted) << "and the load after it starts the level again";
    EXPECT_FALSE(manager->IsGameEnded);
}

TEST_F(LevelManagerTest, ASecondLevelCompleteBeforeTheResetDoesNothing) {
    Boot();
    int completions = 0;
    bt_test::Subscription<> completed(GMB::OnLevelCompleted, [&] { ++completions; });
    GameManager::Instance().StartGame();
    manager->LevelComplete();
    manager->LevelComplete();
    // The ended flag blocks a failure after a completion as well, not just a second completion.
    manager->LevelFail();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Storage().CurrentLevel(), 2) << "advanced once";
    ASSERT_EQ(haptics.Count(), 1u) << "one haptic";
    EXPECT_EQ(haptics.Requests().front(), (engine::HapticRequest{engine::HapticKind::Success, false, true}));

    GameManager::Instance().ResetGame();
    // Works without another StartGame, because the load after the reset has already started the
    // level.
    manager->LevelComplete();
    EXPECT_EQ(completions, 2) << "a reset lets the next level end";
}

TEST_F(LevelManagerTest, AConfiguredNameWithoutALevelLoadsNothingAndStopsNothing) {
    // Level 1 loads A as usual; moving on to level 2 asks for the name that has no level. A is
    // switched off all the same, so no level is active afterwards.
    env.config->Levels.Levels = {"A", "Missing"};
    Boot();
    CompleteAndMoveOn();
    EXPECT_EQ(Loaded(), "none");
    EXPECT_TRUE(Active().empty());
    EXPECT_EQ(Storage().CoinsAmount(), 50) << "the rest of the load still happens";
}

TEST_F(LevelManagerTest, TheConfiguredListsAreCheckedAgainstTheLevelsThatExist) {
    LevelsVariablesEditor config;
    config.Levels = {"A", "Ghost", "B"};
    config.CycleLevels = {"B", "Ghost"};
    const auto unknown = LevelManager::UnknownLevelNames(config, {"A", "B", "C"});
    // Ghost is reported once for each list that names it, Levels first. The number at the end of
    // the path is its index in that list, 1 in both.
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0].path, "/Levels/Levels/1");
    EXPECT_EQ(unknown[1].path, "/Levels/CycleLevels/1");
    EXPECT_EQ(unknown[1].name, "Ghost");
    EXPECT_TRUE(LevelManager::UnknownLevelNames(env.config->Levels, {"A", "B", "C"}).empty());
}

TEST_F(LevelManagerTest, TwoLevelsOfOneNameAreAContentFault) {
    std::vector<engine::json::Error> errors;
    auto twice = engine::Template::FromText(R"({"objects": [{"name": "LevelManager",
        "components": [{"type": "LevelManager"}],
        "children": [{"name": "A", "components": [{"type": "Level"}]},
                     {"name": "A", "components": [{"type": "Level"}]}]}]})",
                                            "twice.json", registry, errors);
    // The text itself parses into a template; the clash only shows when the level map is built
    // during Instantiate, so the error arrives in bindErrors.
    ASSERT_TRUE(twice);
    std::vector<engine::json::Error> bindErrors;
    twice->Instantiate(env.Scene(), nullptr, &bindErrors);
    ASSERT_EQ(bindErrors.size(), 1u);
    EXPECT_NE(bindErrors[0].What().find("two levels are named \"A\""), std::string::npos)
        << bindErrors[0].What();
}

} // namespace
