#pragma once
// The live counter of one collectable: follows the stored amount from the moment it is enabled,
// and when the amount grows bursts small icons (taken from the CollectableUI pool) out of its move
// target. A loss updates the text but spawns nothing.
#include "engine/scene/Routine.h"
#include "game/config/CollectableAnimationData.h"
#include "game/feedback/CollectableContainer.h"

namespace CorvaneSDKSlim::Collectable {

class CollectableUpdater : public CollectableContainer {
    BT_COMPONENT(CollectableUpdater)
public:
    CollectableUpdater() { m_IsHideBigNumbers = true; }

    eCollectableType m_CollectableType = eCollectableType::Coin;
    eCollectableReceiveAnimType m_ReceiverType = eCollectableReceiveAnimType::Default;
    bool m_IsOverrideAnimData = false;
    ReceiveAnimData m_OverrideAnimData;
    engine::RoutineHandle m_RecieveCoroutine;

    eCollectableType CollectableType() const { return m_CollectableType; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void onCollectableAmountChanged(eCollectableType i_Type, int i_EarnAmount, int i_ResultAmount);
    // The receive data of this counter's kind, or the Default entry; construction values when the
    // record has neither.
    ReceiveAnimData ReceiveData() const;
    engine::Routine Receive(engine::Ref<engine::RectTransform> i_SpawnRect, ReceiveAnimData i_Data,
                            int i_Amount, bool i_IsIncrease);
};

} // namespace CorvaneSDKSlim::Collectable
