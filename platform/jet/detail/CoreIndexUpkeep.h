// Indexes whose upkeep a connection leaves for later.  cmake/SqliteCore.cmake
// puts the definition (CoreIndexUpkeep.inc) into the build's copy of the
// SQLite core.  A transaction that adds many rows to a table keeps each row in
// every index of the table, one search and insert into each a row; an index
// none of its statements reads is far cheaper built once, sorted, when the
// rows are in.  While an index is named here, the connection's statements
// neither read it (the planner, an IN list, a count of rows pass it by) nor
// write it (inserts, updates and deletes leave it as it is), so its entries
// are out of date until it is built again (REINDEX) or the transaction that
// began with it right is rolled back.  A unique index or a primary key is
// never left out: its refusals must stay.
#pragma once

#include <sqlite3.h>

#ifdef __cplusplus
extern "C" {
#endif

// Names the connection's indexes of the main database left out, one name a
// line ('\n' between names); null or "" for none.  The connection's prepared
// statements are made again before their next run.  SQLITE_OK, or
// SQLITE_NOMEM (the list as it was).
int xav_defer_index_upkeep(sqlite3* db, const char* names);

// Sets how many worker threads the build of a table's deferred indexes sorts
// the next indexes' keys on while it builds one (REINDEX of the table, as
// Database::CommitTrans runs it): 0 for none, -1 for the default (one fewer
// than the processors, at most three).  Returns the setting it replaces; n
// below -1 only reads it.  The indexes built are the same either way.
int xav_sort_threads(int n);

// Whether the build of a table's deferred indexes makes each row's keys of
// them straight from the row's stored record (on by default) rather than with
// a column read for each key column; 0 or 1 sets it, -1 only reads it.
// Returns the setting it replaces.  The keys are the same either way.
int xav_index_keys_direct(int on);

// How many rows the process's builds have taken their keys from so, for tests.
sqlite3_int64 xav_index_keys_rows(void);

// Prepares the one statement of the text as sqlite3_prepare_v2 does, but
// without the CHECK constraints of the tables it writes: for a caller that
// tests each row against them itself first (jet::TableInserter).  Should the
// library make it again (after a change of the schema) it has them again.
int xav_prepare_without_checks(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** statement);

#ifdef __cplusplus
}
#endif
