// SdlMixerAudio in the browser build, where SDL2_mixer has no build: SDL2's own audio device
// (Web Audio underneath) and a small mixer of our own. Clips are decoded once (SDL_LoadWAV) and
// converted to the device's format; the device's callback adds up the playing channels, each at
// its gain, clamped to 16 bits. Browsers start the audio only after a tap or a key, so the page
// resumes SDL's audio context on the first one (web/pre.js); sounds started before play silently.
#include "engine/platform/sdl/SdlMixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

// The decoded clip: 16-bit stereo frames at the device's rate.
struct Mix_Chunk {
    std::vector<std::int16_t> samples;
};

namespace engine {
namespace {

struct Channel {
    const Mix_Chunk* chunk = nullptr;
    std::size_t position = 0; // in samples
    float gain = 1;
    bool loop = false;
};

struct Device {
    SDL_AudioDeviceID id = 0;
    SDL_AudioSpec spec{};
    Channel channels[SdlMixerAudio::kChannels];
};

Device g_device;

void Mix(void*, Uint8* stream, int length) {
    auto* out = reinterpret_cast<std::int16_t*>(stream);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    std::fill(out, out + count, std::int16_t{0});
    for (Channel& c : g_device.channels) {
        if (!c.chunk)
            continue;
        const auto& samples = c.chunk->samples;
        for (std::size_t i = 0; i < count && c.chunk; ++i) {
            if (c.position >= samples.size()) {
                if (!c.loop || samples.empty()) {
                    c.chunk = nullptr;
                    break;
                }
                c.position = 0;
            }
            const float mixed =
                static_cast<float>(out[i]) + static_cast<float>(samples[c.position++]) * c.gain;
            out[i] = static_cast<std::int16_t>(std::clamp(mixed, -32768.0f, 32767.0f));
        }
    }
}

} // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(std::string& what) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        what = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Mix;
    g_device.id = SDL_OpenAudioDevice(nullptr, 0, &want, &g_device.spec, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (g_device.id == 0) {
        what = std::string("no sound: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(g_device.id, 0);
    what = "sound through the browser's Web Audio, from the first tap";
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio());
}

SdlMixerAudio::SdlMixerAudio() : m_channelVoice(kChannels, 0) {}

SdlMixerAudio::~SdlMixerAudio() {
    SDL_CloseAudioDevice(g_device.id);
    g_device = Device{};
    for (auto& [id, chunk] : m_chunks)
        delete chunk;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::ChunkOf(const AudioClip& clip) {
    if (auto it = m_chunks.find(clip.Id()); it != m_chunks.end())
        return it->second;
    const auto& bytes = clip.Bytes();
    Mix_Chunk* chunk = nullptr;
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw && SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2,
                              g_device.spec.freq) >= 0) {
            std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                                      static_cast<std::size_t>(cvt.len_mult));
            std::copy(data, data + length, buffer.begin());
            cvt.buf = buffer.data();
            cvt.len = static_cast<int>(length);
            if (SDL_ConvertAudio(&cvt) == 0) {
                chunk = new Mix_Chunk;
                const auto* s = reinterpret_cast<const std::int16_t*>(buffer.data());
                chunk->samples.assign(s, s + cvt.len_cvt / static_cast<int>(sizeof(std::int16_t)));
            }
        }
        SDL_FreeWAV(data);
    }
    if (!chunk)
        log::Warn("sound \"{}\" cannot be decoded: {}", clip.Name(), SDL_GetError());
    // A clip that cannot be decoded is remembered too, so it is not decoded again at every play.
    m_chunks.emplace(clip.Id(), chunk);
    return chunk;
}

int SdlMixerAudio::Start(const AudioClip& clip, float gain, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk)
        return 0;
    SDL_LockAudioDevice(g_device.id);
    int channel = -1;
    for (int i = 0; i < kChannels; ++i)
        if (!g_device.channels[i].chunk) {
            channel = i;
            break;
        }
    if (channel >= 0)
        g_device.channels[channel] = Channel{chunk, 0, std::clamp(gain, 0.0f, 1.0f), loop};
    SDL_UnlockAudioDevice(g_device.id);
    if (channel < 0)
        return 0; // every channel busy: the sound is dropped
    const int voice = m_nextVoice++;
    m_channelVoice[static_cast<size_t>(channel)] = voice;
    return voice;
}

void SdlMixerAudio::Gain(int voice, float gain) {
    if (const int ch = ChannelOf(voice); ch >= 0) {
        SDL_LockAudioDevice(g_device.id);
        g_device.channels[ch].gain = std::clamp(gain, 0.0f, 1.0f);
        SDL_UnlockAudioDevice(g_device.id);
    }
}

void SdlMixerAudio::Stop(int voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) {
        SDL_LockAudioDevice(g_device.id);
        g_device.channels[ch].chunk = nullptr;
        SDL_UnlockAudioDevice(g_device.id);
        m_channelVoice[static_cast<size_t>(ch)] = 0;
    }
}

bool SdlMixerAudio::IsPlaying(int voice) const {
    const int ch = ChannelOf(voice);
    if (ch < 0)
        return false;
    SDL_LockAudioDevice(g_device.id);
    const bool playing = g_device.channels[ch].chunk != nullptr;
    SDL_UnlockAudioDevice(g_device.id);
    return playing;
}

} // namespace engine
