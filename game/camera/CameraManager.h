#pragma once
// Stand-in until the camera issue: starts the game once a level has loaded, as the camera does when
// no level switch is under way.
#include "game/core/ExecutionOrder.h"
#include "game/core/GameManager.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class CameraManager : public Singleton<CameraManager> {
    BT_COMPONENT(CameraManager)
    BT_EXECUTION_ORDER(eExecutionOrderBase::CameraManager)
public:
    void OnEnable() override {
        GameManagerV1::GameManagerBase::OnLevelLoaded.Add(this, &CameraManager::onLevelLoaded);
    }
    void OnDisable() override {
        GameManagerV1::GameManagerBase::OnLevelLoaded.Remove(this, &CameraManager::onLevelLoaded);
    }

private:
    void onLevelLoaded() { GameManager::Instance().StartGame(); }
};

} // namespace CorvaneSDKSlim
