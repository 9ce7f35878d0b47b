#pragma once
// The game's own part of the game flow: which screen opens after each ending, and how the current
// level number moves.
#include "game/core/GameManagerBase.h"

namespace CorvaneSDKSlim {

class GameManager : public GameManagerV1::GameManagerBase {
    BT_COMPONENT(GameManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::GameManager)
public:
    void LevelStarted() override;
    void LevelCompleted() override;

protected:
    void OnAwakeEvent() override;
    void LevelLoaded() override;
    void LevelFailed() override;
    void LevelFailedNoContinue() override;
};

} // namespace CorvaneSDKSlim
