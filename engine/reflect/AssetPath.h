#pragma once
// A content asset (a material, a sprite, a template) named by its path under the content folder,
// "materials/Ball Level 2". Content writes it as that text; an empty text is "none". A path that
// could lead outside the content folder (absolute, or with a ".." step) is refused when read, so
// whatever opens the asset later can join it to the folder as it is.
#include <string>

#include "engine/reflect/FieldCodec.h"

namespace engine {

struct AssetPath {
    std::string path;

    bool Empty() const { return path.empty(); }
    friend bool operator==(const AssetPath&, const AssetPath&) = default;
};

template <>
struct FieldCodec<AssetPath> : PlainCodec<AssetPath> {
    static bool Decode(const json::Cursor& at, AssetPath& out, DecodeContext&);
    static json::Json Encode(const AssetPath& v, EncodeContext&) { return v.path; }
};

} // namespace engine
