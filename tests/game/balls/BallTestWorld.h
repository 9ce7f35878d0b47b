#pragma once
// A small track for the ball loop's tests, read from content text like the real one: the start-up
// scene with a level manager whose "Level 1" holds a straight vertical pipe (collector end at the
// origin, release end at (0, 5) launching along +X), a layer-12 zone around the release end and a
// collector trigger below; the ball pool holds copies of a ball template. Tests add objects to the
// level (a money trigger, a shelf) and set the gameplay values they need before Boot().
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/balls/Ball.h"
#include "game/balls/BallPool.h"
#include "game/balls/BallSpawner.h"
#include "game/balls/Collector.h"
#include "game/boot/GameComponents.h"
#include "game/boot/GameStartup.h"
#include "game/camera/CameraManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/storage/StorageManager.h"
#include "tests/game/core/CoreTestWorld.h"

namespace bt_test {

inline constexpr const char* kTestBallTemplate = R"({"objects": [{
  "name": "Ball", "layer": 6, "active": false,
  "components": [
    {"type": "Rigidbody", "fields": {"mass": 1, "constraints": ["FreezePositionZ"]}},
    {"type": "SphereCollider", "fields": {"radius": 0.5, "material": {"bounciness": 0, "friction": 0.6}}},
    {"type": "MeshRenderer", "fields": {"mesh": "Sphere", "material": "materials/L1"}},
    {"type": "SplineFollower"},
    {"type": "Ball"}
  ],
  "children": [
    {"name": "Trail Fast", "components": [{"type": "TrailRenderer"}]},
    {"name": "Trail Normal", "components": [{"type": "TrailRenderer"}]},
    {"name": "Value Root", "children": [
      {"name": "Text", "transform": {"position": [0, 0, -0.55]}, "components": [{"type": "TextMesh"}]}
    ]}
  ]}]})";

// The level file around `extra`, a list of further objects of "Level 1" (JSON, each followed by a
// comma). Paths start at the file's top object, "LevelManager".
inline std::string TestLevels(const std::string& extra = "", int ballCount = 12) {
    return R"({"objects": [{
  "name": "LevelManager", "components": [{"type": "LevelManager"}],
  "children": [
    {"name": "BallPool", "components": [{"type": "BallPool", "fields": {"BallObject": "templates/ball", "BallCount": )" +
           std::to_string(ballCount) + R"(}}]},
    {"name": "Level 1", "active": false, "components": [{"type": "Level"}],
     "children": [)" +
           extra + R"(
      {"name": "Pipe", "components": [{"type": "SplinePath"}]},
      {"name": "Tunnel", "children": [
        {"name": "P0", "transform": {"position": [0, 0, 0]}},
        {"name": "P1", "transform": {"position": [0, 2.5, 0]}},
        {"name": "P2", "transform": {"position": [0, 5, 0], "rotation": [0, 90, 0]}}
      ]},
      {"name": "Spawner", "components": [{"type": "BallSpawner", "fields": {
        "Path": ["LevelManager/Level 1/Tunnel/P0", "LevelManager/Level 1/Tunnel/P1", "LevelManager/Level 1/Tunnel/P2"],
        "SplineComputer": "LevelManager/Level 1/Pipe",
        "m_SpawningPoint": "LevelManager/Level 1/Tunnel/P0",
        "BallQueuePoint": "LevelManager/Level 1/Tunnel/P0"}}]},
      {"name": "Collector", "transform": {"position": [0, -3, 0]},
       "components": [
         {"type": "BoxCollider", "fields": {"size": [12, 1, 2], "isTrigger": true}},
         {"type": "Collector", "fields": {
           "m_TunnelPoints": ["LevelManager/Level 1/Tunnel/P0", "LevelManager/Level 1/Tunnel/P1", "LevelManager/Level 1/Tunnel/P2"],
           "m_SplineComputer": "LevelManager/Level 1/Pipe"}}]},
      {"name": "Exit Blocker", "layer": 12, "transform": {"position": [0, 5, 0]},
       "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 1], "isTrigger": true}}]}
    ]}
  ]}]})";
}

struct BallTestWorld {
    CoreTestWorld env;
    engine::PhysicsWorld& physics = env.world->AddSystem<engine::PhysicsWorld>(*env.world);
    engine::ComponentRegistry registry;
    engine::AssetLibrary assets;
    std::optional<engine::Template> ballTemplate;
    std::optional<engine::Template> levels;
    std::string extraObjects;
    int poolSize = 12;

    BallTestWorld() {
        CorvaneSDKSlim::GamePlayVariablesEditor& vars = Vars();
        vars.BallCountControl = {2, 10};
        vars.BallMoveInPipeReleaseRange = {4, 8};
        vars.BallReleaseIntervalRange = {0.5f, 0.1f};
        vars.EarningAmount = {1, 2, 4};
        vars.InitialMaterial = {"materials/L1"};
        vars.InitialTxt = {"materials/Text"};
        vars.BallLevelMaterial = {{{"materials/L2"}, {"materials/Text"}},
                                  {{"materials/L3"}, {"materials/Text"}},
                                  {{"materials/L4"}, {"materials/Text"}}};
        vars.BallLayer.value = 1u << 6;
        vars.UnstackTween.JumpbackDuration = 4;
        vars.UnstackTween.JumpVector = {0, 1, 0};
        vars.UnstackTween.ScaleCurve = engine::AnimationCurve::Constant(1);
        env.config->Levels.Levels = {"Level 1"};
        env.config->HUD.IsUseCollectables = true;

        const std::pair<const char*, engine::Color> materials[] = {{"materials/L1", {0.9f, 0.2f, 0.2f, 1}},
                                                                   {"materials/L2", {0.2f, 0.6f, 0.9f, 1}},
                                                                   {"materials/L3", {0.9f, 0.8f, 0.2f, 1}},
                                                                   {"materials/L4", {0.3f, 0.8f, 0.4f, 1}},
                                                                   {"materials/Text", {1, 1, 1, 1}}};
        for (const auto& [path, colour] : materials)
            assets.AddMaterial(path, std::make_shared<engine::Material>(path, colour));
        engine::AssetLibrary::Use(&assets);
        CorvaneSDKSlim::RegisterGameComponents(registry);
    }
    ~BallTestWorld() { engine::AssetLibrary::Use(nullptr); }

    CorvaneSDKSlim::GamePlayVariablesEditor& Vars() { return env.config->GamePlay; }

    // Reads the content and builds the start-up scene; the first frame loads the level. With
    // `start`, the game starts at once, as the camera does.
    void Boot(bool start = true) {
        std::vector<engine::json::Error> errors;
        ballTemplate = engine::Template::FromText(kTestBallTemplate, "ball.json", registry, errors);
        ASSERT_TRUE(ballTemplate) << Describe(errors);
        assets.AddTemplate("templates/ball",
                           std::make_shared<const engine::Template>(std::move(*ballTemplate)));
        levels =
            engine::Template::FromText(TestLevels(extraObjects, poolSize), "levels.json", registry, errors);
        ASSERT_TRUE(levels && errors.empty()) << Describe(errors);
        CorvaneSDKSlim::BuildStartupScene(*env.world, {&*levels, nullptr});
        // The tests start the level themselves; the camera manager would start it at every load.
        CorvaneSDKSlim::CameraManager::Instance().Enabled(false);
        env.world->Frame();
        if (start)
            CorvaneSDKSlim::GameManager::Instance().StartGame();
    }
    static std::string Describe(const std::vector<engine::json::Error>& errors) {
        std::string all;
        for (const auto& e : errors)
            all += e.What() + "\n";
        return all;
    }

    CorvaneSDKSlim::BallSpawner& Spawner() {
        return *CorvaneSDKSlim::LevelManager::Instance().CurrentLevel->BallSpawner();
    }
    CorvaneSDKSlim::Collector& TheCollector() {
        return *CorvaneSDKSlim::LevelManager::Instance().CurrentLevel->Collector();
    }
    CorvaneSDKSlim::StorageManager& Storage() { return CorvaneSDKSlim::StorageManager::Instance(); }
    engine::Clock& Time() { return env.world->Time(); }

    void Frames(int n) { env.world->Frames(n); }
    void Seconds(double s) { Frames(static_cast<int>(s * Time().TargetFrameRate() + 0.5)); }
    // Runs frames until `done` holds; false if it did not within `maxFrames`.
    bool Until(const std::function<bool()>& done, int maxFrames = 60 * 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            env.world->Frame();
        }
        return done();
    }
    // The balls in play, in the order they entered it.
    std::vector<CorvaneSDKSlim::Ball*> Active() {
        std::vector<CorvaneSDKSlim::Ball*> out;
        for (const auto& b : Spawner().ActiveBalls)
            out.push_back(b.Get());
        return out;
    }
    // Buys balls until `count` are in play and every one is at its slot in the pipe.
    void FillPipe(size_t count) {
        while (Spawner().ActiveBalls.size() + Spawner().SpawningBallQueue.size() < count)
            Spawner().onAddBall();
        ASSERT_TRUE(Until([&] { return Spawner().ActiveBalls.size() == count; }));
    }
};

} // namespace bt_test
