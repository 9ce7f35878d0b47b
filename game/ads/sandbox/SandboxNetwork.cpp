/*
 * Simulates an ad network with two threads that share no ad state directly. Calls from the game go
 * through Post into an inbox, Run takes them in order on the service thread, and each answer goes
 * out either through the client's event handlers or through AtMain, which queues a change to the
 * main thread's view. ServiceSide decides whether a load or show succeeds, while MainSide holds
 * what IsReady and the presenter calls may see. SetEvents is itself a queued request, so it has to
 * come before the requests whose answers the caller wants to receive.
 */
#include "game/ads/sandbox/SandboxNetwork.h"

#include "engine/net/MainThreadDispatcher.h"
#include "engine/time/Clock.h"

namespace CorvaneSDKSlim {

// Held by a shared_ptr, because functions queued at the dispatcher may still run after the network
// is destroyed.
struct SandboxNetwork::MainSide {
    // By format: which ad units hold an ad ready to show.
    std::map<std::string, bool> ready[3];
    ISandboxPresenter* presenter = nullptr;
};

struct SandboxNetwork::ServiceSide {
    // The failure settings are copied into counters here, since the service counts them down while
    // the settings themselves stay constant.
    explicit ServiceSide(const AdsSandboxSettings& i_Settings)
        : rng(static_cast<std::uint32_t>(i_Settings.Seed)), loadFailures{i_Settings.BannerLoadFailures,
                                                                         i_Settings.InterstitialLoadFailures,
                                                                         i_Settings.RewardedLoadFailures},
          showFailures{0, i_Settings.InterstitialShowFailures, i_Settings.RewardedShowFailures} {}

    MediationClientEvents events;
    std::mt19937 rng;
    int loadFailures[3];
    // Indexed like loadFailures. The banner slot is 0 and Show does not use it, as banners fail by
    // their load counter.
    int showFailures[3];
    // Set as soon as a load request is handled, whereas MainSide::ready follows only when the
    // load's due time comes.
    std::map<std::string, bool> loaded[3];
    // The one full-screen ad on show: drawn until the player closes it (with a presenter), or
    // playing until its hidden time on the clock.
    bool fullScreenOpen = false;
    // Used without a presenter; with one, fullScreenOpen marks the ad as showing and this stays 0.
    double fullScreenUntil = 0;
};

namespace {

// The enum values 0 to 2 are the indexes of the three-element arrays, so a new format needs larger
// arrays too.
int SandboxIndex(eSandboxFormat i_Format) {
    return static_cast<int>(i_Format);
}

// A share in [0, 1) from the service's own random source.
double SandboxDraw(std::mt19937& io_Rng) {
    // The generator yields 0 to 4294967295, so dividing by 2^32 never reaches 1: a fill rate of 1
    // always fills and a rate of 0 never does.
    return static_cast<double>(io_Rng()) / 4294967296.0;
}

// Calling an empty std::function throws, so a handler the client left unset is skipped.
template <class F, class... A>
void SandboxCall(const F& i_Handler, A&&... i_Args) {
    if (i_Handler)
        i_Handler(std::forward<A>(i_Args)...);
}

constexpr int kSandboxNotReadyCode = -24;
// A show asked for while another full-screen ad is on show (the service's own code for it).
constexpr int kSandboxAlreadyShowingCode = -23;

} // namespace

SandboxNetwork::SandboxNetwork(AdsSandboxSettings i_Settings, engine::MainThreadDispatcher& i_Dispatcher,
                               const engine::Clock& i_Clock, ISandboxPresenter* i_Presenter)
    : m_Settings(i_Settings), m_Dispatcher(&i_Dispatcher), m_Clock(&i_Clock),
      m_Main(std::make_shared<MainSide>()), m_Service(std::make_unique<ServiceSide>(m_Settings)) {
    m_Main->presenter = i_Presenter;
    m_Interactive = i_Presenter != nullptr;
    // Started last, because Run uses the inbox and the service state at once.
    m_Thread = std::thread([this] { Run(); });
}

SandboxNetwork::~SandboxNetwork() {
    m_Main->presenter = nullptr; // answers still queued draw nothing
    {
        const std::lock_guard lock(m_InboxMutex);
        // Set under the inbox mutex, so the thread cannot miss the change between testing its
        // condition and going to sleep.
        m_Stop = true;
    }
    m_InboxReady.notify_all();
    // Waits until Run has emptied the inbox, which keeps m_Service and m_Settings alive for the
    // requests still in it.
    m_Thread.join();
}

void SandboxNetwork::Run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(m_InboxMutex);
            m_InboxReady.wait(lock, [this] { return m_Stop || !m_Inbox.empty(); });
            // Every request is answered, also those that came just before the end.
            if (m_Inbox.empty())
                return;
            work = std::move(m_Inbox.front());
            m_Inbox.pop_front();
        }
        // Runs outside the lock, so the main thread can post more requests while this one is
        // handled.
        work();
    }
}

void SandboxNetwork::Post(std::function<void(ServiceSide&, double)> i_Work) {
    // The time is read by the caller, not by the service thread, so thread scheduling cannot shift
    // the due times.
    const double now = m_Clock->UnscaledTimeAsDouble();
    // Promised before the request becomes visible to the thread; otherwise Keep could run ahead of
    // its Promise.
    m_Dispatcher->Promise();
    {
        const std::lock_guard lock(m_InboxMutex);
        m_Inbox.emplace_back([this, work = std::move(i_Work), now] {
            work(*m_Service, now);
            m_Dispatcher->Keep();
        });
    }
    m_InboxReady.notify_one();
}

template <class F>
void SandboxNetwork::AtMain(double i_Due, F i_Fn) {
    // Captures the shared main-side state and not `this`, so the function stays valid without the
    // network.
    m_Dispatcher->EnqueueAt([main = m_Main, fn = std::move(i_Fn)] { fn(*main); }, i_Due);
}

void SandboxNetwork::SetEvents(MediationClientEvents i_Events) {
    Post([events = std::move(i_Events)](ServiceSide& s, double) { s.events = events; });
}

void SandboxNetwork::InitializeSdk() {
    Post([this](ServiceSide& s, double now) {
        SandboxCall(s.events.SdkInitialized, m_Settings.ConsentDialogState, now + m_Settings.InitSeconds);
    });
}

// The service's events of one full-screen format.
struct SandboxFormatEvents {
    // These are references into ServiceSide::events, good only while one request is handled; a
    // later SetEvents assigns new handlers to the same objects.
    const std::function<void(const std::string&, double)>& loaded;
    const std::function<void(const std::string&, int, double)>& loadFailed;
    const std::function<void(const std::string&, double)>& displayed;
    const std::function<void(const std::string&, int, double)>& displayFailed;
    const std::function<void(const std::string&, double)>& hidden;
};

namespace {

SandboxFormatEvents EventsOf(const MediationClientEvents& i_Events, eSandboxFormat i_Format) {
    if (i_Format == eSandboxFormat::Rewarded)
        return {i_Events.RewardedLoaded, i_Events.RewardedLoadFailed, i_Events.RewardedDisplayed,
                i_Events.RewardedDisplayFailed, i_Events.RewardedHidden};
    return {i_Events.InterstitialLoaded, i_Events.InterstitialLoadFailed, i_Events.InterstitialDisplayed,
            i_Events.InterstitialDisplayFailed, i_Events.InterstitialHidden};
}

} // namespace

void SandboxNetwork::Load(eSandboxFormat i_Format, const std::string& i_AdUnit) {
    Post([this, i_Format, unit = i_AdUnit](ServiceSide& s, double now) {
        const SandboxFormatEvents events = EventsOf(s.events, i_Format);
        const double due = now + m_Settings.LoadSeconds;
        int& failures = s.loadFailures[SandboxIndex(i_Format)];
        // Drawn even when a failure is already forced, so each full-screen load uses one random
        // number and the failure settings do not shift later draws.
        const bool filled = SandboxDraw(s.rng) < m_Settings.FillRate;
        if (failures > 0 || !filled) {
            // Forced failures go first: with a count of 2, the first two loads give LoadFailCode,
            // and from the third on the draw decides between a fill and NoFillCode.
            const int code = failures > 0 ? m_Settings.LoadFailCode : m_Settings.NoFillCode;
            failures = failures > 0 ? failures - 1 : 0;
            SandboxCall(events.loadFailed, unit, code, due);
            return;
        }
        s.loaded[SandboxIndex(i_Format)][unit] = true;
        // Queued before the loaded event is sent, with the same due time: a load asked for at 10
        // with LoadSeconds 2 becomes ready at 12.
        AtMain(due, [i_Format, unit](MainSide& m) { m.ready[SandboxIndex(i_Format)][unit] = true; });
        SandboxCall(events.loaded, unit, due);
    });
}

bool SandboxNetwork::IsReady(eSandboxFormat i_Format, const std::string& i_AdUnit) const {
    // Looked up with find, so asking about an unknown ad unit adds no entry and gives false.
    const auto& ready = m_Main->ready[SandboxIndex(i_Format)];
    const auto it = ready.find(i_AdUnit);
    return it != ready.end() && it->second;
}

void SandboxNetwork::Show(eSandboxFormat i_Format, const std::string& i_AdUnit) {
    Post([this, i_Format, unit = i_AdUnit](ServiceSide& s, double now) {
        const SandboxFormatEvents events = EventsOf(s.events, i_Format);
        const int format = SandboxIndex(i_Format);
        // A second full-screen ad is refused and the first plays on; the refused ad stays loaded.
        if (s.fullScreenOpen || now < s.fullScreenUntil) {
            SandboxCall(events.displayFailed, unit, kSandboxAlreadyShowingCode, now);
            return;
        }
        // An ad unit that was never loaded gets a new entry here with the value false, and so
        // counts as not ready.
        bool& loaded = s.loaded[format][unit];
        const bool fails = !loaded || s.showFailures[format] > 0;
        const int code = loaded ? m_Settings.ShowFailCode : kSandboxNotReadyCode;
        // Only a loaded ad uses up a forced show failure; a show without an ad fails with the
        // not-ready code and leaves the counter alone.
        if (fails && loaded)
            --s.showFailures[format];
        // The attempt consumes the ad whether it is shown or fails, so another load is needed
        // before the next show.
        loaded = false;
        AtMain(now, [format, unit](MainSide& m) { m.ready[format][unit] = false; });
        if (fails) {
            SandboxCall(events.displayFailed, unit, code, now);
            return;
        }
        SandboxCall(events.displayed, unit, now);
        if (m_Interactive) {
            s.fullScreenOpen = true;
            // The settings are copied into the function, as it may run after the network is gone.
            AtMain(now, [i_Format, unit, settings = m_Settings](MainSide& m) {
                if (m.presenter)
                    m.presenter->ShowFullScreen(i_Format, unit, settings);
            });
            return;
        }
        // A negative CloseAfterSeconds means the ad plays to its end. With AdSeconds 30 and
        // CloseAfterSeconds 10 it closes at now + 10 and earns no reward.
        const double closeAt =
            m_Settings.CloseAfterSeconds < 0 ? m_Settings.AdSeconds : m_Settings.CloseAfterSeconds;
        // The reward is due at the ad's end plus RewardLateSeconds, so with a delay of 1 and no
        // early close it falls due one second after the hidden event.
        if (i_Format == eSandboxFormat::Rewarded && m_Settings.Reward && closeAt >= m_Settings.AdSeconds)
            SandboxCall(s.events.RewardedRewardReceived, unit, std::string("coins"), 1,
                        now + m_Settings.AdSeconds + m_Settings.RewardLateSeconds);
        s.fullScreenUntil = now + closeAt;
        SandboxCall(events.hidden, unit, now + closeAt);
    });
}

// Reading the settings here and on the service thread needs no lock, because they are const.
void SandboxNetwork::OverlayRewardEarned(eSandboxFormat i_Format, const std::string& i_AdUnit) {
    if (i_Format != eSandboxFormat::Rewarded || !m_Settings.Reward)
        return;
    Post([this, unit = i_AdUnit](ServiceSide& s, double now) {
        SandboxCall(s.events.RewardedRewardReceived, unit, std::string("coins"), 1,
                    now + m_Settings.RewardLateSeconds);
    });
}

void SandboxNetwork::OverlayClosed(eSandboxFormat i_Format, const std::string& i_AdUnit) {
    Post([i_Format, unit = i_AdUnit](ServiceSide& s, double now) {
        // Lets the next full-screen show through; until the presenter reports the close, each
        // further show is refused.
        s.fullScreenOpen = false;
        if (i_Format == eSandboxFormat::Rewarded)
            SandboxCall(s.events.RewardedHidden, unit, now);
        else
            SandboxCall(s.events.InterstitialHidden, unit, now);
    });
}

void SandboxNetwork::CreateBanner(const std::string& /*i_AdUnit*/, eBannerPosition /*i_Position*/) {}

void SandboxNetwork::ShowBanner(const std::string& i_AdUnit) {
    Post([this, unit = i_AdUnit](ServiceSide& s, double now) {
        // Banners make no random draw: they fail while the counter lasts and then always load. A
        // failure is due after LoadSeconds, a success at once.
        int& failures = s.loadFailures[SandboxIndex(eSandboxFormat::Banner)];
        if (failures > 0) {
            --failures;
            SandboxCall(s.events.BannerLoadFailed, unit, m_Settings.LoadFailCode,
                        now + m_Settings.LoadSeconds);
            return;
        }
        AtMain(now, [](MainSide& m) {
            if (m.presenter)
                m.presenter->ShowBannerStrip(true);
        });
        SandboxCall(s.events.BannerLoaded, unit, now);
    });
}

void SandboxNetwork::HideBanner(const std::string& /*i_AdUnit*/) {
    // Goes through the inbox although it needs no service state, so a hide stays behind a show
    // that was asked for earlier.
    Post([this](ServiceSide&, double now) {
        AtMain(now, [](MainSide& m) {
            if (m.presenter)
                m.presenter->ShowBannerStrip(false);
        });
    });
}

void SandboxNetwork::DestroyBanner(const std::string& i_AdUnit) {
    HideBanner(i_AdUnit);
}

} // namespace CorvaneSDKSlim
