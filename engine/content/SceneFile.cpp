/*
 * Loads a scene in two steps: a Blueprint is read from a file or from text, then built into the
 * scene under the given parent. Errors from both steps end up in one LoadResult.
 */
#include "engine/content/SceneFile.h"

#include "engine/content/Blueprint.h"

namespace engine {
namespace {

LoadResult BuildFrom(std::optional<Blueprint> blueprint, std::vector<json::Error> errors, Scene& scene,
                     GameObject* parent) {
    LoadResult result;
    result.errors = std::move(errors);
    // Without a blueprint nothing is built: roots stays as constructed and errors holds what the
    // reading reported. Build gets the same list, so errors may be present even when roots were
    // created.
    if (blueprint)
        result.roots = blueprint->Build(scene, parent, &result.errors);
    return result;
}

} // namespace

// Gives one line per error, and an empty string when there are none.
std::string LoadResult::Text() const {
    std::string out;
    for (const auto& e : errors)
        out += e.What() + "\n";
    return out;
}

LoadResult LoadScene(const std::filesystem::path& file, const ComponentRegistry& registry, Scene& scene,
                     GameObject* parent) {
    std::vector<json::Error> errors;
    auto blueprint = Blueprint::ReadFile(file, registry, errors);
    return BuildFrom(std::move(blueprint), std::move(errors), scene, parent);
}

LoadResult LoadSceneText(const std::string& text, const std::string& sourceName,
                         const ComponentRegistry& registry, Scene& scene, GameObject* parent) {
    std::vector<json::Error> errors;
    auto blueprint = Blueprint::ReadText(text, sourceName, registry, errors);
    return BuildFrom(std::move(blueprint), std::move(errors), scene, parent);
}

} // namespace engine
