/*
 * Builds a small track entirely in code, so that platform behaviour can be tested without content
 * files. The constructor adds the systems first, then storage, progress, cameras and the spawn
 * point, and last the level tree, whose references are gathered from the platform set outwards to
 * the level manager. A test then raises the start or reset event, moves time on by frames or
 * seconds, and checks the result through the public pointers. The scene owns everything they point
 * to, so they are valid only as long as the world is.
 */
#pragma once
// A level built the way a track is authored: a level manager with one level holding a platform set
// of small platforms (body and solid collider on the root, "PlatformDetector", "Raycast Collider",
// "Manual Collider", a money trigger on layer 7, a bounce part, overlap boxes, renderers), a spawn
// point, the virtual camera and a main camera, over the core test world with physics and input.
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/balls/BallDetector.h"
#include "game/camera/ZoomOutSystem.h"
#include "game/core/GameManagerBase.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/storage/PlayerProgress.h"
#include "game/storage/StorageManager.h"
#include "game/track/Platform.h"
#include "game/track/PlatformBounce.h"
#include "game/track/PlatformParent.h"
#include "game/track/PlatformSpawnpoint.h"
#include "game/track/eLayers.h"
#include "tests/game/core/CoreTestWorld.h"

namespace bt_test {

using CorvaneSDKSlim::eLayers;
using CorvaneSDKSlim::LayerOf;
using GMB = CorvaneSDKSlim::GameManagerV1::GameManagerBase;

// One platform's parts, for the checks.
struct PlatformParts {
    // These pointers are collected while the platform is built, so a check can reach a part
    // directly and does not depend on the lookup that Platform does itself.
    CorvaneSDKSlim::Platform* platform = nullptr;
    engine::BoxCollider* root = nullptr;
    engine::GameObject* manual = nullptr;
    engine::BoxCollider* detector = nullptr;
    engine::BoxCollider* bounceSolid = nullptr;
    CorvaneSDKSlim::PlatformBounce* bounce = nullptr;
    std::vector<CorvaneSDKSlim::BallDetector*> boxes;
    std::vector<engine::MeshRenderer*> renderers;
};

class TrackTestWorld {
public:
    CoreTestWorld env; // first: the preferences store outlives the scene
    engine::PhysicsWorld* physics = nullptr;
    engine::InputSystem* input = nullptr;
    CorvaneSDKSlim::LevelManager* levels = nullptr;
    CorvaneSDKSlim::Level* level = nullptr;
    CorvaneSDKSlim::PlatformParent* set = nullptr;
    engine::VirtualCamera* vcam = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* spawnpoint = nullptr;
    std::vector<PlatformParts> parts;

    static constexpr engine::Vec3 kSpawn{0, 4, 0};

    // `alphas`: the colour alpha of each renderer of every platform.
    explicit TrackTestWorld(int platformCount, std::vector<float> alphas = {1.0f, 0.6f}) {
        // The setting is a bit mask and not a layer number: layer n becomes the bit with value 1
        // << n, so layer 3 would be 8. The balls made by Ball use the same layer and therefore
        // match it.
        env.config->GamePlay.BallLayer.value = 1u << LayerOf(eLayers::Ball);
        // Physics is in place before the first body or collider is created.
        env.world->AddSystem<engine::PhysicsWorld>(*env.world);
        physics = env.world->GetSystem<engine::PhysicsWorld>();
        input = &env.world->AddSystem<engine::InputSystem>();
        engine::Scene& scene = env.Scene();
        scene.CreateGameObject("Storage").AddComponent<CorvaneSDKSlim::StorageManager>();
        scene.CreateGameObject("Progress").AddComponent<CorvaneSDKSlim::PlayerProgress>();

        auto& cam = scene.CreateGameObject("Main Camera");
        cam.Tag(engine::Camera::kMainCameraTag);
        // Platforms and spawn point lie in the plane z = 0, and the camera looks on from ten units
        // away.
        cam.transform().Position({0, 0, -10});
        camera = cam.AddComponent<engine::Camera>();
        vcam = scene.CreateGameObject("Game VCam").AddComponent<engine::VirtualCamera>();
        vcam->OrthographicSize(5.6f);

        spawnpoint = &scene.CreateGameObject("Platform Spawnpoint");
        spawnpoint->transform().Position(kSpawn);
        spawnpoint->AddComponent<CorvaneSDKSlim::PlatformSpawnpoint>();

        // The whole tree, its gathered references and the current level are completed inside one
        // batch, which is closed only when nothing is left to wire.
        scene.BeginBatch();
        auto& manager = scene.CreateGameObject("LevelManager");
        auto& levelObject = scene.CreateGameObject("Level 1", &manager);
        auto& setObject = scene.CreateGameObject("Platforms", &levelObject);
        // A count of 0 is allowed and gives a level with an empty platform set, for tests that
        // bring their own platform.
        for (int i = 0; i < platformCount; ++i)
            parts.push_back(BuildPlatform(setObject, i, alphas));
        set = setObject.AddComponent<CorvaneSDKSlim::PlatformParent>();
        level = levelObject.AddComponent<CorvaneSDKSlim::Level>();
        levels = manager.AddComponent<CorvaneSDKSlim::LevelManager>();
        // Runs from the inside out: the set gathers its platforms, then the level is set up, then
        // the manager collects its levels. The platforms already exist at this point, so each step
        // finds its children complete.
        set->setRefs(); // what authoring the level does
        level->SetupLevel();
        levels->SetRefs();
        levels->CurrentLevel = level;
        scene.EndBatch();
    }

    engine::Scene& Scene() { return env.Scene(); }
    engine::World& World() { return *env.world; }
    void Frames(int n) { env.world->Frames(n); }
    // Frames until `seconds` of game time have passed.
    void Seconds(float seconds) {
        // The mark is taken from the current game time, and the last frame may run past it by less
        // than its own length. Zero seconds runs no frame at all. The clock must be advancing,
        // since the loop ends on nothing else.
        const float end = World().Time().Time() + seconds;
        while (World().Time().Time() < end)
            env.world->Frame();
    }
    // Raises the static event directly, because this constructor puts no game manager into the
    // scene.
    void StartLevel() { GMB::OnLevelStarted.Raise(); }
    void Reset() { GMB::OnGameReset.Raise(); }

    // A ball-layer sphere held in place by a kinematic body.
    engine::GameObject& Ball(engine::Vec3 at) {
        auto& go = Scene().CreateGameObject("Ball");
        go.Layer(LayerOf(eLayers::Ball));
        go.transform().Position(at);
        auto* rb = go.AddComponent<engine::Rigidbody>();
        rb->IsKinematic(true);
        rb->UseGravity(false);
        go.AddComponent<engine::SphereCollider>()->Radius(0.2f);
        return go;
    }

private:
    static engine::BoxCollider& Box(engine::GameObject& go, engine::Vec3 size, bool trigger) {
        // Adds a new collider on each call, so calling it twice for one object gives that object
        // two boxes, as the bounce part needs.
        auto* c = go.AddComponent<engine::BoxCollider>();
        c->Size(size);
        c->IsTrigger(trigger);
        return *c;
    }

    PlatformParts BuildPlatform(engine::GameObject& parent, int index, const std::vector<float>& alphas) {
        engine::Scene& scene = Scene();
        PlatformParts p;
        auto& root = scene.CreateGameObject("Platform " + std::to_string(index), &parent);
        // Platforms stand 3 apart starting at x = -3, so indices 0, 1 and 2 are at -3, 0 and 3.
        // Each is 2 wide, which leaves a gap of 1 between neighbours, and all lie 6 below the
        // spawn height.
        root.transform().LocalPosition({-3.0f + 3.0f * static_cast<float>(index), -2, 0});
        auto* rb = root.AddComponent<engine::Rigidbody>();
        rb->IsKinematic(true);
        rb->UseGravity(false);
        // Has no effect on a kinematic body, but if the body is made dynamic these keep it upright
        // and in the plane of the track.
        rb->Constraints(engine::RigidbodyConstraints::FreezeRotation |
                        engine::RigidbodyConstraints::FreezePositionZ);
        p.root = &Box(root, {2, 0.3f, 1}, false);
        root.AddComponent<engine::Outline>()->Enabled(false);

        auto& detector = scene.CreateGameObject("PlatformDetector", &root);
        p.detector = &Box(detector, {2, 0.3f, 1}, false);
        auto& ray = scene.CreateGameObject("Raycast Collider", &root);
        // Reaches 0.1 past the platform on the left and right and 0.15 above and below, so a ray
        // that narrowly misses the body still hits this trigger.
        Box(ray, {2.2f, 0.6f, 1}, true);
        p.manual = &scene.CreateGameObject("Manual Collider", &root);
        Box(*p.manual, {2, 0.1f, 1}, false);
        auto& money = scene.CreateGameObject("Money Trigger", &root);
        money.Layer(LayerOf(eLayers::Platform));
        // The trigger covers heights 0.3 to 0.5 above the centre, while the platform surface is at
        // 0.15. It floats above the surface without touching it.
        money.transform().LocalPosition({0, 0.4f, 0});
        Box(money, {1.6f, 0.2f, 1}, true);

        auto& bounce = scene.CreateGameObject("Bounce", &root);
        bounce.transform().LocalPosition({0.9f, 0.2f, 0});
        // The solid box ends at x = 1.0, flush with the platform edge. The trigger on the same
        // object is 0.05 larger on each side in x and y, so something approaching from there
        // enters the trigger before it hits the solid box.
        p.bounceSolid = &Box(bounce, {0.2f, 0.2f, 1}, false);
        Box(bounce, {0.3f, 0.3f, 1}, true);
        p.bounce = bounce.AddComponent<CorvaneSDKSlim::PlatformBounce>();

        // Two overlap boxes side by side over the platform; each detector object's scale is its box.
        for (int b = 0; b < 2; ++b) {
            auto& box = scene.CreateGameObject("Overlap Box " + std::to_string(b), &root);
            // Centred at -0.5 and 0.5 with a unit scale, the two boxes cover x from -1 to 0 and
            // from 0 to 1, which is exactly the platform width.
            box.transform().LocalPosition({b == 0 ? -0.5f : 0.5f, 0.6f, 0});
            box.transform().LocalScale({1, 1, 1});
            auto& blocker = scene.CreateGameObject("Blocker", &box);
            // The blocker starts disabled, so it stops nothing until it is switched on.
            Box(blocker, {1, 0.1f, 1}, false).Enabled(false);
            auto* detectorBox = box.AddComponent<CorvaneSDKSlim::BallDetector>();
            // Called after the blocker child exists, so that the detector can find its collider.
            detectorBox->SetRefs();
            p.boxes.push_back(detectorBox);
        }

        // Makes one renderer per alpha, so an empty list gives a platform without any. Each gets a
        // material of its own, and fading one cannot change another.
        for (size_t r = 0; r < alphas.size(); ++r) {
            auto& mesh = scene.CreateGameObject("Mesh " + std::to_string(r), &root);
            auto material =
                std::make_shared<engine::Material>("Platform", engine::Color{0.3f, 0.5f, 0.9f, alphas[r]});
            // Set for the opaque alpha of 1 as well, so that each renderer can be faded later.
            material->Transparent(true);
            p.renderers.push_back(mesh.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), material));
        }
        // Added last, when the children it refers to are all in place.
        p.platform = root.AddComponent<CorvaneSDKSlim::Platform>();
        root.SetActive(false); // authored inactive
        return p;
    }
};

} // namespace bt_test
