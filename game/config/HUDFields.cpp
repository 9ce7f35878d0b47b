// The field descriptions of the HUD record and of the collectable and coin flight records it holds.
#include "game/config/HUDVariablesEditor.h"

#include <type_traits>

namespace CorvaneSDKSlim {
namespace {

// The fields of the linear and burst flight shapes, besides their base.
template <class R>
void LinearFields(engine::FieldList<R>& f) {
    // R is the complete flight record, so this one list serves the collectable and the coin
    // variants alike. Only the two durations are bounded; amounts and offsets may be negative.
    f.Add("InitialSizeDeltaAmount", &R::InitialSizeDeltaAmount);
    f.Add("InitialSizeDeltaDuration", &R::InitialSizeDeltaDuration).AtLeast(0);
    f.Add("InitialSizeDeltaEase", &R::InitialSizeDeltaEase);
    f.Add("InitialMoveOffset", &R::InitialMoveOffset);
    f.Add("InitialMoveEase", &R::InitialMoveEase);
    f.Add("FinalSizeDeltaAmount", &R::FinalSizeDeltaAmount);
    f.Add("FinalSizeDeltaDuration", &R::FinalSizeDeltaDuration).AtLeast(0);
    f.Add("FinalSizeDeltaEase", &R::FinalSizeDeltaEase);
    f.Add("FinalAnimData", &R::FinalAnimData);
}

template <class R>
void BurstFields(engine::FieldList<R>& f) {
    // ReceiveBurstAnimData repeats several of these fields with the same bounds in its own list,
    // so a bound changed here usually has to be changed there too.
    f.Add("BurstRadius", &R::BurstRadius).AtLeast(0);
    f.Add("RadiusThickness", &R::RadiusThickness).Range(0, 1);
    f.Add("BurstOffset", &R::BurstOffset);
    f.Add("IsLimitAngle", &R::IsLimitAngle);
    // Both limits are plain values without a bound, so negative angles can be written. They are
    // described whether or not IsLimitAngle is set.
    f.Add("AngleLimitMin", &R::AngleLimitMin);
    f.Add("AngleLimitMax", &R::AngleLimitMax);
    f.Add("BurstDuration", &R::BurstDuration).AtLeast(0);
    f.Add("BurstMoveEase", &R::BurstMoveEase);
    f.Add("BurstSizeDeltaAmount", &R::BurstSizeDeltaAmount);
    f.Add("BurstSizeDeltaEase", &R::BurstSizeDeltaEase);
    f.Add("WaitSizeDeltaAmount", &R::WaitSizeDeltaAmount);
    f.Add("WaitSizeDeltaEase", &R::WaitSizeDeltaEase);
    f.Add("WaitSizeDeltaDuration", &R::WaitSizeDeltaDuration).AtLeast(0);
    f.Add("FinalAnimData", &R::FinalAnimData);
}

template <class R>
void SendBaseFields(engine::FieldList<R>& f) {
    f.Add("IsSpecificAmount", &R::IsSpecificAmount);
    f.Add("SendAmount", &R::SendAmount).AtLeast(0);
    // Zero passes this bound, so code that divides an amount by the cost cannot rely on it being
    // nonzero.
    f.Add("ItemCost", &R::ItemCost).AtLeast(0);
    f.Add("MaxAmount", &R::MaxAmount).AtLeast(0);
    f.Add("DelayBetween", &R::DelayBetween).AtLeast(0);
    f.Add("DelayCurve", &R::DelayCurve);
}

template <class R>
void CoinBaseFields(engine::FieldList<R>& f) {
    f.Add("CoinsNumber", &R::CoinsNumber).AtLeast(0);
    f.Add("DelayBetweenCoins", &R::DelayBetweenCoins).AtLeast(0);
    f.Add("DelayBetweenCoinsCurve", &R::DelayBetweenCoinsCurve);
}

// The base fields of either flight family.
template <class Base, class R>
void FlightBaseFields(engine::FieldList<R>& f) {
    // The branch not taken is discarded at compile time, so a record needs only the members of its
    // own family; with a plain if, both helpers would have to compile for each record. Every Base
    // other than Collectable::BaseAnimData gets the coin fields, so a third family would need its
    // own branch here.
    if constexpr (std::is_same_v<Base, Collectable::BaseAnimData>)
        SendBaseFields(f);
    else
        CoinBaseFields(f);
}

// An interface colour: every channel from 0 to 1. Each fault names its channel when the colour is
// written as a list.
bool UnitColor(const Color& c, const engine::json::Cursor& at) {
    // The order r, g, b, a matters: the index is also the channel's position when the colour is
    // written as a list.
    const float channels[4] = {c.r, c.g, c.b, c.a};
    bool ok = true;
    for (size_t i = 0; i < 4; ++i) {
        if (channels[i] <= 1)
            continue;
        // The fault points at the channel only if the colour is a list long enough to hold it;
        // otherwise it points at the whole colour. For [0.2, 1.5, 0, 1] the loop stops at i = 1
        // and the fault lands on the second entry. The size test keeps At from being asked for an
        // entry that was not written, such as the fourth of a three-entry list.
        const bool listed = at.Node().is_array() && i < at.Node().size();
        (listed ? at.At(i) : at)
            .Fail("expected a colour channel from 0 to 1, found " + engine::WriteValue(channels[i]).dump());
        // The loop goes on after a fault, so a colour with two channels above 1 gets two messages
        // in one pass.
        ok = false;
    }
    // The messages have already gone out through Fail; unlike the text checks of GameSettings,
    // this one returns only whether the colour passed.
    return ok;
}

} // namespace

namespace Collectable {

void CollectableData::Fields(engine::FieldList<CollectableData>& f) {
    using R = CollectableData;
    f.Add("InitialValue", &R::InitialValue);
    f.Add("CollectableSprite", &R::CollectableSprite);
    f.Add("ParticlesMaterial", &R::ParticlesMaterial);
    f.Add("ParticlesSize", &R::ParticlesSize);
    f.Add("Type", &R::Type);
}

void SendAnimData::Fields(engine::FieldList<SendAnimData>& f) {
    // AnimMode does not select what is described: both shapes are listed whatever its value.
    f.Add("AnimMode", &SendAnimData::AnimMode);
    f.Add("LinearAnimMode", &SendAnimData::LinearAnimMode);
    f.Add("BurstAnimMode", &SendAnimData::BurstAnimMode);
}

void ReceiveBurstAnimData::Fields(engine::FieldList<ReceiveBurstAnimData>& f) {
    using R = ReceiveBurstAnimData;
    // This list is written out instead of calling BurstFields because the record differs: it has a
    // single MoveDuration and MoveEase where the flight shapes have burst, wait and final stages.
    f.Add("ItemCost", &R::ItemCost).AtLeast(0);
    f.Add("MaxAmount", &R::MaxAmount).AtLeast(0);
    f.Add("DelayBetween", &R::DelayBetween).AtLeast(0);
    f.Add("DelayCurve", &R::DelayCurve);
    f.Add("BurstRadius", &R::BurstRadius).AtLeast(0);
    f.Add("BurstOffset", &R::BurstOffset);
    f.Add("RadiusThickness", &R::RadiusThickness).Range(0, 1);
    f.Add("IsLimitAngle", &R::IsLimitAngle);
    f.Add("AngleLimitMin", &R::AngleLimitMin);
    f.Add("AngleLimitMax", &R::AngleLimitMax);
    f.Add("MoveDuration", &R::MoveDuration).AtLeast(0);
    f.Add("MoveEase", &R::MoveEase);
    // Rotation, scale and fade each have a switch, a target and an ease. The switch does not
    // affect the description, so FinalFadeValue has to be in range even with IsFade off.
    f.Add("IsRotate", &R::IsRotate);
    f.Add("RotateOffsetMax", &R::RotateOffsetMax);
    f.Add("RotateEase", &R::RotateEase);
    f.Add("IsScale", &R::IsScale);
    f.Add("FinalScale", &R::FinalScale);
    f.Add("ScaleEase", &R::ScaleEase);
    f.Add("IsFade", &R::IsFade);
    f.Add("FinalFadeValue", &R::FinalFadeValue).Range(0, 1);
    f.Add("FadeEase", &R::FadeEase);
}

void ReceiveAnimData::Fields(engine::FieldList<ReceiveAnimData>& f) {
    using R = ReceiveAnimData;
    f.Add("AnimMode", &R::AnimMode);
    f.Add("ShowMode", &R::ShowMode);
    f.Add("IsPunchIconScale", &R::IsPunchIconScale);
    f.Add("IncreaseAnimMode", &R::IncreaseAnimMode);
    f.Add("DecreaseAnimMode", &R::DecreaseAnimMode);
}

void SimpleTextAnimData::Fields(engine::FieldList<SimpleTextAnimData>& f) {
    using R = SimpleTextAnimData;
    f.Add("IsShowPanel", &R::IsShowPanel);
    f.Add("IsShowText", &R::IsShowText);
    // UnitColor takes the cursor as well as the value, which lets it place a fault on a single
    // channel.
    f.Add("PanelColor", &R::PanelColor).Check(UnitColor);
    // The text starts from one state and then passes through three stages: appear, move and
    // disappear. The start has no duration or ease; each stage has both, along with its own scale,
    // fade and offset. A stage may last zero but not less.
    f.Add("StartScale", &R::StartScale);
    f.Add("StartFade", &R::StartFade);
    f.Add("StartOffset", &R::StartOffset);
    f.Add("AppearDuration", &R::AppearDuration).AtLeast(0);
    f.Add("AppearScale", &R::AppearScale);
    f.Add("AppearFade", &R::AppearFade);
    f.Add("AppearOffset", &R::AppearOffset);
    f.Add("AppearEase", &R::AppearEase);
    f.Add("MoveDuration", &R::MoveDuration).AtLeast(0);
    f.Add("MoveScale", &R::MoveScale);
    f.Add("MoveFade", &R::MoveFade);
    f.Add("MoveOffset", &R::MoveOffset);
    f.Add("MoveEase", &R::MoveEase);
    f.Add("DisappearDuration", &R::DisappearDuration).AtLeast(0);
    f.Add("DisappearScale", &R::DisappearScale);
    f.Add("DisappearFade", &R::DisappearFade);
    f.Add("DisappearOffset", &R::DisappearOffset);
    f.Add("DisappearEase", &R::DisappearEase);
}

void ParticlesData::Fields(engine::FieldList<ParticlesData>& f) {
    using R = ParticlesData;
    // The cost and the maximum have the same lower bound as in the flight records, so zero is
    // accepted for either.
    f.Add("ItemCost", &R::ItemCost).AtLeast(0);
    f.Add("MaxAmount", &R::MaxAmount).AtLeast(0);
    f.Add("ParticlesLifetime", &R::ParticlesLifetime);
    f.Add("ParticlesSize", &R::ParticlesSize);
    f.Add("Speed", &R::Speed);
    f.Add("SpawnConeAngle", &R::SpawnConeAngle);
    f.Add("SpawnConeRadius", &R::SpawnConeRadius).AtLeast(0);
    f.Add("SpawnParticlesOffset", &R::SpawnParticlesOffset);
    f.Add("SpawnDelay", &R::SpawnDelay).AtLeast(0);
}

void EarnMessageAnimData::Fields(engine::FieldList<EarnMessageAnimData>& f) {
    using R = EarnMessageAnimData;
    f.Add("AnimMode", &R::AnimMode);
    f.Add("SimpleTextAnimMode", &R::SimpleTextAnimMode);
    // Zero is accepted; only a negative multiplier is refused.
    f.Add("SizeMultiplier", &R::SizeMultiplier).AtLeast(0);
    f.Add("IsSpawnParticles", &R::IsSpawnParticles);
    f.Add("Particles", &R::Particles);
}

void HapticsData::Fields(engine::FieldList<HapticsData>& f) {
    using R = HapticsData;
    f.Add("IsPlayHapticsOnReceive", &R::IsPlayHapticsOnReceive);
    f.Add("ReceivedHaptics", &R::ReceivedHaptics);
    f.Add("CompleteHaptics", &R::CompleteHaptics);
    f.Add("HapticsCooldown", &R::HapticsCooldown).AtLeast(0);
}

void AnimationData::Fields(engine::FieldList<AnimationData>& f) {
    f.Add("SendAnim", &AnimationData::SendAnim);
    f.Add("ReceiveAnim", &AnimationData::ReceiveAnim);
    f.Add("EarnMessageAnim", &AnimationData::EarnMessageAnim);
    f.Add("Haptics", &AnimationData::Haptics);
}

} // namespace Collectable

namespace Animation {

void EarnObjectUIAnimData::Fields(engine::FieldList<EarnObjectUIAnimData>& f) {
    f.Add("SpawnMode", &EarnObjectUIAnimData::SpawnMode);
    f.Add("LinearMode", &EarnObjectUIAnimData::LinearMode);
    f.Add("BurstMode", &EarnObjectUIAnimData::BurstMode);
}

} // namespace Animation

template <class Base>
void LinearAnimDataOf<Base>::Fields(engine::FieldList<LinearAnimDataOf>& f) {
    // The base fields are added first and the shape's own after them, in one list, so a flight is
    // written as a single flat record with no nested base.
    FlightBaseFields<Base>(f);
    LinearFields(f);
}

template <class Base>
void BurstAnimDataOf<Base>::Fields(engine::FieldList<BurstAnimDataOf>& f) {
    FlightBaseFields<Base>(f);
    BurstFields(f);
}

// The template bodies live in this source file, so other sources can link only against the four
// combinations instantiated here. A new Base needs its own pair of lines. They must stay below the
// Fields definitions, because an explicit instantiation covers only the members already defined at
// that point.
template struct LinearAnimDataOf<Collectable::BaseAnimData>;
template struct BurstAnimDataOf<Collectable::BaseAnimData>;
template struct LinearAnimDataOf<Animation::AnimData>;
template struct BurstAnimDataOf<Animation::AnimData>;

void EarnObjectData::Fields(engine::FieldList<EarnObjectData>& f) {
    using R = EarnObjectData;
    f.Add("EarnObjectUIAnimData", &R::EarnObjectUIAnimData);
    f.Add("IsPlayHapticsOnReceive", &R::IsPlayHapticsOnReceive);
    f.Add("ReceivedHaptics", &R::ReceivedHaptics);
    f.Add("EarningCompleteHaptics", &R::EarningCompleteHaptics);
    // Zero is allowed, meaning no minimum wait is required by the settings.
    f.Add("HapticsCooldown", &R::HapticsCooldown).AtLeast(0);
}

// The list is typed for the derived record R while the members belong to the base, which is why
// this is a template. Its body is also local to this source, so reading the record through another
// subclass needs a further instantiation beside the one at the end.
template <class R>
void HUDVariablesEditorBase::Fields(engine::FieldList<R>& f) {
    // The switch does not decide what is described: the coin record and the collectable records
    // are listed in either case.
    f.Add("IsUseCollectables", &R::IsUseCollectables);
    f.Add("EarnObject", &R::EarnObject);
    f.Add("CollectableData", &R::CollectableData);
    f.Add("AnimationData", &R::AnimationData);
}
// The record is read through its empty game subclass.
template void HUDVariablesEditorBase::Fields(engine::FieldList<HUDVariablesEditor>&);

} // namespace CorvaneSDKSlim
