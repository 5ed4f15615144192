#pragma once
// Routines of the import engine that readers and merge steps share outside
// the import object: ear-tag prefixes, placeholder parent names, the
// in-memory tables in which parlour readers stage milkings and samples, the
// daily recordings built from them, the herd-health event categories, and
// the look-up of an animal by its milk-recorder line number.
#include "platform/vb/Date.h"
#include "platform/vb/Collections.h"

#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace jet {
class Database;
namespace ado {
class Recordset;
}
}

namespace ImportFile {

// The ear tag with "UK" put in front where a British tag of an animal born
// from June 1996 on lacks its country; other tags come back unchanged.
QString AddUKPrefixToEarTag(const QString& strEarTag, vb::Date dtmDOB);

// The next free placeholder name for a parent that a file does not name
// (the type's prefix, "SIRE" or "DAM", and the next number among the data
// set's stock items); strName gets the name without its number.
QString GetNextUnknownParentName(int intImportType, long& lngNumber, QString& strName, bool blnSire);

// The three empty in-memory tables of a parlour import: daily recordings,
// yields (one row per milking) and samples.
void CreateRecordingTables(std::shared_ptr<jet::ado::Recordset>& rsDailyRecordings,
                           std::shared_ptr<jet::ado::Recordset>& rsYields,
                           std::shared_ptr<jet::ado::Recordset>& rsSamples);

// Fills the daily recordings table from the milkings and samples: a
// recording day runs from the last milking of one day to the milkings of
// the next day before its own last one, with the sample taken on its first
// day.  The animal list (XLSIDNo, XLSMROID, AgeInDays, MilkStatus) is read
// only when blnLookUpAnimals is set; dicLineNos caches line -> animal.
void BuildDailyRecordings(jet::ado::Recordset& rsYields, jet::ado::Recordset& rsDailyRecordings,
                          jet::ado::Recordset& rsSamples, bool blnLookUpAnimals,
                          jet::ado::Recordset* rsAnimalList, long lngRecordingsPerDay,
                          vb::DictionaryPtr dicLineNos, bool blnFlushSamples,
                          bool blnSortByAnimal, bool blnKeepSurplus);

// Whether the yields table's current row is the last of its day for its
// line number; the current row is left where it was.
bool IsLastMilkingOfDay(jet::ado::Recordset& rsYields, bool& blnNextIsLaterDay, long& lngNextDay);

// The categories of one herd-health event definition: (name, bit position
// counted from 1), in the order the database returns them; a single empty
// name at position 1 when there are none.
using EventCategories = std::vector<std::pair<QString, long>>;
void GetEventCategoryNames(long lngEventDef, jet::Database& db, EventCategories& categories);

// Quarter marks (1 back right, 2 back left, 3 front right, 4 front left) and
// severity marks (1 mild, 2 moderate, 3 severe, 4 toxic) of the categories
// ticked in the flag word; returns the other ticked names joined by ",".
QString TransEventCategoryFlags(long lngFlags, const EventCategories& categories,
                                std::array<bool, 4>& blnQuarters, std::array<bool, 4>& blnSeverities);

} // namespace ImportFile

namespace Animal_Functions {

// The animal of a milk-recorder line in an animal list (XLSIDNo, XLSMROID,
// AgeInDays, MilkStatus): numeric lines compare as numbers.  Several matches
// are settled by age (youngest, or oldest with blnOldest) among the cows in
// milk when asked; 0 when none or undecided.  strLineNo becomes the line
// found.
long FindAnimalByLineNo(QString& strLineNo, jet::ado::Recordset& rsAnimals, bool blnInMilkOnly,
                        bool blnPreferInMilk, bool blnOldest, bool blnRefuseSeveral, long& lngMatches);

// The animal whose XLSMROID is the line text, trying the text with up to
// four leading zeros added (strLineNo keeps the last one tried).
long FindAnimalByMROID(QString& strLineNo, jet::ado::Recordset& rsAnimals, bool blnPreferInMilk,
                       bool blnTakeFirst);

} // namespace Animal_Functions
