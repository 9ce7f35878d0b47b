#pragma once
// Object references in content files: a field of type Ref<GameObject> names an object of the same
// file by its path from the file's top ("Ball/Value Root/Text"); a Ref<T> of a component type names
// an object that has a T, and takes its first T. null means no reference. Paths are checked when
// the file is read and turned into indices, so building many copies never looks a name up.
#include <type_traits>

#include "engine/reflect/FieldCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace detail {
inline json::Json EncodeReference(const GameObject* target, EncodeContext& c) {
    return target ? c.Reference(target, target->Name()) : json::Json(nullptr);
}

template <class T>
constexpr std::string_view ComponentLabel() {
    if constexpr (requires { T::kTypeName; })
        return T::kTypeName;
    else
        return "component";
}
} // namespace detail

template <>
struct FieldCodec<Ref<GameObject>> {
    using Stored = RefSlot;
    static bool Decode(const json::Cursor& at, RefSlot& out, DecodeContext& context) {
        return detail::DecodeReference(at, out, context, {}, nullptr);
    }
    static void Materialize(const RefSlot& in, Ref<GameObject>& out, const LinkContext& link) {
        out = link.Target(in.reference);
    }
    static json::Json Encode(const Ref<GameObject>& v, EncodeContext& c) {
        return detail::EncodeReference(v.Get(), c);
    }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldCodec<Ref<T>> {
    using Stored = RefSlot;
    static bool Decode(const json::Cursor& at, RefSlot& out, DecodeContext& context) {
        return detail::DecodeReference(
            at, out, context, detail::ComponentLabel<T>(),
            +[](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }
    static void Materialize(const RefSlot& in, Ref<T>& out, const LinkContext& link) {
        GameObject* target = link.Target(in.reference);
        out = target ? target->GetComponent<T>() : nullptr;
    }
    static json::Json Encode(const Ref<T>& v, EncodeContext& c) {
        T* target = v.Get();
        if (!target)
            return nullptr;
        // A path names an object; reading takes that object's first T, so only that one can be named.
        if (target->gameObject().template GetComponent<T>() != target) {
            c.Fail("the referenced " + std::string(detail::ComponentLabel<T>()) +
                   " is not the first of its kind on its object; written as null");
            return nullptr;
        }
        return detail::EncodeReference(&target->gameObject(), c);
    }
};

} // namespace engine
