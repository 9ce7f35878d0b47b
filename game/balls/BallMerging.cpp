// The ball's side of a merge: the three flights to the camera's merge point, the upgrade of the
// survivor there and its jump back to the collector.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/TweenSystem.h"
#include "game/balls/Ball.h"
#include "game/balls/BallPool.h"
#include "game/balls/BallServices.h"
#include "game/balls/Collector.h"
#include "game/camera/CameraManager.h"

namespace CorvaneSDKSlim {
namespace {

using engine::Vec3;

// Spins and flights turn the value root freely; its text must stay upright towards the camera.
void PinValueX(engine::GameObject* root) {
    // The flights keep a reference to the root, which may be gone by the time an update runs.
    if (!root)
        return;
    engine::Transform& t = root->transform();
    Vec3 euler = t.LocalEulerAngles();
    euler.x = 0;
    t.LocalEulerAngles(euler);
}

// A uniform direction, from the game's one random source.
Vec3 RandomOnUnitSphere() {
    engine::World* world = engine::World::Current();
    // Without a world there is no random source; straight up still gives the caller a unit vector.
    if (!world)
        return {0, 1, 0};
    // An even height along the axis with an even turn around it spreads directions evenly, because
    // slices of equal height cover equal areas of a sphere. A height of 0.6 gives a radius of
    // sqrt(1 - 0.36) = 0.8, so the length stays 1.
    std::uniform_real_distribution<float> height(-1.0f, 1.0f);
    std::uniform_real_distribution<float> turn(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float z = height(world->Random());
    const float angle = turn(world->Random());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// The value spin of both halves of a flight. It belongs to the ball, so a pool taking the ball back
// stops it too.
void SpinValue(Ball& i_Ball, const Vec3& to, float duration, const engine::AnimationCurve& ease) {
    engine::TweenSystem* tweens = balls::Tweens();
    engine::GameObject* root = i_Ball.ValueRoot();
    // The spin is only for show: without a value root the flight goes on and simply does not spin.
    if (!tweens || !root)
        return;
    tweens->RotateLocal(root->transform(), to, duration, engine::RotateMode::Beyond360)
        .SetEase(ease)
        .SetTarget(i_Ball.gameObject())
        .OnUpdate([root = engine::Ref<engine::GameObject>(root)](float) { PinValueX(root.Get()); });
}

// Null when there is no camera manager; TakeForMerge then logs an error and leaves the ball under
// its present parent.
engine::Transform* MergePoint() {
    if (CameraManager::IsInstanceNull())
        return nullptr;
    return CameraManager::Instance().MergePoint();
}

} // namespace

int Ball::MergeBound() {
    // Turned into a signed number so that the subtraction in MergedLevel goes below zero for a
    // short list instead of wrapping round.
    return static_cast<int>(GameplayVars().BallLevelMaterial.size());
}

void Ball::TakeForMerge() {
    // A stuck ball may be on its way back to the collector; its arrival would queue it mid-flight.
    m_UnstackTween.Kill();
    // A follower still running would go on placing the ball on the pipe path against the flight.
    if (auto* follower = m_Follower.Get())
        follower->Follow(false);
    // Kinematic, so gravity and contacts do not pull the ball off its flight.
    MakeRbKinematic(true);
    // As a child of the merge point the ball can fly to local zero, and it stays on target while
    // the camera moves.
    if (engine::Transform* point = MergePoint())
        transform().SetParent(point);
    else
        engine::log::Error("Ball: no merge point on the camera rig; the merge flies to the ball's parent");
}

void Ball::MergeFlight() {
    SetTrailActive(true);
    TakeForMerge();
    // The callback comes after both the flight and the punch. It holds a reference, not the ball,
    // so a ball destroyed on the way is skipped.
    GameplayVars().MergeTween.ExecuteIn(*this, m_MergeTween, [self = engine::Ref<Ball>(this)] {
        if (Ball* ball = self.Get())
            ball->SetTrailActive(false);
    });
}

void Ball::MergeWith(Ball& frontBall, Ball& midBall, std::function<void()> i_Callback) {
    const Collector* collector = balls::CurrentCollector();
    if (!collector)
        engine::log::Error("Ball: no collector to return the merged ball to; it drops where it was");
    // The way back and the old parent are read before TakeForMerge puts the ball under the camera;
    // read later, the parent would be the merge point.
    const Vec3 origin = collector ? collector->Origin() : transform().Position();
    engine::Ref<engine::GameObject> oldParent = gameObject().Parent();

    TakeForMerge();
    // All three flights use the same durations and start in this one call, so they arrive together
    // and the survivor's callback can finish the merge for all of them.
    frontBall.MergeFlight();
    midBall.MergeFlight();
    SetTrailActive(true);
    GameplayVars().MergeTween.ExecuteIn(
        *this, m_MergeTween,
        [self = engine::Ref<Ball>(this), front = engine::Ref<Ball>(&frontBall),
         mid = engine::Ref<Ball>(&midBall), callback = std::move(i_Callback), origin, oldParent] {
            Ball* ball = self.Get();
            if (!ball)
                return;
            ball->SetTrailActive(false);
            // If one of the others has been destroyed the upgrade is left out, but the callback
            // and the flight back still run, so neither the caller nor the survivor is left
            // hanging.
            if (front && mid)
                ball->MergeCompleteWith(*front, *mid);
            if (callback)
                callback();
            GameplayVars().MergeTween.ExecuteOut(*ball, ball->m_MergeTween, origin, [self, oldParent] {
                Ball* landed = self.Get();
                if (!landed)
                    return;
                // Off the camera before physics starts, or the free ball would be carried along by
                // the camera's movement.
                landed->gameObject().SetParent(oldParent.Get());
                landed->m_State = eBallState::Physics;
                landed->MakeRbKinematic(false);
            });
        });
}

void Ball::MergeCompleteWith(Ball& frontBall, Ball& midBall) {
    BallPool& pool = BallPool::Instance();
    for (Ball* given : {&frontBall, &midBall}) {
        // Moved under the pool first, so a pooled ball does not stay attached to the camera. The
        // level goes back to 1 for its next use, while its look is a separate step through
        // UpdateBallColor.
        given->gameObject().SetParent(&pool.gameObject());
        pool.Queue(given);
        given->BallLevel(1);
    }
    TransformAfterMerging();
}

int Ball::MergedLevel(int i_Level) {
    // With 10 entries in BallLevelMaterial the limit is 8: level 7 becomes 8, and level 8 stays 8.
    // With three entries or fewer no level rises.
    return i_Level < MergeBound() - 2 ? i_Level + 1 : i_Level;
}

void Ball::TransformAfterMerging() {
    // At the top level nothing is stored, but the look, the event, the particle and the haptic
    // still follow.
    if (const int merged = MergedLevel(m_ballLevel); merged != m_ballLevel)
        BallLevel(merged);
    UpdateBallColor();
    OnBallMerged.Raise();
    if (auto* particle = m_MergeParticle.Get())
        particle->Play();
    balls::PlayHaptic(eHapticTypes::SoftImpact);
}

// Flies the ball to its parent's origin along the scale curve, punches its position there and only
// then runs the callback. Without a tween system it returns at once and the callback does not run.
void MergeFlightConfig::ExecuteIn(Ball& i_Ball, engine::Tween i_MergeTween,
                                  std::function<void()> i_Callback) const {
    i_MergeTween.Kill();
    engine::TweenSystem* tweens = balls::Tweens();
    if (!tweens)
        return;
    SpinValue(i_Ball, FlyInRotateVector, FlyInRotateDuration, NewBallRotateEase);
    engine::Transform& t = i_Ball.transform();
    const engine::Ref<engine::GameObject> root = i_Ball.ValueRoot();
    // The punch starts after this call has returned, so its numbers are copied and the callback
    // needs nothing from the configuration object.
    struct Punch {
        float value, duration;
        int vibrato;
        float elasticity;
    };
    const Punch punch{MergePunchValue, MergePunchDuration, MergePunchVibration, MergePunchElasticity};
    tweens->MoveLocal(t, Vec3(0), FlyInDuration)
        .SetEase(FlyInEase.value_or(engine::kDefaultEase))
        .OnUpdate([&t, root, curve = FlyInScale](float elapsed) {
            // Sets the scale outright instead of multiplying the present one: a curve value of 0.5
            // with a configured Scale of 0.8 gives 0.4 on each axis. The curve's last value
            // therefore decides the size the ball arrives with.
            t.LocalScale(Vec3(curve.Evaluate(elapsed) * Ball::m_Config().Scale));
            PinValueX(root.Get());
        })
        .OnComplete([&t, root, punch, callback = std::move(i_Callback)] {
            PinValueX(root.Get());
            engine::TweenSystem* system = balls::Tweens();
            if (!system)
                return;
            // Each ball draws its own direction, so the three do not shake in step.
            system
                ->PunchPosition(t, RandomOnUnitSphere() * punch.value, punch.duration, punch.vibrato,
                                punch.elasticity)
                .OnComplete([callback] {
                    if (callback)
                        callback();
                });
            // Runs as the punch begins, not when it ends, and puts the ball exactly on the merge
            // point.
            t.LocalPosition(Vec3(0));
        });
}

// The way out in two stages: a scale punch on the spot, then the jump to `i_Target`, after which
// the callback runs. The value spin starts at once and runs alongside them.
void MergeFlightConfig::ExecuteOut(Ball& i_Ball, engine::Tween i_MergeTween, const Vec3& i_Target,
                                   std::function<void()> i_Callback) const {
    i_MergeTween.Kill();
    engine::TweenSystem* tweens = balls::Tweens();
    if (!tweens)
        return;
    SpinValue(i_Ball, NewBallRotateVector, NewBallRotateDuration, NewBallRotateEase);
    engine::Transform& t = i_Ball.transform();
    const engine::Ref<engine::GameObject> root = i_Ball.ValueRoot();
    struct Jump {
        Vec3 target;
        float power, duration;
        engine::Ease ease;
    };
    const Jump jump{i_Target, FlyOutPower, FlyOutDuration, FlyOutEase.value_or(engine::kDefaultEase)};
    tweens
        ->PunchScale(t, Vec3(NewBallPunchScale), NewBallPunchDuration, NewBallPunchVibration,
                     NewBallPunchElasticity)
        .OnComplete([&t, root, jump, curve = FlyOutScale, callback = std::move(i_Callback)] {
            engine::TweenSystem* system = balls::Tweens();
            if (!system)
                return;
            system->Jump(t, jump.target, jump.power, 1, jump.duration)
                .SetEase(jump.ease)
                .OnUpdate([&t, root, curve](float elapsed) {
                    // The elapsed time is the jump's own, so the scale curve starts from its
                    // beginning here and the punch before it does not use any of it up.
                    t.LocalScale(Vec3(curve.Evaluate(elapsed) * Ball::m_Config().Scale));
                    PinValueX(root.Get());
                })
                .OnComplete([callback] {
                    if (callback)
                        callback();
                });
        });
}

} // namespace CorvaneSDKSlim
