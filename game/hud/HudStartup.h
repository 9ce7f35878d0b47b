#pragma once
// The HUD of the start-up scene: the layout read from content (content/ui/HUD.json), or, without
// one, a bare overlay with the full-screen "Input" surface and the level and income lines, so
// presses reach the input manager in every build.
namespace engine {
class Scene;
class Template;
} // namespace engine

namespace CorvaneSDKSlim {

class HUDManager;

HUDManager& BuildHud(engine::Scene& scene, const engine::Template* i_Layout);

} // namespace CorvaneSDKSlim
