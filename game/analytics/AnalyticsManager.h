#pragma once
// The analytics hooks of the game flow, the ads and the pop-ups. This build reports to no analytics
// service: the hooks send nothing.
#include <cstdint>
#include <span>
#include <string>

#include "game/ads/mediation/IAdNetworkError.h"
#include "game/analytics/kv.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class AnalyticsManager : public Singleton<AnalyticsManager> {
    BT_COMPONENT(AnalyticsManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::AnalyticsManager)
public:
    virtual void LevelLoaded() {}
    virtual void LevelStarted() {}
    virtual void LevelCompleted() {}
    virtual void LevelFailed() {}
    virtual void LevelContinued() {}

    virtual void LogRateUsEvent(const std::string& /*i_RateUsResult*/, int /*i_NumberOfStars*/) {}
    virtual void LogRateUsEvent(const std::string& /*i_RateUsResult*/) {}
    virtual void LogOpenUrlEvent() {}
    virtual void LogEvent(const std::string& /*i_EventCategory*/, const std::string& /*i_EventAction*/,
                          const std::string& /*i_EventLabel*/, std::int64_t /*i_Value*/,
                          std::span<const kv> /*i_FirebaseEventTypes*/ = {}) {}

    virtual void LogBannerShownSuccess(const std::string& /*i_Placement*/) {}
    virtual void LogBannerShownFailed(const std::string& /*i_Placement*/,
                                      const IAdNetworkError& /*i_Error*/) {}
    virtual void LogInterstitialShownSuccess(const std::string& /*i_Placement*/) {}
    virtual void LogInterstitialShownFailed(const std::string& /*i_Placement*/,
                                            const IAdNetworkError& /*i_Error*/) {}
    virtual void LogRewardVideoShownSuccess(const std::string& /*i_Placement*/) {}
    virtual void LogRewardVideoShownFailed(const std::string& /*i_Placement*/,
                                           const IAdNetworkError& /*i_Error*/) {}
};

} // namespace CorvaneSDKSlim
