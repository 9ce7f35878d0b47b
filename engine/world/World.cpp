/*
 * Keeps the current world and runs one frame of it in a fixed order: clock, pending starts, fixed
 * steps, update, routines, late update, destruction. Worlds can nest, since each remembers the one
 * before it and restores it when destroyed; they must therefore be destroyed in reverse order of
 * creation.
 */
#include "engine/world/World.h"

namespace engine {
namespace {
World* g_current = nullptr;
}

World::World(ClockMode mode, unsigned seed)
    : m_clock(mode), m_routines(m_clock), m_random(seed), m_scene(std::make_unique<Scene>(*this)),
      m_previous(g_current) {
    g_current = this;
}

World::~World() {
    // The scene goes first: its components' disable and destroy steps may still use the clock,
    // the routines and the systems.
    m_scene.reset();
    m_systems.clear();
    g_current = m_previous;
}

World* World::Current() { return g_current; }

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
    // Repeated so that starts left pending by the fixed steps run before this frame's update.
    m_scene->RunPendingStarts();
    m_scene->RunUpdate();
    m_routines.ResumeFrame();
    m_routines.RunInvokes();
    for (auto& s : m_systems)
        s->AfterUpdate();
    m_scene->RunLateUpdate();
    for (auto& s : m_systems)
        s->AfterLateUpdate();
    m_routines.ResumeEndOfFrame();
    m_scene->FlushDestroyed();
}

} // namespace engine
