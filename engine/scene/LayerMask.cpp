/*
 * Reads a layer mask from JSON, as one integer or as a list of layer numbers, and writes it back
 * as an ascending list, so a mask read as an integer comes out in list form.
 */
#include "engine/scene/LayerMask.h"

#include <cstdint>
#include <limits>

namespace engine {

bool FieldCodec<LayerMask>::Decode(const json::Cursor& at, LayerMask& out, DecodeContext&) {
    const json::Json& node = at.Node();
    if (node.is_number_integer()) {
        const long long v = node.get<long long>();
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::uint32_t>::max()) {
            at.Fail("expected a 32-bit layer mask, found " + node.dump());
            return false;
        }
        // The cast wraps negatives: -1 becomes 0xFFFFFFFF, the same mask as 4294967295.
        out.value = static_cast<std::uint32_t>(v);
        return true;
    }
    if (!node.is_array()) {
        at.Fail("expected a list of layer numbers or a mask integer, found " + json::TypeName(node));
        return false;
    }
    // Bits gather in a local mask, so out stays untouched when an item is bad. The loop carries on
    // past a bad item to check the rest.
    LayerMask mask;
    bool ok = true;
    for (size_t i = 0; i < node.size(); ++i) {
        const json::Cursor item = at.At(i);
        int layer = 0;
        if (!item.Read(layer)) {
            ok = false;
        } else if (layer < 0 || layer > 31) {
            item.Fail("expected a layer number from 0 to 31, found " + std::to_string(layer));
            ok = false;
        } else {
            mask.Add(layer);
        }
    }
    if (ok)
        out = mask;
    return ok;
}

json::Json FieldCodec<LayerMask>::Encode(const LayerMask& v, EncodeContext&) {
    json::Json out = json::Json::array();
    for (int layer = 0; layer < 32; ++layer)
        if (v.Contains(layer))
            out.push_back(layer);
    return out;
}

} // namespace engine
