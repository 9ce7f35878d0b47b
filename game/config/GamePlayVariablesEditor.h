#pragma once
// Gameplay tuning: balls, pipe, platforms, speed-up and prices.
#include <functional>
#include <string>
#include <vector>

#include "game/config/ConfigTypes.h"

namespace engine {
class Tween;
}

namespace CorvaneSDKSlim {

class Ball;

struct BallMaterials {
    AssetRef Ball;
    AssetRef Text;
    static void Fields(engine::FieldList<BallMaterials>& f);
};

// The fly-back of a stuck ball. The ball component names it Ball::UnstackTweenConfig.
struct UnstackTweenConfig {
    Vec3 JumpVector{0, 0, 0};
    float JumpbackDuration = 0;
    OptionalEase JumpEase;
    AnimationCurve ScaleCurve;
    static void Fields(engine::FieldList<UnstackTweenConfig>& f);

    // Flies the ball to `i_Endpoint` on a lifted Catmull-Rom arc, then runs `i_Callback`; the tween
    // is kept in `i_UnstackTween` (an earlier one there is killed). Defined with the ball.
    void Execute(Ball& i_Ball, engine::Tween& i_UnstackTween, const Vec3& i_Endpoint,
                 std::function<void()> i_Callback) const;
    // The flight time for a distance: distance / JumpbackDuration, kept within 0.35 to 2 seconds.
    float DurationFor(float i_Distance) const;
};

// The merge flights. The ball component names it Ball::MergeFlightConfig.
struct MergeFlightConfig {
    float FlyInDuration = 0;
    OptionalEase FlyInEase;
    AnimationCurve FlyInScale;
    float FlyOutDuration = 0;
    float FlyOutPower = 0;
    AnimationCurve FlyOutScale;
    OptionalEase FlyOutEase;
    Vec3 FlyInRotateVector{0, 0, 0};
    float FlyInRotateDuration = 0;
    float MergePunchValue = 0;
    float MergePunchDuration = 0;
    int MergePunchVibration = 0;
    float MergePunchElasticity = 0;
    float NewBallPunchScale = 0;
    float NewBallPunchDuration = 0;
    int NewBallPunchVibration = 0;
    float NewBallPunchElasticity = 0;
    float NewBallRotateDuration = 0;
    AnimationCurve NewBallRotateEase;
    Vec3 NewBallRotateVector{0, 0, 0};
    static void Fields(engine::FieldList<MergeFlightConfig>& f);

    // Flies the ball to its parent's origin (the merge point) while its value spins, punches its
    // position there, then runs `i_Callback`. Defined with the ball.
    void ExecuteIn(Ball& i_Ball, engine::Tween i_MergeTween, std::function<void()> i_Callback) const;
    // Punches the ball's scale while its value spins, then jumps it to the world position
    // `i_Target` and runs `i_Callback`. Defined with the ball.
    void ExecuteOut(Ball& i_Ball, engine::Tween i_MergeTween, const Vec3& i_Target,
                    std::function<void()> i_Callback) const;
};

// Price previews: one key per purchase step k = 0..n at time k, the base price plus the first k
// steps.
struct EconomyCurve {
    static AnimationCurve VisulizeInCurve(int i_initialPrice, const std::vector<int>& i_PriceArray);
};

class GamePlayVariablesEditorBase {};

class GamePlayVariablesEditor : public GamePlayVariablesEditorBase {
public:
    float BallBounceHeight = 1;
    float BallTweenSpeed = 10;
    float MinDistance = 0.15f;
    int BallFrameInterval = 10;
    AssetRef InitialMaterial;
    AssetRef InitialTxt;
    std::vector<BallMaterials> BallLevelMaterial;
    LayerMask BallLayer;
    bool IsBallIntercollision = false;
    float MinBallVelocity = 0.3f;
    float BallDistanceInPiper = 1;
    float BallMoveInPipe = 1;
    float SpawnInterval = 0.15f;
    float DelayInterval = 0.25f;
    float InitialReleaseForce = 1;
    Vec2 BallCountControl{0, 0};
    Vec2 BallMoveInPipeReleaseRange{0, 0};
    Vec2 BallReleaseIntervalRange{0, 0};
    UnstackTweenConfig UnstackTween;
    MergeFlightConfig MergeTween;
    float BallMaxStackDuration = 2;
    float MaxVelocityDifferenceToReset = 1;
    Vec3 PlatformDragOffset{0, 2.5f, 0};
    float zOffset = 5;
    float PlatfoemDragSpeed = 20;
    // The fastest a dragged platform moves, in units per second of game time; 0 for no limit. A
    // platform flung faster would knock balls through the walls.
    float PlatformDragMaxSpeed = 0;
    float platformForceCull = 0;
    LayerMask PlatformLayer;
    float StartDragDistance = 0;
    float CameraRotationSpeed = 0;
    float InputDelayForHandPointerActivation = 0.2f;
    Vec3 TapVfxPosOffset{0, 0, 0};
    float PlatformTweenDuration = 0.25f;
    float BallMergeDuration = 0.25f;
    float MaxSpeed = 2;
    float SpeedIncreasingrate = 0.2f;
    float SpeedDuration = 0.5f;
    int InitialAddBallPrice = 20;
    std::vector<int> AddBallCostIncreaseRate;
    AnimationCurve AddBallPriceCurve;
    int InitialPlatformPrice = 20;
    std::vector<int> PlatformCostIncreaseRate;
    AnimationCurve PlatformPriceCurve;
    std::vector<int> EarningAmount;
    int InitialMergePrice = 20;
    int IncrementMergePrice = 3;
    std::vector<int> MergeCostIncreaseRate;
    AnimationCurve MergePriceCurve;
    int NextTrackInitialCost = 50000;
    int NextTrackIncrement = 25000;

    // Rebuilds the three price previews (content tools only).
    void UpdateEconomyCurves();

    static void Fields(engine::FieldList<GamePlayVariablesEditor>& f);
};

struct LevelsVariablesEditorBase {};

struct LevelsVariablesEditor : LevelsVariablesEditorBase {
    std::vector<std::string> Levels;
    std::vector<std::string> CycleLevels;
    static void Fields(engine::FieldList<LevelsVariablesEditor>& f);
};

// The ball's own record. The ball component names it Ball::Config.
struct Ball_Config {
    float Scale = 0.36f;
    static void Fields(engine::FieldList<Ball_Config>& f);
};

struct PlayerVariablesEditorBase {};

struct PlayerVariablesEditor : PlayerVariablesEditorBase {
    Ball_Config BallConfig;
    static void Fields(engine::FieldList<PlayerVariablesEditor>& f);
};

} // namespace CorvaneSDKSlim
