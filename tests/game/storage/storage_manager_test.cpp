// The storage manager over a real (in-memory or file) preferences store: first and second run,
// the defaults of a fresh store, the side effects of the in-memory values, money as the collectable
// Coin, and the interstitial countdown on the virtual clock.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/boot/Managers.h"
#include "game/storage/StorageManager.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using engine::Prefs;

// Runs the storage manager on worlds with a virtual clock and checks it from both sides: what its
// methods return and raise, and what lies under the raw keys in Prefs. Start() plays a new launch
// by dropping the old world and waking another manager on whatever store Prefs uses at that
// moment, so stored keys carry over and in-memory values do not. Tests that need a damaged,
// failing or full save prepare the store first and call Start() afterwards, because waking already
// writes the launch count and the installation id. After Start(), pointers to the earlier manager
// are no longer valid.
struct StorageTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    StorageManager* storage = nullptr;

    StorageTest() {
        // With collectables on, money is kept as the Coin collectable. Its initial value of 0
        // gives the tests a known amount to count from.
        env.config->HUD.IsUseCollectables = true;
        env.config->HUD.CollectableData[eCollectableType::Coin].InitialValue = 0;
        storage = Start();
    }
    // A run of the game on the same store: a new world and a new storage manager waking in it.
    StorageManager* Start(unsigned seed = 1) {
        env.world.reset(); // one world at a time: the old one is gone before the new one is current
        env.world = std::make_unique<engine::World>(engine::ClockMode::Virtual, seed);
        // Waking happens inside AddComponent, so the launch has been counted and the id made, or
        // found, by the time the pointer is returned.
        return env.Scene().CreateGameObject("Storage").AddComponent<StorageManager>();
    }
};

TEST_F(StorageTest, TheFirstRunCountsOneLaunchAndCreatesAnIdTheSecondRunKeepsIt) {
    EXPECT_EQ(storage->GameLaunchCount(), 1);
    EXPECT_TRUE(storage->IsFirstLaunch());
    const std::string id = storage->InstallationID();
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;

    // Another seed than the first run's, so an equal id has to come from the store and not from
    // repeating the same random sequence.
    StorageManager* second = Start(99);
    EXPECT_EQ(second->GameLaunchCount(), 2);
    EXPECT_FALSE(second->IsFirstLaunch());
    EXPECT_EQ(second->InstallationID(), id) << "created once, never replaced";
}

TEST_F(StorageTest, FreshSavesGetDifferentIdsWhateverTheSeed) {
    // Every headless run starts from seed 1: the ids must still differ, as they do between phones.
    std::set<std::string> ids{storage->InstallationID()};
    for (int run = 0; run < 8; ++run) {
        // Clears the stored id; otherwise each new run would keep the first one and the set would
        // not grow.
        Prefs::DeleteAll();
        ids.insert(Start(1)->InstallationID());
    }
    // The fixture's own id and eight more; a single repeat would make the set smaller.
    EXPECT_EQ(ids.size(), 9u);
}

TEST(GuidText, SetsTheVersionAndVariantBitsAndKeepsTheRest) {
    std::array<unsigned char, 16> ones;
    ones.fill(0xFF);
    // Only the fixed bits change. In the seventh byte the high half becomes 4, so ff turns into 4f
    // and 00 into 40; in the ninth the top two bits become 10, so ff turns into bf and 00 into 80.
    EXPECT_EQ(StorageManager::GuidFromBytes(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    std::array<unsigned char, 16> zeros{};
    EXPECT_EQ(StorageManager::GuidFromBytes(zeros), "00000000-0000-4000-8000-000000000000");
}

TEST_F(StorageTest, AFreshStoreReadsTheDefaults) {
    using Read = std::function<int(const StorageManager&)>;
    // Each reader returns an int, so flags and counts share one table: true is 1 and false is 0.
    const std::vector<std::tuple<const char*, Read, int>> rows = {
        {"IsVibrationOn", [](auto& s) { return s.IsVibrationOn(); }, 1},
        {"IsSFXMuted", [](auto& s) { return s.IsSFXMuted(); }, 0},
        {"IsMusicMuted", [](auto& s) { return s.IsMusicMuted(); }, 0},
        {"IsGDPRConsentGiven", [](auto& s) { return s.IsGDPRConsentGiven(); }, 0},
        {"HighScoreLevel", [](auto& s) { return s.HighScoreLevel(); }, 1},
        {"HighScore", [](auto& s) { return s.HighScore(); }, 0},
        {"TotalAttempts", [](auto& s) { return s.TotalAttempts(); }, 0},
        {"TotalGameWins", [](auto& s) { return s.TotalGameWins(); }, 0},
        {"TotalVideosWatched", [](auto& s) { return s.TotalVideosWatched(); }, 0},
        {"TotalInterstitialsWatched", [](auto& s) { return s.TotalInterstitialsWatched(); }, 0},
        {"TutorialHandShown", [](auto& s) { return s.TutorialHandShown(); }, 0},
        {"CameraDragTutorial", [](auto& s) { return s.CameraDragTutorial(); }, 0},
        {"BallCountData", [](auto& s) { return s.BallCountData(); }, 0},
        {"CurrentLevel (in memory)", [](auto& s) { return s.CurrentLevel(); }, 0},
        {"IsFirstAttempt (in memory)", [](auto& s) { return s.IsFirstAttempt(); }, 1},
    };
    for (const auto& [name, read, expected] : rows)
        EXPECT_EQ(read(*storage), expected) << name;
}

TEST_F(StorageTest, BooleansAreStoredAsOneAndZeroAndReadTrueOnlyForOne) {
    storage->IsSFXMuted(true);
    // The fallback -1 tells a missing key from a stored 0.
    EXPECT_EQ(Prefs::GetInt("IsSFXMuted", -1), 1);
    storage->IsVibrationOn(false);
    EXPECT_EQ(Prefs::GetInt("IsVibrationOn", -1), 0);
    // 2 is neither 1 nor the default, which is true here, so the false below shows that only an
    // exact 1 counts as true.
    Prefs::SetInt("IsVibrationOn", 2);
    EXPECT_FALSE(storage->IsVibrationOn());
    Prefs::SetString("IsMusicMuted", "1");
    EXPECT_FALSE(storage->IsMusicMuted()) << "a value of another type reads as the default";
}

TEST_F(StorageTest, EveryReadGoesToTheStoreWithNoCopyKept) {
    // Written past the manager, straight into the store, so a value cached at waking would show up
    // as the old 0.
    Prefs::SetInt("TotalGameWins", 41);
    EXPECT_EQ(storage->TotalGameWins(), 41);
    Prefs::DeleteKey("TotalGameWins");
    EXPECT_EQ(storage->TotalGameWins(), 0);
}

TEST_F(StorageTest, SettingCurrentLevelZeroesTheAttemptsOnlyOnAChangeAndOnlyRaisesTheHighestLevel) {
    // The level in memory starts at 0 and the highest level at 1, so this is a change and lifts
    // the highest to 3.
    storage->CurrentLevel(3);
    EXPECT_EQ(storage->HighScoreLevel(), 3);
    storage->CurrentLevelAttempts(5);

    storage->CurrentLevel(3);
    EXPECT_EQ(storage->CurrentLevelAttempts(), 5) << "the same level leaves the attempts alone";

    storage->CurrentLevel(2);
    EXPECT_EQ(storage->CurrentLevelAttempts(), 0);
    EXPECT_EQ(storage->HighScoreLevel(), 3) << "a lower level never lowers the highest";

    storage->CurrentLevel(7);
    EXPECT_EQ(storage->HighScoreLevel(), 7);
}

TEST_F(StorageTest, AFinalFailureAndAWinCountOnceAndTheStartUpResetCountsNothing) {
    // The setter does more than store the number: a value above 0 also counts an attempt on the
    // level and in the total, and ends the first attempt.
    storage->GameOverSessionAttempts(1);
    EXPECT_EQ(storage->CurrentLevelAttempts(), 1);
    EXPECT_EQ(storage->TotalAttempts(), 1);
    EXPECT_FALSE(storage->IsFirstAttempt());

    storage->GameWonSessionAttempts(1);
    EXPECT_EQ(storage->TotalGameWins(), 1);

    // Going back to 0 from 1, and setting 0 again, leaves both totals where they were, so a reset
    // between levels is not counted as a loss or a win.
    storage->GameOverSessionAttempts(0);
    storage->GameWonSessionAttempts(0);
    storage->GameOverSessionAttempts(0);
    EXPECT_EQ(storage->TotalAttempts(), 1);
    EXPECT_EQ(storage->TotalGameWins(), 1);

    storage->CurrentScore(40);
    // The current score may fall, but the high score keeps the best one seen, 40.
    storage->CurrentScore(10);
    EXPECT_EQ(storage->HighScore(), 40);
}

TEST_F(StorageTest, MoneyIsTheCollectableCoinAndItsEventsCarryTheChangeAndTheTotal) {
    std::vector<std::string> told;
    bt_test::Subscription<eCollectableType, int, int> collectable(
        StorageManagerBase::OnCollectableAmountChanged, [&](eCollectableType t, int earn, int total) {
            told.push_back("collectable " + std::to_string(static_cast<int>(t)) + " " + std::to_string(earn) +
                           " " + std::to_string(total));
        });
    // The derived class and its base each have an event of this name, and they are separate: which
    // of the two is raised depends on where the money is kept.
    bt_test::Subscription<int> coins(StorageManager::OnCoinsAmountChanged,
                                     [&](int total) { told.push_back("coins " + std::to_string(total)); });
    bt_test::Subscription<int> baseCoins(StorageManagerBase::OnCoinsAmountChanged,
                                         [&](int total) { told.push_back("base " + std::to_string(total)); });

    // Setting an amount reports the difference to the old one: from 0 to 30 is a change of 30. The
    // next two steps give 30 + 5 = 35 and 35 - 100 = -65.
    storage->CoinsAmount(30);
    storage->AddCollectable(eCollectableType::Coin, 5);
    storage->SubtractCollectable(eCollectableType::Coin, 100);
    EXPECT_EQ(storage->CoinsAmount(), -65) << "no lower bound: the buyer checks the price";
    EXPECT_EQ(Prefs::GetInt("Coin", 0), -65);
    EXPECT_FALSE(Prefs::HasKey("CoinsAmount"));
    // For each change the collectable event comes first and the coins event second, and the base
    // event stays silent while collectables are on.
    EXPECT_EQ(told, (std::vector<std::string>{"collectable 0 30 30", "coins 30", "collectable 0 5 35",
                                              "coins 35", "collectable 0 -100 -65", "coins -65"}));

    told.clear();
    // Without collectables money is kept under the key CoinsAmount, and only the base event is
    // raised, with the total alone.
    env.config->HUD.IsUseCollectables = false;
    storage->CoinsAmount(12);
    EXPECT_EQ(Prefs::GetInt("CoinsAmount", 0), 12);
    EXPECT_EQ(told, (std::vector<std::string>{"base 12"}));
}

TEST_F(StorageTest, MoneyStopsAtTheEndsOfWhatASaveHoldsInsteadOfWrappingRound) {
    std::vector<int> changes;
    bt_test::Subscription<eCollectableType, int, int> collectable(
        StorageManagerBase::OnCollectableAmountChanged,
        [&](eCollectableType, int change, int) { changes.push_back(change); });
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    storage->CoinsAmount(kMax - 3);
    storage->AddCollectable(eCollectableType::Coin, 10);
    EXPECT_EQ(storage->CoinsAmount(), kMax);
    // From the top to -20000 is a change of -2147503647, below what an int holds, so it is
    // reported as the smallest int while the stored amount is exactly -20000.
    storage->CoinsAmount(-20000); // a change wider than an int holds
    storage->CoinsAmount(kMin + 5);
    storage->SubtractCollectable(eCollectableType::Coin, 10);
    EXPECT_EQ(storage->CoinsAmount(), kMin);
    storage->CoinsAmount(kMax);
    // The reported change is what really happened: adding 10 with room for 3 says 3, and
    // subtracting 10 with room for 5 says -5. From -20000 to kMin + 5 is kMin + 20005, which fits.
    // The last step, from the bottom to the top, is too wide and is held at kMax.
    EXPECT_EQ(changes, (std::vector<int>{kMax - 3, 3, kMin, kMin + 20005, -5, kMax}));

    Prefs::SetInt("GameLaunchCount", kMax);
    EXPECT_EQ(Start()->GameLaunchCount(), kMax) << "the launch counter stops at the top too";
}

TEST_F(StorageTest, ACollectableStartsAtItsConfiguredInitialValueOrMinusOne) {
    env.config->HUD.CollectableData[eCollectableType::Coin].InitialValue = 25;
    // Nothing is stored for Coin yet, so the read falls back to the configuration as it stands
    // now, even though it was changed after the manager woke.
    EXPECT_EQ(storage->GetCollectable(eCollectableType::Coin), 25);
    env.config->HUD.CollectableData.clear();
    EXPECT_EQ(storage->GetCollectable(eCollectableType::Coin), -1);
    EXPECT_EQ(StorageManager::CollectableKey(eCollectableType::Coin), "Coin");
}

TEST_F(StorageTest, TheInterstitialCountdownStepsOncePerFullSecondOfUnscaledTimeDroppingTheExcess) {
    // 1/64 s is exact in binary, so 64 frames are exactly one second: not yet more than one.
    env.world->Time().TargetFrameRate(64);
    env.world->Time().TimeScale(4); // the countdown ignores the speed-up
    storage->InterstitialCoolDownCounter = 3;
    std::vector<int> stepFrames;
    // The limit of 400 frames ends the loop should the counter never reach 0.
    for (int frame = 1; frame <= 400 && storage->InterstitialCoolDownCounter > 0; ++frame) {
        const int before = storage->InterstitialCoolDownCounter;
        env.world->Frame();
        if (storage->InterstitialCoolDownCounter != before)
            stepFrames.push_back(frame);
    }
    // 65 frames are 65/64 s, the first total above one second. The sum then starts again from 0,
    // so the next step is at 130; carrying the 1/64 s over would have put it at 129.
    EXPECT_EQ(stepFrames, (std::vector<int>{65, 130, 195}))
        << "each step waits for more than a second; the 1/64 s beyond it is dropped";

    env.world->Frames(200);
    EXPECT_EQ(storage->InterstitialCoolDownCounter, 0) << "nothing counts below 0";
    storage->InterstitialCoolDownCounter = 1;
    // Exactly one second, which is not enough. Had the 200 idle frames before been added up, the
    // counter would have stepped during these.
    env.world->Frames(64);
    EXPECT_EQ(storage->InterstitialCoolDownCounter, 1) << "nothing accumulated while the counter was 0";
    env.world->Frame();
    EXPECT_EQ(storage->InterstitialCoolDownCounter, 0);
}

TEST_F(StorageTest, ClearPlayerPrefsDeletesEveryKey) {
    storage->CoinsAmount(100);
    Prefs::SetString("RateUsLevelsBlackList", "1,2");
    storage->ClearPlayerPrefs();
    EXPECT_TRUE(Prefs::Store().List().empty());
    // The id is gone as well, and reading it does not make a new one; that happens when a manager
    // wakes.
    EXPECT_EQ(storage->InstallationID(), "");
}

TEST_F(StorageTest, ThePersistentPathIsTheFileAddressOfTheSavesFolder) {
    EXPECT_EQ(storage->OpenPersistentPath(), "") << "an in-memory save has no folder";

    // The spaces in the name are there for the escaping check below, and the process id keeps runs
    // at the same time apart.
    const auto dir = std::filesystem::temp_directory_path() / ("bt storage " + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        auto opened = engine::PrefsStore::Open(dir);
        ASSERT_TRUE(opened.store) << opened.error;
        Prefs::Use(opened.store.get());
        const std::string url = storage->OpenPersistentPath();
        // Puts the fixture's store back before the file store is destroyed at the end of this
        // scope. The folder is removed only after that, once the store is closed.
        Prefs::Use(env.prefs.get());
        EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
        EXPECT_NE(url.find("bt%20storage%20"), std::string::npos) << "a space is written %20: " << url;
    }
    std::filesystem::remove_all(dir);
}

TEST_F(StorageTest, WhileTheDiskIsFullTheGameKeepsItsMoneyHearsOnceAndSavesWhenSpaceReturns) {
    bt::test::ScratchDir dir;
    // Commits 1 to 5 fail: the waking writes (launch count, installation id), the two earnings and the
    // first retry; the second retry works.
    auto opened = engine::SqlitePrefsStore::Open(dir.Path(), {.failCommitsFrom = 1, .failCommitsUntil = 5});
    ASSERT_TRUE(opened.store) << opened.error;
    // Selected before Start(), so the writes made on waking already meet the failing commits.
    Prefs::Use(opened.store.get());
    std::vector<bool> events;
    bt_test::Subscription<bool> heard(StorageManager::OnSaveFaultChanged,
                                      [&](bool failing) { events.push_back(failing); });
    StorageManager* game = Start();
    game->AddCollectable(eCollectableType::Coin, 40);
    game->AddCollectable(eCollectableType::Coin, 2);
    EXPECT_EQ(game->CoinsAmount(), 42) << "earning goes on from what was set";
    env.world->Time().TargetFrameRate(64);
    // Four values have failed to reach the disk by now, yet the frame raises a single event:
    // listeners hear that saving fails, not each write that did.
    env.world->Frame();
    EXPECT_EQ(events, std::vector<bool>{true});
    EXPECT_NE(game->SaveFault().find((dir.Path() / "prefs.db").string()), std::string::npos)
        << game->SaveFault();

    env.world->Frames(64); // a second: the retry (commit 3) fails
    EXPECT_EQ(events, std::vector<bool>{true});
    env.world->Frames(64); // the next one works
    EXPECT_EQ(events, (std::vector<bool>{true, false}));
    EXPECT_EQ(game->SaveFault(), "");

    // The manager goes first, then Prefs leaves the store, then the store is closed. What is read
    // below comes from the file as opened anew, not from values still held in memory.
    env.world.reset();
    Prefs::Use(env.prefs.get());
    opened.store.reset();
    auto again = engine::PrefsStore::Open(dir.Path());
    ASSERT_TRUE(again.store) << again.error;
    // Both earnings and the launch made during the fault arrived: 40 + 2 coins and one launch,
    // with nothing lost or counted twice.
    EXPECT_EQ(again.store->GetInt("Coin"), 42);
    EXPECT_EQ(again.store->GetInt("GameLaunchCount"), 1);
    EXPECT_NE(again.store->GetString("InstallationID"), "");
}

TEST_F(StorageTest, AStoredValueOfTheWrongTypeReadsAsTheDefaultAndIsKeptForRescue) {
    struct Case {
        const char* key;
        std::function<void()> store; // the damaged value
        std::function<int()> read;   // through the storage manager
        int expected;                // the default
    };
    // Text where an int belongs, or an int where text belongs. The text \"1500\" would make a good
    // number, but it is not converted: the read gives the default 0.
    const std::vector<Case> cases = {
        {"Coin", [] { Prefs::SetString("Coin", "1500"); }, [&] { return storage->CoinsAmount(); }, 0},
        {"GameLaunchCount", [] { Prefs::SetString("GameLaunchCount", "12"); },
         [&] { return storage->GameLaunchCount(); }, 0},
        {"InstallationID", [] { Prefs::SetInt("InstallationID", 7); },
         [&] { return static_cast<int>(storage->InstallationID().size()); }, 0},
    };
    // The damage is not repaired between rounds, so later rounds wake with the earlier keys still
    // damaged.
    for (const auto& c : cases) {
        c.store();
        const auto before = Prefs::Store().List();
        bt::test::LogCapture log;
        // Assigned to the fixture's pointer because the read functions capture it by reference and
        // have to ask the new manager.
        storage = Start(); // waking counts the launch and makes an id: neither over the damaged value
        EXPECT_EQ(c.read(), c.expected) << c.key;
        EXPECT_NE(log.Text().find(std::string("\"") + c.key + "\""), std::string::npos) << log.Text();
        const auto after = Prefs::Store().List();
        // Gives a missing key a text of its own, so a damaged value that was deleted fails the
        // comparison just as an overwritten one does.
        const auto find = [&](const std::vector<engine::PrefsEntry>& entries) {
            for (const auto& e : entries)
                if (e.key == c.key)
                    return e.value;
            return std::string("absent");
        };
        EXPECT_EQ(find(after), find(before)) << c.key << " was overwritten";
    }
}

} // namespace

namespace {

// The key's row as the store lists it: type and text.
std::string Row(std::string_view key) {
    // The type is part of the row, so the text 3 and the int 3 give different rows and a change of
    // type alone is noticed.
    for (const auto& e : Prefs::Store().List())
        if (e.key == key)
            return std::to_string(static_cast<int>(e.type)) + ":" + e.value;
    return "absent";
}

TEST_F(StorageTest, CountsAndMoneyAreNeverWrittenOverAValueThatCouldNotBeRead) {
    struct Case {
        const char* key;
        std::function<void()> store;  // the value that cannot be read as an int
        std::function<void()> change; // what play does with it
    };
    const std::vector<Case> cases = {
        {"Coin", [] { Prefs::SetString("Coin", "123456"); },
         [&] {
             // All three ways to change money are tried. Setting an amount needs the old one too,
             // to report the difference, so it is held back like adding and subtracting.
             storage->AddCollectable(eCollectableType::Coin, 76);
             storage->SubtractCollectable(eCollectableType::Coin, 5);
             storage->CoinsAmount(50); // the level's top-up
         }},
        {"TotalAttempts", [] { Prefs::SetFloat("TotalAttempts", 2.5f); },
         [&] { storage->GameOverSessionAttempts(storage->GameOverSessionAttempts() + 1); }},
        {"HighScoreLevel", [] { Prefs::SetString("HighScoreLevel", "9"); },
         [&] { storage->CurrentLevel(4); }},
    };
    for (const auto& c : cases) {
        c.store();
        const std::string before = Row(c.key);
        bt::test::LogCapture log;
        c.change();
        // Run a second time so that a message repeated on each refused write would appear twice in
        // the log.
        c.change();
        EXPECT_EQ(Row(c.key), before) << c.key << " was written over";
        const std::string said = std::string("\"") + c.key + "\" holds a value that is not a readable int";
        const std::string text = log.Text();
        EXPECT_NE(text.find(said), std::string::npos) << text;
        // The first and the last place of the message are the same only when it occurs once.
        EXPECT_EQ(text.find(said), text.rfind(said)) << "said more than once: " << text;
        // Once repaired, play writes it again.
        Prefs::SetInt(c.key, 3);
        c.change();
        EXPECT_NE(Prefs::Store().StoredType(c.key), std::nullopt) << c.key;
    }
}

} // namespace
