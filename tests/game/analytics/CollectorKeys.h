#pragma once
// The keys the local collector of the tests expects; they sign nothing outside the tests.
namespace bt_test {

inline constexpr const char* kCollectorGameKey = "5c6bcb5402204249437fb5a7a80a4959";
inline constexpr const char* kCollectorSecretKey = "testsecretonlyforthelocalcollector000000";

} // namespace bt_test
