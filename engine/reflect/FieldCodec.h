#pragma once
// How one C++ field type is read from and written to content files.
//
// A codec is a specialisation of FieldCodec<V> with three static members:
//   using Stored = ...;   the form a value keeps between reading a file and building objects from
//                         it (usually V itself; a reference keeps an index until the targets exist)
//   bool Decode(const json::Cursor&, Stored&, DecodeContext&)   records its errors on the cursor
//   void Materialize(const Stored&, V&, const LinkContext&)     writes the value into a field
//   json::Json Encode(const V&, EncodeContext&)                 the value as the file writes it
// Plain value types derive from PlainCodec<V>, which supplies Stored and Materialize, so a new
// codec is two functions next to the type it serves:
//
//     template <> struct engine::FieldCodec<Ease> : engine::PlainCodec<Ease> {
//         static bool Decode(const json::Cursor& at, Ease& out, DecodeContext&);
//         static json::Json Encode(const Ease& value, EncodeContext&);
//     };
#include <array>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/reflect/EnumNames.h"

namespace engine {

// Reflection stores references to scene objects without looking into them: the codecs of Ref<T>
// (engine/scene/RefCodec.h) know what they are.
class Component;
class GameObject;

// An object reference met while reading a file; resolved once the whole file has been read.
struct PendingReference {
    std::string path;                            // object path from the file's top: "Ball/Value Root/Text"
    std::string jsonPath;                        // where the reference was written, for errors
    std::string_view componentType;              // empty for a reference to the object itself
    bool (*accepts)(const Component&) = nullptr; // which components satisfy it; nullptr: any object
    int node = -1;                               // the object it names, once resolved
};

class DecodeContext {
public:
    // A context that accepts no references (configuration records, values outside scene files).
    DecodeContext() = default;
    explicit DecodeContext(std::vector<PendingReference>& references) : m_references(&references) {}

    bool AllowsReferences() const { return m_references != nullptr; }
    // Keeps the reference for resolution; returns its index in the file's reference table.
    int AddReference(PendingReference reference);

private:
    std::vector<PendingReference>* m_references = nullptr;
};

// What a reference resolves to while objects are being built from a file.
class LinkContext {
public:
    LinkContext() = default;
    LinkContext(std::span<GameObject* const> objects, std::span<const PendingReference> references)
        : m_objects(objects), m_references(references) {}
    // The object behind entry `reference` of the reference table; nullptr for -1.
    GameObject* Target(int reference) const;

private:
    std::span<GameObject* const> m_objects;
    std::span<const PendingReference> m_references;
};

class EncodeContext {
public:
    // A context that keeps no errors and can write no references (used to encode defaults).
    EncodeContext() = default;
    EncodeContext(std::string file, std::vector<json::Error>& errors)
        : m_file(std::move(file)), m_errors(&errors) {}

    // Where the value being encoded goes, for errors.
    void At(std::string jsonPath) { m_at = std::move(jsonPath); }
    void Fail(std::string message) const;

    // The writer names every object it writes. An object whose path would lead to another object
    // is `ambiguous`: references to it cannot be written.
    void NameObject(const GameObject& object, std::string path, bool ambiguous);
    // The path of `target` for a reference (null when absent). A target outside the written objects
    // is an error and is written as null; `name` is the target's name, for that error.
    json::Json Reference(const GameObject* target, std::string_view name) const;

private:
    struct Named {
        std::string path;
        bool ambiguous = false;
    };
    std::string m_file;
    std::vector<json::Error>* m_errors = nullptr;
    std::string m_at;
    std::unordered_map<const GameObject*, Named> m_paths; // looked up only, never iterated
};

template <class V>
struct FieldCodec {
    static_assert(sizeof(V) == 0,
                  "no FieldCodec for this field type: specialise engine::FieldCodec<V>, or give "
                  "the enum an EnumNames function (engine/reflect/EnumNames.h)");
};

template <class V>
struct PlainCodec {
    using Stored = V;
    static void Materialize(const V& in, V& out, const LinkContext&) { out = in; }
};

// A float as the shortest decimal that reads back as the same float ("0.1", not 0.100000001).
json::Json FloatToJson(float value, EncodeContext& context);

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static bool Decode(const json::Cursor& at, bool& out, DecodeContext&) { return at.Read(out); }
    static json::Json Encode(const bool& v, EncodeContext&) { return v; }
};

template <>
struct FieldCodec<int> : PlainCodec<int> {
    static bool Decode(const json::Cursor& at, int& out, DecodeContext&) { return at.Read(out); }
    static json::Json Encode(const int& v, EncodeContext&) { return v; }
};

template <>
struct FieldCodec<float> : PlainCodec<float> {
    static bool Decode(const json::Cursor& at, float& out, DecodeContext&) { return at.Read(out); }
    static json::Json Encode(const float& v, EncodeContext& c) { return FloatToJson(v, c); }
};

template <>
struct FieldCodec<double> : PlainCodec<double> {
    static bool Decode(const json::Cursor& at, double& out, DecodeContext&) { return at.Read(out); }
    static json::Json Encode(const double& v, EncodeContext& c);
};

template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static bool Decode(const json::Cursor& at, std::string& out, DecodeContext&) { return at.Read(out); }
    static json::Json Encode(const std::string& v, EncodeContext&) { return v; }
};

template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static bool Decode(const json::Cursor& at, Vec2& out, DecodeContext&);
    static json::Json Encode(const Vec2& v, EncodeContext& c);
};

template <>
struct FieldCodec<Vec3> : PlainCodec<Vec3> {
    static bool Decode(const json::Cursor& at, Vec3& out, DecodeContext&);
    static json::Json Encode(const Vec3& v, EncodeContext& c);
};

template <>
struct FieldCodec<Vec4> : PlainCodec<Vec4> {
    static bool Decode(const json::Cursor& at, Vec4& out, DecodeContext&);
    static json::Json Encode(const Vec4& v, EncodeContext& c);
};

// Written as Euler degrees [x, y, z] (the order of engine/core/Math.h). Saving rounds to 1e-4
// degrees, so an authored 30 comes back as 30 and not 29.999998.
template <>
struct FieldCodec<Quat> : PlainCodec<Quat> {
    static bool Decode(const json::Cursor& at, Quat& out, DecodeContext&);
    static json::Json Encode(const Quat& v, EncodeContext& c);
};

// [r, g, b] or [r, g, b, a] with channels from 0, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static bool Decode(const json::Cursor& at, Color& out, DecodeContext&);
    static json::Json Encode(const Color& v, EncodeContext& c);
};

namespace detail {
// True for an array of exactly `count` entries; records "expected an array of 3 numbers, found ..."
// otherwise (`items` names the entries).
bool ExpectArrayOf(const json::Cursor& at, size_t count, std::string_view items);
// Finds `names` entry of the node's string; records "expected one of ..." otherwise.
bool DecodeName(const json::Cursor& at, std::span<const std::string_view> names, size_t& index);
} // namespace detail

// A reference between reading and building: an entry of the file's reference table, or -1.
struct RefSlot {
    int reference = -1;
};

namespace detail {
// Reads an object path (or null) into the reference table; `accepts` tells which components satisfy
// it (nullptr: any object).
bool DecodeReference(const json::Cursor& at, RefSlot& out, DecodeContext& context,
                     std::string_view componentType, bool (*accepts)(const Component&));
} // namespace detail

namespace detail {
template <NamedEnum E>
constexpr auto EnumNameList() {
    constexpr auto kTable = EnumNames(E{});
    std::array<std::string_view, kTable.size()> names{};
    for (size_t i = 0; i < kTable.size(); ++i)
        names[i] = kTable[i].name;
    return names;
}
// Reads a member's name into `out`.
template <NamedEnum E>
bool DecodeEnum(const json::Cursor& at, E& out) {
    static constexpr auto kTable = EnumNames(E{});
    static constexpr auto kNames = EnumNameList<E>();
    size_t index = 0;
    if (!DecodeName(at, kNames, index))
        return false;
    out = kTable[index].value;
    return true;
}
} // namespace detail

template <NamedEnum E>
struct FieldCodec<E> : PlainCodec<E> {
    static bool Decode(const json::Cursor& at, E& out, DecodeContext&) { return detail::DecodeEnum(at, out); }
    static json::Json Encode(const E& v, EncodeContext& c) {
        if (const std::string_view* name = NameOf(v))
            return std::string(*name);
        c.Fail("value " + std::to_string(static_cast<long long>(v)) + " has no name; written as null");
        return nullptr;
    }
};

// A set of flags: the member names of the bits it holds, ["Dolly", "Perspective"]; [] is none.
template <FlagEnum E>
struct FieldCodec<E> : PlainCodec<E> {
    using Bits = std::underlying_type_t<E>;

    static bool Decode(const json::Cursor& at, E& out, DecodeContext&) {
        if (!at.Node().is_array()) {
            at.Fail("expected a list of flag names, found " + json::TypeName(at.Node()));
            return false;
        }
        Bits bits = 0;
        bool ok = true;
        for (size_t i = 0; i < at.Node().size(); ++i) {
            E flag{};
            if (detail::DecodeEnum(at.At(i), flag))
                bits = static_cast<Bits>(bits | static_cast<Bits>(flag));
            else
                ok = false;
        }
        if (ok)
            out = static_cast<E>(bits);
        return ok;
    }
    static json::Json Encode(const E& v, EncodeContext& c) {
        json::Json out = json::Json::array();
        Bits left = static_cast<Bits>(v);
        for (const auto& [flag, name] : EnumNames(E{})) {
            const Bits bit = static_cast<Bits>(flag);
            if (bit != 0 && (left & bit) == bit) {
                out.push_back(std::string(name));
                left = static_cast<Bits>(left & ~bit);
            }
        }
        if (left != 0)
            c.Fail("bits " + std::to_string(static_cast<long long>(left)) + " have no flag name; left out");
        return out;
    }
};

} // namespace engine

// Lists, maps, optional values and fixed-size arrays of any of these.
#include "engine/reflect/ContainerCodecs.h"

namespace engine {

// Reads and materialises one value outside a scene file (a configuration record, a setting).
// References are refused there.
template <class V>
bool ReadValue(const json::Cursor& at, V& out) {
    DecodeContext context;
    typename FieldCodec<V>::Stored stored{};
    if (!FieldCodec<V>::Decode(at, stored, context))
        return false;
    FieldCodec<V>::Materialize(stored, out, LinkContext{});
    return true;
}

template <class V>
json::Json WriteValue(const V& value) {
    EncodeContext context;
    return FieldCodec<V>::Encode(value, context);
}

} // namespace engine
