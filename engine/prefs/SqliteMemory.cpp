/*
 * Serves SQLite's memory requests from free lists, one per power-of-two size class, and falls back
 * on malloc when a list is empty. Allocate writes the class into the block's header; Size, Free
 * and Reallocate step back from SQLite's pointer to read it. Freed class blocks stay in g_free and
 * are never returned to malloc. g_mutex guards the lists alone.
 */
#include "engine/prefs/SqliteMemory.h"

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <sqlite3.h>

namespace engine {
namespace {

// Classes of 2^4 to 2^16 bytes. A block is a header of 8 bytes (its class; SQLite wants 8-byte
// alignment) and the class's size; a freed block's first bytes link it into its class's list.
constexpr int kMinShift = 4;
constexpr int kClasses = 13;
constexpr std::size_t kHeader = 8;
constexpr int kLarge = kClasses; // the header's class of a block from malloc alone

// Laid over the caller's bytes of a freed block, behind the header, so the class stays readable;
// the smallest class of 16 bytes has room for the pointer.
struct FreeBlock {
    FreeBlock* next;
};

std::mutex g_mutex; // the checkpoint thread uses SQLite too
std::array<FreeBlock*, kClasses> g_free{};

// The smallest class that fits: 100 bytes gives class 3 (128 bytes), 65536 gives class 12, and
// 65537 runs off the end to 13, which is kLarge.
int ClassOf(std::size_t size) {
    int c = 0;
    while (c < kClasses && (std::size_t{1} << (c + kMinShift)) < size)
        ++c;
    return c;
}

std::size_t ClassSize(int c) {
    return std::size_t{1} << (c + kMinShift);
}

int& ClassField(void* block) {
    return *static_cast<int*>(block);
}

void* Allocate(int bytes) {
    if (bytes <= 0)
        return nullptr;
    const auto size = static_cast<std::size_t>(bytes);
    const int c = ClassOf(size);
    void* block = nullptr;
    if (c < kClasses) {
        std::lock_guard lock(g_mutex);
        if (FreeBlock* f = g_free[c]) {
            g_free[c] = f->next;
            block = static_cast<char*>(static_cast<void*>(f)) - kHeader;
        }
    }
    if (!block) {
        // The full class size is allocated, not the requested one, so that the block can later
        // serve any request of its class.
        block = std::malloc(kHeader + (c < kClasses ? ClassSize(c) : size));
        if (!block)
            return nullptr;
    }
    ClassField(block) = c;
    // A large block has no class size to look up, so the second half of the header keeps the byte
    // count for Size.
    if (c == kLarge)
        std::memcpy(static_cast<char*>(block) + 4, &bytes, sizeof bytes);
    return static_cast<char*>(block) + kHeader;
}

void* BlockOf(void* p) {
    return static_cast<char*>(p) - kHeader;
}

int Size(void* p) {
    if (!p)
        return 0;
    void* block = BlockOf(p);
    const int c = ClassField(block);
    if (c < kClasses)
        return static_cast<int>(ClassSize(c));
    int bytes = 0;
    std::memcpy(&bytes, static_cast<char*>(block) + 4, sizeof bytes);
    return bytes;
}

void Free(void* p) {
    if (!p)
        return;
    void* block = BlockOf(p);
    const int c = ClassField(block);
    if (c == kLarge) {
        std::free(block);
        return;
    }
    auto* f = static_cast<FreeBlock*>(p);
    std::lock_guard lock(g_mutex);
    f->next = g_free[c];
    g_free[c] = f;
}

void* Reallocate(void* p, int bytes) {
    if (!p)
        return Allocate(bytes);
    if (bytes <= 0) {
        Free(p);
        return nullptr;
    }
    const int had = Size(p);
    // A class block is kept when the new size still fits, even if much smaller; a large block is
    // always copied to a new one.
    if (ClassField(BlockOf(p)) < kClasses && bytes <= had)
        return p;
    void* q = Allocate(bytes);
    // On failure the old block stays valid and owned by the caller, as with realloc.
    if (!q)
        return nullptr;
    std::memcpy(q, p, static_cast<std::size_t>(had < bytes ? had : bytes));
    Free(p);
    return q;
}

int Roundup(int bytes) {
    const int c = ClassOf(static_cast<std::size_t>(bytes > 0 ? bytes : 1));
    // Large sizes go up to a multiple of 8, so 65537 becomes 65544.
    return c < kClasses ? static_cast<int>(ClassSize(c)) : (bytes + 7) & ~7;
}

int Init(void*) {
    return SQLITE_OK;
}
void Shutdown(void*) {}

} // namespace

const sqlite3_mem_methods& RecyclingSqliteMemory() {
    static const sqlite3_mem_methods methods{Allocate, Free, Reallocate, Size,
                                             Roundup,  Init, Shutdown,   nullptr};
    return methods;
}

bool UseRecyclingSqliteMemory() {
    // The static runs the configuration once, even with several threads calling, and later calls
    // get the first answer.
    static const bool used = [] {
        sqlite3_mem_methods methods = RecyclingSqliteMemory();
        // SQLite copies the method table, so a local one is enough.
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    return used;
}

} // namespace engine
