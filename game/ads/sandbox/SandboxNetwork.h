#pragma once
// The sandbox ad network: a mediation service for the desktop build that serves test ads, labelled
// "TEST AD" on screen. It behaves as its settings say (fill rate, latencies, failing loads and
// shows, reward on or off) and, like a real service, delivers its events on a thread of its own.
//
// Each request is handed to the service's thread with the frame-clock time it was made; the thread
// answers with events stamped with the time they are due, and the main-thread dispatcher releases
// them at that frame (the dispatcher waits for the answer of every request made before it drains).
// So a run without a window is the same every time; nothing of the ads is drawn then, and a
// full-screen ad plays out on the clock: shown, reward at its end, closed.
//
// With a presenter (the window), full-screen ads and the banner are drawn by it, and the player
// closes an ad: the presenter reports the reward and the close, which the thread then sends on.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "game/ads/mediation/IMediationClient.h"
#include "game/config/AdsSandboxSettings.h"

namespace engine {
class Clock;
class MainThreadDispatcher;
} // namespace engine

namespace CorvaneSDKSlim {

enum class eSandboxFormat : int { Banner = 0, Interstitial = 1, Rewarded = 2 };

// Draws the sandbox's ads in a window (main thread).
class ISandboxPresenter {
public:
    virtual ~ISandboxPresenter() = default;
    // A full-screen ad starts; the presenter calls the network's OverlayRewardEarned (rewarded, at
    // the end of its countdown) and OverlayClosed when the player closes it.
    virtual void ShowFullScreen(eSandboxFormat i_Format, const std::string& i_AdUnit,
                                const AdsSandboxSettings& i_Settings) = 0;
    virtual void ShowBannerStrip(bool i_Visible) = 0;
};

class SandboxNetwork final : public IMediationClient {
public:
    SandboxNetwork(AdsSandboxSettings i_Settings, engine::MainThreadDispatcher& i_Dispatcher,
                   const engine::Clock& i_Clock, ISandboxPresenter* i_Presenter = nullptr);
    ~SandboxNetwork() override;
    SandboxNetwork(const SandboxNetwork&) = delete;
    SandboxNetwork& operator=(const SandboxNetwork&) = delete;

    void SetEvents(MediationClientEvents i_Events) override;
    void SetSdkKey(const std::string& /*i_Key*/) override {}
    void InitializeSdk() override;
    void SetHasUserConsent(bool i_HasConsent) override { m_HasConsent = i_HasConsent; }
    void ShowMediationDebugger() override {}

    void LoadInterstitial(const std::string& i_AdUnit) override {
        Load(eSandboxFormat::Interstitial, i_AdUnit);
    }
    bool IsInterstitialReady(const std::string& i_AdUnit) const override {
        return IsReady(eSandboxFormat::Interstitial, i_AdUnit);
    }
    void ShowInterstitial(const std::string& i_AdUnit, const std::string& /*i_Placement*/) override {
        Show(eSandboxFormat::Interstitial, i_AdUnit);
    }

    void LoadRewardedAd(const std::string& i_AdUnit) override { Load(eSandboxFormat::Rewarded, i_AdUnit); }
    bool IsRewardedAdReady(const std::string& i_AdUnit) const override {
        return IsReady(eSandboxFormat::Rewarded, i_AdUnit);
    }
    void ShowRewardedAd(const std::string& i_AdUnit, const std::string& /*i_Placement*/) override {
        Show(eSandboxFormat::Rewarded, i_AdUnit);
    }

    void CreateBanner(const std::string& i_AdUnit, eBannerPosition i_Position) override;
    void SetBannerBackgroundColor(const std::string& /*i_AdUnit*/, unsigned /*i_Rgba*/) override {}
    void SetBannerPlacement(const std::string& /*i_AdUnit*/, const std::string& /*i_Placement*/) override {}
    void ShowBanner(const std::string& i_AdUnit) override;
    void HideBanner(const std::string& i_AdUnit) override;
    void DestroyBanner(const std::string& i_AdUnit) override;

    // From the presenter (main thread).
    void OverlayRewardEarned(eSandboxFormat i_Format, const std::string& i_AdUnit);
    void OverlayClosed(eSandboxFormat i_Format, const std::string& i_AdUnit);

    bool HasUserConsent() const { return m_HasConsent; }
    const AdsSandboxSettings& Settings() const { return m_Settings; }

private:
    struct Request;
    struct MainSide;
    struct ServiceSide;

    // Hands a request to the service's thread with the time it is made (main thread).
    void Post(std::function<void(ServiceSide&, double i_Now)> i_Work);
    void Run();
    void Load(eSandboxFormat i_Format, const std::string& i_AdUnit);
    bool IsReady(eSandboxFormat i_Format, const std::string& i_AdUnit) const;
    void Show(eSandboxFormat i_Format, const std::string& i_AdUnit);
    // Runs `i_Fn` on the main thread's view at the frame-clock time `i_Due` (any thread).
    template <class F>
    void AtMain(double i_Due, F i_Fn);

    const AdsSandboxSettings m_Settings;
    engine::MainThreadDispatcher* m_Dispatcher;
    const engine::Clock* m_Clock;
    bool m_HasConsent = false;
    // A presenter draws the ads and the player closes them; fixed at construction.
    bool m_Interactive = false;
    // What the main thread knows: which ads are ready, and the presenter.
    std::shared_ptr<MainSide> m_Main;
    // The service's own state, touched only on its thread.
    std::unique_ptr<ServiceSide> m_Service;

    // The service's request queue (its own; the game hands over nothing else).
    std::mutex m_InboxMutex;
    std::condition_variable m_InboxReady;
    std::deque<std::function<void()>> m_Inbox;
    bool m_Stop = false;
    std::thread m_Thread;
};

} // namespace CorvaneSDKSlim
