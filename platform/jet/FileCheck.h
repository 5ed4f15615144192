#pragma once
// Data sets that come from outside the program's own folder (a restore, a
// received or linked file, a file the user picked) are checked before their
// first use.
#include "platform/vb/Error.h"

#include <QString>

#include <chrono>

struct sqlite3;

namespace jet {

// Opens the file with the password, without writing it, and reads every page
// of it through the engine's quick check.  Throws 3049 naming the file when a
// page is damaged or the file is not a data set, and the opening's own error
// otherwise (3031 for a wrong password).
//
// The file's schema must hold only what the engine itself writes: 3049 too
// for a table or index whose statement is not the one the engine writes for
// the file's own catalogue (its tables and their indexes, its counters'
// indexes, its hidden tables, SQLite's own: the same text, so that no
// conflict clause, generated column, table without rowids, partial index or
// collation of another kind passes), for a trigger that is not one of those
// the engine keeps its counters and relations with (the same text, made from
// the catalogue; a counter's as the engine writes it now or as it wrote it
// before its counters kept their seeds), and for a view that is not a saved select query of the
// catalogue or that reads in any other way than a select does (a recursive
// query).  Nothing of the file runs: the check reads its pages and its schema
// only, and what its counters go on from: 3049 (as damaged) for a counter's
// seed, or the largest number in its field, that is not a whole number within
// a Long's range (a seed not below 0), with which a counter would give a
// number again.  A seed of no counter is let through (it goes when the file is
// next opened for writing).
//
// Every statement of the check runs under a time limit (kOutsideCheckSeconds,
// and one second more for each kOutsideCheckBytesPerSecond bytes of the file):
// a file that would keep it longer is refused with 3049, so that no file can
// hang the program.  The file is left as it is, and so is its folder: side
// files the check's reading made beside it (the write-ahead log and its index
// of a file kept with the log) are removed.
void CheckFileFromOutside(const QString& path, const QString& password);

// Whether a 3049 of the check refused the file for its schema (code or
// definitions the engine never writes) rather than for damage: the two are
// told apart to the user.
bool RefusedForItsSchema(const vb::Error& e);

constexpr int kOutsideCheckSeconds = 30;
constexpr long long kOutsideCheckBytesPerSecond = 5LL * 1024 * 1024;

namespace detail {
// The same with a time limit of the caller's.
void CheckFileFromOutside(const QString& path, const QString& password, std::chrono::milliseconds limit);
} // namespace detail

} // namespace jet
