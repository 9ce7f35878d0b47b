#pragma once
// A set of physics layers (0-31), one bit per layer. Content writes it as a list of layer numbers.
#include <cstdint>
#include <initializer_list>

#include "engine/reflect/FieldCodec.h"

namespace engine {

struct LayerMask {
    std::uint32_t value = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    void Add(int layer) {
        if (layer >= 0 && layer < 32)
            value |= 1u << layer;
    }
    static LayerMask Of(std::initializer_list<int> layers) {
        LayerMask m;
        for (int l : layers)
            m.Add(l);
        return m;
    }
    friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

// A list of layer numbers [6, 7], or the mask as one integer (-1: every layer).
template <>
struct FieldCodec<LayerMask> : PlainCodec<LayerMask> {
    static bool Decode(const json::Cursor& at, LayerMask& out, DecodeContext&);
    static json::Json Encode(const LayerMask& v, EncodeContext& c);
};

} // namespace engine
