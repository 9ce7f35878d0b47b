#pragma once
// The checked, decoded form of a scene or template file: object trees with every field value
// decoded and every reference turned into an index. Building objects from it parses nothing and
// looks no name up, so a template can be built many times cheaply.
//
// The file format (one for 3D scenes, templates and UI layouts):
//   { "version": 1,
//     "objects": [ {
//         "name": "Ball",                              required
//         "tag": "Untagged", "layer": 6, "active": true,
//         "transform": { "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] },
//         "<section>": { fields },                     a component registered as an object section
//         "components": [ { "type": "Ball", "enabled": true, "fields": { "m_Speed": 2 } } ],
//         "children": [ objects, in child order ] } ] }
// Every key but "name" is optional; positions, rotations and scales are local to the parent.
// A reference field holds an object path from the file's top ("Ball/Value Root/Text") or null.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/reflect/FieldList.h"
#include "engine/scene/GameObject.h"

namespace engine {

class ComponentRegistry;
class ComponentType;
class GameObject;
class Scene;

struct FieldSetting {
    const FieldInfo* field = nullptr;
    std::unique_ptr<StoredValue> value;
};

struct ComponentBlueprint {
    const ComponentType* type = nullptr;
    bool enabled = true;
    std::vector<FieldSetting> fields;
    std::string jsonPath;
};

struct ObjectBlueprint {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
    int parent = -1; // index of the parent in the object list; -1 for a top object of the file
    std::vector<ComponentBlueprint> components;
    std::string jsonPath;
};

class Blueprint {
public:
    // Reads a whole document. Returns nothing when it has faults; every fault found is in `errors`,
    // each naming the file, the JSON path and what was expected.
    static std::optional<Blueprint> Read(const json::Json& document, const std::string& file,
                                         const ComponentRegistry& registry, std::vector<json::Error>& errors);
    static std::optional<Blueprint> ReadFile(const std::filesystem::path& file,
                                             const ComponentRegistry& registry,
                                             std::vector<json::Error>& errors);
    static std::optional<Blueprint> ReadText(const std::string& text, const std::string& sourceName,
                                             const ComponentRegistry& registry,
                                             std::vector<json::Error>& errors);

    const std::string& File() const { return m_file; }
    // Every object in pre-order (a parent before its children, children in order).
    const std::vector<ObjectBlueprint>& Objects() const { return m_objects; }
    size_t RootCount() const;

    // Builds the objects under `parent` (scene roots when null) inside one scene batch: objects and
    // components are made, fields and references set, then every component's OnLoaded runs, and
    // only then do the creation and enable steps run, by execution order. Faults that OnLoaded hooks
    // report go to `bindErrors` (logged when null). Returns the built top objects.
    std::vector<GameObject*> Build(Scene& scene, GameObject* parent,
                                   std::vector<json::Error>* bindErrors) const;

private:
    friend class BlueprintReader;

    std::string m_file;
    std::vector<ObjectBlueprint> m_objects;
    std::vector<PendingReference> m_references;
    size_t m_componentCount = 0;
};

} // namespace engine
