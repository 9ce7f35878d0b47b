/*
 * Decodes base64 in one pass, collecting six bits per character and emitting up to three bytes
 * once four places are filled. Characters are looked up in a table computed at compile time.
 */
#include "engine/core/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr std::int8_t kNotBase64 = -1;

// Maps "A" to 0 and "/" to 63. The index is cast to unsigned char because a plain char may be
// negative.
constexpr std::array<std::int8_t, 256> Base64Values() {
    std::array<std::int8_t, 256> v{};
    v.fill(kNotBase64);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        v[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
    return v;
}

constexpr auto kBase64Values = Base64Values();

bool IsSkipped(char c) {
    return c == '\n' || c == '\r' || c == ' ' || c == '\t';
}

} // namespace

bool Base64Decode(std::string_view text, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    auto fail = [&](size_t at, const std::string& what) {
        out.clear();
        error = what + " at character " + std::to_string(at);
        return false;
    };
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsSkipped(c))
            continue;
        // "TQ==" passes: the first "=" comes with two places filled, the second with three.
        // `padding` is never reset, so a further "=" after a padded group finds too few places
        // filled and fails.
        if (c == '=') {
            // Padding only fills the last one or two places of the final group.
            if (inGroup < 2 + padding)
                return fail(i, "base64: misplaced '='");
            ++padding;
            group <<= 6;
            if (++inGroup == 4) {
                out.push_back(static_cast<std::uint8_t>(group >> 16));
                // One "=" leaves two bytes and two leave one: "TQ==" gives only 77, the letter
                // "M".
                if (padding == 1)
                    out.push_back(static_cast<std::uint8_t>(group >> 8));
                inGroup = 0;
                group = 0;
            }
            continue;
        }
        const std::int8_t value = kBase64Values[static_cast<unsigned char>(c)];
        if (value == kNotBase64)
            return fail(i, "base64: not a base64 character");
        if (padding > 0)
            return fail(i, "base64: text after the '=' padding");
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++inGroup == 4) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            inGroup = 0;
            group = 0;
        }
    }
    // Skipped characters do not count, so "TWF" followed by a line break still ends with three
    // places filled and fails.
    if (inGroup != 0)
        return fail(text.size(), "base64: the text ends inside a group of four");
    return true;
}

} // namespace engine
