#pragma once
// A light chase over two rows of 3D arrows: every m_Interval seconds each row dims its arrows one
// after the other (m_SequenceInterval apart), lighting the previous one back up.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {
class MeshRenderer;
}

namespace CorvaneSDKSlim {

class ArrowManager : public engine::Component {
    BT_COMPONENT(ArrowManager)
public:
    static constexpr float kDimAlpha = 0.2f;
    static constexpr float kLitAlpha = 0.62f;
    static constexpr float kFadeDuration = 0.2f;

    std::vector<engine::Ref<engine::MeshRenderer>> m_VerticleArrows;
    std::vector<engine::Ref<engine::MeshRenderer>> m_HorizontalArrows;
    float m_Interval = 2;
    float m_SequenceInterval = 0.2f;
    float m_NextSequence = 0;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine Chase(const std::vector<engine::Ref<engine::MeshRenderer>>& i_Row);
    void FadeArrow(engine::MeshRenderer* i_Arrow, float i_Alpha);
};

} // namespace CorvaneSDKSlim
