/*
 * Turns the player's balls and platform count into separate integers in the preferences store, and
 * reads them back. Saving writes the ball count and then one level per index; loading walks the
 * indices below that count, so the count decides which level entries matter. While enabled, the
 * component listens for level completion and then resets the record in one write group.
 */
#include "game/storage/PlayerProgress.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/balls/Ball.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManagerBase.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {
namespace {

// The highest level a ball can show: level 1 has the initial look, level L >= 2 entry L - 2.
int HighestLevel() {
    const GameConfig* config = GameConfig::Instance();
    // Without a configuration there are no entries and the result is 1; with three entries it is
    // 4. It never falls below 1, which the clamp in LoadBallData needs as its upper bound.
    const size_t entries = config ? config->GamePlay.BallLevelMaterial.size() : 0;
    return static_cast<int>(entries) + 1;
}

} // namespace

std::string PlayerProgress::BallLevelKey(int i_Index) {
    return std::string(k_BallLevel) + std::to_string(i_Index);
}

int PlayerProgress::PlatformCountData() const {
    const int count = engine::Prefs::GetInt(k_PlatformCountData, 0);
    if (count < 0)
        engine::log::Error("PlayerProgress: {} holds {}; read as no platforms", k_PlatformCountData, count);
    return count;
}

void PlayerProgress::SavePlatformData(int activePlatformCount) {
    engine::Prefs::SetInt(k_PlatformCountData, activePlatformCount);
}

void PlayerProgress::ClearPlatformSavedData() {
    engine::Prefs::SetInt(k_PlatformCountData, 0);
}

int PlayerProgress::BallCountData() const {
    return StorageManager::Instance().BallCountData();
}

void PlayerProgress::SaveBallData(const std::vector<engine::Ref<Ball>>& i_ballList) {
    std::vector<int> levels;
    levels.reserve(i_ballList.size());
    // An empty reference still takes a slot, as level 1, so the saved count equals the list's
    // size.
    for (const auto& ball : i_ballList)
        levels.push_back(ball ? ball->m_ballLevel : 1);
    SaveBallLevels(levels);
}

void PlayerProgress::SaveBallLevels(const std::vector<int>& i_Levels) {
    // The count and the levels it counts are saved together.
    StorageManager::WriteGroup save;
    engine::Prefs::SetInt(k_BallCountData, static_cast<int>(i_Levels.size()));
    // Entries past the new count stay in the store: after saving five balls and then three,
    // "BallLevel3" and "BallLevel4" remain but are not loaded.
    for (size_t i = 0; i < i_Levels.size(); ++i)
        engine::Prefs::SetInt(BallLevelKey(static_cast<int>(i)), i_Levels[i]);
}

std::vector<int> PlayerProgress::LoadBallData() const {
    std::vector<int> levels;
    const int highest = HighestLevel();
    if (BallCountData() < 0)
        engine::log::Error("PlayerProgress: {} holds {}; read as no balls", k_BallCountData, BallCountData());
    for (int i = 0; i < BallCountData(); ++i) {
        if (i >= k_MaxSavedBalls) {
            engine::log::Error("PlayerProgress: the save holds {} balls; only the first {} are restored",
                               BallCountData(), k_MaxSavedBalls);
            break;
        }
        const int saved = engine::Prefs::GetInt(BallLevelKey(i), 1);
        // With 4 as the highest level, a saved 9 becomes 4 and a saved 0 becomes 1.
        const int level = std::clamp(saved, 1, highest);
        if (level != saved)
            engine::log::Error("PlayerProgress: {} holds level {}, outside 1 to {}; restored as {}",
                               BallLevelKey(i), saved, highest, level);
        levels.push_back(level);
    }
    return levels;
}

// Zeroing the count is enough: LoadBallData then reads no level entry, though the old ones stay
// stored.
void PlayerProgress::ClearBallData() {
    StorageManager::Instance().BallCountData(0);
}

void PlayerProgress::ClearAllSavedData() {
    StorageManager::WriteGroup clear;
    ClearPlatformSavedData();
    ClearBallData();
    engine::Prefs::SetInt(k_UpgradeReset, 1);
}

void PlayerProgress::OnEnable() {
    GameManagerV1::GameManagerBase::OnLevelCompleted.Add(this, &PlayerProgress::ClearAllSavedData);
}

// Names the same object and method as OnEnable, so the subscription ends with the enabled state.
void PlayerProgress::OnDisable() {
    GameManagerV1::GameManagerBase::OnLevelCompleted.Remove(this, &PlayerProgress::ClearAllSavedData);
}

} // namespace CorvaneSDKSlim
