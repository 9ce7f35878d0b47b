// The device id: an app-specific HMAC-SHA256 of the machine id, never the machine id itself.
#include <gtest/gtest.h>

#include <regex>

#include "engine/device/DeviceId.h"

namespace {

TEST(DeviceIdTest, HmacSha256MatchesTheStandardTestVectors) {
    // RFC 4231, test cases 2 and 6 (a key longer than a block).
    EXPECT_EQ(engine::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(engine::HmacSha256Hex(std::string(131, '\xaa'),
                                    "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(DeviceIdTest, TheIdIsStableForAMachineAndHidesItsMachineId) {
    const std::string machine = "0123456789abcdef0123456789abcdef";
    const std::string id = engine::AppSpecificDeviceId(machine + "\n");
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(id, engine::AppSpecificDeviceId(machine)) << "the file's line end does not count";
    EXPECT_NE(id, machine);
    EXPECT_NE(id, engine::AppSpecificDeviceId("fedcba9876543210fedcba9876543210"));
    EXPECT_EQ(engine::AppSpecificDeviceId(""), "");
    EXPECT_EQ(engine::DeviceUniqueIdentifier(), engine::DeviceUniqueIdentifier());
}

} // namespace
