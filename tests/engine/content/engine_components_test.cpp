// The engine's own components in content files: bodies, colliders and their surfaces, renderers
// with named meshes and materials, trails with gradients, world texts and cameras read, written back
// unchanged, and refused with the JSON path when wrong; and the asset library's material files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/RegisterEngineComponents.h"
#include "engine/camera/Camera.h"
#include "engine/content/AssetLibrary.h"
#include "engine/content/SceneFile.h"
#include "engine/content/SceneWriter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace {

// One ball with a body, a collider and a renderer, and four children for the other component
// types. The mesh is given by name and the material by its path in the asset library, so the text
// loads only while a library holding "materials/Red" is in use.
constexpr const char* kScene = R"({"objects": [{
  "name": "Ball", "layer": 6,
  "components": [
    {"type": "Rigidbody", "fields": {"mass": 2.5, "drag": 0.1, "useGravity": false,
                                     "constraints": ["FreezePositionZ", "FreezeRotationX"]}},
    {"type": "SphereCollider", "fields": {"radius": 0.25, "isTrigger": true, "centre": [0, 0.5, 0],
                                          "material": {"bounciness": 0.6, "bounceCombine": "Maximum"}}},
    {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": "materials/Red"}}
  ],
  "children": [
    {"name": "Trail", "components": [{"type": "TrailRenderer", "fields": {"time": 0.3, "startWidth": 0.2,
      "colorGradient": {"colorKeys": [{"color": [1, 0, 0, 1], "time": 0}], "alphaKeys": [{"alpha": 0.5, "time": 1}]}}}]},
    {"name": "Text", "components": [{"type": "TextMesh", "fields": {"text": "16", "fontSize": 0.4, "bold": true}}]},
    {"name": "Wall", "components": [{"type": "BoxCollider", "fields": {"size": [1, 4, 1]}}]},
    {"name": "Eye", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {"fieldOfView": 45}}]}
  ]}]})";

// Brings together what a load needs: a world with physics, a registry that knows the engine's
// types and a library with one material.
struct EngineComponentsTest : ::testing::Test {
    engine::World world;
    // Members are initialized in the order they are declared, so world must stay above this line,
    // which already uses it.
    engine::PhysicsWorld& physics = world.AddSystem<engine::PhysicsWorld>(world);
    engine::ComponentRegistry registry;
    engine::AssetLibrary assets;

    // The library is put in use for the whole program, not handed to each load: the load calls
    // take a registry and a scene but no library, and material paths are still found.
    EngineComponentsTest() {
        engine::RegisterEngineComponents(registry);
        assets.AddMaterial("materials/Red",
                           std::make_shared<engine::Material>("Red", engine::Color{1, 0, 0, 1}));
        engine::AssetLibrary::Use(&assets);
    }
    // The destructor's body runs before the members are destroyed, so the engine lets go of assets
    // while it still exists. Without this, later tests would find a pointer to a dead library.
    ~EngineComponentsTest() override { engine::AssetLibrary::Use(nullptr); }

    engine::LoadResult Load(const std::string& text) {
        return engine::LoadSceneText(text, "scene.json", registry, world.GetScene());
    }
};

TEST_F(EngineComponentsTest, ReadsEveryDescribedField) {
    const engine::LoadResult loaded = Load(kScene);
    ASSERT_TRUE(loaded.Ok()) << loaded.Text();
    engine::GameObject& ball = *loaded.roots.front();
    const auto& body = *ball.GetComponent<engine::Rigidbody>();
    EXPECT_FLOAT_EQ(body.Mass(), 2.5f);
    EXPECT_FALSE(body.UseGravity());
    EXPECT_TRUE(engine::HasConstraint(body.Constraints(), engine::RigidbodyConstraints::FreezePositionZ));
    EXPECT_TRUE(engine::HasConstraint(body.Constraints(), engine::RigidbodyConstraints::FreezeRotationX));
    // A constraint that was not listed must stay off; without this line, a reader that set every
    // flag would pass the two checks above.
    EXPECT_FALSE(engine::HasConstraint(body.Constraints(), engine::RigidbodyConstraints::FreezeRotationY));
    const auto& sphere = *ball.GetComponent<engine::SphereCollider>();
    EXPECT_FLOAT_EQ(sphere.Radius(), 0.25f);
    EXPECT_TRUE(sphere.IsTrigger());
    EXPECT_EQ(sphere.Centre(), engine::Vec3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(sphere.Material().bounciness, 0.6f);
    // The 0.6 here is the default friction and merely equals the bounciness given in the text. It
    // shows that a partly written surface keeps its other values.
    EXPECT_FLOAT_EQ(sphere.Material().friction, 0.6f) << "left out: the default";
    EXPECT_EQ(sphere.Material().bounceCombine, engine::PhysicMaterialCombine::Maximum);
    const auto& renderer = *ball.GetComponent<engine::MeshRenderer>();
    // Compares pointers, not colours: the renderer must hold the library's own material and not a
    // copy of it.
    EXPECT_EQ(renderer.SharedMaterial(), assets.FindMaterial("materials/Red"));
    ASSERT_TRUE(renderer.SharedMesh());
    const auto& trail = *ball.FindDeepChild<engine::TrailRenderer>("Trail");
    EXPECT_FLOAT_EQ(trail.Time(), 0.3f);
    ASSERT_EQ(trail.ColorGradient().ColorKeys().size(), 1u);
    EXPECT_EQ(trail.ColorGradient().ColorKeys()[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(trail.ColorGradient().AlphaKeys()[0].alpha, 0.5f);
    const auto& text = *ball.FindDeepChild<engine::TextMesh>("Text");
    EXPECT_EQ(text.Text(), "16");
    EXPECT_TRUE(text.Style().bold);
    EXPECT_EQ(ball.FindDeepChild<engine::BoxCollider>("Wall")->Size(), engine::Vec3(1, 4, 1));
    EXPECT_FLOAT_EQ(ball.FindDeepChild<engine::Camera>("Eye")->FieldOfView(), 45);
}

TEST_F(EngineComponentsTest, SavingGivesBackTheSameText) {
    const engine::LoadResult loaded = Load(kScene);
    ASSERT_TRUE(loaded.Ok()) << loaded.Text();
    const engine::SaveResult first = engine::SaveObjects(loaded.roots, registry);
    ASSERT_TRUE(first.Ok());
    const std::string text = engine::FormatJson(first.document);

    engine::World other;
    // The second world gets its physics before anything is loaded, as the fixture's world does.
    // The asset library needs no second setup, since the one in use serves both worlds.
    other.AddSystem<engine::PhysicsWorld>(other);
    const engine::LoadResult again = engine::LoadSceneText(text, "saved.json", registry, other.GetScene());
    ASSERT_TRUE(again.Ok()) << again.Text();
    const engine::SaveResult second = engine::SaveObjects(again.roots, registry);
    EXPECT_EQ(engine::FormatJson(second.document), text);
    // Guards against a loss the comparison above cannot see: if saving dropped the mesh or the
    // material, both texts would lack it and still be equal.
    EXPECT_NE(text.find("\"materials/Red\""), std::string::npos);
    EXPECT_NE(text.find("\"Sphere\""), std::string::npos);
}

TEST_F(EngineComponentsTest, WrongValuesAreRefusedWithTheirPath) {
    // says is a fragment that the message must contain, not the whole message, so the wording
    // around it may change. The path must match exactly.
    struct Row {
        const char* component;
        const char* path;
        const char* says;
    };
    // The paths go as deep as the fault does: to the entry in a list of constraints and to the
    // field inside a surface, but for a negative size only to the vector, not to its y. A wrong
    // mesh or material name is answered with a known one.
    const Row rows[] = {
        {R"({"type": "MeshRenderer", "fields": {"mesh": "Teapot"}})", "/objects/0/components/0/fields/mesh",
         "Sphere"},
        {R"({"type": "MeshRenderer", "fields": {"material": "materials/Blue"}})",
         "/objects/0/components/0/fields/material", "materials/Red"},
        {R"({"type": "Rigidbody", "fields": {"constraints": ["FreezeTime"]}})",
         "/objects/0/components/0/fields/constraints/0", "FreezeTime"},
        {R"({"type": "Rigidbody", "fields": {"mass": 0}})", "/objects/0/components/0/fields/mass", "from"},
        {R"({"type": "SphereCollider", "fields": {"material": {"bounciness": 2}}})",
         "/objects/0/components/0/fields/material/bounciness", "from 0"},
        {R"({"type": "BoxCollider", "fields": {"size": [1, -1, 1]}})", "/objects/0/components/0/fields/size",
         "negative"},
    };
    for (const Row& row : rows) {
        // Wraps the single component in a scene with one object, which is why each expected path
        // begins with /objects/0/components/0.
        const engine::LoadResult r =
            Load(std::string(R"({"objects": [{"name": "X", "components": [)") + row.component + "]}]}");
        // Fatal, because the lines below index the first error. Only that first error is examined.
        ASSERT_FALSE(r.Ok()) << row.component;
        EXPECT_EQ(r.errors[0].path, row.path) << row.component;
        EXPECT_NE(r.errors[0].message.find(row.says), std::string::npos)
            << row.component << ": " << r.errors[0].message;
    }
}

TEST(AssetLibraryTest, ReadsTheMaterialFilesOfAContentFolderAndNamesTheBrokenOnes) {
    const auto dir = std::filesystem::temp_directory_path() / "bt_asset_library_test";
    // The folder name is fixed, so leftovers of an earlier run that stopped halfway are cleared
    // first. Removing a folder that does not exist is no error.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "materials");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the library reads it.
    std::ofstream(dir / "materials" / "Glass.json")
        << R"({"name": "Glass", "colors": {"_BaseColor": "#B3E5FC40"}, "transparent": true, "lit": false})";
    // Two separate faults in one file, a colour that cannot be read and an unknown key, account
    // for the two errors expected below.
    std::ofstream(dir / "materials" / "Bad.json") << R"({"colors": {"_BaseColor": "blue"}, "shiny": true})";
    // Must be passed over without a word: were it read as a material, the error count would be
    // higher than two.
    std::ofstream(dir / "materials" / "notes.txt") << "not a material";

    engine::AssetLibrary library;
    std::vector<engine::json::Error> errors;
    // Returns false because one file is broken, yet the load goes on: Glass can be found
    // afterwards.
    EXPECT_FALSE(library.LoadMaterials(dir, errors));
    ASSERT_EQ(errors.size(), 2u);
    for (const auto& e : errors)
        EXPECT_NE(e.file.find("Bad.json"), std::string::npos) << e.What();
    const auto glass = library.FindMaterial("materials/Glass");
    ASSERT_TRUE(glass);
    EXPECT_TRUE(glass->Transparent());
    EXPECT_FALSE(glass->Lit());
    // The last pair of hex digits is the alpha: 40 is 64 in decimal, and 64/255 is about 0.251.
    EXPECT_NEAR(glass->BaseColor().a, 0x40 / 255.0f, 1e-6);
    // A material is known by its path below the content folder, without the .json ending, and the
    // lookup works in both directions.
    EXPECT_EQ(library.PathOf(*glass), "materials/Glass");
    EXPECT_FALSE(library.FindMaterial("materials/Bad")) << "a broken file gives no material";
    std::filesystem::remove_all(dir);
}

} // namespace
