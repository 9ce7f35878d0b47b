/*
 * Counts the full-screen ads that are open and remembers whether a rewarded video paid for the
 * current level, then words any broken rule for the caller. Shown and Closed move the counts,
 * LevelCompleted and LevelStarted carry the paid level's rule over to the next start, and Observe
 * looks at how long an ad has stayed open. An empty result means that no fault was found.
 */
#include "game/qa/monkey/AdCheck.h"

#include <fmt/format.h>

#include "game/qa/monkey/ViolationLog.h"

namespace CorvaneSDKSlim::Monkey {
namespace {

const char* Name(AdCheck::eFormat i_Format) {
    return i_Format == AdCheck::eFormat::Rewarded ? "rewarded video" : "interstitial";
}

} // namespace

std::optional<std::string> AdCheck::Shown(double i_Now, eFormat i_Format, std::string_view i_Placement) {
    std::string what;
    if (FullScreenOpen())
        what = fmt::format("{} ({}) opened while {} was open since {}", Name(i_Format), i_Placement,
                           m_OpenRewarded ? "a rewarded video" : "an interstitial", Clock(m_OpenSince));
    else if (i_Format == eFormat::Interstitial && ((m_PaidThisLevel && m_Ended) || i_Now <= m_PaidLevelUntil))
        what =
            fmt::format("interstitial ({}) shown for a level a rewarded video paid for at {}{}", i_Placement,
                        Clock(m_PaidAt), m_RestartedSincePaid ? " (the game was restarted since)" : "");
    // The open time belongs to the first of overlapping ads, so this has to run before the count
    // goes up; after it, FullScreenOpen() would always be true.
    if (!FullScreenOpen()) {
        m_OpenSince = i_Now;
        m_ToldLong = false;
    }
    ++(i_Format == eFormat::Rewarded ? m_OpenRewarded : m_OpenInterstitials);
    if (what.empty())
        return std::nullopt;
    return what;
}

void AdCheck::Closed(double i_Now, eFormat i_Format, bool i_Rewarded) {
    int& open = i_Format == eFormat::Rewarded ? m_OpenRewarded : m_OpenInterstitials;
    // Restarted() zeroes the counts, so a close that arrives after it must not push them below
    // zero.
    if (open > 0)
        --open;
    if (i_Format == eFormat::Rewarded && i_Rewarded) {
        m_PaidThisLevel = true;
        m_PaidAt = i_Now;
        m_RestartedSincePaid = false;
    }
}

void AdCheck::LevelStarted(double i_Now) {
    if (!m_Ended)
        return; // the same level again (a reset or a restart): its rule goes on
    m_Ended = false;
    // With the default bound, a level started at 100 s still bars interstitials up to and
    // including 102.5 s.
    if (m_PaidThisLevel)
        m_PaidLevelUntil = i_Now + m_Bounds.afterNextStart;
    m_PaidThisLevel = false;
}

std::optional<std::string> AdCheck::Observe(double i_Now) {
    if (!FullScreenOpen() || m_ToldLong || i_Now - m_OpenSince <= m_Bounds.longestAd)
        return std::nullopt;
    // Told once per open spell: the flag clears when an ad opens with none open before it, or on a
    // restart.
    m_ToldLong = true;
    return fmt::format("a full-screen ad ({} interstitial(s), {} rewarded) open since {} never closed",
                       m_OpenInterstitials, m_OpenRewarded, Clock(m_OpenSince));
}

void AdCheck::Restarted() {
    m_RestartedSincePaid = m_RestartedSincePaid || m_PaidThisLevel;
    m_OpenInterstitials = m_OpenRewarded = 0;
    m_ToldLong = false;
}

} // namespace CorvaneSDKSlim::Monkey
