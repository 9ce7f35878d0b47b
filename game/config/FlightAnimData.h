#pragma once
// The two flight shapes, linear and burst, over the base record of a flight family (how many items
// fly and at what pace). The collectable send flights and the older coin flights of the HUD record
// share them: the same fields, read the same way, on different bases.
#include "game/config/ConfigTypes.h"
#include "game/config/TweenData.h"

namespace CorvaneSDKSlim {

template <class Base>
struct LinearAnimDataOf : Base {
    float InitialSizeDeltaAmount = 0;
    float InitialSizeDeltaDuration = 0;
    OptionalEase InitialSizeDeltaEase;
    Vec3 InitialMoveOffset{0, 0, 0};
    OptionalEase InitialMoveEase;
    float FinalSizeDeltaAmount = 0;
    float FinalSizeDeltaDuration = 0;
    OptionalEase FinalSizeDeltaEase;
    TweenData FinalAnimData;
    // The base's fields, then these (defined with the HUD record's fields).
    static void Fields(engine::FieldList<LinearAnimDataOf>& f);
};

template <class Base>
struct BurstAnimDataOf : Base {
    float BurstRadius = 0;
    float RadiusThickness = 0;
    Vec2 BurstOffset{0, 0};
    bool IsLimitAngle = false;
    float AngleLimitMin = 0;
    float AngleLimitMax = 0;
    float BurstDuration = 0;
    OptionalEase BurstMoveEase;
    float BurstSizeDeltaAmount = 0;
    OptionalEase BurstSizeDeltaEase;
    float WaitSizeDeltaAmount = 0;
    OptionalEase WaitSizeDeltaEase;
    float WaitSizeDeltaDuration = 0;
    TweenData FinalAnimData;
    static void Fields(engine::FieldList<BurstAnimDataOf>& f);
};

} // namespace CorvaneSDKSlim
