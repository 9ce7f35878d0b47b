// The field tables of GameSettings' records.
#include "game/core/ConfigEnums.h"
#include "game/core/Culture.h"
#include "game/core/GameSettings.h"

namespace CorvaneSDKSlim {
namespace {

using config::Schema;

// Builds the check for CultureName. The lambda captures nothing, so the returned check can be kept
// in a static table without depending on anything local to this call.
config::Check<std::string> KnownCulture() {
    return [](const std::string& name, const config::Cursor& c) {
        // The second test refuses an empty name even where IsKnown() would accept it.
        if (Culture::IsKnown(name) && !name.empty())
            return true;
        // The message lists the accepted names and quotes the refused one: a value of xx-YY ends
        // the text with found "xx-YY".
        c.Fail("expected a culture this game formats numbers for (" + std::string(Culture::KnownNames()) +
               "), found \"" + name + "\"");
        return false;
    };
}

} // namespace

// Like the other Fields() functions here, this builds its table on the first call and then returns
// the same object. The static local makes that first build thread-safe and keeps the returned
// reference valid for later callers.
const Schema<GeneralEditor>& GeneralEditor::Fields() {
    using R = GeneralEditor;
    // The quoted text is the stored name and the member pointer is the C++ side. Renaming a member
    // does not rename the setting, and changing the text breaks the match with settings already
    // written.
    static const auto s = Schema<R>()
                              .Field("SetSpecificCulture", &R::SetSpecificCulture)
                              .Field("CultureName", &R::CultureName, KnownCulture())
                              .Field("AppsFlyerId", &R::AppsFlyerId)
                              .Field("GooglePlayId", &R::GooglePlayId)
                              .Field("AppStoreId", &R::AppStoreId)
                              .Field("AdjustId", &R::AdjustId)
                              .Field("AppMetricaId", &R::AppMetricaId);
    return s;
}

const Schema<AdsMediationEditor>& AdsMediationEditor::Fields() {
    using R = AdsMediationEditor;
    // No entry here has an extra check, so the default texts pass as well as real ids.
    static const auto s = Schema<R>()
                              .Field("MAXSDKKey", &R::MAXSDKKey)
                              .Field("MAXBannerAdUnitIdAndroid", &R::MAXBannerAdUnitIdAndroid)
                              .Field("MAXInterstitialAdUnitIdAndroid", &R::MAXInterstitialAdUnitIdAndroid)
                              .Field("MAXRewardVideoAdUnitIdAndroid", &R::MAXRewardVideoAdUnitIdAndroid)
                              .Field("MAXBannerAdUnitIdIOS", &R::MAXBannerAdUnitIdIOS)
                              .Field("MAXInterstitialAdUnitIdIOS", &R::MAXInterstitialAdUnitIdIOS)
                              .Field("MAXRewardVideoAdUnitIdIOS", &R::MAXRewardVideoAdUnitIdIOS)
                              .Field("IronSourceAppleID", &R::IronSourceAppleID)
                              .Field("IronSourceAndroidID", &R::IronSourceAndroidID)
                              .Field("MediationNetworks", &R::MediationNetworks);
    return s;
}

const Schema<RateUsEditor>& RateUsEditor::Fields() {
    // The limit applies to each list entry, not to the length of the list: 1, 5, 10 passes, while
    // 0, 5 fails on its first entry.
    static const auto s = Schema<RateUsEditor>()
                              .Field("RateUsLevels", &RateUsEditor::RateUsLevels, config::EachAtLeast(1))
                              .Field("RateUsPopupMode", &RateUsEditor::RateUsPopupMode);
    return s;
}

const Schema<AnalyticsEditor>& AnalyticsEditor::Fields() {
    using R = AnalyticsEditor;
    // The three lists are separate settings, so values are not shared or compared between them.
    static const auto s = Schema<R>()
                              .Field("GameAnalyticsCustomDimensions01", &R::GameAnalyticsCustomDimensions01)
                              .Field("GameAnalyticsCustomDimensions02", &R::GameAnalyticsCustomDimensions02)
                              .Field("GameAnalyticsCustomDimensions03", &R::GameAnalyticsCustomDimensions03);
    return s;
}

const Schema<ShortcutKey>& ShortcutKey::Fields() {
    // NonEmpty takes no argument to deduce a type from, so the string type is spelled out.
    static const auto s = Schema<ShortcutKey>()
                              .Field("Key", &ShortcutKey::Key, config::NonEmpty<std::string>())
                              .Field("State", &ShortcutKey::State);
    return s;
}

const Schema<ShortcutsKeysCombination>& ShortcutsKeysCombination::Fields() {
    // The key rules live in ShortcutKey's own table; this one adds no limit on how many keys a
    // combination has.
    static const auto s = Schema<ShortcutsKeysCombination>()
                              .Field("Keys", &ShortcutsKeysCombination::Keys)
                              .Field("Action", &ShortcutsKeysCombination::Action);
    return s;
}

const Schema<ShortcutsGroup>& ShortcutsGroup::Fields() {
    // Neither the group name nor the list of shortcuts has a check, so a group may be unnamed or
    // empty.
    static const auto s = Schema<ShortcutsGroup>()
                              .Field("GroupName", &ShortcutsGroup::GroupName)
                              .Field("Shortcuts", &ShortcutsGroup::Shortcuts);
    return s;
}

const Schema<ShortcutsEditor>& ShortcutsEditor::Fields() {
    static const auto s = Schema<ShortcutsEditor>()
                              .Field("EditMode", &ShortcutsEditor::EditMode)
                              .Field("ShortcutsGroups", &ShortcutsEditor::ShortcutsGroups);
    return s;
}

const Schema<GameSettings>& GameSettings::Fields() {
    using R = GameSettings;
    // Only the five sections are named at this level. A new setting inside a section goes into
    // that section's table, and this one changes only when a whole section is added.
    static const auto s = Schema<R>()
                              .Field("General", &R::General)
                              .Field("AdsMediation", &R::AdsMediation)
                              .Field("RateUs", &R::RateUs)
                              .Field("Analytics", &R::Analytics)
                              .Field("Shortcuts", &R::Shortcuts);
    return s;
}

} // namespace CorvaneSDKSlim
