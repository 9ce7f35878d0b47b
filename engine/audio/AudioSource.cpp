/*
 * Keeps track of the voices one source has started on the current back end: one for Play and a
 * list for one-shots. Volume and mute changes are pushed to these voices at once, and Stop ends
 * them all.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine {

void AudioSource::Mute(bool mute) {
    m_mute = mute;
    ApplyGain();
}

void AudioSource::Volume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyGain();
}

// A scale can raise a quiet source, but the product stops at 1: volume 0.5 with scale 3 gives 1,
// with scale 0.5 it gives 0.25.
float AudioSource::GainFor(float scale) const {
    return m_mute ? 0.0f : std::clamp(m_volume * scale, 0.0f, 1.0f);
}

void AudioSource::ApplyGain() {
    AudioBackend& backend = Audio::Backend();
    if (m_voice)
        backend.Gain(m_voice, GainFor(1.0f));
    Prune();
    for (const Voice& v : m_oneShots)
        backend.Gain(v.id, GainFor(v.scale));
}

void AudioSource::Prune() {
    AudioBackend& backend = Audio::Backend();
    std::erase_if(m_oneShots, [&](const Voice& v) { return !backend.IsPlaying(v.id); });
}

void AudioSource::Play() {
    AudioBackend& backend = Audio::Backend();
    if (m_voice)
        backend.Stop(m_voice);
    // Without a clip the old voice has still been stopped, and 0 marks that there is none.
    m_voice = m_clip ? backend.Start(*m_clip, GainFor(1.0f), m_loop) : 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip)
        return;
    // Pruning at each start keeps finished voices from piling up in the list.
    Prune();
    if (const int voice = Audio::Backend().Start(*clip, GainFor(volumeScale), false))
        m_oneShots.push_back({voice, volumeScale});
}

void AudioSource::Stop() {
    AudioBackend& backend = Audio::Backend();
    if (m_voice)
        backend.Stop(m_voice);
    m_voice = 0;
    for (const Voice& v : m_oneShots)
        backend.Stop(v.id);
    m_oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    return m_voice && Audio::Backend().IsPlaying(m_voice);
}

} // namespace engine
