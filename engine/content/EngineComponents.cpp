/*
 * Describes engine components to a ComponentRegistry as named fields, so that JSON content can set
 * them and be written from them. A component field here is a getter and a setter on the live
 * object, some with a range or a check. Values with no direct JSON form pass through a codec
 * (meshes, constraint sets) or through a plain record converted by From and To. The enum tables
 * and codec specialisations stand above the registrations because the field templates instantiated
 * there need them declared first. RegisterEngineComponents is the entry point that the rest
 * serves.
 */
#include "engine/content/EngineComponents.h"

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/camera/DollyCart.h"
#include "engine/camera/RailPath.h"
#include "engine/content/AssetLibrary.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/MaterialCodec.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplinePath.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// The parameter has no name because its type alone selects the overload. The return type is
// deduced from the body, so this definition has to stay above the first code that uses it.
constexpr auto EnumNames(ParticleShapeType) {
    return std::array{EnumName{ParticleShapeType::Cone, "Cone"},
                      EnumName{ParticleShapeType::Sphere, "Sphere"}};
}

// These strings are the spelling used in content files for frictionCombine and bounceCombine, so
// changing one breaks files that already use it. The size of the array follows from the entries,
// so a new enumerator needs just one more pair here.
constexpr auto EnumNames(PhysicMaterialCombine) {
    using enum PhysicMaterialCombine;
    return std::array{EnumName{Average, "Average"}, EnumName{Minimum, "Minimum"},
                      EnumName{Multiply, "Multiply"}, EnumName{Maximum, "Maximum"}};
}

namespace {

// Described as a record through a stand-in with the same members, so the material reads like any
// other record (fields left out keep the collider's current values).
struct PhysicMaterialRecord {
    // From and To fill their results by position, so the order of these four members matters.
    // Swapping the two floats, or the two combine rules, would still compile and would silently
    // exchange their values.
    float bounciness = 0;
    float friction = 0.6f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // The ranges apply to values as content gives them: a bounciness of 1.5 lies outside, while a
    // friction of 1.5 is within bounds.
    static void Fields(FieldList<PhysicMaterialRecord>& f) {
        f.Add("bounciness", &PhysicMaterialRecord::bounciness).Range(0.0f, 1.0f);
        f.Add("friction", &PhysicMaterialRecord::friction).Range(0.0f, 100.0f);
        f.Add("frictionCombine", &PhysicMaterialRecord::frictionCombine);
        f.Add("bounceCombine", &PhysicMaterialRecord::bounceCombine);
    }
    static PhysicMaterialRecord From(const PhysicMaterial& m) {
        return {m.bounciness, m.friction, m.frictionCombine, m.bounceCombine};
    }
    // Relies on PhysicMaterial taking its values in the same order as the record: bounciness,
    // friction, then the friction rule before the bounce rule.
    PhysicMaterial To() const { return {bounciness, friction, frictionCombine, bounceCombine}; }
};

// One colour stop of a gradient. Time is a position from 0 to 1 along the gradient, not seconds,
// so a stop halfway is written as 0.5 whatever the lifetime of the particle or trail.
struct ColorKeyRecord {
    Color color;
    float time = 0;
    static void Fields(FieldList<ColorKeyRecord>& f) {
        f.Add("color", &ColorKeyRecord::color);
        f.Add("time", &ColorKeyRecord::time).Range(0.0f, 1.0f);
    }
};
// Opacity has its own stops, separate from colour, so the two lists in a gradient may differ in
// length and in times. A key that leaves out alpha starts from 1, fully opaque.
struct AlphaKeyRecord {
    float alpha = 1;
    float time = 0;
    static void Fields(FieldList<AlphaKeyRecord>& f) {
        f.Add("alpha", &AlphaKeyRecord::alpha).Range(0.0f, 1.0f);
        f.Add("time", &AlphaKeyRecord::time).Range(0.0f, 1.0f);
    }
};
// Content form of a Gradient. Both components that carry a gradient use it, so a change to these
// fields alters the format of particle systems and trails alike.
struct GradientRecord {
    std::vector<ColorKeyRecord> colorKeys;
    std::vector<AlphaKeyRecord> alphaKeys;
    static void Fields(FieldList<GradientRecord>& f) {
        f.Add("colorKeys", &GradientRecord::colorKeys);
        f.Add("alphaKeys", &GradientRecord::alphaKeys);
    }
    static GradientRecord From(const Gradient& g) {
        GradientRecord r;
        for (const auto& k : g.ColorKeys())
            r.colorKeys.push_back({k.color, k.time});
        for (const auto& k : g.AlphaKeys())
            r.alphaKeys.push_back({k.alpha, k.time});
        return r;
    }
    // Copies the keys in the order they were listed, without sorting or adding any. Empty lists
    // are handed on as empty vectors, so what a gradient without keys looks like is up to Gradient
    // itself.
    Gradient To() const {
        std::vector<GradientColorKey> c;
        std::vector<GradientAlphaKey> a;
        for (const auto& k : colorKeys)
            c.push_back({k.color, k.time});
        for (const auto& k : alphaKeys)
            a.push_back({k.alpha, k.time});
        return Gradient(std::move(c), std::move(a));
    }
};

// The built-in shapes, one shared mesh each, so every renderer of a shape draws in one batch.
const std::map<std::string, std::shared_ptr<Mesh>, std::less<>>& BuiltInMeshes() {
    // Built on the first call and kept for the rest of the run. The codec below recognises a mesh
    // by its pointer, so the map has to hand out the same objects each time. The std::less<>
    // comparator allows lookup by string types other than std::string without building a
    // temporary.
    static const std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes = {
        {"Sphere", Mesh::Sphere()}, {"Box", Mesh::Box()},   {"Cylinder", Mesh::Cylinder()},
        {"Tube", Mesh::Tube()},     {"Quad", Mesh::Quad()},
    };
    return meshes;
}

// Builds the list of shapes for the error message from the map itself, so a newly added shape
// shows up without further edits. The map is sorted by name, which gives "Box", "Cylinder",
// "Quad", "Sphere", "Tube".
std::string MeshNames() {
    std::string out;
    for (const auto& [name, mesh] : BuiltInMeshes()) {
        (void)mesh;
        // The first name gets just an opening quote and later ones a comma before it, so no
        // separator is left at either end.
        out += (out.empty() ? "\"" : ", \"") + name + "\"";
    }
    return out;
}

// The order carries meaning: the six single-axis flags must stay first, because Encode walks
// indexes 0 to 5 and skips the combined names after them. Decode accepts all nine. A new combined
// name belongs at the end.
constexpr std::array<std::pair<std::string_view, RigidbodyConstraints>, 9> kConstraintNames{{
    {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
    {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
    {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
    {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
    {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
    {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
    {"FreezePosition", RigidbodyConstraints::FreezePosition},
    {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
    {"FreezeAll", RigidbodyConstraints::FreezeAll},
}};

} // namespace

// Reads and writes a mesh as the name of a built-in shape. An explicit specialisation has to sit
// in a namespace enclosing the primary template, which is why the unnamed namespace is closed
// before it and opened again afterwards.
template <>
struct FieldCodec<std::shared_ptr<Mesh>> : PlainCodec<std::shared_ptr<Mesh>> {
    static bool Decode(const json::Cursor& at, std::shared_ptr<Mesh>& out, DecodeContext&) {
        std::string name;
        if (!at.Read(name))
            return false;
        // The match is exact and case-sensitive: "Sphere" is found, "sphere" is reported together
        // with the list of known shapes. On failure out keeps what it held.
        auto it = BuiltInMeshes().find(name);
        if (it == BuiltInMeshes().end()) {
            at.Fail("expected one of the shapes " + MeshNames() + ", found \"" + name + "\"");
            return false;
        }
        // Shares the map's mesh rather than copying it. This keeps renderers of one shape on one
        // object and lets Encode find the name again later.
        out = it->second;
        return true;
    }
    static json::Json Encode(const std::shared_ptr<Mesh>& v, EncodeContext& c) {
        if (!v)
            return nullptr;
        // Compares pointers, not geometry. A mesh with the same vertices but held as another
        // object does not count as built-in and falls through to the failure below.
        for (const auto& [name, mesh] : BuiltInMeshes())
            if (mesh == v)
                return name;
        c.Fail("a mesh that is none of the built-in shapes cannot be written; written as null");
        return nullptr;
    }
};

// Reads a set of constraints from an array of names and writes it back as one. The names are
// combined with a bitwise or, so their order is irrelevant and a repeated or overlapping name does
// no harm.
template <>
struct FieldCodec<RigidbodyConstraints> : PlainCodec<RigidbodyConstraints> {
    static bool Decode(const json::Cursor& at, RigidbodyConstraints& out, DecodeContext&) {
        if (!at.Node().is_array()) {
            at.Fail("expected an array of constraint names, found " + json::TypeName(at.Node()));
            return false;
        }
        // Starts from None rather than from the current value, so a list replaces the earlier
        // constraints instead of adding to them. An empty array is valid and clears them all.
        RigidbodyConstraints set = RigidbodyConstraints::None;
        bool ok = true;
        for (size_t i = 0; i < at.Node().size(); ++i) {
            std::string name;
            // A faulty entry marks the whole list as failed, but the loop goes on, so one pass
            // reports every bad entry at its own index.
            if (!at.At(i).Read(name)) {
                ok = false;
                continue;
            }
            bool found = false;
            for (const auto& [n, flag] : kConstraintNames)
                if (n == name) {
                    set = set | flag;
                    found = true;
                }
            if (!found) {
                at.At(i).Fail(
                    "expected a constraint such as \"FreezePositionZ\" or \"FreezeRotation\", found \"" +
                    name + "\"");
                ok = false;
            }
        }
        // Written only when all entries were good. With ["FreezePositionX", "Freeze"] the first
        // flag is collected in set, the second entry fails, and out stays as it was instead of
        // holding half the list.
        if (ok)
            out = set;
        return ok;
    }
    // The result follows the table, not the file it came from: ["FreezeRotationX",
    // "FreezePositionZ"] comes back as ["FreezePositionZ", "FreezeRotationX"]. Combined names are
    // not written, since the single axes express them. No constraints gives an empty array, which
    // Decode accepts.
    static json::Json Encode(const RigidbodyConstraints& v, EncodeContext&) {
        json::Json out = json::Json::array();
        for (size_t i = 0; i < 6; ++i) // the single-axis flags
            if (HasConstraint(v, kConstraintNames[i].second))
                out.push_back(std::string(kConstraintNames[i].first));
        return out;
    }
};

namespace {

// Fields common to both collider types, added after each one's own dimensions. C needs no shared
// base class here, just getters and setters called IsTrigger, Material and Centre.
template <class C>
void ColliderFields(FieldList<C>& f) {
    // The word template is required because the type of f depends on C; without it the compiler
    // would read the following < as a comparison.
    f.template Property<bool>(
        "isTrigger", [](const C& c) { return c.IsTrigger(); }, [](C& c, const bool& v) { c.IsTrigger(v); });
    // The getter turns the collider's present material into a record and the setter puts back a
    // whole material. Changing friction alone therefore still passes all four values through From
    // and To.
    f.template Property<PhysicMaterialRecord>(
        "material", [](const C& c) { return PhysicMaterialRecord::From(c.Material()); },
        [](C& c, const PhysicMaterialRecord& v) { c.Material(v.To()); });
    f.template Property<Vec3>(
        "centre", [](const C& c) { return c.Centre(); }, [](C& c, const Vec3& v) { c.Centre(v); });
}

} // namespace

namespace {

// Content form of one burst. From and back are positional again, time before count, and an entry
// that leaves out count gets 30.
struct ParticleBurstRecord {
    float time = 0;
    int count = 30;
    static void Fields(FieldList<ParticleBurstRecord>& f) {
        f.Add("time", &ParticleBurstRecord::time).Range(0.0f, 1e4f);
        f.Add("count", &ParticleBurstRecord::count).Range(0, 100000);
    }
};

// Fills the getter's side of the "bursts" property; the setter there does the reverse conversion
// inline.
std::vector<ParticleBurstRecord> BurstRecords(const std::vector<ParticleBurst>& bursts) {
    std::vector<ParticleBurstRecord> out;
    for (const ParticleBurst& b : bursts)
        out.push_back({b.time, b.count});
    return out;
}

// Pooled effects (tap, platform pop) are templates, so their systems read from content.
void RegisterParticleSystem(ComponentRegistry& r) {
    using PS = ParticleSystem;
    // Main, Shape and Emission give access to groups of settings inside the system, and the
    // setters assign straight into them. In content the groups are flattened, so shape fields
    // carry a prefix: Shape().angle is "shapeAngle".
    r.Register<PS>([](FieldList<PS>& f) {
        f.Property<float>(
             "duration", [](const PS& p) { return p.Main().duration; },
             [](PS& p, const float& v) { p.Main().duration = v; })
            .Range(0.0f, 1e4f);
        f.Property<bool>(
            "loop", [](const PS& p) { return p.Main().loop; },
            [](PS& p, const bool& v) { p.Main().loop = v; });
        f.Property<bool>(
            "playOnAwake", [](const PS& p) { return p.Main().playOnAwake; },
            [](PS& p, const bool& v) { p.Main().playOnAwake = v; });
        f.Property<float>(
             "startDelay", [](const PS& p) { return p.Main().startDelay; },
             [](PS& p, const float& v) { p.Main().startDelay = v; })
            .Range(0.0f, 1e4f);
        f.Property<float>(
             "startLifetime", [](const PS& p) { return p.Main().startLifetime; },
             [](PS& p, const float& v) { p.Main().startLifetime = v; })
            .Range(0.0f, 1e4f);
        f.Property<float>(
            "startSpeed", [](const PS& p) { return p.Main().startSpeed; },
            [](PS& p, const float& v) { p.Main().startSpeed = v; });
        f.Property<bool>(
            "startSize3D", [](const PS& p) { return p.Main().startSize3D; },
            [](PS& p, const bool& v) { p.Main().startSize3D = v; });
        f.Property<Vec3>(
            "startSize", [](const PS& p) { return p.Main().startSize; },
            [](PS& p, const Vec3& v) { p.Main().startSize = v; });
        f.Property<Color>(
            "startColor", [](const PS& p) { return p.Main().startColor; },
            [](PS& p, const Color& v) { p.Main().startColor = v; });
        f.Property<float>(
            "gravityModifier", [](const PS& p) { return p.Main().gravityModifier; },
            [](PS& p, const float& v) { p.Main().gravityModifier = v; });
        // Shares its upper bound of 100000 with the count of a burst, so the largest burst content
        // may ask for still fits the largest maxParticles it may set.
        f.Property<int>(
             "maxParticles", [](const PS& p) { return p.Main().maxParticles; },
             [](PS& p, const int& v) { p.Main().maxParticles = v; })
            .Range(0, 100000);
        // Read and written by name through the EnumNames overload at the top, so content says
        // "Cone" or "Sphere" rather than a number.
        f.Property<ParticleShapeType>(
            "shapeType", [](const PS& p) { return p.Shape().shapeType; },
            [](PS& p, const ParticleShapeType& v) { p.Shape().shapeType = v; });
        f.Property<Vec3>(
            "shapePosition", [](const PS& p) { return p.Shape().position; },
            [](PS& p, const Vec3& v) { p.Shape().position = v; });
        f.Property<float>(
             "shapeAngle", [](const PS& p) { return p.Shape().angle; },
             [](PS& p, const float& v) { p.Shape().angle = v; })
            .Range(0.0f, 90.0f);
        f.Property<float>(
             "shapeRadius", [](const PS& p) { return p.Shape().radius; },
             [](PS& p, const float& v) { p.Shape().radius = v; })
            .Range(0.0f, 1e4f);
        f.Property<float>(
             "rateOverTime", [](const PS& p) { return p.Emission().rateOverTime; },
             [](PS& p, const float& v) { p.Emission().rateOverTime = v; })
            .Range(0.0f, 1e5f);
        f.Property<std::vector<ParticleBurstRecord>>(
            "bursts", [](const PS& p) { return BurstRecords(p.Emission().bursts); },
            [](PS& p, const std::vector<ParticleBurstRecord>& v) {
                // Clearing first makes the list a replacement. Without it, bursts already on the
                // system would remain and the new ones would be added behind them; with it, an
                // empty list removes them all.
                p.Emission().bursts.clear();
                for (const ParticleBurstRecord& b : v)
                    p.Emission().bursts.push_back({b.time, b.count});
            });
        // Kept apart from the gradient below: setting "colorOverLifetime" does not touch this
        // flag, so content that wants the effect should state both.
        f.Property<bool>(
            "colorOverLifetimeEnabled", [](const PS& p) { return p.ColorOverLifetimeEnabled(); },
            [](PS& p, const bool& v) { p.ColorOverLifetimeEnabled(v); });
        // Replaces the whole gradient by assigning through the reference the accessor returns; the
        // trail's "colorGradient" uses a setter call for the same purpose.
        f.Property<GradientRecord>(
            "colorOverLifetime", [](const PS& p) { return GradientRecord::From(p.ColorOverLifetime()); },
            [](PS& p, const GradientRecord& v) { p.ColorOverLifetime() = v.To(); });
        // Goes through the codec in MaterialCodec.h, so the value is an asset path or null, and a
        // path can be resolved only while an AssetLibrary is current.
        f.Property<std::shared_ptr<Material>>(
            "material", [](const PS& p) { return p.RendererMaterial(); },
            [](PS& p, const std::shared_ptr<Material>& v) { p.RendererMaterial(v); });
    });
}

} // namespace

// Registers each component type with its field description, directly or through a helper. The
// strings are the content format itself, so renaming one means changing the files that use it. The
// captureless lambdas hold no state and work purely on the component they are given.
void RegisterEngineComponents(ComponentRegistry& r) {
    r.Register<Rigidbody>([](FieldList<Rigidbody>& f) {
        // The lower bound is above zero, so a mass of 0 is out of range. A body meant not to be
        // moved by forces is described with "isKinematic" instead.
        f.Property<float>(
             "mass", [](const Rigidbody& b) { return b.Mass(); },
             [](Rigidbody& b, const float& v) { b.Mass(v); })
            .Range(1e-4f, 1e6f);
        f.Property<float>(
             "drag", [](const Rigidbody& b) { return b.Drag(); },
             [](Rigidbody& b, const float& v) { b.Drag(v); })
            .Range(0.0f, 1.0f);
        f.Property<float>(
             "angularDrag", [](const Rigidbody& b) { return b.AngularDrag(); },
             [](Rigidbody& b, const float& v) { b.AngularDrag(v); })
            .Range(0.0f, 1.0f);
        f.Property<bool>(
            "isKinematic", [](const Rigidbody& b) { return b.IsKinematic(); },
            [](Rigidbody& b, const bool& v) { b.IsKinematic(v); });
        f.Property<bool>(
            "useGravity", [](const Rigidbody& b) { return b.UseGravity(); },
            [](Rigidbody& b, const bool& v) { b.UseGravity(v); });
        // Uses the constraint codec above, so the setter receives the complete set at once and
        // replaces the previous one.
        f.Property<RigidbodyConstraints>(
            "constraints", [](const Rigidbody& b) { return b.Constraints(); },
            [](Rigidbody& b, const RigidbodyConstraints& v) { b.Constraints(v); });
    });
    r.Register<SphereCollider>([](FieldList<SphereCollider>& f) {
        f.Property<float>(
             "radius", [](const SphereCollider& c) { return c.Radius(); },
             [](SphereCollider& c, const float& v) { c.Radius(v); })
            .Range(0.0f, 1e4f);
        ColliderFields(f);
    });
    r.Register<BoxCollider>([](FieldList<BoxCollider>& f) {
        // Range serves single numbers here, so the vector gets a Check instead. It returns an
        // empty text to accept and a message to refuse: (1, 0, 2) passes because zero is allowed,
        // (1, -0.5, 2) does not. A NaN component is refused too, as its comparison with 0 is
        // false.
        f.Property<Vec3>(
             "size", [](const BoxCollider& c) { return c.Size(); },
             [](BoxCollider& c, const Vec3& v) { c.Size(v); })
            .Check([](const Vec3& v) {
                return v.x >= 0 && v.y >= 0 && v.z >= 0 ? std::string()
                                                        : std::string("expected no negative size");
            });
        ColliderFields(f);
    });
    r.Register<MeshRenderer>([](FieldList<MeshRenderer>& f) {
        // Takes a shape name through the mesh codec, so renderers naming the same shape end up
        // holding the same mesh object.
        f.Property<std::shared_ptr<Mesh>>(
            "mesh", [](const MeshRenderer& m) { return m.SharedMesh(); },
            [](MeshRenderer& m, const std::shared_ptr<Mesh>& v) { m.SharedMesh(v); });
        f.Property<std::shared_ptr<Material>>(
            "material", [](const MeshRenderer& m) { return m.SharedMaterial(); },
            [](MeshRenderer& m, const std::shared_ptr<Material>& v) { m.SharedMaterial(v); });
    });
    r.Register<Outline>([](FieldList<Outline>& f) {
        f.Property<Color>(
            "color", [](const Outline& o) { return o.OutlineColor(); },
            [](Outline& o, const Color& v) { o.OutlineColor(v); });
    });
    r.Register<TrailRenderer>([](FieldList<TrailRenderer>& f) {
        f.Property<bool>(
            "emitting", [](const TrailRenderer& t) { return t.Emitting(); },
            [](TrailRenderer& t, const bool& v) { t.Emitting(v); });
        f.Property<float>(
             "time", [](const TrailRenderer& t) { return t.Time(); },
             [](TrailRenderer& t, const float& v) { t.Time(v); })
            .Range(0.0f, 60.0f);
        f.Property<float>(
            "startWidth", [](const TrailRenderer& t) { return t.StartWidth(); },
            [](TrailRenderer& t, const float& v) { t.StartWidth(v); });
        f.Property<float>(
            "endWidth", [](const TrailRenderer& t) { return t.EndWidth(); },
            [](TrailRenderer& t, const float& v) { t.EndWidth(v); });
        f.Property<float>(
            "minVertexDistance", [](const TrailRenderer& t) { return t.MinVertexDistance(); },
            [](TrailRenderer& t, const float& v) { t.MinVertexDistance(v); });
        // The getter copies the trail's keys into a record and the setter hands over a newly built
        // Gradient, so an edit to one key replaces the whole gradient.
        f.Property<GradientRecord>(
            "colorGradient", [](const TrailRenderer& t) { return GradientRecord::From(t.ColorGradient()); },
            [](TrailRenderer& t, const GradientRecord& v) { t.ColorGradient(v.To()); });
        f.Property<std::shared_ptr<Material>>(
            "material", [](const TrailRenderer& t) { return t.SharedMaterial(); },
            [](TrailRenderer& t, const std::shared_ptr<Material>& v) { t.SharedMaterial(v); });
    });
    RegisterParticleSystem(r);
    r.Register<TextMesh>([](FieldList<TextMesh>& f) {
        f.Property<std::string>(
            "text", [](const TextMesh& t) { return t.Text(); },
            [](TextMesh& t, const std::string& v) { t.Text(v); });
        // The look of the text sits in Style(), and these setters write into it directly, whereas
        // the text itself goes through a setter of TextMesh.
        f.Property<float>(
             "fontSize", [](const TextMesh& t) { return t.Style().fontSize; },
             [](TextMesh& t, const float& v) { t.Style().fontSize = v; })
            .Range(0.0f, 1e4f);
        f.Property<Color>(
            "color", [](const TextMesh& t) { return t.Style().color; },
            [](TextMesh& t, const Color& v) { t.Style().color = v; });
        f.Property<Color>(
            "outlineColor", [](const TextMesh& t) { return t.Style().outlineColor; },
            [](TextMesh& t, const Color& v) { t.Style().outlineColor = v; });
        f.Property<float>(
            "outlineWidth", [](const TextMesh& t) { return t.Style().outlineWidth; },
            [](TextMesh& t, const float& v) { t.Style().outlineWidth = v; });
        f.Property<bool>(
            "bold", [](const TextMesh& t) { return t.Style().bold; },
            [](TextMesh& t, const bool& v) { t.Style().bold = v; });
    });
    r.Register<Camera>([](FieldList<Camera>& f) {
        f.Property<bool>(
            "orthographic", [](const Camera& c) { return c.Orthographic(); },
            [](Camera& c, const bool& v) { c.Orthographic(v); });
        f.Property<float>(
            "fieldOfView", [](const Camera& c) { return c.FieldOfView(); },
            [](Camera& c, const float& v) { c.FieldOfView(v); });
        f.Property<float>(
            "orthographicSize", [](const Camera& c) { return c.OrthographicSize(); },
            [](Camera& c, const float& v) { c.OrthographicSize(v); });
        f.Property<float>(
            "nearClipPlane", [](const Camera& c) { return c.NearClipPlane(); },
            [](Camera& c, const float& v) { c.NearClipPlane(v); });
        f.Property<float>(
            "farClipPlane", [](const Camera& c) { return c.FarClipPlane(); },
            [](Camera& c, const float& v) { c.FarClipPlane(v); });
    });
    // These four types describe their own fields, so their Fields function is passed where the
    // others pass a lambda. A field is added to them in the class, not here.
    r.Register<SplinePath>(&SplinePath::Fields);
    r.Register<RailPath>(&RailPath::Fields);
    r.Register<DollyCart>(&DollyCart::Fields);
    r.Register<SplineFollower>(&SplineFollower::Fields);
    // Hands the same registry on, so one call to this function covers the UI components as well.
    RegisterUiComponents(r);
}

} // namespace engine
