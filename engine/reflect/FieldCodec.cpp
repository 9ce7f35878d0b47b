/*
 * Converts numbers, vectors, rotations, colours, enum names, references and whole records between
 * JSON and C++ values. On reading, DecodeReference stores a path in the reference table and keeps
 * only its index; once the entry's `node` has been filled in, LinkContext::Target follows index
 * and node to the object. On writing, an object must have been given to NameObject before
 * Reference can write its path. Faults are recorded on the cursor or the encode context, and loops
 * over elements and fields carry on after one, so a single pass can report several.
 */
#include "engine/reflect/FieldCodec.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/reflect/FieldList.h"

namespace engine {

// The table pointer is used unchecked, so call this only when AllowsReferences() is true. The
// first entry gets index 0; later ones are appended, which leaves earlier indices valid.
int DecodeContext::AddReference(PendingReference reference) {
    m_references->push_back(std::move(reference));
    return static_cast<int>(m_references->size()) - 1;
}

// Takes two hops: reference 2 whose entry has node 5 gives m_objects[5]. An index of -1, an entry
// still unresolved (node -1) and a number past either end all give nullptr.
GameObject* LinkContext::Target(int reference) const {
    if (reference < 0 || static_cast<size_t>(reference) >= m_references.size())
        return nullptr;
    const int node = m_references[static_cast<size_t>(reference)].node;
    if (node < 0 || static_cast<size_t>(node) >= m_objects.size())
        return nullptr;
    return m_objects[static_cast<size_t>(node)];
}

// Without an error list the message is dropped, which lets defaults be encoded silently. An empty
// position is reported as "/", the top of the file.
void EncodeContext::Fail(std::string message) const {
    if (m_errors)
        m_errors->push_back({m_file, m_at.empty() ? "/" : m_at, std::move(message)});
}

// Objects are known by address, so they must stay where they are while the context is in use.
// Naming one again replaces its earlier path.
void EncodeContext::NameObject(const GameObject& object, std::string path, bool ambiguous) {
    m_paths[&object] = {std::move(path), ambiguous};
}

// A null target is a legitimate empty reference and records nothing. The other two nulls do record
// an error, since a link that existed is lost in the output.
json::Json EncodeContext::Reference(const GameObject* target, std::string_view name) const {
    if (!target)
        return nullptr;
    auto it = m_paths.find(target);
    if (it == m_paths.end()) {
        Fail("references object \"" + std::string(name) +
             "\", which is not among the written objects; written as null");
        return nullptr;
    }
    if (it->second.ambiguous) {
        Fail("references \"" + it->second.path +
             "\", a path that would lead to another object (an earlier one of that name, or a name with "
             "\"/\"); written as null");
        return nullptr;
    }
    return it->second.path;
}

json::Json FloatToJson(float value, EncodeContext& context) {
    if (!std::isfinite(value)) {
        context.Fail("holds a value that is not a finite number; written as null");
        return nullptr;
    }
    // Widening 0.1f directly would give 0.10000000149011612. Instead to_chars finds the shortest
    // text that identifies the float, "0.1", and parsing that as a double gives the value JSON
    // prints as 0.1. The buffer has ample room for a float's shortest form.
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

json::Json FieldCodec<double>::Encode(const double& v, EncodeContext& c) {
    if (!std::isfinite(v)) {
        c.Fail("holds a value that is not a finite number; written as null");
        return nullptr;
    }
    return v;
}

namespace {

// `count` must not exceed 4, the size of the local buffer. Callers pass the address of `x`,
// relying on the vector's components lying one after another in memory. Values reach `out` only
// when all were read, so a failure never leaves a half-changed vector.
bool DecodeFloats(const json::Cursor& at, float* out, size_t count) {
    if (!detail::ExpectArrayOf(at, count, "numbers"))
        return false;
    bool ok = true;
    float values[4] = {};
    for (size_t i = 0; i < count; ++i)
        ok = at.At(i).Read(values[i]) && ok;
    if (ok)
        std::copy(values, values + count, out);
    return ok;
}

json::Json EncodeFloats(const float* values, size_t count, EncodeContext& c) {
    json::Json out = json::Json::array();
    for (size_t i = 0; i < count; ++i)
        out.push_back(FloatToJson(values[i], c));
    return out;
}

// Rounds an Euler angle to 1e-4 degrees, folding -0 and 360 to 0.
double RoundAngle(float degrees) {
    // Rounds in double: 29.999998 becomes 299999.98, then 300000, then 30.
    double r = std::round(static_cast<double>(degrees) * 1e4) / 1e4;
    // -0.00003 rounds to -0, which compares equal to 0 and is replaced by plain 0; 359.99997
    // rounds to 360 and also becomes 0. Without this, one rotation could be saved in differing
    // forms.
    if (r == 0.0 || r == 360.0)
        r = 0.0;
    return r;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

bool FieldCodec<Vec2>::Decode(const json::Cursor& at, Vec2& out, DecodeContext&) {
    return DecodeFloats(at, &out.x, 2);
}
json::Json FieldCodec<Vec2>::Encode(const Vec2& v, EncodeContext& c) {
    return EncodeFloats(&v.x, 2, c);
}
bool FieldCodec<Vec3>::Decode(const json::Cursor& at, Vec3& out, DecodeContext&) {
    return DecodeFloats(at, &out.x, 3);
}
json::Json FieldCodec<Vec3>::Encode(const Vec3& v, EncodeContext& c) {
    return EncodeFloats(&v.x, 3, c);
}
bool FieldCodec<Vec4>::Decode(const json::Cursor& at, Vec4& out, DecodeContext&) {
    return DecodeFloats(at, &out.x, 4);
}
json::Json FieldCodec<Vec4>::Encode(const Vec4& v, EncodeContext& c) {
    return EncodeFloats(&v.x, 4, c);
}

bool FieldCodec<Quat>::Decode(const json::Cursor& at, Quat& out, DecodeContext&) {
    Vec3 euler;
    if (!DecodeFloats(at, &euler.x, 3))
        return false;
    out = math::Euler(euler);
    return true;
}

json::Json FieldCodec<Quat>::Encode(const Quat& v, EncodeContext& c) {
    // Checked before the conversion, so the error speaks of the rotation as a whole and a single
    // null is written instead of three doubtful angles.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z) || !std::isfinite(v.w)) {
        c.Fail("holds a rotation that is not finite; written as null");
        return nullptr;
    }
    const Vec3 e = math::ToEuler(v);
    return json::Json::array({RoundAngle(e.x), RoundAngle(e.y), RoundAngle(e.z)});
}

bool FieldCodec<Color>::Decode(const json::Cursor& at, Color& out, DecodeContext&) {
    const json::Json& node = at.Node();
    if (node.is_string()) {
        const std::string text = node.get<std::string>();
        // Both accepted lengths are odd, one "#" and then pairs of digits, so text[i + 1] in the
        // loop below stays inside the text.
        bool ok = text.size() == 7 || text.size() == 9;
        ok = ok && text[0] == '#';
        float channels[4] = {1, 1, 1, 1};
        // i runs over 1, 3, 5, 7 and i / 2 gives channels 0 to 3. "#FF8000" yields 1, 128 / 255
        // (about 0.502) and 0, and alpha keeps its initial 1.
        for (size_t i = 1; ok && i < text.size(); i += 2) {
            const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
            ok = hi >= 0 && lo >= 0;
            if (ok)
                channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        if (!ok) {
            at.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + text + "\"");
            return false;
        }
        out = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    if (!node.is_array() || (node.size() != 3 && node.size() != 4)) {
        at.Fail("expected a colour [r, g, b, a] or \"#RRGGBBAA\", found " +
                (node.is_array() ? "an array of " + std::to_string(node.size()) : json::TypeName(node)));
        return false;
    }
    // Alpha starts at 1, so three numbers mean an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    bool ok = true;
    for (size_t i = 0; i < node.size(); ++i) {
        const json::Cursor channel = at.At(i);
        if (!channel.Read(channels[i])) {
            // Only the lower bound is tested: a channel above 1 is accepted and kept as it is. The
            // loop goes on after a bad channel to report the others.
            ok = false;
        } else if (channels[i] < 0) {
            channel.Fail("expected a colour channel from 0, found " + channel.Node().dump());
            ok = false;
        }
    }
    if (ok)
        out = {channels[0], channels[1], channels[2], channels[3]};
    return ok;
}

json::Json FieldCodec<Color>::Encode(const Color& v, EncodeContext& c) {
    // Always four numbers, even for a colour that was read from hex or from three numbers; hex
    // could not hold channels above 1 or fractions between its 255 steps.
    const float channels[4] = {v.r, v.g, v.b, v.a};
    return EncodeFloats(channels, 4, c);
}

namespace detail {

bool ExpectArrayOf(const json::Cursor& at, size_t count, std::string_view items) {
    const json::Json& node = at.Node();
    if (node.is_array() && node.size() == count)
        return true;
    at.Fail("expected an array of " + std::to_string(count) + " " + std::string(items) + ", found " +
            (node.is_array() ? "an array of " + std::to_string(node.size()) : json::TypeName(node)));
    return false;
}

// `index` is a position in `names`, set only on success; DecodeEnum uses it on the value table, so
// both must be in the same order. The list of names is built first because both errors need it.
bool DecodeName(const json::Cursor& at, std::span<const std::string_view> names, size_t& index) {
    std::string expected = "expected one of";
    for (size_t i = 0; i < names.size(); ++i)
        expected += (i ? ", \"" : " \"") + std::string(names[i]) + "\"";
    if (!at.Node().is_string()) {
        at.Fail(expected + ", found " + json::TypeName(at.Node()));
        return false;
    }
    const std::string name = at.Node().get<std::string>();
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            index = i;
            return true;
        }
    }
    at.Fail(expected + ", found \"" + name + "\"");
    return false;
}

bool DecodeReference(const json::Cursor& at, RefSlot& out, DecodeContext& context,
                     std::string_view componentType, bool (*accepts)(const Component&)) {
    const json::Json& node = at.Node();
    // Null is accepted before the AllowsReferences test because it needs no table entry, so it is
    // valid in a configuration record too.
    if (node.is_null()) {
        out.reference = -1;
        return true;
    }
    if (!node.is_string() || node.get<std::string>().empty()) {
        at.Fail("expected an object path or null, found " +
                (node.is_string() ? std::string("an empty text") : json::TypeName(node)));
        return false;
    }
    if (!context.AllowsReferences()) {
        at.Fail("object references are allowed only in scene and template files");
        return false;
    }
    // Only the form of the path has been checked so far. The entry starts with node -1, and keeps
    // where it was written and what it accepts, so that resolution can judge it and report errors
    // later.
    out.reference = context.AddReference({node.get<std::string>(), at.Path(), componentType, accepts, -1});
    return true;
}

// `out` receives only the fields that were present and decoded, each paired with a bare pointer to
// its description, so `fields` must outlive `out`. If the node is not an object, `out` is left
// untouched; after other failures it holds the fields that were good.
bool DecodeRecord(const json::Cursor& at, const FieldSet& fields, std::string_view label, RecordValues& out,
                  DecodeContext& context) {
    const std::string of = label.empty() ? "record" : std::string(label);
    if (!at.Node().is_object()) {
        at.Fail("expected an object, found " + json::TypeName(at.Node()) +
                (label.empty() ? "" : " (the fields of " + of + ")"));
        return false;
    }
    out.values.clear();
    bool ok = true;
    // Unknown names first, then the fields in the order they are described: the faults of one file
    // come in an order that follows the record, not the alphabet of the JSON object's keys.
    for (const auto& [key, value] : at.Node().items()) {
        (void)value;
        if (!fields.Find(key)) {
            at.Child(key).Fail("unknown field \"" + key + "\" of " + of);
            ok = false;
        }
    }
    for (const auto& field : fields.All()) {
        // A missing field is no error: it gets no entry in `out`, so nothing is recorded to
        // replace its default.
        if (!at.Node().contains(field->Name()))
            continue;
        // Decode returns the stored value behind a pointer, and a null one means the field was
        // refused.
        if (auto stored = field->Decode(at.Child(field->Name()), context))
            out.values.emplace_back(field.get(), std::move(stored));
        else
            ok = false;
    }
    return ok;
}

// `record` carries no type, so it must point to the type `fields` describes. Each field is
// written, even one that still has its default.
json::Json EncodeRecord(const void* record, const FieldSet& fields, EncodeContext& context) {
    json::Json out = json::Json::object();
    for (const auto& field : fields.All())
        out[field->Name()] = field->Encode(record, context);
    return out;
}

} // namespace detail
} // namespace engine
