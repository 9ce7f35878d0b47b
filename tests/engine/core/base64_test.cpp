// Standard base64 to bytes, and the texts that are refused with a place to look.
#include <gtest/gtest.h>

#include "engine/core/Base64.h"

namespace {

// Copies byte by byte, so zero bytes and bytes above 0x7f reach the comparison unchanged.
std::string AsText(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(Base64Test, DecodesWholeAndPaddedGroupsAndSkipsLineBreaks) {
    // The last case uses the two symbols of the alphabet that are not letters or digits: + is 62
    // and / is 63, so the bits 111110 111111 111110 111111 regroup into fb ff bf.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"aGVsbG8gd29ybGQ=", "hello world"},
        {"aGVs\r\nbG8g\nd29y bGQ=\n", "hello world"}, // wrapped and ending in a newline
        {"+/+/", "\xfb\xff\xbf"},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<std::uint8_t> out;
        std::string error;
        ASSERT_TRUE(engine::Base64Decode(text, out, error)) << text << ": " << error;
        EXPECT_EQ(AsText(out), expected) << text;
    }
}

TEST(Base64Test, RefusesWhatIsNotBase64AndSaysWhere) {
    // Positions count from zero. A text that stops too early is reported at its length, so TWF
    // gives 3.
    const std::pair<const char*, const char*> cases[] = {
        {"TWF", "ends inside a group of four at character 3"},
        {"TW-u", "not a base64 character at character 2"},
        {"<html>", "not a base64 character at character 0"},
        {"T===", "misplaced '=' at character 1"},
        {"TQ==TWFu", "after the '=' padding at character 4"},
        {"TWFu\x80", "not a base64 character at character 4"},
    };
    for (const auto& [text, message] : cases) {
        // The output starts with old bytes in it, so the emptiness check below proves that a
        // refusal clears them.
        std::vector<std::uint8_t> out{1, 2, 3};
        std::string error;
        EXPECT_FALSE(engine::Base64Decode(text, out, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << ": " << error;
        EXPECT_TRUE(out.empty()) << text;
    }
}

} // namespace
