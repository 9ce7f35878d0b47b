/*
 * Holds the process-wide choice of back end and the silent one that stands in when none is
 * installed. The silent one numbers and logs each start but remembers only looping voices, with
 * their gain, so a one-shot counts as finished as soon as it starts.
 */
#include "engine/audio/SilentAudio.h"

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

AudioBackend* g_audioBackend = nullptr;

} // namespace

// The pointer is not owned: call Use(nullptr) before the back end is destroyed.
void Audio::Use(AudioBackend* backend) {
    g_audioBackend = backend;
}

AudioBackend& Audio::Backend() {
    return g_audioBackend ? *g_audioBackend : StandIn();
}

SilentAudio& Audio::StandIn() {
    static SilentAudio silent;
    return silent;
}

int SilentAudio::Start(const AudioClip& clip, float gain, bool loop) {
    const int voice = m_nextVoice++;
    ++m_count;
    if (m_starts.size() == kLimit)
        m_starts.pop_front();
    m_starts.push_back({voice, clip.Name(), gain, loop});
    if (loop)
        m_looping[voice] = gain;
    return voice;
}

void SilentAudio::Gain(int voice, float gain) {
    if (auto it = m_looping.find(voice); it != m_looping.end())
        it->second = gain;
}

void SilentAudio::Stop(int voice) {
    m_looping.erase(voice);
}

bool SilentAudio::IsPlaying(int voice) const {
    return m_looping.count(voice) != 0;
}

float SilentAudio::GainOf(int voice) const {
    auto it = m_looping.find(voice);
    return it == m_looping.end() ? -1.0f : it->second;
}

// m_nextVoice goes on counting, so a voice number from before the clear does not come to mean a
// new sound.
void SilentAudio::Clear() {
    m_starts.clear();
    m_count = 0;
    m_looping.clear();
}

} // namespace engine
