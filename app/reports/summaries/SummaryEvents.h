#pragma once
// The herd event stream that the fertility and production summaries walk:
// one record per event of a selected female, ordered by animal, day and the
// type order "ABRLMSDZ" (arrival, calving, recording, lameness, mastitis,
// service, drying off, departure), read once from the event record set into
// plain values.  Also what both summaries share around the walk: the 305-day
// and 365-day yield requests to the program's animal collection and the
// number formats of the figures.
#include "app/reports/summaries/SummaryFields.h"
#include "platform/vb/Date.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CAnimalsMain;
namespace jet { class Database; }
namespace jet::ado { class Recordset; }

namespace summarydata {

struct SummaryEvent {
    std::int32_t lsid = 0;
    std::int32_t day = 0;          // the event date as a day number
    QChar type;                    // A B R L M S D Z
    std::int32_t lactNo = 0;
    std::int32_t daysInMilk = 0;   // 1 on the calving day, 0 before the first calving
    std::int32_t serveNo = 0;
    bool servePregnant = false;
    std::int32_t serveDue = 0;     // expected calving day of the service, 0 none
    double yield = 0, fat = 0, protein = 0, lactose = 0, scc = 0;
    std::int32_t cullDay = 0;      // 0: no cull date known
    bool dueDate = false;          // a projected calving at the due date
};

// The position of an event type in "ABRLMSDZ" (1 to 8), 9 for any other.
int EventTypeSort(QChar type);

// The records of an event record set (fields as the fertility event table
// writes them), in the record set's order.  An empty or closed set gives none.
std::vector<SummaryEvent> ReadSummaryEvents(const std::shared_ptr<jet::ado::Recordset>& rsEvents);

// A new, open, empty event record set with the fields of the event stream.
std::shared_ptr<jet::ado::Recordset> NewSummaryEventRecordset();
// Appends one record to such a set.
void AddSummaryEvent(jet::ado::Recordset& rs, const SummaryEvent& e);

// The yields the program's animal collection gives an animal at a date.
struct AnimalYields {
    // 305-day yield (kg) of the whole lactation running at the date, and the
    // lactation it belongs to.  False when the animal is not held.
    std::function<bool(std::int32_t lsid, vb::Date at, double& kg305, std::int32_t& lact305)> Lactation305;
    // Lactation yield and 305-day yield with their lactation numbers.
    std::function<bool(std::int32_t lsid, vb::Date at, double& kgLact, std::int32_t& lactNo, double& kg305,
                       std::int32_t& lact305)>
        LactationAmounts;
    // 365-day yield of the calendar year ending at the date, its eligible
    // days and its lactation number.
    std::function<bool(std::int32_t lsid, vb::Date end, double& kg365, std::int32_t& days, std::int32_t& lactNo)>
        Yield365;
};
// The requests answered by an animal collection (nullptr: the program-wide
// one); an animal that the collection does not hold answers False and is
// left out.
AnimalYields ProgramAnimalYields(std::shared_ptr<CAnimalsMain> holder = nullptr);

// A figure as the page shows it: the value in the format ("###0",
// "###0.0", "###0.00"), or the empty text when the divisor is not above 0.
QString Figure(double numerator, double divisor, const char* format);
QString FormatNumber(double value, const char* format);
// A date as "dd mmm 'yy", the empty text for day 0.
QString FigureDate(std::int32_t day);
// Day numbers and calendar steps.
std::int32_t DayOf(vb::Date d);
vb::Date DateOfDay(std::int32_t day);
std::int32_t AddMonths(std::int32_t day, int months);
std::int32_t AddYears(std::int32_t day, int years);
std::int32_t FirstOfMonth(std::int32_t day);

// A value sent to benchmarking: section code, field number, value (a count
// as a number or a figure as text).
struct BenchmarkValue {
    QString section;
    QString field;
    QString text;
    bool isCount = false;
    std::int32_t count = 0;
};

// The recording dates of an enterprise, newest first, as day numbers; the
// record set they were read from (MADate) when asked.
std::vector<std::int32_t> RecordingDays(const QString& strEnterprise,
                                        std::shared_ptr<jet::ado::Recordset>* rsDates = nullptr);

} // namespace summarydata

namespace summarydata {

// The selection of an enterprise's females that both summaries walk, saved
// as the base query "TEMP_FERT_SUM_SUBQ" + the computer's identifier; gives
// the outer query's SQL.  withEID: the electronic identification is
// returned too.
QString SummarySelectionSQL(const QString& strEnterprise, bool withEID);
// A base query of the selection without its departure join and the two age
// columns that alone read it (AgeInDays, AgeInMonths); empty when the base
// query is not as the selection writes it or reads the departure elsewhere.
QString WithoutAgeAtDeparture(const QString& base);
// A base query of the selection with the columns the summaries read alone
// (its joins, conditions and grouping as written); empty when a column is
// not named as the selection names them or one the summaries read is missing.
QString WithTheColumnsTheSummariesRead(const QString& base);
// A base query of the selection whose management-code sort keys are worked
// out for each animal without the saved query MgtCodeSort joined; empty when
// the join or the key column is not as the selection writes them or the
// saved query is not the standard one.
QString WithCodeSortKeysOfTheirOwn(jet::Database& db, const QString& base);

// What the summaries ask of the herd's fertility event table.
struct EventTableRequest {
    QString queryName;            // the saved query of the animals (XLSIDNo)
    std::int32_t cutOff = 0;      // the fertility cut-off date (day)
    std::int32_t reportDay = 0;   // no recording after it
    std::int32_t earliest = 0;    // no recording before it (0: none)
    std::int32_t yieldsFrom = 0;  // the walk asks no cow's yields at a day before it (0: any day)
    bool cattleMoves = false;     // the cattle's movements asked besides (EventTable::cattleMoves)
    std::shared_ptr<jet::ado::Recordset> recordingDates;   // the herd's (MADate), newest first
    QString extraUsage;           // "L" lameness cases, "Z" mastitis cases
    bool projectedCalvings = false;
    bool rolling = true;          // the rolling-service records asked (without them EventTable::rolling is empty)
};
// The event stream and the rolling-service records of the animals.  The
// stream is either a record set (events) or, when plain is set, the rows
// already read (rows).
struct EventTable {
    std::shared_ptr<jet::ado::Recordset> events;
    std::shared_ptr<jet::ado::Recordset> rolling;
    bool plain = false;
    std::vector<SummaryEvent> rows;
    // The selection's animals in number order, when the maker read them
    // (a selection that lists an animal twice lists her twice).
    bool haveAnimals = false;
    std::vector<std::int32_t> animals;
    // The animals of the data set with a recording on or after the earliest
    // day (any day when it is 0), in number order and each once, when the
    // maker read them.
    std::optional<std::vector<std::int32_t>> recorded;
    // When asked: the movements of the data set's animals of a stock type
    // like 'B*' (MoveType 'M', MoveLSID not Null), of the kinds the stays
    // are read from, in animal, moment and kind order (ReadMovesInOrder),
    // when the maker read them.
    std::optional<std::vector<AnimalMove>> cattleMoves;
    // With cattleMoves asked, the cattle's usages of the calving and
    // drying-off items (stock type like 'B*'), in the order the usages are
    // read, when the cows loaded for their yields read them.
    std::optional<std::vector<ItemUse>> cattleUsages;
};
// The event stream of a table as plain values, in its order.
std::vector<SummaryEvent> SummaryEventsOf(const EventTable& table);
// The same stream, a plain table's rows moved out of it (the table is left
// without rows; its other members are kept).
std::vector<SummaryEvent> TakeSummaryEvents(EventTable& table);
// The herd's fertility event table for the request (every lactation, the
// latest service of each taken as pregnant unless found otherwise).
EventTable HerdFertilityEventTable(const EventTableRequest& req);

} // namespace summarydata
