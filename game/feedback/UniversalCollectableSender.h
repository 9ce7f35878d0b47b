#pragma once
// The sender behind CollectableManager::SendCollectables: starts a flight at any screen position
// (its own rectangle is moved there) to the HUD counter of the type.
#include "engine/core/Math.h"
#include "game/feedback/CollectableSenderBase.h"

namespace CorvaneSDKSlim::Collectable {

class UniversalCollectableSender : public CollectableSenderBase {
    BT_COMPONENT(UniversalCollectableSender)
public:
    engine::Ref<engine::RectTransform> m_RectTransform;

    void Send(eCollectableType i_CollectableType, int i_CollectableAmount,
              eCollectableSendAnimType i_AnimType, engine::Vec2 i_ScreenPosition,
              std::function<void()> i_CompleteCallback);

    void Awake() override;
};

} // namespace CorvaneSDKSlim::Collectable
