/*
 * Replaces the global operator new and delete of the program it is linked into, so that the forms
 * defined here are counted before malloc serves them. Count raises a process-wide and a per-thread
 * total, then tells the hook. The array forms forward to the single ones and so count once.
 */
#include "tests/support/AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Constant-initialised, because operator new may run before other static objects are constructed.
std::atomic<std::size_t> g_allocations{0};
std::atomic<bt::test::AllocationHook> g_hook{nullptr};
thread_local std::size_t t_allocations = 0;

void Count(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_allocations;
    // Loaded once, so the hook cannot become null between the test and the call.
    if (const auto hook = g_hook.load(std::memory_order_relaxed))
        hook(size);
}
} // namespace

namespace bt::test {
std::size_t AllocationCount() {
    return g_allocations.load(std::memory_order_relaxed);
}
std::size_t AllocationCountOnThisThread() {
    return t_allocations;
}
void SetAllocationHook(AllocationHook hook) {
    g_hook.store(hook, std::memory_order_relaxed);
}
} // namespace bt::test

void* operator new(std::size_t size) {
    Count(size);
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
