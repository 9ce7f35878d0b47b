#pragma once
// The level-completed screen: the track's reward of 90 coins (no-thanks button), or the reward
// multiplied by the claim control's needle for a rewarded video, with confetti. The one reward paid
// flies to the coin counter; the screen closes 0.5 s after its last coin has landed, or by itself
// once the player has had it in front for AutoCloseDelay real seconds (paying nothing). That time
// stands still while a full-screen ad, a video asked for here, the rate-us pop-up, the
// cross-promotion window or another screen covers it. Once its closing fade is over the switch to the next
// track starts.
#include <optional>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ads/eRewardVideoCallResult.h"
#include "game/config/MenuVariablesEditor.h"
#include "game/menus/MenuScreenBase.h"

namespace CorvaneSDKSlim {

namespace Collectable {
class CollectableSender;
}
class Button_ClaimMoney_RV_2;
class ExtendedButton_FadeAnim;
class UIConfetti;

class Screen_LevelCompleted : public MenuManagerV1::MenuScreenBase {
    BT_COMPONENT(Screen_LevelCompleted)
public:
    using Config = Screen_LevelCompleted_Config;
    static constexpr int k_RewardAmount = 90;
    static constexpr float k_CloseAfterClaim = 0.5f;

    std::vector<engine::Ref<engine::Text>> m_LevelNumber;
    std::vector<engine::Ref<UIConfetti>> m_Confetti;
    engine::Ref<engine::Text> m_NormalAmountMoneyToReceiveText;
    engine::Ref<Button_ClaimMoney_RV_2> m_ClaimRV;
    engine::Ref<ExtendedButton_FadeAnim> m_NoThanks;
    engine::Ref<Collectable::CollectableSender> m_CoinSender; // on the no-thanks button; none pays at once
    int m_NormalAmountMoneyToReceive = 0;

    void SetNormalAmountMoneyToReceive(int i_Amount);

    void SetRefs() override;
    engine::Button* BackButton() const override;
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void Close(bool i_Animate) override;
    using MenuScreenBase::Close;
    void OnScreenCloseEnd() override;
    void OnDisable() override;
    void Update() override;

    // Something in front of the screen: the automatic close waits meanwhile.
    bool IsCovered() const;
    // Real seconds of uncovered time left before the automatic close; below 0 when none is due.
    float AutoCloseLeft() const { return m_AutoCloseLeft; }

private:
    void onRVButtonCallback(eRewardVideoCallResult i_Result);
    void onRVClaimSuccess();
    void onRVClaimFailed();
    void OnNoThanksButtonClick();
    void onClaimFinished();
    void PlayConfetti();
    void CloseAfter(engine::Tween& i_Slot, float i_Seconds);
    void LiftHUD();
    void LowerHUD();
    // The reward is paid: the automatic close is dropped and no button pays again.
    void OnPaid(Collectable::CollectableSender* i_Sender);
    bool IsRewardInFlight() const { return m_IsPaid && !m_IsLanded; }

    float m_AutoCloseLeft = -1;
    engine::Tween m_ClaimClose;
    // A rewarded video asked for here has not answered yet.
    bool m_IsWaitingForVideo = false;
    bool m_IsPaid = false;
    bool m_IsLanded = false;
    // A close asked for while the reward flies: it comes once the coins have landed.
    bool m_IsCloseDeferred = false;
    engine::Ref<Collectable::CollectableSender> m_PayingSender;
    // Set when the screen opens, spent by the one switch its closing starts.
    bool m_SwitchPending = false;
    // The HUD canvas' own drawing order while it is lifted over the screen.
    std::optional<int> m_HUDSortingOrder;
};

} // namespace CorvaneSDKSlim
