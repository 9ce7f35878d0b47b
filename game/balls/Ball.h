#pragma once
// The unit that earns money. In the pipe a ball is kinematic with its collider off, moved along the
// pipe path by the spawner one slot behind another; released, it is a physics body that falls down
// the track, earns at every money trigger it enters and is taken back into the pipe by the
// collector. A ball that stays nearly still on the track for too long reports itself and is flown
// back to the collector.
#include <array>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/events/Event.h"
#include "engine/reflect/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/config/GameConfig.h"
#include "game/core/GameEvents.h"

namespace engine {
class MeshRenderer;
class ParticleSystem;
class Rigidbody;
class SphereCollider;
class SplineFollower;
class TextMesh;
class TrailRenderer;
class Collider;
} // namespace engine

namespace CorvaneSDKSlim {

class Ball : public engine::Component {
    BT_COMPONENT(Ball)
public:
    enum class eBallState : int {
        PipePositioning = 0, // moving along the pipe to its slot
        ReleaseReady = 1,    // resting at its slot
        Released = 2,        // riding the path to its end; nothing in the game enters it
        Physics = 3,         // free body on the track
        Merging = 4,         // taken by a merge
    };
    enum class eBallColor : int { Red = 0, Blur = 1, Orange = 2, Purple = 3, Yellow = 4, Pink = 5 };

    // The configuration records the ball names as its own.
    using UnstackTweenConfig = CorvaneSDKSlim::UnstackTweenConfig;
    using MergeFlightConfig = CorvaneSDKSlim::MergeFlightConfig;
    using Config = Ball_Config;

    // Raised by nothing in the game.
    static inline engine::Event<> OnBallSpawned;
    // A ball touched a money trigger.
    static inline engine::Event<> OnBallCollided;
    // The same touch with the ball's position and the trigger's object (the impact effects).
    static inline engine::Event<engine::Vec3, engine::GameObject*> OnBallHitPlatform;
    // A merge survivor has been upgraded.
    static inline engine::Event<> OnBallMerged;
    // A released ball has been nearly still for longer than BallMaxStackDuration; raised every
    // frame until it leaves Physics.
    static inline engine::Event<Ball*> OnBallStacked;
    // A ball's earning has been credited to the storage.
    static inline engine::Event<float> OnBallEarn = WithEmptySubscriber<engine::Event<float>>();

    // Scene-set.
    eBallColor BallColor = eBallColor::Red; // not read
    int m_ballLevel = 1;
    bool IsLooping = false;
    bool ReachedTunnelPoint = false; // not read
    std::vector<engine::Ref<engine::GameObject>> TunnelPoints;
    int m_CurrentTunnelPoint = 0;

    // Gathered by SetRefs.
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::SphereCollider> m_Collider;
    engine::Ref<engine::MeshRenderer> m_MeshRenderer;
    engine::Ref<engine::TrailRenderer> m_trailRenderer;       // the fast trail
    engine::Ref<engine::TrailRenderer> m_trailRendererNormal; // child "Trail Normal"
    engine::Ref<engine::ParticleSystem> m_MergeParticle;
    engine::Ref<engine::SplineFollower> m_Follower;
    engine::Ref<engine::GameObject> m_ValueRoot; // child "Value Root"
    engine::Ref<engine::TextMesh> m_ValueText;   // "Text" under the value root

    // Run-time state.
    engine::Vec3 InitialScale{1, 1, 1};
    float m_Distance = 0;
    eBallState m_State = eBallState::PipePositioning;
    int m_GroupId = 0;
    float m_CheckerTimer = 0;
    bool IsPoppingTween = false;
    // The running fly-back, if any, with its scale curve and what runs when it lands: kept on the
    // ball so that the flight's callbacks hold only the ball, and a flight allocates nothing once
    // the ball has flown before.
    engine::Tween m_UnstackTween;
    engine::AnimationCurve m_UnstackCurve;
    std::function<void()> m_UnstackDone;
    // Handed to the merge flights, which kill what it holds; nothing assigns it, so a flight never
    // cuts an earlier one short.
    engine::Tween m_MergeTween;

    static Ball_Config& m_Config();
    static GamePlayVariablesEditor& GameplayVars();

    int BallLevel() const { return m_ballLevel; }
    // Stores the level and shows 2^level (at least 2) in en-US; the look follows UpdateBallColor.
    void BallLevel(int value);
    eBallState State() const { return m_State; }
    void State(eBallState state) { m_State = state; }
    int GroupId() const { return m_GroupId; }
    void GroupId(int id) { m_GroupId = id; }
    float Distance() const { return m_Distance; }
    engine::Rigidbody* BallRb() const;
    engine::GameObject* ValueRoot() const { return m_ValueRoot.Get(); }

    // Gathers the references above from the ball's own object and its children. Returns what is
    // missing, one entry per missing part ("no child \"Trail Normal\" with a trail"), empty when
    // the ball is complete.
    std::vector<std::string> SetRefs();

    // The materials of the level: the initial pair for level 1, BallLevelMaterial[level - 2] above;
    // the fast trail takes the surface colour.
    void UpdateBallColor();
    // Pipe mode (kinematic, collider off) or physics mode.
    void MakeRbKinematic(bool i_value);
    // Fast trail on and normal trail off, or the other way round.
    void SetTrailActive(bool i_value);
    // Moves towards `i_Distance` along the pipe at `i_Speed` (path length per second of game time)
    // while the ball is in the pipe, going forward no farther than `i_Reach` (where the ball ahead
    // leaves room); a ball already past it only waits.
    void SetDistance(float i_Distance, float i_Speed, float i_Reach = std::numeric_limits<float>::infinity());
    // Whether the ball is on the pipe path (positioning or resting at its slot).
    bool OnPipe() const {
        return m_State == eBallState::PipePositioning || m_State == eBallState::ReleaseReady;
    }
    // The ball's width: its sphere's diameter at its current scale.
    float Diameter() const;
    // Launches a ball resting at its slot from the pipe end; does nothing in any other state.
    void SetRelease();
    // Back in pipe mode at the collector end of the path. A released ball leaves its loop (group -1).
    void MoveInQueue();
    // Flies a stuck ball to `i_Endpoint`, then queues it.
    void TweenBackToPipe(const engine::Vec3& i_Endpoint);
    // Earns EarningAmount for the ball's level; credited 0.1 s of unscaled time later.
    void EarnMoney(const engine::Vec3& i_position);
    // Pushes the ball while its squared speed is at most BallBounceHeight.
    void ImpulseBall(const engine::Vec3& i_direction, float i_force);
    // Back to the pool at level 1.
    void onReset();

    // Merging (the spawner picks the three balls). The merge bound N is the number of entries of
    // BallLevelMaterial: levels below N - 1 merge, and a merge raises a level only while it is below
    // N - 2.
    static int MergeBound();
    // The survivor's level after a merge of balls of `i_Level`.
    static int MergedLevel(int i_Level);
    // On the survivor: it and the two others fly to the camera's merge point; there the two others
    // go back to the pool, the survivor is upgraded and `i_Callback` runs; then the survivor jumps
    // to the collector's entry and drops in as a physics ball.
    void MergeWith(Ball& frontBall, Ball& midBall, std::function<void()> i_Callback);
    // On each of the two balls given up: the flight to the merge point.
    void MergeFlight();
    // At the merge point: the two others back to the pool at level 1, then the survivor upgraded.
    void MergeCompleteWith(Ball& frontBall, Ball& midBall);
    // One level up while below N - 2, the look of the level, OnBallMerged, the merge particle and a
    // soft haptic.
    void TransformAfterMerging();

    void OnLoaded(engine::LoadContext& context) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void OnEndReached(engine::SplineFollower& follower);
    void Launch();
    // Out of the pipe and the track, under the merge point.
    void TakeForMerge();

    engine::EventHandle m_EndReached;
};

constexpr auto EnumNames(Ball::eBallColor) {
    using enum Ball::eBallColor;
    return std::array{engine::EnumName{Red, "Red"},       engine::EnumName{Blur, "Blur"},
                      engine::EnumName{Orange, "Orange"}, engine::EnumName{Purple, "Purple"},
                      engine::EnumName{Yellow, "Yellow"}, engine::EnumName{Pink, "Pink"}};
}

constexpr auto EnumNames(Ball::eBallState) {
    using enum Ball::eBallState;
    return std::array{engine::EnumName{PipePositioning, "PipePositioning"},
                      engine::EnumName{ReleaseReady, "ReleaseReady"}, engine::EnumName{Released, "Released"},
                      engine::EnumName{Physics, "Physics"}, engine::EnumName{Merging, "Merging"}};
}

} // namespace CorvaneSDKSlim
