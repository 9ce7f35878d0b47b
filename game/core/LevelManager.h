#pragma once
// Keeps every level of the scene by object name, activates exactly one of them at each level load
// (chosen from the current level number, the configured level order and a cycle of replay levels),
// ends a level once, keeps the started/ended flags that gate the ball loop, and tops the money up
// at each load.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "game/core/ExecutionOrder.h"
#include "game/core/Level.h"
#include "game/core/Singleton.h"

namespace engine {
class LoadContext;
}

namespace CorvaneSDKSlim {

struct LevelsVariablesEditor;

// Level name to level, in insertion order: a level's position is its id, which keys the saved
// platform poses, so the order must never depend on the names.
class LevelDictionary {
public:
    using Entry = std::pair<std::string, engine::Ref<Level>>;

    // False (nothing changed) when the name is taken already.
    bool Add(std::string name, Level* level);
    Level* Find(std::string_view name) const;
    // The position of the level among the values, or -1.
    int IndexOf(const Level* level) const;
    std::vector<std::string> Keys() const;
    const std::vector<Entry>& Entries() const { return m_entries; }
    size_t Count() const { return m_entries.size(); }
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
};

class LevelManager : public Singleton<LevelManager> {
    BT_COMPONENT(LevelManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::LevelManager)
public:
    // The money a level load tops up to.
    static constexpr int k_MinimumCoins = 50;

    LevelDictionary m_Levels;
    // Celebration effect, optional; nothing plays it.
    engine::Ref<engine::GameObject> confetti;
    // The active level, set at each level load; absent when the configured name has no level.
    engine::Ref<Level> CurrentLevel;
    bool IsGameEnded = false;
    bool IsGameStarted = false;

    // The configured level names in play order, and the replay cycle.
    const std::vector<std::string>& m_LevelParameters() const;
    const std::vector<std::string>& m_CycleLevelParameters() const;
    // The position in the cycle list, stored under "LastPlayedLevelIndex".
    int LastPlayedLevelIndex() const;
    void LastPlayedLevelIndex(int value);

    // The level's position in the map, or 0 when the map does not hold it.
    int GetLevelId(const Level* i_Level) const;
    // End the level once: a second call before the next reset does nothing.
    void LevelComplete();
    void LevelFail();

    std::vector<std::string> LevelNames() const { return m_Levels.Keys(); }
    // Rebuilds the map from every Level among the manager's children, inactive ones included, keyed
    // by object name. Returns the names met more than once (only the first of each is kept).
    std::vector<std::string> SetRefs();

    // An entry of the configured level lists that names no level.
    struct UnknownLevel {
        std::string path; // the entry's JSON path in the configuration, "/Levels/CycleLevels/1"
        std::string name;
    };
    // Every entry of `config`'s two lists that no name in `levelNames` matches, in list order.
    static std::vector<UnknownLevel> UnknownLevelNames(const LevelsVariablesEditor& config,
                                                       const std::vector<std::string>& levelNames);

    // Optional, with no caller in the game: shows the celebration effect.
    void PlayConfetti();

    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLevelLoaded();
    void OnLevelStarted();
    void OnGameReset();
    void OnLevelCompleted();
    std::string ChooseLevelName(int levelNumber) const;
};

} // namespace CorvaneSDKSlim
