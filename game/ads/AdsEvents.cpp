/*
 * Prepares a callback holder for one ad request. Each ResetCallbacks first replaces the holder's
 * four events with those of the app-wide holder, then adds the caller's own callbacks where given,
 * and last takes over the placement. InjectCallBacks does the copying event by event and can also
 * append instead of replace.
 */
#include "game/ads/AdsEvents.h"

namespace CorvaneSDKSlim {

using ads_detail::AddIf;
using ads_detail::Inject;

namespace {

// A request with "None" keeps the placement of the one before.
void TakePlacement(std::string& io_Placement, const std::string& i_PlacementId) {
    // The comparison is by text. A holder at "Shop" stays at "Shop" after a request with "None",
    // and a new holder stays at "None"; an empty id is not "None" and does replace the old one.
    if (i_PlacementId != kNonePlacement)
        io_Placement = i_PlacementId;
}

} // namespace

void BannerEvents::InjectCallBacks(const BannerEvents& i_Source, bool i_Append) {
    Inject(DestroyedEvent, i_Source.DestroyedEvent, i_Append);
    Inject(ShownEvent, i_Source.ShownEvent, i_Append);
    Inject(HiddenEvent, i_Source.HiddenEvent, i_Append);
    Inject(FailedEvent, i_Source.FailedEvent, i_Append);
}

void BannerEvents::ResetCallbacks(const BannerEvents& i_GlobalEvents, BannerShown i_Shown,
                                  BannerHidden i_Hidden, BannerFailed i_Failed, BannerDestroyed i_Destroyed,
                                  const std::string& i_PlacementId) {
    // Must come before the AddIf calls: replacing drops the handlers of the previous request, and
    // would drop the new ones too if it ran after them.
    InjectCallBacks(i_GlobalEvents, false);
    AddIf(ShownEvent, std::move(i_Shown));
    AddIf(HiddenEvent, std::move(i_Hidden));
    AddIf(FailedEvent, std::move(i_Failed));
    AddIf(DestroyedEvent, std::move(i_Destroyed));
    TakePlacement(PlacementId, i_PlacementId);
}

void InterstitialEvents::InjectCallBacks(const InterstitialEvents& i_Source, bool i_Append) {
    Inject(OpenEvent, i_Source.OpenEvent, i_Append);
    Inject(CloseEvent, i_Source.CloseEvent, i_Append);
    Inject(ShownEvent, i_Source.ShownEvent, i_Append);
    Inject(ShownFailEvent, i_Source.ShownFailEvent, i_Append);
}

// The shown, open and close callbacks have the same function type, so swapped arguments still
// compile. The order here is shown, open, close, fail.
void InterstitialEvents::ResetCallbacks(const InterstitialEvents& i_GlobalEvents, InterstitialShown i_Shown,
                                        InterstitialOpen i_Open, InterstitialClose i_Close,
                                        InterstitialShownFail i_ShownFail, const std::string& i_PlacementId) {
    InjectCallBacks(i_GlobalEvents, false);
    AddIf(ShownEvent, std::move(i_Shown));
    AddIf(OpenEvent, std::move(i_Open));
    AddIf(CloseEvent, std::move(i_Close));
    AddIf(ShownFailEvent, std::move(i_ShownFail));
    TakePlacement(PlacementId, i_PlacementId);
}

void RewardVideoEvents::InjectCallBacks(const RewardVideoEvents& i_Source, bool i_Append) {
    Inject(SuccessEvent, i_Source.SuccessEvent, i_Append);
    Inject(OpenEvent, i_Source.OpenEvent, i_Append);
    Inject(CloseEvent, i_Source.CloseEvent, i_Append);
    Inject(FailEvent, i_Source.FailEvent, i_Append);
}

// Success and open share one function type and can be swapped unnoticed; close differs by its
// extra flag.
void RewardVideoEvents::ResetCallbacks(const RewardVideoEvents& i_GlobalEvents, RewardVideoSuccess i_Success,
                                       RewardVideoOpen i_Open, RewardVideoClose i_Close,
                                       RewardVideoFail i_Fail, const std::string& i_PlacementId) {
    InjectCallBacks(i_GlobalEvents, false);
    AddIf(SuccessEvent, std::move(i_Success));
    AddIf(OpenEvent, std::move(i_Open));
    AddIf(CloseEvent, std::move(i_Close));
    AddIf(FailEvent, std::move(i_Fail));
    TakePlacement(PlacementId, i_PlacementId);
}

} // namespace CorvaneSDKSlim
