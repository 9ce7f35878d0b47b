#pragma once
// Music, game effects and interface effects, each on its own audio source, and the player's two
// mute switches, which live in storage so they hold across restarts and are applied at start-up.
#include <memory>

#include "engine/scene/Object.h"
#include "game/core/Singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace CorvaneSDKSlim {

class SoundManager;

namespace SoundManagerV1 {

class SoundManagerBase : public Singleton<SoundManager> {
public:
    // Optional.
    engine::Ref<engine::AudioSource> MusicSource;
    engine::Ref<engine::AudioSource> SFXGameAudioSource;
    engine::Ref<engine::AudioSource> SFXUIAudioSource;
    std::shared_ptr<const engine::AudioClip> UIClickSFX;

    bool IsMusicMuted() const;
    void IsMusicMuted(bool value);
    bool IsSFXMuted() const;
    void IsSFXMuted(bool value);

    virtual void OnGameReset();
    virtual void PlayUIClickSound();
    // Plays nothing unless the scale is above 0.
    virtual void PlaySFX(const std::shared_ptr<const engine::AudioClip>& i_AudioClip, float i_VolumeScale);
    virtual void PlayMusic(const std::shared_ptr<const engine::AudioClip>& i_AudioClip);
    virtual void PlayMusic();
    virtual void ToggleMusicMute();
    virtual void SetMusicMute(bool i_IsMute);
    virtual void ToggleSFXMute();
    virtual void SetSFXMute(bool i_IsMute);

    // Applies the stored switches to the sources: the music source follows the music switch, and
    // both effect sources follow the effects switch.
    void UpdateAudioSourcesMuteState();

    void Start() override {}
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnAwakeEvent() override;
};

} // namespace SoundManagerV1
} // namespace CorvaneSDKSlim
