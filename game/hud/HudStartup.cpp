/*
 * Supplies the scene's HUD, either as a copy of the given layout or built in code from a few plain
 * objects. The built one uses the child names that HUDManager::SetRefs looks for, so both serve
 * the same component.
 */
#include "game/hud/HudStartup.h"

#include "engine/content/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/hud/HUDManager.h"
#include "game/ui/ExtendedButton.h"

namespace CorvaneSDKSlim {
namespace {

// Equal anchors place a box of the given size around one point of the parent; anchors from (0, 0)
// to (1, 1) with size zero make it fill the parent.
engine::GameObject& Box(engine::Scene& scene, const char* name, engine::GameObject& parent,
                        engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 position,
                        engine::Vec2 size) {
    auto& object = scene.CreateGameObject(name, &parent);
    object.AddComponent<engine::RectTransform>()->Set(anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
    return object;
}

HUDManager& BuildBareHud(engine::Scene& scene) {
    auto& root = scene.CreateGameObject("HUD");
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasScaler>()->ReferenceResolution({540, 960});
    root.AddComponent<engine::CanvasGroup>();
    auto& input = Box(scene, "Input", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Zero alpha keeps the full-screen surface from hiding the game.
    input.AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});
    input.AddComponent<ExtendedButton>();
    auto& level = Box(scene, "Level ID", root, {0.5f, 1}, {0.5f, 1}, {0, -60}, {400, 50});
    level.AddComponent<engine::Text>()->Style().fontSize = 36;
    auto& income = Box(scene, "Earning Text", root, {0.5f, 1}, {0.5f, 1}, {0, -105}, {400, 40});
    income.AddComponent<engine::Text>()->Style().fontSize = 28;
    auto& hud = *root.AddComponent<HUDManager>();
    // The lookup needs the children made above. The progress bar and the coin counter stay empty
    // here, which HUDManager allows.
    hud.SetRefs();
    return hud;
}

} // namespace

HUDManager& BuildHud(engine::Scene& scene, const engine::Template* i_Layout) {
    if (!i_Layout)
        return BuildBareHud(scene);
    engine::GameObject& root = i_Layout->Instantiate(scene);
    // The layout must carry its HUDManager on the root object, not on a child.
    return *root.GetComponent<HUDManager>();
}

} // namespace CorvaneSDKSlim
