/*
 * Flies an object from one UI rectangle to another and reports when it arrives. The Animate
 * overloads fill in the missing mode or data and end in the last one, which places the object,
 * builds the sequence and stores the callback for OnAnimComplete. EarnCoinUI extends the landing
 * by adding its coins to storage and returning itself to the pool, which the base class leaves
 * alone.
 */
#include "game/feedback/EarnObjectUI.h"

#include "engine/core/Saturating.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameConfig.h"
#include "game/feedback/FlightShapes.h"
#include "game/feedback/PoolManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim::Animation {

void EarnObjectUI::SetRefs() {
    if (!m_RectTransform)
        m_RectTransform = gameObject().GetComponent<engine::RectTransform>();
}

void EarnObjectUI::Animate(const engine::RectTransform& i_Origin, const engine::RectTransform& i_Target,
                           std::function<void(EarnObjectUI*)> i_Callback) {
    Animate(i_Origin, i_Target, eEarnObjectSpawnMode::Linear, std::move(i_Callback));
}

void EarnObjectUI::Animate(const engine::RectTransform& i_Origin, const engine::RectTransform& i_Target,
                           eEarnObjectSpawnMode i_Mode, std::function<void(EarnObjectUI*)> i_Callback) {
    const GameConfig* config = GameConfig::Instance();
    const EarnObjectUIAnimData* data =
        config ? config->HUD.EarnObject.DefaultEarnObjectUIAnimData() : nullptr;
    // Without a config or a default record nothing starts and the callback is not called.
    if (!data)
        return;
    // The given mode wins over the SpawnMode in the record, which is not read on this path.
    Animate(i_Origin, i_Target, i_Mode, *data, std::move(i_Callback));
}

void EarnObjectUI::Animate(const engine::RectTransform& i_Origin, const engine::RectTransform& i_Target,
                           const EarnObjectUIAnimData& i_Data,
                           std::function<void(EarnObjectUI*)> i_Callback) {
    Animate(i_Origin, i_Target, i_Data.SpawnMode, i_Data, std::move(i_Callback));
}

void EarnObjectUI::Animate(const engine::RectTransform& i_Origin, const engine::RectTransform& i_Target,
                           eEarnObjectSpawnMode i_Mode, const EarnObjectUIAnimData& i_Data,
                           std::function<void(EarnObjectUI*)> i_Callback) {
    SetRefs();
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    engine::RectTransform* rect = m_RectTransform.Get();
    if (!tweens || !rect)
        return;
    // The object is changed only past this point, so a refused flight leaves its position,
    // sequence and callback untouched.
    if (i_Mode != eEarnObjectSpawnMode::Linear && i_Mode != eEarnObjectSpawnMode::Burst)
        return;
    m_AnimSequence.Kill();
    // The origin's place, size and scale.
    rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
              Collectable::Flight::AnchoredAt(gameObject(), *rect, i_Origin.transform().Position()),
              {i_Origin.Width(), i_Origin.Height()});
    transform().LocalScale(i_Origin.transform().LocalScale());
    m_MoveCompleteCallback = std::move(i_Callback);
    m_AnimSequence = Collectable::Flight::Build(*tweens, gameObject(), *rect, i_Target,
                                                i_Mode == eEarnObjectSpawnMode::Linear, i_Data.LinearMode,
                                                i_Data.BurstMode);
    m_AnimSequence.OnComplete([this] { OnAnimComplete(); });
}

void EarnObjectUI::OnAnimComplete() {
    m_AnimSequence = {};
    // The callback may send this very object again.
    auto callback = std::move(m_MoveCompleteCallback);
    // Emptied before the call, so that a callback which starts another flight does not have its
    // new callback wiped afterwards.
    m_MoveCompleteCallback = nullptr;
    if (callback)
        callback(this);
}

// The order matters: the coins are stored and the object is queued first, so the callback run by
// the base class already sees the new balance and can take this object for another flight.
void EarnCoinUI::OnAnimComplete() {
    StorageManager& storage = StorageManager::Instance();
    storage.CoinsAmount(engine::SaturatingAdd(storage.CoinsAmount(), CoinCost));
    if (!PoolManager::IsInstanceNull())
        PoolManager::Instance().Queue(ePoolType::CoinUI, &gameObject());
    EarnObjectUI::OnAnimComplete();
}

} // namespace CorvaneSDKSlim::Animation
