/*
 * Counts game time and frames from each enabling and queues the object back into the pool, under
 * the type given to SetPool, once its use is over.
 */
#include "game/feedback/ReturnToPool.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/feedback/PoolManager.h"

namespace CorvaneSDKSlim {

void ReturnToPool::Awake() {
    std::vector<engine::ParticleSystem*> found;
    gameObject().GetComponentsInChildren(found, true);
    m_Particles.assign(found.begin(), found.end());
}

void ReturnToPool::OnEnable() {
    // A reused object starts a new use here, without the age of its last one.
    m_Age = 0;
    m_Frames = 0;
}

void ReturnToPool::Update() {
    if (!m_IsPooled)
        return;
    m_Age += GetWorld().Time().DeltaTime();
    ++m_Frames;
    // The taker plays the effect right after taking it; give it that first frame.
    if (m_Frames < 2)
        return;
    if (Lifetime > 0 ? m_Age < Lifetime : !IsPlayedOut())
        return;
    if (PoolManager::IsInstanceNull()) {
        gameObject().SetActive(false);
        return;
    }
    PoolManager::Instance().Queue(m_PoolType, &gameObject());
}

bool ReturnToPool::IsPlayedOut() const {
    // With no particle systems the answer is true, so such an object without a lifetime goes back
    // on its second update.
    for (const auto& particle : m_Particles)
        if (particle && particle->IsAlive())
            return false;
    return true;
}

} // namespace CorvaneSDKSlim
