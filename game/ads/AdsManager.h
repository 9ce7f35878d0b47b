#pragma once
// Stand-in until the ads issue: the game-flow hooks exist and do nothing.
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class AdsManager;

class AdsManagerBase : public Singleton<AdsManager> {
public:
    virtual void LevelLoaded() {}
    virtual void LevelCompleted() {}
    virtual void LevelFailed() {}
    void SetShortcutKeyPress() { m_WasDebugKeyPressed = true; }

    bool m_WasDebugKeyPressed = false;
};

class AdsManager : public AdsManagerBase {
    BT_COMPONENT(AdsManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::AdsManager)
};

} // namespace CorvaneSDKSlim
