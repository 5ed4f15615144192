// SQLite's allocator: small blocks from free lists kept by each thread.
//
// A block begins with one 8-byte word holding its usable size, the caller's
// memory follows it (aligned to 8 bytes, as SQLite asks).  Sizes up to
// kLargestSmallBlock are rounded up to a multiple of 16 and taken from the
// calling thread's list of that size, or cut from a chunk the thread holds;
// a freed one goes on the freeing thread's list, whichever thread took it, so
// that a connection used by one thread after another needs no lock.  Small
// blocks are never given back to the C library, only passed on: when a thread
// ends, its lists and the uncut rest of its chunk go to a common store that
// the other threads take from before they cut new blocks or chunks (a worker
// thread that takes a block or two, as each of a commit's sorts does, would
// otherwise leave most of a chunk behind it).  Larger blocks are the C
// library's, with the same size word in front.
#include "platform/jet/detail/SqliteMemory.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace jet::detail {

namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kSizes = kLargestSmallBlock / kGrain;
constexpr std::size_t kHeader = sizeof(std::uint64_t);
constexpr std::size_t kChunk = 16 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

// The list of a size (1 to kLargestSmallBlock bytes), and the bytes it gives.
std::size_t SizeIndex(std::size_t n) { return (n + kGrain - 1) / kGrain - 1; }
std::size_t SizeOfIndex(std::size_t i) { return (i + 1) * kGrain; }

struct ThreadBlocks {
    FreeBlock* free[kSizes];
    char* cut;                 // the rest of the chunk blocks are cut from
    std::size_t left;
    bool handedOnAtEnd;        // the thread's lists go to the store when it ends
};

// (Zero at each thread's start, and nothing to run at its end.)
thread_local ThreadBlocks t_blocks;

// The uncut rest of an ended thread's chunk (written at its start).
struct ChunkRest {
    ChunkRest* next;
    std::size_t bytes;
};
// A rest too small for a block of a few sizes is not worth keeping.
constexpr std::size_t kLeastRest = 256;

// Blocks and chunks' rests of threads that have ended.
struct Store {
    std::mutex lock;
    FreeBlock* free[kSizes] = {};
    std::atomic<bool> any[kSizes] = {};
    ChunkRest* rests = nullptr;
    std::atomic<bool> anyRest{false};
};

std::atomic<std::size_t> g_chunksCut{0};

Store& TheStore()
{
    // Never destroyed: a thread may free SQLite's memory while the program ends.
    static Store* store = new Store;
    return *store;
}

// Hands a thread's lists to the store when the thread ends.
struct Retirement {
    ~Retirement()
    {
        ThreadBlocks& t = t_blocks;
        Store& s = TheStore();
        std::lock_guard<std::mutex> hold(s.lock);
        for (std::size_t i = 0; i < kSizes; ++i) {
            FreeBlock* first = t.free[i];
            if (!first) continue;
            FreeBlock* last = first;
            while (last->next) last = last->next;
            last->next = s.free[i];
            s.free[i] = first;
            s.any[i].store(true, std::memory_order_relaxed);
            t.free[i] = nullptr;
        }
        if (t.left >= kLeastRest) {
            auto* rest = reinterpret_cast<ChunkRest*>(t.cut);
            rest->next = s.rests;
            rest->bytes = t.left;
            s.rests = rest;
            s.anyRest.store(true, std::memory_order_relaxed);
        }
        t.cut = nullptr;
        t.left = 0;
    }
};

// The rest of an ended thread's chunk that holds a block of stride bytes,
// the latest first; false when none does.
bool TakeRest(ThreadBlocks& t, std::size_t stride)
{
    Store& s = TheStore();
    if (!s.anyRest.load(std::memory_order_relaxed)) return false;
    std::lock_guard<std::mutex> hold(s.lock);
    for (ChunkRest** at = &s.rests; *at; at = &(*at)->next) {
        ChunkRest* rest = *at;
        if (rest->bytes < stride) continue;
        *at = rest->next;
        s.anyRest.store(s.rests != nullptr, std::memory_order_relaxed);
        t.cut = reinterpret_cast<char*>(rest);
        t.left = rest->bytes;
        return true;
    }
    return false;
}

// Once a thread holds blocks: they are handed on when it ends.
void HandOnAtEnd(ThreadBlocks& t)
{
    thread_local Retirement retirement;
    (void)retirement;
    t.handedOnAtEnd = true;
}

FreeBlock* TakeSlow(std::size_t i)
{
    ThreadBlocks& t = t_blocks;
    if (!t.handedOnAtEnd) HandOnAtEnd(t);
    Store& s = TheStore();
    if (s.any[i].load(std::memory_order_relaxed)) {
        std::lock_guard<std::mutex> hold(s.lock);
        if (FreeBlock* b = s.free[i]) {
            t.free[i] = b->next;
            s.free[i] = nullptr;
            s.any[i].store(false, std::memory_order_relaxed);
            return b;
        }
    }
    const std::size_t stride = kHeader + SizeOfIndex(i);
    if (t.left < stride && !TakeRest(t, stride)) {
        char* chunk = static_cast<char*>(std::malloc(kChunk));
        if (!chunk) return nullptr;
        g_chunksCut.fetch_add(1, std::memory_order_relaxed);
        t.cut = chunk;
        t.left = kChunk;
    }
    auto* b = reinterpret_cast<FreeBlock*>(t.cut);
    t.cut += stride;
    t.left -= stride;
    return b;
}

void* Allocate(int bytes)
{
    const std::size_t n = bytes > 0 ? std::size_t(bytes) : 1;
    std::uint64_t* head;
    if (n <= kLargestSmallBlock) {
        const std::size_t i = SizeIndex(n);
        ThreadBlocks& t = t_blocks;
        FreeBlock* b = t.free[i];
        if (b) t.free[i] = b->next;
        else if (!(b = TakeSlow(i))) return nullptr;
        head = reinterpret_cast<std::uint64_t*>(b);
        *head = SizeOfIndex(i);
    } else {
        const std::size_t rounded = (n + 7) & ~std::size_t(7);
        head = static_cast<std::uint64_t*>(std::malloc(rounded + kHeader));
        if (!head) return nullptr;
        *head = rounded;
    }
    return head + 1;
}

void Release(void* p)
{
    if (!p) return;
    std::uint64_t* head = static_cast<std::uint64_t*>(p) - 1;
    const std::size_t size = std::size_t(*head);
    if (size <= kLargestSmallBlock) {
        const std::size_t i = size / kGrain - 1;
        ThreadBlocks& t = t_blocks;
        auto* b = reinterpret_cast<FreeBlock*>(head);
        b->next = t.free[i];
        t.free[i] = b;
        // (A thread may free blocks it never took.)
        if (!b->next && !t.handedOnAtEnd) HandOnAtEnd(t);
        return;
    }
    std::free(head);
}

int SizeOf(void* p) { return p ? int(static_cast<std::uint64_t*>(p)[-1]) : 0; }

int Roundup(int bytes)
{
    const std::size_t n = bytes > 0 ? std::size_t(bytes) : 1;
    if (n <= kLargestSmallBlock) return int(SizeOfIndex(SizeIndex(n)));
    return int((n + 7) & ~std::size_t(7));
}

void* Reallocate(void* p, int bytes)
{
    if (!p) return Allocate(bytes);
    const std::size_t old = std::size_t(static_cast<std::uint64_t*>(p)[-1]);
    const std::size_t n = bytes > 0 ? std::size_t(bytes) : 1;
    if (n <= kLargestSmallBlock && old <= kLargestSmallBlock && SizeOfIndex(SizeIndex(n)) == old) return p;
    if (n > kLargestSmallBlock && old > kLargestSmallBlock) {
        const std::size_t rounded = (n + 7) & ~std::size_t(7);
        auto* head = static_cast<std::uint64_t*>(std::realloc(static_cast<std::uint64_t*>(p) - 1, rounded + kHeader));
        if (!head) return nullptr;
        *head = rounded;
        return head + 1;
    }
    void* q = Allocate(bytes);
    if (!q) return nullptr;
    std::memcpy(q, p, old < n ? old : n);
    Release(p);
    return q;
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

} // namespace

std::size_t SmallBlockChunks() { return g_chunksCut.load(std::memory_order_relaxed); }

const sqlite3_mem_methods& SqliteMemoryMethods()
{
    static const sqlite3_mem_methods methods = {Allocate, Release, Reallocate, SizeOf, Roundup, Init, Shutdown, nullptr};
    return methods;
}

bool KeepLargeBlocks()
{
#if defined(__GLIBC__)
    // The C library maps each block of more than a few megabytes on its own
    // and gives it back when freed, and gives back the free end of its heap
    // beyond 128 KB: every report over a large herd then has the system
    // clear and map the pages of its row stores and value vectors anew
    // (a quarter of a million page faults for three runs of a summary over
    // 3,000 cows).  Blocks of up to kLargeBlockLimit come from the heap, and
    // up to as much free memory is kept there for the next ones.
    const bool mapped = mallopt(M_MMAP_THRESHOLD, int(kLargeBlockLimit)) == 1;
    const bool trimmed = mallopt(M_TRIM_THRESHOLD, int(kLargeBlockLimit)) == 1;
    return mapped && trimmed;
#else
    return false;
#endif
}

bool UseSqliteMemory()
{
    static const bool used = [] {
        KeepLargeBlocks();
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &SqliteMemoryMethods()) == SQLITE_OK;
    }();
    return used;
}

} // namespace jet::detail
