#pragma once
// Feeds the hint service from play: keeps the current level's platform set and dismisses the hint
// once the player drags far enough vertically.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Transform;
}

namespace CorvaneSDKSlim {

class PlatformParent;

class TutorialSequence : public engine::Component {
    BT_COMPONENT(TutorialSequence)
public:
    engine::Ref<PlatformParent> m_PlatformParent;
    engine::Ref<engine::Transform> m_FirstPosition;
    engine::Ref<engine::Transform> m_SecondPosition;
    float m_DragAmountToKillTutorial = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    void onLevelLoaded();
    void onDrag(engine::Vec2 i_DragAmount);
    void onPlatformSpawned() {}
};

} // namespace CorvaneSDKSlim
