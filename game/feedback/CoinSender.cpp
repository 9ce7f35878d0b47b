/*
 * Splits an amount over a fixed number of pooled coins and flies them one after another to a
 * counter. SendCoins takes no amount of its own, so SetCoins has to store it first. SendCoins then
 * picks the target and the animation data and starts SendRoutine, which launches a coin, updates
 * the shown remainder and waits before the next. Each coin's callback passes its share to
 * ShareLanded if the sender still exists.
 */
#include "game/feedback/CoinSender.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/GameConfig.h"
#include "game/feedback/CoinContainer.h"
#include "game/feedback/EarnObjectUI.h"
#include "game/feedback/PoolManager.h"
#include "game/hud/HUDManager.h"

namespace CorvaneSDKSlim::UI {

using Animation::EarnObjectUIAnimData;

void CoinSender::SetRefs() {
    if (!m_CoinIcon)
        m_CoinIcon = gameObject().FindDeepChild<engine::RectTransform>("Coin Icon");
    if (!m_CoinsText)
        m_CoinsText = gameObject().FindDeepChild<engine::Text>("Coin Text");
}

void CoinSender::ShowAmount(int i_Amount) {
    if (engine::Text* text = m_CoinsText.Get())
        text->SetText(std::to_string(i_Amount));
}

void CoinSender::SetCoins(int i_CoinsAmount) {
    m_CollectableAmount = i_CoinsAmount;
    ShowAmount(i_CoinsAmount);
}

const Collectable::HapticsData& CoinSender::Haptics() const {
    // Refilled on each call and returned by reference, so a caller sees the current configuration,
    // and the contents change under a reference it keeps. Without a configuration the default
    // values stand.
    m_Haptics = {};
    if (const GameConfig* config = GameConfig::Instance()) {
        const EarnObjectData& earn = config->HUD.EarnObject;
        m_Haptics.IsPlayHapticsOnReceive = earn.IsPlayHapticsOnReceive;
        m_Haptics.ReceivedHaptics = earn.ReceivedHaptics;
        m_Haptics.CompleteHaptics = earn.EarningCompleteHaptics;
        m_Haptics.HapticsCooldown = earn.HapticsCooldown;
    }
    return m_Haptics;
}

void CoinSender::SendCoins(std::function<void()> i_CompleteCallback) {
    m_SendCompleteCallback = std::move(i_CompleteCallback);
    engine::RectTransform* target = nullptr;
    // An override with no container set falls through to the HUD's default target.
    if (m_IsOverrideTarget && m_CoinsTarget)
        target = m_CoinsTarget->CoinMoveTarget();
    else if (!HUDManager::IsInstanceNull())
        target = HUDManager::Instance().DefaultCoinsTarget();
    const EarnObjectUIAnimData* data = nullptr;
    if (m_CoinSenderType == eCoinSenderType::Override) {
        data = &m_EarnObjectUIAnimData;
    } else if (const GameConfig* config = GameConfig::Instance()) {
        const auto& entries = config->HUD.EarnObject.EarnObjectUIAnimData;
        const auto it = entries.find(m_CoinSenderType);
        // A type without an entry of its own uses the default data.
        data = it != entries.end() ? &it->second : config->HUD.EarnObject.DefaultEarnObjectUIAnimData();
    }
    if (!target || !data)
        return;
    StartRoutine(SendRoutine(*data, target));
}

// The data is taken by value because the routine outlives the call: its copy lives in the
// coroutine frame, and the reference to the chosen mode below points into it across the waits.
engine::Routine CoinSender::SendRoutine(EarnObjectUIAnimData i_Data,
                                        engine::Ref<engine::RectTransform> i_Target) {
    // Both casts give the same base type, so the choice stays a reference to the mode inside the
    // data and copies nothing.
    const Animation::AnimData& base = i_Data.isBurstCircularMode()
                                          ? static_cast<const Animation::AnimData&>(i_Data.BurstMode)
                                          : static_cast<const Animation::AnimData&>(i_Data.LinearMode);
    const int count = base.CoinsNumber;
    m_ReceivedCollectableAmount = 0;
    m_SentCollectableAmount = 0;
    // Must stay ahead of the split below, which divides by the count.
    if (count <= 0)
        co_return;
    // Integer division drops the remainder and the last coin takes it, so the shares add up
    // exactly: 103 over 10 coins is nine of 10 and one of 13. With fewer units than coins, 3 over
    // 5, four coins carry 0 and the last carries 3.
    const int each = m_CollectableAmount / count;
    const int last = each + m_CollectableAmount % count;
    for (int i = 0; i < count; ++i) {
        // Looked up again for every coin, since the target, the icon or the pool may have gone
        // during the wait before it.
        engine::RectTransform* target = i_Target.Get();
        engine::RectTransform* origin = m_CoinIcon.Get();
        if (!target || !origin || PoolManager::IsInstanceNull())
            break;
        engine::GameObject* object = PoolManager::Instance().Dequeue(
            ePoolType::CoinUI, std::nullopt, std::nullopt, std::nullopt, &target->transform(), true);
        Animation::EarnCoinUI* coin = object ? object->GetComponent<Animation::EarnCoinUI>() : nullptr;
        if (!coin)
            break;
        const int cost = i + 1 == count ? last : each;
        coin->SetCoinCost(cost);
        // The sender may be gone by the time the coin lands; the coin still credits its cost.
        coin->Animate(*origin, *target, i_Data.SpawnMode, i_Data,
                      [self = engine::Ref<CoinSender>(this), cost](Animation::EarnObjectUI*) {
                          if (CoinSender* sender = self.Get())
                              sender->ShareLanded(cost);
                      });
        // Counted as the coin leaves, not as it lands: with 103 over 10 coins the text reads 93
        // after the first and 0 after the last.
        m_SentCollectableAmount += cost;
        if (m_IsDecreaseSendAmount)
            ShowAmount(m_CollectableAmount - m_SentCollectableAmount);
        // The curve is sampled from 0 up to, but not including, 1: four coins read it at 0, 0.25,
        // 0.5 and 0.75. Its value scales the base delay, so it can speed up or slow down the
        // stream.
        const float delay = base.DelayBetweenCoins * base.DelayBetweenCoinsCurve.Evaluate(
                                                         static_cast<float>(i) / static_cast<float>(count));
        // Always a wait: with no delay the next coin leaves on the next frame.
        if (delay > 0)
            co_await engine::WaitSeconds(delay);
        else
            co_await engine::NextFrame();
    }
}

} // namespace CorvaneSDKSlim::UI
