#pragma once
// A test screen that talks to the mediation service directly, past the ads manager, to check that
// each format loads and shows: per format a status line, loads retried after 2, 4, 8 ... 64 s (then
// every 64 s) while they fail, and show buttons. The service here offers interstitials, rewarded
// videos and the banner; rewarded interstitials and medium rectangles say they are not offered.
// Created from its template only in development builds with the debug switches on.
//
// Its children, found by name: "Toggle Button", "Screen" (hidden at wake-up) and under it the
// buttons "ShowInterstitialButton", "ShowRewardedButton", "ShowRewardedInterButton",
// "ShowBannerButton", "ShowMRecButton", "MediationDebuggerButton" and the texts
// "InterstitialStatusText", "RewardedStatusText", "RewardedInterStatusText". Beside them, each
// format's buttons for the game's own route: "ManagerInterstitialButton", "ManagerRewardedButton",
// "ManagerBannerButton" and "ManagerHideBannerButton" ask the ads manager; "SimulateInterstitialButton",
// "SimulateRewardedButton" (shown and closed, the reward paid), "FailInterstitialButton",
// "FailRewardedButton" and "FailBannerButton" run the bound adapter's simulated outcomes.
#include <memory>
#include <string>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/ads/mediation/IMediationClient.h"

namespace engine {
class Button;
class Text;
} // namespace engine

class MediationTester : public engine::Component {
    BT_COMPONENT(MediationTester)
public:
    MediationTester();
    ~MediationTester() override;

    std::string MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    engine::Ref<engine::Button> ToggleButton;
    engine::Ref<engine::GameObject> Screen;
    engine::Ref<engine::Button> showInterstitialButton, showRewardedButton, showRewardedInterstitialButton,
        showBannerButton, showMRecButton, mediationDebuggerButton;
    engine::Ref<engine::Text> interstitialStatusText, rewardedStatusText, rewardedInterstitialStatusText;
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;

    // The service to talk to; a sandbox service of the game's settings unless given before Start.
    void UseClient(std::unique_ptr<CorvaneSDKSlim::IMediationClient> i_Client);
    CorvaneSDKSlim::IMediationClient* Client() const { return m_Client.get(); }
    // The wait before the next load after `i_Attempt` failures in a row: 2^min(attempt, 6) seconds.
    static float RetryDelay(int i_Attempt);

    void setRefs();
    void OnLoaded(engine::LoadContext& context) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ShowInterstitial();
    void ShowRewardedAd();
    void ShowRewardedInterstitialAd();
    void ToggleBannerVisibility();
    void ToggleMRecVisibility();

private:
    void ToggleScreen();
    void OnSdkInitialized();
    void LoadInterstitial();
    void LoadRewardedAd();
    void Loaded(engine::Ref<engine::Text>& i_Status, int& i_RetryAttempt);
    // Counts the failure and loads again after the retry delay.
    void LoadFailed(engine::Ref<engine::Text>& i_Status, int& i_RetryAttempt,
                    void (MediationTester::*i_Load)(), int i_Code);
    // Runs `i_Fn` on the main thread at the frame-clock time the service said (any thread).
    template <class F>
    void AtMain(double i_Due, F i_Fn);

    std::unique_ptr<CorvaneSDKSlim::IMediationClient> m_Client;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
    engine::EventHandle m_ToggleHandle;
};
