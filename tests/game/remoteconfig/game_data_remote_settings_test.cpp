// A record overwritten from remote JSON: only the named fields change, and a text or a field that
// cannot be read changes nothing.
#include <gtest/gtest.h>

#include "game/remoteconfig/GameDataRemoteSettingsBase.h"

namespace {

using CorvaneSDKSlim::GameDataRemoteSettingsBase;

struct SpeedSettings final : GameDataRemoteSettingsBase {
    int Lives = 0;
    float Speed = 0;
    std::string Label;

    void LoadFromGameConfiguration() override {
        Lives = 3;
        Speed = 1.5f;
        Label = "base";
    }

protected:
    Json ToJson() const override { return {{"Lives", Lives}, {"Speed", Speed}, {"Label", Label}}; }
    void FromJson(const Json& json) override {
        Overwrite(json, "Lives", Lives);
        Overwrite(json, "Speed", Speed);
        Overwrite(json, "Label", Label);
    }
};

TEST(GameDataRemoteSettingsTest, InitLoadsTheConfigurationThenTakesTheFieldsTheTextNames) {
    struct Case {
        const char* json;
        int lives;
        const char* label;
    };
    const Case cases[] = {
        {"", 3, "base"},                             // no text: the configuration alone
        {R"({"Lives":5})", 5, "base"},               // one field named
        {R"({"Lives":"many","Label":"x"})", 3, "x"}, // a field of the wrong type keeps its value
        {R"({"Unknown":1})", 3, "base"},
        {"{broken", 3, "base"}, // unreadable: nothing changes, nothing thrown
        {"[1,2]", 3, "base"},
    };
    for (const Case& c : cases) {
        SpeedSettings s;
        s.Init(c.json);
        EXPECT_EQ(s.Lives, c.lives) << c.json;
        EXPECT_EQ(s.Label, c.label) << c.json;
        EXPECT_FLOAT_EQ(s.Speed, 1.5f) << c.json;
    }
}

TEST(GameDataRemoteSettingsTest, PrettyAndCompactJsonRoundTrip) {
    SpeedSettings s;
    s.Init("");
    EXPECT_EQ(s.SettingsJsonParsedNonPretty(), R"({"Label":"base","Lives":3,"Speed":1.5})");
    EXPECT_NE(s.SettingsJsonParsedPretty().find("\n    \"Lives\": 3"), std::string::npos);

    SpeedSettings copy;
    copy.SettingsJsonParsedPretty(s.SettingsJsonParsedPretty());
    EXPECT_EQ(copy.SettingsJsonParsedNonPretty(), s.SettingsJsonParsedNonPretty());
}

} // namespace
