#pragma once
// The grids and commits of the data-entry form's stock take, stock
// valuation, retail price and field map modes, kept apart from the form so
// that they work on any grid: each fill lays out the columns of its mode in
// the grid given and fills its rows from the open data set; each commit
// writes the grid's rows back.  The commits write without a transaction or a
// lock of their own (RunStockCommit gives both) and raise on a failure.
#include "libs/shared/helpers/FieldNumber.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Date.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace forms { class FlexGridModel; }

namespace DataEntryStock {

// The column map of a grid: key to column number.
using ColumnMap = QMap<QString, long>;

// ---- Stock take: one row per stocked item of the type ("ALL": every type),
// a heading row per stock type, one column per location of the highest
// location count; the quantities already counted at the date are shown in
// purchase units.  Answers the number of location columns.
long FillStockTakeGrid(forms::FlexGridModel& grid, const QString& strTypeCode, vb::Date dtmDate);

// ---- Stock valuation at a date: quantity, unit value, value and value gain
// per stocked item.  blnDateSpecial: the date's STSpecial; blnSpecialValuation:
// the only date offered is a special one (the quantity may be typed).
void FillValuationGrid(forms::FlexGridModel& grid, ColumnMap& dicCols, vb::Date dtmDate, bool blnDateSpecial,
                       bool blnSpecialValuation);
// The first item row from lngFrom on whose quantity is above 0 (any item
// row under blnSpecialValuation); -1 when none.
long NextValuationRow(const forms::FlexGridModel& grid, const ColumnMap& dicCols, long lngFrom,
                      bool blnSpecialValuation);

// ---- Retail prices of the group (0: all groups).
void FillRetailPriceGrid(forms::FlexGridModel& grid, ColumnMap& dicCols, std::int32_t lngGroup);

// ---- Field map linking: the map names, numbered from 1 in the order of the
// settings, and the fields of the enterprise ("ANY": every field type) and
// group (0: any) with their map numbers.
QStringList LoadFieldMapList();
void FillFieldMapGrid(forms::FlexGridModel& grid, ColumnMap& dicCols, const QString& strEnterprise,
                      std::int32_t lngGroup);
// The first data row whose map number is above the number of maps; -1 when
// every row passes (an empty cell passes).
long FirstRowWithUnknownMap(const forms::FlexGridModel& grid, const ColumnMap& dicCols, long lngMapCount);

// The red warning beside a stock valuation date.
QString ValuationWarningText();

// The amount a money cell shows, read exactly (0 when it shows none).
vb::Currency MoneyOfCell(const QString& strText);

// An amount rounded to the decimals a money format shows (half away from
// nought, as the format shows it); raises 6 (Overflow) when the amount shown
// would be past the largest.
vb::Currency MoneyShown(vb::Currency curAmount, const QString& strPattern);

// A count of an item typed in its purchase units, as its StockTake row keeps
// it: in base units (times the item's conversion factor), in a Single.
// Refused (the words name the count by name) when the Single would not keep
// the figures the count makes.
ulvshared::FieldNumber StockTakeBaseUnits(double dblCount, double dblConv, const QString& strName);

// ---- Commits (see the note at the top).
// Stores the counts typed on the stock-take grid: for each item and location
// with a count, the item's StockTake row of that date and location is
// replaced through AddStockTakeRecord; each item counted is revalued.
void CommitStockTake(const forms::FlexGridModel& grid, vb::Date dtmDate);
void CommitStockValuation(const forms::FlexGridModel& grid, const ColumnMap& dicCols, vb::Date dtmDate,
                          bool blnSpecialValuation);
void CommitRetailPrices(const forms::FlexGridModel& grid, const ColumnMap& dicCols);
// Every field row's map number; raises 94935 "frmDataEntry - Error unable to
// save map links" on a row that cannot be saved.
void CommitFieldMap(const forms::FlexGridModel& grid, const ColumnMap& dicCols);
// The map number update of one field; false when it could not run.
bool SaveFieldMapNo(std::int32_t lngMapNo, std::int32_t lngLSIDNo);

// Runs a commit under the Control row lock (process text strProcess) in one
// transaction: a "Reporting Only" user or a lock held elsewhere gets the lock
// routine's message and nothing is written (false); a failure rolls the
// transaction back, releases the lock and is raised again.
bool RunStockCommit(const QString& strProcess, const std::function<void()>& body);

} // namespace DataEntryStock
