/*
 * Picks the MAX ad unit id for each ad format from the game settings, by the platform compiled
 * for.
 */
#include "game/ads/mediation/MAXAdUnits.h"

#include "game/config/GameSettings.h"

namespace CorvaneSDKSlim::MAXAdUnits {
namespace {

#if defined(__ANDROID__)
constexpr bool kOnAndroid = true;
#else
constexpr bool kOnAndroid = false;
#endif

// The two pointers to members name the Android and the iOS field; every build other than Android
// reads the iOS one.
const std::string& PickAdUnit(std::string AdsMediationEditor::*i_Android,
                              std::string AdsMediationEditor::*i_IOS) {
    const GameSettings* settings = GameSettings::Instance();
    // Static because a reference into it is returned: without settings, callers get the defaults
    // of AdsMediationEditor from an object that outlives the call.
    static const AdsMediationEditor fallback;
    const AdsMediationEditor& ads = settings ? settings->AdsMediation : fallback;
    return kOnAndroid ? ads.*i_Android : ads.*i_IOS;
}

} // namespace

const std::string& Banner() {
    return PickAdUnit(&AdsMediationEditor::MAXBannerAdUnitIdAndroid,
                      &AdsMediationEditor::MAXBannerAdUnitIdIOS);
}

const std::string& Interstitial() {
    return PickAdUnit(&AdsMediationEditor::MAXInterstitialAdUnitIdAndroid,
                      &AdsMediationEditor::MAXInterstitialAdUnitIdIOS);
}

const std::string& RewardVideo() {
    return PickAdUnit(&AdsMediationEditor::MAXRewardVideoAdUnitIdAndroid,
                      &AdsMediationEditor::MAXRewardVideoAdUnitIdIOS);
}

} // namespace CorvaneSDKSlim::MAXAdUnits
