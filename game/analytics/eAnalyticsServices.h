#pragma once
// The analytics services a game reports to, as bit flags.
namespace CorvaneSDKSlim {

enum class eAnalyticsServices : int {
    GoogleAnalytics = 4,
    Firebase = 8,
    GameAnalytics = 16,
    Facebook = 32,
    ALL = 60,
};

} // namespace CorvaneSDKSlim
