/*
 * Places the camera at its follow target plus an offset in world axes, so turning the target
 * doesn't swing the camera round it.
 */
#include "engine/camera/Transposer.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/GameObject.h"

namespace engine {

void Transposer::Apply() {
    const VirtualCamera* camera = gameObject().GetComponent<VirtualCamera>();
    const GameObject* target = camera ? camera->Follow() : nullptr;
    if (target)
        transform().Position(target->transform().Position() + m_followOffset);
}

} // namespace engine
