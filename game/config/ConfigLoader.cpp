/*
 * Reads both files into freshly built defaults and collects their faults in one list, so the
 * caller must check Ok before registering.
 */
#include "game/config/ConfigLoader.h"

namespace CorvaneSDKSlim {

std::string LoadedConfiguration::Describe() const {
    std::string s;
    for (const auto& e : errors)
        s += e.What() + "\n";
    return s;
}

LoadedConfiguration LoadConfiguration(const std::filesystem::path& contentDir) {
    LoadedConfiguration out;
    out.config = std::make_shared<GameConfig>();
    out.settings = std::make_shared<GameSettings>();
    // A fault here does not stop the second read, so one run reports the problems of both files.
    LoadRecordFile(contentDir / kGameConfigFile, *out.config, out.errors);
    LoadRecordFile(contentDir / kGameSettingsFile, *out.settings, out.errors);
    return out;
}

void RegisterConfiguration(const LoadedConfiguration& loaded) {
    GameConfig::Register(loaded.config);
    GameSettings::Register(loaded.settings);
}

} // namespace CorvaneSDKSlim
