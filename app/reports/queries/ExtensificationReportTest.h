#pragma once
// Report data of the livestock reconciliation and the stocking rates: the
// sources an animal list can be reconciled against, the herd's movements on
// and off the holding, the reconciliation records, the cattle counted day by
// day with their livestock units, and the sheep counted by sex.
#include "libs/shared/state/SharedEnums.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace jet::ado { class Recordset; }

namespace ExtensificationReportTest {

// Types 2, 4 and 5 compare the herd with official records; 1, 3 and 6 list it.
bool IsComparedType(long ertType);

// The reconciliation sources of report "LREC" for the farm's home country, as
// an in-memory recordset (Code long, FullDescription text 30) on its first
// row: with blnWithFiles 6 "CTS Direct" and 1 "BCMS File" in England, Wales,
// Scotland and Ireland (an empty home country counts as one of them), 5 "NI
// Herd List File" in Northern Ireland; 2 "BCMS Statement" in England, Wales,
// Scotland and Ireland; 3 "Farm Audit" and 4 "User Controlled Sort" always.
std::shared_ptr<jet::ado::Recordset> GetReconciliationSources(const QString& strReportCode, bool blnWithFiles);

// SQL of the management movements of cattle, one row per movement in date
// order, with the animal, its sex, its age-band limits, its first calving and
// the join/leave factor (+1 onto the holding, -1 off it, 0 neither).
// strHolding: the holding number whose movements count (empty: the farm's own
// locations by their record type); a number not of a holding number's form
// raises 5.  strDateBefore: only movements strictly before it (empty: all).
// strSelectQuery: a saved animal selection (XLSIDNo) limiting the animals;
// with blnSelectionColumns its breed, parents, scheme status and real sex too.
// Without blnAgeDates the age-band dates, the calf date and the early-calf
// flag are left out (the reconciliation works them out itself, for the rows
// it reads, from the birth date, the move date and the first calving).
QString HerdMovementQuery(const QString& strHolding, const QString& strDateBefore, const QString& strSelectQuery,
                          bool blnSelectionColumns, bool blnAgeDates = true);

// The reconciliation records of the herd on dtmDate from the rows of the herd
// movement query (read from its current position to the end, in its order),
// compared with the official file records when given (the official herd file
// reader's layout) for the compared types.  A new in-memory recordset, sorted.
std::shared_ptr<jet::ado::Recordset> BuildReconciliationRecords(vb::Date dtmDate, const jet::RecordsetPtr& rsMovements,
                                                                long ertType,
                                                                const std::shared_ptr<jet::ado::Recordset>& rsFile,
                                                                bool blnCalfDateSort);

// The sort key of an ear tag: the tag right-aligned in 14 characters (a
// longer one keeps its last 14) without its ninth character.
QString ReconciliationEarTagSort(const QString& strEarTag);

// ---- Stocking rates
// Head counts per day: rows 1-8 (under 6 months male, female; 6-12 months
// male, female; 12-24 months male, female; over 24 months male, female),
// one column per day from the first to the last day (index 0 the first day).
struct DayCounts {
    std::int32_t lngStartDay = 0;
    std::int32_t lngEndDay = 0;
    std::array<std::vector<std::int32_t>, 9> rows;   // rows[1] .. rows[8]
    DayCounts(std::int32_t lngStart, std::int32_t lngEnd);
    std::int32_t At(int row, std::int32_t lngDay) const { return rows[row][lngDay - lngStartDay]; }
};
// Adds the current movement row (a row of the herd movement query) to the
// counts: its factor on every day from its first counted day, in the age
// band of that day, in the female or male row.
void AddMovementToDayCounts(DayCounts& counts, const jet::Recordset& rsMovement, bool blnFemale,
                            std::int32_t lngStartDay, std::int32_t lngEndDay);
// Livestock units of one head by age band row (1-8): 0 under 6 months, 0.6
// from 6 to 24 months, 1.0 over 24 months.
double LivestockUnitsOfRow(int intRow);
// The stocking rate rows from dtmStart to dtmEnd (a row on the first and last
// day, on each day whose counts change and on each census date), then a
// summary row: the census dates' mean rate, or the highest rate and its first
// day.  vntCensusDates: dates, absent when empty or its element 1 is empty.
// rsMovementsOut receives the movement recordset that was counted.
std::shared_ptr<jet::ado::Recordset> StockingRateByDay(vb::Date dtmStart, vb::Date dtmEnd,
                                                       const std::vector<vb::Variant>& vntCensusDates,
                                                       const QString& strHolding, jet::RecordsetPtr* rsMovementsOut = nullptr);
// The cattle on the farm on the working date (with blnIncludeToday, its
// movements included): cell 1 under 6 months, 2 6-12 months, 3 12-24 months,
// 4 females over 24 months, 5 males over 24 months, 6 all; 0 counts again.
// 0 for a cell outside 1-6.
std::int32_t CattleNumbersByAgeBand(int intCell, bool blnIncludeToday = false);

// ---- Sheep numbers
// The sheep on the farm on the working date by sex code, cells 1-7 in the
// order "LMSGERU", cell 8 all: the flocks' numbers and the individually
// recorded sheep; 0 counts again, a cell outside 1-8 gives 0.
std::int32_t SheepNumbersBySex(int intCell);

} // namespace ExtensificationReportTest
