#pragma once
// The content assets that files name by path: materials ("materials/Ball_L2", from
// content/materials/Ball_L2.json) and templates ("templates/ball", from content/templates/ball.json).
// The app loads them once at start-up, before any scene; scene files and configuration records then
// refer to them by path, and a path that names nothing is a content fault found while loading.
//
// A material file:
//   { "name": "Ball level 2", "colors": { "_BaseColor": "#E84855" }, "floats": { "_Desaturate": 0 },
//     "transparent": false, "lit": true, "texture": "" }
// Every key is optional; a material without "_BaseColor" is white.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"
#include "engine/render/MaterialCodec.h"

namespace engine {

class ComponentRegistry;
class Template;

// The current library is also the current material catalog, where material fields resolve.
class AssetLibrary final : public MaterialCatalog {
public:
    AssetLibrary();
    ~AssetLibrary() override;
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    // The library content is resolved against; null while none is installed (then every asset path
    // is a fault). Not owned.
    static AssetLibrary* Current();
    static void Use(AssetLibrary* library);

    void AddMaterial(std::string path, std::shared_ptr<Material> material);
    // Null when no material has that path.
    std::shared_ptr<Material> FindMaterial(std::string_view path) const override;
    // The path a material was added under; empty for a material that is no asset (an instance copy).
    std::string PathOf(const Material& material) const override;

    void AddTemplate(std::string path, std::shared_ptr<const Template> original);
    const Template* FindTemplate(std::string_view path) const;

    // Every `contentDir`/materials/*.json, in name order, as "materials/<file stem>". Faults are
    // added to `errors` (file, JSON path, expectation); returns false when there were any.
    bool LoadMaterials(const std::filesystem::path& contentDir, std::vector<json::Error>& errors);
    // Every `contentDir`/templates/*.json as "templates/<file stem>". Load the materials first: the
    // templates' renderers name them.
    bool LoadTemplates(const std::filesystem::path& contentDir, const ComponentRegistry& registry,
                       std::vector<json::Error>& errors);

    // One material from its JSON form; null (with the faults recorded at the cursor) when broken.
    static std::shared_ptr<Material> ReadMaterial(const json::Cursor& at);

    // The known paths, for messages ("known: materials/a, materials/b").
    std::string MaterialPaths() const override;
    std::string TemplatePaths() const;

private:
    std::map<std::string, std::shared_ptr<Material>, std::less<>> m_materials;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> m_templates;
};

} // namespace engine
