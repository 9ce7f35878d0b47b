#pragma once
// An ads manager whose rewarded videos the test decides: every request is noted, taken while
// `loaded`, and the video closes when the test calls `success` or `fail` (or Answer).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/AdsManager.h"

namespace bt_test {

class ScriptedAds : public CorvaneSDKSlim::AdsManager {
public:
    CorvaneSDKSlim::eRewardVideoCallResult ShowRewardVideo(std::function<void()> i_Success,
                                                           std::function<void()> i_Fail,
                                                           std::string_view i_Placement) override {
        placements.emplace_back(i_Placement);
        if (!loaded)
            return CorvaneSDKSlim::eRewardVideoCallResult::RewardVideoIsNotAvailable;
        success = std::move(i_Success);
        fail = std::move(i_Fail);
        return CorvaneSDKSlim::eRewardVideoCallResult::Success;
    }
    bool IsRewardVideoLoaded() const override { return loaded; }
    // Open while a video waits for its answer, or while the test says another ad covers the game.
    bool IsFullScreenAdOpen() const override { return otherAdOpen || success || fail; }
    void Availability(bool value) {
        loaded = value;
        OnRewardVideoAvailabilityChange.Raise(value);
    }
    // Closes the video shown last, watched to the end or not; false if none is showing.
    bool Answer(bool i_Watched) {
        auto close = i_Watched ? std::move(success) : std::move(fail);
        success = fail = nullptr;
        if (!close)
            return false;
        close();
        return true;
    }

    bool loaded = false;
    bool otherAdOpen = false;
    std::function<void()> success, fail;
    std::vector<std::string> placements;
};

} // namespace bt_test
