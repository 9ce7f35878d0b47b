#pragma once
// --device NAME: the window takes that phone's pixel size and the screen its safe area and density
// (content/config/Devices.json); --device list prints the phones.
#include <filesystem>
#include <optional>

#include "app/Options.h"

namespace app {

// Returns an exit code when the program should stop (the list printed, or a fault said), or
// nothing to go on with the device applied.
std::optional<int> ApplyDeviceOption(Options& options, const std::filesystem::path& contentDir);

} // namespace app
