#pragma once
// Declarative descriptions of the configuration records: each record lists its fields once, as
// name -> member plus an optional domain check, and one generic reader fills the record from JSON
// over the values it already holds. A field that the JSON leaves out keeps its value; an unknown
// field, a wrong type or a value out of its domain is an error naming the file, the JSON path and
// what was expected. Every fault of a file is reported, not only the first.
//
// JSON forms: bool, int and float as JSON numbers and booleans; strings; vectors, pairs and colours
// as arrays of numbers ([x, y, z], [r, g, b, a] in 0..1); enums by member name ("OutBack"), flag
// sets as arrays of member names; curves as arrays of keys {"time", "value", "inTangent",
// "outTangent"} in ascending time; assets as content paths; layer masks as arrays of layer numbers;
// lists as arrays; maps keyed by enum as objects keyed by member name; records as objects.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "game/core/ConfigTypes.h"

namespace CorvaneSDKSlim::config {

using engine::json::Cursor;

// Specialise with `static constexpr std::pair<std::string_view, E> kMembers[]` (and
// `static constexpr bool kFlags = true` for a flag set) to read an enum by name.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::kMembers;
};

template <class E>
constexpr bool IsFlags() {
    if constexpr (requires { EnumNames<E>::kFlags; })
        return EnumNames<E>::kFlags;
    else
        return false;
}

template <NamedEnum E>
std::string_view EnumName(E value) {
    for (const auto& [name, v] : EnumNames<E>::kMembers)
        if (v == value)
            return name;
    return {};
}

template <NamedEnum E>
std::string EnumChoices() {
    std::string s;
    for (const auto& [name, v] : EnumNames<E>::kMembers) {
        (void)v;
        s += (s.empty() ? "" : ", ") + std::string(name);
    }
    return s;
}

template <NamedEnum E>
bool EnumFromName(std::string_view name, E& out) {
    for (const auto& [n, v] : EnumNames<E>::kMembers) {
        if (n == name) {
            out = v;
            return true;
        }
    }
    return false;
}

// A domain check on a field's value; it records its own error at the cursor and answers false.
template <class M>
using Check = std::function<bool(const M&, const Cursor&)>;

template <class T>
std::string ShowNumber(T v) {
    if constexpr (std::is_floating_point_v<T>)
        return engine::json::Json(static_cast<double>(v)).dump();
    else
        return std::to_string(v);
}

template <class M>
Check<M> AtLeast(M min) {
    return [min](const M& v, const Cursor& c) {
        if (v >= min)
            return true;
        c.Fail("expected a value of at least " + ShowNumber(min) + ", found " + ShowNumber(v));
        return false;
    };
}

template <class M>
Check<M> Above(M min) {
    return [min](const M& v, const Cursor& c) {
        if (v > min)
            return true;
        c.Fail("expected a value above " + ShowNumber(min) + ", found " + ShowNumber(v));
        return false;
    };
}

template <class M>
Check<M> InRange(M lo, M hi) {
    return [lo, hi](const M& v, const Cursor& c) {
        if (v >= lo && v <= hi)
            return true;
        c.Fail("expected a value from " + ShowNumber(lo) + " to " + ShowNumber(hi) + ", found " +
               ShowNumber(v));
        return false;
    };
}

// Every element of a list at least `min`; the error names the element's own path.
template <class E>
Check<std::vector<E>> EachAtLeast(E min) {
    return [min](const std::vector<E>& v, const Cursor& c) {
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i)
            ok = AtLeast(min)(v[i], c.At(i)) && ok;
        return ok;
    };
}

template <class M>
Check<M> NonEmpty() {
    return [](const M& v, const Cursor& c) {
        if (!v.empty())
            return true;
        c.Fail("expected a non-empty value");
        return false;
    };
}

// Both checks, reporting both faults.
template <class M>
Check<M> All(Check<M> a, Check<M> b) {
    return [a, b](const M& v, const Cursor& c) {
        const bool first = a(v, c);
        return b(v, c) && first;
    };
}

template <class T>
bool ReadValue(const Cursor& c, T& out);

template <class R>
class Schema {
public:
    struct Entry {
        std::string name;
        std::function<void(R&, const Cursor&)> read;
    };

    // `member` may belong to a base of R: derived records list their bases' fields too.
    template <class M, class C>
    Schema& Field(std::string name, M C::*member, Check<M> check = {}) {
        static_assert(std::is_base_of_v<C, R>, "the member must belong to the record or a base of it");
        m_entries.push_back({std::move(name), [member, check](R& r, const Cursor& c) {
                                 M value = r.*member;
                                 const size_t before = c.Errors().size();
                                 if (!ReadValue(c, value) || c.Errors().size() != before)
                                     return;
                                 if (check && !check(value, c))
                                     return;
                                 r.*member = std::move(value);
                             }});
        return *this;
    }

    // Every field of a base record's schema.
    template <class B>
    Schema& Include(const Schema<B>& base) {
        static_assert(std::is_base_of_v<B, R>);
        for (const auto& e : base.Entries())
            m_entries.push_back({e.name, [read = e.read](R& r, const Cursor& c) { read(r, c); }});
        return *this;
    }

    const std::vector<Entry>& Entries() const { return m_entries; }

    // Reads an object over `r`. Answers false when the object added an error.
    bool Read(R& r, const Cursor& c) const {
        const size_t before = c.Errors().size();
        std::vector<std::string> names;
        names.reserve(m_entries.size());
        for (const auto& e : m_entries)
            names.push_back(e.name);
        if (!c.Node().is_object()) {
            c.ExpectObject(names);
            return false;
        }
        c.ExpectObject(names);
        for (const auto& e : m_entries)
            if (c.Has(e.name))
                e.read(r, c.Child(e.name));
        return c.Errors().size() == before;
    }

private:
    std::vector<Entry> m_entries;
};

template <class T>
concept Record = requires {
    T::Fields();
};

template <class T>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};

inline bool ReadFloats(const Cursor& c, float* out, size_t n, const char* what) {
    if (!c.Node().is_array() || c.Node().size() != n) {
        c.Fail(std::string("expected ") + what + ", found " +
               (c.Node().is_array() ? "an array of " + std::to_string(c.Node().size())
                                    : engine::json::TypeName(c.Node())));
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < n; ++i)
        ok = c.At(i).Read(out[i]) && ok;
    return ok;
}

const Schema<AnimationCurve::Key>& CurveKeyFields();

template <class T>
bool ReadValue(const Cursor& c, T& out) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string>) {
        return c.Read(out);
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return ReadFloats(c, &out.x, 2, "an array of 2 numbers");
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return ReadFloats(c, &out.x, 3, "an array of 3 numbers");
    } else if constexpr (std::is_same_v<T, Color>) {
        float v[4] = {out.r, out.g, out.b, out.a};
        if (!ReadFloats(c, v, 4, "an array of 4 numbers (r, g, b, a)"))
            return false;
        for (size_t i = 0; i < 4; ++i) {
            if (v[i] < 0 || v[i] > 1) {
                c.At(i).Fail("expected a colour channel from 0 to 1, found " + ShowNumber(v[i]));
                return false;
            }
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    } else if constexpr (std::is_same_v<T, IntPair>) {
        if (!c.Node().is_array() || c.Node().size() != 2) {
            c.Fail("expected an array of 2 integers, found " + engine::json::TypeName(c.Node()));
            return false;
        }
        IntPair p;
        const bool ok = c.At(0).Read(p.x) & c.At(1).Read(p.y);
        if (ok)
            out = p;
        return ok;
    } else if constexpr (std::is_same_v<T, AssetRef>) {
        return c.Read(out.path);
    } else if constexpr (std::is_same_v<T, LayerMask>) {
        if (!c.Node().is_array()) {
            c.Fail("expected an array of layer numbers, found " + engine::json::TypeName(c.Node()));
            return false;
        }
        LayerMask mask;
        bool ok = true;
        for (size_t i = 0; i < c.Node().size(); ++i) {
            int layer = 0;
            if (!c.At(i).Read(layer)) {
                ok = false;
            } else if (layer < 0 || layer > 31) {
                c.At(i).Fail("expected a layer from 0 to 31, found " + std::to_string(layer));
                ok = false;
            } else {
                mask.value |= 1u << layer;
            }
        }
        if (ok)
            out = mask;
        return ok;
    } else if constexpr (std::is_same_v<T, AnimationCurve>) {
        std::vector<AnimationCurve::Key> keys;
        if (!c.Node().is_array()) {
            c.Fail("expected an array of curve keys, found " + engine::json::TypeName(c.Node()));
            return false;
        }
        bool ok = true;
        for (size_t i = 0; i < c.Node().size(); ++i) {
            AnimationCurve::Key k;
            ok = CurveKeyFields().Read(k, c.At(i)) && ok;
            if (ok && !keys.empty() && k.time <= keys.back().time) {
                c.At(i).Child("time").Fail("expected keys in ascending time, found " + ShowNumber(k.time) +
                                           " after " + ShowNumber(keys.back().time));
                ok = false;
            }
            keys.push_back(k);
        }
        if (ok)
            out.keys = std::move(keys);
        return ok;
    } else if constexpr (NamedEnum<T>) {
        if constexpr (IsFlags<T>()) {
            if (!c.Node().is_array()) {
                c.Fail("expected an array of flag names (" + EnumChoices<T>() + "), found " +
                       engine::json::TypeName(c.Node()));
                return false;
            }
            using U = std::underlying_type_t<T>;
            U bits = 0;
            bool ok = true;
            for (size_t i = 0; i < c.Node().size(); ++i) {
                std::string name;
                T flag{};
                if (!c.At(i).Read(name)) {
                    ok = false;
                } else if (!EnumFromName(name, flag)) {
                    c.At(i).Fail("expected one of " + EnumChoices<T>() + ", found \"" + name + "\"");
                    ok = false;
                } else {
                    bits = static_cast<U>(bits | static_cast<U>(flag));
                }
            }
            if (ok)
                out = static_cast<T>(bits);
            return ok;
        } else {
            std::string name;
            if (!c.Node().is_string()) {
                c.Fail("expected one of " + EnumChoices<T>() + ", found " + engine::json::TypeName(c.Node()));
                return false;
            }
            c.Read(name);
            if (!EnumFromName(name, out)) {
                c.Fail("expected one of " + EnumChoices<T>() + ", found \"" + name + "\"");
                return false;
            }
            return true;
        }
    } else if constexpr (IsVector<T>::value) {
        if (!c.Node().is_array()) {
            c.Fail("expected an array, found " + engine::json::TypeName(c.Node()));
            return false;
        }
        T list;
        bool ok = true;
        for (size_t i = 0; i < c.Node().size(); ++i) {
            typename T::value_type item{};
            ok = ReadValue(c.At(i), item) && ok;
            list.push_back(std::move(item));
        }
        if (ok)
            out = std::move(list);
        return ok;
    } else if constexpr (IsMap<T>::value) {
        using K = typename T::key_type;
        static_assert(NamedEnum<K>, "configuration maps are keyed by an enum");
        if (!c.Node().is_object()) {
            c.Fail("expected an object keyed by " + EnumChoices<K>() + ", found " +
                   engine::json::TypeName(c.Node()));
            return false;
        }
        T map;
        bool ok = true;
        for (const auto& [name, value] : c.Node().items()) {
            (void)value;
            K key{};
            const Cursor entry = c.Child(name);
            if (!EnumFromName(name, key)) {
                entry.Fail("unknown key \"" + name + "\", expected one of " + EnumChoices<K>());
                ok = false;
                continue;
            }
            typename T::mapped_type item{};
            ok = ReadValue(entry, item) && ok;
            map[key] = std::move(item);
        }
        if (ok)
            out = std::move(map);
        return ok;
    } else if constexpr (Record<T>) {
        const bool ok = T::Fields().Read(out, c);
        if constexpr (requires { out.onValueChanged(); })
            out.onValueChanged();
        return ok;
    } else {
        static_assert(!sizeof(T), "no JSON form for this field type");
    }
}

} // namespace CorvaneSDKSlim::config
