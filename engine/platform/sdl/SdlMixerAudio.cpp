/*
 * Plays audio clips through SDL_mixer and hands out a voice number for each sound started. Start
 * decodes a clip once through ChunkOf, lets the mixer pick a free channel and records the voice in
 * m_channelVoice. Gain, Stop and IsPlaying turn the voice back into its channel, so a number no
 * longer in that table has no effect.
 */
#include "engine/platform/sdl/SdlMixerAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/SdlApi.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
using namespace sdl_api;
namespace {

int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlMixerAudio> SdlMixerAudio::Open(std::string& what) {
    if (std::string missing; !Library().Load(missing) || !MixerLibrary().Load(missing)) {
        what = "no sound: " + missing;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        what = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        what = std::string("no sound: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Matches the size of m_channelVoice, so a channel number can index it directly.
    Mix_AllocateChannels(kChannels);
    const char* driver = SDL_GetCurrentAudioDriver();
    what = std::string("sound through ") + (driver ? driver : "an unnamed driver");
    return std::unique_ptr<SdlMixerAudio>(new SdlMixerAudio());
}

SdlMixerAudio::SdlMixerAudio() : m_channelVoice(kChannels, 0) {}

SdlMixerAudio::~SdlMixerAudio() {
    // Channels stop before their chunks are freed, and chunks are freed before the mixer closes.
    // Freeing a null chunk, kept for an undecodable clip, does nothing.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : m_chunks)
        Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudio::ChunkOf(const AudioClip& clip) {
    if (auto it = m_chunks.find(clip.Id()); it != m_chunks.end())
        return it->second;
    const auto& bytes = clip.Bytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes the mixer free `rw` itself, even when decoding fails.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        log::Warn("sound \"{}\" cannot be decoded: {}", clip.Name(), Mix_GetError());
    // A clip that cannot be decoded is remembered too, so it is not decoded again at every play.
    m_chunks.emplace(clip.Id(), chunk);
    return chunk;
}

int SdlMixerAudio::Start(const AudioClip& clip, float gain, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk)
        return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels)
        return 0; // every channel busy: the sound is dropped
    // A channel keeps the volume of its previous sound, so it is set at every start.
    Mix_Volume(channel, MixVolume(gain));
    const int voice = m_nextVoice++;
    // Overwrites the voice that last used this channel, so its old number can't control the new
    // sound.
    m_channelVoice[static_cast<size_t>(channel)] = voice;
    return voice;
}

void SdlMixerAudio::Gain(int voice, float gain) {
    if (const int ch = ChannelOf(voice); ch >= 0)
        Mix_Volume(ch, MixVolume(gain));
}

void SdlMixerAudio::Stop(int voice) {
    if (const int ch = ChannelOf(voice); ch >= 0) {
        Mix_HaltChannel(ch);
        m_channelVoice[static_cast<size_t>(ch)] = 0;
    }
}

bool SdlMixerAudio::IsPlaying(int voice) const {
    const int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

} // namespace engine
