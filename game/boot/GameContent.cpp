/*
 * Loads the game's content from one folder into a GameContent, in order of dependence: component
 * types, materials and templates, checks of the configuration against them, pools, levels, video
 * clips, layouts and sounds. A stage that finds faults ends the load and returns them as text
 * naming what is wrong; an empty list means success. GameContent owns what was loaded, and Startup
 * hands out pointers into it. The game configuration has to be in place beforehand, because the
 * checks read it through GameConfig::Instance().
 */
#include "game/boot/GameContent.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/content/Blueprint.h"
#include "engine/video/VideoClips.h"
#include "game/balls/BallContentCheck.h"
#include "game/boot/GameComponents.h"
#include "game/config/ConfigLoader.h"
#include "game/config/GameConfig.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/economy/UpgradeContentCheck.h"
#include "game/hud/UiLayoutCheck.h"

namespace CorvaneSDKSlim {

namespace fs = std::filesystem;

namespace {

// The names of the levels a levels file holds: every object carrying a Level.
std::vector<std::string> LevelObjectNames(const engine::Template& levels) {
    // An object with two Level components is listed twice, and LevelFaults then reports its name
    // as a duplicate.
    std::vector<std::string> names;
    for (const engine::ObjectBlueprint& object : levels.Description().Objects())
        for (const engine::ComponentBlueprint& component : object.components)
            if (component.type && component.type->Name() == Level::kTypeName)
                names.push_back(object.name);
    return names;
}

std::vector<std::string> Faults(const std::vector<engine::json::Error>& errors) {
    std::vector<std::string> out;
    out.reserve(errors.size());
    for (const auto& error : errors)
        out.push_back(error.What());
    return out;
}

std::vector<std::string> LevelFaults(const fs::path& contentDir, const engine::Template& levels) {
    const fs::path levelsFile = contentDir / kLevelsFile;
    const std::vector<std::string> names = LevelObjectNames(levels);
    std::vector<std::string> faults;
    // Each name is looked up only among those before it, so the first use passes and every repeat
    // gives one fault: for A, B, A only the third entry is reported.
    for (size_t i = 0; i < names.size(); ++i)
        if (std::find(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(i), names[i]) !=
            names.begin() + static_cast<std::ptrdiff_t>(i))
            faults.push_back(levelsFile.string() + ": two levels are named \"" + names[i] +
                             "\"; level names must be unique");
    // Names are matched against the configuration only once they are unique, as a repeated name
    // would not say which level is meant.
    if (!faults.empty())
        return faults;
    // The reverse is not reported here: this asks only for configured names that the levels file
    // lacks.
    for (const auto& entry : LevelManager::UnknownLevelNames(GameConfig::Instance()->Levels, names))
        faults.push_back((contentDir / kGameConfigFile).string() + ": " + entry.path +
                         ": names the level \"" + entry.name + "\", which " + levelsFile.string() +
                         " does not hold");
    return faults;
}

// The kinds the game takes from the pool whatever the content: without one, earnings, bought
// platforms or taps would go by without a word.
std::vector<std::string> PoolFaults(const fs::path& contentDir, const PoolDefinitions& pools) {
    // A kind the game starts taking from the pool regardless of content belongs in this list. Only
    // its presence in the definitions is tested here.
    constexpr ePoolType kNeeded[] = {ePoolType::CollectableEarnMessage, ePoolType::PlatformParticle,
                                     ePoolType::TapParticle};
    std::vector<std::string> faults;
    for (const ePoolType type : kNeeded)
        if (!pools.PoolItemsDefinition.contains(type))
            faults.push_back((contentDir / kPoolsFile).string() +
                             ": /PoolItemsDefinition: expected the kind \"" +
                             std::string(PoolTypeName(type)) + "\", which the game takes from the pool");
    return faults;
}

} // namespace

StartupContent GameContent::Startup() const {
    // Parts that were not loaded come out as null. The pointers lead into this object, so it must
    // outlive the result, and loading into it again would leave them stale.
    StartupContent out{levels ? &*levels : nullptr,         click,
                       pools ? &*pools : nullptr,           hud ? &*hud : nullptr,
                       screens ? &*screens : nullptr,       upgradeButtons ? &*upgradeButtons : nullptr,
                       notices ? &*notices : nullptr,       rateUs ? &*rateUs : nullptr,
                       crossPromo ? &*crossPromo : nullptr, dummyAds ? &*dummyAds : nullptr};
    // Set even when no sound has been loaded; the clips inside may then be null.
    out.sounds = &sounds;
    return out;
}

// On a fault, out keeps whatever the earlier stages put there, so it is complete only when the
// returned list is empty.
std::vector<std::string> LoadGameContent(const fs::path& contentDir, GameContent& out) {
    RegisterGameComponents(out.registry);
    // Checked before any file is read, because templates, levels and layouts are all loaded
    // through this registry.
    if (!out.registry.Problems().empty()) {
        std::vector<std::string> faults;
        for (const std::string& problem : out.registry.Problems())
            faults.push_back("component registry: " + problem);
        return faults;
    }

    std::vector<engine::json::Error> errors;
    // The library is passed by address, so out must stay where it is for as long as that library
    // is in use.
    engine::AssetLibrary::Use(&out.assets);
    // Materials come first, and if they fail the templates are not tried.
    if (!out.assets.LoadMaterials(contentDir, errors) ||
        !out.assets.LoadTemplates(contentDir, out.registry, errors))
        return Faults(errors);
    // This check needs the loaded assets, so it cannot run earlier. Its faults are gathered with
    // those of the upgrade check, so one run shows both.
    std::vector<std::string> configFaults = CheckBallContent(GameConfig::Instance()->GamePlay, out.assets);
    for (std::string& fault : CheckUpgradeContent(GameConfig::Instance()->GamePlay))
        configFaults.push_back(std::move(fault));
    // The checks do not know which file their values came from, so its path is put in front here.
    for (std::string& fault : configFaults)
        fault = (contentDir / kGameConfigFile).string() + ": " + fault;
    if (!configFaults.empty())
        return configFaults;
    // The pools name templates, so they are read once the templates are in.
    if (!LoadPoolDefinitions(contentDir / kPoolsFile, out.pools.emplace(), errors))
        return Faults(errors);
    // The definitions may be well formed and still lack a kind the game needs, hence a second
    // check after loading.
    if (std::vector<std::string> faults = PoolFaults(contentDir, *out.pools); !faults.empty())
        return faults;
    out.levels = engine::Template::Load(contentDir / kLevelsFile, out.registry, errors);
    if (!out.levels)
        return Faults(errors);
    // A copy runs the levels' own checks, such as the ball pool's template.
    out.levels->CheckBuild(errors);
    // The error list is shared by the stages above, so this also stops for anything they reported
    // without failing.
    if (!errors.empty())
        return Faults(errors);
    if (std::vector<std::string> faults = LevelFaults(contentDir, *out.levels); !faults.empty())
        return faults;

    // The video clips before the layouts that name them.
    if (std::string videoError; !engine::VideoClips::LoadFolder(contentDir, videoError))
        return {videoError};
    // Unlike the earlier stages, the layouts are all tried before the result is looked at, so
    // faults in several of them show up in one run.
    std::vector<std::string> layoutFaults;
    out.hud = LoadUiLayout(contentDir / kHudFile, out.registry, "HUDManager", layoutFaults);
    out.screens = LoadUiLayout(contentDir / kScreensFile, out.registry, "MenuScreensRefs", layoutFaults);
    out.upgradeButtons =
        LoadUiLayout(contentDir / kUpgradeButtonsFile, out.registry, "UpgradeButtons", layoutFaults);
    out.notices = LoadUiLayout(contentDir / kNoticesFile, out.registry, "SaveNotice", layoutFaults);
    out.rateUs = LoadUiLayout(contentDir / "ui/RateUs.json", out.registry, "RateUsPopUp", layoutFaults);
    out.crossPromo = LoadUiLayout(contentDir / kCrossPromoFile, out.registry, "CrossPromoVid", layoutFaults);
    out.dummyAds = LoadUiLayout(contentDir / kDummyAdsFile, out.registry, "AdsScreensDummy", layoutFaults);
    if (!layoutFaults.empty())
        return layoutFaults;

    GameSoundClips& clips = out.sounds;
    // Pairs a file name with the place its clip goes: "tick0" is read from audio/tick0.wav into
    // clips.ticks[0]. The first three go into out itself, the rest into out.sounds. A new sound
    // needs a row here as well as its field.
    const std::pair<const char*, std::shared_ptr<const engine::AudioClip>*> sounds[] = {
        {"click", &out.click},      {"coin", &out.coin},           {"pop", &out.pop},
        {"tick0", &clips.ticks[0]}, {"tick1", &clips.ticks[1]},    {"tick2", &clips.ticks[2]},
        {"tick3", &clips.ticks[3]}, {"hit", &clips.hit},           {"purchase", &clips.purchase},
        {"merge", &clips.merge},    {"complete", &clips.complete}, {"reward", &clips.reward},
        {"music", &clips.music}};
    for (const auto& [name, clip] : sounds) {
        std::string error;
        *clip = engine::AudioClip::Load(contentDir / "audio" / (std::string(name) + ".wav"), error);
        // Every sound in the table is required; the first that cannot be loaded ends the load with
        // its own error.
        if (!*clip)
            return {error};
    }
    return {};
}

} // namespace CorvaneSDKSlim
