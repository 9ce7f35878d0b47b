// The field descriptions of GameSettings' records.
#include "game/config/GameSettings.h"
#include "game/config/KnownCultures.h"

namespace CorvaneSDKSlim {
namespace {

// Answers in the form the text checks here share: an empty string accepts the value, any other
// string is the fault message. It is the check of CultureName.
std::string KnownCulture(const std::string& name) {
    // The empty name is refused by its own test, so the result does not depend on how
    // IsKnownCulture treats it.
    if (IsKnownCulture(name) && !name.empty())
        return {};
    return "expected a culture this game formats numbers for (" + std::string(KnownCultureNames()) +
           "), found \"" + name + "\"";
}

// A URI scheme: a letter, then letters, digits, '+', '-' or '.'.
std::string Named(const std::string& name) {
    // Only emptiness is refused; the content of the name is not looked at.
    return name.empty() ? "expected a name, found an empty text" : std::string();
}

std::string UriScheme(const std::string& scheme) {
    const auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    bool ok = !scheme.empty() && isAlpha(scheme[0]);
    // One bad character settles the result, since ok is only ever and-ed and cannot turn true
    // again. An empty scheme has already failed above and skips the loop.
    for (char c : scheme)
        ok = ok && (isAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
    return ok ? std::string()
              : "expected an address scheme such as \"market\" (letters, digits, + - .), found \"" + scheme +
                    "\"";
}

} // namespace

// The quoted name and the member are passed separately, so renaming a member alone leaves the name
// used by the settings as it was.
void GeneralEditor::Fields(engine::FieldList<GeneralEditor>& f) {
    using R = GeneralEditor;
    f.Add("ProductName", &R::ProductName).Check(Named);
    f.Add("SetSpecificCulture", &R::SetSpecificCulture);
    // The check receives the culture name alone, so turning SetSpecificCulture off does not loosen
    // it.
    f.Add("CultureName", &R::CultureName).Check(KnownCulture);
    f.Add("AppsFlyerId", &R::AppsFlyerId);
    f.Add("GooglePlayId", &R::GooglePlayId);
    f.Add("AppStoreId", &R::AppStoreId);
    f.Add("AdjustId", &R::AdjustId);
    f.Add("AppMetricaId", &R::AppMetricaId);
    f.Add("StoreScheme", &R::StoreScheme).Check(UriScheme);
}

void AdsMediationEditor::Fields(engine::FieldList<AdsMediationEditor>& f) {
    using R = AdsMediationEditor;
    f.Add("MAXSDKKey", &R::MAXSDKKey);
    f.Add("MAXBannerAdUnitIdAndroid", &R::MAXBannerAdUnitIdAndroid);
    f.Add("MAXInterstitialAdUnitIdAndroid", &R::MAXInterstitialAdUnitIdAndroid);
    f.Add("MAXRewardVideoAdUnitIdAndroid", &R::MAXRewardVideoAdUnitIdAndroid);
    f.Add("MAXBannerAdUnitIdIOS", &R::MAXBannerAdUnitIdIOS);
    f.Add("MAXInterstitialAdUnitIdIOS", &R::MAXInterstitialAdUnitIdIOS);
    f.Add("MAXRewardVideoAdUnitIdIOS", &R::MAXRewardVideoAdUnitIdIOS);
    f.Add("IronSourceAppleID", &R::IronSourceAppleID);
    f.Add("IronSourceAndroidID", &R::IronSourceAndroidID);
    // One enum value holds the choice, so two networks cannot be selected together. The
    // IsMAXEnabled style accessors are derived from it and are not fields themselves.
    f.Add("MediationNetworks", &R::MediationNetworks);
    f.Add("Sandbox", &R::Sandbox);
}

void RateUsEditor::Fields(engine::FieldList<RateUsEditor>& f) {
    // The bound is on the level numbers in the list, not on how many there are.
    f.Add("RateUsLevels", &RateUsEditor::RateUsLevels).EachAtLeast(1);
    f.Add("RateUsPopupMode", &RateUsEditor::RateUsPopupMode);
}

void AnalyticsEditor::Fields(engine::FieldList<AnalyticsEditor>& f) {
    using R = AnalyticsEditor;
    f.Add("GameAnalyticsCustomDimensions01", &R::GameAnalyticsCustomDimensions01);
    f.Add("GameAnalyticsCustomDimensions02", &R::GameAnalyticsCustomDimensions02);
    f.Add("GameAnalyticsCustomDimensions03", &R::GameAnalyticsCustomDimensions03);
    f.Add("GameAnalyticsGameKey", &R::GameAnalyticsGameKey);
    // KnownCulture and UriScheme quote the value they refuse; a check of that kind here would put
    // the secret into its message.
    f.Add("GameAnalyticsSecretKey", &R::GameAnalyticsSecretKey);
    f.Add("GameAnalyticsUrl", &R::GameAnalyticsUrl);
}

void ShortcutKey::Fields(engine::FieldList<ShortcutKey>& f) {
    // The key must be named, while State can stay at its default, OnDown.
    f.Add("Key", &ShortcutKey::Key).NonEmpty();
    f.Add("State", &ShortcutKey::State);
}

void ShortcutsKeysCombination::Fields(engine::FieldList<ShortcutsKeysCombination>& f) {
    f.Add("Keys", &ShortcutsKeysCombination::Keys);
    f.Add("Action", &ShortcutsKeysCombination::Action);
}

void ShortcutsGroup::Fields(engine::FieldList<ShortcutsGroup>& f) {
    f.Add("GroupName", &ShortcutsGroup::GroupName);
    f.Add("Shortcuts", &ShortcutsGroup::Shortcuts);
}

void ShortcutsEditor::Fields(engine::FieldList<ShortcutsEditor>& f) {
    f.Add("EditMode", &ShortcutsEditor::EditMode);
    f.Add("ShortcutsGroups", &ShortcutsEditor::ShortcutsGroups);
}

void GameSettings::Fields(engine::FieldList<GameSettings>& f) {
    using R = GameSettings;
    f.Add("General", &R::General);
    f.Add("AdsMediation", &R::AdsMediation);
    f.Add("RateUs", &R::RateUs);
    f.Add("Analytics", &R::Analytics);
    f.Add("Shortcuts", &R::Shortcuts);
    f.Add("RemoteConfig", &R::RemoteConfig);
    f.Add("QAReport", &R::QAReport);
}

} // namespace CorvaneSDKSlim
