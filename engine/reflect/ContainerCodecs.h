/*
 * Carries containers through both stages of reading, and back to JSON, by handing each element to
 * the codec of its own type, so containers can nest. Decode checks the JSON shape and gathers the
 * elements' Stored forms; Materialize later builds the real values with the link context, which
 * lets references inside a container wait for their targets. In lists, maps and arrays a bad
 * element does not end the loop, so one read can report several faults. Their output may then be
 * partly filled, and is meaningful only when Decode returned true.
 */
#pragma once
// Codecs of the containers a field may be: lists, maps keyed by text or by an enum's names,
// optional values and fixed-size arrays, of any field type. Included by FieldCodec.h.
#include <array>
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/FieldCodec.h"

namespace engine {

// A refused item is skipped rather than replaced: if the second of three fails, `out` holds two
// items, the third now at index 1, and the result is false. Positions therefore match the file
// only after a successful Decode.
template <class X>
struct FieldCodec<std::vector<X>> {
    using Item = FieldCodec<X>;
    using Stored = std::vector<typename Item::Stored>;

    static bool Decode(const json::Cursor& at, Stored& out, DecodeContext& context) {
        if (!at.Node().is_array()) {
            at.Fail("expected an array, found " + json::TypeName(at.Node()));
            return false;
        }
        out.clear();
        out.reserve(at.Node().size());
        bool ok = true;
        for (size_t i = 0; i < at.Node().size(); ++i) {
            typename Item::Stored item{};
            if (Item::Decode(at.At(i), item, context))
                out.push_back(std::move(item));
            else
                ok = false;
        }
        return ok;
    }
    static void Materialize(const Stored& in, std::vector<X>& out, const LinkContext& link) {
        out.clear();
        out.reserve(in.size());
        for (const auto& item : in) {
            // Built in a local first, so X must be default-constructible, and a codec that leaves
            // part of the value alone starts from X's defaults, not from the previous item.
            X value{};
            Item::Materialize(item, value, link);
            out.push_back(std::move(value));
        }
    }
    static json::Json Encode(const std::vector<X>& v, EncodeContext& c) {
        json::Json out = json::Json::array();
        for (const X& item : v)
            out.push_back(Item::Encode(item, c));
        return out;
    }
};

// A flag enum also counts as a NamedEnum, but as a key it is matched by one member's name, not by
// a list of flags.
template <class K>
concept MapKeyType = std::same_as<K, std::string> || NamedEnum<K>;

namespace detail {
// How a map key is read from and written as a JSON object key.
template <MapKeyType K>
struct MapKey;
template <>
struct MapKey<std::string> {
    static bool Decode(const json::Cursor&, const std::string& text, std::string& out) {
        out = text;
        return true;
    }
    static std::string Encode(const std::string& key, EncodeContext&) { return key; }
};
// An enum key is a member's name: {"Default": {...}, "Override": {...}}.
template <NamedEnum K>
struct MapKey<K> {
    // The match is exact, including case. The list of accepted names is put together only after
    // the search fails, and `key` text is reported through the entry's own cursor, so the error
    // points at that entry.
    static bool Decode(const json::Cursor& entry, const std::string& text, K& out) {
        static constexpr auto kTable = EnumNames(K{});
        for (const auto& [value, name] : kTable) {
            if (name == text) {
                out = value;
                return true;
            }
        }
        std::string expected;
        // The separator depends on whether the text is still empty: members Default and Override
        // give "Default", "Override" in quotes, with no leading comma.
        for (const auto& [value, name] : kTable)
            expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        entry.Fail("unknown key \"" + text + "\", expected one of " + expected);
        return false;
    }
    static std::string Encode(const K& key, EncodeContext& c) {
        if (const std::string_view* name = NameOf(key))
            return std::string(*name);
        // A JSON object key has to be text, so null, which the enum value codec writes in this
        // case, is not possible here. The number keeps the entry in the output, but Decode looks
        // for names only, hence the recorded error.
        c.Fail("key " + std::to_string(static_cast<long long>(key)) + " has no name; written by number");
        return std::to_string(static_cast<long long>(key));
    }
};
} // namespace detail

// A map written as a JSON object: text keys as they are, enum keys by their members' names.
template <MapKeyType K, class X, class Compare>
struct FieldCodec<std::map<K, X, Compare>> {
    using Item = FieldCodec<X>;
    using Stored = std::map<K, typename Item::Stored, Compare>;

    // The key is decoded before the value, and a bad key skips its value, so faults inside that
    // value are not reported until the key is right. If two texts give keys that Compare holds
    // equal, emplace keeps the entry met first.
    static bool Decode(const json::Cursor& at, Stored& out, DecodeContext& context) {
        if (!at.Node().is_object()) {
            at.Fail("expected an object, found " + json::TypeName(at.Node()));
            return false;
        }
        out.clear();
        bool ok = true;
        for (const auto& [text, value] : at.Node().items()) {
            (void)value;
            const json::Cursor entry = at.Child(text);
            K key{};
            typename Item::Stored item{};
            if (!detail::MapKey<K>::Decode(entry, text, key))
                ok = false;
            else if (Item::Decode(entry, item, context))
                out.emplace(std::move(key), std::move(item));
            else
                ok = false;
        }
        return ok;
    }
    static void Materialize(const Stored& in, std::map<K, X, Compare>& out, const LinkContext& link) {
        out.clear();
        for (const auto& [key, item] : in) {
            X value{};
            Item::Materialize(item, value, link);
            out.emplace(key, std::move(value));
        }
    }
    static json::Json Encode(const std::map<K, X, Compare>& v, EncodeContext& c) {
        json::Json out = json::Json::object();
        for (const auto& [key, item] : v)
            out[detail::MapKey<K>::Encode(key, c)] = Item::Encode(item, c);
        return out;
    }
};

// A value that may be absent: null, or the value's own form. A field left out of a record keeps
// its default, so null is only needed to clear a default that holds a value.
template <class X>
struct FieldCodec<std::optional<X>> {
    using Item = FieldCodec<X>;
    using Stored = std::optional<typename Item::Stored>;

    // Null is consumed here and never reaches the item's codec, so an optional reference written
    // as null becomes absent rather than a present reference to nothing. When the item is refused,
    // `out` keeps what it held.
    static bool Decode(const json::Cursor& at, Stored& out, DecodeContext& context) {
        if (at.Node().is_null()) {
            out.reset();
            return true;
        }
        typename Item::Stored item{};
        if (!Item::Decode(at, item, context))
            return false;
        out = std::move(item);
        return true;
    }
    static void Materialize(const Stored& in, std::optional<X>& out, const LinkContext& link) {
        if (!in) {
            out.reset();
            return;
        }
        X value{};
        Item::Materialize(*in, value, link);
        out = std::move(value);
    }
    static json::Json Encode(const std::optional<X>& v, EncodeContext& c) {
        return v ? Item::Encode(*v, c) : json::Json(nullptr);
    }
};

// Exactly N values: [a, b] for a pair of integers.
template <class X, size_t N>
struct FieldCodec<std::array<X, N>> {
    using Item = FieldCodec<X>;
    using Stored = std::array<typename Item::Stored, N>;

    // The length is checked before any element is touched, so a wrong count leaves `out` as it
    // was. After that elements are decoded in place, and a failure can leave new and old ones
    // mixed.
    static bool Decode(const json::Cursor& at, Stored& out, DecodeContext& context) {
        if (!detail::ExpectArrayOf(at, N, "values"))
            return false;
        bool ok = true;
        // Decode stands to the left of `&& ok` on purpose: the other way round, the first failure
        // would short-circuit the rest and hide their errors.
        for (size_t i = 0; i < N; ++i)
            ok = Item::Decode(at.At(i), out[i], context) && ok;
        return ok;
    }
    // Both arrays have N elements by type, so values are written straight into the existing ones,
    // with no clearing or temporary.
    static void Materialize(const Stored& in, std::array<X, N>& out, const LinkContext& link) {
        for (size_t i = 0; i < N; ++i)
            Item::Materialize(in[i], out[i], link);
    }
    static json::Json Encode(const std::array<X, N>& v, EncodeContext& c) {
        json::Json out = json::Json::array();
        for (const X& item : v)
            out.push_back(Item::Encode(item, c));
        return out;
    }
};

} // namespace engine
