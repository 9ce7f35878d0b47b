#pragma once
// The names of the MAX service's error codes, as its debugging tools show them ("NoFill" for 204).
#include <string>

namespace CorvaneSDKSlim {

// The code's name; a code the service does not name reads as its decimal number.
std::string MAXErrorCodeName(int i_Code);

} // namespace CorvaneSDKSlim
