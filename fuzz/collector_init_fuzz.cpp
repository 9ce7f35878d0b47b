// The collector's init reply on any bytes: read into an answer or a reason, never an exception,
// and a clock offset only within its bound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/analytics/CollectorReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const CorvaneSDKSlim::InitAnswer a = CorvaneSDKSlim::ReadInitAnswer(body, 1'700'000'000);
    if (!a.ok && a.why.empty())
        std::abort();
    if (a.offsetSeconds && !CorvaneSDKSlim::IsPlausibleClockOffset(*a.offsetSeconds))
        std::abort();
    return 0;
}
