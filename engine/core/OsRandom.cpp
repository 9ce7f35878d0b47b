/*
 * Fills a buffer by calling getrandom until it is full, and hands whatever is still missing to
 * /dev/urandom once the call fails for a reason other than a signal.
 */
#include "engine/core/OsRandom.h"

#include <cerrno>
#include <cstdio>

#include <sys/random.h>

namespace engine {
namespace {

bool FromUrandom(unsigned char* out, std::size_t size) {
    std::FILE* file = std::fopen("/dev/urandom", "rb");
    if (!file)
        return false;
    const bool ok = std::fread(out, 1, size, file) == size;
    std::fclose(file);
    return ok;
}

} // namespace

bool OsRandomBytes(void* out, std::size_t size) {
    auto* bytes = static_cast<unsigned char*>(out);
    std::size_t filled = 0;
    while (filled < size) {
        // The kernel may deliver fewer bytes than asked, and a signal may interrupt the wait
        // (EINTR); both cases go round again and continue at `filled`.
        const ssize_t got = getrandom(bytes + filled, size - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            // A kernel without the call (ENOSYS) or a sandbox that refuses it.
            return FromUrandom(bytes + filled, size - filled);
        }
    }
    return true;
}

} // namespace engine
