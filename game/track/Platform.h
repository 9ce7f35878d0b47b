#pragma once
// Stand-in until the platform issue lands: only the drag, the readiness flag and the spawn notice
// that the player and the zoom-out system use. The real platform replaces this file whole.
#include <string>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Rigidbody;
}

namespace CorvaneSDKSlim {

class Level;

class Platform : public engine::Component {
    BT_COMPONENT(Platform)
public:
    using OnPlatformSpawnEvent = engine::Event<Platform*>;
    static inline OnPlatformSpawnEvent OnPlatformIsSpawned;

    engine::Ref<engine::Rigidbody> m_Rigidbody;
    std::string m_Id;
    bool m_IsReady = false;
    engine::Vec3 m_Offset{0, 0, 0};
    bool IsbeingDragged = false;
    engine::Vec3 Destination{0, 0, 0};

    const std::string& ID() const { return m_Id; }

    void Initialize(engine::Vec3 i_Point);
    void DragMove();
    void StoppedDragging();
    void onZoomAnimationEnded() { m_IsReady = true; }

    void Awake() override;
    void FixedUpdate() override;

private:
    Level* m_LevelParent() const;
};

} // namespace CorvaneSDKSlim
