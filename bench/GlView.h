#pragma once
// The eye the executable renders from: the main camera and its lens, else the default view.
#include "engine/camera/Camera.h"
#include "engine/render/View.h"
#include "engine/scene/World.h"

namespace bt_bench {

inline engine::View CurrentView(engine::World& world) {
    if (const engine::Camera* cam = engine::Camera::Main(world))
        return engine::MakeView(cam->transform(), cam->Orthographic(),
                                cam->Orthographic() ? cam->OrthographicSize() : cam->FieldOfView(),
                                cam->NearClipPlane(), cam->FarClipPlane());
    return {};
}

} // namespace bt_bench
