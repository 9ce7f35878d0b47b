#pragma once
// A small self-contained scene for the executable until the game's content is wired in: a few
// objects that turn and bob, exercising the frame loop, routines and fixed steps.
namespace engine {
class World;
}

namespace app {
void BuildDemoScene(engine::World& world);
}
