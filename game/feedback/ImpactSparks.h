#pragma once
// Where a ball meets a platform's money trigger: a small burst of sparks at the ball (the pool's
// PlatformParticle, at most one per k_SparkGap so a crowded track stays cheap) and the platform's
// money edges glowing for k_GlowTime, brightest at the hit.
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class MeshRenderer;
} // namespace engine

namespace CorvaneSDKSlim {

class ImpactSparks : public engine::Component {
    BT_COMPONENT(ImpactSparks)
public:
    static constexpr float k_SparkGap = 0.06f;
    static constexpr float k_GlowTime = 0.35f;
    // The material name of a platform's money edge.
    static constexpr const char* k_EdgeMaterial = "Platform bumper";

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The edges glowing now, with their own colour and the glow left (seconds).
    struct Glow {
        engine::Ref<engine::MeshRenderer> edge;
        engine::Color base;
        float left;
    };
    const std::vector<Glow>& Glows() const { return m_Glows; }

private:
    void OnHit(engine::Vec3 i_Ball, engine::GameObject* i_Trigger);
    void Shine(Glow& glow) const;

    std::vector<Glow> m_Glows;
    std::vector<engine::MeshRenderer*> m_Scratch;
    double m_LastSpark = -1;
};

} // namespace CorvaneSDKSlim
