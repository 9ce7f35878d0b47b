// The track save of the balls: the count and one level per ball, what a shorter save leaves behind,
// missing levels, and the clearing when a level is completed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "game/core/GameManagerBase.h"
#include "game/storage/PlayerProgress.h"
#include "game/storage/StorageManager.h"
#include "tests/game/balls/BallTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

struct PlayerProgressTest : ::testing::Test {
    bt_test::BallTestWorld w;
    PlayerProgress& progress() { return PlayerProgress::Instance(); }
};

TEST_F(PlayerProgressTest, SavesTheCountAndEachLevelAndAShorterSaveRewritesOnlyItsOwn) {
    w.Boot();
    w.FillPipe(3);
    std::vector<Ball*> balls = w.Active();
    // The first ball is left at level 1, so the saved levels 1, 2, 2 also show that the order of
    // the active balls is kept.
    balls[1]->BallLevel(2);
    balls[2]->BallLevel(2);
    progress().SaveBallData(w.Spawner().ActiveBalls);
    EXPECT_EQ(engine::Prefs::GetInt("BallCountData"), 3);
    EXPECT_EQ(engine::Prefs::GetInt("BallLevel0"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("BallLevel1"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("BallLevel2"), 2);
    EXPECT_EQ(progress().LoadBallData(), (std::vector<int>{1, 2, 2}));

    // Only the third ball is saved now, and it lands at index 0 with its level 2. The count drops
    // to 1 and is the only thing that ends the list on loading, because the level keys of the
    // longer save are still there.
    progress().SaveBallData({w.Spawner().ActiveBalls[2]});
    EXPECT_EQ(engine::Prefs::GetInt("BallCountData"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("BallLevel0"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("BallLevel1"), 2) << "beyond the count: left as it was, never read";
    EXPECT_EQ(progress().LoadBallData(), (std::vector<int>{2}));
}

TEST_F(PlayerProgressTest, AMissingLevelWithinTheCountIsLevelOne) {
    // BallLevel0 is left out on purpose: the gap is filled with 1 and does not shift the 3 stored
    // for index 1.
    engine::Prefs::SetInt("BallCountData", 2);
    engine::Prefs::SetInt("BallLevel1", 3);
    EXPECT_EQ(progress().LoadBallData(), (std::vector<int>{1, 3}));
    EXPECT_EQ(progress().BallCountData(), 2);
}

TEST_F(PlayerProgressTest, ALevelCompletionClearsTheTrack) {
    engine::Prefs::SetInt("BallCountData", 4);
    progress().SavePlatformData(3);
    EXPECT_EQ(progress().PlatformCountData(), 3);
    // Raising the event is the only trigger, so the clearing has to come from a subscriber and not
    // from a direct call. Besides emptying both counts it leaves UpgradeReset at 1 in the store.
    GameManagerV1::GameManagerBase::OnLevelCompleted.Raise();
    EXPECT_TRUE(progress().LoadBallData().empty());
    EXPECT_EQ(progress().PlatformCountData(), 0);
    EXPECT_EQ(engine::Prefs::GetInt("UpgradeReset"), 1);
}

TEST_F(PlayerProgressTest, AHugeSavedCountStopsAtTheLimit) {
    // No level keys exist, so each entry up to the limit falls back to level 1. Without the limit
    // a damaged count would ask for a list of two billion entries.
    engine::Prefs::SetInt("BallCountData", 2'000'000'000);
    EXPECT_EQ(progress().LoadBallData().size(), static_cast<size_t>(PlayerProgress::k_MaxSavedBalls));
}

} // namespace
