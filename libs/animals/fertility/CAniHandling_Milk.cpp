/*
 * Lists milk recording dates for selection and sums up one cow's recordings over a span of days.
 * The date lists are built by turning SQL conditions on MilkAn into distinct days, newest first,
 * which are then copied into in-memory recordsets of a day number and a text. The newest-first
 * order matters, because both the limit on the number of dates and the grouping by month depend on
 * it. The cow's summary does not use those conditions: it takes all her rows in the span and lets
 * one aggregate query do the adding up. Everything reads through the shared database on g, and
 * error 91 is raised when that is not there.
 */
#include "libs/animals/fertility/CAniHandling.h"

#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <vector>

XAVORA_REGISTER_CLASS(UlvAnimals, CAniHandling, CAniHandling)

namespace {

jet::Database& database(const char* op)
{
    auto g = ulvanimals::g;
    // The operation's name goes into the error text so that the failing entry point can be told.
    // The returned reference is good only as long as the shared state keeps its database.
    if (!g || !g->DBDll) vb::Raise(91, QStringLiteral("CAniHandling: ") + QString::fromLatin1(op));
    return *g->DBDll;
}

std::shared_ptr<jet::ado::Recordset> dateList()
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    // The fields must be in place before Open; the list then lives in memory on a client cursor,
    // independent of any table.
    rs->Fields().Append(QStringLiteral("Code"), jet::ado::adBigInt);
    rs->Fields().Append(QStringLiteral("FullDescription"), jet::ado::adVarChar, 20);
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
    return rs;
}

void addDate(jet::ado::Recordset& rs, vb::Date d, const QString& text)
{
    rs.AddNew();
    // The time of day is cut off, so Code is a whole day number: 15 March 2023 at 14:30 gives
    // 45000.
    rs.Fields(QStringLiteral("Code")) = vb::Variant(static_cast<double>(static_cast<long>(vb::DateOnly(d).serial)));
    rs.Fields(QStringLiteral("FullDescription")) = vb::Variant(text);
    rs.Update();
}

QString dmy(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")); }

// Rows counted as an individual recording: at least two of a yield, fat,
// protein and lactose.
const QString kIndividual = QStringLiteral(
    "(IIf(Nz(MAQty1,0) + Nz(MAQty2,0) + Nz(MAQty3,0) > 0, 1, 0) + IIf(Nz(MAFat,0) > 0, 1, 0) + "
    "IIf(Nz(MAProtein,0) > 0, 1, 0) + IIf(Nz(MALactose,0) > 0, 1, 0) >= 2)");
// A yield may be present on such a row; only fat, protein and lactose have to be missing or zero.
const QString kCellCountOnly = QStringLiteral(
    "(Nz(MACellCount,0) > 0 AND Nz(MAFat,0) = 0 AND Nz(MAProtein,0) = 0 AND Nz(MALactose,0) = 0)");
const QString kYield = QStringLiteral("(Nz(MAQty1,0) + Nz(MAQty2,0) + Nz(MAQty3,0) > 0)");

// The distinct recording dates, newest first, of the rows meeting the condition.
std::vector<vb::Date> recordingDates(jet::Database& db, const QString& condition, const QString& join = QString())
{
    std::vector<vb::Date> out;
    // The join text is put straight after the table name, so it has to bring its own leading
    // space.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT DISTINCT MilkAn.MADate FROM MilkAn") + join +
                                   QStringLiteral(" WHERE ") + condition + QStringLiteral(" ORDER BY MilkAn.MADate DESC"),
                               jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const vb::Variant v = rs->Fields(0L).Value();
        // Rows without a date are passed over, since CDate needs a value.
        if (!v.IsNull()) out.push_back(vb::DateOnly(vb::CDate(v)));
    }
    rs->Close();
    return out;
}

QString validCondition(bool blnCellCountRecordings)
{
    // The outer brackets hold the OR together when callers append further AND conditions; without
    // them a type or date limit would apply to the cell count half only.
    return blnCellCountRecordings ? QStringLiteral("(") + kIndividual + QStringLiteral(" OR ") + kCellCountOnly +
                                        QLatin1Char(')')
                                  : kIndividual;
}

} // namespace

std::shared_ptr<jet::ado::Recordset> CAniHandling::GetMilkRecordingDatesRS(bool blnCellCountRecordings)
{
    jet::Database& db = database("GetMilkRecordingDatesRS");
    auto rs = dateList();
    for (const vb::Date d : recordingDates(db, validCondition(blnCellCountRecordings))) addDate(*rs, d, dmy(d));
    // Adding rows leaves the list on the last one, so it is set back to the newest date; an empty
    // list has no first row to move to.
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return rs;
}

void CAniHandling::GetRecordingDatesRS1(const QString& strLSType, std::shared_ptr<jet::ado::Recordset>& rsThisHerd,
                                        std::shared_ptr<jet::ado::Recordset>& rsAllDates, bool blnUseMonths,
                                        bool blnOnlyLastDateInFinalMonth, std::int32_t lngTopN,
                                        const QString& strDateFrom, const QString& strDateTo, bool blnDateOnlyAsText,
                                        bool blnCellCountRecordings, bool blnAllDatesWhenNoIndividualRecordings)
{
    jet::Database& db = database("GetRecordingDatesRS1");
    // This list covers the whole file: the type, the date limits and lngTopN apply to rsThisHerd
    // only.
    rsAllDates = GetMilkRecordingDatesRS(blnCellCountRecordings);

    QString condition = validCondition(blnCellCountRecordings);
    // The test runs before type and dates are added, so the fallback to rows with any yield
    // happens only if the whole file has no valid recording, not if just this type or period has
    // none.
    if (blnAllDatesWhenNoIndividualRecordings && recordingDates(db, condition).empty()) condition = kYield;
    const QString type = strLSType.trimmed();
    // A single character stands for a species and matches every type beginning with it, as in
    // 'C*'; anything longer must match the type exactly.
    if (type.size() == 1) condition += QStringLiteral(" AND Livestock.LSIDType LIKE ") + ulvshared::SqlQuote(type + QLatin1Char('*'));
    else if (!type.isEmpty()) condition += QStringLiteral(" AND Livestock.LSIDType = ") + ulvshared::SqlQuote(type);
    vb::Date from, to;
    // Text that is empty or no date leaves that end of the period open.
    if (vb::TryParseDate(strDateFrom, from)) condition += QStringLiteral(" AND MilkAn.MADate >= ") + ulvshared::SqlDate(from);
    // Comparing with the start of the next day keeps recordings that carry a time on the last day:
    // an end of 45000 becomes less than 45001.
    if (vb::TryParseDate(strDateTo, to)) condition += QStringLiteral(" AND MilkAn.MADate < ") + ulvshared::SqlDate(vb::DateOnly(to) + 1.0);
    std::vector<vb::Date> dates =
        recordingDates(db, condition, QStringLiteral(" INNER JOIN Livestock ON MilkAn.MALSID = Livestock.LSIDNo"));
    // The cut is made on recording dates before months are grouped, so with blnUseMonths the list
    // can come out shorter than lngTopN.
    if (lngTopN > 0 && static_cast<long>(dates.size()) > lngTopN) dates.resize(static_cast<size_t>(lngTopN));

    rsThisHerd = dateList();
    auto& rs = *rsThisHerd;
    if (!blnUseMonths) {
        for (const vb::Date d : dates)
            addDate(rs, d, blnDateOnlyAsText ? dmy(d) : QStringLiteral("To ") + dmy(d));
    } else if (!dates.empty()) {
        // The newest date itself, then one month end for each older month.
        const vb::Date newest = dates.front();
        addDate(rs, newest, QStringLiteral("To ") + dmy(newest));
        // Counting months through the years keeps them distinct across a year end: December 2022
        // is 24276 and January 2023 is 24277.
        long lastMonth = vb::Year(newest) * 12L + vb::Month(newest);
        for (size_t i = 1; i < dates.size(); ++i) {
            const vb::Date d = dates[i];
            const long month = vb::Year(d) * 12L + vb::Month(d);
            // Further dates in the newest month are listed singly, or left out if only its last
            // date is wanted; they never become a month end, which could lie after the newest
            // recording.
            if (month == vb::Year(newest) * 12L + vb::Month(newest)) {
                if (!blnOnlyLastDateInFinalMonth) addDate(rs, d, QStringLiteral("To ") + dmy(d));
                continue;
            }
            // As the dates run downwards, those of one month stand together, and comparing with
            // the month before is enough to list each once.
            if (month == lastMonth) continue;
            lastMonth = month;
            // Day 0 of the next month is the last day of this one, so 12 February 2023 gives
            // 28/02/23. In December month 13 rolls into January, which gives 31 December.
            const vb::Date monthEnd = vb::DateSerial(vb::Year(d), vb::Month(d) + 1, 0);
            addDate(rs, monthEnd, QStringLiteral("To ") + dmy(monthEnd));
        }
    }
    if (rs.RecordCount() > 0) rs.MoveFirst();
}

void CAniHandling::GetCowLactationMilkDetails(std::int32_t lngLSIDNo, const QString& strLSType, const vb::Date& dtmStart,
                                              const vb::Date& dtmEnd, double& dblKg, double& dblValue,
                                              double& dblKgPerDay, vb::Date& dtmLastRecording, double& dblFatPct,
                                              double& dblProteinPct, double& dblLactosePct, double& dblCellCount)
{
    (void)strLSType;
    jet::Database& db = database("GetCowLactationMilkDetails");
    // Cleared before the query, so a cow without recordings in the span returns zeros and an empty
    // date, not the figures of an earlier call.
    dblKg = dblValue = dblKgPerDay = dblFatPct = dblProteinPct = dblLactosePct = dblCellCount = 0.0;
    dtmLastRecording = vb::Date();
    auto rs = db.OpenRecordset(
        QStringLiteral("SELECT Count(*) AS N, Sum(Nz(MAQty1,0) + Nz(MAQty2,0) + Nz(MAQty3,0)) AS Yield, "
                       "Sum((Nz(MAQty1,0) + Nz(MAQty2,0) + Nz(MAQty3,0)) * Nz(MAFat,0)) AS FatKg, "
                       "Sum((Nz(MAQty1,0) + Nz(MAQty2,0) + Nz(MAQty3,0)) * Nz(MAProtein,0)) AS ProteinKg, "
                       "Sum((Nz(MAQty1,0) + Nz(MAQty2,0) + Nz(MAQty3,0)) * Nz(MALactose,0)) AS LactoseKg, "
                       "Avg(Nz(MACellCount,0)) AS Cells, Max(MADate) AS LastDate FROM MilkAn WHERE MALSID = ") +
            QString::number(lngLSIDNo) + QStringLiteral(" AND MADate >= ") + ulvshared::SqlDate(dtmStart) +
            QStringLiteral(" AND MADate < ") + ulvshared::SqlDate(vb::DateOnly(dtmEnd) + 1.0),
        jet::dbOpenSnapshot);
    // An aggregate query without grouping returns a row even if nothing matched, so the count, not
    // EOF, tells whether there are recordings.
    const long n = rs->EOF_() ? 0 : static_cast<long>(vb::NzDbl(rs->Fields(QStringLiteral("N")).Value()));
    if (n > 0) {
        const double yield = vb::NzDbl(rs->Fields(QStringLiteral("Yield")).Value());
        // The average recorded daily yield over the days of the window.
        const double days = vb::DateOnly(dtmEnd) - vb::DateOnly(dtmStart) + 1.0;
        dblKgPerDay = yield / n;
        dblKg = dblKgPerDay * days;
        if (yield > 0) {
            // Percentages are weighted by yield: 20 kg at 4 and 10 kg at 5 give (80 + 50) / 30,
            // about 4.33, where a plain average would say 4.5. Rows holding no yield at all would
            // otherwise lead to a division by zero.
            dblFatPct = vb::NzDbl(rs->Fields(QStringLiteral("FatKg")).Value()) / yield;
            dblProteinPct = vb::NzDbl(rs->Fields(QStringLiteral("ProteinKg")).Value()) / yield;
            dblLactosePct = vb::NzDbl(rs->Fields(QStringLiteral("LactoseKg")).Value()) / yield;
        }
        // Unlike the percentages this is a plain average over the rows, not weighted by yield.
        dblCellCount = vb::NzDbl(rs->Fields(QStringLiteral("Cells")).Value());
        // With at least one row the date cannot be Null, because the query's date limits let only
        // dated rows through.
        dtmLastRecording = vb::DateOnly(vb::CDate(rs->Fields(QStringLiteral("LastDate")).Value()));
    }
    rs->Close();
}
