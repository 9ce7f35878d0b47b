/*
 * Turns numbers into text and fills numbered placeholders in format strings. FormatNumber does the
 * most work: it parses the pattern into literals and digit counts, has RoundedDigits round the
 * value to a digit string, then only trims, pads and groups that string, so no arithmetic follows
 * the rounding. SetCurrent and CurrentName share one stored name; the formatters do not read it,
 * and their separators come from Info().
 */
#include "game/core/Culture.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/config/KnownCultures.h"

namespace CorvaneSDKSlim {
namespace {

// Both known cultures write numbers alike: '.' for the decimal point, ',' between thousands, '-'.
struct NumberFormatInfo {
    char decimalSeparator = '.';
    char groupSeparator = ',';
};

// The static is built on the first call, so the name can be used even while other statics are
// being initialised.
std::string& CurrentCultureName() {
    static std::string name; // "" is the invariant culture
    return name;
}

const NumberFormatInfo& Info() {
    static const NumberFormatInfo info;
    return info;
}

// A parsed pattern: "$#,##0.0#/s" gives prefix "$", suffix "/s", one minimum integer digit, one to
// two decimals, and grouping on.
struct Pattern {
    std::string prefix, suffix;
    int minIntegerDigits = 0;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

// One pass over the pattern, in which the first literal after a placeholder ends the number. Later
// placeholders are then plain text: "0k0" has the suffix "k0".
Pattern ParsePattern(std::string_view p) {
    Pattern out;
    bool inNumber = false, afterNumber = false, afterPoint = false, quoted = false;
    for (size_t i = 0; i < p.size(); ++i) {
        const char ch = p[i];
        const bool placeholder = !quoted && (ch == '0' || ch == '#' || ch == '.' || ch == ',');
        if (!quoted && ch == '\'') {
            quoted = true;
            continue;
        }
        if (quoted && ch == '\'') {
            quoted = false;
            continue;
        }
        // An escaped character is a literal even if it is a placeholder or a quote. A backslash at
        // the very end has nothing to escape and is copied itself.
        if (!quoted && ch == '\\' && i + 1 < p.size()) {
            (inNumber ? out.suffix : out.prefix) += p[++i];
            afterNumber = afterNumber || inNumber;
            continue;
        }
        if (placeholder && !afterNumber) {
            inNumber = true;
            if (ch == '.')
                afterPoint = true;
            else if (ch == ',')
                out.grouping = out.grouping || !afterPoint;
            else if (afterPoint) {
                ++out.maxDecimals;
                // The last '0' sets the minimum, so a '#' before it becomes mandatory too: "0.#0"
                // always asks for two decimals.
                if (ch == '0')
                    out.minDecimals = out.maxDecimals;
            } else if (ch == '0') {
                ++out.minIntegerDigits;
            }
            continue;
        }
        if (inNumber) {
            afterNumber = true;
            out.suffix += ch;
        } else {
            out.prefix += ch;
        }
    }
    return out;
}

// The decimal digits of |value| rounded half away from zero to `decimals` places, taken from its
// first 15 significant digits: returns the digit string and how many of them are integer digits.
std::pair<std::string, int> RoundedDigits(double value, int decimals) {
    // The value must be finite, because the exponent is read from the text after the 'e'.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string mantissa;
    const char* p = buf;
    // Keeping digits alone also drops the decimal point, whichever character the C locale prints
    // for it.
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            mantissa += *p;
    const int exponent = std::atoi(p + 1);
    int integerDigits = exponent + 1; // digits before the point in `mantissa`
    // Keep integerDigits + decimals digits, rounding on the next one.
    const int keep = integerDigits + decimals;
    // The first significant digit lies too far right to affect the rounding: 0.004 to one decimal
    // gives -2 + 1 = -1, which rounds to zero.
    if (keep < 0)
        return {"", 0};
    std::string digits = mantissa;
    if (keep < static_cast<int>(digits.size())) {
        const bool up = digits[keep] >= '5';
        digits.resize(keep);
        if (up) {
            int i = keep - 1;
            for (; i >= 0; --i) {
                if (digits[i] == '9') {
                    digits[i] = '0';
                } else {
                    ++digits[i];
                    break;
                }
            }
            // The carry ran past the first digit: 9.996 to two decimals goes from "999" to "000"
            // to "1000", now with two integer digits. With no digits kept, 0.5 to zero decimals
            // becomes "1" here as well.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++integerDigits;
            }
        }
    } else {
        digits.append(keep - digits.size(), '0');
    }
    return {digits, integerDigits};
}

} // namespace

bool Culture::IsKnown(std::string_view name) {
    return IsKnownCulture(name);
}

std::string_view Culture::KnownNames() {
    return KnownCultureNames();
}

void Culture::SetCurrent(std::string_view name) {
    // An unknown name is ignored and the previous culture stays.
    if (IsKnown(name))
        CurrentCultureName() = std::string(name);
}

const std::string& Culture::CurrentName() {
    return CurrentCultureName();
}

std::string Culture::FormatInt(long long value) {
    return std::to_string(value);
}

std::string Culture::FormatFloat(float value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    const float magnitude = std::fabs(value);
    // Zero is excluded because it would otherwise count as tiny and come out in exponent form.
    // These limits also keep the fixed form short enough for the buffer.
    const bool scientific = magnitude != 0 && (magnitude >= 1e15f || magnitude < 1e-5f);
    auto res = std::to_chars(buf, buf + sizeof buf, value,
                             scientific ? std::chars_format::scientific : std::chars_format::fixed);
    std::string s(buf, res.ptr);
    if (scientific) {
        // "1e+20" -> "1E+20", "1.5e-07" -> "1.5E-07"
        const auto e = s.find('e');
        s[e] = 'E';
    }
    for (char& c : s)
        if (c == '.')
            c = Info().decimalSeparator;
    return s;
}

std::string Culture::FormatNumber(double value, std::string_view patternText) {
    const Pattern pattern = ParsePattern(patternText);
    // This has to come before RoundedDigits, which cannot split "nan" or "inf" into mantissa and
    // exponent.
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    auto [digits, integerDigits] = RoundedDigits(value, pattern.maxDecimals);

    std::string integerPart =
        integerDigits > 0 ? digits.substr(0, static_cast<size_t>(integerDigits)) : std::string();
    // A negative integerDigits counts the zeros between the point and the first digit: 0.05 to two
    // decimals arrives as "5" with -1 and becomes "05".
    std::string decimalPart = integerDigits >= 0
                                  ? digits.substr(static_cast<size_t>(integerDigits))
                                  : std::string(static_cast<size_t>(-integerDigits), '0') + digits;
    // Integer digits: strip leading zeros, then pad to the pattern's minimum.
    size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? std::string() : integerPart.substr(firstNonZero);
    // For 0.5 the integer part is empty by now, so "0.##" pads it to give "0.5" while "#.##" gives
    // ".5".
    if (static_cast<int>(integerPart.size()) < pattern.minIntegerDigits)
        integerPart.insert(0, pattern.minIntegerDigits - integerPart.size(), '0');
    // Optional decimals: drop trailing zeros down to the minimum.
    while (static_cast<int>(decimalPart.size()) > pattern.minDecimals && !decimalPart.empty() &&
           decimalPart.back() == '0')
        decimalPart.pop_back();

    if (pattern.grouping && integerPart.size() > 3) {
        std::string grouped;
        const size_t n = integerPart.size();
        for (size_t i = 0; i < n; ++i) {
            // A separator goes in wherever a multiple of three digits remains: "1234567" is split
            // before indexes 1 and 4, giving "1,234,567".
            if (i > 0 && (n - i) % 3 == 0)
                grouped += Info().groupSeparator;
            grouped += integerPart[i];
        }
        integerPart = grouped;
    }

    // Tested on the rounded digits, not on the value, so that -0.001 under "0.##" shows "0" and
    // not "-0".
    const bool isZero = integerPart.find_first_not_of("0,") == std::string::npos &&
                        decimalPart.find_first_not_of('0') == std::string::npos;
    std::string out = pattern.prefix;
    if (value < 0 && !isZero)
        out += '-';
    out += integerPart;
    if (!decimalPart.empty()) {
        out += Info().decimalSeparator;
        out += decimalPart;
    }
    out += pattern.suffix;
    return out;
}

std::string Culture::FormatComposite(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out; // the arguments are read in place: the coin counter formats a text per earning
    for (size_t i = 0; i < format.size(); ++i) {
        const char ch = format[i];
        // Doubled braces are tested first, otherwise "{{0}}" would be taken for a placeholder.
        if ((ch == '{' || ch == '}') && i + 1 < format.size() && format[i + 1] == ch) {
            out += ch;
            ++i;
            continue;
        }
        if (ch == '{') {
            const size_t close = format.find('}', i);
            size_t index = 0;
            const auto text = format.substr(i + 1, close == std::string_view::npos ? 0 : close - i - 1);
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), index);
            // The whole text between the braces must be an index that has an argument. Anything
            // else, such as "{x}", "{0:N}" or an unclosed brace, is copied unchanged. Inserted
            // arguments are not scanned again.
            if (close != std::string_view::npos && ec == std::errc() && ptr == text.data() + text.size() &&
                index < args.size()) {
                out += args.begin()[index];
                i = close;
                continue;
            }
        }
        out += ch;
    }
    return out;
}

} // namespace CorvaneSDKSlim
