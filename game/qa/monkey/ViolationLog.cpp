/*
 * Counts faults by kind and prints the first few of each, then one notice that the rest are only
 * counted. Add does both jobs as faults arrive; Summarise, meant for the end of the run, gives the
 * totals of kinds that went past the limit.
 */
#include "game/qa/monkey/ViolationLog.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace CorvaneSDKSlim::Monkey {

// Tenths are cut, not rounded, so 59.99 reads "0:59.9" and never spills into the next second.
// 3675.5 reads "1:01:15.5", and negative times read as zero.
std::string Clock(double i_Seconds) {
    const double t = std::max(0.0, i_Seconds);
    const auto whole = static_cast<long long>(std::floor(t));
    const int tenth = static_cast<int>(std::floor((t - static_cast<double>(whole)) * 10));
    return whole >= 3600 ? fmt::format("{}:{:02}:{:02}.{}", whole / 3600, whole / 60 % 60, whole % 60, tenth)
                         : fmt::format("{}:{:02}.{}", whole / 60, whole % 60, tenth);
}

void ViolationLog::Add(std::string_view i_Kind, double i_Time, const std::string& i_What) {
    auto it = m_Kinds.find(i_Kind);
    // A new kind starts at count 0 because the increment below counts this fault too; `first` is
    // set only here.
    if (it == m_Kinds.end())
        it = m_Kinds.emplace(std::string(i_Kind), Kind{0, i_Time, i_Time}).first;
    Kind& kind = it->second;
    ++kind.count;
    kind.last = i_Time;
    ++m_Total;
    // Counting comes before this return, so Count and Total include faults that are not printed,
    // also when there is no output.
    if (kind.count > m_ToldPerKind || !m_Out)
        return;
    std::fprintf(m_Out, "violation: %s at %s: %s\n", it->first.c_str(), Clock(i_Time).c_str(),
                 i_What.c_str());
    if (kind.count == m_ToldPerKind)
        std::fprintf(m_Out, "violation: %s: more of this kind are counted, not told\n", it->first.c_str());
    // Flushed at once, so the line is not lost in the buffer if the game crashes next.
    std::fflush(m_Out);
}

void ViolationLog::Summarise() {
    if (!m_Out)
        return;
    for (const auto& [name, kind] : m_Kinds)
        if (kind.count > m_ToldPerKind)
            std::fprintf(m_Out, "violation: %s: %d in all, from %s to %s\n", name.c_str(), kind.count,
                         Clock(kind.first).c_str(), Clock(kind.last).c_str());
    std::fflush(m_Out);
}

int ViolationLog::Count(std::string_view i_Kind) const {
    const auto it = m_Kinds.find(i_Kind);
    return it == m_Kinds.end() ? 0 : it->second.count;
}

} // namespace CorvaneSDKSlim::Monkey
