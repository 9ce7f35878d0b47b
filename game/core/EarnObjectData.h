/*
 * Holds the tuning values of the coin flights as plain records that ConfigSchema can fill through
 * their Fields(). EarnObjectData maps a sender type to one flight description, whose SpawnMode
 * says which of its two parameter sets applies. The member defaults matter, since a field left out
 * of the JSON keeps them.
 */
#pragma once
// The older coin-only flights and their haptics, kept in the HUD record.
#include <map>

#include "game/audio/HapticTypes.h"
#include "game/core/ConfigSchema.h"
#include "game/core/TweenData.h"

namespace CorvaneSDKSlim {

enum class eCoinSenderType : int {
    Default = 0,
    LevelComplete_Claim = 1,
    LevelComplete_NoThanks = 2,
    Override = 3
};

namespace Animation {

enum class eEarnObjectSpawnMode : int { Linear = 0, Burst = 1 };

struct AnimData {
    int CoinsNumber = 0;
    float DelayBetweenCoins = 0;
    AnimationCurve DelayBetweenCoinsCurve;
};

// AnimData has no Fields() of its own, so its members can reach the JSON only through the schemas
// of the derived records.
struct LinearAnimData : AnimData {
    float InitialSizeDeltaAmount = 0;
    float InitialSizeDeltaDuration = 0;
    Ease InitialSizeDeltaEase = Ease::Unset;
    Vec3 InitialMoveOffset{0, 0, 0};
    Ease InitialMoveEase = Ease::Unset;
    float FinalSizeDeltaAmount = 0;
    float FinalSizeDeltaDuration = 0;
    Ease FinalSizeDeltaEase = Ease::Unset;
    TweenData FinalAnimData;
    static const config::Schema<LinearAnimData>& Fields();
};

struct BurstAnimData : AnimData {
    float BurstRadius = 0;
    float RadiusThickness = 0;
    Vec2 BurstOffset{0, 0};
    bool IsLimitAngle = false;
    float AngleLimitMin = 0;
    float AngleLimitMax = 0;
    float BurstDuration = 0;
    Ease BurstMoveEase = Ease::Unset;
    float BurstSizeDeltaAmount = 0;
    Ease BurstSizeDeltaEase = Ease::Unset;
    float WaitSizeDeltaAmount = 0;
    Ease WaitSizeDeltaEase = Ease::Unset;
    float WaitSizeDeltaDuration = 0;
    TweenData FinalAnimData;
    static const config::Schema<BurstAnimData>& Fields();
};

// Both parameter sets are stored whatever the mode is, so switching SpawnMode loses no values.
struct EarnObjectUIAnimData {
    eEarnObjectSpawnMode SpawnMode = eEarnObjectSpawnMode::Linear;
    LinearAnimData LinearMode;
    BurstAnimData BurstMode;
    bool isLinearMode() const { return SpawnMode == eEarnObjectSpawnMode::Linear; }
    bool isBurstCircularMode() const { return SpawnMode == eEarnObjectSpawnMode::Burst; }
    static const config::Schema<EarnObjectUIAnimData>& Fields();
};

} // namespace Animation

struct EarnObjectData {
    // ConfigSchema reads a map into a new one and then replaces the old, so a JSON map drops
    // entries it does not name, and each entry it names starts from the member defaults.
    std::map<eCoinSenderType, Animation::EarnObjectUIAnimData> EarnObjectUIAnimData;
    bool IsPlayHapticsOnReceive = true;
    eHapticTypes ReceivedHaptics = eHapticTypes::Selection;
    eHapticTypes EarningCompleteHaptics = eHapticTypes::MediumImpact;
    float HapticsCooldown = 0.3f;

    // The Default entry, or null.
    const Animation::EarnObjectUIAnimData* DefaultEarnObjectUIAnimData() const {
        // Uses find because operator[] would insert an empty entry and cannot be called in a const
        // method. The pointer lasts until the entry is erased or the map replaced.
        auto it = EarnObjectUIAnimData.find(eCoinSenderType::Default);
        return it == EarnObjectUIAnimData.end() ? nullptr : &it->second;
    }
    static const config::Schema<EarnObjectData>& Fields();
};

} // namespace CorvaneSDKSlim
