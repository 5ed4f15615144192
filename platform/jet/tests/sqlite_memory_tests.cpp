// The allocator the engine gives SQLite: sizes on either side of the small
// blocks' limit, contents kept across a change of size, and blocks passed on
// between threads.
#include "platform/jet/detail/SqliteMemory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

using jet::detail::kLargestSmallBlock;
using jet::detail::SqliteMemoryMethods;

namespace {

void Fill(void* p, int n, unsigned char seed)
{
    auto* b = static_cast<unsigned char*>(p);
    for (int i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(seed + i * 7);
}

bool Holds(const void* p, int n, unsigned char seed)
{
    const auto* b = static_cast<const unsigned char*>(p);
    for (int i = 0; i < n; ++i)
        if (b[i] != static_cast<unsigned char>(seed + i * 7)) return false;
    return true;
}

TEST(SqliteMemory, BlocksOfEverySizeHoldWhatIsWrittenAndKeepItWhenResized)
{
    const sqlite3_mem_methods& m = SqliteMemoryMethods();
    const int limit = static_cast<int>(kLargestSmallBlock);
    std::vector<void*> live;
    for (int n = 1; n <= limit + 80; ++n) {
        void* p = m.xMalloc(n);
        ASSERT_NE(p, nullptr) << n;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 8, 0u) << n;
        EXPECT_GE(m.xSize(p), n) << n;
        EXPECT_EQ(m.xSize(p), m.xRoundup(n)) << n;
        Fill(p, m.xSize(p), static_cast<unsigned char>(n));
        live.push_back(p);
    }
    // Every block is still as written once all are taken (none overlaps another).
    for (int n = 1; n <= limit + 80; ++n)
        EXPECT_TRUE(Holds(live[std::size_t(n - 1)], m.xSize(live[std::size_t(n - 1)]), static_cast<unsigned char>(n))) << n;
    // Grown and shrunk within the small sizes, across the limit both ways and among the large.
    const int steps[][2] = {{1, 16}, {16, 17}, {40, 1000}, {1000, 40}, {limit, limit + 1}, {limit + 1, limit},
                            {100, 5000}, {5000, 100}, {3000, 9000}, {9000, 2000}, {limit - 15, limit}};
    for (const auto& s : steps) {
        void* p = m.xMalloc(s[0]);
        Fill(p, s[0], 99);
        void* q = m.xRealloc(p, m.xRoundup(s[1]));
        ASSERT_NE(q, nullptr);
        EXPECT_TRUE(Holds(q, std::min(s[0], s[1]), 99)) << s[0] << " to " << s[1];
        EXPECT_EQ(m.xSize(q), m.xRoundup(s[1])) << s[0] << " to " << s[1];
        m.xFree(q);
    }
    for (void* p : live) m.xFree(p);
}

TEST(SqliteMemory, BlocksOfAThreadThatEndedAreTakenByTheNextThread)
{
    const sqlite3_mem_methods& m = SqliteMemoryMethods();
    constexpr int kCount = 200;
    constexpr int kSize = 1000;
    // (Each step on a thread of its own, whose lists start empty.)
    std::set<void*> first;
    std::thread([&] {
        std::vector<void*> blocks;
        for (int i = 0; i < kCount; ++i) blocks.push_back(m.xMalloc(kSize));
        first.insert(blocks.begin(), blocks.end());
        for (void* p : blocks) m.xFree(p);
    }).join();
    // Taken by one thread and freed by another: passed on when the freeing one ends.
    std::vector<void*> taken;
    std::thread([&] { for (int i = 0; i < kCount; ++i) taken.push_back(m.xMalloc(kSize)); }).join();
    std::thread([&] { for (void* p : taken) m.xFree(p); }).join();
    std::set<void*> second;
    std::thread([&] {
        std::vector<void*> blocks;
        for (int i = 0; i < 2 * kCount; ++i) {
            blocks.push_back(m.xMalloc(kSize));
            Fill(blocks.back(), kSize, 5);
        }
        second.insert(blocks.begin(), blocks.end());
        for (void* p : blocks) m.xFree(p);
    }).join();
    EXPECT_EQ(first.size(), std::size_t(kCount));
    EXPECT_EQ(second.size(), std::size_t(2 * kCount));
    for (void* p : first) EXPECT_TRUE(second.count(p)) << "a block of the thread that ended was not taken again";
    for (void* p : taken) EXPECT_TRUE(second.count(p)) << "a block freed on another thread was not taken again";
}

} // namespace

namespace {

// Threads that each take a block or two and end, the blocks freed after them
// by the thread that made them (as each of a commit's sorts on a thread of
// its own): the next thread cuts on from where the last one stopped, so they
// all take one chunk between them, and every block holds what was written.
TEST(SqliteMemory, ThreadsThatEndAfterAFewBlocksLeaveTheRestOfTheirChunkToTheNext)
{
    const sqlite3_mem_methods& m = SqliteMemoryMethods();
    constexpr int kThreads = 40;
    const int sizes[] = {200, 456};
    std::vector<void*> taken;
    const std::size_t chunksBefore = jet::detail::SmallBlockChunks();
    for (int i = 0; i < kThreads; ++i) {
        std::thread([&] {
            for (int n : sizes) {
                void* p = m.xMalloc(n);
                Fill(p, n, static_cast<unsigned char>(taken.size()));
                taken.push_back(p);
            }
        }).join();
    }
    EXPECT_LE(jet::detail::SmallBlockChunks() - chunksBefore, 2u);
    for (std::size_t i = 0; i < taken.size(); ++i)
        EXPECT_TRUE(Holds(taken[i], sizes[i % 2], static_cast<unsigned char>(i))) << i;
    EXPECT_EQ(std::set<void*>(taken.begin(), taken.end()).size(), taken.size());
    for (void* p : taken) m.xFree(p);
}

} // namespace
