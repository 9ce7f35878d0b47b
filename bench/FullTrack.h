#pragma once
// The game as it ships, at a full track: the real content and start-up scene on a save (a real
// file, so earnings pay the store's write as they do in play) that fills the first track's pipe
// and switches every platform on at its authored place. Both numbers come from the level itself:
// a first boot on an empty save reads the pipe's room and the platform set, then the save is
// written and the game boots again on it. The systems are the ones the executable adds, input and
// UI included; nothing is rendered.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

#include "engine/content/AssetLibrary.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "game/balls/BallServices.h"
#include "game/balls/BallSpawner.h"
#include "game/boot/GameContent.h"
#include "game/boot/GameWorld.h"
#include "game/config/ConfigLoader.h"
#include "game/config/GamePlayVariablesEditor.h"
#include "game/core/LevelManager.h"
#include "game/storage/PlayerProgress.h"
#include "game/storage/StorageManager.h"
#include "game/track/Platform.h"
#include "game/track/PlatformParent.h"

namespace bt_bench {

inline std::filesystem::path ContentDir() {
    return std::filesystem::path(BT_SOURCE_DIR) / "content";
}

// What the executable loads before it starts, through the same calls, registered for the lifetime
// of the object: the configuration, then the game content (game/boot/GameContent.h).
struct GameContent {
    CorvaneSDKSlim::LoadedConfiguration loaded;
    CorvaneSDKSlim::GameContent game;
    std::vector<std::string> faults;

    GameContent() {
        loaded = CorvaneSDKSlim::LoadConfiguration(ContentDir());
        CorvaneSDKSlim::RegisterConfiguration(loaded);
        faults = CorvaneSDKSlim::LoadGameContent(ContentDir(), game);
    }
    ~GameContent() {
        engine::AssetLibrary::Use(nullptr);
        CorvaneSDKSlim::GameConfig::Unregister();
        CorvaneSDKSlim::GameSettings::Unregister();
        engine::log::SetEnabled(true);
    }
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;

    bool Ok() const { return loaded.Ok() && faults.empty(); }
};

// The world as bouncetrack builds it (physics, tweens, the start-up scene, input and UI at the
// default 540x960 screen), before its first frame; `drawn` when a renderer will draw it.
inline std::unique_ptr<engine::World> BuildGameWorld(const GameContent& content, bool drawn = false) {
    CorvaneSDKSlim::GameWorldOptions options;
    options.fps = 60;
    options.screen = {{540, 960}};
    options.drawn = drawn;
    return CorvaneSDKSlim::BuildGameWorld(content.game.Startup(), options);
}

class FullTrack {
public:
    FullTrack() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bt-full-track-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_dir = pattern;
    }
    ~FullTrack() {
        world.reset();
        engine::Prefs::Use(nullptr);
        m_save.store.reset();
        std::error_code ec;
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir, ec);
    }
    FullTrack(const FullTrack&) = delete;
    FullTrack& operator=(const FullTrack&) = delete;

    // Boots twice as described above, with the first `platformCount` platforms of the set on (all
    // when 0), and runs until every ball is in play and the loop has been releasing for
    // `releasingSeconds` of game time. False with `error` set when the content or the save cannot be
    // had or the loop never starts.
    bool Boot(std::string& error, int platformCount = 0, double releasingSeconds = 20) {
        if (!m_content.Ok()) {
            error = "the content does not load";
            return false;
        }
        m_save = engine::PrefsStore::Open(m_dir);
        if (!m_save.store) {
            error = "no save: " + m_save.error;
            return false;
        }
        engine::Prefs::Use(m_save.store.get());
        if (!Probe(error, platformCount))
            return false;
        world = BuildGameWorld(m_content, drawn);
        constexpr int kLimit = 60 * 600;
        int frame = 0;
        const auto inPlay = [this] {
            const CorvaneSDKSlim::BallSpawner* spawner = CorvaneSDKSlim::balls::CurrentSpawner();
            return spawner && static_cast<int>(spawner->ActiveBalls.size()) == balls &&
                   spawner->LoopCount() > 0;
        };
        for (; frame < kLimit && !inPlay(); ++frame)
            world->Frame();
        if (!inPlay()) {
            error = "the saved balls did not all come into play and start a loop";
            return false;
        }
        world->Frames(static_cast<int>(releasingSeconds * 60));
        return true;
    }

    // Set before Boot: the track to fill (1 is the first), and whether the platforms stay where a
    // new one pops up (the spawn point, as an idle player leaves them) instead of their layout places.
    int level = 1;
    bool heaped = false;
    // Whether the benchmark renders the world (its videos then play on).
    bool drawn = false;

    int balls = 0;     // the pipe's room
    int platforms = 0; // the track's platform set
    std::unique_ptr<engine::World> world;

private:
    bool Probe(std::string& error, int platformCount) {
        engine::Prefs::SetInt(CorvaneSDKSlim::StorageKeys::HighScoreLevel, level);
        auto probe = BuildGameWorld(m_content);
        probe->Frames(2);
        CorvaneSDKSlim::BallSpawner* spawner = CorvaneSDKSlim::balls::CurrentSpawner();
        CorvaneSDKSlim::PlatformParent* set = CorvaneSDKSlim::BallSpawner::m_LevelPlatforms();
        if (!spawner || !set || set->PlatformList.empty()) {
            error = "the first track has no pipe or no platforms";
            return false;
        }
        const float spacing = CorvaneSDKSlim::balls::GamePlay().BallDistanceInPiper;
        const float length = spawner->PipeLength();
        if (!(spacing > 0)) {
            error = "the ball spacing in the pipe is not positive";
            return false;
        }
        // The spawner has room while the pipe is longer than the spacing times the balls in play.
        balls = 0;
        while (length > spacing * static_cast<float>(balls))
            ++balls;
        platforms = static_cast<int>(set->PlatformList.size());
        if (platformCount > 0 && platformCount < platforms)
            platforms = platformCount;
        const int levelId = CorvaneSDKSlim::LevelManager::Instance().GetLevelId(set->m_LevelParent());
        for (const auto& platform : set->PlatformList)
            if (platform && !heaped)
                CorvaneSDKSlim::StorageManager::Instance().SavePosition(levelId, platform->ID(),
                                                                        platform->transform());
        probe.reset();
        // Levels 1 to 4 over the pipe, as a played-in track has.
        engine::Prefs::SetInt(CorvaneSDKSlim::PlayerProgress::k_BallCountData, balls);
        for (int i = 0; i < balls; ++i)
            engine::Prefs::SetInt(CorvaneSDKSlim::PlayerProgress::BallLevelKey(i), 1 + i % 4);
        engine::Prefs::SetInt(CorvaneSDKSlim::PlayerProgress::k_PlatformCountData, platforms);
        return true;
    }

    GameContent m_content;
    std::filesystem::path m_dir;
    engine::PrefsStore::OpenResult m_save;
};

} // namespace bt_bench
