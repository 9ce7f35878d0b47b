#pragma once
// Sound through SDL2_mixer: each voice is a mixer channel playing a decoded chunk. Built into the
// engine_sdl target (the windowed game), never into tests.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerAudio final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // Null when no audio device can be opened; `what` then says why, otherwise describes the device.
    static std::unique_ptr<SdlMixerAudio> Open(std::string& what);
    ~SdlMixerAudio() override;

    int Start(const AudioClip& clip, float gain, bool loop) override;
    void Gain(int voice, float gain) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

private:
    SdlMixerAudio();
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    // The channel a voice plays on, -1 once a newer voice has it (or it never started).
    int ChannelOf(int voice) const {
        if (voice <= 0)
            return -1;
        const auto it = std::find(m_channelVoice.begin(), m_channelVoice.end(), voice);
        return it == m_channelVoice.end() ? -1 : static_cast<int>(it - m_channelVoice.begin());
    }

    // Decoded once per clip; freed before the device closes.
    std::unordered_map<std::uint64_t, Mix_Chunk*> m_chunks;
    // Which voice each channel plays; a channel taken by a newer voice no longer answers for the old.
    std::vector<int> m_channelVoice;
    int m_nextVoice = 1;
};

} // namespace engine
