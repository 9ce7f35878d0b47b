#pragma once
// Materials in content files are named by their asset path ("materials/Wall"), never written out;
// null is none. A name the asset library does not hold is a fault that lists the known names.
#include <memory>
#include <string>

#include "engine/content/AssetLibrary.h"
#include "engine/content/FieldCodec.h"
#include "engine/render/Material.h"

namespace engine {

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
        const AssetLibrary* library = AssetLibrary::Current();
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
        if (const AssetLibrary* library = AssetLibrary::Current())
            if (std::string path = library->PathOf(*v); !path.empty())
                return path;
        c.Fail("material \"" + v->Name() + "\" is no asset of the library; written as null");
        return nullptr;
    }
};

} // namespace engine
