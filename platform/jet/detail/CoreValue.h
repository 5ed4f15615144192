// A function's arguments read at once.  cmake/SqliteCore.cmake puts the
// definition (CoreValue.inc) into the build's copy of the SQLite core: the
// engine's functions read millions of arguments in a large selection, and
// asking for a text's type, encoding, bytes and length one call at a time
// cost as much as the work done with them.
#pragma once

#include <sqlite3.h>

#ifdef __cplusplus
extern "C" {
#endif

// An argument: its type (sqlite3_value_type) and, of an INTEGER, its number
// (sqlite3_value_int64), of a FLOAT its number (sqlite3_value_double), of a
// TEXT its UTF-8 bytes and their count (sqlite3_value_bytes).  A text held
// in UTF-8 is given as it is, not always followed by a zero byte (asking for
// it as text would first copy a value read from a row to add the terminator
// it lacks), and the value itself is left untouched; a text held in UTF-16
// is given as sqlite3_value_text gives it, with text 0 when that failed.
typedef struct xav_value {
    const char* text;
    sqlite3_int64 integer;
    double real;
    int bytes;
    int type;
} xav_value;

// The first n values of argv into out.
void xav_values_read(int n, sqlite3_value** argv, xav_value* out);

#ifdef __cplusplus
}
#endif
