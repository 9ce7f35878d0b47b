#pragma once
// Heap allocations made by this process through operator new, for checks that a steady-state frame
// allocates nothing.
#include <cstddef>

namespace bt::test {
std::size_t AllocationCount();
} // namespace bt::test
