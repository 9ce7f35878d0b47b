// Number formatting follows "en-US" whatever the operating system's locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "game/core/Culture.h"

namespace {

using CorvaneSDKSlim::Culture;

// One row of the pattern table: FormatNumber(value, pattern) must give exactly text.
struct Case {
    double value;
    const char* pattern;
    const char* text;
};

TEST(CultureTest, CustomPatterns) {
    // In a pattern, # prints a digit only when it is needed and 0 always prints one, so 3 with
    // "00.0" is "03.0". Letters such as k are only copied: the caller divides first. The double
    // nearest 2.675 lies slightly below it, so rounding its exact value would give 2.67; rounding
    // from 15 digits gives 2.68.
    const Case cases[] = {
        {12, "0.##", "12"}, // income: trailing zeros and point left out
        {12.5, "0.##", "12.5"},
        {3.14159, "0.##", "3.14"},
        {2.675, "0.##", "2.68"}, // rounded on 15 digits, half away from zero
        {0.005, "0.##", "0.01"},
        {0.004, "0.##", "0"},
        {0.6, "0", "1"},
        {-1.5, "0.##", "-1.5"},
        {-0.001, "0.##", "0"}, // no sign on a zero
        {9.999, "0.##", "10"},
        {12, "0.##k", "12k"}, // the big-number abbreviation: 12000 / 1000
        {12.5, "0.##k", "12.5k"},
        {123.456, "0.#k", "123.5k"},
        {1.234567, "0.##M", "1.23M"},
        {250, "0.#M", "250M"},
        {12.5, "$0.##/s", "$12.5/s"},
        {1234567, "#,##0", "1,234,567"},
        {999, "#,##0", "999"},
        {3, "00.0", "03.0"},
        {1.5, "0.#'M'", "1.5M"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Culture::FormatNumber(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

TEST(CultureTest, DefaultFormsAndComposites) {
    EXPECT_EQ(Culture::FormatInt(1024), "1024");
    EXPECT_EQ(Culture::FormatInt(-5), "-5");
    EXPECT_EQ(Culture::FormatFloat(326.5f), "326.5");
    // As a double, 0.1f is about 0.100000001, so a float has to be printed with float precision to
    // come out as "0.1".
    EXPECT_EQ(Culture::FormatFloat(0.1f), "0.1");
    EXPECT_EQ(Culture::FormatFloat(2), "2");
    EXPECT_EQ(Culture::FormatFloat(1e20f), "1E+20");
    EXPECT_EQ(Culture::FormatComposite("+{0}", {"90"}), "+90");
    EXPECT_EQ(Culture::FormatComposite("market://details?id={0}", {"com.example"}),
              "market://details?id=com.example");
    // Arguments are picked by index, not by order, and doubled braces print as single ones.
    EXPECT_EQ(Culture::FormatComposite("{1}-{0} {{0}} {2}", {"a", "b"}), "b-a {0} {2}")
        << "missing args stay as written";
}

TEST(CultureTest, TheOperatingSystemLocaleChangesNothing) {
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // A failed setlocale returns null and leaves the locale alone, so the skip path has nothing to
    // restore.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no comma-decimal locale installed here";
    EXPECT_EQ(Culture::FormatNumber(3.14159, "0.##"), "3.14");
    EXPECT_EQ(Culture::FormatFloat(326.5f), "326.5");
    // The locale belongs to the whole process and would otherwise leak into later tests.
    std::setlocale(LC_ALL, before.c_str());
}

TEST(CultureTest, OnlyKnownCulturesCanBeSet) {
    Culture::SetCurrent("en-US");
    // An unknown name is ignored and the current culture stays in place.
    Culture::SetCurrent("xx-YY");
    EXPECT_EQ(Culture::CurrentName(), "en-US");
    EXPECT_TRUE(Culture::IsKnown("en-US"));
    EXPECT_FALSE(Culture::IsKnown("de-DE"));
}

} // namespace
