/*
 * Gathers balls into one list and hands that list to the current spawner's queue. Balls arrive by
 * three ways: the trigger, the stuck-ball event (which LateUpdate also feeds, by calling its
 * handler directly) and the added-ball event. Each arrival appends to m_CollectedBall and then
 * passes the whole list on, a merge takes its balls out again, and a release empties it. The
 * handlers listen only between OnEnable and OnDisable.
 */
#include "game/balls/Collector.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/LoadContext.h"
#include "engine/spline/SplinePath.h"
#include "game/balls/Ball.h"
#include "game/balls/BallServices.h"
#include "game/balls/BallSpawner.h"

namespace CorvaneSDKSlim {

// Falls back to the collector's own position when the list is empty or its first reference no
// longer leads to an object.
engine::Vec3 Collector::Origin() const {
    const engine::GameObject* first = m_TunnelPoints.empty() ? nullptr : m_TunnelPoints.front().Get();
    return first ? first->transform().Position() : transform().Position();
}

// Positions are read at the call, so moving a tunnel point later does not bend the path until this
// runs again. Empty references are skipped with the order kept: four points with one unset give a
// path of three.
void Collector::onUpdateSpline() {
    engine::SplinePath* path = m_SplineComputer.Get();
    if (!path)
        return;
    std::vector<engine::Vec3> points;
    points.reserve(m_TunnelPoints.size());
    for (const auto& point : m_TunnelPoints)
        if (const engine::GameObject* go = point.Get())
            points.push_back(go->transform().Position());
    path->SetPoints(points);
}

// One corner away from zero is enough: a minimum left at zero with a maximum of (4, 6, 2) is a
// real box starting at the world origin.
bool Collector::HasTrackBounds() const {
    return TrackBoundsMin != engine::Vec3(0) || TrackBoundsMax != engine::Vec3(0);
}

// The faces count as inside: with x from -3 to 3, a ball at exactly 3 stays and one at 3.1 is out.
bool Collector::IsInsideTrack(const engine::Vec3& i_Position) const {
    if (!HasTrackBounds())
        return true;
    for (int axis = 0; axis < 3; ++axis)
        if (i_Position[axis] < TrackBoundsMin[axis] || i_Position[axis] > TrackBoundsMax[axis])
            return false;
    return true;
}

void Collector::OnLoaded(engine::LoadContext& context) {
    if (!HasTrackBounds())
        return;
    // Written as a negated "less than" so that equal corners fail too; a box with no thickness on
    // one axis would put nearly every ball outside.
    for (int axis = 0; axis < 3; ++axis)
        if (!(TrackBoundsMin[axis] < TrackBoundsMax[axis])) {
            context.Fail("TrackBoundsMin must lie below TrackBoundsMax on every axis");
            return;
        }
}

void Collector::LateUpdate() {
    if (!HasTrackBounds())
        return;
    const BallSpawner* spawner = balls::CurrentSpawner();
    if (!spawner)
        return;
    // Only balls in the Physics state are judged; the others are moved by something else and may
    // rightly be outside the box.
    for (const auto& ref : spawner->ActiveBalls) {
        Ball* ball = ref.Get();
        if (!ball || ball->State() != Ball::eBallState::Physics)
            continue;
        // A kinematic ball is already flying back.
        const engine::Rigidbody* body = ball->BallRb();
        if (!body || body->IsKinematic())
            continue;
        const engine::Vec3 at = ball->transform().Position();
        if (IsInsideTrack(at))
            continue;
        engine::log::Warn("Collector: a ball left the track at ({:.2f}, {:.2f}); flying it back", at.x, at.y);
        onBallStacked(ball);
    }
}

void Collector::OnEnable() {
    // The fallback has to come before onUpdateSpline, which returns at once without a path.
    if (!m_SplineComputer)
        if (const BallSpawner* spawner = balls::CurrentSpawner())
            m_SplineComputer = spawner->SplineComputer;
    onUpdateSpline();
    // These events belong to the classes, not to one spawner, so each Add here needs its matching
    // Remove in OnDisable.
    BallSpawner::OnBallDeployed.Add(this, &Collector::onBallDeployed);
    BallSpawner::OnAddedBall.Add(this, &Collector::onAddedBall);
    BallSpawner::OnBallMerging.Add(this, &Collector::onBallMerging);
    Ball::OnBallStacked.Add(this, &Collector::onBallStacked);
}

void Collector::OnDisable() {
    BallSpawner::OnBallDeployed.Remove(this, &Collector::onBallDeployed);
    BallSpawner::OnAddedBall.Remove(this, &Collector::onAddedBall);
    BallSpawner::OnBallMerging.Remove(this, &Collector::onBallMerging);
    Ball::OnBallStacked.Remove(this, &Collector::onBallStacked);
    // The level is switched off at every load, after the reset has pooled its balls; a ball kept
    // here would be queued again on the next start, still in the state it was pooled in.
    m_CollectedBall.clear();
}

bool Collector::IsCollected(const Ball* ball) const {
    return std::find(m_CollectedBall.begin(), m_CollectedBall.end(), ball) != m_CollectedBall.end();
}

// Passes the full list each time, so balls taken in earlier since the last release are handed over
// again along with the newest. Without a spawner the list is kept and only the error is logged.
void Collector::HandOver() {
    if (BallSpawner* spawner = balls::CurrentSpawner())
        spawner->ResetQueue(m_CollectedBall);
    else
        engine::log::Error("Collector: no current level spawner to queue the collected balls on");
}

// A merging ball may cross the trigger in flight; taking it in would put it in the queue while its
// merge still moves it.
void Collector::OnTriggerEnter(engine::Collider& other) {
    Ball* ball = other.gameObject().GetComponent<Ball>();
    if (!ball || IsCollected(ball) || ball->State() == Ball::eBallState::Merging)
        return;
    m_CollectedBall.push_back(ball);
    ball->MoveInQueue();
    HandOver();
}

void Collector::onBallStacked(Ball* i_Ball) {
    if (!i_Ball || IsCollected(i_Ball))
        return;
    m_CollectedBall.push_back(i_Ball);
    // The release empties the list in every frame, so a ball still flying back is reported again
    // each frame; restarting its flight every time would keep it in the air for good and stall the
    // loop waiting for it. Its flight already ends in the pipe.
    if (!i_Ball->m_UnstackTween.IsActive())
        i_Ball->TweenBackToPipe(Origin());
    HandOver();
}

// The ball is only listed and queued; unlike the other two ways in, no movement is started here.
void Collector::onAddedBall(Ball* i_Ball) {
    if (!i_Ball)
        return;
    m_CollectedBall.push_back(i_Ball);
    HandOver();
}

// MergeBalls has already taken these balls out of play when this runs. Dropping them here as well
// keeps the next hand-over from queuing them: a list of a, b, c, d with b, c and d merging becomes
// just a.
void Collector::onBallMerging(const std::vector<Ball*>& i_Merging) {
    for (const Ball* ball : i_Merging)
        std::erase_if(m_CollectedBall, [ball](const engine::Ref<Ball>& b) { return b.Get() == ball; });
    HandOver();
}

// Without this, IsCollected would still find the released balls, and the trigger would ignore them
// when they fall in again.
void Collector::onBallDeployed() {
    m_CollectedBall.clear();
}

} // namespace CorvaneSDKSlim
