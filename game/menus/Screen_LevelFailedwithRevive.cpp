/*
 * Runs the revive countdown as a tween over m_CurrReviveDuration, from which both the circle and
 * the shown number are derived. The offer ends through ReviveSuccess, which continues the level,
 * or GameOver, which ends it; both kill the countdown and close the screen. The video callback
 * only pauses the tween, and ReviveFailed sets it going again.
 */
#include "game/menus/Screen_LevelFailedwithRevive.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/menus/ScreenParts.h"
#include "game/ui/ExtendedButton_RV.h"

namespace CorvaneSDKSlim {

engine::Button* Screen_LevelFailedwithRevive::BackButton() const {
    return m_NoThanks.Get();
}

void Screen_LevelFailedwithRevive::SetRefs() {
    MenuScreenBase::SetRefs();
    m_RVCircle = gameObject().FindDeepChild<engine::Image>("RV Circle");
    m_ReviveTime = gameObject().FindDeepChild<engine::Text>("Revive Time");
    m_ReviveButton = gameObject().FindDeepChild<ExtendedButton_RV>("Revive Button");
    m_NoThanks = gameObject().FindDeepChild<ExtendedButton_FadeAnim>("No Thanks Button");
}

void Screen_LevelFailedwithRevive::OnLoaded(engine::LoadContext& context) {
    MenuScreenBase::OnLoaded(context);
    constexpr const char* me = "Screen_LevelFailedwithRevive";
    RequireChild(context, m_RVCircle, me, "RV Circle", "an Image");
    RequireChild(context, m_ReviveTime, me, "Revive Time", "a Text");
    RequireChild(context, m_ReviveButton, me, "Revive Button", "an ExtendedButton_RV");
    RequireChild(context, m_NoThanks, me, "No Thanks Button", "an ExtendedButton_FadeAnim");
}

void Screen_LevelFailedwithRevive::OnEnable() {
    if (ExtendedButton_RV* revive = m_ReviveButton.Get())
        revive->Setup([this](eRewardVideoCallResult r) { RewardVideoButtonCallback(r); },
                      [this] { ReviveSuccess(); }, [this] { ReviveFailed(); }, k_Placement);
    if (ExtendedButton_FadeAnim* noThanks = m_NoThanks.Get())
        noThanks->Setup(NoThanksTween(), [this] { OnNoThanksButtonClick(); });
    const float total = m_MenuVars().TimeToAllowRevive;
    // The tween reads its start through the getter, so this has to be set before the tween is
    // made.
    m_CurrReviveDuration = total;
    if (engine::Image* circle = m_RVCircle.Get())
        circle->FillAmount(1);
    if (engine::Text* time = m_ReviveTime.Get())
        time->SetText(std::to_string(static_cast<int>(std::ceil(m_CurrReviveDuration))));
    // A countdown left from an earlier opening is dropped first; otherwise two tweens would write
    // the same duration and each could end the level.
    m_CircleTween.Kill(false);
    if (auto* tweens = GetWorld().GetSystem<engine::TweenSystem>()) {
        m_CircleTween = tweens->To(
            this, [this] { return m_CurrReviveDuration; }, [this](float v) { m_CurrReviveDuration = v; },
            0.0f, total);
        m_CircleTween.SetEase(engine::Ease::Linear)
            .SetTarget(*this)
            .OnUpdate([this](float) { OnCountdownUpdate(); })
            .OnComplete([this] { GameOver(); });
    }
    ShowLevelLine(m_LevelNumber);
}

// With a total of 5 and 2.5 left the circle is half full and the number reads 3. A total of 0
// gives an empty circle instead of a division by zero.
void Screen_LevelFailedwithRevive::OnCountdownUpdate() {
    const float total = m_MenuVars().TimeToAllowRevive;
    if (engine::Image* circle = m_RVCircle.Get())
        circle->FillAmount(total > 0 ? m_CurrReviveDuration / total : 0);
    engine::Text* time = m_ReviveTime.Get();
    if (!time)
        return;
    // Rounding up keeps a 1 on show until the time is really out. The text changes once per whole
    // second, and that change is what triggers the pulse.
    const std::string shown = std::to_string(static_cast<int>(std::ceil(m_CurrReviveDuration)));
    if (shown != time->GetText())
        PulseReviveTime();
    time->SetText(shown);
}

void Screen_LevelFailedwithRevive::PulseReviveTime() {
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    engine::Text* time = m_ReviveTime.Get();
    if (!tweens || !time)
        return;
    // The running pulse is ended before the next starts, so two punches do not work on the same
    // scale at once.
    m_PulseTween.Kill(true);
    m_PulseTween = tweens->PunchScale(time->gameObject().transform(), {0.3f, 0.3f, 0}, 0.3f, 4, 0.5f);
}

// Results other than these two leave the countdown running and the buttons as they are.
void Screen_LevelFailedwithRevive::RewardVideoButtonCallback(eRewardVideoCallResult i_Result) {
    if (i_Result == eRewardVideoCallResult::Success) {
        SetButtonsInteractivityOff(true);
        m_CircleTween.Pause();
    } else if (i_Result == eRewardVideoCallResult::OpenedRVConfirmationScreen) {
        SetButtonsInteractivityOff(false);
        m_CircleTween.Pause();
    }
}

void Screen_LevelFailedwithRevive::ReviveSuccess() {
    // The countdown goes first, so it cannot run out and call GameOver on a level that has just
    // been continued.
    m_CircleTween.Kill(false);
    GameManager::Instance().LevelContinue();
    Close();
}

void Screen_LevelFailedwithRevive::ReviveFailed() {
    m_CircleTween.Play();
    SetButtonsInteractivityOn();
}

void Screen_LevelFailedwithRevive::OnNoThanksButtonClick() {
    GameOver();
}

void Screen_LevelFailedwithRevive::GameOver() {
    ResetButtonsState();
    GameManager::Instance().GameOver(true);
    // After a press on no-thanks the tween is still alive; left running, it would complete and end
    // the level a second time.
    m_CircleTween.Kill(false);
    Close();
}

} // namespace CorvaneSDKSlim
