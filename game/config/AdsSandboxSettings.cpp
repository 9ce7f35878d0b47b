/*
 * Ties each sandbox setting to the key it has in content and to the limits its value must keep. A
 * field the content leaves out keeps the default from the struct.
 */
#include "game/config/AdsSandboxSettings.h"

#include "engine/reflect/FieldList.h"

namespace CorvaneSDKSlim {

void AdsSandboxSettings::Fields(engine::FieldList<AdsSandboxSettings>& f) {
    using S = AdsSandboxSettings;
    f.Add("ConsentDialogState", &S::ConsentDialogState);
    f.Add("Seed", &S::Seed);
    f.Add("InitSeconds", &S::InitSeconds).AtLeast(0.0f);
    f.Add("LoadSeconds", &S::LoadSeconds).AtLeast(0.0f);
    f.Add("FillRate", &S::FillRate).Range(0.0f, 1.0f);
    // The codes carry no limit because negative values are legitimate: LoadFailCode starts at
    // -1009.
    f.Add("NoFillCode", &S::NoFillCode);
    f.Add("BannerLoadFailures", &S::BannerLoadFailures).AtLeast(0);
    f.Add("InterstitialLoadFailures", &S::InterstitialLoadFailures).AtLeast(0);
    f.Add("RewardedLoadFailures", &S::RewardedLoadFailures).AtLeast(0);
    f.Add("LoadFailCode", &S::LoadFailCode);
    f.Add("InterstitialShowFailures", &S::InterstitialShowFailures).AtLeast(0);
    f.Add("RewardedShowFailures", &S::RewardedShowFailures).AtLeast(0);
    f.Add("ShowFailCode", &S::ShowFailCode);
    f.Add("Reward", &S::Reward);
    f.Add("AdSeconds", &S::AdSeconds).AtLeast(0.0f);
    f.Add("CloseButtonSeconds", &S::CloseButtonSeconds).AtLeast(0.0f);
    // Left without a lower bound, unlike the other durations, because a negative value selects
    // closing at the ad's end.
    f.Add("CloseAfterSeconds", &S::CloseAfterSeconds);
    f.Add("RewardLateSeconds", &S::RewardLateSeconds).AtLeast(0.0f);
}

} // namespace CorvaneSDKSlim
