// The data version of a connection's main file as PRAGMA data_version gives
// it, without a statement.  cmake/SqliteCore.cmake puts the definition
// (CoreDataVersion.inc) into the build's copy of the SQLite core, beside
// sqlite3_column_value.  The number moves when the connection sees a change
// of the file that another connection committed, never with its own
// commits (the pager's own number, SQLITE_FCNTL_DATA_VERSION, moves with
// both): a recordset's rows that only its own connection wrote since it
// read them stay known past that connection's commits.
#pragma once

#include <sqlite3.h>

#ifdef __cplusplus
extern "C" {
#endif

// The number into *version; SQLITE_OK, or SQLITE_ERROR (*version untouched)
// where the connection has no main file.
int xav_data_version(sqlite3* db, unsigned int* version);

#ifdef __cplusplus
}
#endif
