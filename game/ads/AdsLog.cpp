/*
 * Turns ad events into single lines on standard output. The named functions supply only the
 * wording; Line holds the switch, the time stamp and the printing. The switch is one process-wide
 * flag, off at start, and an event that comes while it is off is lost, not kept for later.
 */
#include "game/ads/AdsLog.h"

#include <atomic>
#include <cstdio>
#include <string>

#include <spdlog/fmt/fmt.h>

#include "engine/scene/World.h"

namespace CorvaneSDKSlim::AdsLog {
namespace {

std::atomic<bool> s_On{false};

template <class... A>
void Line(fmt::format_string<A...> i_Format, A&&... i_Args) {
    // Tested before the world is read or any text is built, so a silent log costs almost nothing.
    if (!s_On)
        return;
    const engine::World* world = engine::World::Current();
    // With no current world the line still prints, stamped 0.00.
    const double now = world ? world->Time().UnscaledTimeAsDouble() : 0.0;
    const std::string text = fmt::format(i_Format, std::forward<A>(i_Args)...);
    std::printf("ads %.2f: %s\n", now, text.c_str());
    // Flushed at each line, so a reader on a pipe sees the event at once.
    std::fflush(stdout);
}

} // namespace

void Enabled(bool i_On) {
    s_On = i_On;
}

bool Enabled() {
    return s_On;
}

void Request(std::string_view i_Format, std::string_view i_Placement) {
    Line("request {} ({})", i_Format, i_Placement);
}

void Refused(std::string_view i_Format, std::string_view i_Placement) {
    Line("refused {} ({}): another full-screen ad is open", i_Format, i_Placement);
}

void Loaded(std::string_view i_Format) {
    Line("loaded {}", i_Format);
}

void LoadFailed(std::string_view i_Format, int i_Code, double i_NextRetrySeconds) {
    // {:g} drops trailing zeros: 4.0 prints as "4", 0.5 as "0.5".
    Line("load failed {} (code {}), next retry in {:g} s", i_Format, i_Code, i_NextRetrySeconds);
}

void Shown(std::string_view i_Format, std::string_view i_Placement) {
    Line("shown {} ({})", i_Format, i_Placement);
}

void Reward(std::string_view i_Placement) {
    Line("reward ({})", i_Placement);
}

void Closed(std::string_view i_Format, std::string_view i_Placement, bool i_Rewarded) {
    if (i_Format == "rewarded")
        Line("closed {} ({}), {}", i_Format, i_Placement, i_Rewarded ? "rewarded" : "not rewarded");
    else
        Line("closed {} ({})", i_Format, i_Placement);
}

void ShowFailed(std::string_view i_Format, std::string_view i_Placement, int i_Code) {
    Line("show failed {} ({}) (code {})", i_Format, i_Placement, i_Code);
}

void Availability(bool i_RewardVideoAvailable) {
    Line("rewarded availability {}", i_RewardVideoAvailable ? "on" : "off");
}

} // namespace CorvaneSDKSlim::AdsLog
