/*
 * Moves balls through three lists: SpawningBallQueue holds those waiting, the SpawnQueue routine
 * passes them one at a time into ActiveBalls, and ResetQueue appends balls to SpawnedBallsOnPipe,
 * which Gather and Release walk from the release end. Update picks between those two by m_State,
 * while game events queue balls, start the routine and reset the lists. A ball that is in play but
 * not in the pipe list keeps Gather waiting, so a loop cannot begin without it.
 */
#include "game/balls/BallSpawner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "game/balls/Ball.h"
#include "game/balls/BallPool.h"
#include "game/balls/BallServices.h"
#include "game/core/GameManagerBase.h"
#include "game/core/Level.h"
#include "game/core/LevelManager.h"
#include "game/economy/UpgradeManager.h"
#include "game/input/Player.h"
#include "game/storage/PlayerProgress.h"
#include "game/track/PlatformParent.h"

namespace CorvaneSDKSlim {

using eBallState = Ball::eBallState;
using GameManagerV1::GameManagerBase;

engine::Transform* BallSpawner::End() const {
    // Searched from the back, so if the last point is gone the nearest one before it serves as the
    // release end.
    for (auto it = Path.rbegin(); it != Path.rend(); ++it)
        if (engine::GameObject* point = it->Get())
            return &point->transform();
    return nullptr;
}

PlatformParent* BallSpawner::m_LevelPlatforms() {
    if (LevelManager::IsInstanceNull())
        return nullptr;
    const Level* level = LevelManager::Instance().CurrentLevel.Get();
    return level ? level->LevelPlatformParent() : nullptr;
}

GamePlayVariablesEditor& BallSpawner::GamePlayVars() {
    return balls::GamePlay();
}

float BallSpawner::PipeLength() const {
    const engine::SplinePath* path = SplineComputer.Get();
    // Without a path the length is 0, and IsBallSpawnable then reports no room even with no balls
    // in play.
    return path ? path->Length() : 0.0f;
}

BallSpawner::Pace BallSpawner::PaceFor(size_t ballsOnPipe, const GamePlayVariablesEditor& vars) {
    Pace pace;
    pace.t = engine::math::InverseLerp(vars.BallCountControl.x, vars.BallCountControl.y,
                                       static_cast<float>(ballsOnPipe));
    pace.speed = vars.BallMoveInPipeReleaseRange.x +
                 (vars.BallMoveInPipeReleaseRange.y - vars.BallMoveInPipeReleaseRange.x) * pace.t;
    pace.interval = vars.BallReleaseIntervalRange.x +
                    (vars.BallReleaseIntervalRange.y - vars.BallReleaseIntervalRange.x) * pace.t;
    return pace;
}

bool BallSpawner::IsOnPipe(const Ball* ball) const {
    return std::find(SpawnedBallsOnPipe.begin(), SpawnedBallsOnPipe.end(), ball) != SpawnedBallsOnPipe.end();
}

// Each subscription here has its counterpart in OnDisable; a handler added to one must be added to
// the other.
void BallSpawner::OnEnable() {
    GameManagerBase::OnLevelStarted.Add(this, &BallSpawner::onLevelStarted);
    GameManagerBase::OnGameReset.Add(this, &BallSpawner::onReset);
    Player::OnSpeedUp.Add(this, &BallSpawner::onSpeedUp);
    Player::OnSpeedReset.Add(this, &BallSpawner::onSpeedReset);
    UpgradeManager::OnAddBallClick.Add(this, &BallSpawner::onAddBall);
    UpgradeManager::OnMergeClick.Add(this, &BallSpawner::MergeBalls);
    UpgradeManager::OnNextTrackClick.Add(this, &BallSpawner::onNextTrackClick);
    PlatformParent::OnPlatformSpawned.Add(this, &BallSpawner::onPlatformSpawned);
    // Gather raises the count before it tags balls, so the first loop after enabling is group 1.
    m_LoopCount = 0;
}

void BallSpawner::OnDisable() {
    GameManagerBase::OnLevelStarted.Remove(this, &BallSpawner::onLevelStarted);
    GameManagerBase::OnGameReset.Remove(this, &BallSpawner::onReset);
    Player::OnSpeedUp.Remove(this, &BallSpawner::onSpeedUp);
    Player::OnSpeedReset.Remove(this, &BallSpawner::onSpeedReset);
    UpgradeManager::OnAddBallClick.Remove(this, &BallSpawner::onAddBall);
    UpgradeManager::OnMergeClick.Remove(this, &BallSpawner::MergeBalls);
    UpgradeManager::OnNextTrackClick.Remove(this, &BallSpawner::onNextTrackClick);
    PlatformParent::OnPlatformSpawned.Remove(this, &BallSpawner::onPlatformSpawned);
    // SpawnQueue loops without end, so it has to be stopped from outside.
    StopAllRoutines();
}

void BallSpawner::Update() {
    if (!balls::IsLoopRunning())
        return;
    if (m_State == 0)
        Gather();
    // Tested afresh rather than with an else: when Gather starts a loop, Release runs in the same
    // frame. The way back, from releasing to gathering, takes effect on the next frame.
    if (m_State == 1)
        Release();
}

void BallSpawner::Gather() {
    const GamePlayVariablesEditor& vars = GamePlayVars();
    // The slot being filled, counted back from the release end. On a pipe of length 10 with
    // spacing 0.5 the slots are 10, 9.5, 9 and so on.
    float d = PipeLength();
    bool allReady = true;
    const Ball* ahead = nullptr;
    for (const auto& ref : SpawnedBallsOnPipe) {
        if (Ball* ball = ref.Get()) {
            ball->SetDistance(d, vars.BallMoveInPipe, ReachBehind(ahead, *ball));
            // Read after the move, so a state change made by SetDistance counts in this frame.
            allReady = allReady && ball->State() == eBallState::ReleaseReady;
            if (ball->OnPipe())
                ahead = ball;
        }
        // Outside the null check: an empty entry still takes up a slot.
        d -= vars.BallDistanceInPiper;
    }
    // Being ready is not enough, since balls out on the track are not in the pipe list and the
    // walk above never sees them. With no balls at all both conditions hold, and Release ends the
    // empty loop in the same frame.
    const bool allOnPipe = std::all_of(ActiveBalls.begin(), ActiveBalls.end(),
                                       [this](const engine::Ref<Ball>& b) { return IsOnPipe(b.Get()); });
    if (allReady && allOnPipe) {
        m_State = 1;
        // The new number marks the balls that may leave in this loop; Release lets go only of
        // those that carry it.
        ++m_LoopCount;
        for (const auto& ref : SpawnedBallsOnPipe)
            if (Ball* ball = ref.Get())
                ball->GroupId(m_LoopCount);
        // The pace is fixed here from the full queue and does not change as the queue drains.
        const Pace pace = PaceFor(SpawnedBallsOnPipe.size(), vars);
        m_BallReleaseSpeed = pace.speed;
        m_Interaval = pace.interval;
    }
    // Pushed forward on every gathering frame, so once releasing starts the queue stands still for
    // DelayInterval before it closes up.
    m_DelayBallTime = GetWorld().Time().Time() + vars.DelayInterval;
}

void BallSpawner::Release() {
    // Raised before the walk below, because a subscriber that calls ResetQueue changes the very
    // list being walked.
    OnBallDeployed.Raise();
    const GamePlayVariablesEditor& vars = GamePlayVars();
    const float length = PipeLength();
    const float now = GetWorld().Time().Time();
    m_DummyBall = nullptr;
    float d = length;
    const Ball* ahead = nullptr;
    for (const auto& ref : SpawnedBallsOnPipe) {
        Ball* ball = ref.Get();
        if (!ball) {
            // As in Gather, an empty entry keeps its slot.
            d -= vars.BallDistanceInPiper;
            continue;
        }
        // Only a ball resting at the end leaves. A ball of this loop that got stuck on the track is
        // queued again while it flies back, still carrying the loop's group and the distance it
        // left at; taken off the pipe as if released, it would be lost and the loop would wait for
        // it for good.
        if (ball->State() == eBallState::ReleaseReady && std::abs(ball->Distance() - length) < 0.01f &&
            now > m_ReleaseTime && ball->GroupId() == m_LoopCount) {
            m_DummyBall = ball;
            // The comparison with m_ReleaseTime is strict, so with an interval of zero or more no
            // second ball can leave in this frame, and m_DummyBall is enough to remember the one
            // that did.
            m_ReleaseTime = now + m_Interaval;
            // Holds the rest of the queue still after a release. With a release at 12.0 and a
            // delay of 0.1, the balls behind move up only once the time is past 12.1.
            m_DelayBallTime = now + vars.DelayInterval;
            ball->SetRelease();
        } else if (now > m_DelayBallTime) {
            // Balls of the current loop close up at the loop's pace, others at the ordinary pipe
            // speed.
            ball->SetDistance(d, ball->GroupId() == m_LoopCount ? m_BallReleaseSpeed : vars.BallMoveInPipe,
                              ReachBehind(ahead, *ball));
        }
        if (ball->OnPipe())
            ahead = ball;
        d -= vars.BallDistanceInPiper;
    }
    // Removed only after the walk, since erasing inside it would invalidate the loop's iterators.
    if (Ball* released = m_DummyBall.Get())
        std::erase(SpawnedBallsOnPipe, engine::Ref<Ball>(released));
    // Balls of another group do not prolong the loop; they stay queued for the next gathering to
    // tag.
    const bool loopLeft =
        std::any_of(SpawnedBallsOnPipe.begin(), SpawnedBallsOnPipe.end(),
                    [this](const engine::Ref<Ball>& b) { return b && b->GroupId() == m_LoopCount; });
    if (!loopLeft)
        m_State = 0;
}

float BallSpawner::ReachBehind(const Ball* i_Ahead, const Ball& i_Ball) {
    // Balls queue along the pipe: one may close up to touching the ball ahead, never into it (the
    // slots are farther apart, so this only holds back a ball that came in right behind another).
    if (!i_Ahead)
        return std::numeric_limits<float>::infinity();
    // Half of each diameter is the distance between centres at contact. Diameters of 0.4 and 0.6
    // give 0.5, so behind a ball at 9 the limit is 8.5. The cap at the slot spacing matters for
    // balls wider than it: without it they could not reach their slots and gathering would not
    // finish.
    const float touching = 0.5f * (i_Ahead->Diameter() + i_Ball.Diameter());
    return i_Ahead->Distance() - std::min(touching, GamePlayVars().BallDistanceInPiper);
}

void BallSpawner::ResetQueue(const std::vector<engine::Ref<Ball>>& i_Ball) {
    for (const auto& ref : i_Ball) {
        Ball* ball = ref.Get();
        if (!ball)
            continue;
        // Erased before it is appended, so a ball already queued moves to the back instead of
        // holding two slots. The list passed in must therefore not be SpawnedBallsOnPipe itself.
        std::erase(SpawnedBallsOnPipe, ref);
        SpawnedBallsOnPipe.push_back(ball);
        // A ball still marked ready from its old place would let Gather begin a loop before it has
        // reached its new slot.
        if (ball->State() == eBallState::ReleaseReady)
            ball->State(eBallState::PipePositioning);
    }
}

bool BallSpawner::IsBallSpawnable() {
    const float spacing = GamePlayVars().BallDistanceInPiper;
    // With length 10 and spacing 0.5, 19 balls in play leave room and 20 do not. Waiting balls are
    // not counted, which is why a restore repeats the check after its last ball has entered.
    const bool room = PipeLength() > spacing * static_cast<float>(ActiveBalls.size());
    OnBallSpawnable.Raise(room);
    return room;
}

Ball* BallSpawner::AddBallInQueue(int level, bool isNew) {
    const engine::GameObject* point = m_SpawningPoint.Get();
    const engine::Vec3 at = point ? point->transform().Position() : transform().Position();
    Ball* ball = BallPool::Instance().Dequeue(&at, nullptr, nullptr, true);
    if (!ball) {
        // The pool must hold the pipe's capacity; a shortfall loses this ball, not the game.
        engine::log::Error("BallSpawner: the ball pool is empty; no ball of level {} was added", level);
        return nullptr;
    }
    ball->MakeRbKinematic(true);
    ball->BallLevel(level);
    ball->UpdateBallColor();
    SpawningBallQueue.push_back(ball);
    // Stays inactive until SpawnQueue brings it into play.
    ball->gameObject().SetActive(false);
    if (isNew)
        balls::PlayHaptic(eHapticTypes::Selection);
    return ball;
}

// AddBallInQueue does not set the path, so its callers do this for every ball they get.
void BallSpawner::PointAtPipe(Ball& ball) const {
    if (engine::SplineFollower* follower = ball.m_Follower.Get())
        follower->Path(SplineComputer.Get());
}

void BallSpawner::SaveBalls() const {
    // The balls still waiting to enter play are part of the track: restored balls enter one every
    // spawn interval, and a run that stops meanwhile must not lose the rest of them.
    std::vector<engine::Ref<Ball>> balls(ActiveBalls);
    balls.insert(balls.end(), SpawningBallQueue.begin(), SpawningBallQueue.end());
    PlayerProgress::Instance().SaveBallData(balls);
}

engine::Routine BallSpawner::SpawnQueue() {
    bool reachedLastFrame = false;
    for (;;) {
        // The merge check runs one frame after a spawn time was reached: once after a ball enters,
        // then on every frame while no interval is running.
        if (reachedLastFrame)
            checkBallMergeblity();
        // Unscaled, so changes to the time scale do not alter the spawn interval.
        const float now = GetWorld().Time().UnscaledTime();
        reachedLastFrame = now >= m_NextSpawnTime;
        if (reachedLastFrame && !SpawningBallQueue.empty()) {
            Ball* ball = SpawningBallQueue.front().Get();
            SpawningBallQueue.erase(SpawningBallQueue.begin());
            if (ball) {
                OnAddedBall.Raise(ball);
                const engine::GameObject* point = BallQueuePoint.Get();
                if (point)
                    ball->transform().Position(point->transform().Position());
                ball->gameObject().SetActive(true);
                // Must come before the save: the ball has already left the waiting list and would
                // otherwise be in neither of the lists SaveBalls writes.
                ActiveBalls.push_back(ball);
                SaveBalls();
                m_NextSpawnTime = now + GamePlayVars().SpawnInterval;
            }
            // Outside the null check, so the room check still runs when the last waiting entry
            // turns out to be empty.
            if (m_RestoreRoomCheckDue && SpawningBallQueue.empty()) {
                m_RestoreRoomCheckDue = false;
                IsBallSpawnable();
            }
        }
        co_await engine::NextFrame();
    }
}

void BallSpawner::onLevelStarted() {
    const std::vector<int> saved = PlayerProgress::Instance().LoadBallData();
    for (int level : saved)
        if (Ball* ball = AddBallInQueue(level, false))
            PointAtPipe(*ball);
    // Set before the first-ball case below, which makes its own room check through onAddBall.
    m_RestoreRoomCheckDue = !SpawningBallQueue.empty();
    if (saved.empty())
        onAddBall();
    StartRoutine(SpawnQueue());
}

void BallSpawner::onAddBall() {
    if (Ball* ball = AddBallInQueue(1, true)) {
        PointAtPipe(*ball);
        SaveBalls(); // bought now, saved now: not only once it enters play
    }
    IsBallSpawnable();
}

void BallSpawner::onReset() {
    isSpawningBalls = false;
    m_RestoreRoomCheckDue = false;
    StopAllRoutines();
    for (const auto& ref : ActiveBalls)
        if (Ball* ball = ref.Get())
            ball->onReset();
    // Balls in the middle of a merge flight are in no list the reset empties; left alone they would
    // hang in front of the camera and be lost to the pool.
    for (const auto& ref : m_MergingBalls)
        if (Ball* ball = ref.Get())
            ball->onReset();
    m_MergingBalls.clear();
    SpawnQueueBalls_Obsolete.clear();
    SpawnedBallsOnPipe.clear();
    ActiveBalls.clear();
}

void BallSpawner::onSpeedUp() {
    for (const auto& ref : ActiveBalls)
        if (Ball* ball = ref.Get())
            ball->SetTrailActive(true);
}

void BallSpawner::onSpeedReset() {
    for (const auto& ref : ActiveBalls)
        if (Ball* ball = ref.Get())
            ball->SetTrailActive(false);
}

void BallSpawner::onNextTrackClick() {
    onReset();
}

void BallSpawner::onPlatformSpawned() {
    // Called for the event it raises; the result is not needed.
    IsBallSpawnable();
}

} // namespace CorvaneSDKSlim
