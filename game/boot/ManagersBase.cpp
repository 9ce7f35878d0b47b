/*
 * Ties the managers registry to the managers below it: Reset gathers references by component type,
 * and the Simulate methods play out level endings by firing debug shortcuts.
 */
#include "game/core/ManagersBase.h"

#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/audio/HapticManager.h"
#include "game/boot/Managers.h"
#include "game/core/GameManager.h"
#include "game/core/SplashScreenManager.h"
#include "game/debug/ShortcutsManager.h"
#include "game/input/InteractionManager.h"
#include "game/remoteconfig/RemoteSettingsManager.h"
#include "game/storage/StorageManager.h"

namespace CorvaneSDKSlim {
namespace {

// A reference that is already set stays as it is, so a manager assigned beforehand is kept and a
// repeated Reset only searches for those still empty.
template <class T>
void Fill(engine::Ref<T>& ref, const engine::GameObject& root) {
    if (!ref)
        ref = root.GetComponentInChildren<T>(true);
}

} // namespace

void ManagersBase::OnAwakeEvent() {
    Singleton<Managers>::OnAwakeEvent();
    // Messages logged from here on do not show unless something enables the log again.
    engine::log::SetEnabled(false);
}

void ManagersBase::Reset() {
    const engine::GameObject& root = gameObject();
    Fill(SplashScreen, root);
    Fill(Ads, root);
    Fill(Analytics, root);
    Fill(RemoteSettings, root);
    Fill(Storage, root);
    Fill(GameManager, root);
    Fill(HapticManager, root);
    Fill(InteractionManager, root);
}

// The shortcut is chosen by its text, which must match the name ShortcutsManager knows it by; the
// same holds for the two below.
void ManagersBase::SimulateLevelCompleted() {
    ShortcutsManager::Instance().TriggerShortcut("Level Complete");
}
void ManagersBase::SimulateLevelFailedWithRevive() {
    ShortcutsManager::Instance().TriggerShortcut("Level Failed With Revive");
}
void ManagersBase::SimulateLevelFailed() {
    ShortcutsManager::Instance().TriggerShortcut("Level Failed");
}

} // namespace CorvaneSDKSlim
