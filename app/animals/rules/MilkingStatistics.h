#pragma once
// The dairy herd's monthly milking figures over the last twelve whole months
// of bulk-tank records, and the look-up of one field of a breed.
#include "platform/jet/ado/Recordset.h"

#include <QString>

#include <array>
#include <vector>

namespace Animal_Functions {

// Rows 1 to 12 (row 0 unused) are the months; values 1 to 7 (0 unused):
// 1 bulk-tank yield, 2 cow-days in milk (not first lactation), 3 heifer-days
// in milk (first lactation), 4 days in the month, 5 the month's first day as
// a day number, 6 cows in milk, 7 heifers in milk.
using MonthlyMilkingStats = std::vector<std::array<double, 8>>;

// rsCows: one row per cow, ordered by LSIDNo, with LSIDNo, Breed, PCDate,
// LastDryDate, LastLactNo, LCDate, DryDate, LactNo.  An empty breed code
// takes every cow.  arrStats is replaced.
void GetMonthlyMilkingStats(jet::ado::Recordset& rsCows, MonthlyMilkingStats& arrStats, const QString& strBreed);

// One field of the breed of livestock type strLSType found by its own code
// (any strCodeKind but "I", "W", "S", "E", "O") or by a national code.
// Quiet: no or several breeds give "????" for BrdCode, else "!Error".  Not
// quiet: 34412 for no breed, 34413 for several.
QString GetBreedField(const QString& strCodeKind, const QString& strCode, const QString& strField,
                      const QString& strLSType, bool blnQuiet);

} // namespace Animal_Functions
