// The field tables of the HUD record and of the collectable and coin flight records it holds.
#include "game/core/ConfigEnums.h"
#include "game/core/HUDVariablesEditor.h"

namespace CorvaneSDKSlim {
namespace {

using config::AtLeast;
using config::Schema;

// Shared lower bound for float fields: 0 and 0.35 pass, -0.1 fails. The tables below copy nothing
// until they are first built, so Fields() should not be called from another source file's static
// initialiser, which may run before these two constants are set.
const auto kNonNegative = AtLeast(0.0f);
// A check is typed by the value it tests, so int fields need their own bound instead of the float
// one.
const auto kNonNegativeInt = AtLeast(0);

// The fields that the linear and burst records of both flight families share, besides their base.
template <class R>
Schema<R> LinearFields() {
    // Only the durations are bounded. Size amounts and move offsets have no check, so negative
    // values are accepted for them. The table is returned by value, which lets each record include
    // it into its own.
    return Schema<R>()
        .Field("InitialSizeDeltaAmount", &R::InitialSizeDeltaAmount)
        .Field("InitialSizeDeltaDuration", &R::InitialSizeDeltaDuration, kNonNegative)
        .Field("InitialSizeDeltaEase", &R::InitialSizeDeltaEase)
        .Field("InitialMoveOffset", &R::InitialMoveOffset)
        .Field("InitialMoveEase", &R::InitialMoveEase)
        .Field("FinalSizeDeltaAmount", &R::FinalSizeDeltaAmount)
        .Field("FinalSizeDeltaDuration", &R::FinalSizeDeltaDuration, kNonNegative)
        .Field("FinalSizeDeltaEase", &R::FinalSizeDeltaEase)
        .Field("FinalAnimData", &R::FinalAnimData);
}

// The burst counterpart of LinearFields(). R must have members with exactly these names, otherwise
// the instantiation does not compile; renaming one in a single family breaks the shared table for
// that family.
template <class R>
Schema<R> BurstFields() {
    // RadiusThickness is a fraction, so 0 and 1 pass and 1.2 fails. Each check sees its own field
    // alone, so code that reads AngleLimitMin and AngleLimitMax cannot take their order as given
    // by this table.
    return Schema<R>()
        .Field("BurstRadius", &R::BurstRadius, kNonNegative)
        .Field("RadiusThickness", &R::RadiusThickness, config::InRange(0.0f, 1.0f))
        .Field("BurstOffset", &R::BurstOffset)
        .Field("IsLimitAngle", &R::IsLimitAngle)
        .Field("AngleLimitMin", &R::AngleLimitMin)
        .Field("AngleLimitMax", &R::AngleLimitMax)
        .Field("BurstDuration", &R::BurstDuration, kNonNegative)
        .Field("BurstMoveEase", &R::BurstMoveEase)
        .Field("BurstSizeDeltaAmount", &R::BurstSizeDeltaAmount)
        .Field("BurstSizeDeltaEase", &R::BurstSizeDeltaEase)
        .Field("WaitSizeDeltaAmount", &R::WaitSizeDeltaAmount)
        .Field("WaitSizeDeltaEase", &R::WaitSizeDeltaEase)
        .Field("WaitSizeDeltaDuration", &R::WaitSizeDeltaDuration, kNonNegative)
        .Field("FinalAnimData", &R::FinalAnimData);
}

// The base part of the Collectable flights: how many items to send and how they are spaced. It is
// a template because the linear and burst records each need a table of their own type.
template <class R>
Schema<R> SendBaseFields() {
    // The amount fields take the int bound and the delay takes the float one. IsSpecificAmount
    // does not switch any check off: SendAmount, ItemCost and MaxAmount are bounded whatever the
    // flag says.
    return Schema<R>()
        .Field("IsSpecificAmount", &R::IsSpecificAmount)
        .Field("SendAmount", &R::SendAmount, kNonNegativeInt)
        .Field("ItemCost", &R::ItemCost, kNonNegativeInt)
        .Field("MaxAmount", &R::MaxAmount, kNonNegativeInt)
        .Field("DelayBetween", &R::DelayBetween, kNonNegative)
        .Field("DelayCurve", &R::DelayCurve);
}

// The base part of the Animation flights. It has a count and a delay under names of its own, so
// data written for a Collectable flight does not fit here unchanged.
template <class R>
Schema<R> CoinBaseFields() {
    return Schema<R>()
        .Field("CoinsNumber", &R::CoinsNumber, kNonNegativeInt)
        .Field("DelayBetweenCoins", &R::DelayBetweenCoins, kNonNegative)
        .Field("DelayBetweenCoinsCurve", &R::DelayBetweenCoinsCurve);
}

} // namespace

namespace Collectable {

// No entry has an added check, so InitialValue may be negative as far as this table is concerned.
const Schema<CollectableData>& CollectableData::Fields() {
    using R = CollectableData;
    static const auto s = Schema<R>()
                              .Field("InitialValue", &R::InitialValue)
                              .Field("CollectableSprite", &R::CollectableSprite)
                              .Field("ParticlesMaterial", &R::ParticlesMaterial)
                              .Field("ParticlesSize", &R::ParticlesSize)
                              .Field("Type", &R::Type);
    return s;
}

// Joins the two shared parts into one flat table: 6 base fields and 9 linear fields make 15. The
// included names sit at the same level as the base names, not inside a nested record, so the two
// parts must not reuse a name.
const Schema<LinearAnimData>& LinearAnimData::Fields() {
    static const auto s = SendBaseFields<LinearAnimData>().Include(LinearFields<LinearAnimData>());
    return s;
}

// Built the same way from 6 base fields and 14 burst fields, 20 in all.
const Schema<BurstAnimData>& BurstAnimData::Fields() {
    static const auto s = SendBaseFields<BurstAnimData>().Include(BurstFields<BurstAnimData>());
    return s;
}

const Schema<SendAnimData>& SendAnimData::Fields() {
    using R = SendAnimData;
    // Both flight records are listed whatever AnimMode holds. Switching the mode therefore needs
    // no change to the other record, and its tuning can stay in the data, where its checks still
    // apply.
    static const auto s = Schema<R>()
                              .Field("AnimMode", &R::AnimMode)
                              .Field("LinearAnimMode", &R::LinearAnimMode)
                              .Field("BurstAnimMode", &R::BurstAnimMode);
    return s;
}

// Spelled out in full because it differs from BurstFields(): the move uses MoveDuration and
// MoveEase, there are no wait or size-delta fields and no FinalAnimData, and rotation, scale and
// fade are added.
const Schema<ReceiveBurstAnimData>& ReceiveBurstAnimData::Fields() {
    using R = ReceiveBurstAnimData;
    // The IsRotate, IsScale and IsFade flags do not gate the fields that follow them. A
    // FinalFadeValue of 1.5 is refused even with IsFade off, while FinalScale and RotateOffsetMax
    // are free.
    static const auto s = Schema<R>()
                              .Field("ItemCost", &R::ItemCost, kNonNegativeInt)
                              .Field("MaxAmount", &R::MaxAmount, kNonNegativeInt)
                              .Field("DelayBetween", &R::DelayBetween, kNonNegative)
                              .Field("DelayCurve", &R::DelayCurve)
                              .Field("BurstRadius", &R::BurstRadius, kNonNegative)
                              .Field("BurstOffset", &R::BurstOffset)
                              .Field("RadiusThickness", &R::RadiusThickness, config::InRange(0.0f, 1.0f))
                              .Field("IsLimitAngle", &R::IsLimitAngle)
                              .Field("AngleLimitMin", &R::AngleLimitMin)
                              .Field("AngleLimitMax", &R::AngleLimitMax)
                              .Field("MoveDuration", &R::MoveDuration, kNonNegative)
                              .Field("MoveEase", &R::MoveEase)
                              .Field("IsRotate", &R::IsRotate)
                              .Field("RotateOffsetMax", &R::RotateOffsetMax)
                              .Field("RotateEase", &R::RotateEase)
                              .Field("IsScale", &R::IsScale)
                              .Field("FinalScale", &R::FinalScale)
                              .Field("ScaleEase", &R::ScaleEase)
                              .Field("IsFade", &R::IsFade)
                              .Field("FinalFadeValue", &R::FinalFadeValue, config::InRange(0.0f, 1.0f))
                              .Field("FadeEase", &R::FadeEase);
    return s;
}

const Schema<ReceiveAnimData>& ReceiveAnimData::Fields() {
    using R = ReceiveAnimData;
    // The increase and decrease animations are separate records with separate entries, so a change
    // to one is not carried over to the other.
    static const auto s = Schema<R>()
                              .Field("AnimMode", &R::AnimMode)
                              .Field("ShowMode", &R::ShowMode)
                              .Field("IsPunchIconScale", &R::IsPunchIconScale)
                              .Field("IncreaseAnimMode", &R::IncreaseAnimMode)
                              .Field("DecreaseAnimMode", &R::DecreaseAnimMode);
    return s;
}

// Describes a starting pose and three phases: appear, move and disappear. Each phase has its own
// duration, scale, fade, offset and ease. The start has neither a duration nor an ease, since it
// is only the pose the text begins from.
const Schema<SimpleTextAnimData>& SimpleTextAnimData::Fields() {
    using R = SimpleTextAnimData;
    // Among the phase values only the durations are checked, and 0 is allowed. The fades have no
    // range here, unlike FinalFadeValue in the receive burst record.
    static const auto s = Schema<R>()
                              .Field("IsShowPanel", &R::IsShowPanel)
                              .Field("IsShowText", &R::IsShowText)
                              .Field("PanelColor", &R::PanelColor)
                              .Field("StartScale", &R::StartScale)
                              .Field("StartFade", &R::StartFade)
                              .Field("StartOffset", &R::StartOffset)
                              .Field("AppearDuration", &R::AppearDuration, kNonNegative)
                              .Field("AppearScale", &R::AppearScale)
                              .Field("AppearFade", &R::AppearFade)
                              .Field("AppearOffset", &R::AppearOffset)
                              .Field("AppearEase", &R::AppearEase)
                              .Field("MoveDuration", &R::MoveDuration, kNonNegative)
                              .Field("MoveScale", &R::MoveScale)
                              .Field("MoveFade", &R::MoveFade)
                              .Field("MoveOffset", &R::MoveOffset)
                              .Field("MoveEase", &R::MoveEase)
                              .Field("DisappearDuration", &R::DisappearDuration, kNonNegative)
                              .Field("DisappearScale", &R::DisappearScale)
                              .Field("DisappearFade", &R::DisappearFade)
                              .Field("DisappearOffset", &R::DisappearOffset)
                              .Field("DisappearEase", &R::DisappearEase);
    return s;
}

const Schema<ParticlesData>& ParticlesData::Fields() {
    using R = ParticlesData;
    // ItemCost and MaxAmount take the float bound here, while the send and receive records use the
    // int bound for fields of the same names. The check has to follow the member's type, so the
    // two constants cannot be swapped.
    static const auto s = Schema<R>()
                              .Field("ItemCost", &R::ItemCost, kNonNegative)
                              .Field("MaxAmount", &R::MaxAmount, kNonNegative)
                              .Field("ParticlesLifetime", &R::ParticlesLifetime)
                              .Field("ParticlesSize", &R::ParticlesSize)
                              .Field("Speed", &R::Speed)
                              .Field("SpawnConeAngle", &R::SpawnConeAngle)
                              .Field("SpawnConeRadius", &R::SpawnConeRadius, kNonNegative)
                              .Field("SpawnParticlesOffset", &R::SpawnParticlesOffset)
                              .Field("SpawnDelay", &R::SpawnDelay, kNonNegative);
    return s;
}

const Schema<EarnMessageAnimData>& EarnMessageAnimData::Fields() {
    using R = EarnMessageAnimData;
    // Particles is a nested record with checks of its own, and IsSpawnParticles does not skip
    // them. A SizeMultiplier of 0 passes; only negative values fail.
    static const auto s = Schema<R>()
                              .Field("AnimMode", &R::AnimMode)
                              .Field("SimpleTextAnimMode", &R::SimpleTextAnimMode)
                              .Field("SizeMultiplier", &R::SizeMultiplier, kNonNegative)
                              .Field("IsSpawnParticles", &R::IsSpawnParticles)
                              .Field("Particles", &R::Particles);
    return s;
}

const Schema<HapticsData>& HapticsData::Fields() {
    using R = HapticsData;
    // A cooldown of 0 is accepted, so code that uses it must cope with no gap between haptics.
    static const auto s = Schema<R>()
                              .Field("IsPlayHapticsOnReceive", &R::IsPlayHapticsOnReceive)
                              .Field("ReceivedHaptics", &R::ReceivedHaptics)
                              .Field("CompleteHaptics", &R::CompleteHaptics)
                              .Field("HapticsCooldown", &R::HapticsCooldown, kNonNegative);
    return s;
}

const Schema<AnimationData>& AnimationData::Fields() {
    using R = AnimationData;
    // Four nested records and no checks at this level: a wrong value is caught by the table of the
    // record that holds it.
    static const auto s = Schema<R>()
                              .Field("SendAnim", &R::SendAnim)
                              .Field("ReceiveAnim", &R::ReceiveAnim)
                              .Field("EarnMessageAnim", &R::EarnMessageAnim)
                              .Field("Haptics", &R::Haptics);
    return s;
}

} // namespace Collectable

namespace Animation {

// Not the Collectable record of the same name. Inside this namespace the unqualified name means
// Animation::LinearAnimData, so the helpers build a table for that type: 3 coin fields and 9
// linear fields, 12 in all.
const Schema<LinearAnimData>& LinearAnimData::Fields() {
    static const auto s = CoinBaseFields<LinearAnimData>().Include(LinearFields<LinearAnimData>());
    return s;
}

// The shared burst part again, this time on the coin base: 3 and 14 fields make 17.
const Schema<BurstAnimData>& BurstAnimData::Fields() {
    static const auto s = CoinBaseFields<BurstAnimData>().Include(BurstFields<BurstAnimData>());
    return s;
}

const Schema<EarnObjectUIAnimData>& EarnObjectUIAnimData::Fields() {
    using R = EarnObjectUIAnimData;
    // As with the send animation, SpawnMode does not decide which record is described; LinearMode
    // and BurstMode are both present.
    static const auto s = Schema<R>()
                              .Field("SpawnMode", &R::SpawnMode)
                              .Field("LinearMode", &R::LinearMode)
                              .Field("BurstMode", &R::BurstMode);
    return s;
}

} // namespace Animation

const Schema<EarnObjectData>& EarnObjectData::Fields() {
    using R = EarnObjectData;
    // The first member has the same name as its type in the Animation namespace. Qualified with R,
    // the name means the member, which is what a member pointer needs.
    static const auto s = Schema<R>()
                              .Field("EarnObjectUIAnimData", &R::EarnObjectUIAnimData)
                              .Field("IsPlayHapticsOnReceive", &R::IsPlayHapticsOnReceive)
                              .Field("ReceivedHaptics", &R::ReceivedHaptics)
                              .Field("EarningCompleteHaptics", &R::EarningCompleteHaptics)
                              .Field("HapticsCooldown", &R::HapticsCooldown, kNonNegative);
    return s;
}

// The top of the HUD tables, typed on the base class, so members added by a derived record are not
// covered by it.
const Schema<HUDVariablesEditorBase>& HUDVariablesEditorBase::Fields() {
    using R = HUDVariablesEditorBase;
    // CollectableData and AnimationData are members here, although types in the Collectable
    // namespace carry the same names. IsUseCollectables does not remove the entries below it.
    static const auto s = Schema<R>()
                              .Field("IsUseCollectables", &R::IsUseCollectables)
                              .Field("EarnObject", &R::EarnObject)
                              .Field("CollectableData", &R::CollectableData)
                              .Field("AnimationData", &R::AnimationData);
    return s;
}

} // namespace CorvaneSDKSlim
