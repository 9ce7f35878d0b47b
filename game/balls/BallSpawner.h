#pragma once
// The level's pipe and the game's central loop. Balls queue on the pipe path at a fixed spacing
// behind the release end, front first. Gathering: every ball on the pipe moves up to its slot; once
// every ball in play is on the pipe and at its slot, a loop begins. Releasing: the balls of the loop
// leave the pipe end one after another at an interval set by how many there are, the rest moving
// up behind them; when none of the loop is left on the pipe, gathering starts again and waits for
// the released balls to come back through the collector.
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Object.h"
#include "game/core/GameEvents.h"

namespace engine {
class SplinePath;
class Transform;
} // namespace engine

namespace CorvaneSDKSlim {

class Ball;
class BallDetector;
class GamePlayVariablesEditor;
class PlatformParent;

class BallSpawner : public engine::Component {
    BT_COMPONENT(BallSpawner)
public:
    // Every frame of the releasing phase.
    static inline engine::Event<> OnBallDeployed = WithEmptySubscriber<engine::Event<>>();
    // A ball enters play, before it is activated.
    static inline engine::Event<Ball*> OnAddedBall = WithEmptySubscriber<engine::Event<Ball*>>();
    // A merge starts, with the three balls.
    static inline engine::Event<const std::vector<Ball*>&> OnBallMerging =
        WithEmptySubscriber<engine::Event<const std::vector<Ball*>&>>();
    // After each merge check and each room check.
    static inline engine::Event<bool> OnMergeable;
    static inline engine::Event<bool> OnBallSpawnable;

    // Scene-set.
    engine::Ref<engine::GameObject> m_SpawningPoint;
    std::vector<engine::Ref<engine::GameObject>> Path; // the last is the release end
    engine::LayerMask m_BallLayer;                     // not read
    engine::Ref<BallDetector> m_BallDetector;          // not read
    engine::Ref<engine::GameObject> BallQueuePoint;
    engine::Ref<engine::SplinePath> SplineComputer;
    int m_WaitDuration = 0; // not read

    // Run-time state.
    bool isSpawningBalls = false;
    int m_State = 0; // 0 gathering, 1 releasing
    float m_ReleaseTime = 0;
    float m_DelayBallTime = 0;
    engine::Ref<Ball> m_DummyBall;
    int m_LoopCount = 0;
    std::vector<engine::Ref<Ball>> SpawnedBallsOnPipe; // the pipe queue, release end first
    std::vector<engine::Ref<Ball>> SpawningBallQueue;  // waiting to enter play, oldest first
    std::vector<engine::Ref<Ball>> ActiveBalls;        // in play, in the order they entered it
    std::vector<engine::Ref<Ball>> SpawnQueueBalls_Obsolete;
    bool m_initLaunched = false; // not read
    float m_Interaval = 0;
    float m_BallReleaseSpeed = 0;
    // Unscaled time from which the next waiting ball may enter play.
    float m_NextSpawnTime = 0;
    // Balls taken by a merge that has not yet upgraded its survivor: out of play and out of the
    // pool, so a reset must give them back itself.
    std::vector<engine::Ref<Ball>> m_MergingBalls;
    // Set by a level start that restores saved balls: once the last of them has entered play, the
    // room check runs, so a full pipe shows as full from the start rather than after a purchase.
    bool m_RestoreRoomCheckDue = false;

    int State() const { return m_State; }
    int LoopCount() const { return m_LoopCount; }
    // The release end; null without pipe points.
    engine::Transform* End() const;
    // The current level's platform set.
    static PlatformParent* m_LevelPlatforms();
    static GamePlayVariablesEditor& GamePlayVars();
    float PipeLength() const;

    // The collector's balls, in the order collected, go to the back of the queue.
    void ResetQueue(const std::vector<engine::Ref<Ball>>& i_Ball);
    // Room for another ball: the pipe is longer than the spacing times the balls in play.
    bool IsBallSpawnable();
    // A ball from the pool at the spawning point, kinematic, at that level, waiting to enter play.
    Ball* AddBallInQueue(int level, bool isNew);
    // Raises OnMergeable: whether three balls of one level below the merge bound are in play.
    void checkBallMergeblity();
    // Merges the first three balls in play of the lowest level that has three; the first of them
    // survives one level up, the two others go back to the pool.
    void MergeBalls();

    // The release pace for a number of balls on the pipe: the interpolation fraction, the pipe speed
    // of the loop and the seconds between releases.
    struct Pace {
        float t = 0;
        float speed = 0;
        float interval = 0;
    };
    static Pace PaceFor(size_t ballsOnPipe, const GamePlayVariablesEditor& vars);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void onLevelStarted();
    void onAddBall();
    void onReset();
    void onSpeedUp();
    void onSpeedReset();
    void onNextTrackClick();
    void onPlatformSpawned();

private:
    engine::Routine SpawnQueue();
    void Gather();
    // How far along the pipe a ball may go this frame behind the ball ahead of it (none: no limit).
    static float ReachBehind(const Ball* i_Ahead, const Ball& i_Ball);
    void Release();
    bool IsOnPipe(const Ball* ball) const;
    void SaveBalls() const;
    void PointAtPipe(Ball& ball) const;
    // The lowest level below N - 1 that three balls in play share, or 0. A ball still in a merge
    // flight is not counted.
    int MergeLevel() const;
    void OnMergeCompleted(Ball* survivor, Ball* front, Ball* mid);
};

} // namespace CorvaneSDKSlim
