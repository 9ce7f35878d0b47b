#pragma once
// Where sounds go. Audio sources start voices on the installed back end:
//   - SilentAudio (SilentAudio.h) plays nothing and keeps what was started (headless runs, tests),
//   - SdlMixerAudio (SdlMixerAudio.h) plays through SDL2_mixer (the windowed game).
// Until a back end is installed a silent one stands in, so a source never meets a missing device.
namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts `clip` at `gain` (0 silent .. 1 full). Returns the voice (above 0), or 0 when it could
    // not start (no free channel, a clip the device cannot decode): a dropped sound, never an error.
    virtual int Start(const AudioClip& clip, float gain, bool loop) = 0;
    // Changes the gain of a voice that still plays; a finished voice is ignored.
    virtual void Gain(int voice, float gain) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
};

class SilentAudio;

class Audio {
public:
    // Installs the back end sources play on (not owned); null goes back to the silent stand-in.
    static void Use(AudioBackend* backend);
    static AudioBackend& Backend();
    static SilentAudio& StandIn();
};

} // namespace engine
