#include "engine/physics/PhysicsComponents.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// The parameter only selects the overload by enum type; its value is not used. The strings are
// what content files contain, so renaming one breaks existing content.
constexpr auto EnumNames(PhysicMaterialCombine) {
    using enum PhysicMaterialCombine;
    return std::array{EnumName{Average, "Average"}, EnumName{Minimum, "Minimum"},
                      EnumName{Multiply, "Multiply"}, EnumName{Maximum, "Maximum"}};
}

namespace {

// Described as a record through a stand-in with the same members, so the material reads like any
// other record (fields left out keep the collider's current values).
struct PhysicMaterialRecord {
    // The member order must match PhysicMaterial, because From and To fill the structs by
    // position. Swapping bounciness and friction in one of them would still compile and silently
    // exchange the values.
    float bounciness = 0;
    float friction = 0.6f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    static void Fields(FieldList<PhysicMaterialRecord>& f) {
        f.Add("bounciness", &PhysicMaterialRecord::bounciness).Range(0.0f, 1.0f);
        f.Add("friction", &PhysicMaterialRecord::friction).Range(0.0f, 100.0f);
        f.Add("frictionCombine", &PhysicMaterialRecord::frictionCombine);
        f.Add("bounceCombine", &PhysicMaterialRecord::bounceCombine);
    }
    static PhysicMaterialRecord From(const PhysicMaterial& m) {
        return {m.bounciness, m.friction, m.frictionCombine, m.bounceCombine};
    }
    PhysicMaterial To() const { return {bounciness, friction, frictionCombine, bounceCombine}; }
};

// The six single-axis flags must stay first: Encode walks only indices 0 to 5. The combined names
// after them are accepted when reading but not written.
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

template <>
struct FieldCodec<RigidbodyConstraints> : PlainCodec<RigidbodyConstraints> {
    // Collects the flags in a local set and assigns `out` only if every entry was valid, so a bad
    // array leaves the previous constraints untouched. An empty array is valid and clears them to
    // None.
    static bool Decode(const json::Cursor& at, RigidbodyConstraints& out, DecodeContext&) {
        if (!at.Node().is_array()) {
            at.Fail("expected an array of constraint names, found " + json::TypeName(at.Node()));
            return false;
        }
        RigidbodyConstraints set = RigidbodyConstraints::None;
        bool ok = true;
        for (size_t i = 0; i < at.Node().size(); ++i) {
            std::string name;
            // Goes on after a bad entry, so that one pass still checks the rest of the array.
            if (!at.At(i).Read(name)) {
                ok = false;
                continue;
            }
            bool found = false;
            for (const auto& [n, flag] : kConstraintNames)
                if (n == name) {
                    // Names add up: "FreezePositionX" and "FreezeRotationZ" together set both
                    // flags, in whichever order they are listed.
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
        if (ok)
            out = set;
        return ok;
    }
    // Writes one name per frozen axis, in table order. A set read from a combined name therefore
    // comes back as single-axis names, and None becomes an empty array.
    static json::Json Encode(const RigidbodyConstraints& v, EncodeContext&) {
        json::Json out = json::Json::array();
        for (size_t i = 0; i < 6; ++i) // the single-axis flags
            if (HasConstraint(v, kConstraintNames[i].second))
                out.push_back(std::string(kConstraintNames[i].first));
        return out;
    }
};

namespace {

// C is the concrete collider type, so the same three fields can be added to each collider's own
// field list. The `template` keyword is required in the calls because the type of `f` depends on
// C.
template <class C>
void ColliderFields(FieldList<C>& f) {
    f.template Property<bool>(
        "isTrigger", [](const C& c) { return c.IsTrigger(); }, [](C& c, const bool& v) { c.IsTrigger(v); });
    // The setter replaces the whole material at once. Fields left out of the content can keep
    // their values only because the getter hands over all four current ones.
    f.template Property<PhysicMaterialRecord>(
        "material", [](const C& c) { return PhysicMaterialRecord::From(c.Material()); },
        [](C& c, const PhysicMaterialRecord& v) { c.Material(v.To()); });
    f.template Property<Vec3>(
        "centre", [](const C& c) { return c.Centre(); }, [](C& c, const Vec3& v) { c.Centre(v); });
}

} // namespace

void RegisterPhysicsComponents(ComponentRegistry& r) {
    r.Register<Rigidbody>([](FieldList<Rigidbody>& f) {
        // The lower bound stays above zero because Bullet treats a mass of zero as a static body.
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
        f.Property<Vec3>(
             "size", [](const BoxCollider& c) { return c.Size(); },
             [](BoxCollider& c, const Vec3& v) { c.Size(v); })
            .Check([](const Vec3& v) {
                // Zero is accepted on an axis, so (1, 0, 2) passes while (1, -1, 2) gets the
                // message. A NaN component is refused too, since it fails the comparison.
                return v.x >= 0 && v.y >= 0 && v.z >= 0 ? std::string()
                                                        : std::string("expected no negative size");
            });
        ColliderFields(f);
    });
}

} // namespace engine
