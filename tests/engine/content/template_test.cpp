// Templates: read once, built many times; references inside a copy point into that copy.
#include <gtest/gtest.h>

#include "engine/content/Template.h"
#include "tests/engine/content/ContentFixture.h"

namespace contenttest {
namespace {

// The fixture loads the ball template afresh for each test. The template sits in an optional
// because Load can fail and return nothing.
struct TemplateTest : ContentTest {
    std::optional<engine::Template> ball;
    void SetUp() override {
        std::vector<engine::json::Error> errors;
        ball = engine::Template::Load(Fixture("ball_template.json"), registry, errors);
        // A fatal failure in SetUp keeps the test body from running, so the tests can dereference
        // ball without checking it. The empty test guards errors[0] if Load fails without
        // reporting an error.
        ASSERT_TRUE(ball) << (errors.empty() ? "" : errors[0].What());
    }
};

TEST_F(TemplateTest, EveryCopyReferencesItsOwnObjects) {
    auto& pool = scene.CreateGameObject("Pool");
    std::vector<engine::GameObject*> copies;
    for (int i = 0; i < 50; ++i)
        copies.push_back(&engine::Instantiate(*ball, pool));

    ASSERT_EQ(pool.Children().size(), 50u);
    for (size_t i = 0; i < copies.size(); ++i) {
        engine::GameObject& copy = *copies[i];
        // Copies are appended in the order they are built, so child i of the pool is the i-th
        // copy.
        EXPECT_EQ(pool.Child(i), &copy);
        EXPECT_EQ(copy.Name(), "Ball");
        EXPECT_EQ(copy.Layer(), 6);
        auto* b = copy.GetComponent<BallLike>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->m_Trail.Get(), copy.FindChild("Trail Normal")) << "copy " << i;
        EXPECT_EQ(b->m_Self.Get(), b);
        EXPECT_EQ(b->m_Text.Get(), copy.FindChild("Value Root/Text")->GetComponent<Target>())
            << "gathered in OnLoaded";
        EXPECT_EQ(b->awakeCount, 1) << "a copy wakes inside Instantiate";
    }
    // Copies are independent: changing one leaves the others and the template alone.
    copies[0]->GetComponent<BallLike>()->m_Text->m_Value = 5;
    EXPECT_EQ(copies[1]->GetComponent<BallLike>()->m_Text->m_Value, 0);
    // This copy is built after copies[0] was changed, so a value of 0 shows that the write did not
    // reach the template.
    EXPECT_EQ(engine::Instantiate(*ball, scene).GetComponent<BallLike>()->m_Text->m_Value, 0);
}

TEST_F(TemplateTest, ACopyUnderAnInactiveParentWaitsForActivation) {
    auto& pool = scene.CreateGameObject("Pool");
    pool.SetActive(false);
    auto* b = engine::Instantiate(*ball, pool).GetComponent<BallLike>();
    EXPECT_EQ(b->awakeCount, 0);
    EXPECT_TRUE(b->m_Trail) << "references are set whether or not the copy is active";
    pool.SetActive(true);
    EXPECT_EQ(b->awakeCount, 1);
}

TEST_F(TemplateTest, ADestroyedCopyLeavesTheOthersIntact) {
    auto& first = ball->Instantiate(scene);
    auto& second = ball->Instantiate(scene);
    // The reference is copied out before the destroy, because first must not be touched once its
    // object is gone.
    engine::Ref<engine::GameObject> trail = first.GetComponent<BallLike>()->m_Trail;
    scene.Destroy(first);
    // The destroy is checked only after a full frame has run.
    world.Frame();
    EXPECT_FALSE(trail) << "a reference into a destroyed copy reads as absent";
    EXPECT_TRUE(second.GetComponent<BallLike>()->m_Trail);
}

TEST_F(ContentTest, FaultsFoundWhileBindingNameTheFileAndComponent) {
    std::vector<engine::json::Error> errors;
    auto broken = engine::Template::Load(Fixture("ball_without_text.json"), registry, errors);
    ASSERT_TRUE(broken) << "the file itself is sound";
    broken->Instantiate(scene, nullptr, &errors);
    // The same list was passed to Load and Instantiate, so exactly one fault may come from both
    // steps together.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, Fixture("ball_without_text.json").string());
    EXPECT_EQ(errors[0].path, "/objects/0/components/0");
    EXPECT_EQ(errors[0].message, "no child \"Text\" with a Target");
}

} // namespace
} // namespace contenttest
