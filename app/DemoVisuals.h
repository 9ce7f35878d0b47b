#pragma once
// Looks for the demo scene until the game's own start-up replaces it: meshes on the demo's items,
// a camera, a few balls with a trail and their values, a particle fountain and a small HUD, so a
// window or a screenshot shows every kind of thing the renderer draws.
namespace engine {
class World;
}

namespace app {
void AddDemoVisuals(engine::World& world);
}
