// The outbox keeps what was appended across a reopen and a kill, deletes only what it is told,
// and drops the oldest events first once it is over its cap.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>

#include <sqlite3.h>

#include "game/analytics/AnalyticsOutbox.h"
#include "game/analytics/GameAnalyticsClient.h"
#include "game/analytics/GameAnalyticsUploader.h"
#include "game/analytics/OutboxClients.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/analytics/LocalCollector.h"

// The environment of this process, handed on to the sender when it is spawned.
extern char** environ;

namespace {

using namespace CorvaneSDKSlim;

std::vector<std::string> Bodies(const AnalyticsOutbox& outbox) {
    std::vector<std::string> out;
    // An empty service name asks for the events of all services, oldest first.
    for (const OutboxEvent& e : outbox.Oldest({}, 100))
        out.push_back(e.body);
    return out;
}

TEST(OutboxTest, OverTheCapTheOldestEventsAreDroppedAndCounted) {
    const bt::test::LogCapture log;
    const auto outbox = AnalyticsOutbox::OpenInMemory(3);
    for (const char* body : {"1", "2", "3", "4", "5"})
        outbox->Append("S", body, 0);
    EXPECT_EQ(Bodies(*outbox), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(outbox->Counter(AnalyticsOutbox::kDroppedOverCap), 2);
    EXPECT_NE(log.Text().find("its cap; dropped the"), std::string::npos) << log.Text();
    outbox->Cap(1);
    EXPECT_EQ(Bodies(*outbox), std::vector<std::string>{"5"});
    EXPECT_EQ(outbox->Counter(AnalyticsOutbox::kDroppedOverCap), 4);
}

// Services that never send (no desktop client) fill only their own cap: a long run of them cannot
// push out one GameAnalytics event, and over their cap they lose their own oldest.
TEST(OutboxTest, ServicesWithoutAClientNeverPushOutTheEventsOfOneThatSends) {
    const auto outbox = AnalyticsOutbox::OpenInMemory(4);
    OutboxAppMetricaClient metrica(*outbox, [] { return std::int64_t{0}; });
    outbox->ServiceCap(OutboxAppMetricaClient::kService, 3); // kNoClientCap, scaled down
    for (int i = 0; i < 3; ++i)
        outbox->Append("GameAnalytics", "ga" + std::to_string(i), 0);
    for (int i = 0; i < 50; ++i)
        metrica.ReportEvent("e" + std::to_string(i), {});
    EXPECT_EQ(outbox->Count("GameAnalytics"), 3u);
    EXPECT_EQ(outbox->Count("AppMetrica"), 3u);
    EXPECT_NE(outbox->Oldest("AppMetrica", 1).at(0).body.find("e47"), std::string::npos) << "the newest stay";
    EXPECT_EQ(outbox->Counter(AnalyticsOutbox::kDroppedOverCap), 47);
    // The default cap still holds for the sending service, by itself.
    for (int i = 3; i < 6; ++i)
        outbox->Append("GameAnalytics", "ga" + std::to_string(i), 0);
    EXPECT_EQ(outbox->Count("GameAnalytics"), 4u);
    EXPECT_EQ(outbox->Count(), 7u);
    // Counts follow deletes, so a sent batch makes room again.
    std::vector<std::int64_t> seqs;
    for (const OutboxEvent& e : outbox->Oldest("GameAnalytics", 2))
        seqs.push_back(e.seq);
    outbox->Delete(seqs);
    outbox->Append("GameAnalytics", "ga6", 0);
    EXPECT_EQ(outbox->Count("GameAnalytics"), 3u);
    EXPECT_EQ(outbox->Counter(AnalyticsOutbox::kDroppedOverCap), 49);
}

// Another writer holds the file (as a flush in another process would): the event made meanwhile
// waits in memory and reaches the file, in its order, once the file can be written again.
TEST(OutboxTest, EventsMadeWhileTheFileRefusesWritesAreKeptAndWrittenLater) {
    const bt::test::LogCapture log;
    bt::test::ScratchDir dir;
    std::string error;
    const auto outbox = AnalyticsOutbox::Open(dir.Path(), error);
    ASSERT_TRUE(outbox) << error;
    outbox->Append("S", "1", 0);
    ASSERT_TRUE(outbox->RetryPending()) << "committed before the other writer comes";
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.Path() / AnalyticsOutbox::kFileName).c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(outbox->Append("S", "2", 0).empty()) << "the event is taken, if not yet written";
    outbox->Append("S", "3", 0);
    EXPECT_EQ(outbox->PendingCount(), 2u);
    EXPECT_EQ(Bodies(*outbox), std::vector<std::string>{"1"});
    EXPECT_NE(log.Text().find("kept in memory"), std::string::npos) << log.Text();
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(outbox->RetryPending());
    EXPECT_EQ(Bodies(*outbox), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(outbox->PendingCount(), 0u);
}

TEST(OutboxTest, EventsStayAcrossAReopenUntilDeletedEachWithItsOwnId) {
    bt::test::ScratchDir dir;
    std::string error;
    // Kept beyond the inner scope, which closes the first outbox before the same folder is opened
    // again.
    std::vector<std::int64_t> seqs;
    {
        const auto outbox = AnalyticsOutbox::Open(dir.Path(), error);
        ASSERT_TRUE(outbox) << error;
        for (const char* service : {"GameAnalytics", "AppMetrica", "GameAnalytics"})
            ASSERT_FALSE(outbox->Append(service, "{}", 1).empty());
        for (const OutboxEvent& e : outbox->Oldest("GameAnalytics", 10))
            seqs.push_back(e.seq);
    }
    const auto outbox = AnalyticsOutbox::Open(dir.Path(), error);
    ASSERT_TRUE(outbox) << error;
    EXPECT_EQ(outbox->Count(), 3u);
    // The services come sorted by name, not in the order of their first event: GameAnalytics was
    // appended first.
    EXPECT_EQ(outbox->Services(),
              (std::vector<std::pair<std::string, std::size_t>>{{"AppMetrica", 1}, {"GameAnalytics", 2}}));
    std::set<std::string> ids;
    for (const OutboxEvent& e : outbox->Oldest({}, 10))
        ids.insert(e.id);
    EXPECT_EQ(ids.size(), 3u);
    // Only the first of the two GameAnalytics events is deleted. Its number was read before the
    // reopen and still points to the same event.
    EXPECT_EQ(outbox->Delete(std::span(seqs).first(1)), 1u);
    EXPECT_EQ(outbox->Count("GameAnalytics"), 1u);
    EXPECT_EQ(outbox->Count(), 2u);
}

TEST(OutboxTest, TheFilesAre0600WhateverTheUmaskAndALinkIsNotFollowed) {
    bt::test::ScratchDir dir;
    const mode_t old = ::umask(0);
    std::string error;
    {
        const auto outbox = AnalyticsOutbox::Open(dir.Path(), error);
        ::umask(old);
        ASSERT_TRUE(outbox) << error;
        ASSERT_FALSE(outbox->Append("GameAnalytics", "{}", 1).empty());
        for (const char* suffix : {"", "-wal"}) {
            const auto file = dir.Path() / (std::string(AnalyticsOutbox::kFileName) + suffix);
            EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::mask,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << file;
        }
    }
    bt::test::ScratchDir planted;
    std::filesystem::create_symlink(planted.Path() / "elsewhere.db",
                                    planted.Path() / AnalyticsOutbox::kFileName);
    EXPECT_FALSE(AnalyticsOutbox::Open(planted.Path(), error));
    EXPECT_NE(error.find("symbolic link"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(planted.Path() / "elsewhere.db"));
}

TEST(OutboxTest, AnOutboxInMemoryMakesNoFile) {
    bt::test::ScratchDir dir;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const auto outbox = AnalyticsOutbox::OpenInMemory();
    std::filesystem::current_path(old);
    ASSERT_TRUE(outbox);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(OutboxTest, AFolderThatCannotHoldTheFileIsReportedByName) {
    bt::test::ScratchDir dir;
    // A plain file stands where the outbox expects a folder, so opening has to fail, and the
    // message has to contain this path.
    const auto blocker = dir.Path() / "file";
    { std::ofstream(blocker) << "x"; }
    std::string error;
    EXPECT_FALSE(AnalyticsOutbox::Open(blocker, error));
    EXPECT_NE(error.find(blocker.string()), std::string::npos) << error;
}

// bt_analytics_sender, run to its end (or its kill).
int RunSender(const std::filesystem::path& dir, const std::string& url, int events, const char* step,
              int at) {
    const std::string program = BT_ANALYTICS_SENDER;
    std::vector<std::string> args{
        program, dir.string(),      url, bt_test::kCollectorSecretKey, std::to_string(events),
        step,    std::to_string(at)};
    std::vector<char*> argv;
    // The pointers are taken only once args is complete, since adding to it could move the
    // strings. posix_spawn wants the list to end with a null pointer.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // This is the raw wait status, not an exit code; the caller takes it apart with WIFSIGNALED
    // and WTERMSIG.
    return status;
}

TEST(OutboxKillTest, AKilledSenderResumesFromTheOutboxAndLosesNothing) {
    constexpr int kEvents = 10; // with the session's "user" event: four batches of three
    struct Case {
        const char* step;
        int at;
        std::size_t repeated; // events the collector gets twice: the batch in flight at the kill
    };
    for (const Case c : {Case{"answered", 1, 3}, Case{"answered", 3, 3}, Case{"deleted", 2, 0}}) {
        bt_test::LocalCollector collector;
        bt::test::ScratchDir dir;
        const int status = RunSender(dir.Path(), collector.Url(), kEvents, c.step, c.at);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << c.step << c.at << " status " << status;

        std::string error;
        const auto outbox = AnalyticsOutbox::Open(dir.Path(), error);
        ASSERT_TRUE(outbox) << error;
        GameAnalyticsUploader resumed(
            {collector.Url(), bt_test::kCollectorGameKey, bt_test::kCollectorSecretKey}, *outbox, {});
        resumed.SendNow();
        EXPECT_EQ(outbox->Count(), 0u);

        // Each event is one of a kind (the session start, or its own design id); the outbox's row
        // id stays out of the sent event, which carries only the collector's fields.
        std::multiset<std::string> uuids;
        std::set<std::string> designs;
        for (const auto& e : collector.Accepted()) {
            EXPECT_FALSE(e.contains("event_uuid")) << e.dump();
            uuids.insert(e.value("category", "") + " " + e.value("event_id", ""));
            if (e.value("category", "") == "design")
                designs.insert(e.value("event_id", ""));
        }
        EXPECT_EQ(designs.size(), static_cast<std::size_t>(kEvents)) << c.step << c.at;
        EXPECT_EQ(std::set<std::string>(uuids.begin(), uuids.end()).size(), kEvents + 1u) << c.step << c.at;
        EXPECT_EQ(uuids.size() - (kEvents + 1u), c.repeated) << c.step << c.at;
    }
}

} // namespace
