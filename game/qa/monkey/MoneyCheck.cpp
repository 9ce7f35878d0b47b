/*
 * Compares the money with the booked total and reports a difference that has lasted the settle
 * time; any single match clears the wait.
 */
#include "game/qa/monkey/MoneyCheck.h"

#include <fmt/format.h>

namespace CorvaneSDKSlim::Monkey {

std::optional<std::string> MoneyCheck::Observe(double i_Now, long long i_Money) {
    const long long expected = Expected();
    if (i_Money == expected) {
        m_Since.reset();
        return std::nullopt;
    }
    if (!m_Since)
        m_Since = i_Now;
    if (i_Now - *m_Since < m_Settle)
        return std::nullopt;
    std::string what = fmt::format(
        "money {} but the books say {} (start {} + earned {} + rewards {} - paid {}), {} {} coins, for "
        "{:.1f} s",
        i_Money, expected, m_Start, m_Earned, m_Rewarded, m_Paid, i_Money > expected ? "over by" : "short of",
        i_Money > expected ? i_Money - expected : expected - i_Money, i_Now - *m_Since);
    // Moves the difference into the start amount: with 100 expected and 130 held, m_Start rises by
    // 30 and Expected() gives 130.
    m_Start += i_Money - expected;
    m_Since.reset();
    return what;
}

} // namespace CorvaneSDKSlim::Monkey
