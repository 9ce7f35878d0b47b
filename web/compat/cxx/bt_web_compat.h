// Force-included in the browser build (emscripten 3.1.6, libc++ of LLVM 14): the C++17/20 library
// parts that libc++ gained only later and the engine uses. Floating-point std::from_chars and
// std::to_chars (on strtod and snprintf in the "C" locale, shortest forms found by round trip), and
// std::ranges::equal and std::ranges::any_of. And glibc's mallinfo2, which is mallinfo here.
#pragma once
#define mallinfo2 mallinfo
#ifdef __cplusplus
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <system_error>
#include <type_traits>

namespace bt_web_compat {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value, std::chars_format format) {
    char buffer[512];
    const std::size_t length = static_cast<std::size_t>(last - first);
    if (length == 0 || *first == '+' || *first == ' ' || (*first >= '\t' && *first <= '\r'))
        return {first, std::errc::invalid_argument};
    const std::size_t take = std::min(length, sizeof buffer - 1);
    std::memcpy(buffer, first, take);
    buffer[take] = '\0';
    // strtod reads hexadecimal after "0x"; from_chars (not asked for hex) reads the 0 alone.
    char* digits = buffer + (buffer[0] == '-' ? 1 : 0);
    if (format != std::chars_format::hex && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits[1] = '\0';
    if (format == std::chars_format::fixed)
        for (char* p = digits; *p; ++p)
            if (*p == 'e' || *p == 'E') {
                *p = '\0';
                break;
            }
    errno = 0;
    char* end = nullptr;
    const T parsed = std::is_same_v<T, float> ? static_cast<T>(std::strtof(buffer, &end))
                                              : static_cast<T>(std::strtod(buffer, &end));
    if (end == buffer)
        return {first, std::errc::invalid_argument};
    const char* ptr = first + (end - buffer);
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed)))
        return {ptr, std::errc::result_out_of_range};
    value = parsed;
    return {ptr, std::errc{}};
}

template <class T>
bool RoundTrips(const char* text, T value) {
    char* end = nullptr;
    return std::is_same_v<T, float> ? std::strtof(text, &end) == value : std::strtod(text, &end) == value;
}

inline std::to_chars_result Put(char* first, char* last, const char* text, int length) {
    if (length < 0 || length > last - first)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc{}};
}

// The shortest text of `value` in that format that reads back as the same value.
template <class T>
std::to_chars_result ToCharsShortest(char* first, char* last, T value, std::chars_format format,
                                     bool either) {
    char text[400];
    if (std::isnan(value) || std::isinf(value))
        return Put(first, last, text, std::snprintf(text, sizeof text, "%g", static_cast<double>(value)));
    const int maxDigits = std::is_same_v<T, float> ? 9 : 17;
    const double v = static_cast<double>(value);
    int digits = 1;
    for (; digits < maxDigits; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, v);
        if (RoundTrips(text, value))
            break;
    }
    char scientific[400], fixed[400];
    const int sLength = std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, v);
    const int exponent = v == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v))));
    int decimals = std::max(0, digits - 1 - exponent);
    int fLength = std::snprintf(fixed, sizeof fixed, "%.*f", decimals, v);
    // log10 can land one off near powers of ten: take the fewest decimals that still read back.
    while (decimals > 0) {
        char shorter[400];
        const int n = std::snprintf(shorter, sizeof shorter, "%.*f", decimals - 1, v);
        if (!RoundTrips(shorter, value))
            break;
        std::memcpy(fixed, shorter, static_cast<std::size_t>(n) + 1);
        fLength = n;
        --decimals;
    }
    while (!RoundTrips(fixed, value) && decimals < 340)
        fLength = std::snprintf(fixed, sizeof fixed, "%.*f", ++decimals, v);
    if (either)
        return fLength <= sLength ? Put(first, last, fixed, fLength) : Put(first, last, scientific, sLength);
    if (format == std::chars_format::scientific)
        return Put(first, last, scientific, sLength);
    if (format == std::chars_format::fixed)
        return Put(first, last, fixed, fLength);
    const int n = std::snprintf(text, sizeof text, "%.*g", digits, v);
    return Put(first, last, text, n);
}

template <class T>
std::to_chars_result ToCharsPrecision(char* first, char* last, T value, std::chars_format format,
                                      int precision) {
    char text[400];
    const double v = static_cast<double>(value);
    const char* spec = format == std::chars_format::scientific ? "%.*e"
                       : format == std::chars_format::fixed    ? "%.*f"
                                                               : "%.*g";
    return Put(first, last, text, std::snprintf(text, sizeof text, spec, precision, v));
}

} // namespace bt_web_compat

namespace std {
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return bt_web_compat::FromChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return bt_web_compat::FromChars(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return bt_web_compat::ToCharsShortest(first, last, value, chars_format::general, true);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return bt_web_compat::ToCharsShortest(first, last, value, chars_format::general, true);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
    return bt_web_compat::ToCharsShortest(first, last, value, format, false);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
    return bt_web_compat::ToCharsShortest(first, last, value, format, false);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
    return bt_web_compat::ToCharsPrecision(first, last, value, format, precision);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision) {
    return bt_web_compat::ToCharsPrecision(first, last, value, format, precision);
}

namespace ranges {
struct bt_equal_fn {
    template <class A, class B, class Pred>
    bool operator()(const A& a, const B& b, Pred pred) const {
        return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b), pred);
    }
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b));
    }
};
inline constexpr bt_equal_fn equal{};
struct bt_any_of_fn {
    template <class R, class Pred>
    bool operator()(const R& r, Pred pred) const {
        return std::any_of(std::begin(r), std::end(r), pred);
    }
};
inline constexpr bt_any_of_fn any_of{};
} // namespace ranges
} // namespace std
#endif
