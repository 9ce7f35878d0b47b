#pragma once
// A world with a tween system and one target object, driven frame by frame on the virtual clock
// (60 frames per second). Callbacks log "tag@frame".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/ExpectNear.h"

namespace bt::test {

// Runs functions from its Update (once, or every frame), to make tweens the way game components do.
class UpdateHook final : public engine::Component {
    BT_COMPONENT(UpdateHook)
public:
    std::function<void()> once;
    std::function<void()> each;
    void Update() override {
        if (once)
            std::exchange(once, nullptr)();
        if (each)
            each();
    }
};

struct TweenFixture : ::testing::Test {
    engine::World world;
    engine::TweenSystem& tweens = world.AddSystem<engine::TweenSystem>();
    engine::GameObject& object = world.GetScene().CreateGameObject("Target");
    engine::Transform& transform = object.transform();
    std::vector<std::string> log;

    long long FrameNumber() const { return world.Time().FrameCount(); }
    std::function<void()> Logs(std::string tag) {
        return [this, tag] { log.push_back(tag + "@" + std::to_string(FrameNumber())); };
    }
    engine::GameObject& Make(const std::string& name) { return world.GetScene().CreateGameObject(name); }
};

} // namespace bt::test
