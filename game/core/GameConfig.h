#pragma once
// All tuning of the game: one record per area, read through GameConfig::Instance() at each use and
// never cached, so a value changed at run time (debug tools, a content reload) applies at the next
// read. A freshly constructed GameConfig holds every record with its construction defaults.
#include <string>

#include "game/core/AdsConfig.h"
#include "game/core/CameraVariablesEditor.h"
#include "game/core/DebugVariablesEditor.h"
#include "game/core/GamePlayVariablesEditor.h"
#include "game/core/HUDVariablesEditor.h"
#include "game/core/InputVariablesEditor.h"
#include "game/core/MenuVariablesEditor.h"
#include "game/core/ResolutionsData.h"
#include "game/core/SingletonScriptableObject.h"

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
