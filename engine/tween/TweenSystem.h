#pragma once
// PLACEHOLDER until the real tween system lands: only the kill-all call that the game's resets make,
// recording each call so the game flow can be checked. Replace this file (and its .cpp) whole.
#include <span>
#include <vector>

#include "engine/world/World.h"

namespace engine {

class TweenSystem final : public WorldSystem {
public:
    struct KillAllCall {
        bool complete = false;
        std::vector<int> exceptIntIds;
    };

    // Kills every running tween except those whose int id is listed; answers how many died.
    int KillAll(bool complete = false, std::span<const int> exceptIntIds = {});

    const std::vector<KillAllCall>& KillAllCalls() const { return m_killAllCalls; }

private:
    std::vector<KillAllCall> m_killAllCalls;
};

} // namespace engine
