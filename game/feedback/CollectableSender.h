#pragma once
// A sender placed on a UI element (a reward amount): the icons start at its own icon ("Collectable
// Icon", else "Coin Icon") or at a given rectangle and fly to the counter of its type, or to the
// target it overrides. With m_IsDecreaseSendAmount its text counts down as icons leave.
#include <string>

#include "game/feedback/CollectableSenderBase.h"

namespace engine {
class Text;
}

namespace CorvaneSDKSlim::Collectable {

class CollectableSender : public CollectableSenderBase {
    BT_COMPONENT(CollectableSender)
public:
    eCollectableType m_CollectableType = eCollectableType::Coin;
    eCollectableSendAnimType m_AnimType = eCollectableSendAnimType::Default;
    bool m_IsOverrideAnimData = false;
    SendAnimData m_OverrideAnimData;
    bool m_IsOverrideTarget = false;
    engine::Ref<engine::RectTransform> m_OverrideTarget;
    engine::Ref<engine::RectTransform> m_CollectableIcon;
    engine::Ref<engine::Text> m_CollectableText;
    bool m_IsDecreaseSendAmount = true;
    bool m_IsUseTextFormat = false;
    bool m_IsHideBigNumbers = true;
    std::string m_TextFormat;

    // The amount to send, shown in the text.
    void Set(int i_CollectableAmount);
    void Send(std::function<void()> i_CompleteCallback);
    void Send(engine::RectTransform* i_SpawnRectTransform, std::function<void()> i_CompleteCallback);

    void SetRefs();
    void Awake() override { SetRefs(); }

protected:
    void OnIconSent(int i_Sent) override;

private:
    void ShowAmount(int i_Amount);
};

} // namespace CorvaneSDKSlim::Collectable
