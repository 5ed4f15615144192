#pragma once
// The page size of encrypted data sets.  New data sets and compacted copies
// are written with 4 KB pages; a data set written before keeps its 1 KB pages
// until it is next compacted.  The page size cannot be read from the file
// (all of it but the salt is encrypted), so opening tries one, then the other.
#include <QString>

#include <vector>

struct sqlite3;

namespace jet::detail {

constexpr int kCipherPageSize = 4096;
constexpr int kOldCipherPageSize = 1024;

// The page sizes to try for the file, likelier first: the size recorded by a
// rollback journal or write-ahead log beside it, alone; otherwise both, 1 KB
// first for a file whose length is not a whole number of 4 KB pages.
std::vector<int> CipherPageSizesFor(const QString& path);

// Sets the key (none for an empty password) of a connection just opened to
// `path` and reads the file's first page, trying each page size in turn; each
// try derives the key afresh.  Returns the engine's result of the read, and
// in `pageSize` (when given) the page size that read it, 0 without a key.
int KeyAndRead(sqlite3* db, const QString& path, const QString& password, int* pageSize = nullptr);

// Attaches `file` under `alias` with `key`, its pages read as `pageSize`
// (ignored without a key).  Throws as a statement does.
void AttachKeyed(sqlite3* db, const QString& file, const QString& alias, const QString& key, int pageSize);

// The settings every connection of the engine opens with, before its first
// read: defensive, with the schema's functions limited to the harmless ones
// and each page's cells checked as they are read.
void HardenConnection(sqlite3* db);

// Copies the whole main file of the connection (tables and rows, indexes,
// views, triggers, counters and the planner's figures) into the empty file
// attached as `into`, inside the caller's transaction.  Throws as a
// statement does.
void CopyInto(sqlite3* db, const QString& into);

} // namespace jet::detail
