#include "engine/physics/BulletAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

namespace engine::detail {
namespace {

// Every block starts 16 bytes before the pointer handed out: a mark telling it is ours, its size
// class (or kUnpooled), and the start of the memory to give back.
constexpr std::uint32_t kMark = 0x5b1e7a11u;
constexpr std::uint32_t kUnpooled = 0xffffffffu;
constexpr std::size_t kHeader = 16;
constexpr std::size_t kClasses = 7; // 16, 32, ... 1024 bytes
constexpr std::size_t kKeptPerClass = 4096;

struct Header {
    std::uint32_t mark;
    std::uint32_t sizeClass;
    void* base;
};
static_assert(sizeof(Header) <= kHeader);

std::atomic<std::size_t> g_calls{0};
std::atomic<std::size_t> g_heapAllocations{0};

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::mutex mutex;
    FreeBlock* head[kClasses] = {};
    std::size_t kept[kClasses] = {};
};

Pools& ThePools() {
    static Pools* pools = new Pools; // never destroyed: Bullet may free blocks during exit
    return *pools;
}

std::size_t ClassOf(std::size_t size) {
    std::size_t c = 0;
    for (std::size_t capacity = 16; capacity < size; capacity *= 2)
        ++c;
    return c;
}

Header* HeaderOf(void* p) {
    return reinterpret_cast<Header*>(static_cast<unsigned char*>(p) - kHeader);
}

void* Carve(void* base, std::size_t offset, std::uint32_t sizeClass) {
    void* p = static_cast<unsigned char*>(base) + offset;
    *HeaderOf(p) = Header{kMark, sizeClass, base};
    return p;
}

void* Allocate(std::size_t size, int alignment) {
    g_calls.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = alignment > 16 ? static_cast<std::size_t>(alignment) : 16;
    if (align == 16 && size <= (std::size_t{16} << (kClasses - 1))) {
        const std::size_t c = ClassOf(size);
        Pools& pools = ThePools();
        {
            const std::lock_guard lock(pools.mutex);
            if (FreeBlock* block = pools.head[c]) {
                pools.head[c] = block->next;
                --pools.kept[c];
                return block;
            }
        }
        void* base = nullptr;
        g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
        if (posix_memalign(&base, 16, kHeader + (std::size_t{16} << c)) != 0)
            return nullptr;
        return Carve(base, kHeader, static_cast<std::uint32_t>(c));
    }
    // The header sits right before the block; the block's own alignment decides the offset.
    void* base = nullptr;
    g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
    if (posix_memalign(&base, align, align + size) != 0)
        return nullptr;
    return Carve(base, align, kUnpooled);
}

void Free(void* p) {
    if (!p)
        return;
    Header* header = HeaderOf(p);
    if (header->mark != kMark) {
        // Made by Bullet's default allocator before ours was installed: the real start is the
        // pointer right before the block.
        std::free(*(static_cast<void**>(p) - 1));
        return;
    }
    if (header->sizeClass < kClasses) {
        Pools& pools = ThePools();
        const std::lock_guard lock(pools.mutex);
        if (pools.kept[header->sizeClass] < kKeptPerClass) {
            auto* block = static_cast<FreeBlock*>(p);
            block->next = pools.head[header->sizeClass];
            pools.head[header->sizeClass] = block;
            ++pools.kept[header->sizeClass];
            return;
        }
    }
    void* base = header->base;
    header->mark = 0; // memory handed back must not read as ours later
    std::free(base);
}

} // namespace

std::size_t BulletAllocatorCalls() {
    return g_calls.load(std::memory_order_relaxed);
}

std::size_t BulletHeapAllocations() {
    return g_heapAllocations.load(std::memory_order_relaxed);
}

void InstallBulletAllocator() {
    static const bool installed = [] {
        btAlignedAllocSetCustomAligned(&Allocate, &Free);
        return true;
    }();
    (void)installed;
}

} // namespace engine::detail
