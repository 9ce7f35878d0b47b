/*
 * Parses a document into a checked object list and builds live objects from that list in three
 * passes: create, set fields, call OnLoaded. The passes share one flat list of components, matched
 * to the blueprint only by a running counter, so each must visit objects and components in the
 * same order. One scene batch encloses all three, which keeps creation and enable steps from
 * seeing half-filled components.
 */
#include "engine/content/Blueprint.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/reflect/LoadContext.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

std::optional<Blueprint> Blueprint::ReadFile(const std::filesystem::path& file,
                                             const ComponentRegistry& registry,
                                             std::vector<json::Error>& errors) {
    json::Error error;
    std::optional<json::Json> document = json::ParseFile(file, error);
    if (!document) {
        // A document that doesn't parse gives this single error; faults in its content are
        // gathered by Read.
        errors.push_back(error);
        return std::nullopt;
    }
    return Read(*document, file.string(), registry, errors);
}

std::optional<Blueprint> Blueprint::ReadText(const std::string& text, const std::string& sourceName,
                                             const ComponentRegistry& registry,
                                             std::vector<json::Error>& errors) {
    json::Error error;
    std::optional<json::Json> document = json::ParseText(text, sourceName, error);
    if (!document) {
        errors.push_back(error);
        return std::nullopt;
    }
    return Read(*document, sourceName, registry, errors);
}

size_t Blueprint::RootCount() const {
    return static_cast<size_t>(std::count_if(m_objects.begin(), m_objects.end(),
                                             [](const ObjectBlueprint& o) { return o.parent < 0; }));
}

std::vector<GameObject*> Blueprint::Build(Scene& where, GameObject* parent,
                                          std::vector<json::Error>* bindErrors) const {
    // A parent belongs to one scene; objects built under it must be of that scene too.
    Scene& scene = parent ? parent->GetScene() : where;
    scene.BeginBatch();
    // Has the same indices as m_objects, so a parent index or a resolved reference finds the built
    // object directly.
    std::vector<GameObject*> objects(m_objects.size());
    std::vector<Component*> components;
    components.reserve(m_componentCount);
    for (size_t i = 0; i < m_objects.size(); ++i) {
        const ObjectBlueprint& node = m_objects[i];
        // Pre-order puts a parent at a lower index than its children, so its slot is already
        // filled. For a ball at 0 with a label at 1, the label finds objects[0]; a top object goes
        // under the caller's parent.
        GameObject* under = node.parent >= 0 ? objects[static_cast<size_t>(node.parent)] : parent;
        GameObject& go = scene.CreateGameObject(node.name, under);
        objects[i] = &go;
        go.Tag(node.tag);
        go.Layer(node.layer);
        go.transform().LocalPosition(node.position);
        go.transform().LocalRotation(node.rotation);
        go.transform().LocalScale(node.scale);
        if (!node.active)
            go.SetActive(false);
        for (const ComponentBlueprint& c : node.components) {
            std::unique_ptr<Component> made = c.type->Create();
            // Set before the component is added, so it joins its object already in the state the
            // file asks for.
            made->Enabled(c.enabled);
            // The object takes ownership; the list keeps plain pointers for the two later passes.
            components.push_back(go.AddComponent(std::move(made)));
        }
    }

    // Fields go in once every object exists, so references can point anywhere in the file.
    const LinkContext link(objects, m_references);
    size_t k = 0;
    for (const ObjectBlueprint& node : m_objects) {
        for (const ComponentBlueprint& c : node.components) {
            // The counter moves on even for a component without fields; otherwise later settings
            // would land in the wrong component.
            void* fielded = c.type->Fielded(*components[k++]);
            // A field the file leaves out has no setting here and keeps the value it was created
            // with.
            for (const FieldSetting& setting : c.fields)
                setting.field->Apply(*setting.value, fielded, link);
        }
    }

    std::vector<json::Error> logged;
    // With a caller's list, the local one stays empty and the logging loop below does nothing.
    LoadContext context(m_file, bindErrors ? *bindErrors : logged);
    k = 0;
    for (const ObjectBlueprint& node : m_objects) {
        for (const ComponentBlueprint& c : node.components) {
            // Set before the hook runs, so that its faults point at this component and not at the
            // one before.
            context.At(c.jsonPath);
            components[k++]->OnLoaded(context);
        }
    }
    for (const auto& e : logged)
        log::Error("{}", e.What());

    // Chosen by the blueprint's parent indices, in file order, so objects that an OnLoaded hook
    // creates are not among them.
    std::vector<GameObject*> roots;
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i].parent < 0)
            roots.push_back(objects[i]);
    scene.EndBatch();
    return roots;
}

} // namespace engine
