#pragma once
// The adapter for the MAX mediation service. The network object starts the service, asks for the
// consent screen when it applies, and initialises its three parts 5, 10 and 14 seconds (by default)
// after the service reported itself ready. It talks to the service through an IMediationClient,
// which it owns: the desktop build gives it the sandbox network.
//
// The service's events may arrive on the service's own thread. Every handler only hands its work to
// the main-thread dispatcher, at the time the event is due, so all adapter state (retry counters,
// holders, flags) is touched on the main thread alone.
#include <functional>
#include <memory>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "game/ads/mediation/IMediationClient.h"
#include "game/ads/mediation/IMediationNetwork.h"

namespace engine {
class MainThreadDispatcher;
}

namespace CorvaneSDKSlim {

class MAXBanner;
class MAXInterstitial;
class MAXRewardVideo;

class MAXMediation : public engine::Component, public IMediationNetwork {
    BT_COMPONENT(MAXMediation)
public:
    MAXMediation();
    ~MAXMediation() override;

    bool IsInit() const override { return m_IsInit; }
    void IsInit(bool value) override { m_IsInit = value; }
    void Init(std::function<void()> i_InitializedCallback) override;
    void SetRefs() override;
    bool IsInterstitialAvailable() const override;
    bool IsRewardVideoAvailable() const override;
    void ShowBanner(std::shared_ptr<BannerEvents> i_BannerEvents) override;
    void ShowInterstitial(std::shared_ptr<InterstitialEvents> i_InterstitialEvents,
                          bool i_IsDummyAd) override;
    void ShowRewardVideo(std::shared_ptr<RewardVideoEvents> i_RewardVideoEvents, bool i_IsDummyAd) override;
    void HideBanner() override;
    void DestroyBanner() override;
    void LoadInterstitial() override;
    void ShowMediationDebugger() override;
    void OnApplicationPause(bool i_Pause) override;
    IBanner* Banner() override;
    IInterstitial* Interstitial() override;
    IRewardVideo* RewardVideo() override;

    engine::Ref<MAXBanner> m_MAXBanner;
    engine::Ref<MAXInterstitial> m_MAXInterstitial;
    engine::Ref<MAXRewardVideo> m_MAXRewardVideo;
    int m_DelayInit = 5;

    // The service this adapter talks to; set before Init.
    void UseClient(std::unique_ptr<IMediationClient> i_Client);
    IMediationClient* Client() const { return m_Client.get(); }

    // For the parts: the service's event handlers, and a change of them given to the service.
    MediationClientEvents& ClientEvents() { return m_Events; }
    void PushClientEvents();
    // Runs `fn` on the main thread at frame-clock time `i_Due`, if this adapter still exists then.
    template <class Self, class F>
    static void AtDue(engine::MainThreadDispatcher& i_Dispatcher, engine::Ref<Self> i_Self, double i_Due,
                      F fn);

    void Awake() override;
    void OnDestroy() override;

private:
    void onSdkInitializedEvent(eConsentDialogState i_State);

    bool m_IsInit = false;
    // Waiting for the player's answer on the consent screen, which is reported once given.
    engine::EventHandle m_ConsentHandle;
    std::unique_ptr<IMediationClient> m_Client;
    MediationClientEvents m_Events;
};

} // namespace CorvaneSDKSlim

#include "engine/net/MainThreadDispatcher.h"

namespace CorvaneSDKSlim {

template <class Self, class F>
void MAXMediation::AtDue(engine::MainThreadDispatcher& i_Dispatcher, engine::Ref<Self> i_Self, double i_Due,
                         F fn) {
    i_Dispatcher.EnqueueAt(
        [self = std::move(i_Self), fn = std::move(fn)] {
            if (Self* s = self.Get())
                fn(*s);
        },
        i_Due);
}

} // namespace CorvaneSDKSlim
