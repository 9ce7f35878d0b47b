#pragma once
// A world for the pool and the counters: the core test world, the game's component registry and
// an asset library holding small pool templates ("templates/thing", an empty object;
// "templates/spark", a one-shot particle burst that gives itself back), installed as current.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/boot/GameComponents.h"
#include "game/feedback/PoolManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace bt_test {

struct FeedbackWorld {
    CoreTestWorld env;
    engine::ComponentRegistry registry;
    engine::AssetLibrary assets;

    FeedbackWorld() {
        CorvaneSDKSlim::RegisterGameComponents(registry);
        engine::AssetLibrary::Use(&assets);
        AddTemplate("templates/thing", R"({"objects": [{"name": "Thing"}]})");
        AddTemplate("templates/spark", R"({"objects": [{"name": "Spark", "components": [
            {"type": "ParticleSystem", "fields": {"duration": 0.1, "startLifetime": 0.3, "rateOverTime": 0,
                                                  "bursts": [{"time": 0, "count": 5}], "maxParticles": 8}},
            {"type": "ReturnToPool"}]}]})");
    }
    ~FeedbackWorld() { engine::AssetLibrary::Use(nullptr); }

    void AddTemplate(const std::string& path, const std::string& text) {
        std::vector<engine::json::Error> errors;
        auto made = engine::Template::FromText(text, path, registry, errors);
        for (const auto& e : errors)
            ADD_FAILURE() << e.What();
        if (made)
            assets.AddTemplate(path, std::make_shared<const engine::Template>(std::move(*made)));
    }

    engine::Scene& Scene() { return env.Scene(); }

    // A pool manager that wakes with these definitions (and, when given, under an object that
    // already holds a pool).
    CorvaneSDKSlim::PoolManager& MakePool(CorvaneSDKSlim::PoolItemsDefinitionMap definitions,
                                          engine::GameObject* object = nullptr) {
        if (!object)
            object = &Scene().CreateGameObject("PoolManager");
        object->SetActive(false);
        auto& pool = *object->AddComponent<CorvaneSDKSlim::PoolManager>();
        pool.PoolItemsDefinition = std::move(definitions);
        object->SetActive(true);
        return pool;
    }
};

inline CorvaneSDKSlim::PoolConfig Config(const char* prefab, int quantity) {
    CorvaneSDKSlim::PoolConfig c;
    c.Prefab = {prefab};
    c.InitialQuantity = quantity;
    return c;
}

} // namespace bt_test
