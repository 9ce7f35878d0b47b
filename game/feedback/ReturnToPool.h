#pragma once
// Gives a pooled object back once it has played out: after `Lifetime` seconds of game time, or,
// with no lifetime, once every particle system on it has finished. Nothing else gives particles
// back, and without it each tap or platform pop would make a new copy until the next game reset.
// It acts only on objects the pool handed out; anywhere else it does nothing.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/feedback/ePoolType.h"

namespace engine {
class ParticleSystem;
}

namespace CorvaneSDKSlim {

class ReturnToPool : public engine::Component {
    BT_COMPONENT(ReturnToPool)
public:
    float Lifetime = 0;

    // Set by the pool when it makes or adopts the object.
    void SetPool(ePoolType i_Type) {
        m_PoolType = i_Type;
        m_IsPooled = true;
    }
    bool IsPooled() const { return m_IsPooled; }
    ePoolType PoolType() const { return m_PoolType; }

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    bool IsPlayedOut() const;

    ePoolType m_PoolType = ePoolType::CoinUI;
    bool m_IsPooled = false;
    float m_Age = 0;
    int m_Frames = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> m_Particles;
};

} // namespace CorvaneSDKSlim
