// The heat, service and waiting-period rows of the conception walk, and how
// later events revise them: a service is cancelled by a later heat, service,
// negative diagnosis or abortion, confirmed by a positive diagnosis or the
// next calving, and marked as a repeat when the next service came at the
// normal heat interval.
#include "libs/animals/fertility/CAniReports_ConceptionWalk.h"
#include "libs/animals/reports/CAniReports.h"

#include <cmath>

namespace conception_walk {

namespace {

bool inWindow(vb::Date d, vb::Date start, vb::Date end) { return d >= start && d <= end; }

vb::Date firstOfMonth(vb::Date d) { return vb::DateSerial(vb::Year(d), vb::Month(d), 1); }

} // namespace

// Fills the fields that heat, service and waiting-period rows share; callers add the event type
// and the fields special to it. Nothing is stored until the caller pushes the row.
ServiceRow Walk::CommonRow(vb::Date rowDate)
{
    ServiceRow row;
    row.lsid = lsid;
    row.lineNo = mgtCode.left(6);
    row.eventDate = rowDate;
    row.lactNoAtServe = fert.LactNo();
    row.ageDays = DayNo(rowDate) - DayNo(dob);
    // Whole months, rounded towards zero: 800 days with a factor of 30.4 give 26.3, kept as 26.
    // The test keeps a zero factor from being a divisor.
    row.ageMonths = monthsFactor != 0.0f
                        ? static_cast<long long>(std::trunc(double(row.ageDays) / double(monthsFactor)))
                        : 0;
    row.currentLactation = true;
    row.lactNo = lactCount;
    // Without a calving date the count runs from birth.
    row.daysFromCalve = DayNo(rowDate) - (DayNo(calved) != 0 ? DayNo(calved) : DayNo(dob));
    return row;
}

long Walk::NewestServiceRowWith(QChar letter) const
{
    // The current animal's rows form the tail of the vector, so the scan can stop at the first row
    // with another lsid. The letter may be one of several: a row typed "SF" is found by S and by
    // F.
    for (long i = long(service.size()) - 1; i >= 0 && service[i].lsid == lsid; --i) {
        if (service[i].eventType.contains(letter))
            return i;
    }
    return -1;
}

void Walk::CancelServiceRows(const QString& letters)
{
    // The two named report types cancel for any letters; with an empty type only a text containing
    // H, or an empty one, does.
    const bool runs = rptType == QLatin1String("FTCO") || rptType == QLatin1String("FTSH")
                      || (rptType.isEmpty() && (letters.contains(QLatin1Char('H')) || letters.isEmpty()));
    if (!servRows || !runs)
        return;
    const long long lactStart = DayNo(fert.LastCalved());
    for (long i = long(service.size()) - 1; i >= 0 && service[i].lsid == lsid; --i) {
        ServiceRow& row = service[i];
        // Rows run oldest to newest, so the first one dated before the last calving ends the work
        // and earlier lactations keep their outcome. With no calving date the limit is 0 and the
        // animal's whole tail is covered.
        if (DayNo(row.eventDate) < lactStart)
            break;
        // A waiting-period row is no service, so its outcome stays.
        if (row.eventType == QLatin1String("V"))
            continue;
        row.confirmedPDPlus = false;
        row.cancelled = true;
        row.serviceSuccess = QStringLiteral("F");
    }
}

void Walk::HeatRows(vb::Date heatDate)
{
    ++heatServeCount;
    if (serviceOpen) {
        const bool useH = cancelLetters.isEmpty();
        // H is lent to the shared letters only when they are empty and is taken back after the
        // step; letters already there are passed on unchanged. The step comes before the new row
        // is added, so this heat cannot cancel itself.
        if (useH)
            cancelLetters = QStringLiteral("H");
        CancelStep(cancelLetters);
        if (useH)
            cancelLetters.clear();
    }
    if (InRange(heatDate, servesFrom, servesTo) && PassesLact(fert.LactNo())) {
        ServiceRow row = CommonRow(heatDate);
        row.eventType = QStringLiteral("H");
        row.eventPeriod = 0;
        row.bullSrvNo = heatServeCount;
        row.daysPrevBullSrvCalve = DayNo(heatDate) - DayNo(prevHeatServe);
        service.push_back(std::move(row));
    }
    // Must follow the row, which measures its interval from the previous value. It is set even
    // when no row was written, as is the counter above.
    prevHeatServe = heatDate;
}

void Walk::ServeRows(vb::Date serveDate)
{
    ++heatServeCount;
    serviceOpen = true;
    if (failurePending) {
        failurePending = false;
        // This has to run before the new row is pushed, or the search could find the present
        // service instead of the one awaiting its outcome.
        const long i = NewestServiceRowWith(QLatin1Char('F'));
        if (i >= 0) {
            ServiceRow& row = service[i];
            vb::Date later = serveDate;
            if (owner->RepeatServeInPeriod(row.eventDate, later)) {
                row.repeatDate = ShortDate(serveDate);
                row.repeatDateSort = DayNo(serveDate);
                row.failedFlag = QStringLiteral("S");
            }
            // Recorded whatever the interval; only the repeat date and the S flag depend on the
            // interval test.
            row.nextServeDate = DayNo(serveDate);
        }
    }
    returnEnd = serveDate + 24.0;

    QString letters;
    const std::int32_t lactNo = fert.LactNo();
    if (InRange(serveDate, servesFrom, servesTo) && PassesLact(lactNo) && (!firstServeOnly || fert.NoServes() == 1))
        letters += QLatin1Char('S');
    // F needs an animal still present 24 days after service; leaving or being culled exactly on
    // that day still counts as present.
    if ((DayNo(offFarm) == 0 || returnEnd <= offFarm) && (DayNo(fert.Cull()) == 0 || fert.Cull() >= returnEnd)
        && inWindow(returnEnd, failedStart, failedEnd) && PassesLact(lactNo))
        letters += QLatin1Char('F');

    if (letters.isEmpty()) {
        // A service that earns no letter leaves no row, and the later steps that test serviceOpen
        // then pass over it.
        serviceOpen = false;
    } else {
        ServiceRow row = CommonRow(serveDate);
        row.eventType = letters;
        // The table is keyed by the day number of the month's first day, so 17 March looks up 1
        // March. A month not found gives period 0.
        const vb::Variant* index = failedIndex.Find(vb::Variant(static_cast<int>(DayNo(firstOfMonth(serveDate)))));
        row.eventPeriod = index ? static_cast<long long>(vb::CLng(*index)) : 0;
        row.confirmedPDPlus = assumePDPlus;
        row.cancelled = !assumePDPlus;
        row.srvNo = fert.NoServes();
        row.daysPrevSrvCalve = DayNo(serveDate) - DayNo(prevServe);
        row.bullSrvNo = heatServeCount;
        row.daysPrevBullSrvCalve = DayNo(serveDate) - DayNo(prevHeatServe);
        row.serviceSuccess = QStringLiteral("F");
        // A provisional repeat date at 21 days, replaced by the real one if the next service
        // passes the interval test.
        row.repeatDate = ShortDate(serveDate + 21.0);
        row.repeatDateSort = DayNo(serveDate + 21.0);
        row.failedFlag = QStringLiteral("F");
        service.push_back(std::move(row));
        failurePending = letters.contains(QLatin1Char('F'));
    }
    prevServe = prevHeatServe = serveDate;
}

void Walk::NegativeOrAbortion(bool abortion)
{
    // Letters are built afresh in a fixed order: with both open flags and concRows set, a negative
    // diagnosis gives "CHE" and an abortion "CHX".
    cancelLetters.clear();
    if (conceptionOpen)
        cancelLetters = QStringLiteral("C");
    if (serviceOpen)
        cancelLetters += QLatin1Char('H');
    if (concRows)
        cancelLetters += abortion ? QLatin1Char('X') : QLatin1Char('E');
    if (!cancelLetters.isEmpty())
        CancelStep(cancelLetters);
}

void Walk::PositiveDiagnosisRows()
{
    if (!serviceOpen)
        return;
    const long i = NewestServiceRowWith(QLatin1Char('S'));
    if (i < 0)
        return;
    // serviceOpen stays set, so a later heat or abortion can still overturn this result.
    service[i].confirmedPDPlus = true;
    service[i].cancelled = false;
    service[i].serviceSuccess = QStringLiteral("S");
}

void Walk::CalvingRows()
{
    if (!serviceOpen)
        return;
    long last = -1;
    for (long i = long(service.size()) - 1; i >= 0 && service[i].lsid == lsid; --i) {
        if (last < 0)
            last = i;
        // Rows already cleared belong to earlier lactations, so the loop ends there.
        if (!service[i].currentLactation)
            break;
        service[i].currentLactation = false;
    }
    // Only the newest row is turned into a success, and only if it stands cancelled, as service
    // rows do from the start when assumePDPlus is off.
    if (last >= 0 && service[last].cancelled) {
        service[last].confirmedPDPlus = true;
        service[last].cancelled = false;
        service[last].serviceSuccess = QStringLiteral("S");
    }
    serviceOpen = false;
}

void Walk::ReturnWindowCheck()
{
    const long i = NewestServiceRowWith(QLatin1Char('F'));
    if (i < 0)
        return;
    const bool stays = DayNo(onFarm) != 0 && onFarm <= returnEnd && (DayNo(offFarm) == 0 || offFarm >= returnEnd)
                       && (DayNo(cullKept) == 0 || cullKept >= returnEnd);
    // "SF" becomes "S", and the row itself stays even if its type is now empty. For a service on
    // day 100 the window ends on day 124: leaving on day 123 loses the F, leaving on day 124 keeps
    // it.
    if (!stays)
        service[i].eventType.remove(QLatin1Char('F'));
}

void Walk::WaitingPeriodRow()
{
    const vb::Date end = wpWindowEnd;
    const bool due = DayNo(onFarm) != 0 && onFarm <= end && (DayNo(offFarm) == 0 || offFarm >= end)
                     && DayNo(end) != 0 && (DayNo(fert.Cull()) == 0 || fert.Cull() >= end)
                     && inWindow(end, vwpStart, vwpEnd) && PassesLact(fert.LactNo());
    if (due) {
        const vb::Date rowDate = wpEnd + 12.0;
        const vb::Date firstServed = fert.FirstServed();
        bool write = false;
        int srvNo = 0;
        long long nextServe = 0;
        if (DayNo(firstServed) != 0) {
            // A first service before wpEnd gives no row. One from wpEnd up to the window's end
            // gives number 1 and success; a later one gives number 0 and failure, but still fills
            // nextServeDate.
            if (firstServed >= wpEnd && inWindow(firstServed, vwpStart, vwpEnd)) {
                write = true;
                srvNo = firstServed <= end ? 1 : 0;
                nextServe = DayNo(firstServed);
            }
        } else {
            write = inWindow(rowDate, vwpStart, vwpEnd);
        }
        if (write) {
            ServiceRow row = CommonRow(rowDate);
            row.eventType = QStringLiteral("V");
            // Unlike in ServeRows, a month missing from the table leaves the period empty, not 0.
            if (const vb::Variant* index = vwpIndex.Find(vb::Variant(static_cast<int>(DayNo(firstOfMonth(rowDate))))))
                row.eventPeriod = static_cast<long long>(vb::CLng(*index));
            row.srvNo = srvNo;
            row.daysPrevSrvCalve = DayNo(rowDate) - DayNo(prevServe);
            row.serviceSuccess = srvNo == 1 ? QStringLiteral("S") : QStringLiteral("F");
            row.nextServeDate = nextServe;
            row.failedFlag = QStringLiteral("F");
            service.push_back(std::move(row));
        }
    }
    // Clearing both dates, even when nothing was due, stops a second call from writing the same
    // row again.
    wpEnd = wpWindowEnd = vb::Date();
}

void Walk::LastServiceOutcome()
{
    if (!serviceOpen || pdText == QLatin1String("+"))
        return;
    const long i = NewestServiceRowWith(QLatin1Char('S'));
    if (i < 0)
        return;
    ServiceRow& row = service[i];
    if (pdText != QLatin1String("-") && abortMark.isEmpty()) {
        // Time counts up to the day the animal left, or up to today if it has not. If serve2PD
        // were 35, 20 days would give U, 100 days S under assumePDPlus and otherwise U, and 310
        // days F.
        const long long until = DayNo(offFarmSort) > 0 ? DayNo(offFarmSort) : DayNo(today);
        const long long days = until - DayNo(row.eventDate);
        if (days >= 300) {
            row.serviceSuccess = QStringLiteral("F");
        } else if (days >= serve2PD) {
            row.serviceSuccess = assumePDPlus ? QStringLiteral("S") : QStringLiteral("U");
        } else {
            row.serviceSuccess = QStringLiteral("U");
            // Too early for a diagnosis, so the confirmation assumed when the row was made is
            // withdrawn.
            if (assumePDPlus) {
                row.confirmedPDPlus = false;
                row.cancelled = true;
            }
        }
    } else {
        row.confirmedPDPlus = false;
        row.cancelled = true;
        row.serviceSuccess = QStringLiteral("F");
    }
}

} // namespace conception_walk
