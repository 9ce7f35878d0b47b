// PLACEHOLDER: see TweenSystem.h.
#include "engine/tween/TweenSystem.h"

namespace engine {

int TweenSystem::KillAll(bool complete, std::span<const int> exceptIntIds) {
    m_killAllCalls.push_back({complete, std::vector<int>(exceptIntIds.begin(), exceptIntIds.end())});
    return 0;
}

} // namespace engine
