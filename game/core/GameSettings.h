/*
 * Defines the settings as nested plain records with built-in defaults, gathered by value in one
 * shared object. Each record has a static Fields() table that ties stored names to members and
 * attaches the value checks. A new member therefore needs an entry in its record's table as well
 * as a declaration here. Shortcuts nest deepest: groups hold combinations, and combinations hold
 * keys.
 */
#pragma once
// The SDK's project settings. The game reads the culture, the store and service ids, the mediation
// settings, the rate-us moments, the analytics dimensions and the debug key combinations.
#include <string>
#include <vector>

#include "game/core/ConfigSchema.h"
#include "game/core/SingletonScriptableObject.h"

namespace CorvaneSDKSlim {

struct GeneralEditor {
    bool SetSpecificCulture = true;
    // The check on this name is attached to the field itself, so it does not depend on
    // SetSpecificCulture.
    std::string CultureName = "en-US";
    std::string AppsFlyerId;
    std::string GooglePlayId;
    std::string AppStoreId;
    std::string AdjustId;
    std::string AppMetricaId;
    static const config::Schema<GeneralEditor>& Fields();
};

enum class eMediationNetworks : int { None = 0, ironSource = 1, MAX = 2, QUILLARD = 3 };

struct AdsMediationEditor {
    // No key is built in: the shipped settings give it.
    std::string MAXSDKKey;
    // The ad unit defaults are non-empty text, so a test for an empty string would count an
    // untouched id as set. The same holds for the "None" ids below.
    std::string MAXBannerAdUnitIdAndroid = "[Please Set]";
    std::string MAXInterstitialAdUnitIdAndroid = "[Please Set]";
    std::string MAXRewardVideoAdUnitIdAndroid = "[Please Set]";
    std::string MAXBannerAdUnitIdIOS = "[Please Set]";
    std::string MAXInterstitialAdUnitIdIOS = "[Please Set]";
    std::string MAXRewardVideoAdUnitIdIOS = "[Please Set]";
    std::string IronSourceAppleID = "None";
    std::string IronSourceAndroidID = "None";
    // One value is held, so at most one of the three readers below returns true, and with None
    // they are all false.
    eMediationNetworks MediationNetworks = eMediationNetworks::None;
    bool IsIronSourceEnabled() const { return MediationNetworks == eMediationNetworks::ironSource; }
    bool IsMAXEnabled() const { return MediationNetworks == eMediationNetworks::MAX; }
    bool IsQuillardEnabled() const { return MediationNetworks == eMediationNetworks::QUILLARD; }
    static const config::Schema<AdsMediationEditor>& Fields();
};

// No enumerator has the value 0, so a zero-initialised ePopupMode matches neither case;
// RateUsEditor avoids that with an explicit default.
enum class ePopupMode : int { LevelLoad = 1, LevelComplete = 2 };

struct RateUsEditor {
    std::vector<int> RateUsLevels;
    ePopupMode RateUsPopupMode = ePopupMode::LevelLoad;
    static const config::Schema<RateUsEditor>& Fields();
};

struct AnalyticsEditor {
    std::vector<std::string> GameAnalyticsCustomDimensions01;
    std::vector<std::string> GameAnalyticsCustomDimensions02;
    std::vector<std::string> GameAnalyticsCustomDimensions03;
    static const config::Schema<AnalyticsEditor>& Fields();
};

enum class eShortcutKeyState : int { OnDown = 0, OnUp = 1, Pressing = 2, NotPressing = 3 };

struct ShortcutKey {
    // Starts empty, but the field's check asks for text, so a key given in the settings must name
    // something.
    std::string Key;
    eShortcutKeyState State = eShortcutKeyState::OnDown;
    static const config::Schema<ShortcutKey>& Fields();
};

struct ShortcutsKeysCombination {
    std::vector<ShortcutKey> Keys;
    // A combination whose action is not given keeps this text, not an empty string.
    std::string Action = "Undefined";
    static const config::Schema<ShortcutsKeysCombination>& Fields();
};

struct ShortcutsGroup {
    std::string GroupName;
    std::vector<ShortcutsKeysCombination> Shortcuts;
    static const config::Schema<ShortcutsGroup>& Fields();
};

struct ShortcutsEditor {
    bool EditMode = false;
    std::vector<ShortcutsGroup> ShortcutsGroups;
    static const config::Schema<ShortcutsEditor>& Fields();
};

class GameSettings : public SingletonScriptableObject<GameSettings> {
public:
    GeneralEditor General;
    AdsMediationEditor AdsMediation;
    RateUsEditor RateUs;
    AnalyticsEditor Analytics;
    ShortcutsEditor Shortcuts;
    static const config::Schema<GameSettings>& Fields();
};

} // namespace CorvaneSDKSlim
