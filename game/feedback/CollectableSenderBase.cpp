/*
 * Splits an amount into icon shares, launches pooled icons one after another from an origin to a
 * target, and tallies the shares as they land. StartSend stores the amount and callback on the
 * sender, SendRoutine spaces out the launches, and the landings come back through ShareLanded,
 * which compares the received total with the amount to find the last one. The free functions
 * choose animation data and a landing target, with fallbacks when the configuration or a manager
 * is absent.
 */
#include "game/feedback/CollectableSenderBase.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/HapticManager.h"
#include "game/config/GameConfig.h"
#include "game/core/ManagersBase.h"
#include "game/feedback/CollectableManager.h"
#include "game/feedback/CollectableUI.h"
#include "game/feedback/CollectableUpdater.h"
#include "game/feedback/PoolManager.h"
#include "game/hud/HUDManager.h"

namespace CorvaneSDKSlim::Collectable {

SendSplit SplitSend(int i_Amount, const BaseAnimData& i_Data) {
    SendSplit split;
    if (i_Data.IsSpecificAmount)
        split.Count = std::max(i_Data.SendAmount, 0);
    else
        split.Count = i_Data.ItemCost > 0 ? std::min(i_Amount / i_Data.ItemCost, i_Data.MaxAmount) : 0;
    // The division remainder goes to the last icon so the shares add up exactly: 103 with an
    // ItemCost of 10 and a MaxAmount of 8 gives min(10, 8) = 8 icons, seven of 12 and one of 12 +
    // 7 = 19.
    if (split.Count > 0) {
        split.Each = i_Amount / split.Count;
        split.Last = split.Each + i_Amount % split.Count;
    } else if (!i_Data.IsSpecificAmount) {
        // Reached for instance when the amount is below one ItemCost: 7 at a cost of 10 truncates
        // to 0 icons, so a single icon takes all 7.
        split = {1, i_Amount, i_Amount};
    }
    return split;
}

const SendAnimData& SendAnimOf(eCollectableSendAnimType i_AnimType) {
    // Static, so the reference returned without a configuration or a matching entry outlives the
    // call.
    static const SendAnimData kConstruction;
    const GameConfig* config = GameConfig::Instance();
    if (!config)
        return kConstruction;
    const auto& sends = config->HUD.AnimationData.SendAnim;
    auto it = sends.find(i_AnimType);
    if (it == sends.end())
        it = sends.find(eCollectableSendAnimType::Default);
    return it == sends.end() ? kConstruction : it->second;
}

engine::RectTransform* DefaultSendTarget(eCollectableType i_Type) {
    if (!CollectableManager::IsInstanceNull())
        if (CollectableUpdater* counter = CollectableManager::Instance().DefaultCollectableTarget(i_Type))
            if (engine::RectTransform* target = counter->MoveTarget())
                return target;
    // The HUD shows the money with the coin counter.
    if (i_Type == eCollectableType::Coin && !HUDManager::IsInstanceNull())
        return HUDManager::Instance().DefaultCoinsTarget();
    // SendRoutine launches nothing when it is given a null target.
    return nullptr;
}

const HapticsData& CollectableSenderBase::Haptics() const {
    static const HapticsData kConstruction;
    const GameConfig* config = GameConfig::Instance();
    return config ? config->HUD.AnimationData.Haptics : kConstruction;
}

void CollectableSenderBase::OnDisable() {
    // Lets the first haptic after re-enabling play at once, whatever m_HapticsCooldownEnd still
    // holds.
    m_IsHapticsCooldown = false;
}

void CollectableSenderBase::StartSend(eCollectableType i_Type, int i_Amount, const SendAnimData& i_Anim,
                                      engine::Ref<engine::RectTransform> i_Origin,
                                      engine::Ref<engine::RectTransform> i_Target,
                                      std::function<void()> i_CompleteCallback) {
    // The callback and amount are stored before the routine starts, because SendRoutine splits
    // m_CollectableAmount and ShareLanded reads both.
    m_SendCompleteCallback = std::move(i_CompleteCallback);
    m_CollectableAmount = i_Amount;
    StartRoutine(SendRoutine(i_Type, i_Anim, i_Origin, i_Target));
}

engine::Routine CollectableSenderBase::SendRoutine(eCollectableType i_Type, SendAnimData i_Anim,
                                                   engine::Ref<engine::RectTransform> i_Origin,
                                                   engine::Ref<engine::RectTransform> i_Target) {
    const eSendAnimMode mode = i_Anim.AnimMode;
    // Refers into the coroutine's own copy of i_Anim. That parameter is taken by value because a
    // caller's reference could dangle after the first wait.
    const BaseAnimData& base = i_Anim.isBurstAnimMode()
                                   ? static_cast<const BaseAnimData&>(i_Anim.BurstAnimMode)
                                   : static_cast<const BaseAnimData&>(i_Anim.LinearAnimMode);
    const SendSplit split = SplitSend(m_CollectableAmount, base);
    m_ReceivedCollectableAmount = 0;
    m_SentCollectableAmount = 0;
    for (int i = 0; i < split.Count; ++i) {
        // Looked up again for each icon, since either element can be destroyed during a wait.
        engine::RectTransform* target = i_Target.Get();
        engine::RectTransform* origin = i_Origin.Get();
        if (!target || !origin)
            break;
        engine::GameObject* object = PoolManager::Instance().Dequeue(
            ePoolType::CollectableUI, std::nullopt, std::nullopt, std::nullopt, &target->transform(), true);
        CollectableUI* icon = object ? object->GetComponent<CollectableUI>() : nullptr;
        if (!icon)
            break;
        icon->Value = i + 1 == split.Count ? split.Last : split.Each;
        icon->Initialize(*origin, i_Type);
        // The sender may be gone by the time the icon lands; the icon still credits its share.
        icon->Send(*target, mode, i_Anim,
                   [self = engine::Ref<CollectableSenderBase>(this)](CollectableUI* landed) {
                       if (CollectableSenderBase* sender = self.Get())
                           sender->collectableMoveComplete(landed);
                   });
        m_SentCollectableAmount += icon->Value;
        OnIconSent(m_SentCollectableAmount);
        // The curve is sampled at i / Count, which never reaches 1: four icons use 0, 0.25, 0.5
        // and 0.75. A product of 0 skips the wait and the next icon leaves straight away.
        const float delay = base.DelayBetween *
                            base.DelayCurve.Evaluate(static_cast<float>(i) / static_cast<float>(split.Count));
        if (delay != 0)
            co_await engine::WaitSeconds(delay);
    }
}

void CollectableSenderBase::collectableMoveComplete(CollectableUI* i_Icon) {
    ShareLanded(i_Icon->Value);
}

void CollectableSenderBase::ShareLanded(int i_Value) {
    m_ReceivedCollectableAmount += i_Value;
    OnShareLanded.Raise(m_ReceivedCollectableAmount == m_CollectableAmount);
    const HapticsData& haptics = Haptics();
    if (m_ReceivedCollectableAmount == m_CollectableAmount) {
        if (m_SendCompleteCallback)
            m_SendCompleteCallback();
        if (haptics.IsPlayHapticsOnReceive)
            playHaptics(haptics.CompleteHaptics);
    } else if (haptics.IsPlayHapticsOnReceive) {
        playHaptics(haptics.ReceivedHaptics);
    }
}

void CollectableSenderBase::playHaptics(eHapticTypes i_Type) {
    const float now = GetWorld().Time().Time();
    // The flag stays set when the window runs out; the time comparison is what lets the next
    // haptic through. Landing and completion haptics share this one window.
    if (m_IsHapticsCooldown && now < m_HapticsCooldownEnd)
        return;
    m_IsHapticsCooldown = true;
    m_HapticsCooldownEnd = now + Haptics().HapticsCooldown;
    if (Managers::IsInstanceNull())
        return;
    if (HapticManager* manager = Managers::Instance().HapticManager.Get())
        manager->Haptic(i_Type, false, true);
}

} // namespace CorvaneSDKSlim::Collectable
