/*
 * Connects a component to its surroundings: the transform comes from the owning object, while
 * routines and delayed calls are forwarded to the world's scheduler with this component as their
 * owner. Everything except Enabled() dereferences m_gameObject, so it works only once the
 * component is attached, not in a constructor.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::transform() const {
    return m_gameObject->transform();
}

World& Component::GetWorld() const {
    return m_gameObject->GetScene().GetWorld();
}

void Component::Enabled(bool enabled) {
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Before attachment only the flag is stored.
    if (!m_gameObject)
        return;
    Scene& scene = m_gameObject->GetScene();
    if (enabled) {
        // A component that has not woken, or whose object is inactive, keeps just the flag; going
        // live here would run its enable step too early.
        if (m_awoken && !m_live && !m_destroyPending && m_gameObject->ActiveInHierarchy() &&
            !scene.m_tearingDown)
            scene.GoLive(*this);
    } else if (m_live) {
        scene.GoDead(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetWorld().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetWorld().Routines().StopAll(*this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> fn, bool realtime) {
    GetWorld().Routines().Invoke(*this, std::move(name), delay, std::move(fn), realtime);
}

void Component::CancelInvoke(std::string_view name) {
    GetWorld().Routines().CancelInvoke(*this, name);
}

void Component::CancelInvoke() {
    GetWorld().Routines().CancelAllInvokes(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return GetWorld().Routines().IsInvoking(*this, name);
}

} // namespace engine
