#pragma once
// The SQL functions and the text collation that translated statements use.
// Every function the translator's writer emits is registered here, so the two
// always agree; the scalar functions are the platform/vb functions themselves.
#include <QString>

struct sqlite3;

namespace jet {

// Name of the collation for Jet text: case-insensitive and ignoring trailing
// blanks.  Put "COLLATE JETTEXT" on every text column.
inline constexpr const char* kTextCollation = "JETTEXT";

// Compares two UTF-8 texts by that collation: negative, 0 or positive.
int CompareJetText(const char* a, int sizeA, const char* b, int sizeB);

// Registers every function and the collation on a connection (also replaces
// SQLite's like() with Jet's pattern rules).  Returns the SQLite result code.
// Without shortcuts every call takes the general road through vb::Variant
// (the tests compare the two roads).
int RegisterSqlFunctions(sqlite3* db, bool shortcuts = true);

// A function that fails inside a statement reports "jet:<number>:<description>"
// as the SQLite error message (e.g. 3421 for a value that cannot be converted
// to its column's type when failing on errors, 11 for division by zero).  This
// reads such a message back; false for any other message.
bool ParseSqlFunctionError(const QString& message, long* number, QString* description);

} // namespace jet
