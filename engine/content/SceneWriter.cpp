/*
 * Turns live objects into a JSON document, and a document into text on disk. Saving takes two
 * passes: the first gives each object in the written trees a name path in the shared encode
 * context, the second encodes the fields, so a reference may point at an object that comes later.
 * A fault goes into the result's error list while the rest of the document is still built.
 * Formatting and file output work from the finished document alone and need no scene.
 */
#include "engine/content/SceneWriter.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <system_error>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Holds references to the registry, options, file name and error list, so it must not outlive
// them; SaveObjects uses one as a temporary for a single Write.
class Writer {
public:
    Writer(const ComponentRegistry& registry, const std::string& file, const SaveOptions& options,
           std::vector<json::Error>& errors)
        : m_registry(registry), m_options(options), m_file(file), m_errors(errors), m_context(file, errors) {}

    json::Json Write(std::span<GameObject* const> roots) {
        // Has to finish before the first WriteObject, since a field may refer to an object further
        // down that would otherwise have no path yet.
        NameAll(roots, "", false);
        json::Json objects = json::Json::array();
        // Roots are taken as given, with no test for pending destruction; SaveScene filters its
        // own before calling.
        for (size_t i = 0; i < roots.size(); ++i)
            objects.push_back(WriteObject(*roots[i], "/objects/" + std::to_string(i)));
        json::Json document = json::Json::object();
        document["version"] = 1;
        document["objects"] = std::move(objects);
        return document;
    }

private:
    // Names every written object by its path. An object whose path would lead elsewhere (an
    // earlier sibling has its name; reading takes the first, like FindChild) cannot be referred to.
    void NameAll(std::span<GameObject* const> siblings, const std::string& prefix, bool ambiguous) {
        for (size_t i = 0; i < siblings.size(); ++i) {
            const GameObject& go = *siblings[i];
            // A name with a "/" reads as two path steps, so nothing can name that object.
            bool shadowed = ambiguous || go.Name().find('/') != std::string::npos;
            // Only earlier siblings count: of two objects named "Door", the first keeps the path
            // and the second is marked.
            for (size_t j = 0; j < i && !shadowed; ++j)
                shadowed = siblings[j]->Name() == go.Name();
            const std::string path = prefix.empty() ? go.Name() : prefix + "/" + go.Name();
            m_context.NameObject(go, path, shadowed);
            // The mark is handed down. A "Knob" below the second "Door" also gets the path
            // "Door/Knob", which a lookup would follow into the first one.
            NameAll(Children(go), path, shadowed);
        }
    }

    // Both passes take their children from here, so an object awaiting destruction is neither
    // named nor written.
    static std::vector<GameObject*> Children(const GameObject& go) {
        std::vector<GameObject*> out;
        for (const auto& c : go.Children())
            if (!c->DestroyPending())
                out.push_back(c.get());
        return out;
    }

    // Compares encoded values, where JSON numbers are equal by value: an integer 0 matches 0.0.
    // With writeDefaults on, everything counts as different.
    bool Differs(const json::Json& value, const json::Json& fallback) const {
        return m_options.writeDefaults || value != fallback;
    }

    // Builds one object and, by recursion, its subtree. `path` is the JSON pointer of the object
    // in the output, such as "/objects/0/children/2", and serves only to place errors; it is not
    // the name path from NameAll.
    json::Json WriteObject(const GameObject& go, const std::string& path) {
        json::Json out = json::Json::object();
        out["name"] = go.Name();
        if (Differs(go.Tag(), "Untagged"))
            out["tag"] = go.Tag();
        if (Differs(go.Layer(), 0))
            out["layer"] = go.Layer();
        if (Differs(go.ActiveSelf(), true))
            out["active"] = go.ActiveSelf();

        m_context.At(path + "/transform");
        json::Json transform = json::Json::object();
        const Transform& t = go.transform();
        if (auto p = FieldCodec<Vec3>::Encode(t.LocalPosition(), m_context);
            Differs(p, json::Json::array({0.0, 0.0, 0.0})))
            transform["position"] = p;
        if (auto r = FieldCodec<Quat>::Encode(t.LocalRotation(), m_context);
            Differs(r, json::Json::array({0.0, 0.0, 0.0})))
            transform["rotation"] = r;
        // The array is compared as one value: [1, 1, 1] is left out, while [1, 2, 1] is written
        // with all three numbers.
        if (auto s = FieldCodec<Vec3>::Encode(t.LocalScale(), m_context);
            Differs(s, json::Json::array({1.0, 1.0, 1.0})))
            transform["scale"] = s;
        if (!transform.empty())
            out["transform"] = std::move(transform);

        json::Json components = json::Json::array();
        for (const auto& c : go.Components()) {
            if (c->DestroyPending())
                continue;
            const ComponentType* type = m_registry.Find(*c);
            // The error points at the list as a whole, because a component that is not written has
            // no index in the output.
            if (!type) {
                m_errors.push_back({m_file, path + "/components",
                                    "component type \"" + std::string(c->TypeName()) +
                                        "\" is not registered; it was not written"});
                continue;
            }
            const auto* section = m_registry.SectionOf(*type);
            // The first component of a type with a section is stored under that key in the object
            // itself, even when its fields come out empty, as the key alone shows that the
            // component exists. A second one finds the key taken and goes into the components
            // list, since a JSON object holds one value per key.
            if (section && !out.contains(section->key)) {
                out[section->key] =
                    WriteFields(*c, *type, path + "/" + json::EscapePointerToken(section->key));
                continue;
            }
            // The index comes from the entries written so far, not from the live list: if the
            // first component is pending destruction, the second gets "/components/0".
            const std::string at = path + "/components/" + std::to_string(components.size());
            json::Json entry = json::Json::object();
            entry["type"] = type->Name();
            if (Differs(c->Enabled(), true))
                entry["enabled"] = c->Enabled();
            json::Json fields = WriteFields(*c, *type, at + "/fields");
            // An entry without fields is still added below, because its type alone tells a reader
            // to create the component.
            if (!fields.empty() || m_options.writeDefaults)
                entry["fields"] = std::move(fields);
            components.push_back(std::move(entry));
        }
        if (!components.empty() || m_options.writeDefaults)
            out["components"] = std::move(components);

        json::Json children = json::Json::array();
        // The size is read before the child is appended, so the first child gets index 0 and the
        // path matches its place in the array.
        for (GameObject* child : Children(go))
            children.push_back(WriteObject(*child, path + "/children/" + std::to_string(children.size())));
        if (!children.empty() || m_options.writeDefaults)
            out["children"] = std::move(children);
        return out;
    }

    // Encodes each field twice, from the live component and from the type's default instance, and
    // keeps it when the two results differ. Comparing encoded forms means the field types need no
    // equality of their own here.
    json::Json WriteFields(const Component& c, const ComponentType& type, const std::string& path) {
        json::Json out = json::Json::object();
        const void* fielded = type.Fielded(c);
        const void* defaults = type.Fielded(type.Defaults());
        // Defaults are encoded through a separate context, so a fault met there does not enter the
        // error list of this save.
        EncodeContext quiet;
        for (const auto& field : type.Fields().All()) {
            // The position is set before encoding, so a fault is placed at this field. A field
            // named "a/b" appears there as "a~1b".
            m_context.At(path + "/" + json::EscapePointerToken(field->Name()));
            json::Json value = field->Encode(fielded, m_context);
            if (Differs(value, field->Encode(defaults, quiet)))
                out[field->Name()] = std::move(value);
        }
        return out;
    }

    const ComponentRegistry& m_registry;
    const SaveOptions& m_options;
    const std::string& m_file;
    std::vector<json::Error>& m_errors;
    // Carries state between the passes: NameAll registers the objects, and the encoders then work
    // with those names and the position last set by At.
    EncodeContext m_context;
};

// Keys in the order a reader wants them; the rest in between, alphabetically.
constexpr std::array<std::string_view, 11> kFirstKeys{"version",  "name",     "type",    "tag",
                                                      "layer",    "active",   "enabled", "transform",
                                                      "position", "rotation", "scale"};
constexpr std::array<std::string_view, 4> kLastKeys{"fields", "components", "children", "objects"};

// Listed first keys rank 0 to 10, listed last keys 1000 to 1003 and the rest 500, so "name" gives
// 1, "speed" 500 and "children" 1002. A new key in either array shifts the ranks without further
// changes.
int Rank(const std::string& key) {
    for (size_t i = 0; i < kFirstKeys.size(); ++i)
        if (kFirstKeys[i] == key)
            return static_cast<int>(i);
    for (size_t i = 0; i < kLastKeys.size(); ++i)
        if (kLastKeys[i] == key)
            return 1000 + static_cast<int>(i);
    return 500;
}

// Appends `v` at the current end of `out`. `indent` is the column of the closing bracket and
// members sit two spaces deeper; the caller has already written whatever stands before the value
// on its first line.
void Format(const json::Json& v, int indent, std::string& out) {
    const std::string pad(static_cast<size_t>(indent) + 2, ' ');
    if (v.is_object() && !v.empty()) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : v.items()) {
            (void)value;
            keys.push_back(key);
        }
        // The library hands out object keys alphabetically, and a stable sort keeps that order
        // among equal ranks: "color", "name", "speed" becomes "name", "color", "speed".
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return Rank(a) < Rank(b); });
        out += "{\n";
        for (size_t i = 0; i < keys.size(); ++i) {
            // Dumping the key as a JSON string adds the quotes and escapes any special characters
            // in it.
            out += pad + json::Json(keys[i]).dump() + ": ";
            Format(v.at(keys[i]), indent + 2, out);
            out += i + 1 < keys.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + "}";
    } else if (v.is_array() && !v.empty()) {
        // An array of plain values stays on one line whatever its length, as [0.0, 1.5, 2.0]. A
        // single object or array among the elements puts each element on its own line.
        const bool flat =
            std::none_of(v.begin(), v.end(), [](const json::Json& e) { return e.is_structured(); });
        if (flat) {
            out += "[";
            for (size_t i = 0; i < v.size(); ++i)
                out += (i ? ", " : "") + v[i].dump();
            out += "]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += pad;
            Format(v[i], indent + 2, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + "]";
    } else {
        // Plain values end up here, and so do empty containers, which print as {} or [].
        out += v.dump();
    }
}

} // namespace

SaveResult SaveObjects(std::span<GameObject* const> roots, const ComponentRegistry& registry,
                       const std::string& file, const SaveOptions& options) {
    SaveResult result;
    result.document = Writer(registry, file, options, result.errors).Write(roots);
    return result;
}

SaveResult SaveScene(const Scene& scene, const ComponentRegistry& registry, const std::string& file,
                     const SaveOptions& options) {
    std::vector<GameObject*> roots;
    for (const auto& r : scene.Roots())
        if (!r->DestroyPending())
            roots.push_back(r.get());
    return SaveObjects(roots, registry, file, options);
}

std::string FormatJson(const json::Json& document) {
    std::string out;
    Format(document, 0, out);
    out += "\n";
    return out;
}

bool WriteJsonFile(const std::filesystem::path& file, const json::Json& document, json::Error& error) {
    std::filesystem::path temp = file;
    // "level.json" is written as "level.json.writing" in the same folder, which keeps the later
    // rename within one file system.
    temp += ".writing";
    {
        std::ofstream os(temp, std::ios::binary | std::ios::trunc);
        os << FormatJson(document);
        // Flushing before the test brings out errors of buffered writes, such as a full disk. A
        // file that could not be opened is caught by the same test, as the stream has been in a
        // failed state since then.
        os.flush();
        if (!os) {
            error = {file.string(), "", "cannot be written"};
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    // The stream was closed by the end of the block above; Windows may refuse to rename a file
    // that is still open.
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = {file.string(), "", "cannot be replaced: " + ec.message()};
        // The message was already built from `ec`, so it can be reused here. The previous file is
        // still in place.
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace engine
