#pragma once
// Small helpers the frame benchmarks share: the balls of a track flying free, and a percentile.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/balls/Ball.h"
#include "game/balls/BallSpawner.h"

namespace bt_bench {

// The balls in play that are free bodies (not on the pipe, not flying back).
inline int InFlight(const CorvaneSDKSlim::BallSpawner& spawner) {
    int n = 0;
    for (const auto& ref : spawner.ActiveBalls) {
        const CorvaneSDKSlim::Ball* ball = ref.Get();
        const engine::Rigidbody* body = ball ? ball->m_Rigidbody.Get() : nullptr;
        if (ball && body && ball->State() == CorvaneSDKSlim::Ball::eBallState::Physics &&
            !body->IsKinematic())
            ++n;
    }
    return n;
}

// The value below which a share `p` (0 to 1) of the values lie; 0 for none.
inline double Percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

} // namespace bt_bench
