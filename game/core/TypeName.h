#pragma once
// The fully qualified C++ name of a type ("CorvaneSDKSlim::GameManager"), taken from the compiler
// so it can never drift from the code.
#include <string_view>

// Outside the game's namespace on purpose: the compiler names T relative to the enclosing namespace.
namespace bt_type_name {

template <class T>
constexpr std::string_view Of() {
    std::string_view s = __PRETTY_FUNCTION__;
    const auto start = s.find("T = ") + 4;
    const auto end = s.find_first_of(";]", start);
    return s.substr(start, end - start);
}

} // namespace bt_type_name

namespace CorvaneSDKSlim {

template <class T>
constexpr std::string_view FullTypeName() {
    return bt_type_name::Of<T>();
}

} // namespace CorvaneSDKSlim
