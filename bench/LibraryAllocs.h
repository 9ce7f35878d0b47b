#pragma once
// Allocations made through the libraries' own allocator hooks, to tell where the process-wide
// malloc count comes from: Bullet's (btAlignedAlloc, counted while switched on) and SQLite's
// (installed while the program starts, before any store is opened).
#include <cstddef>

namespace bt_bench {

void CountBulletAllocations(bool on);
std::size_t BulletAllocations();

bool SqliteAllocationsCounted();
std::size_t SqliteAllocations();

} // namespace bt_bench
