#pragma once
// The level-completed screen: the track's reward of 90 coins (no-thanks button), or the reward
// multiplied by the claim control's needle for a rewarded video, with confetti. The reward flies to
// the coin counter; the screen closes 0.5 s after its last coin has landed, or by itself after AutoCloseDelay
// real seconds (paying nothing); once its closing fade is over the switch to the next track starts.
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
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void Close(bool i_Animate) override;
    using MenuScreenBase::Close;
    void OnScreenCloseEnd() override;
    void OnDisable() override;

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

    engine::Tween m_AutoClose;
    engine::Tween m_ClaimClose;
    // Set when the screen opens, spent by the one switch its closing starts.
    bool m_SwitchPending = false;
    // The HUD canvas' own drawing order while it is lifted over the screen.
    std::optional<int> m_HUDSortingOrder;
};

} // namespace CorvaneSDKSlim
