/*
 * Shows one hint at a time by driving shared interface objects: a hand, a background and, for
 * clicks, a mask. Both Create methods first call KillTutorial, which ends the old hint's sweep and
 * timer, then place the hand and switch the objects on. World positions are converted once, at
 * creation, so a shown hint does not follow later camera movement. The handles for the sweep, the
 * fade and the delayed hide keep what a later hint or a dismissal must cancel.
 */
#include "game/tutorials/TutorialManager.h"

#include "engine/prefs/PrefsStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimator.h"
#include "game/hud/HUDManager.h"
#include "game/tutorials/TutorialKeys.h"

namespace CorvaneSDKSlim {

namespace {

void SetShown(engine::Component* i_Component, bool i_Shown) {
    if (i_Component)
        i_Component->gameObject().SetActive(i_Shown);
}

engine::Vec2 ToInterface(const engine::Vec3& i_World) {
    return HUDManager::Instance().WorldToUIPosition(i_World);
}

} // namespace

bool TutorialManager::DidIFinishTheTutorial() {
    return engine::Prefs::GetInt(TutorialKeys::CameraDragTutorial, 0) > 0;
}

void TutorialManager::FadeBackground(float i_Alpha) {
    // One fade at a time: two running on the same image would both write its colour. The new fade
    // starts from whatever colour the old one left.
    m_BackgroundFade.Kill();
    engine::Image* bg = m_TutorialBG.Get();
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!bg || !tweens)
        return;
    m_BackgroundFade = tweens->Fade(
        bg, [bg] { return bg->GetColor(); }, [bg](engine::Color c) { bg->SetColor(c); }, i_Alpha, 0.5f);
}

void TutorialManager::KillTutorial() {
    m_TutorialSequence.Kill();
    // Without this, a drag hint's two-second call could come due during the next hint and hide its
    // background.
    m_BackgroundHide.Kill();
    SetShown(m_TutorialHand.Get(), false);
    FadeBackground(0);
    SetShown(m_TutorialBG.Get(), false);
}

void TutorialManager::CreateDragTutorial(const engine::Vec3& i_FirstPosition,
                                         const engine::Vec3& i_SecondPosition, std::string_view) {
    KillTutorial();
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens)
        return;
    FadeBackground(0.3f);
    // The background darkens only briefly; the hand keeps sweeping.
    m_BackgroundHide =
        tweens
            ->DelayedCall(2,
                          [this] {
                              // At normal speed the background reaches 0.3 after 0.5 seconds,
                              // starts back at 2 and is switched off at about 2.5. The switch-off
                              // waits for the fade to complete, as doing it here would cut the
                              // fade short.
                              FadeBackground(0);
                              m_BackgroundFade.OnComplete([this] { SetShown(m_TutorialBG.Get(), false); });
                          })
            .SetIgnoreTimeScale()
            .SetTarget(*this);
    const engine::Vec2 from = ToInterface(i_FirstPosition);
    const engine::Vec2 to = ToInterface(i_SecondPosition);
    SetShown(m_TutorialHand.Get(), true);
    SetShown(m_TutorialBG.Get(), true);
    engine::RectTransform* hand = m_TutorialHand.Get();
    if (!hand)
        return;
    hand->AnchoredPosition(from);
    m_TutorialSequence = tweens->CreateSequence();
    m_TutorialSequence.Append(tweens->To(
        hand, [hand] { return hand->AnchoredPosition(); },
        [hand](engine::Vec2 v) { hand->AnchoredPosition(v); }, to, m_DragTutorialDuration));
    // A count of -1 loops without end, and Restart jumps back to the first position before each
    // sweep, so the hand moves until KillTutorial.
    m_TutorialSequence.SetLoops(-1, engine::LoopType::Restart);
}

void TutorialManager::CreateClickTutorial(const engine::Vec3& i_Position, std::string_view, bool i_IsFast) {
    KillTutorial();
    SetShown(m_TutorialHand.Get(), true);
    SetShown(m_TutorialBG.Get(), true);
    const engine::Vec2 at = ToInterface(i_Position);
    if (engine::RectTransform* hand = m_TutorialHand.Get())
        hand->AnchoredPosition(at);
    SetShown(m_ToExitPointArrow.Get(), false);
    SetShown(m_ToMergeArrow.Get(), false);
    if (engine::RectTransform* mask = m_SpriteMask_1.Get()) {
        mask->gameObject().SetActive(true);
        mask->AnchoredPosition(at);
    }
    if (engine::UIAnimator* animator = m_TutorialHandAnimator.Get())
        animator->Play(i_IsFast ? "Tutorial Fast Click" : "Tutorial Hand");
}

} // namespace CorvaneSDKSlim
