// The scene and template loaders on any text, with the engine's component types: a file is built
// whole or not at all, with every fault listed; a template that reads builds a copy of itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/RegisterEngineComponents.h"
#include "engine/content/SceneFile.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace {

const engine::ComponentRegistry& Registry() {
    static const engine::ComponentRegistry* registry = [] {
        engine::log::Mute(true);
        auto* r = new engine::ComponentRegistry;
        engine::RegisterEngineComponents(*r);
        return r;
    }();
    return *registry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::World world;
    world.AddSystem<engine::PhysicsWorld>(world);
    const engine::LoadResult loaded = engine::LoadSceneText(text, "fuzz.json", Registry(), world.GetScene());
    if (!loaded.Ok() && !loaded.roots.empty())
        std::abort(); // a file with faults builds nothing
    for (const auto& error : loaded.errors)
        if (error.message.empty())
            std::abort(); // every fault says what
    std::vector<engine::json::Error> errors;
    if (auto copy = engine::Template::FromText(text, "fuzz.json", Registry(), errors)) {
        copy->Instantiate(world.GetScene());
        world.Frames(2);
    } else if (errors.empty()) {
        std::abort();
    }
    return 0;
}
