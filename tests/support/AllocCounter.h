#pragma once
// Heap allocations made by this process through operator new, for checks that a steady-state frame
// allocates nothing.
#include <cstddef>

namespace bt::test {
std::size_t AllocationCount();

// Called on every counted allocation while set, with its size, before the memory is taken (the
// benchmarks use it to find where allocations come from). The hook must not allocate itself.
using AllocationHook = void (*)(std::size_t size);
void SetAllocationHook(AllocationHook hook);
} // namespace bt::test
