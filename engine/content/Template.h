#pragma once
// A template (prefab): a content file with exactly one top object, read and checked once and kept
// as a Blueprint. Each Instantiate builds a fresh copy from it without touching JSON; references
// inside the template point into the new copy.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Blueprint.h"

namespace engine {

class Template {
public:
    static std::optional<Template> Load(const std::filesystem::path& file, const ComponentRegistry& registry,
                                        std::vector<json::Error>& errors);
    static std::optional<Template> FromText(const std::string& text, const std::string& sourceName,
                                            const ComponentRegistry& registry,
                                            std::vector<json::Error>& errors);
    // Fails (with an error at "/objects") unless the blueprint has exactly one top object.
    static std::optional<Template> FromBlueprint(Blueprint blueprint, std::vector<json::Error>& errors);

    const std::string& Name() const { return m_blueprint.Objects().front().name; }
    const Blueprint& Description() const { return m_blueprint; }

    // A new copy under `parent` (a scene root when null). Its creation and enable steps run inside
    // the call, as for any object that appears, unless it or its parent is inactive or a batch is
    // open. Faults reported by OnLoaded hooks go to `bindErrors` (logged when null).
    GameObject& Instantiate(Scene& scene, GameObject* parent = nullptr,
                            std::vector<json::Error>* bindErrors = nullptr) const;
    // Builds a throwaway copy under an inactive holder in a world of its own, so every OnLoaded hook
    // checks its named children and assets while nothing wakes; their faults go to `errors`.
    void CheckBuild(std::vector<json::Error>& errors) const;

private:
    explicit Template(Blueprint blueprint) : m_blueprint(std::move(blueprint)) {}
    Blueprint m_blueprint;
};

inline GameObject& Instantiate(const Template& original, GameObject& parent) {
    return original.Instantiate(parent.GetScene(), &parent);
}
inline GameObject& Instantiate(const Template& original, Scene& scene) {
    return original.Instantiate(scene);
}

} // namespace engine
