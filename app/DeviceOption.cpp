/*
 * Looks up the phone named by --device and applies its profile, reading the profile file only when
 * the option was given. The phone's size replaces options.width and options.height, so it wins
 * over --width and --height, and it has to be applied before the window is made.
 */
#include "app/DeviceOption.h"

#include <iostream>

#include "game/ui/DeviceProfiles.h"

namespace app {

std::optional<int> ApplyDeviceOption(Options& options, const std::filesystem::path& contentDir) {
    if (options.device.empty())
        return std::nullopt;
    CorvaneSDKSlim::DeviceProfiles devices;
    std::vector<engine::json::Error> errors;
    if (!CorvaneSDKSlim::LoadDeviceProfiles(contentDir / CorvaneSDKSlim::kDevicesFile, devices, errors)) {
        for (const auto& e : errors)
            std::cerr << "bouncetrack: --device: " << e.What() << "\n";
        return 1;
    }
    // Tested before the lookup, so "list" is reserved and cannot select a phone of that name.
    if (options.device == "list") {
        std::cout << devices.List();
        return 0;
    }
    const CorvaneSDKSlim::DeviceProfile* device = devices.Find(options.device);
    if (!device) {
        std::cerr << "bouncetrack: --device: no device named '" << options.device
                  << "'; 'bouncetrack --device list' prints them\n";
        return 2;
    }
    options.width = device->Width;
    options.height = device->Height;
    CorvaneSDKSlim::ApplyDeviceProfile(*device);
    return std::nullopt;
}

} // namespace app
