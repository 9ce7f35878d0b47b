// How components find their children by name.
#include <gtest/gtest.h>

#include "engine/scene/World.h"

namespace {

struct FindDeepChildTest : ::testing::Test {
    engine::World world;
    engine::Scene& scene = world.GetScene();

    engine::GameObject& Add(const std::string& name, engine::GameObject* parent) {
        return scene.CreateGameObject(name, parent);
    }
};

TEST_F(FindDeepChildTest, FollowsTheRules) {
    // Root
    //   A
    //     Target        (deep, first in child order)
    //   B
    //     C
    //       Target      (deeper still)
    //   Target          (direct child: wins over every deeper one)
    //   Pipe
    //     End
    auto& root = Add("Root", nullptr);
    auto& a = Add("A", &root);
    auto& deepInA = Add("Target", &a);
    auto& b = Add("B", &root);
    auto& c = Add("C", &b);
    Add("Target", &c);
    auto& direct = Add("Target", &root);
    auto& pipe = Add("Pipe", &root);
    auto& end = Add("End", &pipe);

    struct Case {
        engine::GameObject* from;
        const char* name;
        engine::GameObject* expected;
    };
    const Case cases[] = {
        {&root, "Target", &direct},  // direct child first
        {&root, "Pipe/End", &end},   // a child path
        {&root, "End", &end},        // depth first when no direct child
        {&a, "Target", &deepInA},    // search starts at the caller
        {&b, "Target", c.Child(0)},  // deeper levels are reached
        {&root, "Missing", nullptr}, // absent
        {&root, "Pipe/Nope", nullptr},
    };
    for (const auto& k : cases)
        EXPECT_EQ(k.from->FindDeepChild(k.name), k.expected) << k.name;
}

TEST_F(FindDeepChildTest, DepthFirstPrefersTheEarlierSubtreeOverAShallowerLaterOne) {
    auto& root = Add("Root", nullptr);
    auto& first = Add("First", &root);
    auto& deep = Add("Deep", &first);
    auto& x1 = Add("X", &deep);
    auto& second = Add("Second", &root);
    Add("X", &second);
    EXPECT_EQ(root.FindDeepChild("X"), &x1);
}

} // namespace
