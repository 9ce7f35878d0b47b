#pragma once
// A sound emitter on a scene object. Play() starts its clip (replacing what Play started before);
// PlayOneShot(clip, scale) plays another clip once over whatever plays. A muted source keeps playing
// silently, so unmuting brings the sound back where it would be. Disabling the source stops it.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class AudioClip;

class AudioSource final : public Component {
    BT_COMPONENT(AudioSource)
public:
    const std::shared_ptr<const AudioClip>& Clip() const { return m_clip; }
    void Clip(std::shared_ptr<const AudioClip> clip) { m_clip = std::move(clip); }
    bool Mute() const { return m_mute; }
    void Mute(bool mute);
    // 0 .. 1; values outside are clamped.
    float Volume() const { return m_volume; }
    void Volume(float volume);
    bool Loop() const { return m_loop; }
    void Loop(bool loop) { m_loop = loop; }

    void Play();
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();
    // The clip started by Play() is still playing.
    bool IsPlaying() const;

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct Voice {
        int id;
        float scale;
    };
    float GainFor(float scale) const;
    void ApplyGain();
    void Prune();

    std::shared_ptr<const AudioClip> m_clip;
    bool m_mute = false;
    float m_volume = 1.0f;
    bool m_loop = false;
    int m_voice = 0;
    std::vector<Voice> m_oneShots;
};

} // namespace engine
