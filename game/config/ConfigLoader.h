#pragma once
// Loading the configuration assets from the content folder: config/GameConfig.json and
// config/GameSettings.json, each read over its construction defaults. A missing file is an error:
// the assets must ship with the game.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "game/config/GameConfig.h"
#include "game/config/GameSettings.h"

namespace CorvaneSDKSlim {

inline constexpr const char* kGameConfigFile = "config/GameConfig.json";
inline constexpr const char* kGameSettingsFile = "config/GameSettings.json";

struct LoadedConfiguration {
    std::shared_ptr<GameConfig> config;
    std::shared_ptr<GameSettings> settings;
    std::vector<engine::json::Error> errors;

    bool Ok() const { return errors.empty(); }
    // One line per fault: "file: /json/path: what was expected".
    std::string Describe() const;
};

// Reads one record from a JSON file over the values `out` holds: fields the file leaves out keep
// them. Faults go to `errors`, every one of the file; with any, `out` is left as it was.
template <class T>
bool LoadRecordFile(const std::filesystem::path& file, T& out, std::vector<engine::json::Error>& errors) {
    engine::json::Error parseError;
    const auto json = engine::json::ParseFile(file, parseError);
    if (!json) {
        errors.push_back(parseError);
        return false;
    }
    const size_t before = errors.size();
    engine::ReadValue(engine::json::Cursor(*json, file.string(), errors), out);
    return errors.size() == before;
}

LoadedConfiguration LoadConfiguration(const std::filesystem::path& contentDir);

// Makes the loaded assets the ones GameConfig::Instance() and GameSettings::Instance() return.
void RegisterConfiguration(const LoadedConfiguration& loaded);

} // namespace CorvaneSDKSlim
