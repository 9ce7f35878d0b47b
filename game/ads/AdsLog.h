#pragma once
// The development ad log (--ads-log): one line per ad event on standard output, stamped with the
// frame clock's unscaled time, e.g. "ads 12.50: loaded rewarded". Off unless switched on.
#include <string_view>

namespace CorvaneSDKSlim::AdsLog {

void Enabled(bool i_On);
bool Enabled();

void Request(std::string_view i_Format, std::string_view i_Placement);
// A full-screen request turned away because another full-screen ad is open.
void Refused(std::string_view i_Format, std::string_view i_Placement);
void Loaded(std::string_view i_Format);
void LoadFailed(std::string_view i_Format, int i_Code, double i_NextRetrySeconds);
void Shown(std::string_view i_Format, std::string_view i_Placement);
void Reward(std::string_view i_Placement);
void Closed(std::string_view i_Format, std::string_view i_Placement, bool i_Rewarded);
void ShowFailed(std::string_view i_Format, std::string_view i_Placement, int i_Code);
void Availability(bool i_RewardVideoAvailable);

} // namespace CorvaneSDKSlim::AdsLog
