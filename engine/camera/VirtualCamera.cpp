/*
 * Keeps a process-wide list of enabled virtual cameras and picks the active one from it on
 * request. OnEnable and OnDisable maintain the list, which holds plain pointers it does not own.
 * Lens setters ignore non-finite values and clamp the rest.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera/Transposer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

std::vector<VirtualCamera*>& EnabledVirtualCameras() {
    static std::vector<VirtualCamera*> cameras;
    return cameras;
}

unsigned long long g_enableCounter = 0;

} // namespace

VirtualCamera* VirtualCamera::Active(World& world) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : EnabledVirtualCameras()) {
        // The list is shared by all worlds.
        if (&c->GetWorld() != &world)
            continue;
        // With priorities 10, 20, 20 and enable orders 3, 1, 2, the third camera wins.
        if (!best || c->m_priority > best->m_priority ||
            (c->m_priority == best->m_priority && c->m_enableOrder > best->m_enableOrder))
            best = c;
    }
    return best;
}

void VirtualCamera::OrthographicSize(float size) {
    if (std::isfinite(size))
        m_orthographicSize = std::max(size, 1e-4f);
}

void VirtualCamera::Follow(GameObject* target) {
    m_follow = target;
}

void VirtualCamera::FieldOfView(float degrees) {
    if (std::isfinite(degrees))
        m_fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void VirtualCamera::NearClipPlane(float distance) {
    if (std::isfinite(distance))
        m_near = std::max(distance, 1e-4f);
}

void VirtualCamera::FarClipPlane(float distance) {
    // Measured against the current near plane, so set near first: with near 0.3, asking for 0.1
    // gives 0.301.
    if (std::isfinite(distance))
        m_far = std::max(distance, m_near + 1e-3f);
}

Transposer* VirtualCamera::GetTransposer() const {
    return gameObject().GetComponent<Transposer>();
}

void VirtualCamera::OnEnable() {
    // Each enable takes a new, higher number, so re-enabling a camera wins ties again.
    m_enableOrder = ++g_enableCounter;
    EnabledVirtualCameras().push_back(this);
}

void VirtualCamera::OnDisable() {
    std::erase(EnabledVirtualCameras(), this);
}

} // namespace engine
