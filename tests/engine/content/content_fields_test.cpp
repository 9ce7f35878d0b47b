// Every field type the content format knows, read from one scene file.
#include <gtest/gtest.h>

#include "engine/content/SceneFile.h"
#include "tests/engine/content/ContentFixture.h"

namespace contenttest {
namespace {

using engine::Vec3;

// Positions to float precision; Euler angles come back through a quaternion, so to 1e-4 degrees.
void ExpectNear(const Vec3& a, const Vec3& b) {
    // The 1e-4 tolerance applies to each axis alone. A failed EXPECT does not stop the function,
    // so one call can report x, y and z together.
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Loads all_fields.json afresh for each test. root is the first object of the file and e its
// Everything component. Both are plain pointers into the inherited scene and stay null until SetUp
// has run.
struct FieldsTest : ContentTest {
    engine::GameObject* root = nullptr;
    Everything* e = nullptr;

    // The checks here are fatal, and GoogleTest skips the test body after a fatal failure in
    // SetUp. That is why the tests can use root and e without checking them for null.
    void SetUp() override {
        const auto result = engine::LoadScene(Fixture("all_fields.json"), registry, scene);
        ASSERT_TRUE(result.Ok()) << result.Text();
        // Two roots are required: the line below indexes the first, and
        // OmittedValuesKeepWhatAFreshComponentHolds takes the second from the scene.
        ASSERT_EQ(result.roots.size(), 2u);
        root = result.roots[0];
        e = root->GetComponent<Everything>();
        ASSERT_NE(e, nullptr);
    }
};

TEST_F(FieldsTest, ObjectKeysAndTransformAreRead) {
    EXPECT_EQ(root->Name(), "Root");
    EXPECT_EQ(root->Tag(), "Player");
    EXPECT_EQ(root->Layer(), 6);
    ExpectNear(root->transform().LocalPosition(), {1, 2, 3});
    ExpectNear(root->transform().LocalEulerAngles(), {0, 90, 0});
    ExpectNear(root->transform().LocalScale(), {2, 2, 2});
    ASSERT_EQ(root->Children().size(), 3u);
    EXPECT_EQ(root->Child(0)->Name(), "Pipe");
    EXPECT_EQ(root->Child(1)->Name(), "Goal");
    EXPECT_FALSE(root->Child(1)->ActiveSelf());
    auto* end = root->FindChild("Pipe/End");
    ASSERT_NE(end, nullptr);
    // The expected point is computed from the root's own transform, so this holds only while the
    // position, rotation and scale checked above are right. Pipe lies between the two, so its
    // transform has to be applied as well.
    ExpectNear(end->transform().Position(), root->transform().TransformPoint({0, -1, 0}));
}

TEST_F(FieldsTest, PlainValues) {
    EXPECT_TRUE(e->m_Flag);
    EXPECT_EQ(e->m_Count, -7);
    // Compared exactly, not with a tolerance: the reader must give the very float that the literal
    // 0.1f gives.
    EXPECT_EQ(e->m_Speed, 0.1f);
    EXPECT_EQ(e->m_Label, "hello");
    EXPECT_EQ(e->m_Size, engine::Vec2(3, 4));
    EXPECT_EQ(e->m_Offset, Vec3(0.5f, -1, 2));
    EXPECT_EQ(e->m_Rect, engine::Vec4(1, 2, 3, 4));
    ExpectNear(engine::math::ToEuler(e->m_Turn), {30, 45, 60});
    EXPECT_EQ(e->m_Tint, (engine::Color{1, 0.5f, 0, 0.25f}));
    // Hex channels are whole steps of 1/255, so half and quarter are not exact here: 128/255 is
    // about 0.50196 and 64/255 about 0.25098, against 0.5 and 0.25 in m_Tint.
    EXPECT_EQ(e->m_HexTint, (engine::Color{1, 128 / 255.0f, 0, 64 / 255.0f}));
    EXPECT_EQ(e->m_Mode, eMode::Paused);
    EXPECT_EQ(e->m_Layers, engine::LayerMask::Of({6, 7, 12}));
    // All 32 bits are set. As an unsigned number this is 4294967295, beyond the largest signed
    // 32-bit integer.
    EXPECT_EQ(e->m_MaskInt.value, 0xFFFFFFFFu);
    EXPECT_EQ(e->m_Prices, (std::vector<int>{20, 40, 80}));
    EXPECT_EQ(e->m_Modes, (std::vector<eMode>{eMode::Idle, eMode::Playing}));
    EXPECT_EQ(e->m_Weights, (std::map<std::string, float>{{"a", 0.5f}, {"b", 2.0f}}));
}

TEST_F(FieldsTest, ReferencesPointAtTheBuiltObjects) {
    EXPECT_EQ(e->m_Point.Get(), root->FindChild("Pipe/End"));
    // The target is inactive and its component disabled: references reach it all the same.
    EXPECT_EQ(e->m_Target.Get(), root->FindChild("Goal")->GetComponent<Target>());
    EXPECT_EQ(e->m_Target->m_Value, 9);
    EXPECT_FALSE(e->m_Target->Enabled());
    ASSERT_EQ(e->m_Path.size(), 3u);
    EXPECT_EQ(e->m_Path[0].Get(), root->FindChild("Pipe"));
    EXPECT_EQ(e->m_Path[1].Get(), root->FindChild("Pipe/End"));
    // An entry without a target keeps its place in the list as an empty reference, so the size
    // stays 3 and the later indices do not shift.
    EXPECT_FALSE(e->m_Path[2]);
    ASSERT_EQ(e->m_Waypoints.size(), 2u);
    EXPECT_EQ(e->m_Waypoints[0].Point.Get(), root->FindChild("Pipe/End"))
        << "a reference inside a record in a list";
    EXPECT_EQ(e->m_Waypoints[0].Wait, 0.5f);
    EXPECT_FALSE(e->m_Waypoints[1].Point);
}

TEST_F(FieldsTest, OmittedValuesKeepWhatAFreshComponentHolds) {
    EXPECT_EQ(e->m_Untouched, 42);
    // A record reads onto the holder's own default, field by field.
    EXPECT_FALSE(e->m_Haptics.IsEnabled);
    EXPECT_EQ(e->m_Haptics.Kind, 7);
    EXPECT_EQ(e->m_Haptics.Cooldown, 0.05f);
    // New list entries start from a fresh record.
    ASSERT_EQ(e->m_HapticsList.size(), 2u);
    EXPECT_FALSE(e->m_HapticsList[0].IsEnabled);
    EXPECT_EQ(e->m_HapticsList[0].Kind, 2);
    EXPECT_TRUE(e->m_HapticsList[1].IsEnabled);
    EXPECT_EQ(e->m_HapticsList[1].Kind, 4);

    // Expected values come from a default-constructed component instead of literals, so a changed
    // default in Everything needs no change in the four comparisons below.
    const Everything fresh;
    const auto* other = scene.Roots()[1]->GetComponent<Everything>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_Speed, fresh.m_Speed);
    EXPECT_EQ(other->m_Label, fresh.m_Label);
    EXPECT_EQ(other->m_Size, fresh.m_Size);
    EXPECT_EQ(other->m_Haptics.Cooldown, fresh.m_Haptics.Cooldown);
}

TEST_F(FieldsTest, ASectionBuildsItsComponent) {
    // The component is looked up by its type like any other; nothing in the lookup depends on its
    // having been written as a section of the object.
    auto* rect = root->FindChild("Panel")->GetComponent<RectLike>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->m_SizeDelta, engine::Vec2(320, 64));
    EXPECT_EQ(rect->m_AnchorMin, engine::Vec2(0, 0));
}

// A codec added outside the engine: a percentage written as "50%".
struct Percent {
    // A share of one, not of a hundred: "50%" is held as 0.5.
    float fraction = 0;
};

} // namespace
} // namespace contenttest

// A specialization of an engine template cannot be declared inside contenttest, so the namespaces
// are closed above and reopened below. It must also stand before the first code that uses the
// codec for Percent, here the registration of Meter's field.
template <>
struct engine::FieldCodec<contenttest::Percent> : engine::PlainCodec<contenttest::Percent> {
    // Returns false on refusal. out is assigned only after every check has passed, so a refused
    // text leaves the old value in place.
    static bool Decode(const json::Cursor& at, contenttest::Percent& out, DecodeContext&) {
        std::string text;
        if (!at.Read(text))
            return false;
        // The length test refuses a lone "%". The search then demands that the first character
        // that is not a digit is the last one: in "50%" it is at index 2 of 3 and passes, in "5O%"
        // the letter O at index 1 fails. Signs, spaces and decimal points are refused the same
        // way.
        if (text.size() < 2 || text.back() != '%' ||
            text.find_first_not_of("0123456789") != text.size() - 1) {
            at.Fail("expected a percentage like \"50%\", found \"" + text + "\"");
            return false;
        }
        // std::stof stops at the first character it cannot use, so the percent sign needs no
        // cutting off: "25%" gives 25, then 0.25.
        out.fraction = std::stof(text) / 100.0f;
        return true;
    }
    // The cast drops the fraction, so adding 0.5 first rounds to the nearest whole percent: 0.126
    // becomes 13.1 and is written "13%". Decode accepts whole percentages only, so this form can
    // be read back.
    static json::Json Encode(const contenttest::Percent& v, EncodeContext&) {
        return std::to_string(static_cast<int>(v.fraction * 100 + 0.5f)) + "%";
    }
};

namespace contenttest {
namespace {

// Holds the percentages in a vector, so the codec is reached through the engine's handling of
// lists and not called directly.
class Meter : public engine::Component {
    BT_COMPONENT(Meter)
public:
    std::vector<Percent> m_Steps;
};

TEST(FieldCodecTest, ACodecAddedOutsideTheEngineWorksInListsAndBothWays) {
    engine::ComponentRegistry r;
    r.Register<Meter>([](engine::FieldList<Meter>& f) { f.Add("m_Steps", &Meter::m_Steps); });
    engine::World world;
    // The second entry is spelled with the letter O instead of a zero. The first is valid, so the
    // single expected error must carry index 1 in its path.
    const std::string text =
        R"({"objects": [{"name": "M", "components": [{"type": "Meter", "fields": {"m_Steps": ["25%", "5O%"]}}]}]})";
    auto bad = engine::LoadSceneText(text, "meter.json", r, world.GetScene());
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_EQ(bad.errors[0].What(), "meter.json: /objects/0/components/0/fields/m_Steps/1: expected a "
                                    "percentage like \"50%\", found \"5O%\"");

    std::string fixed = text;
    // Only the wrong entry is swapped, three characters for three, so the second load differs from
    // the first in nothing else.
    fixed.replace(fixed.find("5O%"), 3, "50%");
    auto good = engine::LoadSceneText(fixed, "meter.json", r, world.GetScene());
    ASSERT_TRUE(good.Ok()) << good.Text();
    // Taken from the roots of this load, not from the scene, because the refused text was loaded
    // into the same scene before.
    const auto& steps = good.roots[0]->GetComponent<Meter>()->m_Steps;
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[1].fraction, 0.5f);
    EXPECT_EQ(engine::WriteValue(steps), engine::json::Json::array({"25%", "50%"}));
}

// Configuration records use the same descriptions outside scene files, where references mean nothing.
TEST(ReadValueTest, ReadsARecordAndRefusesReferences) {
    // All the reads below report into this one list, so the count of two at the end also shows
    // that the first read added nothing.
    std::vector<engine::json::Error> errors;
    const auto doc = engine::json::Json::parse(
        R"({"h": {"Kind": 5, "Cooldown": 0.5}, "r": "Root/Pipe", "x": {"Kindd": 1}})");
    const engine::json::Cursor top(doc, "config.json", errors);

    Haptics h;
    EXPECT_TRUE(engine::ReadValue(top.Child("h"), h));
    EXPECT_EQ(h.Kind, 5);
    EXPECT_EQ(h.Cooldown, 0.5f);
    // IsEnabled is not in the text; it is still true because a fresh Haptics starts that way.
    EXPECT_TRUE(h.IsEnabled);

    engine::Ref<engine::GameObject> ref;
    EXPECT_FALSE(engine::ReadValue(top.Child("r"), ref));
    EXPECT_FALSE(engine::ReadValue(top.Child("x"), h));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].path, "/r");
    EXPECT_EQ(errors[0].message, "object references are allowed only in scene and template files");
    // The path leads to the misspelled key itself and not just to the record that holds it.
    EXPECT_EQ(errors[1].path, "/x/Kindd");
    EXPECT_EQ(errors[1].message, "unknown field \"Kindd\" of record");
}

TEST(RegistryTest, MistakesInRegistrationsAreProblemsNotCrashes) {
    engine::ComponentRegistry r;
    EXPECT_TRUE(r.Register<Target>());
    EXPECT_FALSE(r.Register<Target>()) << "the same name twice";
    EXPECT_FALSE(r.Register<Target>("OtherName")) << "the same type under a second name";
    // The two calls name different members under one field name. That refuses the whole type and
    // not just the second field, so Find returns null for RectLike at the end.
    EXPECT_FALSE(r.Register<RectLike>([](engine::FieldList<RectLike>& f) {
        f.Add("m_SizeDelta", &RectLike::m_SizeDelta);
        f.Add("m_SizeDelta", &RectLike::m_AnchorMin);
    }));
    EXPECT_FALSE(r.RegisterSection("components", "Target")) << "a built-in object key";
    EXPECT_FALSE(r.RegisterSection("rect", "Nothing"));
    // Problems are kept in the order of the calls that caused them, one for each of the five
    // refusals.
    EXPECT_EQ(r.Problems(),
              (std::vector<std::string>{
                  "component type \"Target\" is registered twice",
                  "component type \"OtherName\" is already registered as \"Target\"",
                  "RectLike: field \"m_SizeDelta\" is described twice",
                  "section \"components\" for \"Target\" clashes with an existing key or section",
                  "section \"rect\" names unregistered component type \"Nothing\"",
              }));
    // The two refused attempts leave the first registration of Target in force.
    EXPECT_NE(r.Find("Target"), nullptr);
    EXPECT_EQ(r.Find("RectLike"), nullptr);
}

} // namespace
} // namespace contenttest
