#pragma once
// Bullet's aligned allocations (its objects, broadphase proxies and tree nodes, contact arrays) go
// through a recycling allocator: a freed block of up to 1 KiB is kept on a free list of its size
// class and handed out again. A ball that changes between a free body and a kinematic one (each
// release and each flight back) takes its collision object out of the world and puts another in,
// and Bullet allocates the new proxy and tree node every time: a few heap calls per loop of every
// ball, the last ones of a steady frame. Physics sources only.
#include <cstddef>

namespace engine::detail {

// Installs it process-wide, once; before the first Bullet object of a physics world. Blocks that
// Bullet's own allocator handed out earlier are still freed the way it made them.
void InstallBulletAllocator();

// How many blocks it handed out, and how many of them it had to take from the heap.
std::size_t BulletAllocatorCalls();
std::size_t BulletHeapAllocations();

} // namespace engine::detail
