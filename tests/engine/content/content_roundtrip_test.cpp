// Saving objects back to the content format: what is read back is what was saved, and saving that
// again gives the same text.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/SceneFile.h"
#include "engine/content/SceneWriter.h"
#include "engine/content/Template.h"
#include "tests/engine/content/ContentFixture.h"

namespace contenttest {
namespace {

// Gives the formatted text, so comparing two results also compares layout, key order and the way
// numbers are written. The check inside cannot be fatal, because GoogleTest's ASSERT macros need a
// function that returns void.
std::string SaveText(const engine::Scene& scene, const engine::ComponentRegistry& registry,
                     const engine::SaveOptions& options = {}) {
    const auto saved = engine::SaveScene(scene, registry, "saved.json", options);
    EXPECT_TRUE(saved.Ok()) << (saved.errors.empty() ? "" : saved.errors[0].What());
    return engine::FormatJson(saved.document);
}

// Left out of the registry on purpose of the error test below, which adds it to an object and
// expects the writer to report it.
class Unregistered : public engine::Component {
    BT_COMPONENT(Unregistered)
};

struct RoundTripTest : ContentTest {
    // A second world to read the saved text into.
    std::string Reload(const std::string& text, const engine::SaveOptions& options = {}) {
        engine::World other;
        const auto result = engine::LoadSceneText(text, "saved.json", registry, other.GetScene());
        EXPECT_TRUE(result.Ok()) << result.Text();
        return SaveText(other.GetScene(), registry, options);
    }
};

TEST_F(RoundTripTest, LoadSaveLoadIsIdentical) {
    ASSERT_TRUE(engine::LoadScene(Fixture("all_fields.json"), registry, scene).Ok());
    const std::string first = SaveText(scene, registry);
    // Two saves are compared, not a save and the original file, so the layout of the file on disk
    // does not matter.
    EXPECT_EQ(Reload(first), first);

    // What the saved text says, read back: the same values as the original file.
    engine::World other;
    ASSERT_TRUE(engine::LoadSceneText(first, "saved.json", registry, other.GetScene()).Ok());
    const auto* a = scene.Roots()[0]->GetComponent<Everything>();
    const auto* b = other.GetScene().Roots()[0]->GetComponent<Everything>();
    EXPECT_EQ(b->m_Speed, a->m_Speed);
    EXPECT_EQ(b->m_HexTint, a->m_HexTint);
    EXPECT_EQ(b->m_Layers, a->m_Layers);
    EXPECT_EQ(b->m_MaskInt, a->m_MaskInt);
    EXPECT_EQ(b->m_Haptics.Kind, a->m_Haptics.Kind);
    // A quaternion and its negation describe the same rotation, so the components may differ in
    // sign. The absolute dot product of two unit quaternions is 1 in either case.
    EXPECT_NEAR(std::abs(glm::dot(b->m_Turn, a->m_Turn)), 1.0f, 1e-6f);
    // The reference must lead to the object in the new world, not to its counterpart in the first
    // one, so it is compared with a lookup there.
    EXPECT_EQ(b->m_Point.Get(), other.GetScene().Roots()[0]->FindChild("Pipe/End"));
    EXPECT_EQ(b->m_Target->gameObject().Name(), "Goal");
    EXPECT_FALSE(other.GetScene().Roots()[0]->FindChild("Goal")->ActiveSelf());
}

TEST_F(RoundTripTest, SavedTextReadsLikeAuthoredContent) {
    ASSERT_TRUE(engine::LoadScene(Fixture("all_fields.json"), registry, scene).Ok());
    const std::string text = SaveText(scene, registry);
    // Authored values come back as authored, defaults are left out, sections stay sections.
    EXPECT_NE(text.find("\"m_Speed\": 0.1,"), std::string::npos) << text;
    // The turn is held as a quaternion, and converting it back to angles can leave a value
    // slightly off 30. The text must nevertheless show the plain authored number.
    EXPECT_NE(text.find("\"m_Turn\": [30.0, 45.0, 60.0]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"rotation\": [0.0, 90.0, 0.0]"), std::string::npos) << text;
    EXPECT_NE(text.find("\"rect\": {"), std::string::npos) << text;
    EXPECT_EQ(text.find("m_Untouched"), std::string::npos) << text;
    // The line break directly after the type is the proof: with fields to follow, a comma would
    // stand there.
    EXPECT_NE(text.find("\"type\": \"Everything\"\n"), std::string::npos)
        << "a component left at its defaults is written without fields\n"
        << text;
}

TEST_F(RoundTripTest, WritingEveryDefaultReadsBackTheSame) {
    ASSERT_TRUE(engine::LoadScene(Fixture("all_fields.json"), registry, scene).Ok());
    // Only the writer is told to include defaults; reading needs no such option.
    const engine::SaveOptions all{.writeDefaults = true};
    const std::string full = SaveText(scene, registry, all);
    EXPECT_NE(full.find("\"m_Untouched\": 42"), std::string::npos);
    // The full text is reloaded and saved without defaults. A default that came back changed would
    // appear as an extra field and break the equality with the plain save.
    EXPECT_EQ(Reload(full), SaveText(scene, registry)) << "the full text holds the same objects";
}

TEST_F(RoundTripTest, ATemplateCopySavesAsItsTemplate) {
    std::vector<engine::json::Error> errors;
    auto ball = engine::Template::Load(Fixture("ball_template.json"), registry, errors);
    ASSERT_TRUE(ball);
    // Kept as a named pointer because SaveObjects is given a pointer to it and a count of one: the
    // list it reads is this variable.
    engine::GameObject* copy = &ball->Instantiate(scene);
    const auto saved = engine::SaveObjects({&copy, 1}, registry);
    ASSERT_TRUE(saved.Ok());
    auto again =
        engine::Template::FromText(engine::FormatJson(saved.document), "saved.json", registry, errors);
    ASSERT_TRUE(again) << (errors.empty() ? "" : errors[0].What());
    auto& second = again->Instantiate(scene);
    // The trail must be the child of this copy. A reference still tied to the first copy would be
    // another object of the same name.
    EXPECT_EQ(second.GetComponent<BallLike>()->m_Trail.Get(), second.FindChild("Trail Normal"));
}

TEST_F(RoundTripTest, WhatCannotBeWrittenIsReported) {
    auto& root = scene.CreateGameObject("Root");
    auto& outside = scene.CreateGameObject("Outside");
    auto* e = root.AddComponent<Everything>();
    // outside is a root of its own, and only Root and what hangs below it are saved, so no path
    // within the saved document can name it.
    e->m_Point = &outside;
    auto& twin1 = scene.CreateGameObject("Twin", &root);
    // Both children have the path "Root/Twin", and looking it up finds the earlier one. A
    // reference to twin2 would silently become one to twin1, so the writer reports it instead.
    auto& twin2 = scene.CreateGameObject("Twin", &root);
    (void)twin1;
    // The slash in the name reads as a separator: "Root/A/B" would be followed as a child A with a
    // child B.
    auto& slashed = scene.CreateGameObject("A/B", &root);
    e->m_Path = {&twin2, &slashed};
    // JSON has no notation for infinity, so the field is written as null and reported.
    e->m_Speed = std::numeric_limits<float>::infinity();
    root.AddComponent<Unregistered>();

    engine::GameObject* top = &root;
    const auto saved = engine::SaveObjects({&top, 1}, registry, "out.json");
    std::vector<std::string> found;
    for (const auto& err : saved.errors)
        found.push_back(err.path + ": " + err.message);
    // The order is part of the check: speed, point and path, although they were assigned in
    // another order, and the unregistered component last. Both path faults carry the path of the
    // list itself, without an index.
    EXPECT_EQ(found,
              (std::vector<std::string>{
                  "/objects/0/components/0/fields/m_Speed: holds a value that is not a finite number; "
                  "written as null",
                  "/objects/0/components/0/fields/m_Point: references object \"Outside\", which is not among "
                  "the written objects; written as null",
                  "/objects/0/components/0/fields/m_Path: references \"Root/Twin\", a path that would lead "
                  "to another "
                  "object (an earlier one of that name, or a name with \"/\"); written as null",
                  "/objects/0/components/0/fields/m_Path: references \"Root/A/B\", a path that would lead to "
                  "another object (an earlier one of that name, or a name with \"/\"); written as null",
                  "/objects/0/components: component type \"Unregistered\" is not registered; it was not "
                  "written",
              }));
    EXPECT_EQ(saved.errors[0].file, "out.json");
}

TEST_F(RoundTripTest, ThroughAFile) {
    ASSERT_TRUE(engine::LoadScene(Fixture("all_fields.json"), registry, scene).Ok());
    // Goes into the build directory, so the source tree stays untouched.
    const auto dir = std::filesystem::path(BT_BINARY_DIR) / "test-output";
    // Needed because WriteJsonFile fails when the folder is missing, as the end of this test
    // shows. A folder that already exists is no error.
    std::filesystem::create_directories(dir);
    const auto file = dir / "roundtrip.json";
    engine::json::Error error;
    ASSERT_TRUE(engine::WriteJsonFile(file, engine::SaveScene(scene, registry).document, error))
        << error.What();
    // After a successful write, no file with this extra ending may be left beside the real one.
    EXPECT_FALSE(std::filesystem::exists(dir / "roundtrip.json.writing"));

    engine::World other;
    ASSERT_TRUE(engine::LoadScene(file, registry, other.GetScene()).Ok());
    EXPECT_EQ(SaveText(other.GetScene(), registry), SaveText(scene, registry));

    // The parent folder does not exist, so the write must return false and fill error with a
    // message instead of throwing.
    EXPECT_FALSE(engine::WriteJsonFile(dir / "no-such-dir" / "x.json", engine::json::Json::object(), error));
    EXPECT_EQ(error.message, "cannot be written");
}

} // namespace
} // namespace contenttest
