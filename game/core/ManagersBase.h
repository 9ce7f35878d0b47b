#pragma once
// The registry of the main service managers: code writes Managers::Instance().Storage->...,
// .Ads, .Analytics, .RemoteSettings, .HapticManager, .InteractionManager and .GameManager. The
// references are set in the scene (or by Reset from the registry's own subtree). The member types
// are only declared here, so any folder can reach the registry without including the managers'
// folders: a caller includes the header of the manager it uses (or game/boot/Managers.h for all).
#include <vector>

#include "engine/scene/Object.h"
#include "game/config/ConfigTypes.h"
#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class Managers;
class SplashScreenManager;
class AdsManager;
class AnalyticsManager;
class RemoteSettingsManager;
class StorageManager;
class GameManager;
class HapticManager;
class InteractionManager;

class ManagersBase : public Singleton<Managers> {
public:
    // Master switch for haptics: none plays while it is false.
    bool IsHapticEnabled = true;
    engine::Ref<CorvaneSDKSlim::SplashScreenManager> SplashScreen;
    engine::Ref<CorvaneSDKSlim::AdsManager> Ads;
    engine::Ref<CorvaneSDKSlim::AnalyticsManager> Analytics;
    engine::Ref<CorvaneSDKSlim::RemoteSettingsManager> RemoteSettings;
    engine::Ref<CorvaneSDKSlim::StorageManager> Storage;
    engine::Ref<CorvaneSDKSlim::GameManager> GameManager;
    engine::Ref<CorvaneSDKSlim::HapticManager> HapticManager;
    engine::Ref<CorvaneSDKSlim::InteractionManager> InteractionManager;
    // Held for the content tools; nothing reads them at run time.
    std::vector<AssetRef> DummyReferences;
    AssetRef Prefab;

    // Fills each empty reference with the first component of its type on the registry's object or
    // below it (inactive ones included); references already set stay.
    void Reset();

    // Debug commands: trigger the matching shortcut.
    void SimulateLevelCompleted();
    void SimulateLevelFailedWithRevive();
    void SimulateLevelFailed();

protected:
    // Switches the engine's debug and info chatter off for the rest of the run; warnings and errors
    // still reach stderr and the data folder's log file.
    void OnAwakeEvent() override;
};

// The registry component itself; its Reset and debug commands are wired in game/boot.
class Managers : public ManagersBase {
    BT_COMPONENT(Managers)
};

} // namespace CorvaneSDKSlim
