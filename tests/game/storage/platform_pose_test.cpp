// Saved platform poses: the key and the JSON record, clearing, and a damaged record read as absent
// without touching the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace {

using namespace CorvaneSDKSlim;
using engine::Prefs;

// The world is declared first because the initialiser of storage already asks it for a scene. The
// storage pointer only borrows the component, so nothing here deletes it.
struct PlatformPoseTest : ::testing::Test {
    bt_test::CoreTestWorld env;
    StorageManager* storage = env.Scene().CreateGameObject("Storage").AddComponent<StorageManager>();
};

TEST_F(PlatformPoseTest, APoseIsStoredAsJsonUnderTheLevelAndPlatformKey) {
    storage->SavePosition(2, "Platform_Common_123456A", TransformData{{1.5f, -2, 0.1f}, {0, 90, 0}});
    // Compares the raw text, so the key pattern, the field order and the number format are all
    // fixed by this check. Level 2 and the platform id are joined onto the prefix with
    // underscores, 0.1f is written as 0.1 and whole numbers carry no decimal point. Changing any
    // of these would make poses already saved unreadable or differently keyed.
    EXPECT_EQ(Prefs::GetString("TransformData_2_Platform_Common_123456A"),
              R"({"Position":{"x":1.5,"y":-2,"z":0.1},"Rotation":{"x":0,"y":90,"z":0}})");
    const auto back = storage->LoadPosition(2, "Platform_Common_123456A");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (TransformData{{1.5f, -2, 0.1f}, {0, 90, 0}})) << "floats read back exactly";
    EXPECT_FALSE(storage->LoadPosition(3, "Platform_Common_123456A")) << "another level keeps its own";
}

TEST_F(PlatformPoseTest, SavingATransformKeepsItsWorldPositionAndAngles) {
    auto& parent = env.Scene().CreateGameObject("Track");
    parent.transform().LocalPosition({0, 10, 0});
    auto& platform = env.Scene().CreateGameObject("Platform", &parent);
    platform.transform().LocalPosition({1, 2, 3});
    platform.transform().LocalEulerAngles({0, 0, 30});
    storage->SavePosition(0, "P", platform.transform());
    const auto back = storage->LoadPosition(0, "P");
    ASSERT_TRUE(back);
    // The parent adds 10 to the local y of 2, so a save of local coordinates would give 2 here
    // instead of 12.
    EXPECT_NEAR(back->Position.y, 12, 1e-5);
    EXPECT_NEAR(back->Rotation.z, 30, 1e-3);
}

TEST_F(PlatformPoseTest, AfterClearPlatformTheKeyStaysEmptyAndNothingLoads) {
    storage->SavePosition(1, "P", TransformData{{1, 1, 1}, {0, 0, 0}});
    storage->ClearPlatform(1, "P");
    EXPECT_TRUE(Prefs::HasKey("TransformData_1_P"));
    // The fallback "x" tells a stored empty string from a missing key, which would have returned
    // "x".
    EXPECT_EQ(Prefs::GetString("TransformData_1_P", "x"), "");
    EXPECT_FALSE(storage->LoadPosition(1, "P")) << "the platform is placed afresh";
}

TEST_F(PlatformPoseTest, ADamagedRecordReadsAsAbsentAndStaysInTheSave) {
    // Each record breaks one thing: no JSON at all, a missing closing brace, an array as the root,
    // no Rotation, a number written as text, a missing z, a number too large even for a double,
    // and a null Rotation.
    const std::vector<std::string> damaged = {
        "not json",
        R"({"Position":{"x":1,"y":2,"z":3})",
        "[1, 2, 3]",
        R"({"Position":{"x":1,"y":2,"z":3}})",
        R"({"Position":{"x":1,"y":"2","z":3},"Rotation":{"x":0,"y":0,"z":0}})",
        R"({"Position":{"x":1,"y":2},"Rotation":{"x":0,"y":0,"z":0}})",
        R"({"Position":{"x":1e999,"y":2,"z":3},"Rotation":{"x":0,"y":0,"z":0}})",
        R"({"Position":{"x":1,"y":2,"z":3},"Rotation":null})",
    };
    for (const std::string& text : damaged) {
        Prefs::SetString("TransformData_0_P", text);
        EXPECT_FALSE(storage->LoadPosition(0, "P")) << text;
        EXPECT_EQ(Prefs::GetString("TransformData_0_P"), text) << "never deleted to recover";
    }
}

TEST_F(PlatformPoseTest, ANonFinitePoseIsNotWrittenAndTheLastGoodOneStays) {
    storage->SavePosition(0, "P", TransformData{{1, 2, 3}, {0, 0, 0}});
    // JSON has no way to write NaN, so the whole save has to be refused. Writing it anyway would
    // replace the pose saved one line earlier with a record that cannot be read back.
    storage->SavePosition(0, "P", TransformData{{std::nanf(""), 2, 3}, {0, 0, 0}});
    const auto back = storage->LoadPosition(0, "P");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Position, engine::Vec3(1, 2, 3));
}

} // namespace
