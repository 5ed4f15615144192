#pragma once
// The memory SQLite works with.  The library is built without its own
// lookaside memory, so that every value, cursor and aggregate it makes for a
// moment is a call to the C library's allocator; a large grouped query makes
// millions of them.  The engine gives it an allocator of its own instead:
// blocks of up to kLargestSmallBlock bytes come from free lists kept by each
// thread (a block freed on another thread joins that thread's lists; a
// thread's lists and the rest of its chunk are passed on when it ends),
// larger ones from the C library as before.

#include <cstddef>

struct sqlite3_mem_methods;

namespace jet::detail {

inline constexpr std::size_t kLargestSmallBlock = 1024;

// The largest block the C library's heap gives (larger ones are mapped on
// their own), and the free memory it keeps at its end for later blocks.
inline constexpr std::size_t kLargeBlockLimit = std::size_t(256) << 20;

// Has the C library keep blocks of up to kLargeBlockLimit in its heap once
// freed, in place of giving them back to the system (UseSqliteMemory does it
// first); true when it does.
bool KeepLargeBlocks();

// Makes the allocator SQLite's; true when it is.  Done once, before the
// library is first used: when it has been used already (by another part of
// the program), it keeps the allocator it has.
bool UseSqliteMemory();

// The allocator's functions, as SQLite is given them.
const sqlite3_mem_methods& SqliteMemoryMethods();

// How many chunks the small blocks have been cut from so far (taken from the
// C library, never given back).
std::size_t SmallBlockChunks();

} // namespace jet::detail
