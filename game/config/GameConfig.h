#pragma once
// All tuning of the game: one record per area, read through GameConfig::Instance() at each use and
// never cached, so a value changed at run time (debug tools, a content reload) applies at the next
// read. A freshly constructed GameConfig holds every record with its construction defaults.
#include <string>

#include "game/config/AdsConfig.h"
#include "game/config/CameraVariablesEditor.h"
#include "game/config/DebugVariablesEditor.h"
#include "game/config/GamePlayVariablesEditor.h"
#include "game/config/HUDVariablesEditor.h"
#include "game/config/InputVariablesEditor.h"
#include "game/config/MenuVariablesEditor.h"
#include "game/config/ResolutionsData.h"
#include "game/config/SingletonScriptableObject.h"

namespace CorvaneSDKSlim {

class GameConfig;

class GameConfigBase : public SingletonScriptableObject<GameConfig> {
public:
    bool IsIOSATT = false;
    std::string ATTPrivacyPolicy = "https://www.example.com/privacy-policy";
    bool MAXControlsLocalizations = false;
    CorvaneSDKSlim::AdsMediation AdsMediation;
    CorvaneSDKSlim::ResolutionsData ResolutionsData;
    // Described for the game subclass that is read (R derives from this record).
    template <class R>
    static void Fields(engine::FieldList<R>& f);
};

struct HapticsVariablesEditorBase {};
struct HapticsVariablesEditor : HapticsVariablesEditorBase {
    // Nothing to tune; the record is there so the file's "Haptics" section reads.
    static void Fields(engine::FieldList<HapticsVariablesEditor>&) {}
};

class GameConfig : public GameConfigBase {
public:
    DebugVariablesEditor Debug;
    InputVariablesEditor Input;
    GamePlayVariablesEditor GamePlay;
    LevelsVariablesEditor Levels;
    HUDVariablesEditor HUD;
    MenuVariablesEditor Menus;
    PlayerVariablesEditor Player;
    CameraVariablesEditor Camera;
    HapticsVariablesEditor Haptics;
    CorvaneSDKSlim::CustomAdsConfig CustomAdsConfig;
    static void Fields(engine::FieldList<GameConfig>& f);
};

} // namespace CorvaneSDKSlim
