/*
 * Poll compares fresh file stamps with the remembered ones and, on a difference in either, loads
 * both files again. The live objects are touched only after both have loaded without a fault, so
 * they never mix old and new files.
 */
#include "game/config/ConfigWatcher.h"

#include "game/config/ConfigLoader.h"

namespace CorvaneSDKSlim {

ConfigWatcher::ConfigWatcher(std::filesystem::path contentDir, Reporter reporter)
    : m_contentDir(std::move(contentDir)), m_reporter(std::move(reporter)) {
    // Takes the starting stamps without loading, so the first Poll reports only changes made since
    // construction.
    m_config = StampOf(m_contentDir / kGameConfigFile);
    m_settings = StampOf(m_contentDir / kGameSettingsFile);
}

ConfigWatcher::Stamp ConfigWatcher::StampOf(const std::filesystem::path& file) const {
    Stamp s;
    std::error_code ec;
    s.time = std::filesystem::last_write_time(file, ec);
    // A missing file gives the default stamp, so deleting or restoring it counts as a change.
    if (ec)
        return {};
    s.size = std::filesystem::file_size(file, ec);
    s.exists = !ec;
    return s;
}

ConfigWatcher::Result ConfigWatcher::Poll() {
    const Stamp config = StampOf(m_contentDir / kGameConfigFile);
    const Stamp settings = StampOf(m_contentDir / kGameSettingsFile);
    if (config == m_config && settings == m_settings)
        return Result::Unchanged;
    // Stored before loading, so a broken file is reported once and not on every Poll, and a write
    // during the load still shows up next time.
    m_config = config;
    m_settings = settings;

    LoadedConfiguration loaded = LoadConfiguration(m_contentDir);
    if (!loaded.Ok()) {
        if (m_reporter) {
            std::string why = loaded.Describe();
            if (!why.empty() && why.back() == '\n')
                why.pop_back();
            m_reporter("configuration not reloaded, keeping the last good values:\n" + why);
        }
        return Result::Rejected;
    }
    if (GameConfig* current = GameConfig::Instance())
        *current = std::move(*loaded.config);
    else
        GameConfig::Register(loaded.config);
    if (GameSettings* current = GameSettings::Instance())
        *current = std::move(*loaded.settings);
    else
        GameSettings::Register(loaded.settings);
    if (m_reporter)
        m_reporter("configuration reloaded");
    return Result::Reloaded;
}

} // namespace CorvaneSDKSlim
