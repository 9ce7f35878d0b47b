/*
 * Holds plain records, with no behaviour beyond a few mode tests. AnimationData is the root: it
 * maps a send, receive or message type to a record, and that record's AnimMode says which of its
 * nested records applies. The nested records are stored whatever the mode, so switching the mode
 * loses no values. Callers should go through the is... helpers, which keep the mode comparison in
 * one place.
 */
#pragma once
// The collectable layer's configuration: what each collectable is, and how flights, counter
// reactions, earn messages and their haptics are animated.
#include <array>
#include <map>

#include "game/config/ConfigTypes.h"
#include "game/config/FlightAnimData.h"
#include "game/config/HapticTypes.h"
#include "game/config/TweenData.h"

namespace CorvaneSDKSlim {

// The enumerators have fixed numbers, and EnumNames gives the text for each; a new one needs an
// entry in both places.
enum class eCollectableType : int { Coin = 0 };
constexpr auto EnumNames(eCollectableType) {
    return std::array{engine::EnumName{eCollectableType::Coin, "Coin"}};
}

namespace Collectable {

// Keys of AnimationData::SendAnim, so each value can have a flight style of its own.
enum class eCollectableSendAnimType : int {
    Default = 0,
    Level_Complete_Claim = 1,
    Level_Complete_No_Thanks = 2
};
constexpr auto EnumNames(eCollectableSendAnimType) {
    using enum eCollectableSendAnimType;
    // The strings are written out by hand, underscores included, so renaming an enumerator does
    // not rename its text.
    return std::array{engine::EnumName{Default, "Default"},
                      engine::EnumName{Level_Complete_Claim, "Level_Complete_Claim"},
                      engine::EnumName{Level_Complete_No_Thanks, "Level_Complete_No_Thanks"}};
}
enum class eCollectableReceiveAnimType : int { Default = 0 };
constexpr auto EnumNames(eCollectableReceiveAnimType) {
    return std::array{engine::EnumName{eCollectableReceiveAnimType::Default, "Default"}};
}
enum class eCollectableEarnMessageAnimType : int { Default = 0 };
constexpr auto EnumNames(eCollectableEarnMessageAnimType) {
    return std::array{engine::EnumName{eCollectableEarnMessageAnimType::Default, "Default"}};
}
enum class eSendAnimMode : int { Linear = 0, Burst = 1 };
constexpr auto EnumNames(eSendAnimMode) {
    using enum eSendAnimMode;
    return std::array{engine::EnumName{Linear, "Linear"}, engine::EnumName{Burst, "Burst"}};
}
enum class eReceiveAnimMode : int { Burst = 0 };
constexpr auto EnumNames(eReceiveAnimMode) {
    return std::array{engine::EnumName{eReceiveAnimMode::Burst, "Burst"}};
}
// These are plain choices, not bits: OnIncreaseAmount is 0 and Both is 2, so a mask test would
// give wrong answers. Compare for equality, as isShowIncrease and isShowDecrease do.
enum class eShowMode : int { OnIncreaseAmount = 0, OnDecreaseAmount = 1, Both = 2, None = 3 };
constexpr auto EnumNames(eShowMode) {
    using enum eShowMode;
    return std::array{engine::EnumName{OnIncreaseAmount, "OnIncreaseAmount"},
                      engine::EnumName{OnDecreaseAmount, "OnDecreaseAmount"}, engine::EnumName{Both, "Both"},
                      engine::EnumName{None, "None"}};
}
enum class eAnimMode : int { SimpleText = 0 };
constexpr auto EnumNames(eAnimMode) {
    return std::array{engine::EnumName{eAnimMode::SimpleText, "SimpleText"}};
}

// Type defaults to Coin, so an entry that leaves it out describes the coin.
struct CollectableData {
    int InitialValue = 0;
    AssetRef CollectableSprite;
    AssetRef ParticlesMaterial;
    Vec3 ParticlesSize{1, 1, 1};
    eCollectableType Type = eCollectableType::Coin;
    static void Fields(engine::FieldList<CollectableData>& f);
};

// Send flights (from a place to a counter).
struct BaseAnimData {
    bool IsSpecificAmount = true;
    int SendAmount = 0;
    int ItemCost = 0;
    int MaxAmount = 0;
    float DelayBetween = 0;
    AnimationCurve DelayCurve;
};

using LinearAnimData = LinearAnimDataOf<BaseAnimData>;
using BurstAnimData = BurstAnimDataOf<BaseAnimData>;

// Both flight records are present, but AnimMode picks one. The default is Linear, so filling in
// only BurstAnimMode has no effect on what isBurstAnimMode returns.
struct SendAnimData {
    eSendAnimMode AnimMode = eSendAnimMode::Linear;
    LinearAnimData LinearAnimMode;
    BurstAnimData BurstAnimMode;
    bool isLinearAnimMode() const { return AnimMode == eSendAnimMode::Linear; }
    bool isBurstAnimMode() const { return AnimMode == eSendAnimMode::Burst; }
    static void Fields(engine::FieldList<SendAnimData>& f);
};

// Counter reactions (icons bursting out of a counter).
struct ReceiveBaseAnimData {
    // This base declares no Fields of its own; the burst record that derives from it declares the
    // description. MaxAmount starts at 15, whereas the send record's starts at 0.
    int ItemCost = 0;
    int MaxAmount = 15;
    float DelayBetween = 0;
    AnimationCurve DelayCurve;
};

// The move, rotate, scale and fade parts have separate eases, and each starts empty, which leaves
// it to the tween library's default. Rotation, scaling, fading and the angle limit are switched
// off until content turns them on.
struct ReceiveBurstAnimData : ReceiveBaseAnimData {
    float BurstRadius = 0;
    Vec2 BurstOffset{0, 0};
    float RadiusThickness = 0;
    bool IsLimitAngle = false;
    float AngleLimitMin = 0;
    float AngleLimitMax = 0;
    float MoveDuration = 0;
    OptionalEase MoveEase;
    bool IsRotate = false;
    float RotateOffsetMax = 0;
    OptionalEase RotateEase;
    bool IsScale = false;
    float FinalScale = 0;
    OptionalEase ScaleEase;
    bool IsFade = false;
    float FinalFadeValue = 0;
    OptionalEase FadeEase;
    static void Fields(engine::FieldList<ReceiveBurstAnimData>& f);
};

struct ReceiveAnimData {
    eReceiveAnimMode AnimMode = eReceiveAnimMode::Burst;
    eShowMode ShowMode = eShowMode::OnIncreaseAmount;
    bool IsPunchIconScale = true;
    // Gains and losses have separate records of the same type, so one can be tuned without
    // changing the other.
    ReceiveBurstAnimData IncreaseAnimMode;
    ReceiveBurstAnimData DecreaseAnimMode;
    bool isBurstAnimMode() const { return AnimMode == eReceiveAnimMode::Burst; }
    // Both the mode and the show setting must agree. With Burst and Both, this and isShowDecrease
    // are true; with OnDecreaseAmount only the other is; with None neither is.
    bool isShowIncrease() const {
        return isBurstAnimMode() && (ShowMode == eShowMode::OnIncreaseAmount || ShowMode == eShowMode::Both);
    }
    bool isShowDecrease() const {
        return isBurstAnimMode() && (ShowMode == eShowMode::OnDecreaseAmount || ShowMode == eShowMode::Both);
    }
    static void Fields(engine::FieldList<ReceiveAnimData>& f);
};

// Earn messages.
struct SimpleTextAnimData {
    // Everything starts off or at zero, durations included, so content has to supply each phase it
    // wants seen. The fields follow the message's phases: start values, then appear, move and
    // disappear, each with its own duration, targets and ease.
    bool IsShowPanel = false;
    bool IsShowText = false;
    Color PanelColor;
    float StartScale = 0;
    float StartFade = 0;
    float StartOffset = 0;
    float AppearDuration = 0;
    float AppearScale = 0;
    float AppearFade = 0;
    float AppearOffset = 0;
    OptionalEase AppearEase;
    float MoveDuration = 0;
    float MoveScale = 0;
    float MoveFade = 0;
    float MoveOffset = 0;
    OptionalEase MoveEase;
    float DisappearDuration = 0;
    float DisappearScale = 0;
    float DisappearFade = 0;
    float DisappearOffset = 0;
    OptionalEase DisappearEase;
    static void Fields(engine::FieldList<SimpleTextAnimData>& f);
};

struct ParticlesData {
    // ItemCost and MaxAmount are floats here, while the flight records hold them as integers.
    float ItemCost = 0;
    float MaxAmount = 0;
    Vec2 ParticlesLifetime{0, 0};
    Vec2 ParticlesSize{0, 0};
    Vec2 Speed{0, 0};
    float SpawnConeAngle = 0;
    float SpawnConeRadius = 0;
    Vec3 SpawnParticlesOffset{0, 0, 0};
    float SpawnDelay = 0;
    static void Fields(engine::FieldList<ParticlesData>& f);
};

struct EarnMessageAnimData {
    eAnimMode AnimMode = eAnimMode::SimpleText;
    SimpleTextAnimData SimpleTextAnimMode;
    // Starts at 1, the neutral factor, so an entry that leaves it out is not scaled to nothing.
    float SizeMultiplier = 1;
    bool IsSpawnParticles = false;
    ParticlesData Particles;
    bool isSimpleText() const { return AnimMode == eAnimMode::SimpleText; }
    static void Fields(engine::FieldList<EarnMessageAnimData>& f);
};

struct HapticsData {
    bool IsPlayHapticsOnReceive = true;
    eHapticTypes ReceivedHaptics = eHapticTypes::Selection;
    eHapticTypes CompleteHaptics = eHapticTypes::MediumImpact;
    // Much shorter than the 0.3 the older coin record uses for its field of the same name.
    float HapticsCooldown = 0.05f;
    static void Fields(engine::FieldList<HapticsData>& f);
};

struct AnimationData {
    // The maps start empty, so a type that content leaves out has no entry, not even for Default.
    // Look entries up with find, because operator[] would insert a default record.
    std::map<eCollectableSendAnimType, SendAnimData> SendAnim;
    std::map<eCollectableReceiveAnimType, ReceiveAnimData> ReceiveAnim;
    std::map<eCollectableEarnMessageAnimType, EarnMessageAnimData> EarnMessageAnim;
    HapticsData Haptics;
    static void Fields(engine::FieldList<AnimationData>& f);
};

} // namespace Collectable
} // namespace CorvaneSDKSlim
