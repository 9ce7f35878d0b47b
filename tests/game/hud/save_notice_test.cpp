// The save notice of the shipped game: a failing save is said on screen once, stays while saving
// fails and gives way to "saved again"; a damaged save moved aside at start is shown for a while.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "engine/scene/World.h"
#include "game/boot/GameWorld.h"
#include "game/hud/SaveNotice.h"
#include "game/hud/UiLayoutCheck.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/boot/TrackWorld.h"

namespace {

using namespace CorvaneSDKSlim;

constexpr int kFps = 64;

class SaveNoticeTest : public ::testing::Test {
protected:
    bt::test::ScratchDir dir;
    bt_test::TrackWorld game;
    engine::PrefsStore::OpenResult save;

    void TearDown() override {
        game.world.reset(); // the scene goes while its store is still there
        engine::Prefs::Use(game.prefs.get());
    }

    // The whole game as the executable builds it, on `save`, with a screen.
    SaveNotice& Boot() {
        engine::Prefs::Use(save.store.get());
        GameWorldOptions options;
        options.fps = kFps;
        options.screen = {{540, 960}};
        options.saveNotice = save.notice;
        game.world = BuildGameWorld(game.content.Startup(), options);
        SaveNotice* notice = game.world->GetScene().FindObjectOfType<SaveNotice>();
        EXPECT_NE(notice, nullptr) << "the shipped content carries the notice";
        return *notice;
    }
    void Seconds(int n) { game.world->Frames(n * kFps); }
};

TEST_F(SaveNoticeTest, AFailingSaveIsSaidOnceAndGivesWayToSavedAgain) {
    ASSERT_TRUE(game.Loaded()) << game.Faults();
    // The first 40 commits fail: the waking writes, the earnings of the first seconds and the retries.
    save = engine::SqlitePrefsStore::Open(dir.Path(), {.failCommitsFrom = 1, .failCommitsUntil = 40});
    ASSERT_TRUE(save.store) << save.error;
    SaveNotice& notice = Boot();
    EXPECT_FALSE(notice.IsShown()) << "nothing is said before the failure is seen";

    game.world->Frame();
    ASSERT_TRUE(notice.IsShown());
    EXPECT_EQ(notice.ShownTitle(), "PROGRESS CANNOT BE SAVED");
    const std::string said = notice.ShownMessage();
    EXPECT_NE(said.find("database or disk is full"), std::string::npos) << said;
    EXPECT_NE(said.find((dir.Path() / "prefs.db").string()), std::string::npos) << said;

    // Every retry fails until the commits run out; the notice stays as it was said meanwhile.
    int failingFrames = 0;
    for (; failingFrames < 120 * kFps && save.store->SaveFault() != ""; ++failingFrames) {
        ASSERT_TRUE(notice.IsShown()) << "frame " << failingFrames;
        ASSERT_EQ(notice.ShownMessage(), said) << "frame " << failingFrames;
        game.world->Frame();
    }
    ASSERT_EQ(save.store->SaveFault(), "");
    EXPECT_GT(failingFrames, 2 * kFps) << "several retries failed";

    game.world->Frame();
    EXPECT_EQ(notice.ShownTitle(), "PROGRESS SAVED AGAIN");
    Seconds(5);
    EXPECT_FALSE(notice.IsShown()) << "the recovery is said for a few seconds";
}

TEST_F(SaveNoticeTest, ADamagedSaveMovedAsideIsShownForAWhileAtStart) {
    ASSERT_TRUE(game.Loaded()) << game.Faults();
    std::ofstream(dir.Path() / "prefs.db", std::ios::binary) << std::string(8192, 'z');
    save = engine::PrefsStore::Open(dir.Path());
    ASSERT_TRUE(save.store) << save.error;
    ASSERT_NE(save.notice, "");
    SaveNotice& notice = Boot();

    game.world->Frame();
    ASSERT_TRUE(notice.IsShown());
    EXPECT_EQ(notice.ShownTitle(), "SAVE DAMAGED: NEW GAME STARTED");
    EXPECT_EQ(notice.ShownMessage(), save.notice);
    Seconds(9);
    EXPECT_TRUE(notice.IsShown());
    Seconds(2);
    EXPECT_FALSE(notice.IsShown());
}

TEST_F(SaveNoticeTest, AGoodStartSaysNothing) {
    ASSERT_TRUE(game.Loaded()) << game.Faults();
    save = engine::PrefsStore::Open(dir.Path());
    ASSERT_TRUE(save.store) << save.error;
    SaveNotice& notice = Boot();
    Seconds(2);
    EXPECT_FALSE(notice.IsShown());
}

// Each named child the notice needs, taken out of the shipped layout, is a fault naming the file.
TEST(SaveNoticeLayoutTest, ALayoutWithoutAChildTheNoticeNamesIsRefused) {
    bt_test::TrackWorld game;
    ASSERT_TRUE(game.Loaded()) << game.Faults();
    std::string shipped;
    {
        std::ifstream in(bt_test::ContentDir() / kNoticesFile);
        shipped.assign(std::istreambuf_iterator<char>(in), {});
    }
    bt::test::ScratchDir dir;
    for (const std::string child : {"Panel", "Title", "Message"}) {
        std::string text = shipped;
        const size_t at = text.find("\"name\": \"" + child + "\"");
        ASSERT_NE(at, std::string::npos) << child;
        text.replace(at, 9 + child.size() + 1, "\"name\": \"Renamed\"");
        const auto file = dir.Path() / "Notices.json";
        std::ofstream(file) << text;
        std::vector<std::string> faults;
        EXPECT_FALSE(LoadUiLayout(file, game.registry, "SaveNotice", faults)) << child;
        ASSERT_FALSE(faults.empty()) << child;
        EXPECT_NE(faults.front().find(file.string() + ": /objects/0/components/2"), std::string::npos)
            << faults.front();
        EXPECT_NE(faults.front().find("\"" + child + "\""), std::string::npos) << faults.front();
    }
}

} // namespace
