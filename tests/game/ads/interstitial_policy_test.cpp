// The interstitial policy as a table of decisions: remote counters, the minimum level, the
// cool-down, time-based mode, pending interstitials and a negative remote counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ads/InterstitialHandler.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using Type = InterstitialHandler::InterstitialType;

// Stands in for the ads side so the policy runs alone. It counts calls and changes nothing else: a
// load request does not make an ad loaded, so readiness comes from the step alone, and shown
// counts show calls even when loaded is false.
struct FakeAds : IInterstitialShower {
    bool loaded = true;
    int shown = 0;
    int loads = 0;
    bool IsInterstitialLoaded() const override { return loaded; }
    void ShowPolicyInterstitial() override { ++shown; }
    void RequestInterstitialLoad() override { ++loads; }
};

// One decision: the state of the world before it, and the count of interstitials shown after it.
struct Step {
    // In the table's braces the fields go by position, and omitted ones keep their defaults: {'W',
    // true, 0, 1} expects one shown in total, nothing pending and no load asked for.
    char type; // 'W' won, 'L' lost, 'T' time-based
    bool loaded = true;
    int coolDown = 0; // the storage's cool-down counter at the decision
    // A running total over the case, not the result of this step: 1 followed by 1 means the second
    // decision showed nothing.
    int shownAfter = 0;
    bool pendingAfter = false;
    int loadsAfter = 0; // loads the policy asked for so far
};

struct PolicyCase {
    const char* name;
    // A counter of 2 shows on every second level of its kind; 0 or less turns that kind off.
    int completeCounter, failedCounter, minLevel, level;
    bool enabled;
    std::vector<Step> steps;
};

class InterstitialPolicyTest : public ::testing::TestWithParam<PolicyCase> {};

// One handler serves all steps of a case, so its counts and an owed interstitial carry from one
// decision to the next, while each case starts in a fresh world.
TEST_P(InterstitialPolicyTest, Decides) {
    const PolicyCase& c = GetParam();
    bt_test::CoreTestWorld w;
    w.Scene().CreateGameObject("StorageManager").AddComponent<StorageManager>();
    // A reference, so the writes below reach the component's own values; a copy would leave the
    // policy with the defaults.
    FirebaseRemoteConfig& remote =
        w.Scene().CreateGameObject("Remote").AddComponent<RemoteSettingsManager>()->FirebaseRemoteConfig;
    remote.IsInterstitialEnabled.Value(c.enabled);
    remote.InterstitialLevelCompleteCounter.Value(c.completeCounter);
    remote.InterstitialLevelFailedCounter.Value(c.failedCounter);
    remote.InterstitialMinLevel.Value(c.minLevel);
    StorageManager::Instance().CurrentLevel(c.level);
    // Declared before the policy that calls it, so it is destroyed after it.
    FakeAds ads;
    InterstitialHandler policy(ads);
    int index = 0;
    for (const Step& step : c.steps) {
        SCOPED_TRACE("decision " + std::to_string(++index));
        ads.loaded = step.loaded;
        // Overwritten before every decision and no frame runs in between, so the cool-down is
        // exactly what the step says, whatever an earlier show did to it.
        StorageManager::Instance().InterstitialCoolDownCounter = step.coolDown;
        policy.TryShowInterstitial(step.type == 'W'   ? Type::LevelCompleted
                                   : step.type == 'L' ? Type::LevelFailed
                                                      : Type::TimeBased);
        EXPECT_EQ(ads.shown, step.shownAfter);
        EXPECT_EQ(policy.IsInterstitialPendingToShow(), step.pendingAfter);
        // The total stays put while the cool-down runs: an unloaded win at 30 owes an interstitial
        // with 0 loads, and the next one at 0 raises it to 1.
        EXPECT_EQ(ads.loads, step.loadsAfter) << "an owed interstitial that is not loaded asks for one";
    }
}

// Rows worth tracing: an owed interstitial is shown even by a lost level whose own counter is 0.
// With a counter of 1, two unloaded wins make two load requests, the third win shows the owed one,
// the fourth shows none and the fifth shows the second. Time-based decisions never become owed: at
// cool-down 5 the request is simply dropped. Test names carry the row's index, so inserting a row
// renames those after it.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialPolicyTest,
    ::testing::Values(
        PolicyCase{"every won level with a counter of 1",
                   1,
                   0,
                   0,
                   1,
                   true,
                   {{'W', true, 0, 1}, {'W', true, 0, 2}, {'W', true, 0, 3}}},
        PolicyCase{
            "every second won level; lost levels counted apart and off at 0",
            2,
            0,
            0,
            1,
            true,
            {{'W', true, 0, 0}, {'L', true, 0, 0}, {'W', true, 0, 1}, {'W', true, 0, 1}, {'W', true, 0, 2}}},
        PolicyCase{
            "the two counters are independent",
            2,
            3,
            0,
            1,
            true,
            {{'W', true, 0, 0}, {'L', true, 0, 0}, {'L', true, 0, 0}, {'W', true, 0, 1}, {'L', true, 0, 2}}},
        PolicyCase{"below the minimum level nothing moves",
                   1,
                   1,
                   4,
                   3,
                   true,
                   {{'W', true, 0, 0}, {'L', true, 0, 0}, {'T', true, 0, 0}}},
        PolicyCase{"switched off remotely", 1, 1, 0, 5, false, {{'W', true, 0, 0}, {'T', true, 0, 0}}},
        PolicyCase{"a negative remote counter behaves as 0",
                   -2,
                   -1,
                   0,
                   1,
                   true,
                   {{'W', true, 0, 0}, {'L', true, 0, 0}, {'W', true, 0, 0}}},
        PolicyCase{"owed while the cool-down runs, shown by the next decision of either type",
                   1,
                   0,
                   0,
                   1,
                   true,
                   {{'W', true, 30, 0, true}, {'L', true, 10, 0, true}, {'L', true, 0, 1, false}}},
        PolicyCase{"owed while none is loaded; the pending one blocks counting, then the count starts over",
                   1,
                   0,
                   0,
                   1,
                   true,
                   {{'W', false, 0, 0, true, 1},
                    {'W', false, 0, 0, true, 2},
                    {'W', true, 0, 1, false, 2},
                    {'W', true, 0, 1, false, 2},
                    {'W', true, 0, 2, false, 2}}},
        PolicyCase{"owed while the cool-down runs and none loaded: the next decision asks for one",
                   1,
                   0,
                   0,
                   1,
                   true,
                   {{'W', false, 30, 0, true, 0}, {'W', false, 0, 0, true, 1}, {'L', true, 0, 1, false, 1}}},
        PolicyCase{"time-based: only the cool-down decides, loaded or not",
                   0,
                   0,
                   0,
                   1,
                   true,
                   {{'T', true, 5, 0}, {'T', false, 0, 1}, {'T', true, 0, 2}}}),
    [](const ::testing::TestParamInfo<PolicyCase>& info) { return "Case" + std::to_string(info.index); });

} // namespace
