#pragma once
// One flying icon of a collectable, taken from the CollectableUI pool. Sent, it flies from where a
// reward came from to a counter and credits the amount it carries as it lands; received, it bursts
// out of a counter and fades, crediting nothing. Positions and sizes go through its UI rectangle
// (anchored at the centre of its parent), as the layout owns them.
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/config/CollectableAnimationData.h"

namespace engine {
class Image;
class RectTransform;
} // namespace engine

namespace CorvaneSDKSlim::Collectable {

class CollectableUI : public engine::Component {
    BT_COMPONENT(CollectableUI)
public:
    engine::Ref<engine::RectTransform> m_RectTransform;
    engine::Ref<engine::Image> m_Image;
    eCollectableType m_CollectableType = eCollectableType::Coin;
    // The amount this icon carries.
    int Value = 0;
    std::function<void(CollectableUI*)> m_MoveCompleteCallback;
    engine::Sequence m_AnimSequence;

    virtual eCollectableType CollectableType() const { return m_CollectableType; }

    // Ready at the origin's place and size: upright, full scale, opaque.
    void Initialize(const engine::RectTransform& i_OriginalTransform, eCollectableType i_Type);
    // Flies to the target by the linear or burst shape of `i_AnimData`; a mode other than these two
    // starts nothing.
    void Send(const engine::RectTransform& i_TargetTransform, eSendAnimMode i_AnimMode,
              const SendAnimData& i_AnimData, std::function<void(CollectableUI*)> i_CompleteMoveCallback);
    // Bursts out of where it was initialised (mode Burst; other modes do nothing).
    void Receive(eReceiveAnimMode i_AnimMode, const ReceiveBurstAnimData& i_AnimData);

    virtual void SetRefs();
    void Awake() override { SetRefs(); }

protected:
    // Landing: credits `Value`, goes back to the pool, then tells the sender.
    virtual void OnSendComplete();
    virtual void OnReceiveComplete();

private:
    engine::Tween MoveTo(engine::Vec2 i_AnchoredPosition, float i_Duration);
    engine::Tween MoveBy(engine::Vec2 i_Offset, float i_Duration);
    // The anchored position that puts this icon's pivot on a world point.
    engine::Vec2 AnchoredAt(const engine::Vec3& i_World) const;
};

} // namespace CorvaneSDKSlim::Collectable
