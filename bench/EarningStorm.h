#pragma once
// The busiest earning a full track can show: every ball in play earns once every `period` frames
// (staggered by its place in the list), each earning popping its "+N" message from the pool at the
// ball, as a money trigger does. Call Step() before each frame.
#include "game/balls/Ball.h"
#include "game/balls/BallServices.h"
#include "game/balls/BallSpawner.h"
#include "game/feedback/CollectableManager.h"

namespace bt_bench {

class EarningStorm {
public:
    explicit EarningStorm(int period) : m_period(period > 0 ? period : 1) {}

    // The earnings of this frame; returns how many messages were shown.
    int Step() {
        const CorvaneSDKSlim::BallSpawner* spawner = CorvaneSDKSlim::balls::CurrentSpawner();
        if (!spawner || CorvaneSDKSlim::Collectable::CollectableManager::IsInstanceNull())
            return 0;
        auto& manager = CorvaneSDKSlim::Collectable::CollectableManager::Instance();
        int shown = 0;
        int index = 0;
        for (const auto& ref : spawner->ActiveBalls) {
            const CorvaneSDKSlim::Ball* ball = ref.Get();
            if (ball && (m_frame + index) % m_period == 0) {
                manager.ShowEarnMessage(CorvaneSDKSlim::eCollectableType::Coin, 3 + index,
                                        CorvaneSDKSlim::Collectable::eCollectableEarnMessageAnimType::Default,
                                        ball->transform().Position());
                ++shown;
            }
            ++index;
        }
        ++m_frame;
        return shown;
    }

private:
    int m_period;
    long long m_frame = 0;
};

} // namespace bt_bench
