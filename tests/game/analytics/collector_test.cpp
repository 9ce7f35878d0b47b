// The GameAnalytics client and its uploader against a collector the test starts on 127.0.0.1,
// which checks every signature and unpacks every body: what a level sends, how each answer of the
// collector treats a batch, and that the secret key never reaches the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsOutbox.h"
#include "game/analytics/CollectorReplies.h"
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
    // The steady clock does not jump when the system time is changed. `done` runs on the test's
    // thread about once a millisecond while the uploader's thread is working, so it should only
    // read state that both threads may touch. After 20 s the result is false, which the callers
    // turn into a failed assertion.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
}

// The default secret is the one the collector checks signatures with; passing another gives
// well-formed requests with signatures it refuses.
GameAnalyticsEndpoint Endpoint(const LocalCollector& collector,
                               std::string secret = LocalCollector::kSecretKey) {
    return {collector.Url(), LocalCollector::kGameKey, std::move(secret)};
}

std::int64_t NowSeconds() {
    return SystemUnixMs() / 1000;
}

// The client and the uploader on an in-memory outbox, sends run by the test on its own thread.
struct UploadFixture : ::testing::Test {
    // The order of these members matters. The client keeps using the outbox and the prefs, so both
    // are declared before it and are destroyed after it. The collector comes first and therefore
    // outlives everything that sends to it.
    LocalCollector collector;
    bt_test::CoreTestWorld env; // the prefs the client keeps its session number in
    std::unique_ptr<AnalyticsOutbox> outbox = AnalyticsOutbox::OpenInMemory();
    GameAnalyticsClient client{*outbox, SystemUnixMs};

    // Starting the session queues one "user" event, so the outbox counts in these tests are one
    // higher than the number of design events: QueueDesign(5) leaves 6.
    UploadFixture() { client.Initialize(); }

    GameAnalyticsUploader Uploader(std::size_t batchSize = 100,
                                   std::string secret = LocalCollector::kSecretKey) {
        GameAnalyticsUploader::Options options;
        options.batchSize = batchSize;
        // One millisecond keeps the tests that let the thread retry by itself short.
        options.retryFirst = milliseconds(1);
        // Returned as a temporary, the uploader is built directly in the caller's variable and is
        // never moved. It refers to the fixture's outbox and must not outlive the fixture.
        return GameAnalyticsUploader(Endpoint(collector, std::move(secret)), *outbox, options);
    }
    // Design events "Test:Event:0" ... after the session's "user" event.
    void QueueDesign(int count) {
        // The index is both the end of the id and the value. Every call starts again at 0, so two
        // calls queue the same ids twice.
        for (int i = 0; i < count; ++i)
            client.AddDesignEvent("Test:Event:" + std::to_string(i), i);
    }
    // The range leaves out `to`: Ids(0, 5) runs from "Test:Event:0" to "Test:Event:4". The "user"
    // event has no id and so never appears in such a list.
    static std::vector<std::string> Ids(int from, int to) {
        std::vector<std::string> ids;
        for (int i = from; i < to; ++i)
            ids.push_back("Test:Event:" + std::to_string(i));
        return ids;
    }
};

TEST_F(UploadFixture, AFailedBatchIsSentAgainAndEveryEventArrivesOnce) {
    QueueDesign(5);
    // Only the first batch is answered with 500; after that the collector judges batches normally
    // again.
    collector.Script({500});
    GameAnalyticsUploader uploader = Uploader();
    // SendNow does not retry a failed batch by itself. It reports retryLater and leaves all 6
    // events in the outbox for the next call.
    const UploadReport failed = uploader.SendNow();
    EXPECT_TRUE(failed.retryLater);
    EXPECT_EQ(failed.accepted, 0u);
    EXPECT_EQ(outbox->Count(), 6u);

    const UploadReport sent = uploader.SendNow();
    EXPECT_FALSE(sent.retryLater);
    EXPECT_EQ(sent.accepted, 6u);
    EXPECT_EQ(outbox->Count(), 0u);
    EXPECT_EQ(collector.AcceptedIds(), Ids(0, 5));
    EXPECT_EQ(collector.Accepted().size(), 6u);
    // The same 6 events were refused once as a batch and accepted once, so the failure neither
    // lost nor doubled any of them.
    EXPECT_EQ(collector.Refused().size(), 6u);
    EXPECT_EQ(collector.BadSignatures(), 0);
}

TEST_F(UploadFixture, OnlyTheEventsTheCollectorRefusesAreDroppedAndCounted) {
    // The collector keeps event id parts to 32 characters; the client allows 64.
    const std::string longPart(40, 'x');
    // The predicate also sees the "user" event, which has no event_id, hence the lookup with a
    // default.
    collector.Refuse(
        [&](const nlohmann::json& e) { return e.value("event_id", "").find(longPart) != std::string::npos; });
    client.AddDesignEvent("Test:Event:0", 0);
    // With 40 characters this part lies between the two limits, so the client queues the event and
    // the collector refuses it. It is third in the queue: batches of 64, 32, 16, 8 and 4 from the
    // front all still contain it, and a batch of 2 is the first without it.
    client.AddDesignEvent("Test:" + longPart, 0);
    QueueDesign(62); // 64 events after the session start and the refused one
    GameAnalyticsUploader uploader = Uploader(64);
    const UploadReport report = uploader.SendNow();
    EXPECT_EQ(report.accepted, 64u);
    EXPECT_EQ(report.rejected, 1u);
    EXPECT_EQ(outbox->Count(), 0u);
    // "Test:Event:0" is expected twice, once from the single call and once from QueueDesign.
    // Comparing whole lists also checks that splitting a batch keeps the order of the queue.
    std::vector<std::string> expected{"Test:Event:0"};
    for (const std::string& id : Ids(0, 62))
        expected.push_back(id);
    EXPECT_EQ(collector.AcceptedIds(), expected);
    // Halving finds it in a handful of requests, and the batches grow back after it.
    EXPECT_LE(collector.Batches(), 20);
    // The drop is also counted in the outbox under the service's name, so the number is still
    // there when the report and the uploader are gone.
    EXPECT_EQ(outbox->Counter(AnalyticsOutbox::RejectedCounter(GameAnalyticsClient::kService)), 1);
}

TEST_F(UploadFixture, TheUploaderThreadRetriesByItselfAfterNetworkAndServerErrors) {
    QueueDesign(3);
    // Two passes fail before the third gets through. Nothing here calls SendNow, so the thread has
    // to come back by itself after each failure.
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
        // A wrong secret makes every signature wrong, which no retry can mend, so the uploader
        // stops instead of backing off.
        const UploadReport report = wrong.SendNow();
        EXPECT_TRUE(report.stopped);
        EXPECT_TRUE(wrong.SendNow().stopped); // and it stays stopped for the run
    }
    EXPECT_EQ(collector.Inits(), 0);
    collector.Enabled(false);
    // Being stopped belongs to one uploader object, so the disabled game needs a fresh one with
    // the right secret.
    GameAnalyticsUploader disabled = Uploader();
    EXPECT_TRUE(disabled.SendNow().stopped);
    EXPECT_TRUE(disabled.SendNow().stopped) << "the answer holds for the run";
    // The value is optional because it stays empty until a readable init reply has come; here the
    // collector really said no.
    EXPECT_EQ(disabled.Enabled(), std::optional<bool>(false));
    EXPECT_EQ(collector.Batches(), 0);
    // The "user" event and the two design events are all kept: stopping ends the sending and does
    // not empty the outbox.
    EXPECT_EQ(outbox->Count(), 3u);
}

TEST_F(UploadFixture, EventsCarryTheDefaultAnnotationsAndTheCollectorsClock) {
    QueueDesign(1);
    GameAnalyticsUploader uploader = Uploader();
    // Read after the events were queued, so their own times may lie slightly before it; the slack
    // of 2 s below covers that as well as the rounding to whole seconds.
    const std::int64_t before = NowSeconds();
    ASSERT_EQ(uploader.SendNow().accepted, 2u);
    const auto events = collector.Accepted();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["category"], "user");
    for (const auto& e : events) {
        for (const char* field : {"v", "user_id", "client_ts", "sdk_version", "os_version", "manufacturer",
                                  "device", "platform", "session_id", "session_num"})
            EXPECT_TRUE(e.contains(field)) << field << " in " << e.dump();
        // Not in the collector's schema: a validating collector would refuse every event.
        EXPECT_FALSE(e.contains("event_uuid")) << e.dump();
        EXPECT_EQ(e["v"], 2);
        EXPECT_EQ(e["session_id"], client.SessionId());
        // The session number is kept in the prefs, which start out empty in this fixture's world,
        // so the first session is number 1.
        EXPECT_EQ(e["session_num"], 1);
        const std::int64_t ts = e["client_ts"];
        // The collector's clock runs kClockAhead seconds ahead of this machine. The uploader
        // learns the difference from the init reply and has to add it to each client_ts; without
        // it the events would fall below this bound.
        EXPECT_GE(ts, before + LocalCollector::kClockAhead - 2);
        EXPECT_LE(ts, NowSeconds() + LocalCollector::kClockAhead + 2);
    }
    EXPECT_EQ(events[1]["event_id"], "Test:Event:0");
    // A value of 0 is sent as a field and not left out.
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
    // An id has one to five parts, none of them empty: "a:b:c:d:e" passes, a sixth part fails, and
    // so does the trailing colon of "ad_show:interstitial:". Spaces, brackets, "!" and "?" are
    // allowed, "@" is not. Checking before queueing keeps such an event from making the collector
    // refuse the batch it travels in.
    for (const Case c : {Case{"RateUs:Yes:None", true}, Case{"a:b:c:d:e", true}, Case{"a:b:c:d:e:f", false},
                         Case{"ad_show:interstitial:", false}, Case{"Level Done (x)!?", true},
                         Case{"ad_show:banner:pl@ce", false}, Case{"", false}}) {
        // The outbox grows from case to case, so each one is judged by the difference it makes.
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
    // A delay of zero means that nothing has failed yet and gives retryFirst. Each further step
    // doubles the last one until retryMax cuts it: 2000, 4000, 8000, then 16000 is held at 10000.
    milliseconds d{0};
    for (int i = 0; i < 5; ++i)
        seen.push_back((d = NextRetryDelay(d, o)).count());
    EXPECT_EQ(seen, (std::vector<long>{2000, 4000, 8000, 10000, 10000}));
}

// The manager with the real client: what a won level sends.
struct ManagerCollectorTest : ::testing::Test {
    // Declared first and so destroyed last: the server is still there while the world goes down
    // with the manager and its uploader.
    LocalCollector collector;
    bt_test::CoreTestWorld env;
    AnalyticsManager* manager = nullptr;
    StorageManager* storage = nullptr;

    void MakeManager() {
        // The keys and the URL have to be in the settings before EndBatch, because the manager
        // builds its real client and uploader from them as it wakes. Only the outbox is replaced,
        // to keep the queue in memory.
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
    // Capturing starts before the manager exists, so that anything logged while it reads its keys
    // is covered too.
    const bt::test::LogCapture log;
    MakeManager();
    ASSERT_NE(manager->Uploader(), nullptr);
    storage->CurrentLevel(7); // the HUD reads "LEVEL 7"
    manager->LevelStarted();
    manager->LevelCompleted();
    // Asks the uploader's thread for a pass now instead of leaving the test to wait for the next
    // one.
    manager->Uploader()->Wake();
    // Counts the GameAnalytics events only. The AppMetrica events stay in the same outbox, so the
    // total would never reach zero.
    ASSERT_TRUE(Eventually([&] { return manager->Outbox()->Count(GameAnalyticsClient::kService) == 0; }));
    std::vector<std::string> sent;
    // The "user" event has no event_id, which is why its expected line ends in a space.
    for (const auto& e : collector.Accepted())
        sent.push_back(e.value("category", "") + " " + e.value("event_id", ""));
    EXPECT_EQ(sent,
              (std::vector<std::string>{"user ", "design LevelStarted:LevelId:07", "progression Start:07",
                                        "design LevelCompleted:LevelId:07", "progression Complete:07"}));
    EXPECT_EQ(collector.Accepted().back()["attempt_num"], 1);
    // AppMetrica has no desktop client: its two level events wait in the outbox.
    EXPECT_EQ(manager->Outbox()->Count("AppMetrica"), 2u);
    EXPECT_EQ(collector.BadSignatures(), 0);
    // The manager is destroyed before the log is searched, so what it writes while shutting down
    // is searched as well.
    env.Scene().Destroy(manager->gameObject());
    env.world->Frame();
    EXPECT_EQ(log.Text().find(LocalCollector::kSecretKey), std::string::npos);
}

// What the collector answers, as the uploader reads it: every field type-checked, no exception.
TEST(CollectorRepliesTest, InitRepliesOfTheWrongShapeAreFailedRequests) {
    // A fixed time makes the expected offsets plain numbers: server_ts 1700000100 minus this gives
    // 100.
    constexpr std::int64_t kNow = 1'700'000'000;
    struct Case {
        const char* body;
        bool ok;
        bool enabled;
        std::optional<std::int64_t> offset;
    };
    // A missing field has a default, so `{}` means enabled with no clock offset. A field that is
    // present with the wrong type fails the whole reply: 1 is not taken for true, nor 1.7e9 for an
    // integer. The extreme numbers guard the subtraction, since the smallest 64-bit value minus
    // kNow would overflow and 18446744073709551615 does not fit a signed 64-bit integer at all.
    for (const Case& c : {
             Case{R"({"enabled":true,"server_ts":1700000100})", true, true, 100},
             Case{R"({"enabled":false})", true, false, std::nullopt},
             Case{R"({})", true, true, std::nullopt},
             Case{R"({"enabled":"yes"})", false, true, std::nullopt},
             Case{R"({"enabled":1})", false, true, std::nullopt},
             Case{R"({"enabled":null})", false, true, std::nullopt},
             Case{R"({"server_ts":"1700000000"})", false, true, std::nullopt},
             Case{R"({"server_ts":1.7e9})", false, true, std::nullopt},
             // Out of range: the reply stands, the clock stays as it was.
             Case{R"({"server_ts":-9223372036854775808})", true, true, std::nullopt},
             Case{R"({"server_ts":9223372036854775807})", true, true, std::nullopt},
             Case{R"({"server_ts":18446744073709551615})", true, true, std::nullopt},
             Case{R"({"server_ts":99999999999})", true, true, std::nullopt},
             Case{R"([true])", false, true, std::nullopt},
             Case{R"(not json)", false, true, std::nullopt},
             Case{"", false, true, std::nullopt},
         }) {
        const InitAnswer a = ReadInitAnswer(c.body, kNow);
        EXPECT_EQ(a.ok, c.ok) << c.body << ": " << a.why;
        // The other fields mean something only in a reply that was read; a failed one has to give
        // a reason instead.
        if (c.ok) {
            EXPECT_EQ(a.enabled, c.enabled) << c.body;
            EXPECT_EQ(a.offsetSeconds, c.offset) << c.body;
        } else {
            EXPECT_FALSE(a.why.empty()) << c.body;
        }
    }
}

TEST(CollectorRepliesTest, EachEventsAnswerKeepsOrDropsAsTheCollectorMeantIt) {
    // Without the third argument the reply has no Retry-After header at all, which is a different
    // case from a header that cannot be read.
    const auto reply = [](long status, std::string body = "{}", std::string retryAfter = "") {
        engine::HttpResponse r;
        r.status = status;
        r.body = std::move(body);
        if (!retryAfter.empty())
            r.headers.emplace_back("retry-after", std::move(retryAfter));
        return r;
    };
    engine::HttpResponse timedOut;
    timedOut.error = engine::HttpError::Timeout;
    struct Case {
        const char* what;
        engine::HttpResponse reply;
        // The size of the batch changes the verdict: the same 400 splits a batch of 10 but rejects
        // a single event, as there is nothing left to split.
        std::size_t events;
        std::size_t bytes;
        BatchVerdict verdict;
        std::optional<long> retryAfter;
    };
    // A non-empty list of errors is the sign that the collector itself judged the events. A 400
    // with an HTML page or an empty list proves nothing about them, so they are kept.
    const std::string listed = R"([{"errors":[{"error_type":"invalid"}],"event":{}}])";
    // A 413 costs a lone event only if it is really too big: 500 bytes wait, 2'000'000 exceed the
    // limit of 1'000'000 and are rejected. Retry-After is taken as seconds or as a date: "30"
    // gives 30, a number too long for any integer is held at 3600, a date in the past gives 0, and
    // "soon" counts as no header.
    for (const Case& c : {
             Case{"200", reply(200, "not even json"), 10, 500, BatchVerdict::Accepted, {}},
             Case{"400 listing, batch", reply(400, listed), 10, 500, BatchVerdict::Split, {}},
             Case{"400 listing, one event", reply(400, listed), 1, 50, BatchVerdict::Rejected, {}},
             Case{"400 without a list",
                  reply(400, "<html>bad gateway</html>"),
                  1,
                  50,
                  BatchVerdict::RetryLater,
                  {}},
             Case{"400 empty list", reply(400, "[]"), 1, 50, BatchVerdict::RetryLater, {}},
             Case{"413 batch", reply(413), 10, 500, BatchVerdict::Split, {}},
             Case{"413 small event", reply(413), 1, 500, BatchVerdict::RetryLater, {}},
             Case{"413 event over the limit", reply(413), 1, 2'000'000, BatchVerdict::Rejected, {}},
             Case{"401", reply(401), 10, 500, BatchVerdict::KeysWrong, {}},
             Case{"429 seconds", reply(429, "", "30"), 10, 500, BatchVerdict::RetryLater, 30},
             Case{"503 huge", reply(503, "", "99999999999999999999999"), 10, 500, BatchVerdict::RetryLater,
                  3600},
             Case{"503 junk", reply(503, "", "soon"), 10, 500, BatchVerdict::RetryLater, {}},
             Case{"503 past date", reply(503, "", "Wed, 21 Oct 2015 07:28:00 GMT"), 10, 500,
                  BatchVerdict::RetryLater, 0},
             Case{"500", reply(500), 10, 500, BatchVerdict::RetryLater, {}},
             Case{"403", reply(403), 10, 500, BatchVerdict::RetryLater, {}},
             Case{"no reply", timedOut, 10, 500, BatchVerdict::RetryLater, {}},
         }) {
        const EventsAnswer a = ReadEventsAnswer(c.reply, c.events, c.bytes, 1'000'000);
        EXPECT_EQ(a.verdict, c.verdict) << c.what << ": " << a.why;
        EXPECT_EQ(a.retryAfter ? std::optional<long>(a.retryAfter->count()) : std::nullopt, c.retryAfter)
            << c.what;
    }
}

TEST_F(UploadFixture, AMalformedInitReplyIsAFailedRequestOnTheUploaderThreadToo) {
    QueueDesign(2);
    // Each body stays in force for every init request of its round, so the uploader never gets as
    // far as sending a batch.
    for (const char* body : {R"({"enabled":"yes"})", R"({"enabled":1})", R"({"server_ts":"x"})"}) {
        collector.InitBody(body);
        GameAnalyticsUploader uploader = Uploader();
        const UploadReport report = uploader.SendNow();
        EXPECT_TRUE(report.retryLater) << body;
        // A malformed reply must not be mistaken for a disabled game. That would stop the uploader
        // for the run, whereas a failed request is tried again, and Enabled() stays unknown.
        EXPECT_FALSE(report.stopped) << body;
        EXPECT_EQ(uploader.Enabled(), std::nullopt) << body;
        // The thread keeps running and backing off instead of ending the process.
        uploader.Start();
        ASSERT_TRUE(Eventually([&] { return uploader.Passes() >= 2; })) << body;
        EXPECT_GT(uploader.RetryDelay().count(), 0) << body;
        uploader.Stop();
    }
    EXPECT_EQ(collector.Batches(), 0);
    EXPECT_EQ(outbox->Count(), 3u);
    collector.InitBody("");
    // These are the "user" event and the two design events, kept through all three rounds of
    // failed requests.
    EXPECT_EQ(Uploader().SendNow().accepted, 3u) << "a sound reply later sends everything";
}

TEST_F(UploadFixture, ACollectorThatAnswers413ToEverythingKeepsTheOutbox) {
    QueueDesign(99); // 100 with the session start
    collector.Always({413, "", ""});
    GameAnalyticsUploader uploader = Uploader(100);
    // Each 413 halves the batch until one small event is left. Since that event cannot be too
    // large, the uploader takes the fault to be the collector's and waits, with nothing rejected.
    const UploadReport report = uploader.SendNow();
    EXPECT_TRUE(report.retryLater);
    EXPECT_EQ(report.rejected, 0u);
    EXPECT_EQ(outbox->Count(), 100u);
    // Halving down to one event, then waiting: a handful of requests, not one per event.
    EXPECT_LE(collector.Batches(), 8);
}

TEST_F(UploadFixture, ACollectorThatRefusesEverythingCostsAFewEventsAtMost) {
    QueueDesign(63);
    collector.Refuse([](const nlohmann::json&) { return true; });
    GameAnalyticsUploader uploader = Uploader(100);
    // Three passes together may lose only kMaxRejectedInARow events. The run of refusals therefore
    // has to carry over from one pass to the next; counted afresh each time, it would let every
    // pass drop that many again.
    for (int pass = 0; pass < 3; ++pass)
        uploader.SendNow();
    EXPECT_EQ(outbox->Count(), 64u - GameAnalyticsUploader::kMaxRejectedInARow);
    EXPECT_LE(collector.Batches(), 3 * 20);
}

TEST_F(UploadFixture, RetryAfterOf429And503IsHonoured) {
    QueueDesign(1);
    for (const char* wait : {"30", "120"}) {
        // The vector's type is spelled out because Script also takes bare status codes, as in
        // Script({500}); here the header value is needed too.
        collector.Script(std::vector<LocalCollector::Reply>{{429, "", wait}});
        GameAnalyticsUploader::Options options;
        // With a first retry of 1 ms, a delay of 30 or 120 s can only have come from the header.
        options.retryFirst = milliseconds(1);
        GameAnalyticsUploader uploader(Endpoint(collector), *outbox, options);
        uploader.Start();
        ASSERT_TRUE(Eventually([&] { return uploader.Passes() >= 1; }));
        EXPECT_EQ(uploader.RetryDelay(), std::chrono::seconds(std::atoi(wait))) << wait;
        // The thread is waiting out that long delay at this point, so Stop is called in the middle
        // of a wait.
        uploader.Stop();
    }
    collector.Script(std::vector<LocalCollector::Reply>{{503, "", "7"}});
    // Called directly, the uploader does not wait: it hands the 7 s to the caller in the report
    // and leaves both events queued.
    const UploadReport report = Uploader().SendNow();
    EXPECT_EQ(report.retryAfter, std::chrono::seconds(7));
    EXPECT_EQ(outbox->Count(), 2u);
}

} // namespace

namespace {

// A run that dies leaves its session open; the next start ends it from the stored annotations,
// with the length up to its last event, and sends it beside the new session's start.
TEST(GameAnalyticsSessionTest, TheSessionOfARunThatDiedIsEndedAtTheNextStart) {
    // Holds the prefs for all three clients below, as a device does from one run to the next;
    // together with the shared outbox it is what a later run can know of an earlier one.
    bt_test::CoreTestWorld env;
    const auto outbox = AnalyticsOutbox::OpenInMemory();
    // Milliseconds. The clients read this variable through a lambda that captures it by reference,
    // so adding to it moves their clock without any waiting.
    std::int64_t now = 1'800'000'000'000;
    std::string deadSession;
    {
        GameAnalyticsClient dying(*outbox, [&] { return now; });
        dying.Initialize();
        deadSession = dying.SessionId();
        now += 30'000;
        dying.AddDesignEvent("Test:Late", 0);
        now += 2'000; // within the mark interval: the length counts to the last mark
        dying.AddDesignEvent("Test:Last", 0);
        // The process dies here: no EndSession.
    }
    // Ten minutes pass between the two runs. They must not count towards the length of the dead
    // session.
    now += 600'000;
    GameAnalyticsClient next(*outbox, [&] { return now; });
    next.Initialize();
    std::vector<nlohmann::json> ends;
    std::int64_t endCreatedMs = 0;
    for (const OutboxEvent& e : outbox->Oldest(GameAnalyticsClient::kService, 100))
        if (const auto j = nlohmann::json::parse(e.body); j["category"] == "session_end") {
            ends.push_back(j);
            endCreatedMs = e.createdMs;
        }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["session_id"], deadSession);
    EXPECT_EQ(ends[0]["session_num"], 1);
    // The last mark was set by "Test:Late" at 1'800'000'030'000, 30'000 ms after the start.
    // "Test:Last" came 2 s later without a new mark, so the length is 30 and not 32.
    EXPECT_EQ(ends[0]["length"], 30);
    EXPECT_EQ(endCreatedMs, 1'800'000'030'000) << "its client_ts is the time of its last mark";

    // A session that ends properly leaves nothing to end at the next start.
    next.EndSession();
    GameAnalyticsClient third(*outbox, [&] { return now; });
    third.Initialize();
    std::size_t allEnds = 0;
    for (const OutboxEvent& e : outbox->Oldest(GameAnalyticsClient::kService, 100))
        allEnds += nlohmann::json::parse(e.body)["category"] == "session_end";
    // One end belongs to the run that died and one to the proper EndSession. A third would mean
    // that the last start had ended a closed session again.
    EXPECT_EQ(allEnds, 2u);
}

} // namespace
