#pragma once
// The SQL functions and the text collation that translated statements use.
// Every function the translator's writer emits is registered here, so the two
// always agree; the scalar functions are the platform/vb functions themselves.
struct sqlite3;

namespace jet {

// Name of the collation for Jet text: case-insensitive and ignoring trailing
// blanks.  Put "COLLATE JETTEXT" on every text column.
inline constexpr const char* kTextCollation = "JETTEXT";

// Registers every function and the collation on a connection.  Returns the
// SQLite result code (SQLITE_OK on success).
int RegisterSqlFunctions(sqlite3* db);

} // namespace jet
