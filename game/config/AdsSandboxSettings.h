#pragma once
// How the sandbox ad network behaves (GameSettings "AdsMediation" / "Sandbox"): how fast it starts
// and loads, how often it fills, which loads and shows fail and with what code, whether rewarded
// videos pay, and how long a full-screen ad runs.
#include <array>

#include "engine/reflect/EnumNames.h"
#include "game/config/ConfigTypes.h"

namespace CorvaneSDKSlim {

// What the mediation service reports about the consent dialog once it has started.
enum class eConsentDialogState : int { Unknown = 0, Applies = 1, DoesNotApply = 2 };

constexpr auto EnumNames(eConsentDialogState) {
    using enum eConsentDialogState;
    return std::array{engine::EnumName{Unknown, "Unknown"}, engine::EnumName{Applies, "Applies"},
                      engine::EnumName{DoesNotApply, "DoesNotApply"}};
}

struct AdsSandboxSettings {
    // What the service reports about the consent dialog once it has started.
    eConsentDialogState ConsentDialogState = eConsentDialogState::DoesNotApply;
    // Seeds the fill draws, so a run is the same every time.
    int Seed = 1;
    float InitSeconds = 0.5f;
    float LoadSeconds = 1.0f;
    // Share of loads that fill (0 to 1); the others fail with NoFillCode.
    float FillRate = 1.0f;
    int NoFillCode = 204;
    // The first so many loads of each format fail with LoadFailCode.
    int BannerLoadFailures = 0;
    int InterstitialLoadFailures = 0;
    int RewardedLoadFailures = 0;
    int LoadFailCode = -1009;
    // The first so many shows of each full-screen format fail with ShowFailCode.
    int InterstitialShowFailures = 0;
    int RewardedShowFailures = 0;
    int ShowFailCode = -23;
    // Rewarded videos pay at the end of the ad; off: never.
    bool Reward = true;
    // A full-screen ad runs this long; the reward comes at its end.
    float AdSeconds = 5.0f;
    // In a window: when the close button appears.
    float CloseButtonSeconds = 3.0f;
    // Without a window: when the ad closes by itself; below 0: at its end. Earlier than AdSeconds
    // closes it before the reward.
    float CloseAfterSeconds = -1.0f;
    // The reward event is sent this long after the ad's end (it may then come after the close).
    float RewardLateSeconds = 0.0f;

    static void Fields(engine::FieldList<AdsSandboxSettings>& f);
};

} // namespace CorvaneSDKSlim
