// Tween settings as content records describe them: an ease by name and a curve read through the
// content field layer, with its errors.
#include <gtest/gtest.h>

#include "engine/reflect/FieldList.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace {

// The shape of the fly-back settings of a ball.
struct FlyBack {
    // The defaults matter: a field missing from the text keeps its value from here.
    engine::Vec3 JumpVector{0, 1, 0};
    float JumpbackDuration = 4;
    engine::Ease JumpEase = engine::Ease::Linear;
    engine::AnimationCurve ScaleCurve = engine::AnimationCurve::Constant(1);
    // The names are the JSON keys for both reading and writing, and error paths use them too;
    // renaming a member does not change them.
    static void Fields(engine::FieldList<FlyBack>& f) {
        f.Add("JumpVector", &FlyBack::JumpVector);
        f.Add("JumpbackDuration", &FlyBack::JumpbackDuration);
        f.Add("JumpEase", &FlyBack::JumpEase);
        f.Add("ScaleCurve", &FlyBack::ScaleCurve);
    }
};

// Works in two steps: Decode checks the whole text into values and collects errors, and only if it
// succeeds does Materialize write to out. A failed read therefore leaves out as it was. The path
// given to the cursor comes before each error's own path, as if the record lay under that key in a
// larger file.
bool Read(const char* text, FlyBack& out, std::vector<engine::json::Error>& errors) {
    const auto doc = engine::json::Json::parse(text);
    engine::DecodeContext context;
    engine::RecordValues values;
    if (!engine::FieldCodec<FlyBack>::Decode(
            engine::json::Cursor(doc, "gameplay.json", errors, "/UnstackTween"), values, context))
        return false;
    engine::FieldCodec<FlyBack>::Materialize(values, out, engine::LinkContext{});
    return true;
}

TEST(TweenConfigTest, AnEaseAndACurveReadAsFieldsOfARecord) {
    std::vector<engine::json::Error> errors;
    FlyBack f;
    ASSERT_TRUE(Read(R"({"JumpEase": "OutBack",
                         "ScaleCurve": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0.6},
                                                 {"time": 1, "value": 1}]}})",
                     f, errors));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(f.JumpEase, engine::Ease::OutBack);
    // 0.5 is the time of a key, so the curve gives that key's value.
    EXPECT_FLOAT_EQ(f.ScaleCurve.Evaluate(0.5f), 0.6f);
    EXPECT_FLOAT_EQ(f.JumpbackDuration, 4); // left out: the default stays

    engine::EncodeContext encode;
    const auto written = engine::FieldCodec<FlyBack>::Encode(f, encode);
    EXPECT_EQ(written["JumpEase"], "OutBack");
    EXPECT_EQ(written["ScaleCurve"]["keys"].size(), 3u);
}

TEST(TweenConfigTest, AnUnknownEaseAndABrokenCurveAreReportedWithTheirPaths) {
    std::vector<engine::json::Error> errors;
    FlyBack f;
    EXPECT_FALSE(Read(R"({"JumpEase": "OutBakc", "ScaleCurve": {"keys": [{"time": 1, "value": 1},
                                                                          {"time": 0, "value": 2}]}})",
                      f, errors));
    // Both faults are reported: the bad ease does not stop the curve from being checked.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, "gameplay.json");
    EXPECT_EQ(errors[0].path, "/UnstackTween/JumpEase");
    EXPECT_NE(errors[0].message.find("found \"OutBakc\""), std::string::npos) << errors[0].message;
    // InOutBounce does not appear in the text, so finding it shows the message lists accepted
    // names.
    EXPECT_NE(errors[0].message.find("\"InOutBounce\""), std::string::npos);
    EXPECT_EQ(errors[1].path, "/UnstackTween/ScaleCurve/keys/1/time");
    EXPECT_EQ(f.JumpEase, engine::Ease::Linear);
}

} // namespace
