/*
 * Converts preference values to and from text without regard to the locale. Formatting gives the
 * shortest form that parses back to the same float.
 */
#include "engine/prefs/PrefsValueText.h"

#include <charconv>

#include <fmt/format.h>

namespace engine {

std::string_view PrefsTypeName(PrefsValueType type) {
    switch (type) {
    case PrefsValueType::Int:
        return "int";
    case PrefsValueType::Float:
        return "float";
    case PrefsValueType::String:
        return "string";
    }
    return "unknown";
}

std::string FormatPrefsFloat(float value) {
    return fmt::format("{}", value);
}

std::optional<int> ParsePrefsInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use, so "42x" parses as 42 with ptr on the
    // x; comparing ptr with end refuses it.
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

std::optional<float> ParsePrefsFloat(std::string_view text) {
    float value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

} // namespace engine
