#pragma once
// Every heap allocation the process makes through the C allocator: malloc, calloc, realloc and the
// aligned forms, whoever calls them (our code through operator new, Bullet, SQLite, the C and C++
// libraries). The bench executable defines those functions itself and hands each call on to the C
// library's own, so shared libraries are counted too. A sanitizer build keeps its own allocator:
// then nothing is counted and MallocCounted() is false.
#include <cstddef>

namespace bt_bench {

bool MallocCounted();
std::size_t MallocCount();

// Called on every counted allocation while set, with its size; not for allocations the hook
// itself makes.
using MallocHook = void (*)(std::size_t size);
void SetMallocHook(MallocHook hook);

} // namespace bt_bench
