/*
 * Picks the back ends for sound, haptics and opening addresses, and installs them globally for as
 * long as the Devices object lives.
 */
#include "app/DeviceSetup.h"

#include <cstdio>
#include <string>

#include "app/Options.h"
#include "engine/platform/sdl/HapticsSdl.h"
#include "engine/platform/sdl/SdlMixerAudio.h"
#include "engine/platform/sdl/UrlOpenerSdl.h"

namespace app {

Devices::Devices(const Options& options) {
    // Screenshot runs are windowed but not played: they stay silent like headless ones.
    if (!options.headless && options.screenshot.empty()) {
        std::string sound, haptics;
        m_mixer = engine::SdlMixerAudio::Open(sound);
        m_rumble = engine::HapticsSdl::Open(haptics);
        m_browser = std::make_unique<engine::UrlOpenerSdl>();
        if (!options.quiet)
            std::fprintf(stderr, "bouncetrack: %s; %s\n", sound.c_str(), haptics.c_str());
    }
    // Each back end falls back by itself: with a sound device but no rumble motor, the mixer is
    // used together with the haptics recorder.
    engine::Audio::Use(m_mixer ? static_cast<engine::AudioBackend*>(m_mixer.get()) : &m_silent);
    engine::Haptics::Use(m_rumble ? static_cast<engine::HapticsBackend*>(m_rumble.get()) : &m_recorder);
    engine::UrlOpener::Use(m_browser ? static_cast<engine::UrlOpenerBackend*>(m_browser.get()) : &m_urls);
}

Devices::~Devices() {
    // The body of a destructor runs before the members are destroyed, so the global pointers are
    // cleared while the back ends still exist.
    engine::Audio::Use(nullptr);
    engine::Haptics::Use(nullptr);
    engine::UrlOpener::Use(nullptr);
}

} // namespace app
