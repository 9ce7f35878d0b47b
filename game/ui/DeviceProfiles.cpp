/*
 * Reads a list of simulated devices, checks it and applies one of them to the screen.
 * LoadDeviceProfiles fills a local record, tests every device in it and hands the record over only
 * when all of them pass. A caller can then pick a device by name with Find and give it to
 * ApplyDeviceProfile.
 */
#include "game/ui/DeviceProfiles.h"

#include <cstdio>

#include "engine/device/Screen.h"
#include "game/config/ConfigLoader.h"

namespace CorvaneSDKSlim {

void DeviceProfile::Fields(engine::FieldList<DeviceProfile>& f) {
    f.Add("Name", &DeviceProfile::Name);
    f.Add("Width", &DeviceProfile::Width).Range(16, 8192);
    f.Add("Height", &DeviceProfile::Height).Range(16, 8192);
    f.Add("DPI", &DeviceProfile::DPI).Range(0.0f, 2000.0f);
    f.Add("SafeAreaInsets", &DeviceProfile::SafeAreaInsets);
}

void DeviceProfiles::Fields(engine::FieldList<DeviceProfiles>& f) {
    f.Add("Devices", &DeviceProfiles::Devices);
}

// Names must match exactly. The pointer leads into Devices, so it holds only while that vector is
// left unchanged.
const DeviceProfile* DeviceProfiles::Find(std::string_view i_Name) const {
    for (const DeviceProfile& device : Devices)
        if (device.Name == i_Name)
            return &device;
    return nullptr;
}

std::string DeviceProfiles::List() const {
    std::string out;
    for (const DeviceProfile& d : Devices) {
        char line[256];
        std::snprintf(line, sizeof line, "%-16s %5d x %-5d %4.0f dpi  safe-area insets l %g b %g r %g t %g\n",
                      d.Name.c_str(), d.Width, d.Height, static_cast<double>(d.DPI),
                      static_cast<double>(d.SafeAreaInsets.x), static_cast<double>(d.SafeAreaInsets.y),
                      static_cast<double>(d.SafeAreaInsets.z), static_cast<double>(d.SafeAreaInsets.w));
        out += line;
    }
    return out;
}

bool LoadDeviceProfiles(const std::filesystem::path& i_File, DeviceProfiles& o_Profiles,
                        std::vector<engine::json::Error>& o_Errors) {
    DeviceProfiles read;
    if (!LoadRecordFile(i_File, read, o_Errors))
        return false;
    bool ok = true;
    for (size_t i = 0; i < read.Devices.size(); ++i) {
        // This must stay a reference: the duplicate test below compares its address with the one
        // Find returns.
        const DeviceProfile& d = read.Devices[i];
        const std::string at = "/Devices/" + std::to_string(i);
        const engine::Vec4& in = d.SafeAreaInsets;
        // Find returns the first device of a name, so only later ones count as duplicates: with
        // names A, B, A just index 2 is reported.
        if (d.Name.empty()) {
            o_Errors.push_back({i_File.string(), at + "/Name", "expected a device name"});
            ok = false;
        } else if (read.Find(d.Name) != &d) {
            o_Errors.push_back({i_File.string(), at + "/Name", "a second device named \"" + d.Name + "\""});
            ok = false;
        }
        // At least part of a pixel must remain on each axis: at width 1000, left 500 and right 500
        // are refused, while 499 and 500 pass.
        if (in.x < 0 || in.y < 0 || in.z < 0 || in.w < 0 || in.x + in.z >= static_cast<float>(d.Width) ||
            in.y + in.w >= static_cast<float>(d.Height)) {
            o_Errors.push_back({i_File.string(), at + "/SafeAreaInsets",
                                "expected insets of 0 or more that leave part of the screen"});
            ok = false;
        }
    }
    // On any fault the caller's profiles stay as they were, and the errors of all devices have
    // been gathered in one go.
    if (ok)
        o_Profiles = std::move(read);
    return ok;
}

void ApplyDeviceProfile(const DeviceProfile& i_Device) {
    engine::Screen::SafeAreaInsets(i_Device.SafeAreaInsets);
    engine::Screen::Dpi(i_Device.DPI);
}

} // namespace CorvaneSDKSlim
