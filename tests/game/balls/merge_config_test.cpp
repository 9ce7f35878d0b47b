// The merge flight settings as content: the shipped ones load and pass the start-up check; a flight
// with a field left out, a curve without keys or an elasticity outside 0..1 is refused naming the
// file and the JSON path; a configuration without any flight is stopped by the start-up check.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/AssetLibrary.h"
#include "game/balls/BallContentCheck.h"
#include "game/config/ConfigLoader.h"

namespace {

using namespace CorvaneSDKSlim;

// The shipped flight with one field replaced (or removed, with an empty value).
std::string ConfigWith(const std::string& field, const std::string& value) {
    // The shipped content is the starting point, so the cases keep testing one changed field at a
    // time even after the shipped values are edited.
    const auto loaded = LoadConfiguration(std::filesystem::path(BT_SOURCE_DIR) / "content");
    engine::EncodeContext context;
    // Encoding the loaded settings writes the flight out field by field as JSON, which gives the
    // code below a complete object to erase from or overwrite.
    engine::json::Json flight =
        engine::FieldCodec<MergeFlightConfig>::Encode(loaded.config->GamePlay.MergeTween, context);
    // An empty string cannot be parsed as JSON, so it is free to mean that the field is removed.
    if (value.empty())
        flight.erase(field);
    else
        flight[field] = engine::json::Json::parse(value);
    engine::json::Json root;
    // Only the flight is put into the document. The other settings are left out without being
    // reported, so an error found by Read() comes from the flight.
    root["GamePlay"]["MergeTween"] = flight;
    return root.dump();
}

// Returns the errors of reading the values. Text that does not parse fails the test through EXPECT
// and leaves the list empty, and the check on json keeps it from being dereferenced in that case.
std::vector<engine::json::Error> Read(const std::string& text) {
    std::vector<engine::json::Error> errors;
    engine::json::Error parseError;
    const auto json = engine::json::ParseText(text, "config/GameConfig.json", parseError);
    EXPECT_TRUE(json) << parseError.What();
    GameConfig config;
    if (json)
        engine::ReadValue(engine::json::Cursor(*json, "config/GameConfig.json", errors), config);
    return errors;
}

TEST(MergeConfigTest, TheShippedFlightLoadsWithEveryField) {
    const auto loaded = LoadConfiguration(std::filesystem::path(BT_SOURCE_DIR) / "content");
    ASSERT_TRUE(loaded.Ok()) << loaded.Describe();
    const MergeFlightConfig& m = loaded.config->GamePlay.MergeTween;
    EXPECT_GT(m.FlyInDuration, 0);
    EXPECT_GT(m.FlyOutDuration, 0);
    EXPECT_FALSE(m.FlyInScale.Empty() || m.FlyOutScale.Empty() || m.NewBallRotateEase.Empty());
    // Shows that encoding and reading back add no errors of their own, so the refusals in the next
    // test come from the changed field.
    EXPECT_TRUE(Read(ConfigWith("FlyInDuration", "0.5")).empty()) << "the round trip reads back";
}

TEST(MergeConfigTest, AFaultyFlightIsRefusedWithFileAndPath) {
    struct Case {
        const char* field;
        const char* value; // empty: the field left out
        const char* path;
        const char* expects;
    };
    // A missing field is reported at the flight that lacks it, a bad value at the field itself,
    // and an empty curve one step deeper at its keys. The two elasticities try both sides of the
    // range: 1.5 is above 1 and -0.1 is below 0.
    const Case cases[] = {
        {"FlyOutScale", "", "/GamePlay/MergeTween", "missing field \"FlyOutScale\" of MergeTween"},
        {"MergePunchVibration", "", "/GamePlay/MergeTween", "missing field \"MergePunchVibration\""},
        {"FlyInScale", R"({"keys": []})", "/GamePlay/MergeTween/FlyInScale/keys", "at least one key"},
        {"NewBallRotateEase", R"({"keys": []})", "/GamePlay/MergeTween/NewBallRotateEase/keys",
         "at least one key"},
        {"MergePunchElasticity", "1.5", "/GamePlay/MergeTween/MergePunchElasticity",
         "expected a value from 0"},
        {"NewBallPunchElasticity", "-0.1", "/GamePlay/MergeTween/NewBallPunchElasticity",
         "expected a value from 0"},
        {"FlyOutDuration", "-1", "/GamePlay/MergeTween/FlyOutDuration", "at least 0"},
        {"FlyInEase", R"("Wobbly")", "/GamePlay/MergeTween/FlyInEase", "\"Wobbly\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        const auto errors = Read(ConfigWith(c.field, c.value));
        // ASSERT guards errors[0] below. It also leaves the test, so later rows do not run after a
        // row without an error.
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].file, "config/GameConfig.json");
        EXPECT_EQ(errors[0].path, c.path);
        // Only a part of the message is compared, so the wording around it may change without
        // breaking the row.
        EXPECT_NE(errors[0].message.find(c.expects), std::string::npos) << errors[0].What();
    }
}

TEST(MergeConfigTest, AConfigurationWithoutAFlightDoesNotStart) {
    const auto loaded = LoadConfiguration(std::filesystem::path(BT_SOURCE_DIR) / "content");
    ASSERT_TRUE(loaded.Ok()) << loaded.Describe();
    // A copy, because the loaded result is const and the flight is replaced below.
    GamePlayVariablesEditor vars = loaded.config->GamePlay;
    engine::AssetLibrary assets;
    std::vector<engine::json::Error> errors;
    ASSERT_TRUE(assets.LoadMaterials(std::filesystem::path(BT_SOURCE_DIR) / "content", errors));
    // The shipped settings must give no faults first, so that the fault found later can only come
    // from the emptied flight.
    EXPECT_TRUE(CheckBallContent(vars, assets).empty());
    vars.MergeTween = MergeFlightConfig{};
    const auto faults = CheckBallContent(vars, assets);
    // A flight missing as a whole counts as one fault, not one for each of its fields.
    ASSERT_EQ(faults.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests that the message begins
    // with the path.
    EXPECT_EQ(faults[0].rfind("/GamePlay/MergeTween: missing", 0), 0u) << faults[0];
}

} // namespace
