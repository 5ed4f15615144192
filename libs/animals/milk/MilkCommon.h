#pragma once
// Helpers shared by the handling object's milk members.
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include "platform/vb/Variant.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace jet { class Database; }

namespace milk {

// The open data set (g.DBDll); raises 91 when none is bound.
jet::Database& database(const char* op);
// A date's whole day number, a half rounded to the even day.
long DayNumber(vb::Date d);
// Calendar weeks (beginning on Sunday) from one date to another: the Sundays
// after the first up to and including the second.
long WeekCount(vb::Date from, vb::Date to);
// Whether the recordset is set and open (with or without rows).
bool OpenRecordset(const jet::RecordsetPtr& rs);
// Whether the recordset is open and holds rows.
bool HoldsRows(const std::shared_ptr<jet::ado::Recordset>& rs);
// Animal numbers as the list of an IN (...) condition.
QString NumberList(const std::vector<std::int32_t>& numbers);
// Deletes the stored query of that name, when there is one.
void DeleteStoredQuery(jet::Database& db, const QString& name);

} // namespace milk

namespace milk {

// The columns of the recording table: the row's day, then for yield, fat,
// protein and lactose (component c = 0 to 3) the day and value of the
// nearest usable value before (Last) and after (Next) the row, then the
// row's own values.
enum RecordingColumn : int {
    RecDateLong = 0,
    CurrentYield = 17,
    CurrentFat = 18,
    CurrentProtein = 19,
    CurrentLactose = 20,
    CurrentCellCount = 21,
};
constexpr int LastDate(int c) { return 1 + 2 * c; }
constexpr int LastQty(int c) { return 2 + 2 * c; }
constexpr int NextDate(int c) { return 9 + 2 * c; }
constexpr int NextQty(int c) { return 10 + 2 * c; }
constexpr int Current(int c) { return 17 + c; }

// A field's number, NaN when it holds no value.
double Num(const vb::Variant& v);
// A number used in a sum: NaN (no value) counts as 0.
inline double Nz(double x) { return std::isnan(x) ? 0.0 : x; }
// Rounds to a 32-bit whole number, a half to the even one; raises 6 when
// out of range.
std::int32_t RoundLong(double x);

// The columns every recordings query adds to the MilkAn rows.
extern const char* const kRecordingFlags;

} // namespace milk
