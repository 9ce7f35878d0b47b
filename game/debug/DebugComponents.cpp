#include "game/debug/DebugComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/debug/FPSCounterVisualizer.h"
#include "game/debug/FPSManager.h"
#include "game/debug/GameLoopDebugButton.h"
#include "game/debug/GameLoopDebugButtonManager.h"

namespace CorvaneSDKSlim {

void RegisterDebugComponents(engine::ComponentRegistry& registry) {
    using namespace Debugging;
    // The extended button on the same object is found when the file is read.
    registry.Register<GameLoopDebugButton>(
        [](engine::FieldList<GameLoopDebugButton>& f) { f.Add("m_Type", &GameLoopDebugButton::m_Type); });
    // "SwitchButtonsState" (and its "Text"), "HideButton" and "ButtonsParent" are found when the file
    // is read.
    registry.Register<GameLoopDebugButtonManager>([](engine::FieldList<GameLoopDebugButtonManager>& f) {
        f.Add("m_ShowButtons", &GameLoopDebugButtonManager::m_ShowButtons);
    });
    registry.Register<FPSManager>([](engine::FieldList<FPSManager>& f) {
        f.Add("m_UpdatesPerSecond", &FPSManager::m_UpdatesPerSecond).Range(0.1f, 1000.0f);
    });
    // "ToggleButton" and "FPSObject" are found when the file is read.
    registry.Register<FPSCounterVisualizer>();
    registry.Register<FPSCounterText>();
}

} // namespace CorvaneSDKSlim
