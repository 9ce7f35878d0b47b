#pragma once
// The revive offer after a failed level: a rewarded video within a countdown (a filled circle and
// a pulsing number of seconds) continues the level; the no-thanks button or the countdown running
// out ends it. The countdown pauses while a video or its confirmation is up.
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/eRewardVideoCallResult.h"
#include "game/menus/MenuScreenBase.h"

namespace CorvaneSDKSlim {

class ExtendedButton_FadeAnim;
class ExtendedButton_RV;

class Screen_LevelFailedwithRevive : public MenuManagerV1::MenuScreenBase {
    BT_COMPONENT(Screen_LevelFailedwithRevive)
public:
    static constexpr const char* k_Placement = "LevelFailedRevive_ReviveRV";

    std::vector<engine::Ref<engine::Text>> m_LevelNumber;
    engine::Ref<engine::Image> m_RVCircle;
    engine::Ref<engine::Text> m_ReviveTime;
    engine::Ref<ExtendedButton_RV> m_ReviveButton;
    engine::Ref<ExtendedButton_FadeAnim> m_NoThanks;
    engine::Tween m_CircleTween;
    float m_CurrReviveDuration = 0;

    void SetRefs() override;
    engine::Button* BackButton() const override;
    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    // Ends the offer: the level is over for good.
    void GameOver();

private:
    void RewardVideoButtonCallback(eRewardVideoCallResult i_Result);
    void ReviveSuccess();
    void ReviveFailed();
    void OnNoThanksButtonClick();
    void OnCountdownUpdate();
    void PulseReviveTime();

    engine::Tween m_PulseTween;
};

} // namespace CorvaneSDKSlim
