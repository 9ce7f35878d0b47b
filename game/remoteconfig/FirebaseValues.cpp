/*
 * Reads and writes the typed remote values in the preferences store and converts them to and from
 * text. No object caches its current value: Value() asks the store at each call and passes the
 * default along for an absent key. SetFromText parses first and calls the typed setter only on
 * success, so a rejected text leaves the store untouched.
 */
#include "game/remoteconfig/FirebaseValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "engine/core/Trim.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/prefs/PrefsValueText.h"

namespace CorvaneSDKSlim {
namespace {

using engine::Prefs;
using engine::Trimmed;

// Ignores case. Passing both ends to equal makes texts of different length unequal, so "tr" does
// not match "true"; the casts are there because tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Accepts a text only when the whole of it, after trimming, is a number that fits N: "+12" gives
// 12, while "12abc", "12.5" for an int and an overflowing number fail.
template <class N>
bool ParseNumber(std::string_view text, N& out) {
    text = Trimmed(text);
    // from_chars reads a minus sign but not a plus, so the plus is dropped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

} // namespace

// Tells a stored value that equals the default from an absent key, which Value() cannot do.
bool FirebaseValueBase::IsStored() const {
    return Prefs::HasKey(Key);
}

bool FirebaseBoolValue::Value() const {
    return Prefs::GetInt(Key, m_DefaultValue ? 1 : 0) == 1;
}
void FirebaseBoolValue::Value(bool value) {
    Prefs::SetInt(Key, value ? 1 : 0);
}
std::string FirebaseBoolValue::ValueText() const {
    return Value() ? "true" : "false";
}
std::string FirebaseBoolValue::DefaultText() const {
    return m_DefaultValue ? "true" : "false";
}
// The spellings remote configuration services accept for booleans.
bool FirebaseBoolValue::SetFromText(std::string_view text) {
    text = Trimmed(text);
    for (const std::string_view yes : {"1", "true", "t", "yes", "y", "on"})
        if (SameLetters(text, yes)) {
            Value(true);
            return true;
        }
    for (const std::string_view no : {"0", "false", "f", "no", "n", "off"})
        if (SameLetters(text, no)) {
            Value(false);
            return true;
        }
    return false;
}

int FirebaseIntValue::Value() const {
    return Prefs::GetInt(Key, m_DefaultValue);
}
void FirebaseIntValue::Value(int value) {
    Prefs::SetInt(Key, value);
}
std::string FirebaseIntValue::ValueText() const {
    return std::to_string(Value());
}
std::string FirebaseIntValue::DefaultText() const {
    return std::to_string(m_DefaultValue);
}
bool FirebaseIntValue::SetFromText(std::string_view text) {
    int value = 0;
    if (!ParseNumber(text, value))
        return false;
    Value(value);
    return true;
}

float FirebaseFloatValue::Value() const {
    return Prefs::GetFloat(Key, m_DefaultValue);
}
void FirebaseFloatValue::Value(float value) {
    Prefs::SetFloat(Key, value);
}
std::string FirebaseFloatValue::ValueText() const {
    return engine::FormatPrefsFloat(Value());
}
std::string FirebaseFloatValue::DefaultText() const {
    return engine::FormatPrefsFloat(m_DefaultValue);
}
bool FirebaseFloatValue::SetFromText(std::string_view text) {
    float value = 0;
    // from_chars also reads "inf" and "nan" as floats; they are refused here, before anything is
    // stored.
    if (!ParseNumber(text, value) || !std::isfinite(value))
        return false;
    Value(value);
    return true;
}

std::string FirebaseStringValue::Value() const {
    return Prefs::GetString(Key, m_DefaultValue);
}
void FirebaseStringValue::Value(std::string value) {
    Prefs::SetString(Key, value);
}
bool FirebaseStringValue::SetFromText(std::string_view text) {
    // Any text is valid, even an empty one, and it is kept untrimmed, unlike in the other types.
    Value(std::string(text));
    return true;
}

} // namespace CorvaneSDKSlim
