#include "game/hud/HudComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/feedback/CoinUpdater.h"
#include "game/hud/HUDManager.h"
#include "game/hud/ProgressBar.h"
#include "game/hud/SaveNotice.h"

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
    // "Panel" and its "Title" and "Message" are found when the file is read.
    registry.Register<SaveNotice>([](engine::FieldList<SaveNotice>& f) {
        f.Add("FailingTitle", &SaveNotice::FailingTitle);
        f.Add("FailingMessage", &SaveNotice::FailingMessage);
        f.Add("SavedTitle", &SaveNotice::SavedTitle);
        f.Add("SavedMessage", &SaveNotice::SavedMessage);
        f.Add("DamagedTitle", &SaveNotice::DamagedTitle);
        f.Add("DamagedMessage", &SaveNotice::DamagedMessage);
        f.Add("SavedSeconds", &SaveNotice::SavedSeconds).Range(0.0f, 600.0f);
        f.Add("DamagedSeconds", &SaveNotice::DamagedSeconds).Range(0.0f, 600.0f);
        f.Add("TroubleColor", &SaveNotice::TroubleColor);
        f.Add("SavedColor", &SaveNotice::SavedColor);
    });
}

} // namespace CorvaneSDKSlim
