#pragma once
// The small test track with merging tuned in: five looks (merge bound N = 5), a flight of known
// length (fly-in 0.5 s, position punch 0.3 s, scale punch 0.35 s, jump back 0.6 s) and balls of
// chosen levels in play. The loop is held (the level counts as ended) so that balls stay on the
// pipe where the tests put them; tweens, physics and the collector run as usual.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/core/LevelManager.h"
#include "tests/game/balls/BallTestWorld.h"

namespace bt_test {

inline constexpr float kFlyIn = 0.5f;
inline constexpr float kMergePunch = 0.3f;
inline constexpr float kNewBallPunch = 0.35f;
inline constexpr float kFlyOut = 0.6f;

inline void TuneMerging(CorvaneSDKSlim::GamePlayVariablesEditor& vars) {
    vars.BallLevelMaterial = {{{"materials/L2"}, {"materials/Text"}},
                              {{"materials/L3"}, {"materials/Text"}},
                              {{"materials/L4"}, {"materials/Text"}},
                              {{"materials/L4"}, {"materials/Text"}},
                              {{"materials/L4"}, {"materials/Text"}}};
    CorvaneSDKSlim::MergeFlightConfig& m = vars.MergeTween;
    m.FlyInDuration = kFlyIn;
    m.FlyInEase = engine::Ease::InOutCubic;
    m.FlyInScale = engine::AnimationCurve::Linear(0, 1, 1, 1.8f);
    m.FlyOutDuration = kFlyOut;
    m.FlyOutPower = 2;
    m.FlyOutScale = engine::AnimationCurve::Linear(0, 1.8f, 1, 1);
    m.FlyOutEase = engine::Ease::InOutSine;
    m.FlyInRotateVector = {0, 360, 0};
    m.FlyInRotateDuration = kFlyIn;
    m.MergePunchValue = 0.25f;
    m.MergePunchDuration = kMergePunch;
    m.MergePunchVibration = 8;
    m.MergePunchElasticity = 0.6f;
    m.NewBallPunchScale = 0.3f;
    m.NewBallPunchDuration = kNewBallPunch;
    m.NewBallPunchVibration = 6;
    m.NewBallPunchElasticity = 0.7f;
    m.NewBallRotateDuration = 0.6f;
    m.NewBallRotateEase = engine::AnimationCurve::Linear(0, 0, 1, 1);
    m.NewBallRotateVector = {0, 720, 0};
}

struct MergeTestWorld : BallTestWorld {
    MergeTestWorld() { TuneMerging(Vars()); }

    // Boots, buys one ball per entry, waits until all are in play and gives them those levels,
    // in ActiveBalls order. The loop is then held.
    std::vector<CorvaneSDKSlim::Ball*> InPlay(const std::vector<int>& levels) {
        Boot();
        FillPipe(levels.size());
        CorvaneSDKSlim::LevelManager::Instance().IsGameEnded = true;
        std::vector<CorvaneSDKSlim::Ball*> balls = Active();
        for (size_t i = 0; i < balls.size(); ++i) {
            balls[i]->BallLevel(levels[i]);
            balls[i]->UpdateBallColor();
        }
        return balls;
    }
    std::vector<int> ActiveLevels() {
        std::vector<int> out;
        for (CorvaneSDKSlim::Ball* b : Active())
            out.push_back(b ? b->BallLevel() : 0);
        return out;
    }
    bool OnPipe(const CorvaneSDKSlim::Ball* ball) {
        for (const auto& b : Spawner().SpawnedBallsOnPipe)
            if (b.Get() == ball)
                return true;
        return false;
    }
    bool InPool(const CorvaneSDKSlim::Ball* ball) {
        for (const auto& b : CorvaneSDKSlim::BallPool::Instance().BallList())
            if (b.Get() == ball)
                return true;
        return false;
    }
    // Runs until the merge now under way has put its survivor back in play (`count` balls).
    bool UntilBackInPlay(size_t count) {
        return Until([&] { return Spawner().ActiveBalls.size() == count; }, 60 * 5);
    }
};

} // namespace bt_test
