/*
 * Holds the tuning records for collectable flights, counter reactions, earn messages and haptics.
 * AnimationData is the root: its three maps lead from an animation type to a SendAnimData,
 * ReceiveAnimData or EarnMessageAnimData, whose AnimMode selects a style with settings in a member
 * of its own. The reader in ConfigSchema.h fills the records through their static Fields(), and a
 * field the JSON leaves out keeps the default written here, often zero or Ease::Unset.
 */
#pragma once
// The collectable layer's configuration: what each collectable is, and how flights, counter
// reactions, earn messages and their haptics are animated.
#include <map>

#include "game/audio/HapticTypes.h"
#include "game/core/ConfigSchema.h"
#include "game/core/TweenData.h"

namespace CorvaneSDKSlim {

enum class eCollectableType : int { Coin = 0 };

namespace Collectable {

// Serves as a map key, which the reader matches by member name. A new type therefore needs an
// entry in the enum's name list as well, or its key is reported as unknown.
enum class eCollectableSendAnimType : int {
    Default = 0,
    Level_Complete_Claim = 1,
    Level_Complete_No_Thanks = 2
};
enum class eCollectableReceiveAnimType : int { Default = 0 };
enum class eCollectableEarnMessageAnimType : int { Default = 0 };
enum class eSendAnimMode : int { Linear = 0, Burst = 1 };
enum class eReceiveAnimMode : int { Burst = 0 };
// Not a flag set: OnIncreaseAmount is 0 and Both is 2, so compare values for equality and don't
// test bits.
enum class eShowMode : int { OnIncreaseAmount = 0, OnDecreaseAmount = 1, Both = 2, None = 3 };
enum class eAnimMode : int { SimpleText = 0 };

struct CollectableData {
    int InitialValue = 0;
    AssetRef CollectableSprite;
    AssetRef ParticlesMaterial;
    Vec3 ParticlesSize{1, 1, 1};
    // Within the HUD record's map, onValueChanged() overwrites this with the entry's key, so a
    // different type written in the content does not last.
    eCollectableType Type = eCollectableType::Coin;
    static const config::Schema<CollectableData>& Fields();
};

// Send flights (from a place to a counter).
struct BaseAnimData {
    bool IsSpecificAmount = true;
    int SendAmount = 0;
    int ItemCost = 0;
    int MaxAmount = 0;
    float DelayBetween = 0;
    // The reader wants strictly ascending key times: 0, 0.5, 0.5 is reported as an error and the
    // curve keeps its former keys.
    AnimationCurve DelayCurve;
};

// The base has no schema of its own. Schema::Field accepts members of a base, so this record's
// Fields() can list the inherited ones beside its own.
struct LinearAnimData : BaseAnimData {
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

struct BurstAnimData : BaseAnimData {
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

// Both styles are stored side by side and AnimMode picks one. The other keeps its values, so
// changing the mode loses no tuning; check the mode before using either member.
struct SendAnimData {
    eSendAnimMode AnimMode = eSendAnimMode::Linear;
    LinearAnimData LinearAnimMode;
    BurstAnimData BurstAnimMode;
    bool isLinearAnimMode() const { return AnimMode == eSendAnimMode::Linear; }
    bool isBurstAnimMode() const { return AnimMode == eSendAnimMode::Burst; }
    static const config::Schema<SendAnimData>& Fields();
};

// Counter reactions (icons bursting out of a counter).
struct ReceiveBaseAnimData {
    int ItemCost = 0;
    // Starts at 15 where BaseAnimData::MaxAmount starts at 0, so leaving the field out means
    // something different for reactions and for flights.
    int MaxAmount = 15;
    float DelayBetween = 0;
    AnimationCurve DelayCurve;
};

struct ReceiveBurstAnimData : ReceiveBaseAnimData {
    float BurstRadius = 0;
    Vec2 BurstOffset{0, 0};
    float RadiusThickness = 0;
    bool IsLimitAngle = false;
    float AngleLimitMin = 0;
    float AngleLimitMax = 0;
    float MoveDuration = 0;
    Ease MoveEase = Ease::Unset;
    bool IsRotate = false;
    float RotateOffsetMax = 0;
    Ease RotateEase = Ease::Unset;
    bool IsScale = false;
    float FinalScale = 0;
    Ease ScaleEase = Ease::Unset;
    bool IsFade = false;
    float FinalFadeValue = 0;
    Ease FadeEase = Ease::Unset;
    static const config::Schema<ReceiveBurstAnimData>& Fields();
};

// Gains and losses have separate settings: isShowIncrease() goes with IncreaseAnimMode and
// isShowDecrease() with DecreaseAnimMode.
struct ReceiveAnimData {
    eReceiveAnimMode AnimMode = eReceiveAnimMode::Burst;
    eShowMode ShowMode = eShowMode::OnIncreaseAmount;
    bool IsPunchIconScale = true;
    ReceiveBurstAnimData IncreaseAnimMode;
    ReceiveBurstAnimData DecreaseAnimMode;
    bool isBurstAnimMode() const { return AnimMode == eReceiveAnimMode::Burst; }
    // Both the style and ShowMode must agree. OnIncreaseAmount gives true here and false from
    // isShowDecrease(), Both gives true from the two, and None gives false from the two. A style
    // other than Burst would turn both off.
    bool isShowIncrease() const {
        return isBurstAnimMode() && (ShowMode == eShowMode::OnIncreaseAmount || ShowMode == eShowMode::Both);
    }
    bool isShowDecrease() const {
        return isBurstAnimMode() && (ShowMode == eShowMode::OnDecreaseAmount || ShowMode == eShowMode::Both);
    }
    static const config::Schema<ReceiveAnimData>& Fields();
};

// Earn messages.
struct SimpleTextAnimData {
    bool IsShowPanel = false;
    bool IsShowText = false;
    // Read as four channels from 0 to 1; a value such as 255 is reported and the colour stays as
    // it was.
    Color PanelColor;
    // The message's values come in stages: this starting pose, which has neither duration nor
    // ease, then Appear, Move and Disappear, which have both along with their own scale, fade and
    // offset.
    float StartScale = 0;
    float StartFade = 0;
    float StartOffset = 0;
    float AppearDuration = 0;
    float AppearScale = 0;
    float AppearFade = 0;
    float AppearOffset = 0;
    Ease AppearEase = Ease::Unset;
    float MoveDuration = 0;
    float MoveScale = 0;
    float MoveFade = 0;
    float MoveOffset = 0;
    Ease MoveEase = Ease::Unset;
    float DisappearDuration = 0;
    float DisappearScale = 0;
    float DisappearFade = 0;
    float DisappearOffset = 0;
    Ease DisappearEase = Ease::Unset;
    static const config::Schema<SimpleTextAnimData>& Fields();
};

struct ParticlesData {
    // A float, unlike the int ItemCost of the flight and reaction records: 0.5 is kept here but
    // would become 0 if assigned to one of those.
    float ItemCost = 0;
    float MaxAmount = 0;
    Vec2 ParticlesLifetime{0, 0};
    Vec2 ParticlesSize{0, 0};
    Vec2 Speed{0, 0};
    float SpawnConeAngle = 0;
    float SpawnConeRadius = 0;
    Vec3 SpawnParticlesOffset{0, 0, 0};
    float SpawnDelay = 0;
    static const config::Schema<ParticlesData>& Fields();
};

struct EarnMessageAnimData {
    eAnimMode AnimMode = eAnimMode::SimpleText;
    SimpleTextAnimData SimpleTextAnimMode;
    float SizeMultiplier = 1;
    bool IsSpawnParticles = false;
    ParticlesData Particles;
    bool isSimpleText() const { return AnimMode == eAnimMode::SimpleText; }
    static const config::Schema<EarnMessageAnimData>& Fields();
};

struct HapticsData {
    bool IsPlayHapticsOnReceive = true;
    eHapticTypes ReceivedHaptics = eHapticTypes::Selection;
    eHapticTypes CompleteHaptics = eHapticTypes::MediumImpact;
    float HapticsCooldown = 0.05f;
    static const config::Schema<HapticsData>& Fields();
};

struct AnimationData {
    // A map in the JSON replaces the whole map instead of merging with it. Its entries start from
    // the defaults in this header, so a type left out disappears, and a single faulty entry makes
    // the reader keep the former map entirely.
    std::map<eCollectableSendAnimType, SendAnimData> SendAnim;
    std::map<eCollectableReceiveAnimType, ReceiveAnimData> ReceiveAnim;
    std::map<eCollectableEarnMessageAnimType, EarnMessageAnimData> EarnMessageAnim;
    HapticsData Haptics;
    static const config::Schema<AnimationData>& Fields();
};

} // namespace Collectable
} // namespace CorvaneSDKSlim
