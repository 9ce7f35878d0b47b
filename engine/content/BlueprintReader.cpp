// Reading a scene or template document into a Blueprint, checking everything on the way. Reading
// goes on after a fault, so one load reports every fault of the file.
#include <string_view>

#include "engine/content/Blueprint.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// Fills a Blueprint in two steps: a recursive walk that appends objects in pre-order and collects
// reference paths, then Resolve, which turns those paths into indices. A fault is added to the
// error list and the walk goes on, so the output may be incomplete; Blueprint::Read throws it away
// if the list has grown. The reader keeps references to its registry, file name, error list and
// output, so they must outlive it, and one reader serves one document.
class BlueprintReader {
public:
    BlueprintReader(const ComponentRegistry& registry, const std::string& file,
                    std::vector<json::Error>& errors, Blueprint& out)
        : m_registry(registry), m_file(file), m_errors(errors), m_out(out) {}

    void Read(const json::Json& document) {
        m_out.m_file = m_file;
        const json::Cursor top(document, m_file, m_errors);
        if (!top.Node().is_object()) {
            top.Fail("expected an object with \"objects\", found " + json::TypeName(top.Node()));
            return;
        }
        top.ExpectObject({"version", "objects"});
        if (top.Has("version")) {
            const json::Cursor at = top.Child("version");
            int version = 0;
            // A file without a version passes. After a wrong version the rest is still read, so
            // its other faults are listed too.
            if (at.Read(version) && version != 1)
                at.Fail("expected version 1, found " + std::to_string(version));
        }
        if (!top.Has("objects")) {
            top.Fail("missing \"objects\" (the list of top objects)");
            return;
        }
        ForEach(top.Child("objects"), "objects", [&](const json::Cursor& at) { ReadObject(at, -1); });
        // Has to wait for the whole walk, since a path may name an object that comes later in the
        // file than the field holding it.
        Resolve();
    }

private:
    // Hands each element over as a cursor of its own, so faults name the element and not just the
    // array. An empty array is accepted and gives no calls.
    template <class F>
    void ForEach(const json::Cursor& at, const char* what, F&& each) {
        if (!at.Node().is_array()) {
            at.Fail(std::string("expected an array of ") + what + ", found " + json::TypeName(at.Node()));
            return;
        }
        for (size_t i = 0; i < at.Node().size(); ++i)
            each(at.At(i));
    }

    // Appends the object first and its children after it. This gives the pre-order that Build
    // needs to find parents and Resolve needs to find the end of a subtree.
    void ReadObject(const json::Cursor& at, int parent) {
        if (!at.Node().is_object()) {
            at.Fail("expected an object, found " + json::TypeName(at.Node()));
            return;
        }
        std::vector<std::string> known{"name",      "tag",      "layer",     "active",
                                       "transform", "children", "components"};
        // Section keys come from the registry, so a newly registered section is accepted here
        // without a change.
        for (const auto& s : m_registry.Sections())
            known.push_back(s.key);
        at.ExpectObject(known);

        ObjectBlueprint node;
        node.parent = parent;
        node.jsonPath = at.Path();
        // An object with a missing or bad name still goes into the list, so its components and
        // children are checked as well.
        if (at.Has("name"))
            at.Child("name").Read(node.name);
        else
            at.Fail("missing \"name\" (every object has one)");
        if (at.Has("tag"))
            at.Child("tag").Read(node.tag);
        if (at.Has("layer")) {
            const json::Cursor layer = at.Child("layer");
            int value = 0;
            // Read into a local first, so a bad number never reaches the node: 31 is stored, 32 is
            // a fault.
            if (layer.Read(value)) {
                if (value < 0 || value > 31)
                    layer.Fail("expected a layer number from 0 to 31, found " + std::to_string(value));
                else
                    node.layer = value;
            }
        }
        if (at.Has("active"))
            at.Child("active").Read(node.active);
        if (at.Has("transform"))
            ReadTransform(at.Child("transform"), node);
        // Sections are taken in registry order, whatever their order in the file, and come before
        // the "components" array. Build adds components in this same order.
        for (const auto& s : m_registry.Sections()) {
            if (!at.Has(s.key))
                continue;
            ComponentBlueprint c;
            c.type = s.type;
            // A slash separates the parts of a JSON pointer, so a key that contains one must be
            // escaped to stay a single part.
            c.jsonPath = at.Path() + "/" + json::EscapePointerToken(s.key);
            ReadFields(at.Child(s.key), c);
            node.components.push_back(std::move(c));
        }
        if (at.Has("components"))
            ForEach(at.Child("components"), "components",
                    [&](const json::Cursor& c) { ReadComponent(c, node); });

        // Counted before the node is moved from. Build reserves its component list by this total.
        m_out.m_componentCount += node.components.size();
        // The index the node is about to get: with three objects in the list it is 3, and its
        // children get 3 as their parent. Children receive an index rather than a reference,
        // because the list may reallocate as they are appended.
        const int index = static_cast<int>(m_out.m_objects.size());
        m_out.m_objects.push_back(std::move(node));
        if (at.Has("children"))
            ForEach(at.Child("children"), "objects", [&](const json::Cursor& c) { ReadObject(c, index); });
    }

    void ReadTransform(const json::Cursor& at, ObjectBlueprint& node) {
        // Unknown keys alone don't stop the reading, so the known ones are still checked; only a
        // value that isn't an object does.
        if (!at.ExpectObject({"position", "rotation", "scale"}) && !at.Node().is_object())
            return;
        // Made without a reference list, since position, rotation and scale hold no references.
        DecodeContext plain;
        if (at.Has("position"))
            FieldCodec<Vec3>::Decode(at.Child("position"), node.position, plain);
        if (at.Has("rotation"))
            FieldCodec<Quat>::Decode(at.Child("rotation"), node.rotation, plain);
        if (at.Has("scale"))
            FieldCodec<Vec3>::Decode(at.Child("scale"), node.scale, plain);
    }

    // A component is kept only once its type is known, because the type decides which fields exist
    // and how they decode. Without one its fields go unchecked.
    void ReadComponent(const json::Cursor& at, ObjectBlueprint& node) {
        if (!at.Node().is_object()) {
            at.Fail("expected a component object {\"type\": ..., \"fields\": {...}}, found " +
                    json::TypeName(at.Node()));
            return;
        }
        at.ExpectObject({"type", "enabled", "fields"});
        ComponentBlueprint c;
        c.jsonPath = at.Path();
        if (!at.Has("type")) {
            at.Fail("missing \"type\" (a registered component type name)");
            return;
        }
        const json::Cursor typeAt = at.Child("type");
        std::string typeName;
        if (!typeAt.Read(typeName))
            return;
        c.type = m_registry.Find(typeName);
        if (!c.type) {
            typeAt.Fail("unknown component type \"" + typeName + "\"");
            return;
        }
        if (at.Has("enabled"))
            at.Child("enabled").Read(c.enabled);
        if (at.Has("fields"))
            ReadFields(at.Child("fields"), c);
        // Reached without "fields" too; such a component is built with its defaults.
        node.components.push_back(std::move(c));
    }

    // The caller must have set c.type, which is used here for the messages and for finding fields.
    void ReadFields(const json::Cursor& at, ComponentBlueprint& c) {
        if (!at.Node().is_object()) {
            at.Fail("expected an object of " + c.type->Name() + " fields, found " +
                    json::TypeName(at.Node()));
            return;
        }
        // Reference paths met while decoding are added to the blueprint's own list, which Resolve
        // works through at the end.
        DecodeContext context(m_out.m_references);
        for (const auto& [key, value] : at.Node().items()) {
            (void)value;
            const json::Cursor item = at.Child(key);
            const FieldInfo* field = c.type->Fields().Find(key);
            if (!field) {
                item.Fail("unknown field \"" + key + "\" of " + c.type->Name());
                continue;
            }
            // A value that can't be decoded leaves its field out, and the next key is still read.
            if (auto stored = field->Decode(item, context))
                c.fields.push_back({field, std::move(stored)});
        }
    }

    // Turns every reference path into the index of the object it names, checking component types.
    void Resolve() {
        // Take Ball (0), its children Icon (1) and Text (2), then Floor (3). For "Ball/Text" the
        // first round searches from 0 and sets at to 0; the second searches from 1, passes Icon
        // and stops at 2.
        const auto& objects = m_out.m_objects;
        for (PendingReference& ref : m_out.m_references) {
            int at = -1; // the object reached so far; -1 is the file's top
            std::string_view rest = ref.path;
            bool found = true;
            while (found && !rest.empty()) {
                const size_t slash = rest.find('/');
                const std::string_view part = rest.substr(0, slash);
                // The last part leaves rest empty, which ends the walk. A trailing slash does the
                // same, so "Ball/" reaches the same object as "Ball".
                rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
                found = false;
                // Children follow their parent in pre-order; the first match in child order wins,
                // as FindChild does.
                for (size_t i = static_cast<size_t>(at + 1); i < objects.size(); ++i) {
                    // Inside the subtree no parent index is below at, so the first lower one marks
                    // its end. Deeper descendants have a higher parent index and are passed over.
                    // At the top level there is no such end, and the whole list is searched.
                    if (at >= 0 && objects[i].parent < at)
                        break; // left the subtree of `at`
                    if (objects[i].parent == at && objects[i].name == part) {
                        at = static_cast<int>(i);
                        found = true;
                        break;
                    }
                }
            }
            // An empty path skips the loop with found still true; the test for at below 0 turns it
            // into a fault.
            if (!found || at < 0) {
                Fail(ref, "reference \"" + ref.path + "\" names no object of this file");
                continue;
            }
            // Without a check the reference may name any object. Otherwise one component of the
            // target must pass it, tried on the type's default instance because no live component
            // exists yet.
            if (ref.accepts) {
                bool has = false;
                for (const ComponentBlueprint& c : objects[static_cast<size_t>(at)].components)
                    has = has || ref.accepts(c.type->Defaults());
                if (!has) {
                    Fail(ref, "reference \"" + ref.path + "\" names an object without a " +
                                  std::string(ref.componentType) + " component");
                    continue;
                }
            }
            // An index into m_objects, which Build pairs with the objects it has made.
            ref.node = at;
        }
    }

    // The cursors of the walk are gone by now, so the fault uses the JSON path kept with the
    // reference.
    void Fail(const PendingReference& ref, std::string message) {
        m_errors.push_back({m_file, ref.jsonPath, std::move(message)});
    }

    const ComponentRegistry& m_registry;
    const std::string& m_file;
    std::vector<json::Error>& m_errors;
    Blueprint& m_out;
};

std::optional<Blueprint> Blueprint::Read(const json::Json& document, const std::string& file,
                                         const ComponentRegistry& registry,
                                         std::vector<json::Error>& errors) {
    // The caller's list may hold faults of other files; only those added from here on make this
    // document fail.
    const size_t before = errors.size();
    Blueprint out;
    BlueprintReader(registry, file, errors, out).Read(document);
    if (errors.size() != before)
        return std::nullopt;
    return out;
}

} // namespace engine
