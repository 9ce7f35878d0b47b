// The device id: an app-specific HMAC-SHA256 of the machine id, never the machine id itself.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/device/DeviceId.h"

namespace {

struct HmacCase {
    const char* name;
    std::string key;
    std::string message;
    const char* mac;
};

TEST(DeviceIdTest, HmacSha256MatchesTheStandardTestVectors) {
    // RFC 4231, test cases 1, 2, 3 and 6 (a key longer than a block), and the empty key and message.
    const HmacCase cases[] = {
        {"case 1", std::string(20, '\x0b'), "Hi There",
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"case 2", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"case 3", std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"case 6", std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"empty", "", "", "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
    };
    for (const HmacCase& c : cases)
        EXPECT_EQ(engine::HmacSha256Hex(c.key, c.message), c.mac) << c.name;
}

TEST(DeviceIdTest, TheIdOfAMachineIsPinned) {
    // Saves and services key on these values: they must never change.
    EXPECT_EQ(engine::AppSpecificDeviceId("0123456789abcdef0123456789abcdef"),
              "a17c232fe0ac6562c110bb8d33be9e38");
    EXPECT_EQ(engine::AppSpecificDeviceId("fedcba9876543210fedcba9876543210"),
              "c28df4dd18b5eb6eb6aae226b410b769");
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
