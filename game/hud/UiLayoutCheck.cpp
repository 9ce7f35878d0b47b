/*
 * Loads a layout, searches its top object for the driving component, then adds what a trial build
 * reports to the caller's list.
 */
#include "game/hud/UiLayoutCheck.h"

#include "engine/scene/ComponentRegistry.h"

namespace CorvaneSDKSlim {

std::optional<engine::Template> LoadUiLayout(const std::filesystem::path& file,
                                             const engine::ComponentRegistry& registry,
                                             std::string_view rootType, std::vector<std::string>& faults) {
    std::vector<engine::json::Error> errors;
    std::optional<engine::Template> layout = engine::Template::Load(file, registry, errors);
    if (layout) {
        bool driven = false;
        // Only the first object's own components count; a matching component on a child does not.
        for (const engine::ComponentBlueprint& component : layout->Description().Objects().front().components)
            driven = driven || (component.type && component.type->Name() == rootType);
        if (!driven)
            faults.push_back(file.string() + ": /objects/0: expected the top object \"" + layout->Name() +
                             "\" to carry a " + std::string(rootType));
        // The children are looked up in a copy; the game's world is not touched.
        layout->CheckBuild(errors);
    }
    for (const engine::json::Error& error : errors)
        faults.push_back(error.What());
    // The list is not cleared here, so entries left from an earlier call also make the result
    // empty. Pass a fresh list for each file.
    if (!faults.empty())
        return std::nullopt;
    return layout;
}

} // namespace CorvaneSDKSlim
