// The manager's rules, with a client that records what GameAnalytics would get: names and labels,
// which checks each event passes, and when the app-launch event goes out.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsOutbox.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;

// Writes one text line per reported call into a vector the fixture owns, so a test can compare the
// whole ordered history with a single expectation. `sent` is dereferenced without a check and must
// be set before the client is handed over. The three lists of available dimensions leave no line.
struct RecordingGA final : IGameAnalyticsClient {
    std::vector<std::string>* sent = nullptr;
    void SetAvailableCustomDimensions01(std::vector<std::string>) override {}
    void SetAvailableCustomDimensions02(std::vector<std::string>) override {}
    void SetAvailableCustomDimensions03(std::vector<std::string>) override {}
    void SetCustomDimension01(const std::string& v) override { sent->push_back("dimension01 " + v); }
    void Initialize() override { sent->push_back("init"); }
    int ErrorAllowance() const override { return allowance; }
    void ErrorAllowance(int count) override { allowance = count; }
    void AddDesignEvent(const std::string& id, double value) override {
        // Zero adds nothing to the line and other values are cut to whole numbers: ("Cat:Act", 3)
        // is recorded as "design Cat:Act 3", ("Cat", 0) as "design Cat".
        sent->push_back("design " + id + (value != 0 ? " " + std::to_string(static_cast<long>(value)) : ""));
    }
    void AddProgressionEvent(eGAProgressionStatus s, const std::string& p) override {
        // Every status but Start is recorded as "End", so these lines do not tell a failed level
        // from a completed one.
        sent->push_back(std::string("progression ") + (s == eGAProgressionStatus::Start ? "Start" : "End") +
                        ":" + p);
    }
    void AddErrorEvent(eGAErrorSeverity, const std::string& message) override {
        sent->push_back("error " + message);
    }
    // Starts at 0, so the 100 that the exception test reads was set while the manager was being
    // built.
    int allowance = 0;
};

// The two pointers do not own anything: the objects belong to the scene in `env`, and both stay
// null until MakeManager has run.
struct AnalyticsManagerTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    std::vector<std::string> sent;
    AnalyticsManager* manager = nullptr;
    StorageManager* storage = nullptr;

    // `services`: the bit flags; the manager wakes at the end of the call.
    void MakeManager(int services = static_cast<int>(eAnalyticsServices::ALL)) {
        auto& scene = env.Scene();
        // Nothing wakes before EndBatch, so the service bits, the recording client and the
        // in-memory outbox are all in place when the manager starts up. Set after EndBatch, they
        // would come too late for its start.
        scene.BeginBatch();
        storage = scene.CreateGameObject("Storage").AddComponent<StorageManager>();
        storage->CurrentLevel(1); // as the game manager sets it at start: the first track
        manager = scene.CreateGameObject("Analytics").AddComponent<AnalyticsManager>();
        manager->AnalyticsServices = services;
        auto ga = std::make_unique<RecordingGA>();
        // Must come before the move into `clients`: from then on the manager owns the client, and
        // tests reach it through GameAnalyticsClient().
        ga->sent = &sent;
        AnalyticsClientSet clients;
        clients.gameAnalytics = std::move(ga);
        manager->UseClients(std::move(clients));
        manager->UseOutbox(AnalyticsOutbox::OpenInMemory());
        scene.EndBatch();
        sent.clear(); // the init of the session
    }
    // The AppMetrica events waiting in the outbox, as JSON.
    std::vector<nlohmann::json> AppMetrica() const {
        // Reading leaves the events in the outbox. Only the 100 oldest come back, far more than a
        // test here queues, and a body that is not JSON throws and fails the test.
        std::vector<nlohmann::json> out;
        for (const OutboxEvent& e : manager->Outbox()->Oldest("AppMetrica", 100))
            out.push_back(nlohmann::json::parse(e.body));
        return out;
    }
};

TEST_F(AnalyticsManagerTest, LevelLabelsHaveAtLeastTwoDigits) {
    MakeManager();
    struct Case {
        bool zeroBased;
        int stored;
        const char* label;
    };
    for (const Case c : {Case{true, 1, "02"}, Case{false, 1, "01"}, Case{true, 6, "07"},
                         Case{false, 12, "12"}, Case{true, 122, "123"}}) {
        // Both inputs change on a manager that is already awake, so the label has to be worked out
        // at each call. Zero-based counting adds one before padding: stored 6 becomes 7 and reads
        // "07", while 122 becomes "123" and needs no padding.
        manager->IsCurrentLevelZeroBased = c.zeroBased;
        storage->CurrentLevel(c.stored);
        EXPECT_EQ(manager->LevelLabel(), c.label) << c.stored;
    }
    storage->CurrentLevel(1);
    manager->IsCurrentLevelZeroBased = true;
    // A failed level gives a design and a progression event, a continued one only a design event.
    // Just the failure reaches AppMetrica, hence one event for two calls.
    manager->LevelFailed();
    manager->LevelContinued();
    EXPECT_EQ(sent, (std::vector<std::string>{"design LevelFailed:LevelId:02", "progression End:02",
                                              "design LevelContinued:LevelId:02"}));
    const auto events = AppMetrica();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "level_finish");
    // AppMetrica gets the level as the number 2, where GameAnalytics gets the padded text "02";
    // both come from the stored 1.
    EXPECT_EQ(events[0]["params"]["level"], 2);
    EXPECT_EQ(events[0]["params"]["result"], "lose");
}

TEST_F(AnalyticsManagerTest, DesignEventNamesKeepNoneAndDropWhatIsAbsent) {
    MakeManager();
    // The word "None" is an ordinary part and stays in the name; an empty part disappears together
    // with its colon.
    manager->LogEvent("OpenStoreURL", "None", "None", 0);
    manager->LogEvent("Cat", "Act", "", 3);
    manager->LogEvent("Cat", "", "", 0);
    // The rating 4 goes to AppMetrica alone: the GameAnalytics line carries no number, so its
    // value was 0.
    manager->LogRateUsEvent("Yes", 4);
    manager->LogOpenUrlEvent();
    EXPECT_EQ(sent,
              (std::vector<std::string>{"design OpenStoreURL:None:None", "design Cat:Act 3", "design Cat",
                                        "design RateUs:Yes:None", "design OpenUrlAppPage:None:None"}));
    // The rating is the first AppMetrica event, so the three LogEvent calls before it queued none.
    // Level 1 for a stored 1 also shows that counting is not zero-based by default.
    EXPECT_EQ(AppMetrica().at(0)["params"], (nlohmann::json{{"level", 1}, {"rate_result", 4}}));
    const std::vector<std::string> parts{"a", "b", "c"};
    EXPECT_EQ(AnalyticsManagerBase::buildGADesignEventName(parts), "a:b:c");
    EXPECT_EQ(AnalyticsManagerBase::buildGADesignEventName({}), "");
}

TEST_F(AnalyticsManagerTest, WithTheGameAnalyticsBitClearOnlyThePlacementEventsGetThrough) {
    // Only the Facebook bit is set. LogEvent checks the GameAnalytics bit and is dropped, the two
    // "shown" events go out regardless, and the failed video is held back.
    MakeManager(static_cast<int>(eAnalyticsServices::Facebook));
    manager->LogEvent("Cat", "Act", "None", 0);
    manager->LogInterstitialShownSuccess("LevelEnd");
    manager->LogRewardVideoShownSuccess("DoubleCoins");
    manager->LogRewardVideoShownFailed("DoubleCoins", IAdNetworkError(5, "no fill"));
    EXPECT_EQ(sent, (std::vector<std::string>{"design ad_show:interstitial:LevelEnd",
                                              "design ad_show:rewardVideo:DoubleCoins"}));
    const auto events = AppMetrica();
    // The three ad calls reach AppMetrica whatever the GameAnalytics bit says; the failed video is
    // the last of them, at index 2.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(
        events[2]["params"],
        (nlohmann::json{
            {"level", 1}, {"ad_type", "rewarded"}, {"placement", "DoubleCoins"}, {"result", "failed"}}));
}

TEST_F(AnalyticsManagerTest, AFailedRewardedVideoIsReportedAsFalse) {
    MakeManager();
    manager->LogRewardVideoShownFailed("DoubleCoins", IAdNetworkError(5, "no fill"));
    // On failure the last part is the word "False" in place of the placement, so the name
    // "DoubleCoins" is absent from the GameAnalytics event.
    EXPECT_EQ(sent, std::vector<std::string>{"design ad_show:rewardVideo:False"});
}

TEST_F(AnalyticsManagerTest, TheAppLaunchEventWaitsForFirebaseUnlessItsBitIsClear) {
    struct Case {
        int services;
        bool sent;
    };
    // ALL includes the Firebase bit, and the event then stays unsent for all the frames run here;
    // with GameAnalytics alone there is nothing to wait for.
    for (const Case c : {Case{static_cast<int>(eAnalyticsServices::ALL), false},
                         Case{static_cast<int>(eAnalyticsServices::GameAnalytics), true}}) {
        MakeManager(c.services);
        // The launch count becomes part of the event's name and the attempts become its value: 4
        // and 9 give "LogAppLaunchEvent:GameLaunchCount:4 9".
        engine::Prefs::SetInt("GameLaunchCount", 4);
        engine::Prefs::SetInt("TotalAttempts", 9);
        env.world->Frames(100); // 1.67 s
        EXPECT_TRUE(sent.empty()) << c.services;
        // Now 140 frames, about 2.33 s, have passed. The event must fall between the two checks,
        // so a change of its delay has to stay within 1.67 to 2.33 s or move these counts.
        env.world->Frames(40);
        EXPECT_EQ(sent, c.sent ? std::vector<std::string>{"design LogAppLaunchEvent:GameLaunchCount:4 9"}
                               : std::vector<std::string>{})
            << c.services;
        // The next round builds a second pair in the same scene and records into the same `sent`,
        // so the first pair has to go before it.
        env.Scene().Destroy(manager->gameObject());
        env.Scene().Destroy(storage->gameObject());
        env.world->Frame();
    }
}

TEST_F(AnalyticsManagerTest, AnExceptionRaisesTheErrorAllowanceAndIsSentAsAnErrorEvent) {
    MakeManager();
    // The cast holds because MakeManager installed a RecordingGA; the manager keeps ownership.
    auto* ga = static_cast<RecordingGA*>(manager->GameAnalyticsClient());
    EXPECT_EQ(ga->allowance, 100);
    manager->LogGAException("Load", "bad file", "at Load()");
    // One exception raises the allowance by 5, from 100 to 105. The message joins the name, "
    // Error: ", the text and, on a new line, the stack.
    EXPECT_EQ(ga->allowance, 105);
    EXPECT_EQ(sent, std::vector<std::string>{"error Load Error: bad file\nat Load()"});
}

} // namespace

namespace {

// The host reports the window leaving and coming back; the world raises OnApplicationPause once
// per change, and the manager reports it and activates Facebook again on the way back.
TEST_F(AnalyticsManagerTest, PauseAndResumeFromTheHostAreReportedAndReactivateFacebook) {
    MakeManager();
    const auto activations = [&] { return manager->Outbox()->Count("Facebook"); };
    // Start-up may already have queued activations, so the test compares with this count and not
    // with zero.
    const std::size_t atStart = activations();
    env.world->ApplicationPause(true);
    env.world->ApplicationPause(true); // a repeat of the same state is no new pause
    env.world->Frame();
    EXPECT_EQ(activations(), atStart) << "no activation on the way out";
    env.world->ApplicationPause(false);
    // Exactly two lines show that the repeated pause was swallowed. No frame runs after the
    // resume, so the manager has to be told within the ApplicationPause call itself.
    EXPECT_EQ(sent, (std::vector<std::string>{"design OnApplicationPause:True:None",
                                              "design OnApplicationPause:False:None"}));
    EXPECT_EQ(activations(), atStart + 1);
    EXPECT_FALSE(env.world->ApplicationPaused());
}

} // namespace
