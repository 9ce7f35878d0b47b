/*
 * Adds screens and level numbering to the base game flow. Each override runs the base step, which
 * changes state and raises events, before its own work. An ending opens its screen or resets the
 * game, and a completion also advances the stored level.
 */
#include "game/core/GameManager.h"

#include "game/config/GameConfig.h"
#include "game/core/ManagersBase.h"
#include "game/menus/MenuManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {

void GameManager::OnAwakeEvent() {
    GameManagerBase::OnAwakeEvent();
    // Every run resumes at the highest level reached.
    StorageManager& storage = *Managers::Instance().Storage;
    storage.CurrentLevel(storage.HighScoreLevel());
}

void GameManager::LevelLoaded() {
    GameManagerBase::LevelLoaded();
}

void GameManager::LevelStarted() {
    GameManagerBase::LevelStarted();
}

void GameManager::LevelCompleted() {
    // Asked here as well because the base returns nothing: a refused ending must not open a screen
    // or advance the level.
    if (!MayEndLevel(eGameState::Finished))
        return;
    GameManagerBase::LevelCompleted();
    MenuManager::Instance().OpenMenuScreen("Screen_LevelCompleted");
    StorageManager& storage = *Managers::Instance().Storage;
    storage.CurrentLevel(storage.CurrentLevel() + 1);
}

void GameManager::LevelFailed() {
    if (!MayEndLevel(eGameState::GamePreOver))
        return;
    GameManagerBase::LevelFailed();
    MenuManager::Instance().OpenMenuScreen("Screen_LevelFailedwithRevive");
}

void GameManager::LevelFailedNoContinue() {
    if (!MayEndLevel(eGameState::GameOver))
        return;
    GameManagerBase::LevelFailedNoContinue();
    MenuManager& menus = MenuManager::Instance();
    // With the setting off, a player who comes from the open revive screen goes straight into a
    // reset.
    if (GameConfig::Instance()->Menus.OpenLevelFailedScreenAfterReviveScreen)
        menus.OpenMenuScreen("Screen_LevelFailed");
    else if (menus.IsScreenOpened("Screen_LevelFailedwithRevive"))
        ResetGame();
    else
        menus.OpenMenuScreen("Screen_LevelFailed");
}

} // namespace CorvaneSDKSlim
