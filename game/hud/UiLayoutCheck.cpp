#include "game/hud/UiLayoutCheck.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace CorvaneSDKSlim {

std::optional<engine::Template> LoadUiLayout(const std::filesystem::path& file,
                                             const engine::ComponentRegistry& registry,
                                             std::string_view rootType, std::vector<std::string>& faults) {
    std::vector<engine::json::Error> errors;
    std::optional<engine::Template> layout = engine::Template::Load(file, registry, errors);
    if (layout) {
        bool driven = false;
        for (const engine::ComponentBlueprint& component : layout->Description().Objects().front().components)
            driven = driven || (component.type && component.type->Name() == rootType);
        if (!driven)
            faults.push_back(file.string() + ": /objects/0: expected the top object \"" + layout->Name() +
                             "\" to carry a " + std::string(rootType));
        // Built under an inactive holder in a world of its own: the children are looked up, nothing
        // wakes and the game's world is not touched.
        engine::World scratch;
        engine::GameObject& holder = scratch.GetScene().CreateGameObject("layout check");
        holder.SetActive(false);
        layout->Instantiate(scratch.GetScene(), &holder, &errors);
    }
    for (const engine::json::Error& error : errors)
        faults.push_back(error.What());
    if (!faults.empty())
        return std::nullopt;
    return layout;
}

} // namespace CorvaneSDKSlim
