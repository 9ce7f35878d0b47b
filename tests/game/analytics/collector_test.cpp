// The GameAnalytics client and its uploader against a collector the test starts on 127.0.0.1,
// which checks every signature and unpacks every body: what a level sends, how each answer of the
// collector treats a batch, and that the secret key never reaches the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsOutbox.h"
#include "game/analytics/GameAnalyticsClient.h"
#include "game/analytics/GameAnalyticsUploader.h"
#include "game/storage/StorageManager.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/analytics/LocalCollector.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::LocalCollector;
using std::chrono::milliseconds;

// Waits for a condition another thread makes true; the bound only keeps a broken test from hanging.
template <class F>
bool Eventually(F done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
}

GameAnalyticsEndpoint Endpoint(const LocalCollector& collector,
                               std::string secret = LocalCollector::kSecretKey) {
    return {collector.Url(), LocalCollector::kGameKey, std::move(secret)};
}

std::int64_t NowSeconds() {
    return SystemUnixMs() / 1000;
}

// The client and the uploader on an in-memory outbox, sends run by the test on its own thread.
struct UploadFixture : ::testing::Test {
    LocalCollector collector;
    bt_test::CoreTestWorld env; // the prefs the client keeps its session number in
    std::unique_ptr<AnalyticsOutbox> outbox = AnalyticsOutbox::OpenInMemory();
    GameAnalyticsClient client{*outbox, SystemUnixMs};

    UploadFixture() { client.Initialize(); }

    GameAnalyticsUploader Uploader(std::size_t batchSize = 100,
                                   std::string secret = LocalCollector::kSecretKey) {
        GameAnalyticsUploader::Options options;
        options.batchSize = batchSize;
        options.retryFirst = milliseconds(1);
        return GameAnalyticsUploader(Endpoint(collector, std::move(secret)), *outbox, options);
    }
    // Design events "Test:Event:0" ... after the session's "user" event.
    void QueueDesign(int count) {
        for (int i = 0; i < count; ++i)
            client.AddDesignEvent("Test:Event:" + std::to_string(i), i);
    }
    static std::vector<std::string> Ids(int from, int to) {
        std::vector<std::string> ids;
        for (int i = from; i < to; ++i)
            ids.push_back("Test:Event:" + std::to_string(i));
        return ids;
    }
};

TEST_F(UploadFixture, AFailedBatchIsSentAgainAndEveryEventArrivesOnce) {
    QueueDesign(5);
    collector.Script({500});
    GameAnalyticsUploader uploader = Uploader();
    const UploadReport failed = uploader.SendNow();
    EXPECT_TRUE(failed.retryLater);
    EXPECT_EQ(failed.accepted, 0u);
    EXPECT_EQ(outbox->Count(), 6u);

    const UploadReport sent = uploader.SendNow();
    EXPECT_FALSE(sent.retryLater);
    EXPECT_EQ(sent.accepted, 6u);
    EXPECT_EQ(outbox->Count(), 0u);
    EXPECT_EQ(collector.AcceptedIds(), Ids(0, 5));
    std::set<std::string> uuids;
    for (const auto& e : collector.Accepted())
        uuids.insert(e.value("event_uuid", ""));
    EXPECT_EQ(uuids.size(), 6u);
    EXPECT_EQ(collector.Refused().size(), 6u);
    EXPECT_EQ(collector.BadSignatures(), 0);
}

TEST_F(UploadFixture, ARejectedBatchIsDroppedAndCountedAndTheOthersArrive) {
    QueueDesign(5); // batches of two: [user, 0] [1, 2] [3, 4]
    collector.Script({200, 400, 200});
    GameAnalyticsUploader uploader = Uploader(2);
    const UploadReport report = uploader.SendNow();
    EXPECT_EQ(report.accepted, 4u);
    EXPECT_EQ(report.rejected, 2u);
    EXPECT_EQ(outbox->Count(), 0u);
    EXPECT_EQ(collector.AcceptedIds(),
              (std::vector<std::string>{"Test:Event:0", "Test:Event:3", "Test:Event:4"}));
    EXPECT_EQ(outbox->Counter(AnalyticsOutbox::RejectedCounter(GameAnalyticsClient::kService)), 2);
}

TEST_F(UploadFixture, TheUploaderThreadRetriesByItselfAfterNetworkAndServerErrors) {
    QueueDesign(3);
    collector.Script({503, 500});
    GameAnalyticsUploader uploader = Uploader();
    uploader.Start();
    ASSERT_TRUE(Eventually([&] { return outbox->Count() == 0; }));
    uploader.Stop();
    EXPECT_EQ(collector.AcceptedIds(), Ids(0, 3));
}

TEST_F(UploadFixture, WrongKeysOrADisabledGameSendNothingAndKeepEverything) {
    QueueDesign(2);
    {
        GameAnalyticsUploader wrong = Uploader(100, "not-the-secret");
        const UploadReport report = wrong.SendNow();
        EXPECT_TRUE(report.stopped);
        EXPECT_TRUE(wrong.SendNow().stopped); // and it stays stopped for the run
    }
    EXPECT_EQ(collector.Inits(), 0);
    collector.Enabled(false);
    GameAnalyticsUploader disabled = Uploader();
    EXPECT_TRUE(disabled.SendNow().stopped);
    EXPECT_TRUE(disabled.SendNow().stopped) << "the answer holds for the run";
    EXPECT_EQ(disabled.Enabled(), std::optional<bool>(false));
    EXPECT_EQ(collector.Batches(), 0);
    EXPECT_EQ(outbox->Count(), 3u);
}

TEST_F(UploadFixture, EventsCarryTheDefaultAnnotationsAndTheCollectorsClock) {
    QueueDesign(1);
    GameAnalyticsUploader uploader = Uploader();
    const std::int64_t before = NowSeconds();
    ASSERT_EQ(uploader.SendNow().accepted, 2u);
    const auto events = collector.Accepted();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["category"], "user");
    for (const auto& e : events) {
        for (const char* field : {"v", "user_id", "client_ts", "sdk_version", "os_version", "manufacturer",
                                  "device", "platform", "session_id", "session_num", "event_uuid"})
            EXPECT_TRUE(e.contains(field)) << field << " in " << e.dump();
        EXPECT_EQ(e["v"], 2);
        EXPECT_EQ(e["session_id"], client.SessionId());
        EXPECT_EQ(e["session_num"], 1);
        const std::int64_t ts = e["client_ts"];
        EXPECT_GE(ts, before + LocalCollector::kClockAhead - 2);
        EXPECT_LE(ts, NowSeconds() + LocalCollector::kClockAhead + 2);
    }
    EXPECT_EQ(events[1]["event_id"], "Test:Event:0");
    EXPECT_EQ(events[1]["value"], 0.0);
}

TEST(GameAnalyticsNamesTest, EventIdsTheCollectorWouldRefuseAreNotQueued) {
    bt_test::CoreTestWorld env;
    const auto outbox = AnalyticsOutbox::OpenInMemory();
    GameAnalyticsClient client(*outbox, SystemUnixMs);
    client.Initialize();
    struct Case {
        const char* id;
        bool queued;
    };
    for (const Case c : {Case{"RateUs:Yes:None", true}, Case{"a:b:c:d:e", true}, Case{"a:b:c:d:e:f", false},
                         Case{"ad_show:interstitial:", false}, Case{"Level Done (x)!?", true},
                         Case{"ad_show:banner:pl@ce", false}, Case{"", false}}) {
        const std::size_t before = outbox->Count();
        client.AddDesignEvent(c.id, 0);
        EXPECT_EQ(outbox->Count() - before, c.queued ? 1u : 0u) << c.id;
    }
}

TEST(GameAnalyticsRetryTest, DelaysGrowUpToTheMax) {
    GameAnalyticsUploader::Options o;
    o.retryFirst = milliseconds(2000);
    o.retryMax = milliseconds(10000);
    std::vector<long> seen;
    milliseconds d{0};
    for (int i = 0; i < 5; ++i)
        seen.push_back((d = NextRetryDelay(d, o)).count());
    EXPECT_EQ(seen, (std::vector<long>{2000, 4000, 8000, 10000, 10000}));
}

// The manager with the real client: what a won level sends.
struct ManagerCollectorTest : ::testing::Test {
    LocalCollector collector;
    bt_test::CoreTestWorld env;
    AnalyticsManager* manager = nullptr;
    StorageManager* storage = nullptr;

    void MakeManager() {
        env.settings->Analytics.GameAnalyticsGameKey = LocalCollector::kGameKey;
        env.settings->Analytics.GameAnalyticsSecretKey = LocalCollector::kSecretKey;
        env.settings->Analytics.GameAnalyticsUrl = collector.Url();
        auto& scene = env.Scene();
        scene.BeginBatch();
        storage = scene.CreateGameObject("Storage").AddComponent<StorageManager>();
        manager = scene.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
        manager->UseOutbox(AnalyticsOutbox::OpenInMemory());
        scene.EndBatch();
    }
};

TEST_F(ManagerCollectorTest, ALevelCompletedSendsTheProgressionEventsWithTheTwoDigitLabel) {
    const bt::test::LogCapture log;
    MakeManager();
    ASSERT_NE(manager->Uploader(), nullptr);
    storage->CurrentLevel(7); // the HUD reads "LEVEL 7"
    manager->LevelStarted();
    manager->LevelCompleted();
    manager->Uploader()->Wake();
    ASSERT_TRUE(Eventually([&] { return manager->Outbox()->Count(GameAnalyticsClient::kService) == 0; }));
    std::vector<std::string> sent;
    for (const auto& e : collector.Accepted())
        sent.push_back(e.value("category", "") + " " + e.value("event_id", ""));
    EXPECT_EQ(sent,
              (std::vector<std::string>{"user ", "design LevelStarted:LevelId:07", "progression Start:07",
                                        "design LevelCompleted:LevelId:07", "progression Complete:07"}));
    EXPECT_EQ(collector.Accepted().back()["attempt_num"], 1);
    // AppMetrica has no desktop client: its two level events wait in the outbox.
    EXPECT_EQ(manager->Outbox()->Count("AppMetrica"), 2u);
    EXPECT_EQ(collector.BadSignatures(), 0);
    env.Scene().Destroy(manager->gameObject());
    env.world->Frame();
    EXPECT_EQ(log.Text().find(LocalCollector::kSecretKey), std::string::npos);
}

} // namespace
