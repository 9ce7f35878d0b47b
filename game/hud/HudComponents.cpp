#include "game/hud/HudComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/feedback/CoinUpdater.h"
#include "game/hud/HUDManager.h"
#include "game/hud/ProgressBar.h"

namespace CorvaneSDKSlim {

void RegisterHudComponents(engine::ComponentRegistry& registry) {
    // "Input", "Level ID", "ProgressBar", "Earning Text", the canvas and its group are found when the
    // file is read; the coin counter is named.
    registry.Register<HUDManager>([](engine::FieldList<HUDManager>& f) {
        f.Add("DontDestroyLoad", &HUDManager::DontDestroyLoad);
        f.Add("m_CoinUpdater", &HUDManager::m_CoinUpdater);
    });
    registry.Register<ProgressBar>([](engine::FieldList<ProgressBar>& f) {
        f.Add("InvertProgress", &ProgressBar::InvertProgress);
        f.Add("ProgressBarImage", &ProgressBar::ProgressBarImage);
    });
}

} // namespace CorvaneSDKSlim
