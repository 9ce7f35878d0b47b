#pragma once
// What every collectable sender shares: a reward flies as icons from a start rectangle to a counter,
// each carrying its share, and is credited icon by icon as they land, with a haptic tick (at most
// one per cooldown) and a stronger one for the last. The completion callback fires once, when the
// landed icons have carried the whole amount.
#include <functional>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "game/config/CollectableAnimationData.h"

namespace engine {
class RectTransform;
}

namespace CorvaneSDKSlim::Collectable {

class CollectableUI;

// How a sent amount is split: `Count` icons of `Each`, the last one also carrying `Last` - `Each`.
struct SendSplit {
    int Count = 0;
    int Each = 0;
    int Last = 0;
};
// n = SendAmount with IsSpecificAmount, else min(amount / ItemCost, MaxAmount) (0 with an ItemCost
// of 0); with n = 0 and no specific amount one icon carries everything.
SendSplit SplitSend(int i_Amount, const BaseAnimData& i_Data);

class CollectableSenderBase : public engine::Component {
public:
    // Raised when a flying share of any sender lands; true for the last share of its send.
    static inline engine::Event<bool> OnShareLanded;

    std::function<void()> m_SendCompleteCallback;
    int m_CollectableAmount = 0;
    int m_ReceivedCollectableAmount = 0;
    int m_SentCollectableAmount = 0;
    bool m_IsHapticsCooldown = false;

    void OnDisable() override;

protected:
    // Starts a flight of `i_Amount` from `i_Origin` to `i_Target`.
    void StartSend(eCollectableType i_Type, int i_Amount, const SendAnimData& i_Anim,
                   engine::Ref<engine::RectTransform> i_Origin, engine::Ref<engine::RectTransform> i_Target,
                   std::function<void()> i_CompleteCallback);
    // After each icon leaves, with the total sent so far.
    virtual void OnIconSent(int) {}
    // The sender's haptics record.
    virtual const HapticsData& Haptics() const;

    void collectableMoveComplete(CollectableUI* i_Icon);
    // An icon carrying `i_Value` landed: completes the send once the whole amount arrived, with the
    // haptic tick of a landing or of the last one.
    void ShareLanded(int i_Value);

private:
    engine::Routine SendRoutine(eCollectableType i_Type, SendAnimData i_Anim,
                                engine::Ref<engine::RectTransform> i_Origin,
                                engine::Ref<engine::RectTransform> i_Target);
    void playHaptics(eHapticTypes i_Type);
    float m_HapticsCooldownEnd = 0;
};

// The send animation of that type, or the Default entry; construction values without both.
const SendAnimData& SendAnimOf(eCollectableSendAnimType i_AnimType);
// Where flying icons of that type land: the counter of the type, else the HUD's coin counter.
engine::RectTransform* DefaultSendTarget(eCollectableType i_Type);

} // namespace CorvaneSDKSlim::Collectable
