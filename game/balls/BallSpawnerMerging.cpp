// The spawner's side of a merge: whether one is possible, which three balls take part, and the
// survivor's return to play.
#include <algorithm>

#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"
#include "game/storage/PlayerProgress.h"

namespace CorvaneSDKSlim {

using eBallState = Ball::eBallState;

namespace {

// The survivor is back in play while it still jumps to the collector; a second merge taking it
// then would fly one ball in two merges at once.
bool CanMerge(const Ball* ball, int level) {
    return ball && ball->BallLevel() == level && ball->State() != eBallState::Merging;
}

// The merge is saved with the purchase that pays for it (the same commit): a kill while the balls
// fly must not leave the price paid and the three balls unmerged. The completion saves the same.
void SaveAsMerged(const BallSpawner& spawner, const Ball& survivor) {
    std::vector<int> levels;
    const auto add = [&](const std::vector<engine::Ref<Ball>>& balls) {
        for (const auto& ref : balls)
            levels.push_back(ref ? ref->BallLevel() : 1);
    };
    add(spawner.ActiveBalls);
    levels.push_back(Ball::MergedLevel(survivor.BallLevel()));
    add(spawner.SpawningBallQueue);
    PlayerProgress::Instance().SaveBallLevels(levels);
}

} // namespace

int BallSpawner::MergeLevel() const {
    const int bound = Ball::MergeBound();
    for (int level = 1; level < bound - 1; ++level) {
        const auto count =
            std::count_if(ActiveBalls.begin(), ActiveBalls.end(),
                          [level](const engine::Ref<Ball>& b) { return CanMerge(b.Get(), level); });
        if (count > 2)
            return level;
    }
    return 0;
}

void BallSpawner::checkBallMergeblity() {
    if (ActiveBalls.size() < 3) {
        OnMergeable.Raise(false);
        return;
    }
    OnMergeable.Raise(MergeLevel() != 0);
}

void BallSpawner::MergeBalls() {
    IsBallSpawnable();
    if (ActiveBalls.size() < 3)
        return;
    const int level = MergeLevel();
    if (level == 0)
        return;
    std::vector<Ball*> merging;
    for (const auto& ref : ActiveBalls)
        if (CanMerge(ref.Get(), level) && merging.size() < 3)
            merging.push_back(ref.Get());
    for (Ball* ball : merging) {
        ball->State(eBallState::Merging);
        std::erase(ActiveBalls, engine::Ref<Ball>(ball));
        std::erase(SpawnedBallsOnPipe, engine::Ref<Ball>(ball));
        m_MergingBalls.push_back(ball);
    }
    Ball& survivor = *merging[0];
    Ball& front = *merging[1];
    Ball& mid = *merging[2];
    SaveAsMerged(*this, survivor);
    survivor.MergeWith(front, mid,
                       [self = engine::Ref<BallSpawner>(this), s = engine::Ref<Ball>(&survivor),
                        f = engine::Ref<Ball>(&front), m = engine::Ref<Ball>(&mid)] {
                           if (BallSpawner* spawner = self.Get())
                               spawner->OnMergeCompleted(s.Get(), f.Get(), m.Get());
                       });
    OnBallMerging.Raise(merging);
}

void BallSpawner::OnMergeCompleted(Ball* survivor, Ball* front, Ball* mid) {
    std::erase_if(m_MergingBalls, [&](const engine::Ref<Ball>& b) {
        return !b || b.Get() == survivor || b.Get() == front || b.Get() == mid;
    });
    if (survivor)
        ActiveBalls.push_back(survivor);
    SaveBalls();
    checkBallMergeblity();
    // Two balls fewer in play: the add-ball purchase may have room again.
    IsBallSpawnable();
}

} // namespace CorvaneSDKSlim
