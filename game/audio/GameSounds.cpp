/*
 * Connects game events to sounds: while the component is enabled, its handlers are subscribed to
 * the ball, upgrade, level and reward events, and each plays a clip through the sound manager.
 * Sounds that can come in bursts go through Spaced, which keeps a last-played time for each kind.
 */
#include "game/audio/GameSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "game/audio/SoundManager.h"
#include "game/balls/Ball.h"
#include "game/core/GameManagerBase.h"
#include "game/economy/UpgradeBase.h"
#include "game/feedback/CollectableSenderBase.h"

namespace CorvaneSDKSlim {
namespace {

void Play(const GameSoundClips::Clip& clip, float volume) {
    // A clip that was not set, or a missing sound manager, means silence rather than an error.
    if (clip && !SoundManager::IsInstanceNull())
        SoundManager::Instance().PlaySFX(clip, volume);
}

} // namespace

void GameSounds::Start() {
    if (!Clips.music || SoundManager::IsInstanceNull())
        return;
    SoundManager& sound = SoundManager::Instance();
    if (engine::AudioSource* music = sound.MusicSource.Get())
        music->Volume(k_MusicVolume);
    sound.PlayMusic(Clips.music);
}

void GameSounds::OnEnable() {
    Ball::OnBallEarn.Add(this, &GameSounds::OnEarn);
    Ball::OnBallCollided.Add(this, &GameSounds::OnHit);
    Ball::OnBallMerged.Add(this, &GameSounds::OnMerge);
    UpgradeBase::OnPurchased.Add(this, &GameSounds::OnPurchase);
    GameManagerV1::GameManagerBase::OnLevelCompleted.Add(this, &GameSounds::OnLevelCompleted);
    Collectable::CollectableSenderBase::OnShareLanded.Add(this, &GameSounds::OnRewardLanded);
}

// Must mirror OnEnable entry by entry, or a disabled component would go on receiving events.
void GameSounds::OnDisable() {
    Ball::OnBallEarn.Remove(this, &GameSounds::OnEarn);
    Ball::OnBallCollided.Remove(this, &GameSounds::OnHit);
    Ball::OnBallMerged.Remove(this, &GameSounds::OnMerge);
    UpgradeBase::OnPurchased.Remove(this, &GameSounds::OnPurchase);
    GameManagerV1::GameManagerBase::OnLevelCompleted.Remove(this, &GameSounds::OnLevelCompleted);
    Collectable::CollectableSenderBase::OnShareLanded.Remove(this, &GameSounds::OnRewardLanded);
}

void GameSounds::Spaced(const GameSoundClips::Clip& clip, float volume, float gap, double& last) {
    const double now = GetWorld().Time().UnscaledTimeAsDouble();
    // A negative time means not yet played, so the first sound is never held back. With a gap of
    // 0.07, a play at 1.00 s blocks one at 1.05 s.
    if (last >= 0 && now - last < gap)
        return;
    last = now;
    Play(clip, volume);
}

void GameSounds::OnEarn(float) {
    const double before = m_LastTick;
    Spaced(Clips.ticks[m_NextTick], 0.35f, k_TickGap, m_LastTick);
    // A changed time shows that the tick was let through; the pitch moves on only then, so skipped
    // ticks do not use up pitches.
    if (m_LastTick != before)
        m_NextTick = (m_NextTick + 1) % Clips.ticks.size();
}

void GameSounds::OnHit() {
    Spaced(Clips.hit, 0.3f, k_HitGap, m_LastHit);
}

void GameSounds::OnMerge() {
    Play(Clips.merge, 0.8f);
}

void GameSounds::OnPurchase() {
    Play(Clips.purchase, 0.7f);
}

void GameSounds::OnLevelCompleted() {
    Play(Clips.complete, 0.9f);
}

void GameSounds::OnRewardLanded(bool i_Last) {
    // Landing coins borrow the current tick pitch without advancing it, and have their own
    // spacing.
    if (i_Last)
        Play(Clips.reward, 0.8f);
    else
        Spaced(Clips.ticks[m_NextTick], 0.3f, k_LandGap, m_LastLand);
}

} // namespace CorvaneSDKSlim
