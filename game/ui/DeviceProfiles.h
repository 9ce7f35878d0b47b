#pragma once
// Phones a desktop can stand in for during development (content/config/Devices.json): the window
// takes the phone's pixel size, the screen reports its safe area and density, so every panel can be
// checked against a notch without the phone.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/ConfigTypes.h"

namespace CorvaneSDKSlim {

struct DeviceProfile {
    std::string Name;
    int Width = 0;
    int Height = 0;
    float DPI = 0;
    // Pixels clear of the notch and corners from the left, bottom, right and top edges.
    engine::Vec4 SafeAreaInsets{0, 0, 0, 0};
    static void Fields(engine::FieldList<DeviceProfile>& f);
};

struct DeviceProfiles {
    std::vector<DeviceProfile> Devices;
    static void Fields(engine::FieldList<DeviceProfiles>& f);

    const DeviceProfile* Find(std::string_view i_Name) const;
    // One line per device: name, pixel size, density and insets.
    std::string List() const;
};

inline constexpr const char* kDevicesFile = "config/Devices.json";

// Reads the profiles; faults (a missing file, bad fields, a size below 16 pixels, insets that
// leave no screen, two devices of one name) go to `o_Errors` with file and JSON path.
bool LoadDeviceProfiles(const std::filesystem::path& i_File, DeviceProfiles& o_Profiles,
                        std::vector<engine::json::Error>& o_Errors);

// The screen as that device shows it: its safe-area insets and density (the window size is the
// host's to set).
void ApplyDeviceProfile(const DeviceProfile& i_Device);

} // namespace CorvaneSDKSlim
