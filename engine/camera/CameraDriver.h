#pragma once
// The brain of the camera rig, a world system. Each frame after all late updates: the active
// virtual camera's transposer (if it has one) moves it to its follow target, then the main camera
// takes the active virtual camera's pose and lens (field of view, orthographic size, clip planes).
// The main camera keeps its own projection mode and viewport.
//
// The lens is copied every frame while a virtual camera is active, so a zoom must be written to
// the virtual camera; a write to the main camera's lens lasts one frame. Add it once:
// `world.AddSystem<engine::CameraDriver>(world)`.
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

class VirtualCamera;

class CameraDriver final : public WorldSystem {
public:
    explicit CameraDriver(World& world) : m_world(&world) {}

    void AfterLateUpdate() override;
    // The virtual camera applied last frame, or nullptr.
    VirtualCamera* ActiveCamera() const { return m_active.Get(); }

private:
    World* m_world;
    Ref<VirtualCamera> m_active;
};

} // namespace engine
