// Rows a connection's caller holds back to write many at once (jet::
// TableInserter::HoldRows), written before anything reads their table.
// cmake/SqliteCore.cmake puts the definition (CoreHeldRows.inc) into the
// build's copy of the SQLite core, and has sqlite3_step call the holder's
// function before it runs a statement that opens any b-tree of the table
// (the table, its indexes), names sqlite_sequence, ends or marks a transaction
// or savepoint, or changes the schema (a trigger's statements count as its
// own).  So every statement sees the rows held as if each had been written
// when it was given.
#pragma once

#include <sqlite3.h>

#ifdef __cplusplus
extern "C" {
#endif

// Writes the rows held; SQLITE_OK, or the error of the statement that wrote
// them with its message in *message (from sqlite3_malloc; the core frees
// it), which the statement about to run then returns.
typedef int (*xav_held_rows_writer)(void* holder, char** message);

// Names the table of the main database whose rows the holder holds, the
// root pages of its b-trees (at most 64), and the
// function that writes them.  A writer of null ends the holding, where the
// holder is the one named.  SQLITE_BUSY where another holder holds rows,
// SQLITE_RANGE for too many pages or too long a name.
int xav_hold_rows(sqlite3* db, const char* table, const unsigned* roots, int count, xav_held_rows_writer writer,
                  void* holder);

// The table whose rows are held, or null.
const char* xav_held_rows_table(sqlite3* db);

// Writes the rows held now, as before a statement that reads them.
int xav_write_held_rows(sqlite3* db);

#ifdef __cplusplus
}
#endif
