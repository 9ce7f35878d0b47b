/* getrandom(2), which emscripten's libc lacks, on getentropy (the browser's crypto.getRandomValues,
 * at most 256 bytes a call). */
#include <errno.h>
#include <stddef.h>
#include <sys/types.h>
#include <unistd.h>

ssize_t getrandom(void* buffer, size_t length, unsigned flags) {
    (void)flags;
    unsigned char* out = buffer;
    size_t done = 0;
    while (done < length) {
        const size_t take = length - done < 256 ? length - done : 256;
        if (getentropy(out + done, take) != 0)
            return done > 0 ? (ssize_t)done : -1;
        done += take;
    }
    return (ssize_t)done;
}
