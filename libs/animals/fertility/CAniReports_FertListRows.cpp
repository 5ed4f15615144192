// One animal of a fertility list: how its ordered events of the current
// breeding season become the texts and figures of its row, and the row's
// INSERT statement.
#include "libs/animals/fertility/CAniReports_FertListRun.h"

#include "libs/shared/db/SqlLiterals.h"
#include "platform/vb/Format.h"

#include <cmath>

namespace ulvanimals::fertlist {

namespace {

long days(vb::Date later, vb::Date earlier) { return std::lround(later.serial - earlier.serial); }
long dayNumber(vb::Date d) { return std::lround(d.serial); }
bool isRowSet(vb::Date d) { return d.serial != 0.0; }
QString text(long n) { return QString::number(n); }
QString dmy(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")); }
// The width is a minimum: 21 at width 3 becomes " 21", while 1200 keeps all four digits.
QString right(long n, int width) { return QString::number(n).rightJustified(width, QLatin1Char(' ')); }

// The non-return figure of a service number (1 to 4, 5 for five or more).
Figure nonReturnOf(long serviceNo)
{
    // Callers must pass at least 1, since 0 would index before the array. Service 3 gives
    // NonReturn3, service 7 gives NonReturn5.
    static const Figure figures[] = {NonReturn1, NonReturn2, NonReturn3, NonReturn4, NonReturn5};
    return figures[std::min<long>(serviceNo, 5) - 1];
}

} // namespace

int ListKind(const QString& code)
{
    static const struct { const char* code; int kind; } kinds[] = {
        {"FTNB", 1}, {"FTVA", 1}, {"FNTR", 1}, {"FTNS", 2}, {"SFNS", 2}, {"FTRL", 3}, {"FTPD", 4},
        {"SFPD", 4}, {"FDDD", 5}, {"FTDC", 6}, {"SFDL", 6}, {"FTHL", 7}, {"SFFL", 7}, {"FDDC", 9},
        {"SFET", 10}, {"FIND", 11}, {"FAPD", 12}, {"FNIC", 13}, {"FVAR", 14}};
    for (const auto& k : kinds)
        if (code == QLatin1String(k.code)) return k.kind;
    return 0;
}

QString EarTagSortKey(const QString& earTag)
{
    // "UK123456789012" becomes "AUK123456890127": the ninth character, 7, moves to the end.
    // Padding does not shorten a tag of more than 14 characters, so its characters between the
    // ninth and the last five drop out of the key.
    const QString padded = earTag.rightJustified(14, QLatin1Char(' '));
    return QStringLiteral("A") + padded.left(8) + padded.right(5) + padded.mid(8, 1);
}

QString CreateTableSql(const QString& table)
{
    // InsertSql names no columns, so the order here must match its value order exactly: 27 texts,
    // the figures in enum order, then PDDate, LastSireDSID and LactNo.
    return QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" ") +
           QStringLiteral("(T00 STRING (20), T01 STRING (20), ") + QStringLiteral("T02 STRING (20), T03 STRING (20), ") +
           QStringLiteral("T04 STRING (20), T05 STRING (40), ") + QStringLiteral("T06 STRING (20), T07 STRING (20), ") +
           QStringLiteral("T08 STRING (20), VACode STRING(10), T09 STRING (20), ") +
           QStringLiteral("T10 STRING (20), T11 STRING (20), ") + QStringLiteral("T12 STRING (20), T13 STRING (20), ") +
           QStringLiteral("T14 MEMO       , TLSD STRING(20), TNS STRING (20), ") +
           QStringLiteral("T15 STRING (20), T16 STRING (20), ") + QStringLiteral("T17 STRING (20), T18 STRING (20), ") +
           QStringLiteral("T19 STRING (20), T20 STRING (20), ") +
           QStringLiteral("T21 STRING (20), T0X STRING (20), VetActionFlag STRING(10), ") +
           QStringLiteral("PeriodEligible LONG, PeriodServed LONG, ") + QStringLiteral("Serve1 LONG, NonReturn1 LONG, ") +
           QStringLiteral("Serve2 LONG, NonReturn2 LONG, ") + QStringLiteral("Serve3 LONG, NonReturn3 LONG, ") +
           QStringLiteral("Serve4 LONG, NonReturn4 LONG, ") + QStringLiteral("Serve5 LONG, NonReturn5 LONG, ") +
           QStringLiteral("InCalf100D LONG, InCalf100DFlag LONG, ") + QStringLiteral("ExcludeByCalvingDate LONG, ") +
           QStringLiteral("DaysFirstServe LONG, ValidFirstServe LONG, ") + QStringLiteral("NoServes LONG, ServesToPD LONG, ") +
           QStringLiteral("PDDate LONG, LastSireDSID LONG, LactNo LONG ") + QStringLiteral(")");
}

void Run::Start(Animal& a, const SourceRow& r) const
{
    a = Animal();
    a.id = r.id;
    a.earTag = r.earTag;
    a.mgtCode = r.mgtCode;
    a.mgtCodeSort = r.mgtCodeSort;
    a.name = r.name;
    a.lsSex = r.lsSex;
    a.sexReal = r.sexReal;
    a.sexDesc = r.sexDesc;
    a.dob = r.dob;
    // Until a calving is read, intervals count from birth, so a maiden animal's days to first
    // service are its age at that service.
    a.calving = r.dob;
    a.marker = r.dob;
    a.due = r.due;
}

// Events must arrive in date order, because each interval is measured from the marker the previous
// event left, and later events revoke figures set by earlier ones.
void Run::Apply(Animal& a, const SourceRow& r) const
{
    const QString& code = r.lineType;
    const int kind = pass.kind;
    auto& f = a.figures;
    if (r.hasDate && !code.isEmpty()) a.slot = SlotDate(code, kind, r.date, a.slot);
    if (!code.isEmpty()) {
        // The stage is the 1-based place in the string (B 2, H 3, S 4, P 5, D 6) and only rises
        // here. An unknown letter gives 0 and changes nothing; the size test stops a longer code
        // from matching as a substring.
        const int position = static_cast<int>(QStringLiteral("XBHSPD").indexOf(code)) + 1;
        if (code.size() == 1 && position > a.stage) a.stage = position;
    }
    if (kind == 4 && code == QLatin1String("R") && a.stage < 4) a.stage = 4;

    const vb::Date d = r.date;
    // Withdraws the non-return credit of the latest service when a later event shows that it
    // failed. It does nothing before the first service or once a calving after the cutoff has
    // switched tracking off.
    auto clearReturn = [&] {
        if (a.returnTracking && a.serviceNo > 0) f[nonReturnOf(a.serviceNo)] = 0;
    };

    if (code == QLatin1String("B")) {
        a.calving = d;
        a.marker = d;
        a.calvingText = dmy(d);
        a.daysSinceCalving = text(days(today, d));
        // Without a calving this limit stays at zero, so the later comparisons with it do not
        // credit the animal as in calf.
        a.inCalfEnd = d + double(inCalfRateDays);
        // A calving 99 days before the report date gives flag 2; at 100 days the cutoff test
        // decides instead.
        if (days(reportDate, d) < 100) {
            f[InCalf100DFlag] = 2;
        } else if (d > calvingCutoff) {
            f[InCalf100DFlag] = 3;
            f[ExcludeByCalvingDate] = 1;
            a.returnTracking = false;
        }
        if (!a.barren) {
            f[PeriodEligible] = 0;
            for (int k = 1; k <= 8; ++k) {
                // The odd entries are the window ends. With breeding start on day 1000, a wait of
                // 42 and periods of 21 days, window 1 ends on day 958 and window 2 covers days 959
                // to 979. A calving outside all eight leaves 0.
                const vb::Date from = k == 1 ? calvingCutoff : periods[2 * k - 3] + 1.0;
                if (d >= from && d <= periods[2 * k - 1]) {
                    f[PeriodEligible] = k;
                    break;
                }
            }
        }
        ++a.calvings;
        a.abortion.clear();
    } else if (code == QLatin1String("H")) {
        // The interval must be taken before the marker moves to this heat. A heat 21 days after
        // the last marker adds " 21 H ".
        a.heats += right(days(d, a.marker), 3) + QStringLiteral(" H ");
        a.marker = d;
        if (a.pdPlusPending > 0) --a.pdPlusPending;
        if (d <= a.inCalfEnd) f[InCalf100D] = 0;
        clearReturn();
    } else if (code == QLatin1String("S") || (code == QLatin1String("R") && !cattle)) {
        ++a.services;
        a.servicesText = text(a.services);
        // Built before the marker moves, for the same reason as the heat text.
        a.laterServices += right(days(d, a.marker), 3) + QStringLiteral(" ") + r.dsDesc.left(5);
        a.marker = d;
        a.lastServiceDateText = dmy(d);
        if (!a.firstServed) {
            const long toFirst = days(d, a.calving);
            a.firstServiceDays = text(toFirst);
            a.firstServe = d;
            a.firstServiceDateText = dmy(d);
            a.lastServiceDateText.clear();
            // The entry just appended belongs to the first service, so it is moved out and the
            // list emptied; laterServices then holds only the second service onwards.
            a.firstServiceEntry = a.laterServices.trimmed();
            a.laterServices.clear();
            a.firstServed = 1;
            a.daysToFirstServe = toFirst;
            if (f[ExcludeByCalvingDate] != 1 && d <= reportDate) {
                f[DaysFirstServe] = toFirst;
                f[ValidFirstServe] = 1;
            }
            // With a wait of 42 and periods of 21 days, a first service on days 42 to 62 counts.
            // It copies the eligible period, so it remains 0 if the calving fell in no window.
            if (toFirst >= waitPeriod && toFirst <= waitPeriod + periodDays - 1) f[PeriodServed] = f[PeriodEligible];
        }
        a.lastServe = d;
        a.lastSire = r.dsIDType == QLatin1String("ZI") ? r.dsID : r.dsLoc;
        if (!a.dryMarker.isEmpty()) {
            --a.dryPending;
            a.dryMarker.clear();
        }
        if (a.pdPlusPending > 0) --a.pdPlusPending;
        a.pdResult.clear();
        a.pdDay = 0;
        a.abortion.clear();
        // Assigned either way, so a repeat service after the limit cancels the credit of an
        // earlier one within it.
        f[InCalf100D] = d <= a.inCalfEnd ? 1 : 0;
        a.pdSinceLastService = false;

        const long k = ++a.serviceNo;
        if (d <= nonReturnCutoff) {
            static const Figure serves[] = {Serve1, Serve2, Serve3, Serve4, Serve5};
            const long slot = std::min<long>(k, 5);
            // A third service clears NonReturn2, then sets Serve3 and NonReturn3. From the fifth
            // on, services share the last pair.
            if (slot > 1) f[nonReturnOf(slot - 1)] = 0;
            f[serves[slot - 1]] = 1;
            f[nonReturnOf(slot)] = 1;
        } else if (k > 1) {
            // A service after the cutoff earns no figures of its own, yet it still proves a
            // return: a second service clears NonReturn1.
            f[nonReturnOf(std::min<long>(k, 5) - 1)] = 0;
        }
    } else if (code == QLatin1String("A")) {
        a.abortion = QStringLiteral("A");
        if (d <= a.inCalfEnd) f[InCalf100D] = 0;
        clearReturn();
    } else if (code == QLatin1String("O")) {
        a.barren = true;
    } else if (code == QLatin1String("P")) {
        a.pdDay = dayNumber(d);
        if (r.subType == QLatin1String("+")) {
            a.pdResult = QStringLiteral("P+");
            ++a.pdPlusPending;
            if (d <= a.inCalfEnd) f[InCalf100D] = 1;
            // Keeps the number of services up to this positive result; a later negative one resets
            // it to 0.
            a.servesToPD = a.serviceNo;
        } else {
            // A negative result puts a served or diagnosed animal back to the heat stage for these
            // kinds. A dried-off animal, stage 6, is left alone, and a new service raises the
            // stage to 4 again.
            if (((kind >= 2 && kind <= 6) || kind == 9) && (a.stage == 4 || a.stage == 5)) a.stage = 3;
            a.pdResult = QStringLiteral("P-");
            if (r.desc.toUpper().contains(QLatin1String("BARREN"))) a.barren = true;
            if (a.pdPlusPending > 0) --a.pdPlusPending;
            f[InCalf100D] = 0;
            if (a.barren) f[InCalf100DFlag] = 1;
            clearReturn();
            a.servesToPD = 0;
        }
        a.pdSinceLastService = true;
    } else if (code == QLatin1String("D")) {
        ++a.dryPending;
        a.dryMarker = QStringLiteral("D");
        // For these two kinds the final days-since-marker column then counts from drying off.
        if (kind == 6 || kind == 9) a.marker = d;
    } else if (code == QLatin1String("2")) {
        if (kind == 14 && d >= pass.from && d <= pass.to && !r.checked) a.vetActionInWindow = true;
    }
}

// Call once after the animal's last event, since the totals and the undiagnosed-service test need
// the whole sequence.
void Run::Complete(Animal& a) const
{
    auto& f = a.figures;
    const int kind = pass.kind;
    // The last service is too recent to judge and has no diagnosis after it, so the in-calf credit
    // is withdrawn. Flags 1 and 2 take precedence over 4; flag 3 does not.
    if (a.lastServe > nonReturnCutoff && !a.pdSinceLastService) {
        f[InCalf100D] = 0;
        if (f[InCalf100DFlag] != 1 && f[InCalf100DFlag] != 2) f[InCalf100DFlag] = 4;
    }
    f[NoServes] = a.serviceNo;
    f[ServesToPD] = a.servesToPD;

    // The date shown is the due date, moved back by dryDays for kind 5; for kind 9 it is the
    // calving plus daysInMilk. The calving interval below still uses the unshifted due date, so
    // kind 9 can show a date without having an interval.
    vb::Date working = kind == 9 ? a.calving : a.due;
    vb::Date apart = a.due;
    if (isRowSet(working)) {
        if (kind == 5) working = working - double(dryDays);
        if (kind == 9) working = working + double(daysInMilk);
        a.dueText = dmy(working);
        a.hasDueDate = true;
        const vb::Date due = (kind == 5 || kind == 9) ? apart : a.due;
        if (isRowSet(due)) {
            a.intervalDays = days(due, a.calving);
            a.daysToDue = text(a.intervalDays);
            a.hasInterval = true;
        }
        a.daysFromToday = text(days(working, today));
        // Code "T" drives the slot for kinds 5 and 6 only; others keep the slot their events set.
        // Kind 5 passes the unshifted due date.
        a.slot = SlotDate(QStringLiteral("T"), kind, kind == 5 ? apart : working, a.slot);
    } else if (a.barren) {
        a.dueText = QStringLiteral("*BARREN*");
    }
    // Numeric companion of the due text: -1 for barren, 0 for no date, otherwise the day number.
    a.dueDayNumber = a.dueText == QLatin1String("*BARREN*") ? QStringLiteral("-1")
                                                            : text(isRowSet(working) ? dayNumber(working) : 0);
}

QString Run::InsertSql(const Animal& a) const
{
    const auto& f = a.figures;
    // Values go by position into the columns of CreateTableSql. The empty string fills T16 and
    // must stay, or every later value would shift by one column.
    const QString texts[] = {
        text(a.id),
        a.earTag,
        EarTagSortKey(a.earTag),
        a.mgtCode,
        a.mgtCodeSort,
        a.name,
        a.calvingText.isEmpty() ? a.sexDesc : a.calvingText,
        text(dayNumber(a.calving)),
        a.daysSinceCalving,
        pass.code,
        a.heats,
        a.firstServiceDays,
        a.firstServiceDateText,
        text(isRowSet(a.firstServe) ? dayNumber(a.firstServe) : 0),
        a.firstServiceEntry,
        a.laterServices.trimmed(),
        a.lastServiceDateText,
        a.servicesText,
        a.dryMarker,
        QString(),
        a.pdResult,
        a.daysToDue,
        a.dueText,
        a.dueDayNumber,
        a.daysFromToday,
        right(days(today, a.marker), 4),
        pass.letter,
    };
    QString sql = QStringLiteral("INSERT INTO ") + table + QStringLiteral(" VALUES ( ");
    int i = 0;
    for (const QString& t : texts) {
        if (i > 0) sql += i == 3 ? QStringLiteral(",") : QStringLiteral(", ");
        sql += ulvshared::SqlQuote(t);
        ++i;
    }
    // Relies on the Figure enum having the same order as the table's LONG columns, so a new figure
    // needs a column at the same place.
    for (int n = PeriodEligible; n < FigureCount; ++n) sql += QStringLiteral(", ") + text(f[n]);
    sql += QStringLiteral(", ") + text(a.pdDay) + QStringLiteral(", ") + text(a.lastSire) + QStringLiteral(", ") +
           text(a.calvings) + QStringLiteral(") ");
    return sql;
}

} // namespace ulvanimals::fertlist
