// The configuration loader on any text, given as config/GameConfig.json (first byte even) or
// config/GameSettings.json (odd) beside the shipped other file: it loads or lists faults, each
// naming the file and what was expected.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>

#include "game/config/ConfigLoader.h"

namespace {

namespace fs = std::filesystem;

fs::path Dir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "bt-fuzz-config-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        fs::create_directories(fs::path(pattern) / "config");
        return fs::path(pattern);
    }();
    return dir;
}

bool Write(const fs::path& file, const char* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    return static_cast<bool>(out.flush());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const fs::path dir = Dir();
    const fs::path shipped = fs::path(BT_SOURCE_DIR) / "content";
    const bool config = data[0] % 2 == 0;
    const char* fuzzed = config ? CorvaneSDKSlim::kGameConfigFile : CorvaneSDKSlim::kGameSettingsFile;
    const char* other = config ? CorvaneSDKSlim::kGameSettingsFile : CorvaneSDKSlim::kGameConfigFile;
    // The two files must be in place before the loader is judged: a copy or write the machine
    // refused (a full or shared temporary folder) says nothing about the loader, so it is no finding.
    std::error_code ec;
    fs::copy_file(shipped / other, dir / other, fs::copy_options::overwrite_existing, ec);
    if (ec || !Write(dir / fuzzed, reinterpret_cast<const char*>(data) + 1, size - 1))
        return 0;
    const CorvaneSDKSlim::LoadedConfiguration loaded = CorvaneSDKSlim::LoadConfiguration(dir);
    if (!loaded.config || !loaded.settings)
        std::abort();
    for (const auto& e : loaded.errors)
        if (e.message.empty() || e.file.find(fuzzed) == std::string::npos) {
            // A fault names its file and says what; say which one did not, for the finding's log.
            std::fprintf(stderr, "config fuzz: fault of %s at %s: \"%s\"\n", e.file.c_str(), e.path.c_str(),
                         e.message.c_str());
            std::abort();
        }
    return 0;
}
