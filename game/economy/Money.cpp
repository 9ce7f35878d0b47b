#include "game/economy/Money.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace CorvaneSDKSlim {
namespace {

constexpr int k_Digits = 15;

std::int64_t Pow10(int n) {
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The value in cents, rounded on its decimal form rather than its binary one.
std::int64_t ToCents(double value) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    if (std::isnan(value))
        return 0;
    if (std::fabs(value) * 100.0 >= 9.2e18)
        return value < 0 ? -kMax : kMax;
    // "d.dddddddddddddde+XX": 15 significant digits and the decimal exponent.
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, std::fabs(value),
                                      std::chars_format::scientific, k_Digits - 1);
    *result.ptr = '\0';
    std::int64_t digits = 0;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits = digits * 10 + (*p - '0');
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // value = digits * 10^(exponent - 14), so cents = digits * 10^(exponent - 12).
    const int shift = exponent - (k_Digits - 3);
    std::int64_t cents = 0;
    if (shift >= 0) {
        cents = digits * Pow10(shift); // bounded by the range check above
    } else if (-shift <= k_Digits) {
        const std::int64_t divisor = Pow10(-shift);
        cents = digits / divisor;
        if ((digits % divisor) * 2 >= divisor)
            ++cents;
    }
    return value < 0 ? -cents : cents;
}

} // namespace

Money::Money(double i_Value) : m_Cents(ToCents(i_Value)) {}

} // namespace CorvaneSDKSlim
