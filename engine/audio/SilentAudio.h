#pragma once
// The back end of headless runs and tests: nothing is heard, every start is kept. A looping voice
// plays until it is stopped; a one-shot voice has nothing to wait for and is over at once.
#include <cstddef>
#include <deque>
#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudio final : public AudioBackend {
public:
    // A long run starts many sounds; only the latest kLimit are kept, Count() counts them all.
    static constexpr std::size_t kLimit = 1024;

    struct Started {
        int voice;
        std::string clip;
        float gain;
        bool loop;
    };

    int Start(const AudioClip& clip, float gain, bool loop) override;
    void Gain(int voice, float gain) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;

    const std::deque<Started>& Starts() const { return m_starts; }
    std::size_t Count() const { return m_count; }
    // The gain of a looping voice that still plays; -1 for any other.
    float GainOf(int voice) const;
    void Clear();

private:
    std::deque<Started> m_starts;
    std::size_t m_count = 0;
    int m_nextVoice = 1;
    std::map<int, float> m_looping;
};

} // namespace engine
