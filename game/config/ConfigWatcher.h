#pragma once
// Development builds: reloads the configuration when one of its files changes. A broken edit keeps
// the last good values and reports why (to the reporter given, since the engine's logger is off).
// The registered assets are updated in place, so GameConfig::Instance() stays the same object.
#include <filesystem>
#include <functional>
#include <string>

namespace CorvaneSDKSlim {

class ConfigWatcher {
public:
    enum class Result { Unchanged, Reloaded, Rejected };
    using Reporter = std::function<void(const std::string&)>;

    ConfigWatcher(std::filesystem::path contentDir, Reporter reporter);

    // Checks the files' modification times and sizes; reloads when either changed.
    Result Poll();

private:
    struct Stamp {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool exists = false;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    Stamp StampOf(const std::filesystem::path& file) const;

    std::filesystem::path m_contentDir;
    Reporter m_reporter;
    Stamp m_config;
    Stamp m_settings;
};

} // namespace CorvaneSDKSlim
