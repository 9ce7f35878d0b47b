/*
 * Turns a set amount into a flight of icons and keeps the sender's text in step with it. Set must
 * come before Send, since Send flies whatever amount was set last. Send settles the start, target
 * and animation and hands them to the base class, which calls OnIconSent as icons leave.
 */
#include "game/feedback/CollectableSender.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/feedback/CounterText.h"

namespace CorvaneSDKSlim::Collectable {

void CollectableSender::SetRefs() {
    const engine::GameObject& self = gameObject();
    // References already filled are kept, so a repeated call looks up just what is still missing.
    if (!m_CollectableIcon) {
        m_CollectableIcon = self.FindDeepChild<engine::RectTransform>("Collectable Icon");
        if (!m_CollectableIcon)
            m_CollectableIcon = self.FindDeepChild<engine::RectTransform>("Coin Icon");
    }
    if (!m_CollectableText) {
        m_CollectableText = self.FindDeepChild<engine::Text>("Collectable Text");
        if (!m_CollectableText)
            m_CollectableText = self.GetComponent<engine::Text>();
    }
}

void CollectableSender::ShowAmount(int i_Amount) {
    // CounterText may take its format from the text's current content, so it has to run before
    // SetText replaces that content.
    if (engine::Text* text = m_CollectableText.Get())
        text->SetText(CounterText(i_Amount, m_IsUseTextFormat, m_IsHideBigNumbers, m_TextFormat, *text));
}

void CollectableSender::Set(int i_CollectableAmount) {
    m_CollectableAmount = i_CollectableAmount;
    ShowAmount(i_CollectableAmount);
}

void CollectableSender::Send(std::function<void()> i_CompleteCallback) {
    SetRefs();
    // A null icon is allowed here: the other overload then starts from the sender's own rectangle.
    Send(m_CollectableIcon.Get(), std::move(i_CompleteCallback));
}

void CollectableSender::Send(engine::RectTransform* i_SpawnRectTransform,
                             std::function<void()> i_CompleteCallback) {
    engine::RectTransform* origin = i_SpawnRectTransform;
    if (!origin)
        origin = gameObject().GetComponent<engine::RectTransform>();
    engine::RectTransform* target = m_IsOverrideTarget && m_OverrideTarget
                                        ? m_OverrideTarget.Get()
                                        : DefaultSendTarget(m_CollectableType);
    const SendAnimData& anim = m_IsOverrideAnimData ? m_OverrideAnimData : SendAnimOf(m_AnimType);
    StartSend(m_CollectableType, m_CollectableAmount, anim, origin, target, std::move(i_CompleteCallback));
}

void CollectableSender::OnIconSent(int i_Sent) {
    // With 10 sent as 3, 3 and 4, the text reads 7, 4 and then 0.
    if (m_IsDecreaseSendAmount)
        ShowAmount(m_CollectableAmount - i_Sent);
}

} // namespace CorvaneSDKSlim::Collectable
