/*
 * Runs an ad test screen over two separate routes: a mediation client of its own, called directly,
 * and the game's ads manager with its bound adapter. Start wires the buttons, picks the client,
 * installs the event handlers and only then initializes the SDK, whose completion starts the first
 * loads. Client events are queued on the world's dispatcher before they touch texts or counters.
 * From there each format keeps itself supplied: a failed load retries after a growing delay, and a
 * closed or undisplayable ad triggers the next load. Queued work tests m_Alive first, because the
 * tester may be destroyed before it runs.
 */
#include "game/ads/debug/MediationTester.h"

#include <algorithm>
#include <cmath>

#include "engine/net/MainThreadDispatcher.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/mediation/IMediationNetwork.h"
#include "game/ads/mediation/MAXErrorCodes.h"
#include "game/ads/sandbox/SandboxNetwork.h"
#include "game/config/GameSettings.h"

using namespace CorvaneSDKSlim;

namespace {

// The tester uses the Android ad units on every platform.
const AdsMediationEditor& TesterUnits() {
    // Static because the function returns a reference: without settings, callers still get an
    // object that outlives the call.
    static const AdsMediationEditor kNone;
    const GameSettings* settings = GameSettings::Instance();
    return settings ? settings->AdsMediation : kNone;
}

void Status(engine::Text* i_Text, const std::string& i_Line) {
    if (i_Text)
        i_Text->SetText(i_Line);
}

void Label(engine::Button* i_Button, const char* i_Text) {
    if (!i_Button)
        return;
    if (auto* text = i_Button->gameObject().GetComponentInChildren<engine::Text>(true))
        text->SetText(i_Text);
}

// The game's own route for each format: the ads manager, and the simulated outcomes of the adapter
// it is bound to. Nothing happens without a manager (a tester on its own in a test scene).
AdsManager* TesterManager() {
    // The instance is tested first, and callers look the manager up at each click, so one that
    // appears or goes away after Start is handled.
    return AdsManager::IsInstanceNull() ? nullptr : &AdsManager::Instance();
}

IMediationNetwork* TesterNetwork() {
    AdsManager* manager = TesterManager();
    return manager ? manager->MediationNetwork() : nullptr;
}

// A simulated outcome of one part of the bound adapter, when there is one.
template <auto Part, auto Outcome>
void Simulate() {
    // Part is the adapter's getter for one ad format and Outcome the operation to run on what it
    // returns. A missing manager, adapter or format makes the click do nothing.
    if (IMediationNetwork* network = TesterNetwork(); network && (network->*Part)())
        ((network->*Part)()->*Outcome)();
}

// Pairs a button's child name with its action. The lambdas capture nothing and each Simulate
// instance is a plain function, so both fit a bare function pointer; an action that needs the
// tester itself cannot go in this table.
const std::pair<const char*, void (*)()> kManagerRoutes[] = {
    {"ManagerInterstitialButton",
     [] {
         if (AdsManager* manager = TesterManager())
             manager->ShowInterstitial({}, kNonePlacement, {}, {}, {});
     }},
    {"SimulateInterstitialButton",
     &Simulate<&IMediationNetwork::Interstitial, &IInterstitial::SimulateShownSuccessAndClose>},
    {"FailInterstitialButton",
     &Simulate<&IMediationNetwork::Interstitial, &IInterstitial::SimulateFailedInterstitialLoad>},
    {"ManagerRewardedButton",
     [] {
         if (AdsManager* manager = TesterManager())
             manager->ShowRewardVideo([](const std::string&) {}, "TestPlacement", {}, {}, {});
     }},
    {"SimulateRewardedButton",
     &Simulate<&IMediationNetwork::RewardVideo, &IRewardVideo::SimulateShownSuccessAndClose>},
    {"FailRewardedButton",
     &Simulate<&IMediationNetwork::RewardVideo, &IRewardVideo::SimulateFailedRewardVideoLoad>},
    {"ManagerBannerButton",
     [] {
         if (AdsManager* manager = TesterManager())
             manager->ShowBanner({}, kNonePlacement, {}, {}, {});
     }},
    {"ManagerHideBannerButton",
     [] {
         if (AdsManager* manager = TesterManager())
             manager->HideBanner();
     }},
    {"FailBannerButton", &Simulate<&IMediationNetwork::Banner, &IBanner::SimulateFailedBannerLoad>},
};

} // namespace

MediationTester::MediationTester() = default;
// Queued callbacks hold this flag as well as the tester's pointer. Clearing it here makes those
// still waiting return without using the destroyed object.
MediationTester::~MediationTester() {
    *m_Alive = false;
}

// Call it before Start: Start creates a sandbox client when none is set, and installs the event
// handlers on whichever client it finds then.
void MediationTester::UseClient(std::unique_ptr<IMediationClient> i_Client) {
    m_Client = std::move(i_Client);
}

float MediationTester::RetryDelay(int i_Attempt) {
    // Doubles with each attempt and levels off at the sixth: attempt 1 gives 2 seconds, 3 gives 8,
    // and 6 or more give 64.
    return std::pow(2.0f, static_cast<float>(std::min(i_Attempt, 6)));
}

void MediationTester::setRefs() {
    engine::GameObject& self = gameObject();
    ToggleButton = self.FindDeepChild<engine::Button>("Toggle Button");
    Screen = self.FindDeepChild("Screen");
    showInterstitialButton = self.FindDeepChild<engine::Button>("ShowInterstitialButton");
    showRewardedButton = self.FindDeepChild<engine::Button>("ShowRewardedButton");
    showRewardedInterstitialButton = self.FindDeepChild<engine::Button>("ShowRewardedInterButton");
    showBannerButton = self.FindDeepChild<engine::Button>("ShowBannerButton");
    showMRecButton = self.FindDeepChild<engine::Button>("ShowMRecButton");
    mediationDebuggerButton = self.FindDeepChild<engine::Button>("MediationDebuggerButton");
    interstitialStatusText = self.FindDeepChild<engine::Text>("InterstitialStatusText");
    rewardedStatusText = self.FindDeepChild<engine::Text>("RewardedStatusText");
    rewardedInterstitialStatusText = self.FindDeepChild<engine::Text>("RewardedInterStatusText");
}

void MediationTester::OnLoaded(engine::LoadContext& context) {
    setRefs();
    // Only the screen is required. Missing buttons and texts are tolerated, since each use checks
    // for null.
    if (!Screen)
        context.Fail("the mediation tester needs a child \"Screen\"");
}

void MediationTester::Awake() {
    // Searches only if the references have not been found yet, so a tester that did not go through
    // OnLoaded still gets them.
    if (!Screen)
        setRefs();
    if (engine::GameObject* screen = Screen.Get())
        screen->SetActive(false);
}

void MediationTester::ToggleScreen() {
    if (engine::GameObject* screen = Screen.Get())
        screen->SetActive(!screen->ActiveSelf());
}

void MediationTester::OnEnable() {
    if (engine::Button* toggle = ToggleButton.Get())
        m_ToggleHandle = toggle->OnClick.Add([this] { ToggleScreen(); });
}

void MediationTester::OnDisable() {
    // Balances the listener added in OnEnable; otherwise a disable and enable would leave two, and
    // one click would toggle the screen twice, back to where it was.
    if (engine::Button* toggle = ToggleButton.Get())
        toggle->OnClick.Clear();
    m_ToggleHandle = {};
}

template <class F>
void MediationTester::AtMain(double i_Due, F i_Fn) {
    // Runs i_Fn through the dispatcher at the due time the event came with. The flag is tested
    // when the work runs, not when it is queued, as the tester can be destroyed in between.
    GetWorld().Dispatcher().EnqueueAt(
        [alive = m_Alive, fn = std::move(i_Fn)] {
            if (*alive)
                fn();
        },
        i_Due);
}

void MediationTester::Start() {
    const std::pair<engine::Button*, void (MediationTester::*)()> buttons[] = {
        {showInterstitialButton.Get(), &MediationTester::ShowInterstitial},
        {showRewardedButton.Get(), &MediationTester::ShowRewardedAd},
        {showRewardedInterstitialButton.Get(), &MediationTester::ShowRewardedInterstitialAd},
        {showBannerButton.Get(), &MediationTester::ToggleBannerVisibility},
        {showMRecButton.Get(), &MediationTester::ToggleMRecVisibility}};
    for (const auto& [button, operation] : buttons)
        if (button)
            button->OnClick.Add(this, operation);
    // A name with no matching child is skipped, so a layout may leave out any of these buttons.
    for (const auto& [name, route] : kManagerRoutes)
        if (auto* button = gameObject().FindDeepChild<engine::Button>(name))
            button->OnClick.Add(route);
    if (engine::Button* debugger = mediationDebuggerButton.Get())
        debugger->OnClick.Add([this] {
            // Tested at click time, because this handler is added before the client below is
            // chosen.
            if (m_Client)
                m_Client->ShowMediationDebugger();
        });
    // A client given through UseClient is kept; otherwise a sandbox one is built from the
    // settings, or from default values when there are none.
    if (!m_Client) {
        const GameSettings* settings = GameSettings::Instance();
        m_Client =
            std::make_unique<SandboxNetwork>(settings ? settings->AdsMediation.Sandbox : AdsSandboxSettings{},
                                             GetWorld().Dispatcher(), GetWorld().Time());
    }
    // The handlers ignore the ad unit passed to them, since the tester uses a single unit for each
    // format.
    MediationClientEvents events;
    events.SdkInitialized = [this](eConsentDialogState, double due) {
        AtMain(due, [this] { OnSdkInitialized(); });
    };
    events.InterstitialLoaded = [this](const std::string&, double due) {
        AtMain(due, [this] { Loaded(interstitialStatusText, interstitialRetryAttempt); });
    };
    events.InterstitialLoadFailed = [this](const std::string&, int code, double due) {
        AtMain(due, [this, code] {
            LoadFailed(interstitialStatusText, interstitialRetryAttempt, &MediationTester::LoadInterstitial,
                       code);
        });
    };
    // An ad that failed to display is handled like one that was closed: the next is loaded at
    // once, with no delay and no change to the retry count.
    events.InterstitialDisplayFailed = [this](const std::string&, int, double due) {
        AtMain(due, [this] { LoadInterstitial(); });
    };
    events.InterstitialHidden = [this](const std::string&, double due) {
        AtMain(due, [this] { LoadInterstitial(); });
    };
    events.RewardedLoaded = [this](const std::string&, double due) {
        AtMain(due, [this] { Loaded(rewardedStatusText, rewardedRetryAttempt); });
    };
    events.RewardedLoadFailed = [this](const std::string&, int code, double due) {
        AtMain(due, [this, code] {
            LoadFailed(rewardedStatusText, rewardedRetryAttempt, &MediationTester::LoadRewardedAd, code);
        });
    };
    events.RewardedDisplayFailed = [this](const std::string&, int, double due) {
        AtMain(due, [this] { LoadRewardedAd(); });
    };
    events.RewardedHidden = [this](const std::string&, double due) {
        AtMain(due, [this] { LoadRewardedAd(); });
    };
    // The handlers go in before InitializeSdk so that the initialized event finds its listener;
    // without it OnSdkInitialized would not run and nothing would load.
    m_Client->SetEvents(std::move(events));
    m_Client->SetSdkKey(TesterUnits().MAXSDKKey);
    m_Client->InitializeSdk();
}

void MediationTester::Loaded(engine::Ref<engine::Text>& i_Status, int& i_RetryAttempt) {
    Status(i_Status.Get(), "Loaded");
    // Ends the run of failures, so the next failed load waits 2 seconds again instead of
    // continuing from the longer delay.
    i_RetryAttempt = 0;
}

void MediationTester::LoadFailed(engine::Ref<engine::Text>& i_Status, int& i_RetryAttempt,
                                 void (MediationTester::*i_Load)(), int i_Code) {
    // Counted before the delay is worked out, so the first failure is attempt 1 and waits 2
    // seconds, the second 4. Each format passes in its own counter, so failures of one do not slow
    // the other.
    ++i_RetryAttempt;
    const float delay = RetryDelay(i_RetryAttempt);
    // The delay is a whole power of two, so the cast to int drops nothing from the number shown.
    Status(i_Status.Get(), "Load failed: " + MAXErrorCodeName(i_Code) + "\nRetrying in " +
                               std::to_string(static_cast<int>(delay)) + "s...");
    GetWorld().Dispatcher().Enqueue(
        [alive = m_Alive, this, i_Load] {
            if (*alive)
                (this->*i_Load)();
        },
        delay);
}

void MediationTester::OnSdkInitialized() {
    LoadInterstitial();
    LoadRewardedAd();
    Status(rewardedInterstitialStatusText.Get(), "Not offered by this service");
    if (m_Client) {
        // The banner is only created here; ToggleBannerVisibility shows and hides it later under
        // the same unit.
        m_Client->CreateBanner(TesterUnits().MAXBannerAdUnitIdAndroid, eBannerPosition::TopCenter);
        m_Client->SetBannerBackgroundColor(TesterUnits().MAXBannerAdUnitIdAndroid, 0x000000ff);
    }
}

void MediationTester::LoadInterstitial() {
    Status(interstitialStatusText.Get(), "Loading...");
    if (m_Client)
        m_Client->LoadInterstitial(TesterUnits().MAXInterstitialAdUnitIdAndroid);
}

void MediationTester::LoadRewardedAd() {
    Status(rewardedStatusText.Get(), "Loading...");
    if (m_Client)
        m_Client->LoadRewardedAd(TesterUnits().MAXRewardVideoAdUnitIdAndroid);
}

void MediationTester::ShowInterstitial() {
    const std::string& unit = TesterUnits().MAXInterstitialAdUnitIdAndroid;
    // A press with nothing ready only reports it and starts no load. Loads come from
    // initialization, from the retry timer and from the closed or display-failed events.
    if (m_Client && m_Client->IsInterstitialReady(unit)) {
        Status(interstitialStatusText.Get(), "Showing");
        m_Client->ShowInterstitial(unit, "None");
    } else {
        Status(interstitialStatusText.Get(), "Ad not ready");
    }
}

void MediationTester::ShowRewardedAd() {
    const std::string& unit = TesterUnits().MAXRewardVideoAdUnitIdAndroid;
    if (m_Client && m_Client->IsRewardedAdReady(unit)) {
        Status(rewardedStatusText.Get(), "Showing");
        m_Client->ShowRewardedAd(unit, "None");
    } else {
        Status(rewardedStatusText.Get(), "Ad not ready");
    }
}

void MediationTester::ShowRewardedInterstitialAd() {
    // Matches the status set at initialization: no load exists for this format, so the button has
    // just this one answer.
    Status(rewardedInterstitialStatusText.Get(), "Ad not ready");
}

void MediationTester::ToggleBannerVisibility() {
    // Leaves before the label and flag change, so without a client the button does not claim a
    // banner is up.
    if (!m_Client)
        return;
    const std::string& unit = TesterUnits().MAXBannerAdUnitIdAndroid;
    if (isBannerShowing) {
        m_Client->HideBanner(unit);
        // The label names what the next press will do, not the present state: after hiding it
        // offers to show.
        Label(showBannerButton.Get(), "Show Banner");
    } else {
        m_Client->ShowBanner(unit);
        Label(showBannerButton.Get(), "Hide Banner");
    }
    isBannerShowing = !isBannerShowing;
}

void MediationTester::ToggleMRecVisibility() {
    // The service offers no medium rectangle; the button only keeps its label honest.
    Label(showMRecButton.Get(), isMRecShowing ? "Show MREC" : "Hide MREC");
    // Flipped after the label is chosen: the first press reads false, writes "Hide MREC" and
    // stores true.
    isMRecShowing = !isMRecShowing;
}
