#pragma once
// Haptics on SDL: the rumble motor of the first game controller that has one, else the first haptic
// device that can rumble. Each kind becomes a short rumble of its own strength and length. Built into
// the engine_sdl target (the windowed game), never into tests.
#include <memory>
#include <string>

#include "engine/device/Haptics.h"

namespace engine {

class HapticsSdl final : public HapticsBackend {
public:
    // Null when no attached device can rumble; `what` then says so (or why SDL failed), otherwise
    // names the device.
    static std::unique_ptr<HapticsSdl> Open(std::string& what);
    ~HapticsSdl() override;

    void Play(const HapticRequest& request) override;

private:
    struct Device;
    explicit HapticsSdl(std::unique_ptr<Device> device);
    std::unique_ptr<Device> m_device;
};

} // namespace engine
