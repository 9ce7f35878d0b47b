/*
 * Ties each ad format's events to the placement they belong to. The On... methods raise an event
 * with the holder's current PlacementId, so whoever reports an ad event does not need to know the
 * placement. The templates in ads_detail do the copying and adding for all three holders, whatever
 * arguments an event has. A holder is reset first and raised afterwards; handlers run in the
 * raise.
 */
#pragma once
// The callback holders of the three ad formats. One holder carries one placement id and four
// events; the ads manager resets its per-request holder from the app-wide one before every request,
// so one raise reaches the app-wide listeners and the caller of that request.
#include <functional>
#include <string>

#include "engine/events/Event.h"
#include "game/ads/mediation/IAdNetworkError.h"

namespace CorvaneSDKSlim {

// Means that a request names no placement of its own. Compare it with a std::string, as the
// holders do, so that the text is compared and not the pointer.
inline constexpr const char* kNonePlacement = "None";

namespace ads_detail {

// `to` gets `from`'s handlers: in place of its own, or after them.
template <class... A>
void Inject(engine::Event<A...>& to, const engine::Event<A...>& from, bool i_Append) {
    // Replacing assigns the whole event, so every handler that the target had before is gone, also
    // when the source has none.
    if (!i_Append) {
        to = from;
        return;
    }
    // Appending adds a single handler that raises a captured copy of the source event, so it does
    // not depend on the source object staying alive. A source without subscribers is skipped, as
    // its handler would do nothing.
    if (from.HasSubscribers())
        to.Add([from](A... a) { from.Raise(a...); });
}

// The argument types are deduced from both parameters, so fn must already be a std::function of
// the event's exact signature; a bare lambda does not compile here.
template <class... A>
void AddIf(engine::Event<A...>& to, std::function<void(A...)> fn) {
    // Callers may leave out callbacks they don't need. An empty std::function throws when called,
    // so it must not become a handler.
    if (fn)
        to.Add(std::move(fn));
}

} // namespace ads_detail

// The holder for banners. Shown, hidden and destroyed are separate events, and only a failure
// carries an error.
class BannerEvents {
public:
    using BannerDestroyed = std::function<void(const std::string& i_Placement)>;
    using BannerShown = std::function<void(const std::string& i_Placement)>;
    using BannerHidden = std::function<void(const std::string& i_Placement)>;
    using BannerFailed =
        std::function<void(const std::string& i_Placement, const IAdNetworkError& i_AdNetworkError)>;

    // Until a request brings a placement, events are raised with "None".
    std::string PlacementId = kNonePlacement;
    engine::Event<const std::string&> DestroyedEvent;
    engine::Event<const std::string&> ShownEvent;
    engine::Event<const std::string&> HiddenEvent;
    engine::Event<const std::string&, const IAdNetworkError&> FailedEvent;

    // Handlers receive a reference to the holder's own string, not a copy. One that needs the
    // placement after it returns must copy it, since a later reset can change it.
    void OnDestroyed() const { DestroyedEvent.Raise(PlacementId); }
    void OnShown() const { ShownEvent.Raise(PlacementId); }
    void OnHidden() const { HiddenEvent.Raise(PlacementId); }
    void OnFailed(const IAdNetworkError& i_Error) const { FailedEvent.Raise(PlacementId, i_Error); }

    void InjectCallBacks(const BannerEvents& i_Source, bool i_Append);
    // The shown, hidden and destroyed callbacks share one type, so the compiler does not notice if
    // they are swapped; destroyed comes last, after failed.
    void ResetCallbacks(const BannerEvents& i_GlobalEvents, BannerShown i_Shown, BannerHidden i_Hidden,
                        BannerFailed i_Failed, BannerDestroyed i_Destroyed, const std::string& i_PlacementId);
};

// The holder for interstitials. Opening and being shown are two events, each raised by its own
// method; neither raises the other.
class InterstitialEvents {
public:
    using InterstitialOpen = std::function<void(const std::string& i_Placement)>;
    using InterstitialClose = std::function<void(const std::string& i_Placement)>;
    using InterstitialShown = std::function<void(const std::string& i_Placement)>;
    using InterstitialShownFail =
        std::function<void(const std::string& i_Placement, const IAdNetworkError& i_AdNetworkError)>;

    std::string PlacementId = kNonePlacement;
    engine::Event<const std::string&> OpenEvent;
    engine::Event<const std::string&> CloseEvent;
    engine::Event<const std::string&> ShownEvent;
    engine::Event<const std::string&, const IAdNetworkError&> ShownFailEvent;

    void OnOpened() const { OpenEvent.Raise(PlacementId); }
    void OnClosed() const { CloseEvent.Raise(PlacementId); }
    void OnShownSuccess() const { ShownEvent.Raise(PlacementId); }
    void OnShownFailed(const IAdNetworkError& i_Error) const { ShownFailEvent.Raise(PlacementId, i_Error); }

    void InjectCallBacks(const InterstitialEvents& i_Source, bool i_Append);
    void ResetCallbacks(const InterstitialEvents& i_GlobalEvents, InterstitialShown i_Shown,
                        InterstitialOpen i_Open, InterstitialClose i_Close, InterstitialShownFail i_ShownFail,
                        const std::string& i_PlacementId);
};

// The holder for rewarded videos. The reward is reported twice: by the success event itself and by
// the flag of the close event.
class RewardVideoEvents {
public:
    using RewardVideoSuccess = std::function<void(const std::string& i_Placement)>;
    using RewardVideoOpen = std::function<void(const std::string& i_Placement)>;
    using RewardVideoClose = std::function<void(const std::string& i_Placement, bool i_IsRVSuccess)>;
    using RewardVideoFail =
        std::function<void(const std::string& i_Placement, const IAdNetworkError& i_AdNetworkError)>;

    std::string PlacementId = kNonePlacement;
    engine::Event<const std::string&> SuccessEvent;
    engine::Event<const std::string&> OpenEvent;
    engine::Event<const std::string&, bool> CloseEvent;
    engine::Event<const std::string&, const IAdNetworkError&> FailEvent;

    void OnSuccess() const { SuccessEvent.Raise(PlacementId); }
    void OnOpened() const { OpenEvent.Raise(PlacementId); }
    // The flag is passed on as given. The holder does not remember an earlier OnSuccess, so the
    // caller has to keep track of whether the reward was earned.
    void OnClosed(bool i_IsRVSuccess) const { CloseEvent.Raise(PlacementId, i_IsRVSuccess); }
    void OnFailed(const IAdNetworkError& i_Error) const { FailEvent.Raise(PlacementId, i_Error); }

    void InjectCallBacks(const RewardVideoEvents& i_Source, bool i_Append);
    void ResetCallbacks(const RewardVideoEvents& i_GlobalEvents, RewardVideoSuccess i_Success,
                        RewardVideoOpen i_Open, RewardVideoClose i_Close, RewardVideoFail i_Fail,
                        const std::string& i_PlacementId);
};

} // namespace CorvaneSDKSlim
