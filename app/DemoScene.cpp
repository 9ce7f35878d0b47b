/*
 * Builds sixteen objects in a 4 by 4 grid under a parent named "Demo". Spinner turns each of them
 * from the per-frame update, while Bobber moves every second one up and down from a routine.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/world/World.h"

namespace app {
namespace {

class Spinner final : public engine::Component {
    BT_COMPONENT(Spinner)
public:
    float degreesPerSecond = 90;

    void Update() override {
        // Scaling by the frame's duration keeps the speed the same at any frame rate.
        transform().Rotate(engine::math::kUp, degreesPerSecond * GetWorld().Time().DeltaTime());
    }
};

class Bobber final : public engine::Component {
    BT_COMPONENT(Bobber)
public:
    void Start() override { StartRoutine(Bob()); }

private:
    engine::Routine Bob() {
        for (;;) {
            const engine::Vec3 p = transform().LocalPosition();
            transform().LocalPosition({p.x, std::sin(GetWorld().Time().Time()), p.z});
            // Hands control back until the next frame; without it the endless loop would never
            // return.
            co_await engine::NextFrame();
        }
    }
};

} // namespace

void BuildDemoScene(engine::World& world) {
    auto& scene = world.GetScene();
    scene.BeginBatch();
    auto& root = scene.CreateGameObject("Demo");
    for (int i = 0; i < 16; ++i) {
        auto& go = scene.CreateGameObject("Item " + std::to_string(i), &root);
        // Column from the remainder, row from the division: item 6 lands at x 2, z 1.
        go.transform().LocalPosition({static_cast<float>(i % 4), 0, static_cast<float>(i / 4)});
        go.AddComponent<Spinner>()->degreesPerSecond = 30.0f * static_cast<float>(i + 1);
        if (i % 2 == 0)
            go.AddComponent<Bobber>();
    }
    scene.EndBatch();
}

} // namespace app
