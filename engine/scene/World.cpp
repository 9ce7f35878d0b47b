#include "engine/scene/World.h"

namespace engine {
namespace {
// Every live world, newest last. A list rather than a link to the previous world, so that a world
// replaced while its successor already exists never leaves Current() dangling or empty.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
} // namespace

World::World(ClockMode mode, unsigned seed)
    : m_clock(mode), m_routines(m_clock), m_random(seed), m_scene(std::make_unique<Scene>(*this)) {
    LiveWorlds().push_back(this);
}

World::~World() {
    // The scene goes first: its components' disable and destroy steps may still use the clock,
    // the routines and the systems.
    m_scene.reset();
    m_systems.clear();
    std::erase(LiveWorlds(), this);
}

World* World::Current() {
    return LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

void World::ApplicationPause(bool paused) {
    if (paused == m_applicationPaused)
        return;
    m_applicationPaused = paused;
    m_scene->RunApplicationPause(paused);
}

void World::Frame() {
    m_clock.BeginFrame();
    for (auto& s : m_systems)
        s->BeginFrame();
    m_scene->RunPendingStarts();
    while (m_clock.BeginFixedStep()) {
        m_scene->RunFixedUpdate();
        for (auto& s : m_systems)
            s->FixedStep();
        m_routines.ResumeFixedStep();
        m_clock.EndFixedStep();
    }
    m_scene->RunPendingStarts();
    m_scene->RunUpdate();
    m_routines.ResumeFrame();
    m_routines.RunInvokes();
    m_dispatcher.Drain(m_clock.UnscaledTimeAsDouble());
    for (auto& s : m_systems)
        s->AfterUpdate();
    m_scene->RunLateUpdate();
    for (auto& s : m_systems)
        s->AfterLateUpdate();
    m_routines.ResumeEndOfFrame();
    m_scene->FlushDestroyed();
}

} // namespace engine
