/*
 * Each public function names a pair of settings fields and leaves the choice between them to one
 * shared helper.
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

// Pointers to members let one body serve the three formats. With no settings instance, a
// default-constructed AdsMediationEditor supplies the ids instead of a null being dereferenced.
// The id is returned by value because it may come from that local object.
std::string PickAdUnit(std::string AdsMediationEditor::*i_Android, std::string AdsMediationEditor::*i_IOS) {
    const GameSettings* settings = GameSettings::Instance();
    const AdsMediationEditor fallback;
    const AdsMediationEditor& ads = settings ? settings->AdsMediation : fallback;
    return kOnAndroid ? ads.*i_Android : ads.*i_IOS;
}

} // namespace

std::string Banner() {
    return PickAdUnit(&AdsMediationEditor::MAXBannerAdUnitIdAndroid,
                      &AdsMediationEditor::MAXBannerAdUnitIdIOS);
}

std::string Interstitial() {
    return PickAdUnit(&AdsMediationEditor::MAXInterstitialAdUnitIdAndroid,
                      &AdsMediationEditor::MAXInterstitialAdUnitIdIOS);
}

std::string RewardVideo() {
    return PickAdUnit(&AdsMediationEditor::MAXRewardVideoAdUnitIdAndroid,
                      &AdsMediationEditor::MAXRewardVideoAdUnitIdIOS);
}

} // namespace CorvaneSDKSlim::MAXAdUnits
