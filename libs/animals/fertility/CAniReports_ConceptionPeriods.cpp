// The month tables and the output recordsets of the conception walk, and the
// rows that rest on a lactation's services: the conception rows, one in-calf
// rate row per lactation, and the rows of the 21-day periods in which a cow
// was eligible for service.
#include "libs/animals/fertility/CAniReports_ConceptionWalk.h"
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/Identify.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/ado/Recordset.h"

#include <algorithm>
#include <tuple>

namespace {

using namespace jet::ado;

std::shared_ptr<Recordset> newRecordset(const std::vector<std::tuple<const char*, DataTypeEnum, long>>& columns)
{
    auto rs = std::make_shared<Recordset>();
    for (const auto& [name, type, size] : columns)
        rs->Fields().Append(QString::fromLatin1(name), type, size);
    rs->setCursorLocation(adUseClient);
    rs->Open(adOpenStatic, adLockOptimistic);
    return rs;
}

vb::Date firstOfMonth(vb::Date d) { return vb::DateSerial(vb::Year(d), vb::Month(d), 1); }

std::optional<vb::Date> dateOf(const QString& text)
{
    if (text.trimmed().isEmpty() || !vb::IsDate(vb::Variant(text)))
        return std::nullopt;
    return vb::DateOnly(vb::CDate(vb::Variant(text)));
}

// The end of a window: the end of the month 23 months after the start's month,
// but no later than the cap; the cap itself without a start.
vb::Date windowEnd(const std::optional<vb::Date>& start, vb::Date cap)
{
    // A start of 15 March 2022 gives month 27 of 2022, which DateSerial takes as 1 March 2024, and
    // one day less is 29 February 2024. With a cap of 31 January 2024 the cap is returned instead.
    if (!start)
        return cap;
    const vb::Date end = vb::DateSerial(vb::Year(*start), vb::Month(*start) + 24, 1) - 1.0;
    return end > cap ? cap : end;
}

// Month table of a window, keys 1 to 72 counting back from its end, and its
// reverse by the first of each month.
void monthTable(vb::Date end, std::shared_ptr<vb::Dictionary>& dates, vb::Dictionary& index, vb::Date& start)
{
    dates = std::make_shared<vb::Dictionary>();
    vb::Date d = end;
    // Key 1 keeps the window's end day itself, the other keys the first of their month. For an end
    // of 20 May 2024 key 1 is 20 May, key 2 is 1 April and key 72, like start, is 1 June 2018; the
    // index finds key 1 under the day number of 1 May 2024.
    for (int i = 1; i <= 72; ++i) {
        dates->Add(vb::Variant(i), vb::Variant(d));
        if (i == 1)
            d = firstOfMonth(d);
        index.SetItem(vb::Variant(static_cast<int>(conception_walk::DayNo(d))), vb::Variant(i));
        d = vb::DateAdd(QStringLiteral("m"), -1, d);
    }
    start = vb::DateAdd(QStringLiteral("m"), -71, firstOfMonth(end));
}

} // namespace

// Fills the date tables the walk steps through, with the window ends capped at today or 51 days
// before it. The date dictionaries are created anew, but the two index dictionaries are only added
// to, so the caller empties them first.
void CAniReports::SetConceptionReportMonths(const QString& strRptType, std::vector<vb::Date>& dtmMonthEnds,
                                            std::shared_ptr<vb::Dictionary>& dicVWPDates, vb::Dictionary& dicVWPIndex,
                                            vb::Date& dtmVWPEnd, vb::Date& dtmVWPStart,
                                            std::shared_ptr<vb::Dictionary>& dicFailedDates,
                                            vb::Dictionary& dicFailedIndex, vb::Date& dtmFailedEnd,
                                            vb::Date& dtmFailedStart, std::vector<vb::Date>& dtmPeriodEnds,
                                            const QString& strStartFrom, const QString& strEndDate)
{
    const vb::Date today = vb::DateOnly(ulvanimals::g->g_dtmToday);
    const std::optional<vb::Date> startFrom = dateOf(strStartFrom);

    dtmMonthEnds.assign(26, vb::Date());
    if (strRptType.isEmpty() || strRptType == QLatin1String("FTCO")) {
        vb::Date start = firstOfMonth(startFrom ? *startFrom : today - 811.0);
        // Entry 25 is the day before the window and entry 24 the end of its first month. A start
        // in January 2023 gives 31 December 2022 in 25, 31 January 2023 in 24 and 31 December 2024
        // in 1. For report types without conception rows the entries stay empty.
        for (int k = 25; k >= 1; --k) {
            dtmMonthEnds[k] = start - 1.0;
            start = vb::DateAdd(QStringLiteral("m"), 1, start);
        }
    }

    dtmVWPEnd = windowEnd(startFrom, today);
    monthTable(dtmVWPEnd, dicVWPDates, dicVWPIndex, dtmVWPStart);
    dtmFailedEnd = windowEnd(startFrom, today - 51.0);
    monthTable(dtmFailedEnd, dicFailedDates, dicFailedIndex, dtmFailedStart);

    dtmPeriodEnds.assign(21, vb::Date());
    vb::Date d = dateOf(strEndDate).value_or(today);
    // Period 1 ends on the end date and each higher number 21 days earlier: for 31 December,
    // period 2 ends on 10 December and period 3 on 19 November. Entry 0 is not used, and period 20
    // has no earlier end to mark its start, which PeriodStep allows for.
    for (int k = 1; k <= 20; ++k) {
        dtmPeriodEnds[k] = d;
        d = d - 21.0;
    }
}

// WriteRows builds its rows by position, so the order of the columns here and the order of the
// values there must be changed together. The text dates are 8 characters wide to take ShortDate's
// result; the day number columns beside them serve for sorting.
void CAniReports::CreateConceptionDetailRS(std::shared_ptr<jet::ado::Recordset>& rsConceptionDetail,
                                           std::shared_ptr<jet::ado::Recordset>& rsInCalfRate,
                                           std::shared_ptr<jet::ado::Recordset>& rsServiceDetail,
                                           std::shared_ptr<jet::ado::Recordset>& rsFertilityDetail,
                                           std::shared_ptr<jet::ado::Recordset>& rsFirstCalved,
                                           std::shared_ptr<jet::ado::Recordset>& rsMovementDetail)
{
    rsConceptionDetail = newRecordset({{"LSIDNo", adBigInt, 0},
                                       {"EventDate", adVarChar, 8},
                                       {"EventDateSort", adBigInt, 0},
                                       {"CalvedDateLong", adBigInt, 0},
                                       {"LactNoAtCalving", adBigInt, 0},
                                       {"DaysInMilk", adBigInt, 0},
                                       {"NoServes", adBigInt, 0},
                                       {"InCalf", adBoolean, 0},
                                       {"PDPositive", adBoolean, 0},
                                       {"RecordType", adVarChar, 2},
                                       {"EventMonth", adBigInt, 0}});
    rsInCalfRate = newRecordset({{"LSIDNo", adBigInt, 0},
                                 {"CalvedDateLong", adBigInt, 0},
                                 {"LastCalvedDateLong", adBigInt, 0},
                                 {"LactationEndLong", adBigInt, 0},
                                 {"OnFarmLong", adBigInt, 0},
                                 {"OffFarmLong", adBigInt, 0},
                                 {"PregnantLong", adBigInt, 0},
                                 {"LactNo", adBigInt, 0},
                                 {"NoServes", adBigInt, 0},
                                 {"CullLong", adBigInt, 0},
                                 {"PregnantAPDLong", adBigInt, 0},
                                 {"PregnantNAPDLong", adBigInt, 0}});
    rsServiceDetail = newRecordset({{"LSIDNo", adBigInt, 0},
                                    {"LineNo", adVarChar, 6},
                                    {"EventType", adVarChar, 2},
                                    {"EventPeriod", adBigInt, 0},
                                    {"EventDate", adVarChar, 8},
                                    {"EventDateSort", adBigInt, 0},
                                    {"LactNoAtServe", adBigInt, 0},
                                    {"DaysFromCalve", adBigInt, 0},
                                    {"ConfirmedPDPlus", adBoolean, 0},
                                    {"Cancelled", adBoolean, 0},
                                    {"SrvNo", adBigInt, 0},
                                    {"DaysPrevSrvCalve", adBigInt, 0},
                                    {"BullSrvNo", adBigInt, 0},
                                    {"DaysPrevBullSrvCalve", adBigInt, 0},
                                    {"PotentialCI", adBigInt, 0},
                                    {"ServiceSuccess", adVarChar, 1},
                                    {"AgeDays", adBigInt, 0},
                                    {"AgeMonths", adBigInt, 0},
                                    {"CurrentLactation", adBoolean, 0},
                                    {"RepeatDate", adVarChar, 8},
                                    {"RepeatDateSort", adBigInt, 0},
                                    {"NextServeDateLong", adBigInt, 0},
                                    {"LactNo", adBigInt, 0},
                                    {"FailedFlag", adVarChar, 1}});
    rsFertilityDetail = newRecordset({{"LSIDNo", adBigInt, 0},
                                      {"ServePeriod", adBigInt, 0},
                                      {"FirstServeDate", adVarChar, 8},
                                      {"FirstServeDateSort", adBigInt, 0},
                                      {"PDPlusDate", adVarChar, 8},
                                      {"PDPlusDateSort", adBigInt, 0},
                                      {"LactNoAtDate", adBigInt, 0},
                                      {"LastCalvedLong", adBigInt, 0},
                                      {"InCalf", adBoolean, 0},
                                      {"RecordType", adVarChar, 1}});
    rsFirstCalved = newRecordset({{"LSIDNo", adBigInt, 0},
                                  {"CalvedDate", adBigInt, 0},
                                  {"AgeDays", adBigInt, 0},
                                  {"OnFarmLong", adBigInt, 0},
                                  {"OffFarmLong", adBigInt, 0}});
    rsMovementDetail = newRecordset({{"LSIDNo", adBigInt, 0},
                                     {"OnFarmLong", adBigInt, 0},
                                     {"OffFarmLong", adBigInt, 0},
                                     {"CullDate", adDate, 0},
                                     {"LactNoAtOffFarm", adBigInt, 0},
                                     {"DateOfBirth", adDate, 0},
                                     {"OffFarmType", adVarChar, 1}});
}

namespace conception_walk {

namespace {

// Day numbers and counts fit the runtime's Long, as a 64-bit column gives them back.
vb::Variant big(long long n) { return vb::Variant(static_cast<int>(n)); }

std::vector<jet::ado::FieldDef> fieldsOf(const jet::ado::Recordset& rs)
{
    std::vector<jet::ado::FieldDef> defs;
    for (long i = 0; i < rs.Fields().Count(); ++i) {
        const jet::ado::Field f = rs.Fields().Item(int(i));
        defs.push_back({f.Name(), f.Type(), f.DefinedSize(), f.Attributes()});
    }
    return defs;
}

// The rows in the order of a sort (equal rows keep the order they were written in).
template <class Row, class Less>
std::vector<const Row*> sortedBy(const std::deque<Row>& rows, Less less)
{
    std::vector<const Row*> order;
    order.reserve(rows.size());
    for (const Row& r : rows)
        order.push_back(&r);
    std::stable_sort(order.begin(), order.end(), [&](const Row* a, const Row* b) { return less(*a, *b); });
    return order;
}

// The recordset again with the rows (values already of their columns' kinds),
// open for changes.
void fill(std::shared_ptr<jet::ado::Recordset>& rs, std::vector<std::vector<vb::Variant>> rows)
{
    rs = jet::ado::Recordset::FromRows(fieldsOf(*rs), std::move(rows), jet::ado::adLockOptimistic);
}

} // namespace

// Takes back the results of earlier services. With an empty text, as at a new service, the
// conception rows are cleared for both report types; with other letters the empty report type
// needs a C among them. The service rows are handled after that, whichever type is run.
void Walk::CancelStep(const QString& letters)
{
    if (concRows) {
        const bool runs = rptType == QLatin1String("FTCO")
                          || (rptType.isEmpty() && (letters.contains(QLatin1Char('C')) || letters.isEmpty()));
        if (runs) {
            const long long lactStart = DayNo(fert.LastCalved());
            // The rows were added animal by animal in date order, so going back from the end may
            // stop at the first row of another animal or from before the last calving. Without a
            // calving lactStart is 0 and all the animal's rows are cleared.
            for (long i = long(conception.size()) - 1; i >= 0 && conception[i].lsid == lsid; --i) {
                if (DayNo(conception[i].eventDate) < lactStart)
                    break;
                conception[i].inCalf = false;
                conception[i].pdPositive = false;
            }
        }
        for (int k = 1; k < listCount && k < int(list.size()); ++k) {
            list[k].diagnosis = vb::Date();
            list[k].pregnant = false;
        }
    }
    CancelServiceRows(letters);
}

void Walk::ServiceConception(vb::Date serveDate)
{
    ++serviceCount;
    pregnant = pregnantAPD = pregnantNAPD = serveDate;

    const std::int32_t lactNo = fert.LactNo();
    QString codes;
    // H marks a row by its lactation's calving date, R by the month of the service, and a row may
    // carry both as HR. A service that earns neither gets no row, and conceptionOpen false keeps a
    // later diagnosis from changing an older one.
    if (lactNo > 0 && InRange(calved, calvedFrom, calvedTo) && PassesLact(lactNo))
        codes += QLatin1Char('H');
    // With monthEnds[25] at 31 December 2022 and monthEnds[24] at 31 January 2023, a service on 15
    // January passes entry 25 and stops at 24. Before the window the pointer stays 25 and after it
    // drops to 0, and both fail the 1 to 24 test below.
    while (monthPtr > 0 && serveDate > monthEnds[monthPtr])
        --monthPtr;
    if (monthPtr >= 1 && monthPtr <= 24 && PassesLact(lactNo) && DayNo(onFarm) != 0 && onFarm <= serveDate
        && (DayNo(offFarm) == 0 || offFarm >= serveDate))
        codes += QLatin1Char('R');
    conceptionOpen = !codes.isEmpty();

    // The tenth service still fits the eleven entries; the eleventh makes the list sixteen long.
    // The list must grow before the write that follows, as listCount was raised without a look at
    // its size.
    while (listCount > int(list.size()) - 1)
        list.resize(list.size() + 5, ListEntry{vb::Date(), vb::Date(), assumePDPlus});
    list[listCount].serve = fert.LastServed();

    if (conceptionOpen) {
        ConceptionRow row;
        row.lsid = lsid;
        row.eventDate = serveDate;
        row.calvedDate = DayNo(calved);
        row.lactNoAtCalving = lactNo;
        row.daysInMilk = DayNo(serveDate) - (DayNo(calved) != 0 ? DayNo(calved) : DayNo(dob));
        row.noServes = fert.NoServes();
        row.inCalf = assumePDPlus;
        row.pdPositive = false;
        row.recordType = codes;
        row.eventMonth = monthPtr;
        conception.push_back(std::move(row));
    }
}

void Walk::PositiveDiagnosisConception(double useDays)
{
    // conceptionOpen means that the last conception row came from this animal's latest service, so
    // back() is the row to confirm.
    if (conceptionOpen && !conception.empty()) {
        conception.back().inCalf = true;
        conception.back().pdPositive = true;
    }
    if (listCount > 0) {
        list[listCount].diagnosis = fert.PD();
        list[listCount].pregnant = true;
    } else {
        // A diagnosis without a listed service makes one up: a diagnosis on 10 May with useDays 40
        // gives a service on 31 March as entry 1.
        listCount = 1;
        list[1] = ListEntry{fert.PD() - useDays, fert.PD(), true};
    }
}

// The calving proves the last service, so it gets a diagnosis 42 days after it, whatever stood
// there. Without a service, conception is counted back from the calving: with a gestation of 283
// days a calving on 10 October 2023 gives 31 December 2022 and a diagnosis date of 11 February
// 2023.
void Walk::CloseServiceList(vb::Date eventDate)
{
    if (listCount > 0) {
        list[listCount].diagnosis = list[listCount].serve + 42.0;
        list[listCount].pregnant = true;
    } else {
        const vb::Date conceived = eventDate - gestation;
        list[1] = ListEntry{conceived, conceived + 42.0, true};
    }
}

void Walk::CalvingStep(vb::Date eventDate)
{
    lactEnd = eventDate - 1.0;
    // The first calving met has no earlier lactation to report, so no row is written. For a later
    // one an empty pregnancy date is filled by counting back the gestation, as the calving shows
    // there was one; a service date already there is kept.
    if (DayNo(walkCalved) != 0) {
        const vb::Date conceived = eventDate - gestation;
        for (vb::Date* d : {&pregnant, &pregnantAPD, &pregnantNAPD}) {
            if (DayNo(*d) == 0)
                *d = conceived;
        }
        InCalfRateStep();
    }
    pregnant = pregnantAPD = pregnantNAPD = vb::Date();
    prevCalved = walkCalved;
    walkCalved = eventDate;
    lactEnd = vb::Date();
    serviceCount = 0;
}

void Walk::CalvingCount()
{
    const vb::Date last = fert.LastCalved();
    if (InRange(last, calvedFrom, calvedTo) && PassesLact(fert.LactNo()) && DayNo(last) != DayNo(fert.PreviousCalved()))
        ++calvings;
    if (conceptionOpen && !conception.empty() && !conception.back().inCalf)
        conception.back().inCalf = true;
    conceptionOpen = false;
}

void Walk::NewServiceList()
{
    // Entries start out as pregnant when positives are assumed, with an empty diagnosis date, so
    // PeriodStep stops at such a service as if it had been confirmed.
    list.assign(11, ListEntry{vb::Date(), vb::Date(), assumePDPlus});
    listCount = 0;
}

void Walk::AssumePDCleanUp()
{
    // A service too recent for a diagnosis is not assumed positive. With today 30 June and
    // serve2PD 50 the limit is 11 May: an unconfirmed service of 20 May loses its date, one of 1
    // May keeps it.
    const vb::Date limit = today - double(serve2PD);
    const bool notConfirmed = pdText != QLatin1String("+");
    if (assumePDPlus && DayNo(pregnant) != 0 && pregnant >= limit && notConfirmed)
        pregnant = vb::Date();
    if (DayNo(pregnantAPD) != 0 && pregnantAPD >= limit && notConfirmed)
        pregnantAPD = vb::Date();
    if (assumePDPlus && conceptionOpen && !conception.empty()) {
        ConceptionRow& last = conception.back();
        if (last.eventDate >= limit && !last.pdPositive)
            last.inCalf = false;
    }
}

void Walk::InCalfRateStep()
{
    if (DayNo(offFarm) != 0) {
        // The row needs the stay in which the lactation ended, so earlier stays are passed over;
        // if none is left, no row is written. While lactEnd is empty the test is never true and
        // the stay remains.
        while (DayNo(offFarm) != 0 && offFarm < lactEnd) {
            if (!NextOnFarmPeriod())
                return;
        }
    }
    if (!PassesLact(lactCount))
        return;
    InCalfRow row;
    row.lsid = lsid;
    row.calved = DayNo(walkCalved);
    row.lastCalved = DayNo(prevCalved);
    row.lactationEnd = DayNo(lactEnd);
    row.onFarm = DayNo(onFarm);
    row.offFarm = DayNo(offFarm);
    row.pregnant = DayNo(pregnant);
    row.pregnantAPD = DayNo(pregnantAPD);
    row.pregnantNAPD = DayNo(pregnantNAPD);
    row.lactNo = lactCount;
    row.noServes = serviceCount;
    row.cull = DayNo(cullKept);
    inCalf.push_back(row);
}

void Walk::AssumePDListCheck()
{
    if (listCount < 1 || !assumePDPlus || listCount >= int(list.size()))
        return;
    // The latest service is the one to check, and it is measured with fert.AssumePD(), not with
    // serve2PD as in AssumePDCleanUp. A service on or after the limit without a positive result
    // goes back to not pregnant, so PeriodStep does not end on it.
    ListEntry& e = list[listCount];
    if (e.serve >= today - double(fert.AssumePD()) && fert.PDResult() != QLatin1String("+")) {
        e.diagnosis = vb::Date();
        e.pregnant = false;
    }
}

// Goes from the oldest period still open towards period 1 and writes a row where the cow was past
// vwp21 and still on the farm at the period's end, up to the one holding the successful service.
// Calved 1 January with vwp21 50 gives 20 February: a period ending 14 February gives no row, one
// ending 7 March does.
void Walk::PeriodStep()
{
    const std::int32_t lactNo = fert.LactNo();
    if (DayNo(fert.Cull()) != 0 || lactNo <= 0 || periodPtr <= 0 || !PassesLact(lactNo))
        return;
    const vb::Date vwpDate = fert.LastCalved() + double(vwp21);
    std::size_t entry = 1;
    vb::Date firstServe, diagnosis;
    bool found = false;
    while (periodPtr > 0) {
        const int p = periodPtr;
        const vb::Date periodEnd = periodEnds[p];
        const bool eligible = (DayNo(offFarm) == 0 || periodEnd <= offFarm) && vwpDate <= periodEnd;
        if (eligible && entry < list.size() && DayNo(list[entry].serve) > 0) {
            // entry moves on across the periods, so the services are met in order. With period
            // ends 14 February, 7 March and 28 March and services on 1 March and 22 March, the
            // second successful, the first row gets 1 March without a diagnosis and the second row
            // 22 March with one.
            for (;;) {
                const ListEntry& e = list[entry];
                if (e.serve > periodEnd)
                    break;
                // A service left over from an earlier period is not after that period's end, so it
                // does not become firstServe again. Period 20 is scanned but has no row, as there
                // is no periodEnds[21] to compare with.
                if (DayNo(firstServe) == 0 && p < 20 && e.serve > periodEnds[p + 1])
                    firstServe = e.serve;
                if (e.pregnant) {
                    diagnosis = e.diagnosis;
                    found = true;
                    break;
                }
                if (entry + 1 >= list.size() || DayNo(list[entry + 1].serve) == 0)
                    break;
                ++entry;
            }
        }
        if (eligible && p < 20) {
            PeriodRow row;
            row.lsid = lsid;
            row.servePeriod = p;
            row.firstServe = firstServe;
            row.pdPlus = diagnosis;
            row.lactNoAtDate = lactNo;
            row.lastCalved = DayNo(fert.LastCalved());
            periods.push_back(row);
        }
        // Leaves periodPtr on this period, so the next call for the same animal starts from here
        // and not from period 0.
        if (found)
            return;
        --periodPtr;
        firstServe = diagnosis = vb::Date();
    }
}

void Walk::WriteRows(std::shared_ptr<jet::ado::Recordset>& rsConception, std::shared_ptr<jet::ado::Recordset>& rsInCalf,
                     std::shared_ptr<jet::ado::Recordset>& rsService, std::shared_ptr<jet::ado::Recordset>& rsPeriods,
                     std::shared_ptr<jet::ado::Recordset>& rsFirstCalved,
                     std::shared_ptr<jet::ado::Recordset>& rsMovements) const
{
    const vb::Variant none = vb::Variant::Null();
    const auto text = [](const QString& s) { return vb::Variant(s); };
    std::vector<std::vector<vb::Variant>> rows;

    rows.reserve(conception.size());
    for (const ConceptionRow* p : sortedBy(conception, [](const ConceptionRow& a, const ConceptionRow& b) {
             return std::tuple(a.lsid, DayNo(a.eventDate), a.calvedDate)
                    < std::tuple(b.lsid, DayNo(b.eventDate), b.calvedDate);
         })) {
        const ConceptionRow& r = *p;
        rows.push_back({big(r.lsid), text(ShortDate(r.eventDate)), big(DayNo(r.eventDate)), big(r.calvedDate),
                        big(r.lactNoAtCalving), big(r.daysInMilk), big(r.noServes), vb::Variant(r.inCalf),
                        vb::Variant(r.pdPositive), text(r.recordType), big(r.eventMonth)});
    }
    fill(rsConception, std::move(rows));

    rows = {};
    rows.reserve(inCalf.size());
    for (const InCalfRow& r : inCalf)
        rows.push_back({big(r.lsid), big(r.calved), big(r.lastCalved), big(r.lactationEnd), big(r.onFarm),
                        big(r.offFarm), big(r.pregnant), big(r.lactNo), big(r.noServes), big(r.cull),
                        big(r.pregnantAPD), big(r.pregnantNAPD)});
    fill(rsInCalf, std::move(rows));

    rows = {};
    rows.reserve(service.size());
    // Cancelled rows (True) before the others of the same day, as the
    // recordset orders True before False.
    for (const ServiceRow* p : sortedBy(service, [](const ServiceRow& a, const ServiceRow& b) {
             return std::tuple(DayNo(a.eventDate), !a.cancelled) < std::tuple(DayNo(b.eventDate), !b.cancelled);
         })) {
        const ServiceRow& r = *p;
        // The values follow the column order of rsServiceDetail. PotentialCI is written as 0, and
        // EventPeriod and RepeatDateSort as Null when they have no value.
        rows.push_back({big(r.lsid), text(r.lineNo), text(r.eventType), r.eventPeriod ? big(*r.eventPeriod) : none,
                        text(ShortDate(r.eventDate)), big(DayNo(r.eventDate)), big(r.lactNoAtServe),
                        big(r.daysFromCalve), vb::Variant(r.confirmedPDPlus), vb::Variant(r.cancelled), big(r.srvNo),
                        big(r.daysPrevSrvCalve), big(r.bullSrvNo), big(r.daysPrevBullSrvCalve), big(0),
                        text(r.serviceSuccess), big(r.ageDays), big(r.ageMonths), vb::Variant(r.currentLactation),
                        text(r.repeatDate), r.repeatDateSort ? big(*r.repeatDateSort) : none, big(r.nextServeDate),
                        big(r.lactNo), text(r.failedFlag)});
    }
    fill(rsService, std::move(rows));

    rows = {};
    rows.reserve(periods.size());
    for (const PeriodRow* p : sortedBy(periods, [](const PeriodRow& a, const PeriodRow& b) {
             return std::tuple(a.lsid, DayNo(a.firstServe)) < std::tuple(b.lsid, DayNo(b.firstServe));
         })) {
        const PeriodRow& r = *p;
        // A period without a service has day number 0 and an empty text, so it sorts ahead of the
        // animal's periods that have one. InCalf is written as Null.
        rows.push_back({big(r.lsid), big(r.servePeriod), text(ShortDate(r.firstServe)), big(DayNo(r.firstServe)),
                        text(ShortDate(r.pdPlus)), big(DayNo(r.pdPlus)), big(r.lactNoAtDate), big(r.lastCalved), none,
                        text(QStringLiteral("E"))});
    }
    fill(rsPeriods, std::move(rows));

    rows = {};
    for (const FirstCalvedRow& r : firstCalved)
        rows.push_back({big(r.lsid), big(r.calved), big(r.ageDays), big(r.onFarm), big(r.offFarm)});
    fill(rsFirstCalved, std::move(rows));

    rows = {};
    for (const MovementRow& r : movements)
        rows.push_back({big(r.lsid), big(r.onFarm), big(r.offFarm), vb::Variant(r.cullDate), big(r.lactNoAtOffFarm),
                        vb::Variant(r.dateOfBirth), text(r.offFarmType)});
    fill(rsMovements, std::move(rows));
}

} // namespace conception_walk
