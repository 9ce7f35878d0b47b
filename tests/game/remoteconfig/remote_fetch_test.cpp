// The remote settings manager with the fetch client against a service the test starts on
// 127.0.0.1: served values are written, wrong-typed ones keep the stored value, a hanging service
// leads to the event with false at the timeout, and the event is raised at most once.
#include <gtest/gtest.h>

#include <mutex>
#include <sstream>

#include <nlohmann/json.hpp>
#include <spdlog/sinks/ostream_sink.h>

#include "game/analytics/AnalyticsManager.h"
#include "game/remoteconfig/RemoteConfigFetchClient.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "tests/game/core/CoreTestWorld.h"
#include "tests/support/LocalHttpServer.h"

namespace {

using namespace CorvaneSDKSlim;
using engine::Prefs;
using testing_support::RunFramesUntil;

// Runs the settings manager and its fetch client, frame by frame, against an HTTP server held by
// the fixture, then feeds canned replies straight to the function that applies them. The server's
// handler records each request and answers with the text and tag the test has put in place, while
// the test steps frames until the update event lands in `raised`. Prefs is the state both halves
// share: values, tag and last fetch time are written there, so a test can prepare a past run or
// check a finished one. Settings and stored keys have to be in place before MakeManager.
constexpr const char* kApiKey = "k3y-only-in-settings";
// The client's clock is pinned to this Unix time in seconds, so the stored fetch time can be
// compared exactly and ages can be written as kNow minus some hours.
constexpr std::int64_t kNow = 1'800'000'000;

// Everything the logger writes while it lives.
class LogCapture {
public:
    LogCapture() : m_sink(std::make_shared<spdlog::sinks::ostream_sink_mt>(m_text)) {
        engine::log::Get().sinks().push_back(m_sink);
    }
    // The logger holds its own shared pointer to the sink, so the sink has to be taken out here;
    // otherwise later log lines would be written into a stream that no longer exists.
    ~LogCapture() { std::erase(engine::log::Get().sinks(), m_sink); }
    std::string Text() const { return m_text.str(); }

private:
    // Declared before the sink, which keeps a reference to it: members are built in this order and
    // destroyed in the reverse one.
    std::ostringstream m_text;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> m_sink;
};

struct RemoteFetchTest : ::testing::Test {
    testing_support::LocalHttpServer server;
    std::mutex mutex;
    std::string served;
    std::string etag; // sent with each reply; a request naming it gets a 304
    // Every request that reached the handler, in order and over the whole test, including those
    // answered 304. It is not cleared between managers, so later rounds compare counts or use the
    // next index.
    std::vector<httplib::Request> requests;
    bt_test::CoreTestWorld env;
    std::vector<bool> raised;
    // Declared after `raised`, so it is destroyed before the vector its callback fills.
    std::unique_ptr<bt_test::Subscription<bool>> sub;
    // Owned by its game object in the scene, not by the fixture. It points at nothing usable after
    // the object is destroyed, until the next MakeManager sets it again.
    RemoteSettingsManager* manager = nullptr;

    RemoteFetchTest() {
        server.Server().Post("/v1/projects/game/namespaces/firebase:fetch",
                             [this](const httplib::Request& req, httplib::Response& res) {
                                 const std::lock_guard lock(mutex);
                                 requests.push_back(req);
                                 // An empty `etag` switches tags off altogether: no 304 and no
                                 // ETag header. With a tag set, a request that names it gets the
                                 // bare status and never sees `served`.
                                 if (!etag.empty() && req.get_header_value("If-None-Match") == etag) {
                                     res.status = 304;
                                     return;
                                 }
                                 if (!etag.empty())
                                     res.set_header("ETag", etag);
                                 res.set_content(served, "application/json");
                             });
        // A second project whose fetch gets no answer. A test reaches it by changing only
        // ProjectId, because the project and the namespace from the settings make up the request
        // path.
        server.Hang("/v1/projects/stuck/namespaces/firebase:fetch");
        server.Start();
        env.settings->RemoteConfig = {server.Url(), "game", kApiKey, "1:42:web:abc", "firebase"};
        sub = std::make_unique<bt_test::Subscription<bool>>(
            RemoteSettingsManager::OnFirebaseRemotConfigUpdated,
            [this](bool updated) { raised.push_back(updated); });
        // Not a fresh install: the device flush has run before.
        Prefs::SetString("FlushDeviceConfig", "1");
        Prefs::SetString("InstallationID", "install-7");
    }

    // Sets the body for the requests that follow. The lock is the one the handler holds while it
    // reads the text.
    void Serve(std::string body) {
        const std::lock_guard lock(mutex);
        served = std::move(body);
    }
    std::size_t RequestCount() {
        const std::lock_guard lock(mutex);
        return requests.size();
    }
    // The manager wakes now; in the first frame the analytics manager says the service is ready,
    // which starts the fetch.
    void MakeManager(long timeoutMs = 5000) {
        // The manager wakes inside AddComponent, so whether it has a fetch client is settled when
        // this line returns, before any frame has run.
        manager = env.Scene().CreateGameObject("Remote").AddComponent<RemoteSettingsManager>();
        // Read before the analytics manager is created below. That one is made once per test and
        // outlives the remote managers, so only the first call can count on its start-up to
        // announce the service.
        const bool firstRun = AnalyticsManager::IsInstanceNull();
        if (firstRun)
            env.Scene().CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
        // Null when the settings name no usable service. Clock and timeout are set before the
        // first frame, so the fetch that starts there already uses them.
        if (RemoteConfigFetchClient* client = manager->FetchClient()) {
            client->UnixClock([] { return kNow; });
            client->TimeoutMs(timeoutMs);
        }
        // A manager made again later hears it again from the analytics manager that stayed.
        if (!firstRun && manager->FetchClient())
            AnalyticsManager::Instance().OnFirebaseInitialized();
    }
    FirebaseRemoteConfig& Values() { return manager->FirebaseRemoteConfig; }
};

TEST_F(RemoteFetchTest, AFetchWritesTheServedValuesAndRaisesTheEventOnce) {
    // Stored beforehand so that the unreadable \"abc\" below has something to spare: reading 30
    // afterwards shows that the stored value survived, not that a default came back.
    Prefs::SetInt("InterstitialCoolDown", 30);
    Serve(R"({"state":"UPDATE","entries":{"MaxContinueAmount":"3","IsBannerEnabled":"true",
              "InterstitialCoolDown":"abc","IsRateUsEnabled":"maybe","ConfigVersion":"2.0",
              "SomethingElse":"ignored"}})");
    // Starts before the manager wakes, so the check for the key at the end covers the start-up
    // lines too.
    const LogCapture log;
    MakeManager();
    ASSERT_NE(manager->FetchClient(), nullptr);
    ASSERT_TRUE(RunFramesUntil(*env.world, [&] { return !raised.empty(); }));
    EXPECT_EQ(raised, std::vector<bool>{true});

    EXPECT_EQ(Values().MaxContinueAmount.Value(), 3);
    EXPECT_TRUE(Values().IsBannerEnabled.Value());
    EXPECT_EQ(Values().ConfigVersion.Value(), "2.0");
    EXPECT_EQ(Values().InterstitialCoolDown.Value(), 30) << "a wrong-typed entry keeps the stored value";
    EXPECT_TRUE(Values().IsRateUsEnabled.Value()) << "a wrong-typed entry keeps the default";
    // With no key in the store, the true read above can only be the default; a refused entry does
    // not write that default either.
    EXPECT_FALSE(Prefs::HasKey("IsRateUsEnabled"));
    EXPECT_FALSE(Prefs::HasKey("SomethingElse"));
    EXPECT_EQ(Prefs::GetString(RemoteConfigFetchClient::kLastFetchTimeKey), std::to_string(kNow));

    // The request: the key as the query parameter, the installation id as the app instance.
    ASSERT_EQ(RequestCount(), 1u);
    EXPECT_EQ(requests[0].get_param_value("key"), kApiKey);
    const auto body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body["appInstanceId"], "install-7");
    EXPECT_EQ(body["appId"], "1:42:web:abc");
    // No installations service on a desktop: the instance id stands in for its token.
    EXPECT_EQ(body["appInstanceIdToken"], "install-7");
    EXPECT_FALSE(requests[0].has_header("If-None-Match")) << "no tag stored yet";

    // 400 frames at 60 a second are 6.7 s, more than twice the 3 s wait.
    env.world->Frames(400); // well past the timeout
    EXPECT_EQ(raised.size(), 1u) << "the timeout does not raise the event again";
    const std::string logged = log.Text();
    EXPECT_NE(logged.find("\"InterstitialCoolDown\""), std::string::npos) << logged;
    EXPECT_NE(logged.find("\"IsRateUsEnabled\""), std::string::npos) << logged;
    EXPECT_EQ(logged.find(kApiKey), std::string::npos) << "the API key is never logged";
}

TEST_F(RemoteFetchTest, AHangingServiceRaisesFalseAtTheTimeoutAndWritesNothing) {
    env.settings->RemoteConfig.ProjectId = "stuck";
    const LogCapture log;
    MakeManager(2000);
    env.world->Frames(170); // 2.83 s of the 3 s wait
    EXPECT_TRUE(raised.empty());
    // 185 frames in all, 3.08 s, so the 3 s limit falls between the two checks.
    env.world->Frames(15);
    EXPECT_EQ(raised, std::vector<bool>{false});

    // The request itself times out later; its failure raises nothing more and writes nothing.
    ASSERT_TRUE(RunFramesUntil(*env.world, [&] { return manager->FetchClient()->Http().InFlight() == 0; }));
    env.world->Frames(10);
    EXPECT_EQ(raised.size(), 1u);
    // Goes through the whole list of remote values, so a default written on failure would show for
    // whichever key it happened to.
    for (const FirebaseValueBase* v : Values().RemoteValues())
        EXPECT_FALSE(v->IsStored()) << v->Key;
    EXPECT_FALSE(Prefs::HasKey(RemoteConfigFetchClient::kLastFetchTimeKey));
    EXPECT_EQ(log.Text().find(kApiKey), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("no answer within 3 s"), std::string::npos) << log.Text();
    EXPECT_NE(log.Text().find("timed out after 2000 ms"), std::string::npos) << log.Text();
}

TEST_F(RemoteFetchTest, TheStoredETagIsSentBackAndA304KeepsTheValues) {
    etag = "\"v7\"";
    Serve(R"({"state":"UPDATE","entries":{"MaxContinueAmount":"3"}})");
    MakeManager();
    ASSERT_TRUE(RunFramesUntil(*env.world, [&] { return !raised.empty(); }));
    EXPECT_EQ(Prefs::GetString(RemoteConfigFetchClient::kETagKey), "\"v7\"");
    // The extra frame lets the destroyed manager go before the next one is made.
    env.Scene().Destroy(manager->gameObject());
    env.world->Frame();

    // The next fetch names the tag; the service has nothing new and answers 304 with no body.
    Prefs::DeleteKey(RemoteConfigFetchClient::kLastFetchTimeKey);
    // The first fetch left its event here; without clearing it the wait below would end before the
    // second fetch had been answered.
    raised.clear();
    MakeManager();
    ASSERT_TRUE(RunFramesUntil(*env.world, [&] { return !raised.empty(); }));
    ASSERT_EQ(RequestCount(), 2u);
    EXPECT_EQ(requests[1].get_header_value("If-None-Match"), "\"v7\"");
    EXPECT_EQ(raised, std::vector<bool>{false}) << "nothing new";
    EXPECT_EQ(Values().MaxContinueAmount.Value(), 3);
    // The key was deleted before this fetch, so the 304 itself wrote the time: an answer with
    // nothing new counts as a good fetch and starts the waiting span again.
    EXPECT_EQ(Prefs::GetString(RemoteConfigFetchClient::kLastFetchTimeKey), std::to_string(kNow));
}

// A store that notes, for every write, whether a write group was open around it.
class GroupWatchingStore final : public engine::PrefsStore {
public:
    std::vector<std::pair<std::string, bool>> writes;

    int GetInt(std::string_view k, int d) const override { return m_inner->GetInt(k, d); }
    float GetFloat(std::string_view k, float d) const override { return m_inner->GetFloat(k, d); }
    std::string GetString(std::string_view k, std::string_view d) const override {
        return m_inner->GetString(k, d);
    }
    // The comma notes the key and the group state first and then passes the write on to the inner
    // store.
    void SetInt(std::string_view k, int v) override { Note(k), m_inner->SetInt(k, v); }
    void SetFloat(std::string_view k, float v) override { Note(k), m_inner->SetFloat(k, v); }
    void SetString(std::string_view k, std::string_view v) override { Note(k), m_inner->SetString(k, v); }
    bool HasKey(std::string_view k) const override { return m_inner->HasKey(k); }
    std::optional<engine::PrefsValueType> StoredType(std::string_view k) const override {
        return m_inner->StoredType(k);
    }
    void DeleteKey(std::string_view k) override { Note(k), m_inner->DeleteKey(k); }
    void DeleteAll() override { m_inner->DeleteAll(); }
    std::vector<engine::PrefsEntry> List() const override { return m_inner->List(); }
    std::filesystem::path Path() const override { return {}; }
    // Groups are only counted here and not passed to the inner store. A depth, not a flag, keeps a
    // nested group from looking closed when its inner part ends.
    void BeginGroup() override { ++m_depth; }
    void EndGroup() override { --m_depth; }

private:
    void Note(std::string_view k) { writes.emplace_back(std::string(k), m_depth > 0); }
    std::unique_ptr<engine::PrefsStore> m_inner = engine::PrefsStore::OpenInMemory();
    int m_depth = 0;
};

TEST(RemoteApplyTest, AReplyIsWrittenInOneGroupSoAKillLeavesAllOrNothing) {
    GroupWatchingStore store;
    engine::Prefs::Use(&store);
    {
        // The record lives in an inner scope, so it is gone before Prefs lets go of the store.
        FirebaseRemoteConfig values;
        engine::HttpResponse reply;
        reply.status = 200;
        reply.body = R"({"state":"UPDATE","entries":{"MaxContinueAmount":"3","IsBannerEnabled":"true",
                        "InterstitialCoolDown":"45","ConfigVersion":"2.0"}})";
        const RemoteConfigFetchResult r = ApplyFetchReply(values, reply);
        EXPECT_EQ(r.changed.size(), 4u);
    }
    engine::Prefs::Use(nullptr);
    // Guards the loop below, which would pass on an empty list. More than four writes are allowed,
    // since a reply may store more than its entries.
    ASSERT_GE(store.writes.size(), 4u);
    for (const auto& [key, grouped] : store.writes)
        EXPECT_TRUE(grouped) << key << " was written outside the reply's group";
}

// A stored tag goes out again as the If-None-Match header, where a line break would end that
// header and begin another. Quoted and weak tags pass; an empty one, one with a space and one of
// 257 characters do not.
TEST(RemoteETagTest, OnlyPrintableTagsAreKeptSoAReplyCannotAddAHeader) {
    for (const auto& [tag, usable] :
         std::vector<std::pair<std::string, bool>>{{"\"abc\"", true},
                                                   {"W/\"1\"", true},
                                                   {"", false},
                                                   {"a\r\nX-Evil: 1", false},
                                                   {"a b", false},
                                                   {std::string(257, 'a'), false}})
        EXPECT_EQ(IsUsableETag(tag), usable) << tag;
}

TEST_F(RemoteFetchTest, AFetchWaitsForFetchTimeSpanHoursSinceTheLastGoodOne) {
    Serve(R"({"state":"UPDATE","entries":{"MaxContinueAmount":"2"}})");
    struct Case {
        std::int64_t lastFetch;
        bool asks;
    };
    // One hour old is too recent, six hours old is due. A time one hour ahead of the clock asks as
    // well, so a clock that was once set forward does not hold fetches back until that time
    // arrives.
    for (const Case c : {Case{kNow - 3600, false}, Case{kNow - 6 * 3600, true}, Case{kNow + 3600, true}}) {
        Prefs::SetString(RemoteConfigFetchClient::kLastFetchTimeKey, std::to_string(c.lastFetch));
        // Removes what an earlier round wrote, so a round that does not ask reads the default 1
        // and one that asks has to fetch the 2 itself.
        Prefs::DeleteKey("MaxContinueAmount");
        raised.clear();
        const std::size_t before = RequestCount();
        MakeManager();
        ASSERT_TRUE(RunFramesUntil(*env.world, [&] { return !raised.empty(); }));
        EXPECT_EQ(RequestCount() - before, c.asks ? 1u : 0u) << c.lastFetch;
        // A skipped fetch still raises the event, with false, so listeners are not left waiting.
        EXPECT_EQ(raised, std::vector<bool>{c.asks}) << c.lastFetch;
        EXPECT_EQ(Values().MaxContinueAmount.Value(), c.asks ? 2 : 1) << c.lastFetch;
        env.Scene().Destroy(manager->gameObject());
        env.world->Frame();
    }
}

TEST_F(RemoteFetchTest, WithoutAServiceThereIsNoClientAndTheEventIsNeverRaised) {
    for (const std::string url : {"", "http://config.example.com"}) { // none, and one that would leak the key
        env.settings->RemoteConfig.Url = url;
        MakeManager();
        EXPECT_EQ(manager->FetchClient(), nullptr) << url;
        env.world->Frames(400);
        EXPECT_TRUE(raised.empty()) << url;
        EXPECT_EQ(RequestCount(), 0u);
        env.Scene().Destroy(manager->gameObject());
        env.world->Frame();
    }
    const auto problem = [](const char* url, const char* key) {
        return RemoteConfigEditor{url, "p", key, "a", "firebase"}.Problem();
    };
    EXPECT_NE(problem("http://config.example.com", "k").find("https"), std::string::npos);
    EXPECT_EQ(problem("http://127.0.0.1:8080", "k"), "");
    EXPECT_NE(problem("https://h", "").find("ApiKey"), std::string::npos);
}

// Replies read without a server: what is written and what is refused as a whole.
TEST(RemoteFetchReplyTest, OddRepliesWriteNothingAndSayWhy) {
    const auto store = engine::PrefsStore::OpenInMemory();
    Prefs::Use(store.get());
    struct Case {
        long status;
        const char* body;
        bool ok;
        const char* error;
    };
    // `ok` tells whether the reply was understood, not whether it brought anything: NO_CHANGE,
    // NO_TEMPLATE and 304 are ok without an update. An empty expected error matches any text, so
    // those rows ask nothing of it.
    const Case cases[] = {
        {200, "not json", false, "not a JSON object"},
        {200, "[1,2]", false, "not a JSON object"},
        {200, R"({"entries":"MaxContinueAmount=3"})", false, "\"entries\""},
        {200, R"({"state":5,"entries":{"MaxContinueAmount":"3"}})", false, "\"state\""},
        {200, R"({"state":"INSTANCE_STATE_UNSPECIFIED","entries":{"MaxContinueAmount":"3"}})", false,
         "state"},
        {200, R"({"state":"NO_CHANGE"})", true, ""},
        {200, R"({"state":"NO_TEMPLATE"})", true, ""},
        {304, "", true, ""},
        {403, R"({"error":{"code":403,"status":"PERMISSION_DENIED","message":"no"}})", false,
         "PERMISSION_DENIED"},
        {500, "oops", false, "HTTP 500"},
    };
    for (const Case& c : cases) {
        FirebaseRemoteConfig values;
        engine::HttpResponse reply;
        reply.status = c.status;
        reply.body = c.body;
        const RemoteConfigFetchResult r = ApplyFetchReply(values, reply);
        EXPECT_EQ(r.ok, c.ok) << c.body;
        EXPECT_FALSE(r.Updated()) << c.body;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.body << ": " << r.error;
        EXPECT_FALSE(Prefs::HasKey("MaxContinueAmount")) << c.body;
    }

    // A non-string entry is one wrong-typed entry, not a broken reply.
    FirebaseRemoteConfig values;
    engine::HttpResponse reply;
    reply.status = 200;
    // The number 3 is refused because entries have to be strings, while its neighbour is still
    // applied. The absent \"state\" does not stop the reply.
    reply.body = R"({"entries":{"MaxContinueAmount":3,"IsBannerEnabled":"true"}})";
    const RemoteConfigFetchResult r = ApplyFetchReply(values, reply);
    EXPECT_TRUE(r.Updated());
    EXPECT_EQ(r.rejected, std::vector<std::string>{"MaxContinueAmount"});
    ASSERT_EQ(r.changed.size(), 1u);
    EXPECT_EQ(r.changed[0].key, "IsBannerEnabled");
    EXPECT_EQ(r.changed[0].before, "false");
    EXPECT_EQ(r.changed[0].after, "true");
    // The store is a local of this test, so Prefs has to drop it before the function returns.
    Prefs::Use(nullptr);
}

} // namespace
