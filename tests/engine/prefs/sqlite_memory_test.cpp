// SQLite's recycling allocator: blocks come back from their size class, keep their contents when
// they grow, and blocks too big for a class pass straight through. The store tests write and read
// through it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <sqlite3.h>

#include "engine/prefs/SqliteMemory.h"

namespace {

const sqlite3_mem_methods& Recycler() {
    return engine::RecyclingSqliteMemory();
}

TEST(SqliteMemoryTest, AFreedBlockIsGivenOutAgainForTheSameClass) {
    void* a = Recycler().xMalloc(100);
    ASSERT_NE(a, nullptr);
    EXPECT_GE(Recycler().xSize(a), 100);
    Recycler().xFree(a);
    void* b = Recycler().xMalloc(120); // the same class of 128 bytes
    EXPECT_EQ(b, a);
    Recycler().xFree(b);
}

TEST(SqliteMemoryTest, SizesRoundUpAndGrowingKeepsTheContents) {
    struct Case {
        int from;
        int to;
    };
    const Case cases[] = {
        {1, 16},         // within the smallest class
        {16, 17},        // into the next class
        {1000, 70000},   // from a class to a block of its own
        {70000, 200000}, // between two blocks of their own
        {200000, 64},    // shrinking keeps what fits
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.from) + " -> " + std::to_string(k.to));
        EXPECT_GE(Recycler().xRoundup(k.from), k.from);
        auto* p = static_cast<char*>(Recycler().xMalloc(k.from));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u);
        EXPECT_GE(Recycler().xSize(p), k.from);
        for (int i = 0; i < k.from; ++i)
            p[i] = static_cast<char>(i * 7);
        auto* q = static_cast<char*>(Recycler().xRealloc(p, k.to));
        ASSERT_NE(q, nullptr);
        EXPECT_GE(Recycler().xSize(q), k.to);
        const int kept = k.from < k.to ? k.from : k.to;
        int differing = 0;
        for (int i = 0; i < kept; ++i)
            differing += q[i] != static_cast<char>(i * 7);
        EXPECT_EQ(differing, 0);
        Recycler().xFree(q);
    }
    EXPECT_EQ(Recycler().xMalloc(0), nullptr);
    Recycler().xFree(nullptr);
}

} // namespace
