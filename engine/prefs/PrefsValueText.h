#pragma once
// Prefs values as text: the type names and the exact text forms the save inspector and the log use.
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// "int", "float", "string".
std::string_view PrefsTypeName(PrefsValueType type);

// The shortest text that reads back as the same float ("0.1", "-0", "1e+20", "inf", "nan").
std::string FormatPrefsFloat(float value);

// The whole text as a value of the type, or nothing (stray characters, out of range).
std::optional<int> ParsePrefsInt(std::string_view text);
std::optional<float> ParsePrefsFloat(std::string_view text);

} // namespace engine
