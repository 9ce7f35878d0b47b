/*
 * Picks the active level object from the saved level number and the configured lists, and ends a
 * level once. OnLoaded fills the name map from the manager's children; the game manager's events
 * then drive the rest. A level load switches the levels off, chooses a name, tops up the coins and
 * activates the match, and a completion moves the stored cycle index that the next choice reads.
 * LevelComplete and LevelFail share IsGameEnded, which a game reset clears.
 */
#include "game/core/LevelManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/reflect/LoadContext.h"
#include "game/audio/HapticManager.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/ManagersBase.h"
#include "game/core/TrackThemes.h"
#include "game/economy/CoinLedger.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {
namespace {

using GameManagerV1::GameManagerBase;

constexpr std::string_view kLastPlayedLevelIndex = "LastPlayedLevelIndex";

// Static because the list getters return references: the empty fallback has to outlive the call.
const std::vector<std::string>& NoNames() {
    static const std::vector<std::string> none;
    return none;
}

void Haptic(eHapticTypes kind) {
    // Checked first because Instance() would create a registry object when none exists.
    if (Managers::IsInstanceNull())
        return;
    if (HapticManager* haptics = Managers::Instance().HapticManager.Get())
        haptics->Haptic(kind, false, true);
}

} // namespace

bool LevelDictionary::Add(std::string name, Level* level) {
    if (std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.first == name; }))
        return false;
    m_entries.emplace_back(std::move(name), level);
    return true;
}

Level* LevelDictionary::Find(std::string_view name) const {
    for (const auto& [key, level] : m_entries)
        if (key == name)
            return level.Get();
    return nullptr;
}

int LevelDictionary::IndexOf(const Level* level) const {
    // A destroyed level's reference also reads as null, so without this a null argument could
    // match its entry.
    if (!level)
        return -1;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].second.Get() == level)
            return static_cast<int>(i);
    return -1;
}

std::vector<std::string> LevelDictionary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        keys.push_back(entry.first);
    return keys;
}

const std::vector<std::string>& LevelManager::m_LevelParameters() const {
    const GameConfig* config = GameConfig::Instance();
    return config ? config->Levels.Levels : NoNames();
}

const std::vector<std::string>& LevelManager::m_CycleLevelParameters() const {
    const GameConfig* config = GameConfig::Instance();
    return config ? config->Levels.CycleLevels : NoNames();
}

int LevelManager::LastPlayedLevelIndex() const {
    return engine::Prefs::GetInt(kLastPlayedLevelIndex, 0);
}

void LevelManager::LastPlayedLevelIndex(int value) {
    engine::Prefs::SetInt(kLastPlayedLevelIndex, value);
}

int LevelManager::GetLevelId(const Level* i_Level) const {
    return std::max(m_Levels.IndexOf(i_Level), 0);
}

std::vector<std::string> LevelManager::SetRefs() {
    // Cleared first so that a repeated call rebuilds the map instead of reporting every level as a
    // duplicate.
    m_Levels.Clear();
    std::vector<Level*> found;
    for (const auto& child : gameObject().Children())
        child->GetComponentsInChildren(found, true);
    std::vector<std::string> duplicates;
    for (Level* level : found)
        if (!m_Levels.Add(level->gameObject().Name(), level))
            duplicates.push_back(level->gameObject().Name());
    return duplicates;
}

std::vector<LevelManager::UnknownLevel>
LevelManager::UnknownLevelNames(const LevelsVariablesEditor& config,
                                const std::vector<std::string>& levelNames) {
    std::vector<UnknownLevel> unknown;
    // The prefixes become JSON paths once the entry's index is appended: the second cycle entry
    // gives "/Levels/CycleLevels/1".
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"/Levels/Levels/", &config.Levels}, {"/Levels/CycleLevels/", &config.CycleLevels}};
    for (const auto& [path, names] : lists)
        for (size_t i = 0; i < names->size(); ++i)
            if (std::find(levelNames.begin(), levelNames.end(), (*names)[i]) == levelNames.end())
                unknown.push_back({path + std::to_string(i), (*names)[i]});
    return unknown;
}

void LevelManager::OnLoaded(engine::LoadContext& context) {
    // Two levels of one name would make the choice and the level ids depend on which came first.
    for (const std::string& name : SetRefs())
        context.Fail("two levels are named \"" + name + "\"; level names must be unique");
}

// The events are static and don't belong to this component, so each handler added here needs its
// matching Remove in OnDisable.
void LevelManager::OnEnable() {
    GameManagerBase::OnLevelLoaded.Add(this, &LevelManager::OnLevelLoaded);
    GameManagerBase::OnLevelStarted.Add(this, &LevelManager::OnLevelStarted);
    GameManagerBase::OnGameReset.Add(this, &LevelManager::OnGameReset);
    GameManagerBase::OnLevelCompleted.Add(this, &LevelManager::OnLevelCompleted);
}

void LevelManager::OnDisable() {
    GameManagerBase::OnLevelLoaded.Remove(this, &LevelManager::OnLevelLoaded);
    GameManagerBase::OnLevelStarted.Remove(this, &LevelManager::OnLevelStarted);
    GameManagerBase::OnGameReset.Remove(this, &LevelManager::OnGameReset);
    GameManagerBase::OnLevelCompleted.Remove(this, &LevelManager::OnLevelCompleted);
}

std::string LevelManager::ChooseLevelName(int n) const {
    const auto& levels = m_LevelParameters();
    const int count = static_cast<int>(levels.size());
    // Must come before the arithmetic below, which divides by count.
    if (count == 0) {
        engine::log::Error("no level to load: the configuration lists no Levels");
        return {};
    }
    // Level numbers start at 1. Adding count before the second modulo keeps the index in range for
    // numbers below 1: with 4 levels, 1 gives index 0, 4 gives 3, and 0 gives 3.
    if (n <= count)
        return levels[static_cast<size_t>(((n - 1) % count + count) % count)];
    const auto& cycle = m_CycleLevelParameters();
    if (cycle.empty()) {
        engine::log::Error("level {} is past the Levels list and CycleLevels is empty; replaying from Levels",
                           n);
        return levels[static_cast<size_t>((n - 1) % count)];
    }
    // Past the list the level number no longer matters; only the stored index picks the level. A
    // CycleLevels list made shorter than a saved index is caught here, and the stored value itself
    // is left as it is.
    int index = LastPlayedLevelIndex();
    if (index < 0 || index >= static_cast<int>(cycle.size())) {
        engine::log::Warn("stored LastPlayedLevelIndex {} is outside CycleLevels; the cycle starts over",
                          index);
        index = 0;
    }
    return cycle[static_cast<size_t>(index)];
}

void LevelManager::OnLevelLoaded() {
    // All levels go off before one goes on, so two are never active together, and a replayed level
    // is switched off and on again. If no name matches, all stay off.
    for (const auto& [name, level] : m_Levels.Entries())
        if (level)
            level->gameObject().SetActive(false);

    StorageManager& storage = StorageManager::Instance();
    const std::string name = ChooseLevelName(storage.CurrentLevel());
    CurrentLevel = name.empty() ? nullptr : m_Levels.Find(name);
    // An empty name was already logged by ChooseLevelName, so this reports only a configured name
    // that the map lacks.
    if (!name.empty() && !CurrentLevel)
        engine::log::Error("no level named \"{}\" in the scene", name);

    // The balance is stored before the event, which carries only the difference: 30 coins become
    // 50 and listeners get 20. At 50 or more nothing is raised.
    if (const int coins = storage.CoinsAmount(); coins < k_MinimumCoins) {
        storage.CoinsAmount(k_MinimumCoins);
        CoinLedger::OnRewarded.Raise(k_MinimumCoins - coins);
    }

    if (CurrentLevel) {
        // Themed by track number, not by level, so a level replayed from the cycle can change
        // colours. This runs while the level is still inactive, so it appears already coloured.
        ApplyTrackTheme(CurrentLevel->gameObject(), storage.CurrentLevel());
        CurrentLevel->gameObject().SetActive(true);
    }
}

void LevelManager::OnLevelStarted() {
    IsGameStarted = true;
}

void LevelManager::OnGameReset() {
    IsGameEnded = false;
    IsGameStarted = false;
}

void LevelManager::OnLevelCompleted() {
    const int n = StorageManager::Instance().CurrentLevel();
    const int count = static_cast<int>(m_LevelParameters().size());
    // Completing any level of the main list stores 0, so the cycle begins at its first entry;
    // later completions step by one.
    LastPlayedLevelIndex(n <= count ? 0 : LastPlayedLevelIndex() + 1);
    // Wraps at the end: with 3 cycle levels, index 2 becomes 3 and then 0. The size is cast to int
    // before subtracting, so an empty list compares with -1 rather than a huge unsigned value.
    if (LastPlayedLevelIndex() > static_cast<int>(m_CycleLevelParameters().size()) - 1)
        LastPlayedLevelIndex(0);
}

void LevelManager::LevelComplete() {
    if (IsGameEnded)
        return;
    // Set before the game manager is told, so a call made in response stops at the guard above.
    // The flag is shared with LevelFail, so a completed level can't also fail before the next
    // reset.
    IsGameEnded = true;
    GameManager::Instance().LevelCompleted();
    Haptic(eHapticTypes::Success);
}

void LevelManager::LevelFail() {
    if (IsGameEnded)
        return;
    IsGameEnded = true;
    GameManager::Instance().GameOver(true);
    Haptic(eHapticTypes::Failure);
}

void LevelManager::PlayConfetti() {
    if (confetti)
        confetti->SetActive(true);
}

} // namespace CorvaneSDKSlim
