#pragma once
// The working state of one fertility list (CAniReports::GetFertilityReportData),
// shared by the driver, the per-animal evaluation and the listing rules.
// Internal to the library.
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class PublicFunctions;

namespace ulvanimals::fertlist {

// The library's shared helper object (one of its own when the program has
// bound none).
PublicFunctions& Functions();

// The list kind of a fertility list code (0 for a code that has none).
// "FTVA" gives 1, the kind of its first pass.
int ListKind(const QString& code);

// The event date a list kind tests against its window (see
// CAniReports::GetFertilitySlotDate).  Raises 5 for a kind below 1.
vb::Date SlotDate(const QString& code, int kind, vb::Date event, vb::Date previous);

// The submission periods p(1) to p(16), index 0 unused.
std::vector<vb::Date> SubmissionPeriods(std::int32_t wait, vb::Date breedStart, std::int32_t periodDays);

// "CREATE TABLE <name> (...)" of the fertility list table.
QString CreateTableSql(const QString& table);

// The ear-tag sort key: "A", then of the tag padded on the left to 14
// characters, characters 1 to 8, the last 5 and character 9.
QString EarTagSortKey(const QString& earTag);

// One event row of the source query, read once.
struct SourceRow {
    std::int32_t id = 0;
    QString earTag, mgtCode, mgtCodeSort, name, lsSex, sexReal, sexDesc;
    vb::Date dob;
    bool hasDate = false;
    vb::Date date;
    QString subType, desc, lineType, dsDesc, dsIDType;
    std::int32_t dsID = 0, dsLoc = 0;
    vb::Date due;   // zero when the selection gives none
    bool checked = false;
};

// The figures of the fertility indices, in table order.
enum Figure {
    PeriodEligible, PeriodServed, Serve1, NonReturn1, Serve2, NonReturn2, Serve3, NonReturn3, Serve4, NonReturn4,
    Serve5, NonReturn5, InCalf100D, InCalf100DFlag, ExcludeByCalvingDate, DaysFirstServe, ValidFirstServe,
    NoServes, ServesToPD, FigureCount
};

// One animal as its events are read.
struct Animal {
    std::int32_t id = 0;
    QString earTag, mgtCode, mgtCodeSort, name, lsSex, sexReal, sexDesc;
    vb::Date dob, calving, marker, inCalfEnd, slot, due, firstServe, lastServe;
    int stage = 0;
    std::int32_t pdDay = 0;
    long services = 0, firstServed = 0, daysToFirstServe = 0, pdPlusPending = 0, dryPending = 0, calvings = 0;
    long serviceNo = 0, servesToPD = 0;
    bool returnTracking = true, pdSinceLastService = false, vetActionInWindow = false, barren = false;
    QString calvingText, daysSinceCalving, heats, firstServiceDays, firstServiceDateText, firstServiceEntry,
        laterServices, lastServiceDateText, servicesText, dryMarker, pdResult, abortion;
    std::int32_t lastSire = 0;
    std::array<long, FigureCount> figures{};
    // Worked out when the animal is completed.
    QString daysToDue, dueText, dueDayNumber, daysFromToday;
    bool hasDueDate = false, hasInterval = false;
    long intervalDays = 0;
};

// Sex counts of listed animals: all, cows, maiden females, any other.
using Counts = std::array<long, 4>;

// The values of one pass over the rows.
struct Pass {
    int kind = 0;
    vb::Date from, to;          // the window, standing in for dtm1In and dtm2In
    QString letter, code;       // the vets' action list's marks ("" otherwise)
};

// The whole call's settings, totals and counters.
struct Run {
    jet::Database* db = nullptr;
    QString table;
    QString code;
    bool cattle = true;
    bool sheepType = false;     // the animal type's first letter is "S"
    vb::Date reportDateIn, breedStartIn;   // as given: zero stands for today
    vb::Date today, reportDate, nonReturnCutoff, breedStart, calvingCutoff;
    std::vector<vb::Date> periods;
    std::int32_t waitPeriod = 42, periodDays = 21, inCalfRateDays = 100, daysInMilk = 305, dryDays = 0;
    std::int32_t numDaysNoReturn = 60;
    Pass pass;
    bool mergeListed = false;   // "FTVA" and "FNTR": a listed animal already in the table is extended

    Counts passCounts{}, reportCounts{}, duplicateCounts{};
    long totalServices = 0, totalFirstServes = 0, totalDaysFirstServe = 0, totalPDPlusPending = 0,
         totalDryPending = 0, totalWithDue = 0, totalIntervalDays = 0, totalIntervals = 0, totalDaysFromCalving = 0,
         countDaysFromCalving = 0;
    // The animals in the table, with the vets' marks of their rows.
    std::unordered_map<std::int32_t, std::pair<QString, QString>> written;

    // Walks the rows once for the current pass, writing the listed animals.
    void ReadPass(const std::vector<SourceRow>& rows);

    // Per-animal evaluation.
    void Start(Animal& a, const SourceRow& r) const;
    void Apply(Animal& a, const SourceRow& r) const;
    void Complete(Animal& a) const;
    bool Listed(const Animal& a) const;
    void Write(Animal& a);
    QString InsertSql(const Animal& a) const;

    // Lines of the report.
    int Noun(const Counts& c, bool allowAnimal) const;   // index into the noun texts
    QString CountText(const Counts& c, bool allowAnimal) const;
    QString PassLine(const QString& passText) const;
    QString TotalLine1(const Counts& c) const;
    QString TotalLine2(const Counts& c) const;
};

} // namespace ulvanimals::fertlist
