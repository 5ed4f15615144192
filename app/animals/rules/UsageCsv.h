#pragma once
// Lameness and mastitis score files: a comma-separated file of records by
// line number and date loaded into a temporary table, and the match of its
// records with the animals on the farm on their dates.  The export of the
// dairy cows and their lactations as at 30 September 2009, and the list of
// milk-recording dates with their enterprise.
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Vorlen {

// Error numbers of the loader.
constexpr std::int32_t kErrBlankCsvHeader = -2147218004;   // also an unusable header
constexpr std::int32_t kErrCsvInvalidColumn = -2147218003;

// The name of the loaded table of this computer.
QString UsageCSVTableName();

// Loads strFileName (in strFolder; empty: the "Import" folder of the program
// folder, created when missing) into a fresh table and hands back its name.
// The header line names the columns: DATE, LINENO, EVENT and SCORE (any
// case) are typed, every other header is text; a header must be a plain name
// (letters, digits, spaces and "_", starting with a letter) used once.  A
// failed load leaves no table behind.
void CopyUsageCSVToTable(const QString& strFileName, const QString& strFolder, QString& strTableOut);

// True when the line, read with the commas inside quotes removed, holds at
// least one item that is not blank.
bool HasAnyValue(const QString& strLine);

// Loads the file and hands back (read only, on its first row) one row per
// record and matching animal: ID, LineNo, EDate, LSIDNo, LSEarTag,
// LSMgtCode, LSDoB, FirstCalved; ordered by ID, youngest animal first.
// An animal matches when its management code is the record's line number,
// its real sex the record's event sex (when there is one) and it was on the
// farm on the record's date.
void MatchUsageCSVToAnimals(jet::RecordsetPtr& rsOut, const QString& strFileName, const QString& strFolder);

// One event of a cow's fertility history that the lactation export walks:
// "A" arrival, "B" calving (LactNo the lactation it starts), "D" drying off,
// "R" milk recording, "Z" leaving; other types are passed over.
struct LactationEvent {
    std::int32_t lngLSIDNo = 0;
    vb::Date dtmDate;
    QString strType;
    std::int32_t lngLactNo = 0;
};
// Makes the events of the animals of a saved query (XLSIDNo) up to a date,
// ordered by animal, date and event.  The default is the herd summaries'
// fertility event table (its recordings only those on the herd's recording
// dates while the cow is on the farm).
using LactationEventMaker = std::function<std::vector<LactationEvent>(
    const QString& strQueryName, vb::Date dtmAsAt, const std::shared_ptr<jet::ado::Recordset>& rsRecordingDates)>;
LactationEventMaker& FertilityEventTableMaker();
// The yields the export writes: of one lactation, and of the 365 days ending
// at a date and not starting before another.  The default asks the animal
// objects of the program's animal holder (0 for an animal it does not hold).
struct LactationYieldSource {
    std::function<double(std::int32_t lngLSIDNo, std::int32_t lngLactNo)> lactationKg;
    std::function<double(std::int32_t lngLSIDNo, vb::Date dtmEnd, vb::Date dtmStart)> yield365Kg;
};
LactationYieldSource& LactationYields();

// Writes "Cows.CSV", "Lactations.CSV" and "Days.CSV" (each named after the
// open data set) in the "SPOOL" folder of the program folder: the female
// cattle of the dairy herd on the farm at 30 September 2009, their current
// lactation, the yield of each lactation, and their age, days to their
// first recording and yield.
void WriteCowLactationDaysCSV();

// The milk-recording dates (RecDateLong, the date's day number), each with
// the enterprise (stock type) of a cow recorded that day as of her latest
// management movement onto the farm or between enterprises on or before it,
// and the yes/no fields IORD, CORD and QORD (never set); in date order.
std::shared_ptr<jet::ado::Recordset> LoadRecordingEnterpriseList();
// Builds that list and keeps nothing; always 0.
std::int32_t BuildRecordingEnterpriseList();

} // namespace Vorlen
