#pragma once
// Pooled CPU particles: a fixed pool of `MaxParticles` is made once and reused, so playing an effect
// allocates nothing. A system emits from its shape (a cone along its local +Z, or a sphere) at a
// rate and in bursts during its duration, moves the particles in world space on game time, and is
// drawn as camera-facing round sprites tinted by the particle colour and the renderer material.
//
// The system keeps its own random source: cosmetic effects never draw from the game's.
#include <memory>
#include <random>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

struct ParticleMainModule {
    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;
    float startDelay = 0;
    float startLifetime = 1;
    float startSpeed = 5;
    // Per axis when `startSize3D`, otherwise x for all three.
    bool startSize3D = false;
    Vec3 startSize{0.2f, 0.2f, 0.2f};
    Color startColor{1, 1, 1, 1};
    float gravityModifier = 0;
    int maxParticles = 256;
};

enum class ParticleShapeType { Cone, Sphere };

struct ParticleShapeModule {
    ParticleShapeType shapeType = ParticleShapeType::Cone;
    Vec3 position{0, 0, 0};
    float angle = 25; // cone half-angle, degrees
    float radius = 1;
};

struct ParticleBurst {
    float time = 0;
    int count = 30;
};

struct ParticleEmissionModule {
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
};

class ParticleSystem : public Component {
    BT_COMPONENT(ParticleSystem)
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Vec3 size;
        Color color;
        float age;
        float lifetime;
    };

    ParticleMainModule& Main() { return m_main; }
    const ParticleMainModule& Main() const { return m_main; }
    ParticleShapeModule& Shape() { return m_shape; }
    const ParticleShapeModule& Shape() const { return m_shape; }
    ParticleEmissionModule& Emission() { return m_emission; }
    const ParticleEmissionModule& Emission() const { return m_emission; }
    // Colour over each particle's life, multiplied with its start colour; off unless enabled.
    bool ColorOverLifetimeEnabled() const { return m_colorOverLifetimeOn; }
    void ColorOverLifetimeEnabled(bool on) { m_colorOverLifetimeOn = on; }
    Gradient& ColorOverLifetime() { return m_colorOverLifetime; }
    const Gradient& ColorOverLifetime() const { return m_colorOverLifetime; }
    const std::shared_ptr<Material>& RendererMaterial() const { return m_material; }
    void RendererMaterial(std::shared_ptr<Material> m) { m_material = std::move(m); }

    // Starts (or restarts) emission, by default of the child systems too.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives. `clear` removes them at once.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return m_playing; }
    // Playing or with particles still alive.
    bool IsAlive() const { return m_playing || m_liveCount > 0; }
    int ParticleCount() const { return m_liveCount; }
    const Particle* Particles() const { return m_pool.data(); }

    // Emits `count` particles now, independent of playing.
    void Emit(int count);
    // Advances the simulation; Update calls it with the frame's game time.
    void Simulate(float dt);

    void Awake() override;
    void Update() override;

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void EnsurePool();
    void Spawn();
    float Random01() { return std::uniform_real_distribution<float>(0, 1)(m_random); }

    ParticleMainModule m_main;
    ParticleShapeModule m_shape;
    ParticleEmissionModule m_emission;
    Gradient m_colorOverLifetime;
    bool m_colorOverLifetimeOn = false;
    std::shared_ptr<Material> m_material;

    std::vector<Particle> m_pool; // live particles are packed at the front
    int m_liveCount = 0;
    bool m_playing = false;
    float m_playTime = 0;
    float m_emitCarry = 0;
    size_t m_nextBurst = 0;
    std::minstd_rand m_random;
};

} // namespace engine
