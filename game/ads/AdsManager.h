#pragma once
// The ads hooks of the game flow. This build has no ad network: the hooks do nothing and no
// rewarded video is ever available, so every offer that needs one stays closed.
#include <functional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "game/ads/eRewardVideoCallResult.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class AdsManager;

class AdsManagerBase : public Singleton<AdsManager> {
public:
    virtual void LevelLoaded() {}
    virtual void LevelCompleted() {}
    virtual void LevelFailed() {}
    void SetShortcutKeyPress() { m_WasDebugKeyPressed = true; }
    // The interstitial a platform purchase may bring; this build shows nothing.
    void ShowInterstitialTimedBased_Debug() {}

    // If the result is Success, exactly one of the two actions runs later, when the video closes.
    virtual eRewardVideoCallResult ShowRewardVideo(std::function<void()> /*i_CloseWithSuccessCallback*/,
                                                   std::function<void()> /*i_CloseWithFailCallback*/,
                                                   std::string_view i_PlacementName) {
        engine::log::Info("{} : ShowRewardVideo() no rewarded video is available in this build ({})",
                          gameObject().Name(), i_PlacementName);
        return eRewardVideoCallResult::RewardVideoIsNotAvailable;
    }
    virtual bool IsRewardVideoLoaded() const { return false; }
    // True between a banner-shown and a banner-hidden event; this build shows no banner.
    bool IsBannerVisible() const { return m_IsBannerVisible; }
    // Raised with the new availability whenever it changes.
    static inline engine::Event<bool> OnRewardVideoAvailabilityChange;
    // Raised when the banner is shown or hidden (panels that keep clear of it listen).
    static inline engine::Event<> OnBannerShown;
    static inline engine::Event<> OnBannerHidden;

    bool m_WasDebugKeyPressed = false;

private:
    bool m_IsBannerVisible = false;
};

class AdsManager : public AdsManagerBase {
    BT_COMPONENT(AdsManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::AdsManager)
};

} // namespace CorvaneSDKSlim
