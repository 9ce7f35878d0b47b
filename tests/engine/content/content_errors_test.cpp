// Broken content files: each fault names the file, the JSON path and what was expected, one load
// reports every fault, and a broken file builds nothing.
#include <gtest/gtest.h>

#include "engine/content/SceneFile.h"
#include "engine/content/Template.h"
#include "tests/engine/content/ContentFixture.h"

namespace contenttest {
namespace {

// One broken file and the single error it must give. The path and message are compared whole, so a
// change in the loader's wording has to be repeated in the table.
struct BrokenCase {
    const char* file;
    const char* path;
    const char* message;
};

// The file name is enough to identify a case, and it keeps pointer values out of the test output.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.file;
}

// Paths are JSON Pointers with indexes from 0: "/objects/0/components/0/fields/m_Layers/1" is the
// second entry of m_Layers in the first component of the first object. A missing key has no place
// of its own, so the path then names the object that lacks it. The types, enum names and limits in
// the messages come from the registrations in ContentFixture.h.
const BrokenCase kBroken[] = {
    {"unknown_type.json", "/objects/0/components/0/type", "unknown component type \"Bal\""},
    {"unknown_field.json", "/objects/0/components/0/fields/m_Sped", "unknown field \"m_Sped\" of Everything"},
    {"wrong_type.json", "/objects/0/components/0/fields/m_Speed", "expected a number, found a string"},
    {"bad_enum.json", "/objects/0/components/0/fields/m_Mode",
     "expected one of \"Idle\", \"Playing\", \"Paused\", found \"Running\""},
    {"unresolved_reference.json", "/objects/0/components/0/fields/m_Point",
     "reference \"Root/Pipe/Endd\" names no object of this file"},
    {"wrong_component_reference.json", "/objects/0/components/0/fields/m_Target",
     "reference \"Root/Pipe\" names an object without a Target component"},
    {"layer_out_of_range.json", "/objects/0/layer", "expected a layer number from 0 to 31, found 40"},
    {"mask_layer_out_of_range.json", "/objects/0/components/0/fields/m_Layers/1",
     "expected a layer number from 0 to 31, found 32"},
    {"short_vector.json", "/objects/0/components/0/fields/m_Offset",
     "expected an array of 3 numbers, found an array of 2"},
    {"bad_colour.json", "/objects/0/components/0/fields/m_HexTint",
     "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"#GG0000\""},
    {"out_of_range_value.json", "/objects/0/components/0/fields/m_Count",
     "expected a value from -100 to 100, found 500"},
    {"unknown_object_key.json", "/objects/0/positon", "unknown field \"positon\""},
    {"missing_name.json", "/objects/0", "missing \"name\" (every object has one)"},
    {"bad_version.json", "/version", "expected version 1, found 2"},
};

// ContentTest already is a ::testing::Test, so the parameter interface alone is added.
struct BrokenFileTest : ContentTest, ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFileTest, NamesFilePathAndExpectation) {
    const BrokenCase& c = GetParam();
    const auto file = Fixture(std::string("broken/") + c.file);
    const auto result = engine::LoadScene(file, registry, scene);
    // Exactly one error: a fault must not set off follow-on errors, and errors[0] below needs an
    // entry to exist.
    ASSERT_EQ(result.errors.size(), 1u) << result.Text();
    const auto& e = result.errors[0];
    EXPECT_EQ(e.file, file.string());
    EXPECT_EQ(e.path, c.path);
    EXPECT_EQ(e.message, c.message);
    // Checked on both sides: the result hands out no objects, and none were left behind in the
    // scene.
    EXPECT_TRUE(result.roots.empty());
    EXPECT_TRUE(scene.Roots().empty()) << "a broken file builds nothing";
}

// GoogleTest allows only letters, digits and underscores in these names, so "bad_enum.json"
// becomes "bad_enum". Names must also be unique, so two files may not differ only after the first
// dot.
INSTANTIATE_TEST_SUITE_P(Files, BrokenFileTest, ::testing::ValuesIn(kBroken), [](const auto& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

TEST_F(ContentTest, ASyntaxErrorGivesItsLine) {
    const auto result = engine::LoadScene(Fixture("broken/syntax_error.json"), registry, scene);
    ASSERT_EQ(result.errors.size(), 1u);
    // Text that does not parse has no document to point into, so the path is empty and the line
    // number in the message gives the place.
    EXPECT_EQ(result.errors[0].path, "");
    EXPECT_NE(result.errors[0].message.find("line 4"), std::string::npos) << result.errors[0].message;
}

// Found by the scene fuzzer: the parser throws a range error, not a syntax error, for such a number.
TEST_F(ContentTest, ANumberTooLargeForADoubleIsAFaultWithItsLine) {
    const auto result = engine::LoadSceneText(
        "{\"objects\": [{\"name\": \"A\",\n \"transform\": {\"position\": [4.00e715, 0, 0]}}]}", "huge.json",
        registry, scene);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].file, "huge.json");
    // Searched for as a part of the message, so the parser may put other words around it.
    EXPECT_NE(result.errors[0].message.find("number overflow parsing '4.00e715' at line 2"),
              std::string::npos)
        << result.errors[0].message;
    EXPECT_TRUE(result.roots.empty());
}

TEST_F(ContentTest, AMissingFileIsAnError) {
    const auto result = engine::LoadScene(Fixture("no_such_file.json"), registry, scene);
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0].message, "cannot be read");
}

TEST_F(ContentTest, OneLoadReportsEveryFault) {
    const auto result = engine::LoadScene(Fixture("broken/many_faults.json"), registry, scene);
    std::vector<std::string> found;
    // Joined into single strings so that a failed comparison prints both lists in readable form.
    for (const auto& e : result.errors)
        found.push_back(e.path + ": " + e.message);
    // The order counts as well as the content. The unresolved reference comes last although it
    // sits in the first component, after the fault in the child object: a reference may name an
    // object further down, so it can be judged only when all names are known.
    EXPECT_EQ(
        found,
        (std::vector<std::string>{
            "/objects/0/layer: expected a layer number from 0 to 31, found 99",
            "/objects/0/components/0/fields/m_Mode: expected one of \"Idle\", \"Playing\", \"Paused\", "
            "found \"Running\"",
            "/objects/0/components/0/fields/m_Speed: expected a number, found a string",
            "/objects/0/components/1/type: unknown component type \"Missing\"",
            "/objects/0/children/0/transform/scale: expected an array of 3 numbers, found an array of 2",
            "/objects/0/components/0/fields/m_Point: reference \"Nowhere\" names no object of this file",
        }));
    EXPECT_TRUE(scene.Roots().empty());
}

TEST_F(ContentTest, ATemplateHasExactlyOneTopObject) {
    std::vector<engine::json::Error> errors;
    // No scene is passed here, and errors come back through the list instead of a result object.
    EXPECT_FALSE(engine::Template::Load(Fixture("two_roots.json"), registry, errors));
    ASSERT_EQ(errors.size(), 1u);
    // The count is at fault and not one of the two objects, so the path names the array itself.
    EXPECT_EQ(errors[0].path, "/objects");
    EXPECT_EQ(errors[0].message, "expected exactly one top object in a template, found 2");
}

} // namespace
} // namespace contenttest
