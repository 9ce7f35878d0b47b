// The prefs value texts (the save inspector's `set`, the listing): a parsed int or float prints as
// text that parses back to the same value.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsValueText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto i = engine::ParsePrefsInt(text)) {
        if (engine::ParsePrefsInt(std::to_string(*i)) != i)
            std::abort();
    }
    if (const auto f = engine::ParsePrefsFloat(text)) {
        const auto back = engine::ParsePrefsFloat(engine::FormatPrefsFloat(*f));
        if (!back ||
            (std::isnan(*f) ? !std::isnan(*back) : *back != *f || std::signbit(*back) != std::signbit(*f)))
            std::abort();
    }
    return 0;
}
