#pragma once
// Integer arithmetic that stops at the type's limits instead of wrapping: a player's money or a
// launch counter that reaches the top stays there, it never turns negative.
#include <limits>
#include <type_traits>

namespace engine {

template <class T>
constexpr T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T sum{};
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
constexpr T SaturatingSub(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T difference{};
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

} // namespace engine
