#pragma once
// The spine of play: the game state, its transitions, and the game events the rest of the game
// subscribes to. The transitions do not check the state they leave; callers guard where needed.
#include <utility>

#include "game/core/ExecutionOrder.h"
#include "game/core/GameEvents.h"
#include "game/core/Singleton.h"
#include "game/core/eGameState.h"

namespace CorvaneSDKSlim {

// The base below is instantiated while this type may still be incomplete, so nothing in this
// header can use its members.
class GameManager;

namespace GameManagerV1 {

class GameManagerBase : public Singleton<GameManager> {
public:
    // Each event starts with an empty subscriber. Being static, subscriptions outlive a destroyed
    // manager, so a shorter-lived subscriber has to detach itself.
    static inline LevelEvent OnLevelLoaded = WithEmptySubscriber<LevelEvent>();
    static inline LevelEvent OnLevelStarted = WithEmptySubscriber<LevelEvent>();
    static inline LevelEvent OnLevelCompleted = WithEmptySubscriber<LevelEvent>();
    static inline LevelEvent OnLevelFailed = WithEmptySubscriber<LevelEvent>();
    static inline LevelEvent OnLevelFailedNoContinue = WithEmptySubscriber<LevelEvent>();
    static inline LevelEvent OnLevelContinue = WithEmptySubscriber<LevelEvent>();
    static inline GameEvent OnLevelReset = WithEmptySubscriber<GameEvent>();
    static inline GameEvent OnGameReset = WithEmptySubscriber<GameEvent>();
    static inline GameEvent OnGamePause = WithEmptySubscriber<GameEvent>();
    static inline GameEvent OnGameUnPause = WithEmptySubscriber<GameEvent>();
    static inline OnScreenChangedEvent OnScreenChanged = WithEmptySubscriber<OnScreenChangedEvent>();

    // A plain public field: writing it raises no event, so subscribers hear nothing of a direct
    // change.
    eGameState GameState = eGameState::Idle;
    int CurrContinueAmount = 0;
    std::pair<int, int> m_OriginalRes{0, 0};

    // The remote value of the same name; not kept here.
    int MaxContinueAmount() const;
    void MaxContinueAmount(int value);

    virtual void GameOver(bool i_ForceNoContinue);
    virtual void ResetGame();
    virtual void ResetLevel();
    virtual void PauseGame();
    virtual void UnPauseGame();
    virtual void StartGame();
    virtual void LevelStarted();
    virtual void LevelCompleted();
    virtual void LevelContinue();

    // Leaves GameState alone; it does not stand in for LevelCompleted().
    void RaiseOnLevelCompleted() { OnLevelCompleted.Raise(); }
    void RaiseOnLevelContinue() { OnLevelContinue.Raise(); }
    void SetDefaultFPS();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Whether the level may end now as `i_Ending` (Finished, GamePreOver or GameOver): only while it
    // runs, or, for a failure for good, while the offer to continue is open. A second completion or
    // failure of the same level (a double event, a debug tool during a level switch) is ignored,
    // so it can neither clear the track twice nor advance the level twice.
    bool MayEndLevel(eGameState i_Ending) const;

    void OnAwakeEvent() override;
    virtual void OnFirebaseRemotConfigUpdated(bool i_IsUpdated);
    virtual void KillAllTweensWithExclusionsList();
    virtual void LevelLoaded();
    virtual void LevelFailed();
    virtual void LevelFailedNoContinue();
    virtual void SimulateLevelCompleted();
    virtual void SimulateLevelFailedWithRevive();
    virtual void SimulateLevelFailed();
    virtual void SimulatePrevLevel();
    virtual void SimulateNextLevel();
    virtual void SimulateResetLevel();
    virtual void SimulateResetGame();

private:
    // Private and not virtual, so subclasses can neither call nor replace it.
    void ResetToIdle();
};

} // namespace GameManagerV1
} // namespace CorvaneSDKSlim
