/*
 * Runs the game's state machine: Idle after waking or a reset, Playing once started, then
 * Finished, GamePreOver or GameOver. A transition sets the state first, then tells analytics and
 * ads where they take part, and raises its event last, so subscribers see the new state. GameOver
 * chooses between the two kinds of failure by the continues used, and LevelContinue returns to
 * play. The Simulate methods, handed to the shortcuts manager, drive the same transitions from any
 * state.
 */
#include "game/core/GameManagerBase.h"

#include "engine/core/Log.h"
#include "engine/device/Screen.h"
#include "engine/tween/TweenSystem.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/config/GameConfig.h"
#include "game/core/GameManager.h"
#include "game/core/ManagersBase.h"
#include "game/core/TweenIDs.h"
#include "game/debug/ShortcutsManager.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim::GameManagerV1 {
namespace {

constexpr int kDefaultFrameRate = 60;

engine::Clock& Time() {
    return engine::World::Current()->Time();
}
ManagersBase& Registry() {
    return Managers::Instance();
}

} // namespace

int GameManagerBase::MaxContinueAmount() const {
    return Registry().RemoteSettings->FirebaseRemoteConfig.MaxContinueAmount.Value();
}

void GameManagerBase::MaxContinueAmount(int value) {
    Registry().RemoteSettings->FirebaseRemoteConfig.MaxContinueAmount.Value(value);
}

void GameManagerBase::OnAwakeEvent() {
    Singleton<GameManager>::OnAwakeEvent();
    m_OriginalRes = {engine::Screen::Width(), engine::Screen::Height()};
    Time().TargetFrameRate(kDefaultFrameRate);
    GameConfig::Instance()->Debug.InitOnGameManagerAwakeEvent();
    // Storage may not exist yet at this point; the session counters are then left alone.
    if (!StorageManager::IsInstanceNull()) {
        StorageManager& storage = StorageManager::Instance();
        storage.GameOverSessionAttempts(0);
        storage.GameWonSessionAttempts(0);
    }
    GameState = eGameState::Idle;
    CurrContinueAmount = 0;
    KillAllTweensWithExclusionsList();
    Time().TimeScale(1);
}

void GameManagerBase::OnEnable() {
    DebugVariablesEditorBase::OnDefaultFPSRequested.Add(this, &GameManagerBase::SetDefaultFPS);
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Add(this,
                                                            &GameManagerBase::OnFirebaseRemotConfigUpdated);
    ShortcutsManager::Instance().SetGameManagerShortcutsEvents(
        [this] { SimulateLevelCompleted(); }, [this] { SimulateLevelFailedWithRevive(); },
        [this] { SimulateLevelFailed(); }, [this] { SimulatePrevLevel(); }, [this] { SimulateNextLevel(); },
        [this] { SimulateResetLevel(); }, [this] { SimulateResetGame(); });
}

void GameManagerBase::OnDisable() {
    DebugVariablesEditorBase::OnDefaultFPSRequested.Remove(this, &GameManagerBase::SetDefaultFPS);
    RemoteSettingsManager::OnFirebaseRemotConfigUpdated.Remove(
        this, &GameManagerBase::OnFirebaseRemotConfigUpdated);
}

void GameManagerBase::Start() {
    LevelLoaded();
}

void GameManagerBase::Update() {
    const std::pair<int, int> size{engine::Screen::Width(), engine::Screen::Height()};
    if (size != m_OriginalRes) {
        // Stored before the event, so one change raises it once. Despite its name, the field holds
        // the last size seen, not the first.
        m_OriginalRes = size;
        OnScreenChanged.Raise(size.first, size.second);
    }
}

void GameManagerBase::OnFirebaseRemotConfigUpdated(bool /*i_IsUpdated*/) {}

void GameManagerBase::SetDefaultFPS() {
    Time().TargetFrameRate(kDefaultFrameRate);
}

void GameManagerBase::KillAllTweensWithExclusionsList() {
    // A world without a tween system is accepted; there is then nothing to stop.
    if (auto* tweens = engine::World::Current()->GetSystem<engine::TweenSystem>())
        tweens->KillAll(false, TweenIDs::IdsToExcludeFromGameReset());
}

void GameManagerBase::LevelLoaded() {
    Registry().Ads->LevelLoaded();
    Registry().Analytics->LevelLoaded();
    OnLevelLoaded.Raise();
}

void GameManagerBase::StartGame() {
    // A running level does not start again: a second start would restore the saved balls and
    // platforms on top of those already in play.
    if (GameState == eGameState::Playing || GameState == eGameState::Paused) {
        engine::log::Info("game: the level has started already (state {}); the second start is ignored",
                          static_cast<int>(GameState));
        return;
    }
    // The level start's restore (platforms, balls) is one commit.
    StorageManager::WriteGroup restore;
    // The call is virtual and the write group lives until this method returns, so it also covers
    // an override's writes and those of the event's handlers.
    LevelStarted();
}

void GameManagerBase::LevelStarted() {
    GameState = eGameState::Playing;
    CurrContinueAmount = 0;
    Registry().Analytics->LevelStarted();
    OnLevelStarted.Raise();
}

// In GamePreOver, for example, GameOver is allowed, but Finished and a second GamePreOver are
// refused.
bool GameManagerBase::MayEndLevel(eGameState i_Ending) const {
    const bool running = GameState == eGameState::Playing || GameState == eGameState::Paused ||
                         (i_Ending == eGameState::GameOver && GameState == eGameState::GamePreOver);
    if (!running)
        engine::log::Info("game: the level is not running (state {}); ending it again is ignored",
                          static_cast<int>(GameState));
    return running;
}

void GameManagerBase::LevelCompleted() {
    if (!MayEndLevel(eGameState::Finished))
        return;
    // Every handler's writes at once: never the price paid with the old track still saved.
    StorageManager::WriteGroup completion;
    // Set before the handlers run, so a completion or failure triggered from one of them is
    // refused by the guard.
    GameState = eGameState::Finished;
    StorageManager& storage = *Registry().Storage;
    storage.GameWonSessionAttempts(storage.GameWonSessionAttempts() + 1);
    Registry().Analytics->LevelCompleted();
    Registry().Ads->LevelCompleted();
    OnLevelCompleted.Raise();
}

// With a maximum of 1, the first failure compares 0 >= 1 and offers a continue; after
// LevelContinue the count is 1, so the next failure is final. A maximum of 0 never offers one.
void GameManagerBase::GameOver(bool i_ForceNoContinue) {
    if (CurrContinueAmount >= MaxContinueAmount() || i_ForceNoContinue)
        LevelFailedNoContinue();
    else
        LevelFailed();
}

// The failure that can still be continued: analytics, ads and the attempt counter are left for
// LevelFailedNoContinue.
void GameManagerBase::LevelFailed() {
    if (!MayEndLevel(eGameState::GamePreOver))
        return;
    GameState = eGameState::GamePreOver;
    OnLevelFailed.Raise();
}

void GameManagerBase::LevelFailedNoContinue() {
    if (!MayEndLevel(eGameState::GameOver))
        return;
    GameState = eGameState::GameOver;
    StorageManager& storage = *Registry().Storage;
    storage.GameOverSessionAttempts(storage.GameOverSessionAttempts() + 1);
    Registry().Analytics->LevelFailed();
    Registry().Ads->LevelFailed();
    OnLevelFailedNoContinue.Raise();
}

void GameManagerBase::LevelContinue() {
    GameState = eGameState::Playing;
    // Counted when the continue is taken, not when it is offered.
    CurrContinueAmount += 1;
    Registry().Analytics->LevelContinued();
    OnLevelContinue.Raise();
}

// The part both resets share. It raises no event; the callers do that afterwards, when state,
// tweens and time scale are already back to their starting values.
void GameManagerBase::ResetToIdle() {
    GameState = eGameState::Idle;
    CurrContinueAmount = 0;
    KillAllTweensWithExclusionsList();
    Time().TimeScale(1);
}

// Leaves the game loaded but Idle: play begins only with a later StartGame. The write group spans
// the reset handlers and the loading that follows.
void GameManagerBase::ResetGame() {
    StorageManager::WriteGroup reset;
    ResetToIdle();
    OnGameReset.Raise();
    LevelLoaded();
}

void GameManagerBase::ResetLevel() {
    ResetToIdle();
    OnLevelReset.Raise();
    LevelLoaded();
}

// Only a running level becomes Paused, so a pause and unpause in Idle or after an ending leaves
// the state as it was. The event is raised in every case.
void GameManagerBase::PauseGame() {
    if (GameState == eGameState::Playing)
        GameState = eGameState::Paused;
    OnGamePause.Raise();
}

void GameManagerBase::UnPauseGame() {
    if (GameState == eGameState::Paused)
        GameState = eGameState::Playing;
    OnGameUnPause.Raise();
}

void GameManagerBase::SimulateLevelCompleted() {
    if (GameState != eGameState::Playing) {
        // The reset has to come first: StartGame ignores a Paused level, and the reset brings the
        // state back to Idle.
        ResetGame();
        StartGame();
    }
    LevelCompleted();
}

void GameManagerBase::SimulateLevelFailedWithRevive() {
    if (GameState != eGameState::Playing) {
        ResetGame();
        StartGame();
    }
    // With a maximum of 0, GameOver would compare 0 >= 0 and fail for good, so the remote value
    // itself is raised to 1.
    if (MaxContinueAmount() == 0)
        MaxContinueAmount(1);
    // Continues already used in this level would otherwise make the failure final.
    CurrContinueAmount = 0;
    GameOver(false);
}

void GameManagerBase::SimulateLevelFailed() {
    if (GameState != eGameState::Playing) {
        ResetGame();
        StartGame();
    }
    GameOver(true);
}

void GameManagerBase::SimulatePrevLevel() {
    AdsManager::Instance().SetShortcutKeyPress();
    StorageManager& storage = *Registry().Storage;
    // Clamped at the first level: with a default start of 1, level 1 gives max(0, 1) and stays at
    // 1. The number is stored before the reset so that the reset's handlers and the loading read
    // the new one.
    storage.CurrentLevel(std::max(storage.CurrentLevel() - 1, storage.DefaultStartlevel));
    GameManager::Instance().ResetGame();
}

void GameManagerBase::SimulateNextLevel() {
    AdsManager::Instance().SetShortcutKeyPress();
    StorageManager& storage = *Registry().Storage;
    storage.CurrentLevel(storage.CurrentLevel() + 1);
    ResetGame();
}

void GameManagerBase::SimulateResetLevel() {
    AdsManager::Instance().SetShortcutKeyPress();
    // Outside play, a level is started first so that the reset acts on a running one; either way
    // the game ends up Idle.
    if (GameState != eGameState::Playing) {
        ResetGame();
        StartGame();
    }
    ResetLevel();
}

void GameManagerBase::SimulateResetGame() {
    AdsManager::Instance().SetShortcutKeyPress();
    ResetGame();
}

} // namespace CorvaneSDKSlim::GameManagerV1
