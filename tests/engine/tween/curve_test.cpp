// Keyframed curves: Hermite evaluation, clamping, and the JSON form with its errors.
#include <gtest/gtest.h>

#include "engine/tween/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// Curves are built from keys or read from JSON, then evaluated at times whose values can be worked
// out by hand. Reading goes through a cursor that carries the file name and an error list: a good
// text fills the curve, a bad one adds an error with its path and leaves the caller's curve as it
// was. Encoding and decoding as a content field use the same JSON form, so a curve survives the
// round trip.
TEST(AnimationCurveTest, EvaluatesHermiteSegmentsAgainstKnownValues) {
    // Flat tangents: the smooth step 3s^2 - 2s^3.
    const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // At s = 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.75f), 0.84375f);

    // Tangents equal to the chord's slope give the straight line.
    const AnimationCurve line = AnimationCurve::Linear(0, 2, 4, 10);
    // The slope is (10 - 2) / 4 = 2 per unit of time, so time 1 gives 2 + 2 = 4.
    EXPECT_FLOAT_EQ(line.Evaluate(1), 4);
    EXPECT_FLOAT_EQ(line.Evaluate(3), 8);

    // Two segments of different lengths; tangents scale with each segment's duration.
    // Segment [0, 2]: v0 = 0, out = 1, v1 = 1, in = 0 at s = 0.5 -> 0.125*2*1 + 0.5 + 0 = 0.75.
    // Segment [2, 3]: v0 = 1, out = 0, v1 = 0, in = -3 at s = 0.5 -> 0.5 + 0 + (-0.125)*(-3) = 0.875.
    const AnimationCurve bumpy{{0, 0, 0, 1}, {2, 1, 0, 0}, {3, 0, -3, 0}};
    EXPECT_FLOAT_EQ(bumpy.Evaluate(1), 0.75f);
    EXPECT_FLOAT_EQ(bumpy.Evaluate(2.5f), 0.875f);
    EXPECT_FLOAT_EQ(bumpy.Evaluate(2), 1); // on a key: the key's value
}

TEST(AnimationCurveTest, HoldsTheEndValuesOutsideTheKeysAndSortsKeys) {
    // Each key is time, value, in tangent, out tangent.
    const AnimationCurve c{{1, 5, 0, 0}, {0, 3, 0, 0}}; // given out of order
    EXPECT_FLOAT_EQ(c.Keys().front().time, 0);
    EXPECT_FLOAT_EQ(c.Evaluate(-10), 3);
    EXPECT_FLOAT_EQ(c.Evaluate(10), 5);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(7).Evaluate(0.3f), 7);
    // A curve with no keys evaluates to zero.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurveTest, ReadsTheJsonFormAndWritesItBackAsAFieldOfContent) {
    const auto doc = engine::json::Json::parse(
        R"({"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2, "inTangent": 1, "outTangent": -1},
                     {"time": 1, "value": 0}]})");
    std::vector<engine::json::Error> errors;
    AnimationCurve c;
    ASSERT_TRUE(AnimationCurve::Read(engine::json::Cursor(doc, "curves.json", errors), c));
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(c.Keys().size(), 3u);
    // The only key with both tangents given; the other two leave them out, which is accepted.
    EXPECT_EQ(c.Keys()[1], (Keyframe{0.5f, 2, 1, -1}));
    engine::EncodeContext encode;
    const auto written = engine::FieldCodec<AnimationCurve>::Encode(c, encode);
    // 0.5 has an exact float form, so the float key and the JSON number compare equal.
    EXPECT_EQ(written["keys"][1]["time"], 0.5);
    AnimationCurve again;
    engine::DecodeContext decode;
    ASSERT_TRUE(engine::FieldCodec<AnimationCurve>::Decode(engine::json::Cursor(written, "again", errors),
                                                           again, decode));
    EXPECT_EQ(again, c);
}

TEST(AnimationCurveTest, JsonFaultsNameFileAndPathAndLeaveTheCurveAlone) {
    struct Case {
        const char* json;
        const char* path;
        const char* says;
    };
    // Each text has one fault. The last shows that JSON keys must rise strictly in time: reading
    // reports them, while the constructor sorts keys given out of order.
    const Case cases[] = {
        {R"([1, 2])", "/", "expected an object"},
        {R"({})", "/", "missing field \"keys\""},
        {R"({"keys": []})", "/keys", "at least one key"},
        {R"({"keys": [{"time": 0}]})", "/keys/0", "missing field \"value\""},
        {R"({"keys": [{"time": 0, "value": "big"}]})", "/keys/0/value", "expected a number"},
        {R"({"keys": [{"time": 0, "value": 1, "tangent": 0}]})", "/keys/0/tangent", "unknown field"},
        {R"({"keys": [{"time": 0.5, "value": 1}, {"time": 0.5, "value": 2}]})", "/keys/1/time",
         "greater than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto doc = engine::json::Json::parse(c.json);
        std::vector<engine::json::Error> errors;
        // No text above contains a 4, so a partly read curve could not pass for this one.
        AnimationCurve curve = AnimationCurve::Constant(4);
        EXPECT_FALSE(AnimationCurve::Read(engine::json::Cursor(doc, "ball.json", errors, ""), curve));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors[0].file, "ball.json");
        EXPECT_EQ(errors[0].path, c.path);
        EXPECT_NE(errors[0].message.find(c.says), std::string::npos) << errors[0].message;
        EXPECT_EQ(curve, AnimationCurve::Constant(4));
    }
}

} // namespace
