// A writer killed with SIGKILL at arbitrary moments never loses a value it reported as set and
// never leaves a damaged file.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// bt_prefs_writer on a data folder, its stdout read line by line.
class Writer {
public:
    explicit Writer(const fs::path& dataDir) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        const std::string program = BT_PREFS_WRITER;
        const std::string dir = dataDir.string();
        char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(dir.c_str()), nullptr};
        if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        m_out = fds[0];
    }
    ~Writer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            ::close(m_out);
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    bool Started() const { return m_pid > 0 && m_out >= 0; }

    // The next reported value, or nothing at the end of the output.
    std::optional<int> Next() {
        for (;;) {
            if (const auto nl = m_buffer.find('\n'); nl != std::string::npos) {
                const int value = std::stoi(m_buffer.substr(0, nl));
                m_buffer.erase(0, nl + 1);
                return value;
            }
            char chunk[4096];
            const ssize_t n = ::read(m_out, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return std::nullopt;
            m_buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Kills the process and waits for it; true when SIGKILL is what ended it.
    bool Kill() {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
};

TEST(PrefsCrashTest, KilledWritersLoseNothingTheyReported) {
    bt::test::ScratchDir dir;
    std::mt19937 rng(20240605);
    std::uniform_int_distribution<int> reportsBeforeKill(1, 300);
    int reported = 0; // the last value any writer reported as set
    int stored = 0;   // the counter as last read back, where the next writer carries on
    for (int round = 0; round < 20; ++round) {
        // Every tenth writer dies at once, while it opens the store and recovers the last one's WAL.
        const int killAfter = round % 10 == 9 ? 0 : reportsBeforeKill(rng);
        Writer writer(dir.Path());
        ASSERT_TRUE(writer.Started());
        for (int i = 0; i < killAfter; ++i) {
            const auto value = writer.Next();
            ASSERT_TRUE(value) << "the writer stopped on its own in round " << round;
            ASSERT_EQ(*value, i == 0 ? stored + 1 : reported + 1);
            reported = *value;
        }
        if (round == 0) {
            // A running writer holds the folder against other instances, across processes too.
            auto other = engine::PrefsStore::Open(dir.Path());
            EXPECT_FALSE(other.store);
            EXPECT_NE(other.error.find("in use by another running bouncetrack"), std::string::npos)
                << other.error;
        }
        ASSERT_TRUE(writer.Kill());
        // Reports already in the pipe were sets that had returned before the kill.
        while (const auto value = writer.Next())
            reported = *value;

        EXPECT_EQ(bt::test::IntegrityOf(dir.Path() / "prefs.db"), "ok") << "round " << round;
        auto opened = engine::PrefsStore::Open(dir.Path());
        ASSERT_TRUE(opened.store) << opened.error;
        EXPECT_EQ(opened.notice, "") << "round " << round;
        // The kill may have come after a set and before its report, never before a reported set.
        const int counter = opened.store->GetInt("Counter", -1);
        const float half = opened.store->GetFloat("Half", -1);
        const int text = std::stoi(opened.store->GetString("Text", "-1"));
        const int ceiling = std::max(reported, stored) + 1;
        for (const int seen : {counter, static_cast<int>(half * 2), text}) {
            EXPECT_GE(seen, reported) << "round " << round;
            EXPECT_LE(seen, ceiling) << "round " << round;
        }
        stored = counter;
    }
    EXPECT_GT(reported, 20);
}

} // namespace
