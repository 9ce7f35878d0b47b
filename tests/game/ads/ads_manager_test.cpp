// The ads manager with the MAX adapter on the sandbox network: start-up, the remote gates and
// result codes, the availability broadcast, rewarded videos paying (or not) at their close, and
// the retry schedule of failed loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/Screen_GDPR.h"
#include "tests/game/ads/AdsTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using bt_test::AdsTestWorld;
using bt_test::Subscription;

TEST(AdsManagerTest, StartsAfterTheRemoteTimeoutAndBroadcastsTheFirstRewardedVideo) {
    AdsTestWorld w;
    std::vector<std::pair<double, bool>> changes;
    // Subscribed before the manager wakes, so that no broadcast can be missed.
    Subscription<bool> seen(AdsManager::OnRewardVideoAvailabilityChange,
                            [&](bool available) { changes.emplace_back(w.Now(), available); });
    w.Start();
    // The service is due at 1 + 0.5 = 1.5 s, so the two checks at 1.4 s and 1.6 s stand on either
    // side of it.
    w.RunSeconds(1.4);
    EXPECT_FALSE(w.ads->IsInit) << "the service answers 0.5 s after the 1 s timeout";
    w.RunSeconds(0.2);
    EXPECT_TRUE(w.ads->IsInit);
    EXPECT_FALSE(w.ads->IsRewardVideoLoaded());
    ASSERT_TRUE(w.RunUntil([&] { return !changes.empty(); }, 20));
    EXPECT_TRUE(changes[0].second);
    // Loaded at 11.5 s; the poll runs every 2 s from the start.
    EXPECT_GE(changes[0].first, 11.5);
    // A video loaded just after a poll waits for the next one, up to 2 s later: 11.5 + 2 = 13.5,
    // plus a little for the frame steps.
    EXPECT_LT(changes[0].first, 13.6);
    // Ten more seconds take in about five polls that find the same state.
    w.RunSeconds(10);
    EXPECT_EQ(changes.size(), 1u) << "broadcast on changes only";
}

TEST(AdsManagerTest, EveryGateAnswersARewardedRequestWithItsCode) {
    struct Case {
        const char* name;
        bool adsEnabled, videosEnabled, started;
        eRewardVideoCallResult expected;
    };
    const Case cases[] = {
        {"before initialisation", true, true, false, eRewardVideoCallResult::AdsMediationNotInitialized},
        {"ads switched off after start", false, true, true,
         eRewardVideoCallResult::AdsMediationIsDisabledByRemoteSettings},
        {"videos switched off", true, false, true,
         eRewardVideoCallResult::RewardVideoIsDisabledByRemoteSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsTestWorld w;
        w.Start();
        if (c.started) {
            // Waiting for a loaded video makes sure that the refusal comes from the switched-off
            // setting and not from having nothing to show.
            ASSERT_TRUE(w.RunUntil([&] { return w.ads->IsRewardVideoLoaded(); }, 20));
        }
        // The settings change after the start, so the manager has to look at them at the time of
        // the request. Case one leaves both on, which leaves the missing initialisation as the
        // reason for its refusal.
        w.Remote().IsAdsEnabled.Value(c.adsEnabled);
        w.Remote().IsRewardVideosEnabled.Value(c.videosEnabled);
        int ran = 0;
        EXPECT_EQ(w.ads->ShowRewardVideo([&] { ++ran; }, [&] { ++ran; }, "LevelCompleted_ClaimRV"),
                  c.expected);
        // Gives an action that would run late, rather than inside the call, time to show itself.
        w.RunSeconds(8);
        EXPECT_EQ(ran, 0) << "neither action runs for a refused request";
    }
}

// The service hears "consent given" only once it is: at once where consent does not apply or was
// given before, otherwise when the player accepts on the consent screen. Waiting for the answer
// stops no ad.
TEST(AdsManagerTest, ConsentIsReportedOnlyOnceGivenOrWhereItDoesNotApply) {
    struct Case {
        const char* name;
        eConsentDialogState state;
        bool required, givenBefore, reportedAtStart;
    };
    const Case cases[] = {
        {"the service rules the dialog out", eConsentDialogState::DoesNotApply, true, false, true},
        {"the game asks for no consent", eConsentDialogState::Applies, false, false, true},
        {"given in an earlier run", eConsentDialogState::Applies, true, true, true},
        {"to be asked", eConsentDialogState::Applies, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdsSandboxSettings sandbox;
        sandbox.ConsentDialogState = c.state;
        AdsTestWorld w(sandbox);
        w.config->Menus.GDPR.IsGDPRRequired = c.required;
        // The storage manager lives in the world, so this comes after the world is built, and
        // before Start, so that the manager finds the answer when it wakes.
        StorageManager::Instance().IsGDPRConsentGiven(c.givenBefore);
        w.Start();
        // The last case gets here with consent still open, which shows that loading does not wait
        // for it.
        ASSERT_TRUE(w.RunUntil([&] { return w.ads->IsRewardVideoLoaded(); }, 20));
        EXPECT_EQ(w.sandbox->HasUserConsent(), c.reportedAtStart);
        // Raised directly, as this world holds no consent screen. For the three cases already
        // reported, it must leave the consent standing.
        Screen_GDPR::OnAcceptButtonPressed.Raise();
        EXPECT_TRUE(w.sandbox->HasUserConsent()) << "and after the player accepted";
    }
}

TEST(AdsManagerTest, ALevelLoadAfterAWonLevelShowsTheInterstitialTheCounterOwes) {
    AdsTestWorld w;
    w.Remote().IsInterstitialEnabled.Value(true);
    // With a counter of 1, a single completed level is enough to owe an interstitial.
    w.Remote().InterstitialLevelCompleteCounter.Value(1);
    w.Start();
    w.RunSeconds(12); // the interstitial part listens from 6.5 s; one was loaded at start-up
    ASSERT_TRUE(w.ads->IsInterstitialLoaded());
    StorageManager& storage = StorageManager::Instance();
    w.ads->LevelLoaded(); // the first load of a run: never an interstitial
    w.ads->LevelCompleted();
    w.ads->LevelLoaded();
    w.RunSeconds(1);
    EXPECT_EQ(storage.TotalInterstitialsWatched(), 0) << "still the first attempt of the run";

    // Ends the first-attempt state that held the ad back above; the same two calls now lead to
    // one.
    storage.IsFirstAttempt(false);
    storage.CurrentLevel(2);
    w.ads->LevelCompleted();
    w.ads->LevelLoaded();
    // Long enough for the ad to run and close before it is looked up in the storage's count.
    w.RunSeconds(7);
    EXPECT_EQ(storage.TotalInterstitialsWatched(), 1);
    EXPECT_EQ(storage.CurrentLevel(), 2) << "the policy saw level 1, the level is put back";
    EXPECT_TRUE(w.RunUntil([&] { return w.ads->IsInterstitialLoaded(); }, 3))
        << "the next one loads after the close";
}

TEST(AdsManagerTest, WithAdsSwitchedOffTheNetworkNeverStartsAndNothingIsServed) {
    AdsTestWorld w;
    w.Remote().IsAdsEnabled.Value(false);
    w.Start();
    // Well past the 11.5 s at which a first video would be ready with ads switched on.
    w.RunSeconds(20);
    EXPECT_FALSE(w.ads->IsInit);
    EXPECT_FALSE(w.network->IsInit());
    EXPECT_FALSE(w.ads->IsRewardVideoLoaded());
    // Ads are switched off here too, yet the answer is the one for a missing initialisation: that
    // gate is asked before the remote setting.
    EXPECT_EQ(w.ads->ShowRewardVideo(nullptr, nullptr, "None"),
              eRewardVideoCallResult::AdsMediationNotInitialized);
}

// A rewarded video from request to close, under sandbox settings of the case.
struct WatchResult {
    // Success says that the request was accepted. Whether the video paid is told by the two
    // counters, which the actions raise later.
    eRewardVideoCallResult result;
    int successes = 0, failures = 0;
    std::vector<std::string> events;
    int watched = 0;
};

// Plays one video through in a world of its own and returns what happened. The world ends with the
// call, so whatever a test wants to check has to be copied into the result.
WatchResult Watch(AdsSandboxSettings i_Sandbox) {
    AdsTestWorld w(i_Sandbox);
    w.Start();
    // A fatal assertion needs a void function, so a video that never loads is recorded here and
    // then shows up in the result code as well.
    EXPECT_TRUE(w.RunUntil([&] { return w.ads->IsRewardVideoLoaded(); }, 20));
    WatchResult out;
    auto& global = AdsManager::RewardVideoEventsGlobal;
    Subscription<const std::string&> opened(global.OpenEvent,
                                            [&](const std::string&) { out.events.push_back("shown"); });
    Subscription<const std::string&> reward(global.SuccessEvent,
                                            [&](const std::string&) { out.events.push_back("reward"); });
    Subscription<const std::string&, bool> closed(global.CloseEvent, [&](const std::string&, bool paid) {
        out.events.push_back(paid ? "closed paid" : "closed");
    });
    out.result =
        w.ads->ShowRewardVideo([&] { ++out.successes; }, [&] { ++out.failures; }, "LevelCompleted_ClaimRV");
    // The extra second leaves room for the close and for a reward that comes shortly after it.
    w.RunSeconds(i_Sandbox.AdSeconds + 1);
    out.watched = StorageManager::Instance().TotalVideosWatched();
    return out;
}

TEST(AdsManagerTest, AVideoWatchedToTheEndPaysOnceAtItsClose) {
    const WatchResult r = Watch({});
    EXPECT_EQ(r.result, eRewardVideoCallResult::Success);
    // The reward has to come before the close, because the close event already carries whether the
    // video paid.
    EXPECT_EQ(r.events, (std::vector<std::string>{"shown", "reward", "closed paid"}));
    EXPECT_EQ(r.successes, 1);
    EXPECT_EQ(r.failures, 0);
    EXPECT_EQ(r.watched, 1);
}

TEST(AdsManagerTest, ARewardArrivingJustAfterTheHiddenEventStillPays) {
    AdsSandboxSettings late;
    late.RewardLateSeconds = 0.05f;
    const WatchResult r = Watch(late);
    // The order is the same as for a punctual reward, although the ad was hidden first: the close
    // is held back until the late reward is in.
    EXPECT_EQ(r.events, (std::vector<std::string>{"shown", "reward", "closed paid"}));
    EXPECT_EQ(r.successes, 1);
}

TEST(AdsManagerTest, AVideoClosedEarlyOrWithoutRewardPaysNothing) {
    AdsSandboxSettings early;
    early.CloseAfterSeconds = 2;
    AdsSandboxSettings noReward;
    noReward.Reward = false;
    // One video is cut off after 2 s and the other runs its full length without a reward. Both
    // must end in an unpaid close and a single failure action.
    for (const AdsSandboxSettings& settings : {early, noReward}) {
        const WatchResult r = Watch(settings);
        EXPECT_EQ(r.events, (std::vector<std::string>{"shown", "closed"}));
        EXPECT_EQ(r.successes, 0);
        EXPECT_EQ(r.failures, 1);
        EXPECT_EQ(r.watched, 0);
    }
}

TEST(AdsManagerTest, AFailedShowReachesTheCallerAsAFailureAndTheNextVideoLoads) {
    AdsSandboxSettings failing;
    // One show fails; those after it would work.
    failing.RewardedShowFailures = 1;
    failing.ShowFailCode = -23;
    AdsTestWorld w(failing);
    w.Start();
    ASSERT_TRUE(w.RunUntil([&] { return w.ads->IsRewardVideoLoaded(); }, 20));
    std::vector<int> codes;
    int failures = 0;
    Subscription<const std::string&, const IAdNetworkError&> failed(
        AdsManager::RewardVideoEventsGlobal.FailEvent,
        [&](const std::string&, const IAdNetworkError& e) { codes.push_back(e.getCode()); });
    // The request is accepted because a video was loaded. The failure turns up afterwards, through
    // the event and the failure action, with the sandbox's code unchanged.
    EXPECT_EQ(w.ads->ShowRewardVideo(
                  nullptr, [&] { ++failures; }, "None"),
              eRewardVideoCallResult::Success);
    w.RunSeconds(0.5);
    EXPECT_EQ(codes, std::vector{-23});
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(w.RunUntil([&] { return w.rewarded->IsRewardVideoAvailable(); }, 3)) << "loaded again";
}

TEST(AdsManagerTest, APlacementOfNoneKeepsThePreviousRequestsPlacement) {
    AdsTestWorld w;
    w.Start();
    ASSERT_TRUE(w.RunUntil([&] { return w.ads->IsRewardVideoLoaded(); }, 20));
    std::vector<std::string> placements;
    Subscription<const std::string&, bool> closed(
        AdsManager::RewardVideoEventsGlobal.CloseEvent,
        [&](const std::string& placement, bool) { placements.push_back(placement); });
    w.ads->ShowRewardVideo(nullptr, nullptr, "LevelCompleted_ClaimRV");
    // The second request has to wait for both the close of the first video and the next load, or
    // it would be refused and no second close would come.
    ASSERT_TRUE(w.RunUntil([&] { return !placements.empty() && w.ads->IsRewardVideoLoaded(); }, 10));
    w.ads->ShowRewardVideo(nullptr, nullptr, "None");
    ASSERT_TRUE(w.RunUntil([&] { return placements.size() == 2; }, 10));
    EXPECT_EQ(placements, (std::vector<std::string>{"LevelCompleted_ClaimRV", "LevelCompleted_ClaimRV"}));
}

TEST(AdsManagerTest, FailedLoadsAreRetriedAfterGrowingDelaysUntilOneFills) {
    AdsSandboxSettings failing;
    failing.RewardedLoadFailures = 5;
    AdsTestWorld w(failing);
    w.Start();
    std::vector<double> delays;
    int lastAttempt = 0;
    // The condition runs once per frame and notes a delay when the attempt number goes up, so each
    // failed load adds one entry however long its wait lasts.
    ASSERT_TRUE(w.RunUntil(
        [&] {
            if (w.rewarded->m_RetryAttempt > lastAttempt)
                delays.push_back(w.rewarded->m_RetryDelay);
            lastAttempt = w.rewarded->m_RetryAttempt;
            return w.rewarded->IsRewardVideoAvailable();
        },
        80));
    // The delay doubles from 2 s and stops growing at 16: five failures wait 2 + 4 + 8 + 16 + 16 =
    // 46 s. Ready at 62.5 s, the video stays within the 80 s limit.
    EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 16}));
    EXPECT_EQ(w.rewarded->m_RetryAttempt, 0) << "a success resets the count";
    // Ready at 10.5 + 1 + the retries (each a delay and a 1 s load).
    EXPECT_NEAR(w.Now(), 11.5 + 46 + 5, 0.05);
}

TEST(AdsManagerTest, TheSameRunGivesTheSameEventsAtTheSameFrames) {
    AdsSandboxSettings mixed;
    // About half the loads fail, picked from the seed, so the run mixes retries with videos that
    // play.
    mixed.FillRate = 0.5f;
    mixed.Seed = 3;
    // Each call builds a fresh world, so both runs count their frames from the same start.
    const auto run = [&] {
        AdsTestWorld w(mixed);
        std::vector<std::int64_t> frames;
        const auto frame = [&] { frames.push_back(w.world->Time().FrameCount()); };
        Subscription<const std::string&> opened(AdsManager::RewardVideoEventsGlobal.OpenEvent,
                                                [&](const std::string&) { frame(); });
        Subscription<const std::string&, bool> closed(AdsManager::RewardVideoEventsGlobal.CloseEvent,
                                                      [&](const std::string&, bool) { frame(); });
        w.Start();
        // Kept across the rounds: a change during the seven seconds of a video is noted at the
        // first check of the next round.
        int lastAttempt = 0;
        for (int i = 0; i < 6; ++i) {
            w.RunUntil(
                [&] {
                    // Unlike a test for a rise, this also notes the frame at which a filled load
                    // sets the count back to 0.
                    if (w.rewarded->m_RetryAttempt != lastAttempt)
                        frame();
                    lastAttempt = w.rewarded->m_RetryAttempt;
                    return w.ads->IsRewardVideoLoaded();
                },
                60);
            w.ads->ShowRewardVideo(nullptr, nullptr, "None");
            w.RunSeconds(7);
        }
        return frames;
    };
    const auto first = run();
    EXPECT_GE(first.size(), 12u) << "six videos opened and closed, and the failed loads between them";
    // The sandbox answers on a thread of its own. Equal frame numbers show that the thread's
    // timing does not reach the game, since answers are released at the frame they are due.
    EXPECT_EQ(run(), first);
}

} // namespace
