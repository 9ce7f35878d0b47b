/*
 * Builds the tween sequence that carries an icon to a target in three stages: an opening move with
 * a size change, a second size change on the spot, and a final move to the target while taking on
 * its size. Build takes the first two stages from the linear or the burst record and gives both
 * shapes the same third one. SizeTo and MoveTo wrap the rectangle's properties as tweens, and
 * AnchoredAt turns the target's world position into the icon's coordinates. Random values and the
 * landing point are fixed when the sequence is built.
 */
#pragma once
// The linear and burst flights of a UI icon to a target rectangle, shared by the collectable icons
// and the older coin icons: the same shapes read from the same-named fields of either record.
#include <cmath>
#include <numbers>
#include <random>

#include "engine/scene/GameObject.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/config/ConfigTypes.h"
#include "game/config/TweenData.h"
#include "game/feedback/CollectableManager.h"

namespace CorvaneSDKSlim::Collectable::Flight {

inline engine::Ease EaseOr(const OptionalEase& i_Ease) {
    return i_Ease.value_or(engine::kDefaultEase);
}

inline float RandomIn(float i_Min, float i_Max) {
    // True for equal, reversed or NaN limits alike; the distribution requires a minimum that is
    // not above its maximum. No random number is drawn in that case.
    if (!(i_Max > i_Min))
        return i_Min;
    return std::uniform_real_distribution<float>(i_Min, i_Max)(CollectableManager::VisualRandom());
}

// A burst's displacement: a random angle in the limits (0-360 without), a random distance in
// [radius x (1 - thickness), radius].
template <class Data>
engine::Vec2 BurstDisplacement(const Data& i_Data) {
    const float degrees =
        i_Data.IsLimitAngle ? RandomIn(i_Data.AngleLimitMin, i_Data.AngleLimitMax) : RandomIn(0, 360);
    // A radius of 100 with thickness 0.25 gives 75 to 100; thickness 0 makes both limits equal, so
    // the distance is exactly the radius.
    const float radius = RandomIn(i_Data.BurstRadius * (1 - i_Data.RadiusThickness), i_Data.BurstRadius);
    const float a = degrees * std::numbers::pi_v<float> / 180;
    return engine::Vec2(std::cos(a), std::sin(a)) * radius + i_Data.BurstOffset;
}

// The anchored position that puts the icon's pivot on a world point.
inline engine::Vec2 AnchoredAt(const engine::GameObject& i_Icon, const engine::RectTransform& i_Rect,
                               const engine::Vec3& i_World) {
    const engine::GameObject* parent = i_Icon.Parent();
    if (!parent)
        return {i_World.x, i_World.y};
    // The 1 in w makes the parent's translation count, as a point needs. A local point (30, 40)
    // under a parent rectangle centred on (10, 0) then becomes (20, 40).
    const engine::Vec4 local = parent->transform().WorldToLocalMatrix() * engine::Vec4(i_World, 1);
    return engine::Vec2(local.x, local.y) - i_Rect.ParentRect().Center();
}

inline engine::Tween SizeTo(engine::TweenSystem& i_Tweens, engine::GameObject& i_Icon,
                            engine::RectTransform& i_Rect, engine::Vec2 i_Size, float i_Duration) {
    // The lambdas copy the address, not the rectangle, so the rectangle must outlive the tween.
    engine::RectTransform* rect = &i_Rect;
    return i_Tweens.To<engine::Vec2>(
        &i_Icon, [rect] { return rect->SizeDelta(); }, [rect](engine::Vec2 v) { rect->SizeDelta(v); }, i_Size,
        i_Duration);
}

inline engine::Tween MoveTo(engine::TweenSystem& i_Tweens, engine::GameObject& i_Icon,
                            engine::RectTransform& i_Rect, engine::Vec2 i_AnchoredPosition,
                            float i_Duration) {
    engine::RectTransform* rect = &i_Rect;
    return i_Tweens.To<engine::Vec2>(
        &i_Icon, [rect] { return rect->AnchoredPosition(); },
        [rect](engine::Vec2 v) { rect->AnchoredPosition(v); }, i_AnchoredPosition, i_Duration);
}

// The flight's sequence, targeted at the icon; `i_Linear` picks the shape.
template <class Linear, class Burst>
engine::Sequence Build(engine::TweenSystem& i_Tweens, engine::GameObject& i_Icon,
                       engine::RectTransform& i_Rect, const engine::RectTransform& i_Target, bool i_Linear,
                       const Linear& i_LinearData, const Burst& i_BurstData) {
    const engine::Vec2 targetSize{i_Target.Width(), i_Target.Height()};
    // The target's pivot in the icon's parent: the icon flies there wherever the parent hangs.
    const engine::Vec2 landing = AnchoredAt(i_Icon, i_Rect, i_Target.transform().Position());
    engine::Sequence sequence = i_Tweens.CreateSequence();
    const TweenData* final = nullptr;
    if (i_Linear) {
        const Linear& d = i_LinearData;
        sequence.Append(SizeTo(i_Tweens, i_Icon, i_Rect, engine::Vec2(d.InitialSizeDeltaAmount),
                               d.InitialSizeDeltaDuration)
                            .SetEase(EaseOr(d.InitialSizeDeltaEase)));
        // Relative, so the offset is added to where the icon stands. It takes the size change's
        // duration so that both end together.
        sequence.Join(MoveTo(i_Tweens, i_Icon, i_Rect, {d.InitialMoveOffset.x, d.InitialMoveOffset.y},
                             d.InitialSizeDeltaDuration)
                          .SetRelative()
                          .SetEase(EaseOr(d.InitialMoveEase)));
        sequence.Append(
            SizeTo(i_Tweens, i_Icon, i_Rect, engine::Vec2(d.FinalSizeDeltaAmount), d.FinalSizeDeltaDuration)
                .SetEase(EaseOr(d.FinalSizeDeltaEase)));
        final = &d.FinalAnimData;
    } else {
        const Burst& d = i_BurstData;
        sequence.Append(
            SizeTo(i_Tweens, i_Icon, i_Rect, engine::Vec2(d.BurstSizeDeltaAmount), d.BurstDuration)
                .SetEase(EaseOr(d.BurstSizeDeltaEase)));
        // The displacement is drawn once here, so icons built from the same record can scatter
        // while each keeps a single direction.
        sequence.Join(MoveTo(i_Tweens, i_Icon, i_Rect, BurstDisplacement(d), d.BurstDuration)
                          .SetRelative()
                          .SetEase(EaseOr(d.BurstMoveEase)));
        sequence.Append(
            SizeTo(i_Tweens, i_Icon, i_Rect, engine::Vec2(d.WaitSizeDeltaAmount), d.WaitSizeDeltaDuration)
                .SetEase(EaseOr(d.WaitSizeDeltaEase)));
        final = &d.FinalAnimData;
    }
    // With an opening of 0.2, a middle step of 0.1 and a final Duration of 0.5, this stage starts
    // at 0.3 and ends at 0.8.
    sequence.Append(
        SizeTo(i_Tweens, i_Icon, i_Rect, targetSize, final->Duration).SetEase(EaseOr(final->Ease)));
    // Not relative: landing is an absolute anchored position, so the opening offset does not shift
    // the end point.
    sequence.Join(MoveTo(i_Tweens, i_Icon, i_Rect, landing, final->Duration).SetEase(EaseOr(final->Ease)));
    sequence.SetTarget(i_Icon);
    return sequence;
}

} // namespace CorvaneSDKSlim::Collectable::Flight
