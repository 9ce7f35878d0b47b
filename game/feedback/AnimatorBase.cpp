/*
 * Drives one tween through the life of its component. StartAnimation ends the previous tween, asks
 * the derived class for a new one and applies the shared settings to it. Resets go through the
 * virtual ResetValues, so a derived class can restore its own start value after the stop.
 */
#include "game/feedback/AnimatorBase.h"

#include <algorithm>
#include <random>

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameManagerBase.h"
#include "game/feedback/CollectableManager.h"

namespace CorvaneSDKSlim::Animation {

void AnimatorBase::Awake() {
    // Drawn once on waking, so an animator keeps its offset over restarts while several of them
    // run out of step.
    if (RandomStartTime)
        StartTime =
            std::uniform_real_distribution<float>(0, 1)(Collectable::CollectableManager::VisualRandom());
}

void AnimatorBase::OnEnable() {
    GameManagerV1::GameManagerBase::OnGameReset.Add(this, &AnimatorBase::OnGameReset);
    // Comes before the start, so an animation played on enabling begins from the start value.
    ResetValues();
    if (PlayOnEnable)
        StartAnimation();
}

void AnimatorBase::OnDisable() {
    GameManagerV1::GameManagerBase::OnGameReset.Remove(this, &AnimatorBase::OnGameReset);
    StopAnimation();
}

void AnimatorBase::StartAnimation() {
    Tween.Kill(true);
    m_IsPlaying = true;
    auto* tweens = GetWorld().GetSystem<engine::TweenSystem>();
    if (!tweens)
        return;
    Tween = MakeTween(*tweens);
    Tween.SetEase(Ease).SetRelative(TweensRelative()).SetIgnoreTimeScale(UpdateFrameIndependant);
    if (UsingLoops())
        Tween.SetLoops(LoopCount, LoopType);
    SetId(Tween);
    // The fraction is turned into time: 0.25 of a 2 second duration starts at 0.5. The ends 0 and
    // 1 are left out.
    if (StartTime > 0 && StartTime < 1)
        Tween.Goto(StartTime * Duration, true);
}

void AnimatorBase::SetId(engine::Tween& i_Tween) {
    if (FinalID() != k_NoId)
        i_Tween.SetId(FinalID());
}

void AnimatorBase::StopAnimation() {
    m_IsPlaying = false;
    Tween.Kill(true);
}

void AnimatorBase::ResetValues() {
    StopAnimation();
}

void AnimatorBase::RestartAnimation() {
    ResetValues();
    StartAnimation();
}

void AnimatorBase::PauseAnimation() {
    // Leaves m_IsPlaying as it was, so a paused animation still counts as playing.
    Tween.Pause();
}

void AnimatorBase::ContinueAnimation() {
    Tween.Play();
}

std::vector<std::pair<std::string_view, int>> AnimatorBase::TweenIDsList() {
    return {{"Example", TweenIDs::Example},
            {"RateUsRays", TweenIDsBase::RateUsRays},
            {"NoKillOnReset", TweenIDsBase::NoKillOnReset},
            {"Default", TweenIDsBase::Default}};
}

void AnimatorBase::OnGameReset() {
    const auto& keep = TweenIDsBase::IdsBase;
    if (std::find(keep.begin(), keep.end(), FinalID()) == keep.end())
        ResetValues();
}

} // namespace CorvaneSDKSlim::Animation
