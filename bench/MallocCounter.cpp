/*
 * Defines the C allocation functions over glibc's, so that each successful or failed request
 * passes through Count before it is forwarded. Count raises a running total and then calls the
 * installed hook, if there is one, with the requested size. Callers read the total twice and
 * subtract, since nothing resets it.
 */
#include "bench/MallocCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define BT_BENCH_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BT_BENCH_SANITIZED 1
#endif

namespace {
std::atomic<std::size_t> g_count{0};
std::atomic<bt_bench::MallocHook> g_hook{nullptr};
// Stops a hook that allocates from calling itself without end. Being per thread, it does not
// silence the hook for other threads meanwhile. The hook's own allocations still raise g_count.
thread_local bool t_inHook = false;

// Not inlined: the allocation-site report skips a fixed number of frames.
[[gnu::noinline]] void Count(std::size_t size) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    const auto hook = g_hook.load(std::memory_order_relaxed);
    if (hook && !t_inHook) {
        t_inHook = true;
        hook(size);
        t_inHook = false;
    }
}
} // namespace

namespace bt_bench {
#ifdef BT_BENCH_SANITIZED
bool MallocCounted() {
    return false;
}
#else
bool MallocCounted() {
    return true;
}
#endif
std::size_t MallocCount() {
    return g_count.load(std::memory_order_relaxed);
}
void SetMallocHook(MallocHook hook) {
    g_hook.store(hook, std::memory_order_relaxed);
}
} // namespace bt_bench

#ifndef BT_BENCH_SANITIZED
// glibc's own allocator under its internal names.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t n, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) {
    Count(size);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) {
    Count(n * size);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) {
    Count(size);
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
void* memalign(std::size_t alignment, std::size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    // With 8-byte pointers, 16 passes, 12 fails the first test and 24 the second. A rejected call
    // is not counted and leaves *out alone.
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    Count(size);
    void* p = __libc_memalign(alignment, size);
    // Null for a request of zero bytes is a valid answer, so only a non-zero size turns it into
    // ENOMEM.
    if (!p && size)
        return ENOMEM;
    *out = p;
    return 0;
}
}
#endif
