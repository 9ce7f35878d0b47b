#pragma once
// Number-to-text formatting of the game, by culture, independent of the operating system's locale.
// The culture manager sets the current culture at start-up; every number shown to the player goes
// through these functions.
#include <initializer_list>
#include <string>
#include <string_view>

namespace CorvaneSDKSlim {

class Culture {
public:
    // The cultures this build knows; the settings' CultureName must be one of them.
    static bool IsKnown(std::string_view name);
    static std::string_view KnownNames();

    // The invariant culture until the culture manager sets one.
    static void SetCurrent(std::string_view name);
    static const std::string& CurrentName();

    // An integer in the culture's default form ("1024", "-5").
    static std::string FormatInt(long long value);
    // A float in its shortest round-trip form ("326.5", "0.1", "1E+20").
    static std::string FormatFloat(float value);
    // A custom numeric pattern: '0' a digit always shown, '#' a digit shown when significant, '.' the
    // decimal point, ',' between integer placeholders groups thousands; other characters, or
    // anything in single quotes, are copied as they stand ("0.##", "0.#k", "$0.##/s", "#,##0").
    // Rounds half away from zero on the value's first 15 significant digits.
    static std::string FormatNumber(double value, std::string_view pattern);
    // Replaces "{0}", "{1}", ... with the arguments; "{{" and "}}" stand for braces.
    static std::string FormatComposite(std::string_view format, std::initializer_list<std::string_view> args);
};

} // namespace CorvaneSDKSlim
