// Milk prices, a cow's previous recording date, and estimates of a
// recording's yield and composition from the cow's neighbouring recordings.
#include "app/reports/queries/Animal_Reports.h"

#include "app/Globals.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <cmath>

namespace Animal_Reports {

namespace {

using ulvshared::SqlDate;

// The data set's marker date, the fall-back of the date look-ups.
vb::Date markerDate()
{
    const vb::Variant v = xavora::g->g_dtmPOTranDate;
    return vb::IsDate(v) ? vb::CDate(v) : vb::DateSerial(1961, 1, 1);
}

// The measure's column over the recording table aliased as given: the three
// milkings added for "Yield", else the field "MA" + name.
QString measureOf(const QString& alias, const QString& measure)
{
    // Nz counts an unrecorded milking as 0; without it one Null would make the whole sum Null.
    if (measure == QLatin1String("Yield"))
        return QStringLiteral("(Nz(%1.MAQty1,0) + Nz(%1.MAQty2,0) + Nz(%1.MAQty3,0))").arg(alias);
    return QStringLiteral("Nz(%1.MA%2,0)").arg(alias, measure);
}

void requireMeasure(const QString& measure, const QString& source)
{
    // The name is pasted into column names and aliases, so it has to consist of letters: Fat
    // passes, while an empty name or one with a space raises error 5.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z]+$"));
    if (!plain.match(measure).hasMatch()) vb::Raise(5, source, QStringLiteral("Invalid measure: ") + measure);
}

} // namespace

// Opens the price rows as a dynaset, all of them or those whose ids are listed; blnLatestOnly
// narrows this to the newest. rsOut is assigned before the test for rows, so it is already set
// when error 234433 is raised.
void GetMilkPriceRS(jet::RecordsetPtr& rsOut, const QString& strIDList, bool blnNoErrorWhenNone, bool blnLatestOnly)
{
    // Digits with commas between them, such as 3, 7, 12, are accepted, because the list goes into
    // the SQL as text.
    static const QRegularExpression ids(QStringLiteral("^\\s*\\d+(\\s*,\\s*\\d+)*\\s*$"));
    QString sql = QStringLiteral("SELECT %1* FROM MilkPrice").arg(blnLatestOnly ? QStringLiteral("TOP 1 ") : QString());
    if (!strIDList.trimmed().isEmpty()) {
        if (!ids.match(strIDList).hasMatch())
            vb::Raise(5, QStringLiteral("GetMilkPriceRS"), QStringLiteral("Invalid milk price list: ") + strIDList);
        sql += QStringLiteral(" WHERE MPID IN (") + strIDList.trimmed() + u')';
    }
    // Of two prices on the same day the higher MPID comes first.
    if (blnLatestOnly) sql += QStringLiteral(" ORDER BY CLng(MPDate) DESC, MPID DESC");
    rsOut = xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenDynaset);
    if (!rsOut->EOF_()) {
        // A DAO recordset knows its full row count after a visit to the last row; the step back
        // leaves the caller on the first.
        rsOut->MoveLast();
        rsOut->MoveFirst();
    } else if (!blnNoErrorWhenNone) {
        vb::Raise(234433, QStringLiteral("GetMilkPriceRS"), QStringLiteral("Unable to locate Milk Price Records"));
    }
}

jet::RecordsetPtr GetMilkPriceList(const vb::Variant& dtmFrom, const vb::Variant& dtmTo)
{
    QString sql = QStringLiteral(
        "SELECT MPID, Format(MPDate, 'mmm/yyyy') AS MPDate, CLng(MPDate) AS MPDateSort, Format(MPPrice, '#0.00000') AS "
        "MPPrice, Format(MPFat, '#0.00000') AS MPFat, Format(MPProt, '#0.00000') AS MPProt, Format(MPTP, '#0.00000') AS "
        "MPTP, Format(MPSA, '#0.00000') AS MPSA, Format(MPTBC, '#0.00000') AS MPTBC FROM MilkPrice WHERE 1 = 1");
    if (vb::IsDate(dtmFrom)) sql += QStringLiteral(" AND MilkPrice.MPDate >= ") + SqlDate(vb::CDate(dtmFrom));
    if (vb::IsDate(dtmTo)) sql += QStringLiteral(" AND MilkPrice.MPDate <= ") + SqlDate(vb::CDate(dtmTo));
    // The qualified name sorts by the stored date; the text column of the same name would put
    // Apr/2020 before Jan/2020.
    sql += QStringLiteral(" ORDER BY MilkPrice.MPDate");
    return xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
}

// Looks strictly before the given day, so a recording on the day itself isn't its own predecessor.
// With none found, the marker date comes back and blnNotFoundOut tells the caller that it is no
// recording date.
vb::Date GetAniPrevRecordingDate(std::int32_t lngLSIDNo, vb::Date dtmDate, bool& blnNotFoundOut)
{
    blnNotFoundOut = false;
    auto rs = xavora::g->DBDll->OpenRecordset(
        QStringLiteral("SELECT Max(MADate) FROM MilkAn WHERE MALSID = %1 AND MADate < %2")
            .arg(lngLSIDNo)
            .arg(SqlDate(vb::DateOnly(dtmDate))),
        jet::dbOpenSnapshot);
    // Max returns one row even when nothing matches, with Null in it, so the date test and not EOF
    // tells whether there was a recording.
    const vb::Variant last = rs->EOF_() ? vb::Variant() : rs->Fields(0).Value();
    rs->Close();
    if (vb::IsDate(last)) return vb::CDate(last);
    blnNotFoundOut = true;
    return markerDate();
}

// Builds select columns, not a whole statement. The query around them must call its row source TQ
// and supply MADate, MAQty and DateLong, plus the measure's own column.
QString SmoothedMeasureSQL(const QString& strMeasure, std::int32_t lngLSIDNo)
{
    requireMeasure(strMeasure, QStringLiteral("SmoothedMeasureSQL"));
    const QString m = strMeasure;
    const QString value = measureOf(QStringLiteral("R"), m);
    // Zero readings are no neighbours; that is why a 0 after Nz below can stand for none.
    const QString others = QStringLiteral("FROM MilkAn AS R WHERE R.MALSID = %1 AND %2 > 0").arg(lngLSIDNo).arg(value);
    const QString lastDate = QStringLiteral("(SELECT Max(CLng(R.MADate)) %1 AND R.MADate < TQ.MADate)").arg(others);
    const QString nextDate = QStringLiteral("(SELECT Min(CLng(R.MADate)) %1 AND R.MADate > TQ.MADate)").arg(others);
    const QString lastValue =
        QStringLiteral("(SELECT TOP 1 %1 %2 AND R.MADate < TQ.MADate ORDER BY R.MADate DESC)").arg(value, others);
    const QString nextValue =
        QStringLiteral("(SELECT TOP 1 %1 %2 AND R.MADate > TQ.MADate ORDER BY R.MADate)").arg(value, others);
    const QString own = m == QLatin1String("Yield") ? QStringLiteral("TQ.MAQty") : QStringLiteral("TQ.MA") + m;
    auto ifMissing = [](const QString& expr) {
        return QStringLiteral("IIf(TQ.MAQty = 0, %1, TQ.DateLong)").arg(expr);
    };
    const QString lv = QStringLiteral("Nz(%1,0)").arg(lastValue), nv = QStringLiteral("Nz(%1,0)").arg(nextValue);
    const QString ld = QStringLiteral("Nz(%1,0)").arg(lastDate), nd = QStringLiteral("Nz(%1,0)").arg(nextDate);
    // A row with a quantity keeps its own value. Otherwise the nearer neighbour weighs more: 20 on
    // day 100 and 26 on day 130 give (20 * 20 + 26 * 10) / 30 = 22 on day 110. A single
    // neighbour's value is taken as it is, and with none the result is 0.
    const QString smoothed = QStringLiteral(
                                 "IIf(TQ.MAQty <> 0, %1, IIf(%2 = 0 AND %3 = 0, 0, IIf(%2 = 0, %3, IIf(%3 = 0, %2, "
                                 "(%2 * (%5 - TQ.DateLong) + %3 * (TQ.DateLong - %4)) / (%5 - %4)))))")
                                 .arg(own, lv, nv, ld, nd);
    return QStringLiteral("%1 AS Last%6Date, %2 AS Last%6, %3 AS Next%6Date, %4 AS Next%6, %5 AS Smoothed%6")
        .arg(ifMissing(lastDate), ifMissing(lastValue), ifMissing(nextDate), ifMissing(nextValue), smoothed, m);
}

namespace {

// All zeros mean that no recording was found.
struct Neighbour {
    double day = 0, value = 0, yield = 0;
};

// The cow's recording next to day d with the measure above 0: "L" the latest
// before d after her last calving before d, "N" the earliest after d before
// her first calving after d.
Neighbour neighbour(std::int32_t cow, double d, bool last, const QString& measure)
{
    jet::Database& db = *xavora::g->DBDll;
    const QString day = SqlDate(vb::Date(d));
    // The calving nearest to d on the searched side bounds the search, so that a value isn't taken
    // across a calving from another lactation.
    const QString calving = QStringLiteral(
        "(SELECT %1(U.UseDate) FROM Usage AS U INNER JOIN Deadstock AS D ON U.UseDSID = D.DSIDNo WHERE U.UseLSID = %2 "
        "AND D.DSFixed = 'B' AND U.UseDate %3 %4)")
                                .arg(last ? QStringLiteral("Max") : QStringLiteral("Min"))
                                .arg(cow)
                                .arg(last ? QStringLiteral("<") : QStringLiteral(">"), day);
    // Each arg call fills the lowest place numbers still free, so the order of these calls has to
    // follow the numbering in the text.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT TOP 1 CLng(R.MADate) AS DayNo, %1 AS MeasureValue, %2 AS YieldValue "
                                              "FROM MilkAn AS R WHERE R.MALSID = %3 AND R.MADate %4 %5 AND %1 > 0 AND "
                                              "R.MADate %6 %7 ORDER BY R.MADate %8")
                                   .arg(measureOf(QStringLiteral("R"), measure), measureOf(QStringLiteral("R"), QStringLiteral("Yield")))
                                   .arg(cow)
                                   .arg(last ? QStringLiteral("<") : QStringLiteral(">"), day,
                                        last ? QStringLiteral(">") : QStringLiteral("<"), calving,
                                        last ? QStringLiteral("DESC") : QString()),
                               jet::dbOpenSnapshot);
    Neighbour n;
    if (!rs->EOF_()) {
        n.day = vb::NzDbl(rs->Fields(QStringLiteral("DayNo")).Value());
        n.value = vb::NzDbl(rs->Fields(QStringLiteral("MeasureValue")).Value());
        n.yield = vb::NzDbl(rs->Fields(QStringLiteral("YieldValue")).Value());
    }
    rs->Close();
    return n;
}

} // namespace

// Zero means missing in all four values, on entry and on return; values already there stay as they
// are. A missing yield is worked out first because the percentages are weighted by it.
void EstimateMissingRecording(std::int32_t lngLSIDNo, vb::Date dtmDate, double& dblYield, double& dblFat,
                              double& dblProtein, double& dblLactose, bool blnYieldOnly)
{
    if (dblYield != 0 && blnYieldOnly) return;
    if (dblYield != 0 && dblFat != 0 && dblProtein != 0 && dblLactose != 0) return;
    const double d = std::floor(dtmDate.serial);
    if (dblYield == 0) {
        const Neighbour l = neighbour(lngLSIDNo, d, true, QStringLiteral("Yield"));
        const Neighbour n = neighbour(lngLSIDNo, d, false, QStringLiteral("Yield"));
        if (l.value > 0 || n.value > 0) {
            if (l.value == 0) dblYield = n.value;
            else if (n.value == 0) dblYield = l.value;
            else dblYield = (l.value * (n.day - d) + n.value * (d - l.day)) / (n.day - l.day);
        }
    }
    // The call from the loop below stops here, so the recursion goes one level deep.
    if (blnYieldOnly) return;
    for (auto [measure, value] : {std::pair<const char*, double*>{"Fat", &dblFat}, {"Protein", &dblProtein},
                                  {"Lactose", &dblLactose}}) {
        if (*value != 0) continue;
        Neighbour l = neighbour(lngLSIDNo, d, true, QString::fromLatin1(measure));
        Neighbour n = neighbour(lngLSIDNo, d, false, QString::fromLatin1(measure));
        // A neighbour can have a percentage but no yield; its yield is then estimated from its own
        // neighbours, since the weighting needs one on both sides.
        for (Neighbour* r : {&l, &n}) {
            if (r->day > 0 && r->yield == 0) {
                double y = 0, f = 0, p = 0, la = 0;
                EstimateMissingRecording(lngLSIDNo, vb::Date(r->day), y, f, p, la, true);
                r->yield = y;
            }
        }
        if (l.value <= 0 && n.value <= 0) continue;
        // With two neighbours the percentages are turned into amounts, interpolated and turned
        // back. Yield 20 at 4% on day 100 and 30 at 3% on day 130 hold 0.8 and 0.9; day 115 gets
        // 0.85, which on a yield of 25 is 3.4%, not the plain mean of 3.5%.
        if (l.value == 0) *value = n.value;
        else if (n.value == 0) *value = l.value;
        else if (dblYield > 0)
            *value = ((l.yield * l.value / 100 * (n.day - d) + n.yield * n.value / 100 * (d - l.day)) / (n.day - l.day)) /
                     dblYield * 100;
        else *value = 0;
    }
}

} // namespace Animal_Reports
