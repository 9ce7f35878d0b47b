#pragma once
// Development builds: what a session has built, printed when the run ends (`--session-report`), so
// a scripted session and a restart on the same save can be compared line by line: the money, each
// upgrade button with its level and the price it shows, the balls of the track with their levels
// (in play first, then those still waiting to enter), and the active platforms with their places.
#include <string>

namespace engine {
class World;
}

namespace app {

std::string SessionReport(engine::World& world);

} // namespace app
