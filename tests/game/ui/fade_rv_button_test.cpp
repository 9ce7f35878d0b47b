// The fade-in button's timing on the virtual clock, and the rewarded-video button against the ads
// stand-in (no video ever) and a scripted ads manager.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ButtonTestWorld.h"
#include "ScriptedAds.h"
#include "engine/net/Connectivity.h"
#include "game/ads/AdsManager.h"
#include "game/ui/ExtendedButton_FadeAnim.h"
#include "game/ui/ExtendedButton_RV.h"

using namespace CorvaneSDKSlim;
using bt_test::ButtonTestWorld;

namespace {

// A two-second delay followed by a one-second fade. Being linear, the fade's alpha equals the
// seconds since the delay ended, which lets the tests bound it.
TweenData NoThanksTiming() {
    TweenData t;
    t.Delay = 2;
    t.Duration = 1;
    t.Ease = engine::Ease::Linear;
    return t;
}

// Call it before Setup(), which hides the button through this group. It returns the same button,
// so it can wrap the call that makes it.
template <class T>
T& WithCanvasGroup(T& button) {
    button.m_CanvasGroup = button.gameObject().template AddComponent<engine::CanvasGroup>();
    return button;
}

} // namespace

TEST(FadeAnimButton, HiddenAndUnpressableForTheDelayThenPressableWhileItFadesIn) {
    ButtonTestWorld w;
    auto& b = WithCanvasGroup(w.MakeButton<ExtendedButton_FadeAnim>("No Thanks"));
    int clicks = 0;
    b.Setup(NoThanksTiming(), [&] { ++clicks; });
    // Read before any frame has run, so hiding is part of Setup() itself.
    EXPECT_EQ(b.m_CanvasGroup->Alpha(), 0.0f);
    EXPECT_FALSE(b.Interactable());

    // 1.95 s is 117 frames and the tap adds two, which makes 119 of the delay's 120. The tap is
    // therefore tested as late as possible while still within the delay.
    w.Seconds(1.95f);
    w.Tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.Interactable());
    EXPECT_EQ(b.m_CanvasGroup->Alpha(), 0.0f);

    // Six more frames make 125, about 2.08 s, so the alpha should be near 0.08, inside the range
    // checked below.
    w.Seconds(0.1f); // 2.05 s (and the tap's two frames)
    EXPECT_TRUE(b.Interactable());
    EXPECT_GT(b.m_CanvasGroup->Alpha(), 0.0f);
    EXPECT_LT(b.m_CanvasGroup->Alpha(), 0.3f);
    w.Tap();
    EXPECT_EQ(clicks, 1) << "pressable while it fades in";

    w.Seconds(1);
    EXPECT_EQ(b.m_CanvasGroup->Alpha(), 1.0f);
}

TEST(FadeAnimButton, ResetDuringTheDelayDropsTheEnableAndShowsTheButton) {
    ButtonTestWorld w;
    auto& b = WithCanvasGroup(w.MakeButton<ExtendedButton_FadeAnim>("No Thanks"));
    std::vector<bool> changes;
    b.Setup(NoThanksTiming(), {}, {}, {}, {}, {}, {},
            [&](bool v, eButtonInteractivityChangeReason) { changes.push_back(v); });
    // Halfway through the delay, while the enabling is still pending.
    w.Seconds(1);
    b.ResetState();
    EXPECT_EQ(b.m_CanvasGroup->Alpha(), 1.0f);
    // Runs to four seconds in all, past the moments when the delay and the fade would have ended,
    // so an enabling that survived the reset would have shown.
    w.Seconds(3);
    EXPECT_FALSE(b.Interactable());
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(w.tweens->IsTweening(b.FadeDelayID()));
    // The fade's id is the delay's id written twice: an instance id of 42 gives "42" for the delay
    // and "4242" for the fade. Both are thus tied to one object and differ from each other.
    EXPECT_EQ(b.FadeAnimID(), b.FadeDelayID() + b.FadeDelayID());
    EXPECT_EQ(b.FadeDelayID(), std::to_string(b.gameObject().InstanceId()));
}

namespace {

using bt_test::ScriptedAds;

struct RVButtonTest : ::testing::Test {
    ButtonTestWorld w;
    ExtendedButton_RV& button = w.MakeButton<ExtendedButton_RV>("RV");
    std::vector<eRewardVideoCallResult> results;
    int successes = 0, failures = 0;

    // Connectivity and the confirmation hook are shared by the whole process. Without this, a test
    // that went offline, or left a hook capturing its local variables, would affect the next one.
    ~RVButtonTest() override {
        engine::Connectivity::SetOnline(true);
        ExtendedButton_RV::OpenRVConfirmationScreen = nullptr;
    }
    // The set-up without timing data, so the button follows video availability from the start and
    // not after a delay.
    void SetupImmediate() {
        button.Setup([this](eRewardVideoCallResult r) { results.push_back(r); }, [this] { ++successes; },
                     [this] { ++failures; }, "LevelCompleted_ClaimRV");
    }
    // Adds a new manager to the scene with each call, so a test calls it once, before setting up
    // the button, and keeps the reference.
    ScriptedAds& Ads() { return *w.Scene().CreateGameObject("Ads").AddComponent<ScriptedAds>(); }
};

} // namespace

TEST_F(RVButtonTest, PressedWithoutAVideoTheResultReachesTheCallerAndTheButtonTurnsOff) {
    // An ads manager whose network never started: no video.
    SetupImmediate();
    EXPECT_FALSE(button.Interactable()) << "follows availability at once";
    EXPECT_TRUE(button.IsFollowingAvailability());
    // Raises the event with no video behind it, which leaves the button enabled when a request is
    // bound to fail.
    AdsManager::OnRewardVideoAvailabilityChange.Raise(true); // the poll saw a video come and go
    ASSERT_TRUE(button.Interactable());

    w.Tap();
    EXPECT_EQ(results, std::vector{eRewardVideoCallResult::AdsMediationNotInitialized});
    EXPECT_FALSE(button.Interactable());
    EXPECT_FALSE(button.IsShowingAd());
    // The refusal is reported through the result callback alone. The failure callback is for a
    // video that was shown and not watched to the end, or for a cancelled confirmation.
    EXPECT_EQ(successes + failures, 0);

    AdsManager::OnRewardVideoAvailabilityChange.Raise(true);
    EXPECT_TRUE(button.Interactable()) << "back on when availability changes";
}

TEST_F(RVButtonTest, AWatchedVideoRewardsOnceAndSwitchesTheButtonOffForGood) {
    ScriptedAds& ads = Ads();
    // Set directly, without raising the availability event, so the button has to ask the manager
    // during Setup().
    ads.loaded = true;
    SetupImmediate();
    ASSERT_TRUE(button.Interactable());
    w.Tap();
    EXPECT_EQ(results, std::vector{eRewardVideoCallResult::Success});
    EXPECT_EQ(ads.placements, std::vector<std::string>{"LevelCompleted_ClaimRV"});
    EXPECT_TRUE(button.IsShowingAd());
    EXPECT_FALSE(button.Interactable());

    ads.success();
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(button.IsShowingAd());
    EXPECT_FALSE(button.IsFollowingAvailability());
    // Would switch the button back on if it were still following availability.
    ads.Availability(true);
    EXPECT_FALSE(button.Interactable());
}

TEST_F(RVButtonTest, AFailedVideoRunsTheFailureAndFollowsAvailabilityAgain) {
    ScriptedAds& ads = Ads();
    ads.loaded = true;
    // Separates look from interactivity: the button is to keep its normal state while the video is
    // open.
    button.DisableVisualOnClick = false;
    SetupImmediate();
    w.Tap();
    EXPECT_EQ(button.CurrState(), eButtonState::Normal) << "keeps the normal look while a video shows";
    // The manager still reports a loaded video, so following availability again enables the button
    // at once, with no new event. The event further down then proves that it really listens.
    ads.fail();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(button.Interactable()) << "a video is still loaded";
    ads.Availability(false);
    EXPECT_FALSE(button.Interactable());
}

TEST_F(RVButtonTest, TheRewardArrivesEvenIfTheButtonIsGoneWhenTheVideoCloses) {
    ScriptedAds& ads = Ads();
    ads.loaded = true;
    button.ResetOnDisable = false; // so only its destruction can take it off the availability list
    SetupImmediate();
    w.Tap();
    // Destroyed while the video is still open. The manager holds the callback it was handed at the
    // tap, so the reward has to reach the fixture's counter without the button.
    w.Scene().Destroy(button.gameObject());
    w.Frames(1);
    ads.success();
    EXPECT_EQ(successes, 1);
    // Nothing of the button is left on the class-wide list.
    ads.Availability(true);
}

TEST_F(RVButtonTest, GoingOfflineTurnsItOffAndAResetStopsFollowingAvailability) {
    ScriptedAds& ads = Ads();
    ads.loaded = true;
    SetupImmediate();
    ASSERT_TRUE(button.Interactable());
    // Takes effect immediately, with no frame run before the check.
    engine::Connectivity::SetOnline(false);
    EXPECT_FALSE(button.Interactable());
    engine::Connectivity::SetOnline(true);
    EXPECT_FALSE(button.Interactable()) << "coming online does nothing by itself";
    ads.Availability(true);
    EXPECT_TRUE(button.Interactable());

    button.ResetState();
    EXPECT_FALSE(button.IsFollowingAvailability());
    // Sent as off and then on, so a button still on the list would end up enabled.
    ads.Availability(false);
    ads.Availability(true);
    EXPECT_FALSE(button.Interactable());
}

TEST_F(RVButtonTest, TheFadeInVariantFollowsAvailabilityOnlyOnceItsDelayIsOver) {
    ScriptedAds& ads = Ads();
    ads.loaded = true;
    // This variant fades as well, so it needs the group before it is set up with timing data.
    WithCanvasGroup(button);
    button.Setup(NoThanksTiming(), [this](eRewardVideoCallResult r) { results.push_back(r); });
    EXPECT_FALSE(button.IsFollowingAvailability());
    // 114 frames, still short of the 120 of the delay. The 12 frames after it lead to 2.1 s, just
    // past it.
    w.Seconds(1.9f);
    EXPECT_FALSE(button.Interactable());
    w.Seconds(0.2f);
    EXPECT_TRUE(button.IsFollowingAvailability());
    EXPECT_TRUE(button.Interactable());
}

TEST_F(RVButtonTest, TheConfirmationScreenComesFirstWhenOneCanOpen) {
    ScriptedAds& ads = Ads();
    ads.loaded = true;
    std::function<void()> accept, cancel;
    // Stands in for the screen: it keeps both callbacks so that the test can make the player's
    // choice later, and returns true to say that a screen opened.
    ExtendedButton_RV::OpenRVConfirmationScreen = [&](std::function<void()> a, std::function<void()> c) {
        accept = std::move(a);
        cancel = std::move(c);
        return true;
    };
    button.OpenConfirmationScreen = true;
    SetupImmediate();
    w.Tap();
    EXPECT_EQ(results, std::vector{eRewardVideoCallResult::OpenedRVConfirmationScreen});
    // Opening the screen must not request a video yet; that waits for the player to accept.
    EXPECT_TRUE(ads.placements.empty());
    EXPECT_TRUE(button.Interactable()) << "cancelling leaves the button as it is";
    // Cancelling counts as a failure for the caller. Accepting afterwards is possible here because
    // the test still holds both callbacks, and it makes the first request for a video.
    cancel();
    EXPECT_EQ(failures, 1);
    accept();
    EXPECT_EQ(ads.placements.size(), 1u);
    EXPECT_EQ(results.back(), eRewardVideoCallResult::Success);

    // Without a screen to open, the video is asked for directly.
    ExtendedButton_RV::OpenRVConfirmationScreen = nullptr;
    // Closes the video opened by accepting, which makes the button pressable again for the next
    // tap. The button still asks for confirmation, so the missing hook is what leads straight to
    // the second request.
    ads.fail();
    w.Tap();
    EXPECT_EQ(ads.placements.size(), 2u);
}
