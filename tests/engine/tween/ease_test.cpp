// Easing functions: exact ends, known values, names from content.
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

// An ease turns a fraction of elapsed time into a fraction of progress. The tests call the
// functions directly at the ends, at points with known results and across a whole overshooting
// curve, then go from names to eases, both directly and through a JSON cursor. A failed JSON read
// adds an error and leaves the caller's ease unchanged.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    // Relies on InOutBounce being the last ease and on values running from 0 without gaps; an ease
    // added after it would not be covered here.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(engine::EaseName(ease)));
        EXPECT_EQ(engine::EaseValue(ease, 0), 0.0f);
        EXPECT_EQ(engine::EaseValue(ease, 1), 1.0f);
        // Time fractions outside 0..1 (a late frame) are held at the ends.
        EXPECT_EQ(engine::EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(engine::EaseValue(ease, 1.5f), 1.0f);
    }
}

TEST(EaseTest, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Some by hand: OutQuad is 1 - 0.5^2 = 0.75, InOutQuad is 2 * 0.25^2 = 0.125, OutQuint is 1 -
    // 0.5^5 = 0.96875. The Back eases leave the range 0..1, so a result must not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},     {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, 0.8660254f},  {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EaseTest, OutBackOvershootsThenSettles) {
    float peak = 0;
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, engine::EaseValue(Ease::OutBack, static_cast<float>(i) / 100));
    EXPECT_GT(peak, 1.05f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreErrorsNamingThem) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(engine::ParseEase(engine::EaseName(ease)), ease);
    }
    EXPECT_FALSE(engine::ParseEase("outBack").has_value()); // exact spelling only

    const auto doc = engine::json::Json::parse(R"({"JumpEase": "OutBakc", "FlyInEase": 3, "Ok": "InSine"})");
    std::vector<engine::json::Error> errors;
    engine::json::Cursor root(doc, "gameplay.json", errors);
    Ease ease = Ease::Linear;
    EXPECT_FALSE(engine::ReadEase(root.Child("JumpEase"), ease));
    EXPECT_FALSE(engine::ReadEase(root.Child("FlyInEase"), ease));
    EXPECT_EQ(ease, Ease::Linear);
    EXPECT_TRUE(engine::ReadEase(root.Child("Ok"), ease));
    EXPECT_EQ(ease, Ease::InSine);
    // One for each failed read, in the order of the reads; the good one added nothing.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].file, "gameplay.json");
    EXPECT_EQ(errors[0].path, "/JumpEase");
    EXPECT_NE(errors[0].message.find("found \"OutBakc\""), std::string::npos) << errors[0].message;
    EXPECT_EQ(errors[1].path, "/FlyInEase");
    EXPECT_NE(errors[1].message.find("expected one of"), std::string::npos) << errors[1].message;
}

} // namespace
