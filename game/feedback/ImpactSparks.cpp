/*
 * Answers ball hits on platforms with a pooled spark burst and a fading glow on the platform's
 * edges. OnHit starts both: bursts are spaced by k_SparkGap, while the glow restarts on every hit.
 * Update then fades the entries of m_Glows through Shine, on unscaled time so that the time scale
 * does not affect it.
 */
#include "game/feedback/ImpactSparks.h"

#include <algorithm>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/balls/Ball.h"
#include "game/feedback/PoolManager.h"
#include "game/track/Platform.h"

namespace CorvaneSDKSlim {

void ImpactSparks::OnEnable() {
    Ball::OnBallHitPlatform.Add(this, &ImpactSparks::OnHit);
}

void ImpactSparks::OnDisable() {
    Ball::OnBallHitPlatform.Remove(this, &ImpactSparks::OnHit);
    // Shining with no time left puts the base colour back, which has to happen before clear drops
    // the stored colours.
    for (Glow& g : m_Glows) {
        g.left = 0;
        Shine(g);
    }
    m_Glows.clear();
}

void ImpactSparks::OnHit(engine::Vec3 i_Ball, engine::GameObject* i_Trigger) {
    const double now = GetWorld().Time().UnscaledTimeAsDouble();
    if ((m_LastSpark < 0 || now - m_LastSpark >= k_SparkGap) && !PoolManager::IsInstanceNull()) {
        m_LastSpark = now;
        if (engine::GameObject* burst = PoolManager::Instance().Dequeue(ePoolType::PlatformParticle, i_Ball))
            if (auto* particles = burst->GetComponent<engine::ParticleSystem>())
                particles->Play(true);
    }
    const Platform* platform = i_Trigger ? i_Trigger->GetComponentInParent<Platform>() : nullptr;
    if (!platform)
        return;
    m_Scratch.clear();
    platform->gameObject().GetComponentsInChildren(m_Scratch);
    for (engine::MeshRenderer* r : m_Scratch) {
        if (!r->SharedMaterial() || r->SharedMaterial()->Name() != k_EdgeMaterial)
            continue;
        auto it =
            std::find_if(m_Glows.begin(), m_Glows.end(), [r](const Glow& g) { return g.edge.Get() == r; });
        // An edge that is still glowing keeps its entry, because reading its colour now would take
        // the brightened one as the base.
        if (it == m_Glows.end()) {
            // The edge gets its own material, so only this platform glows.
            const engine::Color base = r->InstanceMaterial().BaseColor();
            m_Glows.push_back({r, base, k_GlowTime});
            it = m_Glows.end() - 1;
        }
        it->left = k_GlowTime;
        Shine(*it);
    }
}

void ImpactSparks::Update() {
    const float dt = GetWorld().Time().UnscaledDeltaTime();
    for (Glow& g : m_Glows) {
        // Clamped so that the last Shine runs at exactly 0 and leaves the base colour before the
        // entry is erased.
        g.left = std::max(0.0f, g.left - dt);
        Shine(g);
    }
    std::erase_if(m_Glows, [](const Glow& g) { return g.left <= 0 || !g.edge; });
}

void ImpactSparks::Shine(Glow& glow) const {
    engine::MeshRenderer* edge = glow.edge.Get();
    if (!edge)
        return;
    const float t = glow.left / k_GlowTime;
    const engine::Color& b = glow.base;
    // Squaring makes the glow drop fast at first: at half time k is 0.75 * 0.25 = 0.1875, so a red
    // of 0.2 shows as 0.35, against 0.8 right after the hit.
    const float k = 0.75f * t * t;
    edge->InstanceMaterial().BaseColor(
        {b.r + (1 - b.r) * k, b.g + (1 - b.g) * k, b.b + (0.75f - b.b) * k, b.a});
}

} // namespace CorvaneSDKSlim
