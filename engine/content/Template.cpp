/*
 * Makes templates from content files and builds copies of them. Both loading routes parse into a
 * Blueprint and end in FromBlueprint, which enforces the single top object that the other methods
 * rely on. Building a copy leaves the stored blueprint unchanged, so one template can serve many
 * copies.
 */
#include "engine/content/Template.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

std::optional<Template> Template::Load(const std::filesystem::path& file, const ComponentRegistry& registry,
                                       std::vector<json::Error>& errors) {
    auto blueprint = Blueprint::ReadFile(file, registry, errors);
    if (!blueprint)
        return std::nullopt;
    return FromBlueprint(std::move(*blueprint), errors);
}

std::optional<Template> Template::FromText(const std::string& text, const std::string& sourceName,
                                           const ComponentRegistry& registry,
                                           std::vector<json::Error>& errors) {
    auto blueprint = Blueprint::ReadText(text, sourceName, registry, errors);
    if (!blueprint)
        return std::nullopt;
    return FromBlueprint(std::move(*blueprint), errors);
}

std::optional<Template> Template::FromBlueprint(Blueprint blueprint, std::vector<json::Error>& errors) {
    // Zero is refused as well as two or more: Name and Instantiate take the first top object
    // without checking that there is one.
    if (const size_t roots = blueprint.RootCount(); roots != 1) {
        errors.push_back({blueprint.File(), "/objects",
                          "expected exactly one top object in a template, found " + std::to_string(roots)});
        return std::nullopt;
    }
    return Template(std::move(blueprint));
}

GameObject& Template::Instantiate(Scene& scene, GameObject* parent,
                                  std::vector<json::Error>* bindErrors) const {
    return *m_blueprint.Build(scene, parent, bindErrors).front();
}

void Template::CheckBuild(std::vector<json::Error>& errors) const {
    // The world is local, so the copy built in it goes away when the call returns.
    World scratch;
    GameObject& holder = scratch.GetScene().CreateGameObject("build check");
    // Must come before Instantiate; under an active holder the copy would wake during the build.
    holder.SetActive(false);
    Instantiate(scratch.GetScene(), &holder, &errors);
}

} // namespace engine
