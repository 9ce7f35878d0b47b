#pragma once
// Heap allocations made by this process through operator new, for checks that a steady-state frame
// allocates nothing.
#include <cstddef>

namespace bt::test {
std::size_t AllocationCount();
// Those made by the calling thread only (work on other threads, such as a decoder's, left out).
std::size_t AllocationCountOnThisThread();

// Called on every counted allocation while set, with its size, before the memory is taken (the
// benchmarks use it to find where allocations come from). The hook must not allocate itself.
using AllocationHook = void (*)(std::size_t size);
void SetAllocationHook(AllocationHook hook);
} // namespace bt::test
