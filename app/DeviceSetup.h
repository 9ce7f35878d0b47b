#pragma once
// Sound and haptics for a run. A headless or screenshot run is silent and records haptic requests;
// a windowed run plays through SDL2_mixer and rumbles a device that has a motor. A machine without a
// sound device or a rumble motor falls back to the silent and recording back ends, and says so:
// neither stops the game. Addresses the game opens go to the desktop in a played window and are
// recorded otherwise.
#include <memory>

#include "engine/audio/SilentAudio.h"
#include "engine/device/Haptics.h"
#include "engine/device/UrlOpener.h"

namespace engine {
class SdlMixerAudio;
class HapticsSdl;
class UrlOpenerSdl;
} // namespace engine

namespace app {

struct Options;

// Installs the back ends while it lives; declare it before the world, so the world's audio sources
// are gone before their back end is.
class Devices {
public:
    explicit Devices(const Options& options);
    ~Devices();
    Devices(const Devices&) = delete;
    Devices& operator=(const Devices&) = delete;

private:
    engine::SilentAudio m_silent;
    engine::HapticsRecorder m_recorder;
    std::unique_ptr<engine::SdlMixerAudio> m_mixer;
    std::unique_ptr<engine::HapticsSdl> m_rumble;
    // Addresses open in the desktop only in a played window; other runs record them.
    engine::UrlRecorder m_urls;
    std::unique_ptr<engine::UrlOpenerSdl> m_browser;
};

} // namespace app
