#pragma once
// The herd's fertility history as the herd summaries count it: per cow and
// three-week period whether she was eligible to be served, first served and
// made pregnant there; and, optionally, her dated events (arrivals,
// calvings, recordings, lameness and mastitis cases, services, dry-offs,
// departures) with days in milk and service outcomes.
#include "platform/jet/Recordset.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace jet::ado { class Recordset; }
namespace summarydata { struct SummaryEvent; struct AnimalMove; }

namespace Xav_Functions_Vorlen {

// strAnimalQuery: a saved query of female animals with the columns XLSIDNo,
// XLSEarTag, XLSMgtCode, XLSMgtCodeSort, XLSIDType, XLSDOB, SexReal, Sex,
// BrdOfficial, XLSName, XLSNameSort.
// rsFertility (made afresh): LSIDNo, ServePeriod (1 = the three weeks
// ending on the base date, up to 19), FirstServeDate, FirstServeDateSort,
// PDPlusDate, PDPlusDateSort, LactNoAtDate, LastCalvedLong, InCalf,
// RecordType "E"; sorted by LSIDNo, FirstServeDateSort.
// dicAnimals (made afresh): LSIDNo to (1 name, 2 name key, 3 code, 4 code
// key, 5 sex, 6 breed, 7 0).
// strBaseDate: the end of period 1 (not a date: the working date).
// strLactRange: lactations taken into the period records (empty: all).
// rsAnimals: the animals read.
// rsEvents (made afresh only with blnBuildEvents): LSIDNo, EventDate,
// EventDateSort, EventType (A B R L M S D Z), EventTypeSort, LactNo,
// DaysInMilk, LameLesion, LameLastOccurence, ServeNo, ServePregnant,
// ServeDueLong, RecordingYield, RecordingFat, RecordingProtein,
// RecordingLactose, RecordingSCC, CullDate, LastMastitisOccurence, DueDate;
// sorted by LSIDNo, EventDateSort, EventTypeSort.  Recordings on the herd's
// recording dates (rsHerdRecordingDates, field MADate; nothing: none) from
// dtmRecordingsFrom (0: no limit) to dtmRecordingsTo; strExtraFixed "L" or
// "LZ" adds lameness (and mastitis) cases; blnAddDueRows adds each cow's
// expected calving as a calving row.
void BuildFertilityEventTable(const QString& strAnimalQuery, std::shared_ptr<jet::ado::Recordset>& rsFertility,
                              vb::DictionaryPtr& dicAnimals, const QString& strBaseDate, const QString& strLactRange,
                              bool blnAssumePregnant, jet::RecordsetPtr& rsAnimals,
                              std::shared_ptr<jet::ado::Recordset>& rsEvents, bool blnBuildEvents,
                              vb::Date dtmRecordingsTo,
                              const std::shared_ptr<jet::ado::Recordset>& rsHerdRecordingDates,
                              vb::Date dtmRecordingsFrom, const QString& strExtraFixed, bool blnAddDueRows);

// Runs the fertility events of the first cattle type's females up to the
// date (at most the working date) and keeps nothing.
// As BuildFertilityEventTable with the events built, but the event rows come
// back as plain values in the event record set's order (animal, date, type)
// instead of a record set.  pRecordedSince, when given, is set to the
// animals of the data set (selected or not) with a recording on or after
// dtmRecordingsFrom (any day when it is 0), in number order and each once,
// when they are found with the recordings read (a whole dtmRecordingsTo and
// an animal selected); otherwise it is left as it is.  Without
// blnAnimalDetails dicAnimals is made empty and rsAnimals holds only
// LSIDNo, LSEarTag, LSMgtCode, LSIDType, LSDOB, SexReal and LSBreed (the
// rows are the same).  pCattleMoves, when given, is set to the movements of
// the data set's animals of a stock type like 'B*' as EventTable's
// cattleMoves holds them (SummaryEvents.h), when they are read with the
// animals' own (a selection that lists no animal twice); otherwise it is
// left as it is.  Without blnPeriodRecords rsFertility is made and left
// empty (the rolling-service records are neither written nor sorted; the
// events are the same).
void BuildFertilityEventRows(const QString& strAnimalQuery, std::shared_ptr<jet::ado::Recordset>& rsFertility,
                             vb::DictionaryPtr& dicAnimals, const QString& strBaseDate, const QString& strLactRange,
                             bool blnAssumePregnant, jet::RecordsetPtr& rsAnimals,
                             std::vector<summarydata::SummaryEvent>& events, vb::Date dtmRecordingsTo,
                             const std::shared_ptr<jet::ado::Recordset>& rsHerdRecordingDates,
                             vb::Date dtmRecordingsFrom, const QString& strExtraFixed, bool blnAddDueRows,
                             std::optional<std::vector<std::int32_t>>* pRecordedSince = nullptr,
                             bool blnAnimalDetails = true,
                             std::optional<std::vector<summarydata::AnimalMove>>* pCattleMoves = nullptr,
                             bool blnPeriodRecords = true);

void ScanHerdFertilityEvents(vb::Date dtm);

} // namespace Xav_Functions_Vorlen
