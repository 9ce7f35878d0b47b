#pragma once
// An amount of money with two decimals. Amounts are kept as whole cents, so sums and comparisons
// are exact where floating point would drift.
#include <cstdint>

namespace CorvaneSDKSlim {

class Money {
public:
    // Rounds to two decimals, halves away from zero, on the value's first 15 significant digits
    // (so 2.675 is 2.68, as written, not 2.67 as its binary form would give). Amounts beyond the
    // cent range (about 9.2e16) and NaN saturate to the nearest end (NaN to 0).
    Money(double i_Value = 0); // NOLINT(google-explicit-constructor): amounts convert freely
    Money(const Money&) = default;
    Money& operator=(const Money&) = default;

    double Value() const { return static_cast<double>(m_Cents) / 100.0; }
    void Value(double i_Value) { *this = Money(i_Value); }
    std::int64_t Cents() const { return m_Cents; }

    operator double() const { return Value(); } // NOLINT(google-explicit-constructor)

    friend bool operator==(const Money&, const Money&) = default;

private:
    std::int64_t m_Cents = 0;
};

} // namespace CorvaneSDKSlim
