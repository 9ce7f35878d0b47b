#pragma once
// Stand-in until the storage issue: the values game flow reads and writes, kept in memory only,
// without persistence and without the side effects of the real properties.
#include "game/core/ExecutionOrder.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class StorageManager;

class StorageManagerBase : public Singleton<StorageManager> {
public:
    int DefaultStartlevel = 1;

    virtual int CurrentLevel() const { return m_CurrentLevel; }
    virtual void CurrentLevel(int value) { m_CurrentLevel = value; }
    int HighScoreLevel() const { return m_HighScoreLevel; }
    void HighScoreLevel(int value) { m_HighScoreLevel = value; }
    int GameOverSessionAttempts() const { return m_GameOverSessionAttempts; }
    void GameOverSessionAttempts(int value) { m_GameOverSessionAttempts = value; }
    int GameWonSessionAttempts() const { return m_GameWonSessionAttempts; }
    void GameWonSessionAttempts(int value) { m_GameWonSessionAttempts = value; }

protected:
    int m_CurrentLevel = 0;
    int m_HighScoreLevel = 1;
    int m_GameOverSessionAttempts = 0;
    int m_GameWonSessionAttempts = 0;
};

class StorageManager : public StorageManagerBase {
    BT_COMPONENT(StorageManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::StorageManager)
};

} // namespace CorvaneSDKSlim
