#include "game/track/Platform.h"

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "game/core/GameConfig.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {

void Platform::Awake() {
    if (!m_Rigidbody)
        m_Rigidbody = gameObject().GetComponent<engine::Rigidbody>();
}

Level* Platform::m_LevelParent() const {
    return gameObject().GetComponentInParent<Level>();
}

void Platform::Initialize(engine::Vec3 i_Point) {
    const engine::Vec3 body = transform().Position();
    m_Offset = {body.x - i_Point.x, body.y - i_Point.y, body.z - transform().Position().z};
}

void Platform::DragMove() {
    m_IsReady = true;
    const engine::Camera* camera = engine::Camera::Main();
    const engine::InputSystem* input = GetWorld().GetSystem<engine::InputSystem>();
    if (!camera || !input || !m_Rigidbody)
        return;
    const engine::Vec2 pointer = input->PointerPosition();
    const engine::Vec3 world =
        camera->ScreenToWorldPoint({pointer.x, pointer.y, GameConfig::Instance()->GamePlay.zOffset});
    if (m_Rigidbody->IsKinematic())
        m_Rigidbody->IsKinematic(false);
    m_Rigidbody->Mass(20);
    Destination = {world.x + m_Offset.x, world.y + m_Offset.y, transform().Position().z + m_Offset.z};
    IsbeingDragged = true;
}

void Platform::FixedUpdate() {
    if (!IsbeingDragged || !m_Rigidbody)
        return;
    const engine::Vec3 d = Destination - transform().Position();
    const float length = glm::length(d);
    const engine::Vec3 direction = length < 1e-5f ? engine::Vec3{0, 0, 0} : d / length;
    const engine::Clock& time = GetWorld().Time();
    m_Rigidbody->Velocity(
        direction * length *
        (time.FixedUnscaledDeltaTime() * GameConfig::Instance()->GamePlay.PlatfoemDragSpeed));
}

void Platform::StoppedDragging() {
    IsbeingDragged = false;
    if (m_Rigidbody) {
        m_Rigidbody->IsKinematic(true);
        m_Rigidbody->Mass(1);
    }
    const int levelId = LevelManager::Instance().GetLevelId(m_LevelParent());
    StorageManager::Instance().SavePosition(levelId, m_Id, transform());
}

} // namespace CorvaneSDKSlim
