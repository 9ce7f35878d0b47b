#pragma once
// Materials in content files are named by their asset path ("materials/Wall"), never written out;
// null is none. A name the asset library does not hold is a fault that lists the known names.
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/FieldCodec.h"
#include "engine/render/Material.h"

namespace engine {

// Where material names resolve: the asset library (engine/content/AssetLibrary.h) installs itself
// here while it is the current one, so the codec needs nothing of the loading above render.
class MaterialCatalog {
public:
    virtual ~MaterialCatalog() = default;

    // Null while no library is installed (then every material name is a fault). Not owned.
    static const MaterialCatalog* Current();
    static void Use(const MaterialCatalog* catalog);

    // Null when no material has that path.
    virtual std::shared_ptr<Material> FindMaterial(std::string_view path) const = 0;
    // The path a material was added under; empty for a material that is no asset.
    virtual std::string PathOf(const Material& material) const = 0;
    // The known paths, for messages.
    virtual std::string MaterialPaths() const = 0;
};

template <>
struct FieldCodec<std::shared_ptr<Material>> : PlainCodec<std::shared_ptr<Material>> {
    static bool Decode(const json::Cursor& at, std::shared_ptr<Material>& out, DecodeContext&) {
        if (at.Node().is_null()) {
            out = nullptr;
            return true;
        }
        std::string path;
        if (!at.Read(path))
            return false;
        const MaterialCatalog* library = MaterialCatalog::Current();
        if (!library) {
            at.Fail("material \"" + path + "\" named, but no asset library is loaded");
            return false;
        }
        out = library->FindMaterial(path);
        if (!out) {
            at.Fail("no material \"" + path + "\" (known: " + library->MaterialPaths() + ")");
            return false;
        }
        return true;
    }
    static json::Json Encode(const std::shared_ptr<Material>& v, EncodeContext& c) {
        if (!v)
            return nullptr;
        if (const MaterialCatalog* library = MaterialCatalog::Current())
            if (std::string path = library->PathOf(*v); !path.empty())
                return path;
        c.Fail("material \"" + v->Name() + "\" is no asset of the library; written as null");
        return nullptr;
    }
};

} // namespace engine
