#include "bench/LibraryAllocs.h"

#include "engine/physics/BulletAllocator.h"

#include <LinearMath/btAlignedAllocator.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>

namespace bt_bench {
namespace {

std::atomic<std::size_t> g_bullet{0};
void* BulletAlloc(size_t size) {
    g_bullet.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void BulletFree(void* p) {
    std::free(p);
}

// SQLite's allocator can only be replaced before SQLite starts.
std::atomic<std::size_t> g_sqlite{0};
sqlite3_mem_methods g_sqliteDefault{};
void* SqliteMalloc(int n) {
    g_sqlite.fetch_add(1, std::memory_order_relaxed);
    return g_sqliteDefault.xMalloc(n);
}
void* SqliteRealloc(void* p, int n) {
    g_sqlite.fetch_add(1, std::memory_order_relaxed);
    return g_sqliteDefault.xRealloc(p, n);
}
const bool g_sqliteCounted = [] {
    if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &g_sqliteDefault) != SQLITE_OK)
        return false;
    // Starting from a full copy keeps SQLite's own free, size and setup methods, which match the
    // blocks its default xMalloc and xRealloc return.
    sqlite3_mem_methods counting = g_sqliteDefault;
    counting.xMalloc = &SqliteMalloc;
    counting.xRealloc = &SqliteRealloc;
    return sqlite3_config(SQLITE_CONFIG_MALLOC, &counting) == SQLITE_OK;
}();

} // namespace

void CountBulletAllocations(bool on) {
    if (on)
        btAlignedAllocSetCustom(&BulletAlloc, &BulletFree);
    else
        btAlignedAllocSetCustom(nullptr, nullptr);
}

std::size_t BulletAllocations() {
    // Once a physics world exists Bullet allocates through the engine's recycling allocator, which
    // counts its own trips to the heap; the hook above sees what came before it.
    return g_bullet.load(std::memory_order_relaxed) + engine::detail::BulletHeapAllocations();
}

bool SqliteAllocationsCounted() {
    return g_sqliteCounted;
}

std::size_t SqliteAllocations() {
    return g_sqlite.load(std::memory_order_relaxed);
}

} // namespace bt_bench
