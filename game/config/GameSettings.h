#pragma once
// The SDK's project settings. The game reads the culture, the store and service ids, the mediation
// settings, the rate-us moments, the analytics dimensions, the debug key combinations, where the
// remote configuration service is and where QA reports go.
#include <array>
#include <string>
#include <vector>

#include "game/config/AdsSandboxSettings.h"
#include "game/config/ConfigTypes.h"
#include "game/config/QAReportSettings.h"
#include "game/config/RemoteConfigSettings.h"
#include "game/config/SingletonScriptableObject.h"

namespace CorvaneSDKSlim {

struct GeneralEditor {
    // The game's name as a player reads it: the window title and the desktop entry.
    std::string ProductName = "Bounce Track";
    bool SetSpecificCulture = true;
    std::string CultureName = "en-US";
    std::string AppsFlyerId;
    std::string GooglePlayId;
    std::string AppStoreId;
    std::string AdjustId;
    std::string AppMetricaId;
    // The scheme of store-page addresses ("market://details?id=..."), the only one opened besides https.
    std::string StoreScheme = "market";
    static void Fields(engine::FieldList<GeneralEditor>& f);
};

enum class eMediationNetworks : int { None = 0, ironSource = 1, MAX = 2, QUILLARD = 3 };
constexpr auto EnumNames(eMediationNetworks) {
    using enum eMediationNetworks;
    return std::array{engine::EnumName{None, "None"}, engine::EnumName{ironSource, "ironSource"},
                      engine::EnumName{MAX, "MAX"}, engine::EnumName{QUILLARD, "QUILLARD"}};
}

struct AdsMediationEditor {
    // No key is built in: the shipped settings give it.
    std::string MAXSDKKey;
    std::string MAXBannerAdUnitIdAndroid = "[Please Set]";
    std::string MAXInterstitialAdUnitIdAndroid = "[Please Set]";
    std::string MAXRewardVideoAdUnitIdAndroid = "[Please Set]";
    std::string MAXBannerAdUnitIdIOS = "[Please Set]";
    std::string MAXInterstitialAdUnitIdIOS = "[Please Set]";
    std::string MAXRewardVideoAdUnitIdIOS = "[Please Set]";
    std::string IronSourceAppleID = "None";
    std::string IronSourceAndroidID = "None";
    // The ironSource app key of this platform: the Android one on Android, the Apple one elsewhere.
    const std::string& IronSourceAppId() const {
#if defined(__ANDROID__)
        return IronSourceAndroidID;
#else
        return IronSourceAppleID;
#endif
    }
    eMediationNetworks MediationNetworks = eMediationNetworks::None;
    bool IsIronSourceEnabled() const {
        return MediationNetworks == eMediationNetworks::ironSource;
    }
    void IsIronSourceEnabled(bool i_Value) {
        SetNetwork(eMediationNetworks::ironSource, i_Value);
    }
    bool IsMAXEnabled() const {
        return MediationNetworks == eMediationNetworks::MAX;
    }
    void IsMAXEnabled(bool i_Value) {
        SetNetwork(eMediationNetworks::MAX, i_Value);
    }
    bool IsQuillardEnabled() const {
        return MediationNetworks == eMediationNetworks::QUILLARD;
    }
    void IsQuillardEnabled(bool i_Value) {
        SetNetwork(eMediationNetworks::QUILLARD, i_Value);
    }
    // The desktop build's MAX service: the sandbox network and how it behaves.
    AdsSandboxSettings Sandbox;
    static void Fields(engine::FieldList<AdsMediationEditor>& f);

private:
    // Switching one network on selects it; switching the selected one off leaves none.
    void SetNetwork(eMediationNetworks i_Network, bool i_On) {
        if (i_On)
            MediationNetworks = i_Network;
        else if (MediationNetworks == i_Network)
            MediationNetworks = eMediationNetworks::None;
    }
};

enum class ePopupMode : int { LevelLoad = 1, LevelComplete = 2 };
constexpr auto EnumNames(ePopupMode) {
    using enum ePopupMode;
    return std::array{engine::EnumName{LevelLoad, "LevelLoad"},
                      engine::EnumName{LevelComplete, "LevelComplete"}};
}

struct RateUsEditor {
    std::vector<int> RateUsLevels;
    ePopupMode RateUsPopupMode = ePopupMode::LevelLoad;
    static void Fields(engine::FieldList<RateUsEditor>& f);
};

struct AnalyticsEditor {
    std::vector<std::string> GameAnalyticsCustomDimensions01;
    std::vector<std::string> GameAnalyticsCustomDimensions02;
    std::vector<std::string> GameAnalyticsCustomDimensions03;
    // The collector of GameAnalytics events: empty game key, no client. The secret key signs the
    // requests and is never logged or written anywhere else.
    std::string GameAnalyticsGameKey;
    std::string GameAnalyticsSecretKey;
    std::string GameAnalyticsUrl = "https://api.gameanalytics.com";
    static void Fields(engine::FieldList<AnalyticsEditor>& f);
};

enum class eShortcutKeyState : int { OnDown = 0, OnUp = 1, Pressing = 2, NotPressing = 3 };
constexpr auto EnumNames(eShortcutKeyState) {
    using enum eShortcutKeyState;
    return std::array{engine::EnumName{OnDown, "OnDown"}, engine::EnumName{OnUp, "OnUp"},
                      engine::EnumName{Pressing, "Pressing"}, engine::EnumName{NotPressing, "NotPressing"}};
}

struct ShortcutKey {
    std::string Key;
    eShortcutKeyState State = eShortcutKeyState::OnDown;
    static void Fields(engine::FieldList<ShortcutKey>& f);
};

struct ShortcutsKeysCombination {
    std::vector<ShortcutKey> Keys;
    std::string Action = "Undefined";
    static void Fields(engine::FieldList<ShortcutsKeysCombination>& f);
};

struct ShortcutsGroup {
    std::string GroupName;
    std::vector<ShortcutsKeysCombination> Shortcuts;
    static void Fields(engine::FieldList<ShortcutsGroup>& f);
};

struct ShortcutsEditor {
    bool EditMode = false;
    std::vector<ShortcutsGroup> ShortcutsGroups;
    static void Fields(engine::FieldList<ShortcutsEditor>& f);
};

class GameSettings : public SingletonScriptableObject<GameSettings> {
public:
    GeneralEditor General;
    AdsMediationEditor AdsMediation;
    RateUsEditor RateUs;
    AnalyticsEditor Analytics;
    ShortcutsEditor Shortcuts;
    RemoteConfigEditor RemoteConfig;
    QAReportEditor QAReport;
    static void Fields(engine::FieldList<GameSettings>& f);
};

} // namespace CorvaneSDKSlim
