/*
 * Picks the active virtual camera, lets its transposer move it, then copies its pose and lens to
 * the main camera. The order matters: copying first would show the position of the frame before.
 */
#include "engine/camera/CameraDriver.h"

#include "engine/camera/Camera.h"
#include "engine/camera/Transposer.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"

namespace engine {

void CameraDriver::AfterLateUpdate() {
    VirtualCamera* active = VirtualCamera::Active(*m_world);
    // Stored ahead of the early returns, so ActiveCamera() turns null when no virtual camera is
    // live.
    m_active = active;
    if (!active)
        return;
    if (Transposer* t = active->GetTransposer(); t && t->IsActiveAndEnabled())
        t->Apply();
    Camera* main = Camera::Main(*m_world);
    if (!main)
        return;
    main->transform().Position(active->transform().Position());
    main->transform().Rotation(active->transform().Rotation());
    main->FieldOfView(active->FieldOfView());
    main->OrthographicSize(active->OrthographicSize());
    main->NearClipPlane(active->NearClipPlane());
    main->FarClipPlane(active->FarClipPlane());
}

} // namespace engine
