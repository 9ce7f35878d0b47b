// Reloading the configuration when its files change: good edits apply in place, broken ones keep the
// last good values and say why.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game/config/ConfigLoader.h"
#include "game/config/ConfigWatcher.h"

namespace {

using namespace CorvaneSDKSlim;
namespace fs = std::filesystem;

// Each test works in its own directory, named after the running test, on a fresh copy of the good
// configuration that is loaded and registered before the test body runs. The body then makes a
// watcher, edits a file and polls. Registration has to come first, because the tests compare the
// registered instances before and after a reload.
struct ConfigWatchTest : ::testing::Test {
    fs::path dir = fs::path(BT_BINARY_DIR) / "tests/tmp/config_watch" /
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::vector<std::string> reports;
    // Moves forward by two seconds at each Write, so two edits in one test never carry the same
    // time: the first gets the start time plus 2 s, the second plus 4 s.
    fs::file_time_type stamp = fs::file_time_type::clock::now();

    ConfigWatchTest() {
        // Clears what an interrupted run may have left. The copy below uses the default options,
        // which fail on a target file that already exists.
        fs::remove_all(dir);
        fs::create_directories(dir / "config");
        fs::copy(fs::path(BT_SOURCE_DIR) / "tests/data/config/good/config", dir / "config");
        const auto loaded = LoadConfiguration(dir);
        EXPECT_TRUE(loaded.Ok()) << loaded.Describe();
        RegisterConfiguration(loaded);
    }
    ~ConfigWatchTest() override {
        GameConfig::Unregister();
        GameSettings::Unregister();
        fs::remove_all(dir);
    }
    // Rewrites the file and moves its time on explicitly, so the change is seen however coarse the
    // file system's clock is.
    void Write(const char* name, const std::string& text) {
        const fs::path file = dir / "config" / name;
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement. The time must be set after that, or a late flush would overwrite it.
        std::ofstream(file) << text;
        stamp += std::chrono::seconds(2);
        fs::last_write_time(file, stamp);
    }
    ConfigWatcher Watcher() {
        // The callback captures the fixture, so a watcher must not outlive it. Watchers local to a
        // test body are destroyed first.
        return ConfigWatcher(dir, [this](const std::string& m) { reports.push_back(m); });
    }
};

TEST_F(ConfigWatchTest, AGoodEditAppliesAtTheNextReadThroughTheSameInstance) {
    ConfigWatcher watcher = Watcher();
    GameConfig* before = GameConfig::Instance();
    EXPECT_EQ(watcher.Poll(), ConfigWatcher::Result::Unchanged);

    // The text has no Levels section, so an empty list afterwards shows that nothing was merged
    // from the earlier values.
    Write("GameConfig.json", R"({"GamePlay": {"MaxSpeed": 4}})");
    EXPECT_EQ(watcher.Poll(), ConfigWatcher::Result::Reloaded);
    EXPECT_EQ(GameConfig::Instance(), before);
    EXPECT_FLOAT_EQ(GameConfig::Instance()->GamePlay.MaxSpeed, 4);
    EXPECT_TRUE(GameConfig::Instance()->Levels.Levels.empty())
        << "a reload reads over the defaults, not the old values";
    EXPECT_EQ(watcher.Poll(), ConfigWatcher::Result::Unchanged);
}

TEST_F(ConfigWatchTest, ABrokenEditKeepsTheLastGoodValuesAndSaysWhy) {
    ConfigWatcher watcher = Watcher();
    Write("GameSettings.json", R"({"General": {"CultureName": 5}})");
    EXPECT_EQ(watcher.Poll(), ConfigWatcher::Result::Rejected);
    EXPECT_EQ(GameSettings::Instance()->General.GooglePlayId, "com.example.bouncetrack");
    // The other configuration file was not edited, and its values stay as well.
    EXPECT_FLOAT_EQ(GameConfig::Instance()->GamePlay.MaxSpeed, 3);
    ASSERT_EQ(reports.size(), 1u);
    // A report names the file, the JSON path of the bad value and the type that was expected.
    EXPECT_NE(reports[0].find("GameSettings.json: /General/CultureName: expected a string"),
              std::string::npos)
        << reports[0];

    Write("GameSettings.json", R"({"General": {"GooglePlayId": "fixed"}})");
    EXPECT_EQ(watcher.Poll(), ConfigWatcher::Result::Reloaded) << "fixing the file applies it";
    EXPECT_EQ(GameSettings::Instance()->General.GooglePlayId, "fixed");
}

TEST_F(ConfigWatchTest, ADeletedFileIsABrokenEdit) {
    ConfigWatcher watcher = Watcher();
    fs::remove(dir / "config/GameConfig.json");
    EXPECT_EQ(watcher.Poll(), ConfigWatcher::Result::Rejected);
    EXPECT_FLOAT_EQ(GameConfig::Instance()->GamePlay.MaxSpeed, 3);
}

} // namespace
