// The saved platform pose parser on any text a save can hold: it accepts a record or says what is
// wrong, and an accepted pose writes out and reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/storage/TransformData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto pose = CorvaneSDKSlim::TransformData::FromJson(text, problem);
    if (!pose) {
        if (problem.empty())
            std::abort(); // a refusal must say why
        return 0;
    }
    const auto json = pose->ToJson();
    if (!json)
        std::abort(); // an accepted pose is finite, so it can be written
    const auto again = CorvaneSDKSlim::TransformData::FromJson(*json, problem);
    if (!again || !(*again == *pose))
        std::abort();
    return 0;
}
