#pragma once
// The start-up scene with physics, input and the UI on top: presses are scripted through the
// engine's input queue and reach the game through the full-screen input surface, like a finger.
// The camera looks along +z from z = -10, orthographic, on a 540 x 960 screen at 100 dots per inch.
#include <optional>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/device/Haptics.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UISystem.h"
#include "game/boot/GameStartup.h"
#include "game/track/Platform.h"
#include "tests/game/core/CoreTestWorld.h"

namespace bt_test {

struct PlayWorld {
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;
    static constexpr float kDpi = 100;

    engine::HapticsRecorder haptics;
    CoreTestWorld env;
    engine::PhysicsWorld& physics = env.world->AddSystem<engine::PhysicsWorld>(*env.world);
    engine::InputSystem& input = env.world->AddSystem<engine::InputSystem>();
    engine::UISystem& ui = env.world->AddSystem<engine::UISystem>(*env.world, input);

    PlayWorld() { engine::Haptics::Use(&haptics); }
    ~PlayWorld() { engine::Haptics::Use(nullptr); }

    // Builds the start-up scene and runs its first frames (the level load and start).
    void Boot(const CorvaneSDKSlim::StartupContent& content = {}) {
        input.PushScreenSize(kWidth, kHeight);
        input.SetReportedDpi(kDpi);
        CorvaneSDKSlim::BuildStartupScene(*env.world, content);
        Camera().ScreenSize(kWidth, kHeight);
        Frames(3);
    }
    engine::Camera& Camera() { return *engine::Camera::Main(*env.world); }
    void Frames(int n) { env.world->Frames(n); }

    // The screen pixel over a world point of the track plane.
    engine::Vec2 ScreenOf(engine::Vec3 world) {
        const engine::Vec3 s = Camera().WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Press(engine::Vec3 world) {
        input.PushPointerButton(true, ScreenOf(world));
        Frames(1);
    }
    void MoveTo(engine::Vec3 world) { input.PushPointerMove(ScreenOf(world)); }
    void Release() {
        input.PushPointerButton(false, input.PointerPosition());
        Frames(1);
    }

    // A platform at `position` whose ray-cast collider (layer 7) is a box of `size` around it, popped
    // up and standing (kinematic); its body (the detector box) is as large, or `bodySize`. It does
    // not fall or spin while it is dragged.
    CorvaneSDKSlim::Platform& MakePlatform(const std::string& id, engine::Vec3 position, engine::Vec3 size,
                                           std::optional<engine::Vec3> bodySize = std::nullopt) {
        auto& go = env.Scene().CreateGameObject(id);
        go.SetActive(false);
        go.transform().Position(position);
        auto* body = go.AddComponent<engine::Rigidbody>();
        body->IsKinematic(true);
        body->UseGravity(false);
        body->Constraints(engine::RigidbodyConstraints::FreezeRotation);
        auto& ray = env.Scene().CreateGameObject("Raycast Collider", &go);
        ray.Layer(8); // the ray-cast layer of the start-up scene
        auto* box = ray.AddComponent<engine::BoxCollider>();
        box->Size(size);
        box->IsTrigger(true);
        auto& detector = env.Scene().CreateGameObject("PlatformDetector", &go);
        detector.AddComponent<engine::BoxCollider>()->Size(bodySize.value_or(size));
        auto* platform = go.AddComponent<CorvaneSDKSlim::Platform>();
        platform->m_Id = id;
        platform->SetRefs();
        go.SetActive(true);
        Frames(30); // the pop-up
        physics.SyncTransforms();
        return *platform;
    }
    // An object on the ray layer that belongs to no platform.
    engine::GameObject& MakeBlocker(engine::Vec3 position, engine::Vec3 size) {
        auto& go = env.Scene().CreateGameObject("Blocker");
        go.transform().Position(position);
        go.Layer(7);
        go.AddComponent<engine::BoxCollider>()->Size(size);
        physics.SyncTransforms();
        return go;
    }
};

} // namespace bt_test
