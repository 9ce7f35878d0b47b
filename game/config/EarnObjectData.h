/*
 * Maps each coin sender to a flight record whose SpawnMode selects the linear or the burst
 * settings, with one set of haptics shared by all senders.
 */
#pragma once
// The older coin-only flights and their haptics, kept in the HUD record.
#include <array>
#include <map>

#include "game/config/ConfigTypes.h"
#include "game/config/FlightAnimData.h"
#include "game/config/HapticTypes.h"
#include "game/config/TweenData.h"

namespace CorvaneSDKSlim {

// Resembles Collectable::eCollectableSendAnimType, but the text differs (LevelComplete_Claim here,
// Level_Complete_Claim there) and Override exists only here, so keys cannot be copied between the
// two.
enum class eCoinSenderType : int {
    Default = 0,
    LevelComplete_Claim = 1,
    LevelComplete_NoThanks = 2,
    Override = 3
};
constexpr auto EnumNames(eCoinSenderType) {
    using enum eCoinSenderType;
    return std::array{engine::EnumName{Default, "Default"},
                      engine::EnumName{LevelComplete_Claim, "LevelComplete_Claim"},
                      engine::EnumName{LevelComplete_NoThanks, "LevelComplete_NoThanks"},
                      engine::EnumName{Override, "Override"}};
}

namespace Animation {

enum class eEarnObjectSpawnMode : int { Linear = 0, Burst = 1 };
constexpr auto EnumNames(eEarnObjectSpawnMode) {
    using enum eEarnObjectSpawnMode;
    return std::array{engine::EnumName{Linear, "Linear"}, engine::EnumName{Burst, "Burst"}};
}

// The counts and delays default to zero, so an entry needs values from content before it describes
// any coins.
struct AnimData {
    int CoinsNumber = 0;
    float DelayBetweenCoins = 0;
    AnimationCurve DelayBetweenCoinsCurve;
};

using LinearAnimData = LinearAnimDataOf<AnimData>;
using BurstAnimData = BurstAnimDataOf<AnimData>;

struct EarnObjectUIAnimData {
    // Linear is the default, so burst settings need SpawnMode set as well.
    eEarnObjectSpawnMode SpawnMode = eEarnObjectSpawnMode::Linear;
    LinearAnimData LinearMode;
    BurstAnimData BurstMode;
    bool isLinearMode() const { return SpawnMode == eEarnObjectSpawnMode::Linear; }
    bool isBurstCircularMode() const { return SpawnMode == eEarnObjectSpawnMode::Burst; }
    static void Fields(engine::FieldList<EarnObjectUIAnimData>& f);
};

} // namespace Animation

struct EarnObjectData {
    std::map<eCoinSenderType, Animation::EarnObjectUIAnimData> EarnObjectUIAnimData;
    bool IsPlayHapticsOnReceive = true;
    eHapticTypes ReceivedHaptics = eHapticTypes::Selection;
    eHapticTypes EarningCompleteHaptics = eHapticTypes::MediumImpact;
    float HapticsCooldown = 0.3f;

    // The Default entry, or null.
    const Animation::EarnObjectUIAnimData* DefaultEarnObjectUIAnimData() const {
        // Uses find because the map is const here and Default may be absent; callers must check
        // for null. The pointer stays valid while that entry remains in the map, even if others
        // are added.
        auto it = EarnObjectUIAnimData.find(eCoinSenderType::Default);
        return it == EarnObjectUIAnimData.end() ? nullptr : &it->second;
    }
    static void Fields(engine::FieldList<EarnObjectData>& f);
};

} // namespace CorvaneSDKSlim
