#pragma once
// The fully qualified C++ name of a type ("CorvaneSDKSlim::GameManager"), taken from the compiler
// so it can never drift from the code.
#include <string_view>

namespace CorvaneSDKSlim {

template <class T>
constexpr std::string_view FullTypeName() {
    std::string_view s = __PRETTY_FUNCTION__;
    const auto start = s.find("T = ") + 4;
    const auto end = s.find_first_of(";]", start);
    return s.substr(start, end - start);
}

} // namespace CorvaneSDKSlim
