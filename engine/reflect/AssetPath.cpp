/*
 * Reads an asset path from JSON, checking only its text, and leaves `out` unchanged when the path
 * is refused.
 */
#include "engine/reflect/AssetPath.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

bool FieldCodec<AssetPath>::Decode(const json::Cursor& at, AssetPath& out, DecodeContext&) {
    std::string text;
    if (!at.Read(text))
        return false;
    const bool absolute =
        !text.empty() &&
        (text.front() == '/' || text.front() == '\\' ||
         (text.size() > 1 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':'));
    bool climbs = false;
    // Tests whole steps between separators: "a/../b" stops at "..", while "a..b" passes. With
    // `<=`, the empty step after a trailing separator is tested too, and an empty text passes.
    for (size_t start = 0; start <= text.size() && !climbs;) {
        const size_t end = std::min(text.find_first_of("/\\", start), text.size());
        climbs = std::string_view(text).substr(start, end - start) == "..";
        start = end + 1;
    }
    if (absolute || climbs) {
        at.Fail("expected an asset path inside the content folder (relative, without \"..\"), found \"" +
                text + "\"");
        return false;
    }
    out.path = std::move(text);
    return true;
}

} // namespace engine
