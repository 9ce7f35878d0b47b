/*
 * Runs particles in a pool whose first m_liveCount slots are the live ones: a spawn takes the next
 * slot, and a death moves the last live particle into the gap. Each step ages and moves the live
 * particles, then advances the play clock and emits what has come due, so new particles first move
 * in the next step. Play resets that clock without removing live particles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // Walked in place rather than gathered into a list: replaying a pooled effect allocates nothing.
    auto visit = [&f](const GameObject& go, auto& self) -> void {
        for (const auto& c : go.Components())
            if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && !c->DestroyPending())
                f(*p);
        for (const auto& child : go.Children())
            self(*child, self);
    };
    // The lambda gets itself as an argument because it cannot name itself while its type is being
    // deduced.
    visit(gameObject(), visit);
}

void ParticleSystem::Awake() {
    m_random.seed(static_cast<unsigned>(InstanceId()) * 2654435761u + 1u);
    EnsurePool();
    if (m_main.playOnAwake)
        Play(false);
}

void ParticleSystem::EnsurePool() {
    // A negative maximum counts as 0; converted directly to size_t it would become a huge size.
    const auto want = static_cast<size_t>(std::max(0, m_main.maxParticles));
    if (m_pool.size() != want) {
        m_pool.resize(want);
        // After shrinking, the live count must not reach past the end of the pool.
        m_liveCount = std::min(m_liveCount, static_cast<int>(want));
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        p.EnsurePool();
        p.m_playing = true;
        // The delay is negative time: with 0.5 the clock starts at -0.5, and nothing is emitted
        // until it reaches 0.
        p.m_playTime = -p.m_main.startDelay;
        p.m_emitCarry = 0;
        p.m_nextBurst = 0;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        p.m_playing = false;
        if (clear)
            p.m_liveCount = 0;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.m_liveCount = 0; });
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    // A full pool drops the new particle and leaves the live ones alone.
    if (m_liveCount >= static_cast<int>(m_pool.size()))
        return;
    Particle& p = m_pool[static_cast<size_t>(m_liveCount++)];
    Vec3 local, dir;
    if (m_shape.shapeType == ParticleShapeType::Cone) {
        // A point on the base disc, flying out along the cone's wall direction through it.
        const float a = Random01() * 6.2831853f, r = std::sqrt(Random01());
        // The square root in r spreads points evenly over the disc; a plain random radius would
        // crowd them at the centre.
        const Vec2 disc{std::cos(a) * r, std::sin(a) * r};
        local = Vec3{disc * m_shape.radius, 0};
        // The clamp stays below 90 degrees, where the tangent has no finite value. A rim point
        // leaves at the full angle, the centre straight along +Z.
        const float spread = std::tan(std::clamp(m_shape.angle, 0.0f, 89.0f) * math::kDeg2Rad);
        dir = glm::normalize(Vec3{disc * spread, 1});
    } else {
        Vec3 d;
        // Redrawing until the point falls inside the unit ball favours no direction, as the cube's
        // corners would. Points almost at the centre are redrawn too, since they cannot be
        // normalised reliably.
        do {
            d = Vec3{Random01(), Random01(), Random01()} * 2.0f - 1.0f;
        } while (math::SqrMagnitude(d) > 1 || math::SqrMagnitude(d) < 1e-6f);
        local = d * m_shape.radius;
        dir = glm::normalize(d);
    }
    const Transform& t = transform();
    p.position = t.TransformPoint(m_shape.position + local);
    p.velocity = t.TransformDirection(dir) * m_main.startSpeed;
    p.size = m_main.startSize3D ? m_main.startSize : Vec3(m_main.startSize.x);
    p.color = m_main.startColor;
    p.age = 0;
    // The floor keeps the division of age by lifetime defined.
    p.lifetime = std::max(1e-4f, m_main.startLifetime);
}

void ParticleSystem::Update() {
    Simulate(GetWorld().Time().DeltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0)
        return;
    const Vec3 gravity{0, -9.81f * m_main.gravityModifier, 0};
    for (int i = 0; i < m_liveCount;) {
        Particle& p = m_pool[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The moved particle has not had its step yet, so i stays put and the loop handles
            // this slot again.
            p = m_pool[static_cast<size_t>(--m_liveCount)];
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        if (m_colorOverLifetimeOn) {
            // Starts from the start colour each time; multiplying into the particle's current
            // colour would compound from step to step.
            const Color c = m_colorOverLifetime.Evaluate(p.age / p.lifetime), s = m_main.startColor;
            p.color = {s.r * c.r, s.g * c.g, s.b * c.b, s.a * c.a};
        }
        ++i;
    }
    if (!m_playing)
        return;
    const float before = m_playTime;
    m_playTime += dt;
    if (m_playTime < 0)
        return;
    const float from = std::max(0.0f, before);
    // Only the part of the step inside the duration emits: from 0.75 to 1.25 with a duration of 1,
    // 0.25 counts.
    const float until = std::min(m_playTime, m_main.duration);
    for (; m_nextBurst < m_emission.bursts.size(); ++m_nextBurst) {
        const ParticleBurst& b = m_emission.bursts[m_nextBurst];
        // Stops at the first burst not yet due, so the list must be in time order.
        if (b.time > until)
            break;
        Emit(b.count);
    }
    if (until > from) {
        // Carries the fraction over: a rate of 10 with steps of 0.016 adds 0.16 each, so the
        // seventh step reaches 1.12, emits one and keeps 0.12.
        m_emitCarry += m_emission.rateOverTime * (until - from);
        const int n = static_cast<int>(m_emitCarry);
        m_emitCarry -= static_cast<float>(n);
        Emit(n);
    }
    if (m_playTime >= m_main.duration) {
        if (m_main.loop) {
            // Keeps the overshoot so loops do not drift: 1.25 with a duration of 1 goes on from
            // 0.25.
            m_playTime -= m_main.duration;
            m_nextBurst = 0;
        } else {
            m_playing = false;
        }
    }
}

} // namespace engine
