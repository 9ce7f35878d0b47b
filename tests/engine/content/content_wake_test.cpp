// A loaded file's objects appear together: every OnLoaded first (with references set), then the
// creation and enable steps by execution order, then hierarchy order.
#include <gtest/gtest.h>

#include "engine/content/SceneFile.h"
#include "tests/engine/content/ContentFixture.h"

namespace contenttest {
namespace {

using Log = std::vector<std::string>;

TEST_F(ContentTest, LoadedObjectsWakeTogetherByExecutionOrder) {
    // A: Plain (buddy D); A/B: Late; A/C: Early (buddy A/B); A/Off (inactive): Early;
    // D: Early, then a disabled Plain.
    const auto result = engine::LoadScene(Fixture("wake_order.json"), registry, scene);
    ASSERT_TRUE(result.Ok()) << result.Text();
    EXPECT_EQ(HookLog(), (Log{
                             "A.OnLoaded buddy=D",
                             "B.OnLoaded buddy=none",
                             "C.OnLoaded buddy=B",
                             "Off.OnLoaded buddy=none",
                             "D.OnLoaded buddy=none",
                             "D.OnLoaded buddy=none",
                             "C.Awake",
                             "C.OnEnable",
                             "D.Awake",
                             "D.OnEnable",
                             "A.Awake",
                             "A.OnEnable",
                             "D.Awake", // the disabled one wakes but is not enabled
                             "B.Awake",
                             "B.OnEnable",
                         }));

    HookLog().clear();
    scene.Find("A")->FindChild("Off")->SetActive(true);
    EXPECT_EQ(HookLog(), (Log{"Off.Awake", "Off.OnEnable"})) << "OnLoaded runs once, at load";
}

TEST_F(ContentTest, LoadingInsideAnOpenBatchWakesWithTheBatch) {
    scene.BeginBatch();
    ASSERT_TRUE(engine::LoadScene(Fixture("wake_order.json"), registry, scene).Ok());
    auto& late = scene.CreateGameObject("Z");
    late.AddComponent<EarlyRecorder>();
    const size_t loaded = HookLog().size();
    EXPECT_EQ(loaded, 6u) << "only the OnLoaded steps so far";
    scene.EndBatch();
    const Log woke(HookLog().begin() + static_cast<long>(loaded), HookLog().end());
    ASSERT_GE(woke.size(), 6u);
    EXPECT_EQ((Log{woke.begin(), woke.begin() + 6}),
              (Log{"C.Awake", "C.OnEnable", "D.Awake", "D.OnEnable", "Z.Awake", "Z.OnEnable"}));
}

TEST_F(ContentTest, LoadingUnderAParentKeepsTheFileLocalToIt) {
    auto& holder = scene.CreateGameObject("Holder");
    holder.transform().LocalPosition({10, 0, 0});
    const auto result = engine::LoadScene(Fixture("all_fields.json"), registry, scene, &holder);
    ASSERT_TRUE(result.Ok()) << result.Text();
    ASSERT_EQ(result.roots.size(), 2u);
    EXPECT_EQ(result.roots[0]->Parent(), &holder);
    EXPECT_NEAR(result.roots[0]->transform().Position().x, 11.0f, 1e-5f);
    // References are paths from the file's top, wherever it is built.
    EXPECT_EQ(result.roots[0]->GetComponent<Everything>()->m_Point.Get(), holder.FindChild("Root/Pipe/End"));
}

} // namespace
} // namespace contenttest
