#pragma once
// The fields a type reads from content: name (exactly as the content spells it), C++ type (through
// its FieldCodec) and default (whatever a freshly constructed object holds). One description drives
// reading, validation and writing; component types and plain records use the same one.
//
//     registry.Register<Ball>([](engine::FieldList<Ball>& f) {
//         f.Add("m_Speed", &Ball::m_Speed).Range(0, 100);
//         f.Add("m_Target", &Ball::m_Target);
//     });
//
// A plain record (a struct held by a field) describes itself with a static member and is then a
// field type like any other:
//
//     struct HapticsData {
//         bool IsEnabled = true;
//         float Cooldown = 0.3f;
//         static void Fields(engine::FieldList<HapticsData>& f) {
//             f.Add("IsEnabled", &HapticsData::IsEnabled);
//             f.Add("Cooldown", &HapticsData::Cooldown);
//         }
//     };
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace engine {

// A value read from a file and kept, type-erased, until objects are built from it.
class StoredValue {
public:
    virtual ~StoredValue() = default;
};

template <class S>
struct StoredBox final : StoredValue {
    S value{};
};

class FieldInfo {
public:
    explicit FieldInfo(std::string name) : m_name(std::move(name)) {}
    virtual ~FieldInfo() = default;
    FieldInfo(const FieldInfo&) = delete;
    FieldInfo& operator=(const FieldInfo&) = delete;

    const std::string& Name() const { return m_name; }

    // nullptr when the value is not acceptable; the errors are on the cursor's list.
    virtual std::unique_ptr<StoredValue> Decode(const json::Cursor& at, DecodeContext& context) const = 0;
    // Writes a decoded value into the field of `object` (a pointer to the described type).
    virtual void Apply(const StoredValue& value, void* object, const LinkContext& link) const = 0;
    virtual json::Json Encode(const void* object, EncodeContext& context) const = 0;

private:
    std::string m_name;
};

namespace detail {
// A number as content writes it ("0.5", "-3").
template <class N>
std::string NumberText(N v) {
    EncodeContext quiet;
    return FieldCodec<N>::Encode(v, quiet).dump();
}
// The domain rules of numbers: what was expected, or empty when `v` holds.
template <class N>
std::string InRange(N v, N min, N max) {
    if (v >= min && v <= max)
        return {};
    return "expected a value from " + NumberText(min) + " to " + NumberText(max) + ", found " + NumberText(v);
}
template <class N>
std::string AtLeast(N v, N min) {
    if (v >= min)
        return {};
    return "expected a value of at least " + NumberText(min) + ", found " + NumberText(v);
}
template <class N>
std::string Above(N v, N min) {
    if (v > min)
        return {};
    return "expected a value above " + NumberText(min) + ", found " + NumberText(v);
}
} // namespace detail

template <class T, class V>
class MemberField final : public FieldInfo {
public:
    using Codec = FieldCodec<V>;
    using Stored = typename Codec::Stored;

    MemberField(std::string name, V T::*member) : FieldInfo(std::move(name)), m_member(member) {}

    // An extra rule on a read value; every rule added runs, so one value reports all its faults.
    // Either form:
    //   std::string(const Stored&)                     what was expected, or empty when it holds;
    //                                                  the fault is recorded at the field
    //   bool(const Stored&, const json::Cursor& at)    records its own faults at or below `at`
    //                                                  (an element of a list) and answers false
    template <class Rule>
    MemberField& Check(Rule rule) {
        if constexpr (std::is_invocable_r_v<bool, Rule&, const Stored&, const json::Cursor&>) {
            m_rules.emplace_back(std::move(rule));
        } else {
            static_assert(std::is_invocable_r_v<std::string, Rule&, const Stored&>,
                          "a rule takes the read value (and a cursor) and says what was expected");
            m_rules.emplace_back([rule = std::move(rule)](const Stored& v, const json::Cursor& at) {
                std::string expected = rule(v);
                if (expected.empty())
                    return true;
                at.Fail(expected);
                return false;
            });
        }
        return *this;
    }
    MemberField& Range(V min, V max) requires std::is_arithmetic_v<V> {
        return Check([min, max](const V& v) { return detail::InRange(v, min, max); });
    }
    MemberField& AtLeast(V min) requires std::is_arithmetic_v<V> {
        return Check([min](const V& v) { return detail::AtLeast(v, min); });
    }
    MemberField& Above(V min) requires std::is_arithmetic_v<V> {
        return Check([min](const V& v) { return detail::Above(v, min); });
    }
    // A text, list or map that must hold something.
    MemberField& NonEmpty() requires requires(const Stored& v) { v.empty(); }
    {
        return Check(
            [](const Stored& v) { return v.empty() ? std::string("expected a non-empty value") : ""; });
    }
    // Every element of a list of numbers at least `min`; each fault names its element.
    template <class E>
    MemberField& EachAtLeast(E min) requires std::is_same_v<V, std::vector<E>> && std::is_arithmetic_v<E> {
        return Check([min](const V& list, const json::Cursor& at) {
            bool ok = true;
            for (size_t i = 0; i < list.size(); ++i) {
                if (std::string expected = detail::AtLeast(list[i], min); !expected.empty()) {
                    at.At(i).Fail(expected);
                    ok = false;
                }
            }
            return ok;
        });
    }

    std::unique_ptr<StoredValue> Decode(const json::Cursor& at, DecodeContext& context) const override {
        auto box = std::make_unique<StoredBox<Stored>>();
        if (!Codec::Decode(at, box->value, context))
            return nullptr;
        bool ok = true;
        for (const auto& rule : m_rules)
            ok = rule(box->value, at) && ok;
        if (!ok)
            return nullptr;
        return box;
    }
    void Apply(const StoredValue& value, void* object, const LinkContext& link) const override {
        Codec::Materialize(static_cast<const StoredBox<Stored>&>(value).value,
                           static_cast<T*>(object)->*m_member, link);
    }
    json::Json Encode(const void* object, EncodeContext& context) const override {
        return Codec::Encode(static_cast<const T*>(object)->*m_member, context);
    }

private:
    V T::*m_member;
    std::vector<std::function<bool(const Stored&, const json::Cursor&)>> m_rules;
};

// A value reached through a getter and a setter rather than a member: the way engine components,
// whose state is private, describe their fields. Reading starts from the getter's value, so a record
// type keeps what the file leaves out.
template <class T, class V>
class PropertyField final : public FieldInfo {
public:
    using Codec = FieldCodec<V>;
    using Stored = typename Codec::Stored;
    using Getter = V (*)(const T&);
    using Setter = void (*)(T&, const V&);

    PropertyField(std::string name, Getter get, Setter set)
        : FieldInfo(std::move(name)), m_get(get), m_set(set) {}

    PropertyField& Check(std::function<std::string(const Stored&)> rule) {
        m_rule = std::move(rule);
        return *this;
    }
    PropertyField& Range(V min, V max) requires std::is_arithmetic_v<V> {
        return Check([min, max](const V& v) {
            if (v >= min && v <= max)
                return std::string();
            EncodeContext quiet;
            return "expected a value from " + Codec::Encode(min, quiet).dump() + " to " +
                   Codec::Encode(max, quiet).dump() + ", found " + Codec::Encode(v, quiet).dump();
        });
    }

    std::unique_ptr<StoredValue> Decode(const json::Cursor& at, DecodeContext& context) const override {
        auto box = std::make_unique<StoredBox<Stored>>();
        if (!Codec::Decode(at, box->value, context))
            return nullptr;
        if (m_rule) {
            if (std::string expected = m_rule(box->value); !expected.empty()) {
                at.Fail(expected);
                return nullptr;
            }
        }
        return box;
    }
    void Apply(const StoredValue& value, void* object, const LinkContext& link) const override {
        T& target = *static_cast<T*>(object);
        V v = m_get(target);
        Codec::Materialize(static_cast<const StoredBox<Stored>&>(value).value, v, link);
        m_set(target, v);
    }
    json::Json Encode(const void* object, EncodeContext& context) const override {
        return Codec::Encode(m_get(*static_cast<const T*>(object)), context);
    }

private:
    Getter m_get;
    Setter m_set;
    std::function<std::string(const Stored&)> m_rule;
};

// The fields of one type, in the order they were added (the order they are written in).
class FieldSet {
public:
    FieldSet() = default;
    FieldSet(FieldSet&&) = default;
    FieldSet& operator=(FieldSet&&) = default;

    const FieldInfo* Find(std::string_view name) const {
        for (const auto& f : m_fields)
            if (f->Name() == name)
                return f.get();
        return nullptr;
    }
    const std::vector<std::unique_ptr<FieldInfo>>& All() const { return m_fields; }
    // Mistakes in the description itself (a name added twice); the registry reports them.
    const std::vector<std::string>& Problems() const { return m_problems; }

protected:
    std::vector<std::unique_ptr<FieldInfo>> m_fields;
    std::vector<std::string> m_problems;
};

template <class T>
class FieldList : public FieldSet {
public:
    // `member` may belong to a base class of T (a manager's Singleton fields).
    template <class V, class C>
    requires std::is_base_of_v<C, T> MemberField<T, V>
    &Add(std::string name, V C::*member) {
        if (Find(name))
            m_problems.push_back("field \"" + name + "\" is described twice");
        auto field = std::make_unique<MemberField<T, V>>(std::move(name), static_cast<V T::*>(member));
        MemberField<T, V>& ref = *field;
        m_fields.push_back(std::move(field));
        return ref;
    }
    // A field read and written through accessors (captureless lambdas):
    //   f.Property<float>("radius", [](const SphereCollider& c) { return c.Radius(); },
    //                     [](SphereCollider& c, const float& v) { c.Radius(v); });
    template <class V>
    PropertyField<T, V>& Property(std::string name, typename PropertyField<T, V>::Getter get,
                                  typename PropertyField<T, V>::Setter set) {
        if (Find(name))
            m_problems.push_back("field \"" + name + "\" is described twice");
        auto field = std::make_unique<PropertyField<T, V>>(std::move(name), get, set);
        PropertyField<T, V>& ref = *field;
        m_fields.push_back(std::move(field));
        return ref;
    }
};

// A record value between reading and building: the fields the file set, in the order they are
// described.
struct RecordValues {
    std::vector<std::pair<const FieldInfo*, std::unique_ptr<StoredValue>>> values;
};

namespace detail {
// `label` names the record in messages (its kTypeName), or is empty.
bool DecodeRecord(const json::Cursor& at, const FieldSet& fields, std::string_view label, RecordValues& out,
                  DecodeContext& context);
json::Json EncodeRecord(const void* record, const FieldSet& fields, EncodeContext& context);
} // namespace detail

// Default-constructible rather than std::default_initializable: the latter also asks for `S{}`, which
// clang (the fuzz build) refuses for an aggregate whose base has a protected constructor (GameConfig).
template <class S>
concept DescribedRecord = std::is_class_v<S> && std::is_default_constructible_v<S> &&
    requires(FieldList<S>& f) {
    S::Fields(f);
};

// A record reads onto the value already in the field, so fields the file leaves out keep the
// default of the component that holds the record; a record is always written whole. A record with
// a member `void OnFieldsRead()` has it called once its read fields are in place (to derive values
// from them, such as writing a map's keys into its entries).
template <DescribedRecord S>
struct FieldCodec<S> {
    using Stored = RecordValues;

    static const FieldSet& Fields() {
        static const FieldList<S> fields = [] {
            FieldList<S> f;
            S::Fields(f);
            return f;
        }();
        return fields;
    }
    static bool Decode(const json::Cursor& at, RecordValues& out, DecodeContext& context) {
        std::string_view label;
        if constexpr (requires { S::kTypeName; })
            label = S::kTypeName;
        return detail::DecodeRecord(at, Fields(), label, out, context);
    }
    static void Materialize(const RecordValues& in, S& out, const LinkContext& link) {
        for (const auto& [field, value] : in.values)
            field->Apply(*value, &out, link);
        if constexpr (requires { out.OnFieldsRead(); })
            out.OnFieldsRead();
    }
    static json::Json Encode(const S& v, EncodeContext& context) {
        return detail::EncodeRecord(&v, Fields(), context);
    }
};

} // namespace engine
