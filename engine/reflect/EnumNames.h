#pragma once
// Enums are written in content files by name. An enum gets its names by a function found through
// argument-dependent lookup, declared next to the enum in the enum's own namespace:
//
//     enum class eBallState { PipePositioning = 0, ReleaseReady = 1 };
//     constexpr auto EnumNames(eBallState) {
//         using enum eBallState;
//         return std::array{engine::EnumName{PipePositioning, "PipePositioning"},
//                           engine::EnumName{ReleaseReady, "ReleaseReady"}};
//     }
//
// A lookup function rather than a run-time table: an enum field without names fails to compile
// instead of failing at load, and there is no registration order to get wrong.
//
// An enum whose members are bits, and whose values are any combination of them, says so with a
// second function beside its names; content then writes a value as the list of its flags' names:
//
//     enum class eCameraZoomType { Dolly = 1, Ortho = 2, Perspective = 4 };
//     constexpr bool IsFlagEnum(eCameraZoomType) { return true; }
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};
// Spelled out for compilers without class template argument deduction for aggregates (clang
// before 17, which the fuzz build uses).
template <class E>
EnumName(E, const char*) -> EnumName<E>;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames(E{});
};

template <class E>
concept FlagEnum = NamedEnum<E> && requires {
    requires IsFlagEnum(E{});
};

// The name of a value, or nullptr for a value the table does not list.
template <NamedEnum E>
const std::string_view* NameOf(E value) {
    static constexpr auto kTable = EnumNames(E{});
    for (const auto& entry : kTable)
        if (entry.value == value)
            return &entry.name;
    return nullptr;
}

} // namespace engine
