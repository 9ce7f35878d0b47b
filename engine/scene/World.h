#pragma once
// One running game world: the clock, the scene, the routines, the random source and the engine
// systems (physics, tweens, ...). `Frame()` runs one whole frame in a fixed order:
//
//   1. systems' BeginFrame (input pumping)
//   2. first-frame steps of components enabled since the last frame
//   3. fixed steps, zero or more: FixedUpdate of every component, then each system's FixedStep
//      (the physics step and its contact callbacks), then routines waiting for a physics step
//   4. first-frame steps of components enabled during the fixed steps
//   5. Update of every component
//   6. routines waiting for a frame, seconds, real seconds or a condition; delayed calls; then the
//      actions other threads handed over through the main-thread dispatcher
//   7. systems' AfterUpdate (the tween update: completions run here)
//   8. LateUpdate of every component, then systems' AfterLateUpdate (the camera driver)
//   9. routines waiting for the end of the frame; deferred destruction
// Rendering is the window host's business, after Frame() returns.
#include <memory>
#include <random>
#include <vector>

#include "engine/net/MainThreadDispatcher.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"

namespace engine {

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void BeginFrame() {}
    virtual void FixedStep() {}
    virtual void AfterUpdate() {}
    virtual void AfterLateUpdate() {}
};

class World {
public:
    explicit World(ClockMode mode = ClockMode::Virtual, unsigned seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The newest live world: the one being run (tests make a fresh one per case).
    static World* Current();

    Clock& Time() { return m_clock; }
    const Clock& Time() const { return m_clock; }
    Scene& GetScene() { return *m_scene; }
    RoutineScheduler& Routines() { return m_routines; }
    // The one random source of the game, seeded from the command line.
    std::mt19937& Random() { return m_random; }
    // Where other threads queue work for the main thread; drained once a frame.
    MainThreadDispatcher& Dispatcher() { return m_dispatcher; }

    // Systems run in the order they were added and are destroyed after the scene.
    template <class T, class... A>
    T& AddSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        m_systems.push_back(std::move(s));
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : m_systems)
            if (auto* t = dynamic_cast<T*>(s.get()))
                return t;
        return nullptr;
    }

    // The host says the application went to the background (minimised, lost focus) or came back.
    // Every enabled component hears OnApplicationPause once per change; a repeat of the state the
    // world is already in is ignored, so hosts may report the state as often as they like.
    void ApplicationPause(bool paused);
    bool ApplicationPaused() const { return m_applicationPaused; }

    void Frame();
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }

private:
    Clock m_clock;
    RoutineScheduler m_routines;
    std::mt19937 m_random;
    MainThreadDispatcher m_dispatcher;
    std::vector<std::unique_ptr<WorldSystem>> m_systems;
    std::unique_ptr<Scene> m_scene;
    bool m_applicationPaused = false;
};

} // namespace engine
