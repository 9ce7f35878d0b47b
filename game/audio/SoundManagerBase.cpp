/*
 * Plays music and effects on optional audio sources and keeps their mute state in step with
 * storage. The stored switches are the single truth: the setters write there, and
 * UpdateAudioSourcesMuteState reads them back and applies them. A missing source makes its play
 * call do nothing.
 */
#include "game/audio/SoundManagerBase.h"

#include "engine/audio/AudioSource.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManagerBase.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim::SoundManagerV1 {

using GameManagerV1::GameManagerBase;

void SoundManagerBase::OnAwakeEvent() {
    // The singleton's own awake step runs before the stored switches are applied.
    Singleton<SoundManager>::OnAwakeEvent();
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::OnEnable() {
    // OnDisable removes this same pair, so the event keeps no pointer to a disabled manager.
    GameManagerBase::OnGameReset.Add(this, &SoundManagerBase::OnGameReset);
}

void SoundManagerBase::OnDisable() {
    GameManagerBase::OnGameReset.Remove(this, &SoundManagerBase::OnGameReset);
}

bool SoundManagerBase::IsMusicMuted() const {
    return StorageManager::Instance().IsMusicMuted();
}
// Only stores the switch; SetMusicMute also applies it to the source.
void SoundManagerBase::IsMusicMuted(bool value) {
    StorageManager::Instance().IsMusicMuted(value);
}
bool SoundManagerBase::IsSFXMuted() const {
    return StorageManager::Instance().IsSFXMuted();
}
void SoundManagerBase::IsSFXMuted(bool value) {
    StorageManager::Instance().IsSFXMuted(value);
}

void SoundManagerBase::UpdateAudioSourcesMuteState() {
    if (MusicSource)
        MusicSource->Mute(IsMusicMuted());
    if (SFXUIAudioSource) {
        const bool muted = IsSFXMuted();
        SFXUIAudioSource->Mute(muted);
        if (SFXGameAudioSource)
            SFXGameAudioSource->Mute(muted);
    }
}

void SoundManagerBase::OnGameReset() {}

void SoundManagerBase::PlayUIClickSound() {
    if (SFXUIAudioSource)
        SFXUIAudioSource->PlayOneShot(UIClickSFX);
}

void SoundManagerBase::PlaySFX(const std::shared_ptr<const engine::AudioClip>& i_AudioClip,
                               float i_VolumeScale) {
    // A scale of zero, below zero or NaN fails this test and plays nothing.
    if (i_VolumeScale > 0 && SFXGameAudioSource)
        SFXGameAudioSource->PlayOneShot(i_AudioClip, i_VolumeScale);
}

void SoundManagerBase::PlayMusic(const std::shared_ptr<const engine::AudioClip>& i_AudioClip) {
    if (MusicSource)
        MusicSource->Clip(i_AudioClip);
    PlayMusic();
}

void SoundManagerBase::PlayMusic() {
    if (MusicSource)
        MusicSource->Play();
}

void SoundManagerBase::ToggleMusicMute() {
    SetMusicMute(!IsMusicMuted());
}

void SoundManagerBase::SetMusicMute(bool i_IsMute) {
    // Storage is written first because the update reads the switch from there; the other way
    // round, the source would get the old value.
    IsMusicMuted(i_IsMute);
    UpdateAudioSourcesMuteState();
}

void SoundManagerBase::ToggleSFXMute() {
    SetSFXMute(!IsSFXMuted());
}

void SoundManagerBase::SetSFXMute(bool i_IsMute) {
    IsSFXMuted(i_IsMute);
    UpdateAudioSourcesMuteState();
}

} // namespace CorvaneSDKSlim::SoundManagerV1
