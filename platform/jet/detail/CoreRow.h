// The values of a statement's current row at once.  cmake/SqliteCore.cmake
// puts the definition (CoreRow.inc) into the build's copy of the SQLite core,
// beside sqlite3_column_value: a recordset reads every value of every row,
// and a call for each value, with its checks and the connection's mutex
// taken and left each time, cost as much as the rest of the read of it.
#pragma once

#include <sqlite3.h>

#ifdef __cplusplus
extern "C" {
#endif

// A value of a row: the value itself, its type (sqlite3_value_type) and,
// of an INTEGER, its number (sqlite3_value_int64), of a FLOAT its number
// (sqlite3_value_double).
typedef struct xav_cell {
    sqlite3_value* value;
    sqlite3_int64 integer;
    double real;
    int type;
} xav_cell;

// The first n result columns of the statement's current row into out, each
// value as sqlite3_column_value gives it; nonzero when done.  Zero (out
// untouched) when the statement has no current row or fewer than n columns:
// ask sqlite3_column_value for each then.
int xav_row_values(sqlite3_stmt* stmt, int n, xav_cell* out);

#ifdef __cplusplus
}
#endif
