#include "app/ContentSetup.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "app/Options.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Blueprint.h"
#include "game/balls/BallContentCheck.h"
#include "game/core/ConfigLoader.h"
#include "game/core/GameComponents.h"
#include "game/core/GameConfig.h"
#include "game/core/LevelManager.h"
#include "game/economy/UpgradeContentCheck.h"
#include "game/hud/UiLayoutCheck.h"

namespace app {

namespace fs = std::filesystem;

fs::path ResolveContentDir(const Options& options, const char* argv0) {
    if (!options.contentDir.empty())
        return fs::path(options.contentDir);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        exe = fs::absolute(argv0, ec);
    const fs::path beside = exe.parent_path() / "content";
    if (fs::is_directory(beside / "config", ec))
        return beside;
    return fs::path(BT_SOURCE_CONTENT_DIR);
}

std::optional<int> LoadContent(const fs::path& contentDir) {
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) {
        std::fprintf(stderr, "bouncetrack: content folder %s does not exist\n", contentDir.string().c_str());
        return 3;
    }
    const CorvaneSDKSlim::LoadedConfiguration loaded = CorvaneSDKSlim::LoadConfiguration(contentDir);
    if (!loaded.Ok()) {
        std::fprintf(stderr, "bouncetrack: the configuration in %s is broken, the game does not start:\n%s",
                     contentDir.string().c_str(), loaded.Describe().c_str());
        return 3;
    }
    CorvaneSDKSlim::RegisterConfiguration(loaded);
    return std::nullopt;
}

namespace {

// The names of the levels a levels file holds: every object carrying a Level.
std::vector<std::string> LevelObjectNames(const engine::Template& levels) {
    std::vector<std::string> names;
    for (const engine::ObjectBlueprint& object : levels.Description().Objects())
        for (const engine::ComponentBlueprint& component : object.components)
            if (component.type && component.type->Name() == CorvaneSDKSlim::Level::kTypeName)
                names.push_back(object.name);
    return names;
}

// `what` holds one indented line per fault, each ending in a newline.
int ContentFault(const std::string& what) {
    std::fprintf(stderr, "bouncetrack: broken content, the game does not start:\n%s", what.c_str());
    return 3;
}

} // namespace

CorvaneSDKSlim::StartupContent GameContent::Startup() const {
    return {levels ? &*levels : nullptr,   click,
            pools ? &*pools : nullptr,     hud ? &*hud : nullptr,
            screens ? &*screens : nullptr, upgradeButtons ? &*upgradeButtons : nullptr};
}

std::optional<int> LoadGameContent(const fs::path& contentDir, GameContent& out) {
    CorvaneSDKSlim::RegisterGameComponents(out.registry);
    if (!out.registry.Problems().empty()) {
        std::string all;
        for (const std::string& problem : out.registry.Problems())
            all += "  component registry: " + problem + "\n";
        return ContentFault(all);
    }

    std::vector<engine::json::Error> errors;
    engine::AssetLibrary::Use(&out.assets);
    if (!out.assets.LoadMaterials(contentDir, errors) ||
        !out.assets.LoadTemplates(contentDir, out.registry, errors)) {
        std::string all;
        for (const auto& error : errors)
            all += "  " + error.What() + "\n";
        return ContentFault(all);
    }
    std::vector<std::string> configFaults =
        CorvaneSDKSlim::CheckBallContent(CorvaneSDKSlim::GameConfig::Instance()->GamePlay, out.assets);
    for (std::string& fault :
         CorvaneSDKSlim::CheckUpgradeContent(CorvaneSDKSlim::GameConfig::Instance()->GamePlay))
        configFaults.push_back(std::move(fault));
    if (const auto& faults = configFaults; !faults.empty()) {
        std::string all;
        for (const auto& fault : faults)
            all += "  " + (contentDir / CorvaneSDKSlim::kGameConfigFile).string() + ": " + fault + "\n";
        return ContentFault(all);
    }
    // The pools name templates, so they are read once the templates are in.
    if (!CorvaneSDKSlim::LoadPoolDefinitions(contentDir / CorvaneSDKSlim::kPoolsFile, out.pools.emplace(),
                                             errors)) {
        std::string all;
        for (const auto& error : errors)
            all += "  " + error.What() + "\n";
        return ContentFault(all);
    }
    const fs::path levelsFile = contentDir / kLevelsFile;
    out.levels = engine::Template::Load(levelsFile, out.registry, errors);
    if (!out.levels) {
        std::string all;
        for (const auto& error : errors)
            all += "  " + error.What() + "\n";
        return ContentFault(all);
    }
    const std::vector<std::string> names = LevelObjectNames(*out.levels);
    std::string all;
    for (size_t i = 0; i < names.size(); ++i)
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i))
            all += "  " + levelsFile.string() + ": two levels are named \"" + names[i] +
                   "\"; level names must be unique\n";
    if (!all.empty())
        return ContentFault(all);
    const auto unknown = CorvaneSDKSlim::LevelManager::UnknownLevelNames(
        CorvaneSDKSlim::GameConfig::Instance()->Levels, names);
    if (!unknown.empty()) {
        for (const auto& entry : unknown)
            all += "  " + (contentDir / CorvaneSDKSlim::kGameConfigFile).string() + ": " + entry.path +
                   ": names the level \"" + entry.name + "\", which " + levelsFile.string() +
                   " does not hold\n";
        return ContentFault(all);
    }

    {
        std::vector<std::string> faults;
        out.hud = CorvaneSDKSlim::LoadUiLayout(contentDir / CorvaneSDKSlim::kHudFile, out.registry,
                                               "HUDManager", faults);
        out.screens = CorvaneSDKSlim::LoadUiLayout(contentDir / CorvaneSDKSlim::kScreensFile, out.registry,
                                                   "MenuScreensRefs", faults);
        out.upgradeButtons = CorvaneSDKSlim::LoadUiLayout(contentDir / kUpgradeButtonsFile, out.registry,
                                                          "UpgradeButtons", faults);
        for (const std::string& fault : faults)
            all += "  " + fault + "\n";
        if (!all.empty())
            return ContentFault(all);
    }

    const std::pair<const char*, std::shared_ptr<const engine::AudioClip>*> sounds[] = {
        {"click", &out.click}, {"coin", &out.coin}, {"pop", &out.pop}};
    for (const auto& [name, clip] : sounds) {
        std::string error;
        *clip = engine::AudioClip::Load(contentDir / "audio" / (std::string(name) + ".wav"), error);
        if (!*clip)
            return ContentFault("  " + error + "\n");
    }
    return std::nullopt;
}

std::unique_ptr<CorvaneSDKSlim::ConfigWatcher> MakeWatcher(const Options& options,
                                                           const fs::path& contentDir) {
    if (!options.watchContent)
        return nullptr;
    const bool quiet = options.quiet;
    return std::make_unique<CorvaneSDKSlim::ConfigWatcher>(contentDir, [quiet](const std::string& message) {
        // The engine's logger is off for the whole run; this is the developer's own channel.
        const bool isError = message.rfind("configuration reloaded", 0) != 0;
        if (isError || !quiet)
            std::fprintf(stderr, "bouncetrack: %s\n", message.c_str());
    });
}

} // namespace app
