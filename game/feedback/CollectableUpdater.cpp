/*
 * Keeps a counter's value equal to the stored amount of its type and plays a burst of icons on a
 * gain. OnEnable subscribes to the storage event and reads the current amount; from then on
 * onCollectableAmountChanged updates the value and, if the show mode allows it, starts Receive.
 * m_RecieveCoroutine holds the running burst so that a newer gain can replace it.
 */
#include "game/feedback/CollectableUpdater.h"

#include <algorithm>
#include <cstdlib>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/config/GameConfig.h"
#include "game/feedback/CollectableUI.h"
#include "game/feedback/PoolManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim::Collectable {

void CollectableUpdater::OnEnable() {
    StorageManagerBase::OnCollectableAmountChanged.Add(this, &CollectableUpdater::onCollectableAmountChanged);
    // Changes made while the counter was disabled were not heard, so the amount is read afresh,
    // without the icon punch.
    SetCollectableValue(StorageManager::Instance().GetCollectable(m_CollectableType), false);
}

void CollectableUpdater::OnDisable() {
    StorageManagerBase::OnCollectableAmountChanged.Remove(this,
                                                          &CollectableUpdater::onCollectableAmountChanged);
    m_RecieveCoroutine = {};
}

ReceiveAnimData CollectableUpdater::ReceiveData() const {
    const GameConfig* config = GameConfig::Instance();
    if (!config)
        return {};
    const auto& receive = config->HUD.AnimationData.ReceiveAnim;
    auto it = receive.find(m_ReceiverType);
    if (it == receive.end())
        it = receive.find(eCollectableReceiveAnimType::Default);
    return it == receive.end() ? ReceiveAnimData{} : it->second;
}

void CollectableUpdater::onCollectableAmountChanged(eCollectableType i_Type, int i_EarnAmount,
                                                    int i_ResultAmount) {
    if (i_Type != m_CollectableType)
        return;
    const ReceiveAnimData data = ReceiveData();
    // The punch and the show mode come from the configured data even with an override, which
    // replaces just the data given to Receive.
    SetCollectableValue(i_ResultAmount, data.IsPunchIconScale);
    if (data.ShowMode == eShowMode::None || data.ShowMode == eShowMode::OnDecreaseAmount || i_EarnAmount <= 0)
        return;
    // A gain during a burst stops the launching of its remaining icons; those already out finish
    // their own sequences.
    if (m_RecieveCoroutine)
        StopRoutine(m_RecieveCoroutine);
    m_RecieveCoroutine = StartRoutine(Receive(m_MoveTarget, m_IsOverrideAnimData ? m_OverrideAnimData : data,
                                              std::abs(i_EarnAmount), true));
}

engine::Routine CollectableUpdater::Receive(engine::Ref<engine::RectTransform> i_SpawnRect,
                                            ReceiveAnimData i_Data, int i_Amount, bool i_IsIncrease) {
    const ReceiveBurstAnimData& burst = i_IsIncrease ? i_Data.IncreaseAnimMode : i_Data.DecreaseAnimMode;
    // With an ItemCost of 10 and a MaxAmount of 5, a gain of 25 gives 2 icons, 100 gives 5 and 9
    // gives none. An ItemCost of 0 also gives none. MaxAmount must not be negative, as std::clamp
    // needs its bounds in order.
    const int count = std::clamp(burst.ItemCost != 0 ? i_Amount / burst.ItemCost : 0, 0, burst.MaxAmount);
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* spawn = i_SpawnRect.Get();
        if (!spawn)
            break;
        engine::GameObject* object = PoolManager::Instance().Dequeue(
            ePoolType::CollectableUI, std::nullopt, std::nullopt, std::nullopt, &spawn->transform(), true);
        if (CollectableUI* icon = object ? object->GetComponent<CollectableUI>() : nullptr) {
            icon->Initialize(*spawn, m_CollectableType);
            icon->Receive(i_Data.AnimMode, burst);
        }
        const float delay =
            burst.DelayBetween * burst.DelayCurve.Evaluate(static_cast<float>(i) / static_cast<float>(count));
        if (delay != 0)
            co_await engine::WaitSeconds(delay);
    }
    // Cleared so that the next gain does not try to stop a finished routine.
    m_RecieveCoroutine = {};
}

} // namespace CorvaneSDKSlim::Collectable
