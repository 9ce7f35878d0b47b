#pragma once
// Debug shortcuts. The game manager hands over its callbacks; this build binds no keys to them, so
// no shortcut runs anything.
#include <functional>
#include <string>

#include "game/core/Singleton.h"

namespace CorvaneSDKSlim {

class ShortcutsManager;

class ShortcutsManagerBase : public Singleton<ShortcutsManager> {
public:
    using Callback = std::function<void()>;

    void SetGameManagerShortcutsEvents(Callback /*i_LevelCompleted*/, Callback /*i_LevelFailedWithRevive*/,
                                       Callback /*i_LevelFailed*/, Callback /*i_PrevLevel*/,
                                       Callback /*i_NextLevel*/, Callback /*i_ResetLevel*/,
                                       Callback /*i_ResetGame*/) {}
    void TriggerShortcut(const std::string& /*i_Type*/) {}
};

class ShortcutsManager : public ShortcutsManagerBase {
    BT_COMPONENT(ShortcutsManager)
};

} // namespace CorvaneSDKSlim
