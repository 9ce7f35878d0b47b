// The logger's chatter can be switched off; its warnings and errors cannot.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include "engine/core/Log.h"

namespace {

// The logger's switches and sinks outlive a single test, so the fixture records the lines in a
// string sink and puts the shared state back afterwards.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_wasEnabled = engine::log::Enabled();
        m_sink = std::make_shared<spdlog::sinks::ostream_sink_st>(m_lines);
        // Only the level name and the message are written, with no time stamp, so a test can
        // compare the whole text exactly.
        m_sink->set_pattern("%l %v");
        engine::log::AddSink(m_sink);
    }
    void TearDown() override {
        // The sink writes into m_lines, which dies with the fixture. It has to be detached first,
        // or later log calls would write to a dead stream.
        engine::log::RemoveSink(m_sink);
        engine::log::SetEnabled(m_wasEnabled);
        // MutedSaysNothing ends while still muted, and without this the tests after it would
        // record nothing.
        engine::log::Mute(false);
    }
    std::ostringstream m_lines;
    std::shared_ptr<spdlog::sinks::ostream_sink_st> m_sink;
    bool m_wasEnabled = true;
};

TEST_F(LogTest, SwitchedOffKeepsWarningsAndErrors) {
    engine::log::SetEnabled(false);
    engine::log::Info("chatter");
    engine::log::Debug("more chatter");
    engine::log::Warn("a value of the wrong type under {}", "Coin");
    engine::log::Error("a write failed");
    EXPECT_EQ(m_lines.str(), "warning a value of the wrong type under Coin\nerror a write failed\n");
}

TEST_F(LogTest, MutedSaysNothing) {
    engine::log::Mute(true);
    engine::log::Error("a fuzzer's broken input");
    engine::log::SetEnabled(true); // switching chatter on does not unmute
    engine::log::Warn("still nothing");
    EXPECT_EQ(m_lines.str(), "");
}

TEST_F(LogTest, TheLogFileKeepsWarningsOnly) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("bt-log-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    const auto file = engine::log::AddFile(dir / "bouncetrack.log", error);
    ASSERT_TRUE(file) << error;
    // Chatter is switched on, so a missing info line is the doing of the file sink and not of the
    // global switch.
    engine::log::SetEnabled(true);
    engine::log::Info("not for the file");
    engine::log::Warn("saving failed: disk full");
    // The file is read while its sink is still attached, so the warning must already have been
    // flushed to it.
    std::ifstream in(dir / "bouncetrack.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("saving failed: disk full"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("not for the file"), std::string::npos) << text.str();
    engine::log::RemoveSink(file);
    std::filesystem::remove_all(dir);
}

TEST_F(LogTest, AnUnwritableLogFileIsReported) {
    std::string error;
    // Folders cannot be created under /proc, even by root, so opening this path fails for every
    // user.
    EXPECT_FALSE(engine::log::AddFile("/proc/no-such-folder/bouncetrack.log", error));
    EXPECT_NE(error.find("/proc/no-such-folder/bouncetrack.log"), std::string::npos) << error;
}

} // namespace
