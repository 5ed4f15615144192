/*
 * Works out the days on which animals were milk recorded by building SQL over MilkAn, Livestock
 * and Movements, and hands them out as in-memory lists. A list row holds a whole day number in
 * Code and its display text in FullDescription; the lists are filled newest first, which the gap
 * and thinning functions rely on. For one enterprise, a saved query first gives each recording its
 * animal's stock type at the time, and the date SQL joins to that query, so it must still exist
 * when the SQL is run.
 */
#include "app/animals/rules/MilkRecordingDates.h"

#include "app/Globals.h"
#include "app/startup/InMemoryLists.h"
#include "app/animals/rules/CowLists.h"
#include "app/startup/modDLLCore.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace Animal_Functions {

namespace {

// The global pointer is followed afresh on each call, so a data set must be open before anything
// here queries it.
jet::Database& recordingDatesDb() { return *xavora::g_dbDataSet; }

// The text size has to fit the longest text added: 8 characters for "dd/mm/yy", 11 with "To " in
// front, for which the enterprise list asks 20.
DateListPtr newDateList(long textSize)
{
    return VarSet::NewInMemoryList({{"Code", jet::ado::adBigInt, 0}, {"FullDescription", jet::ado::adVarChar, textSize}});
}

// Nothing is sorted here: rows stay in the order they are added, so callers add the newest day
// first and then move back to the first row.
void addDate(jet::ado::Recordset& rs, long day, const QString& text)
{
    rs.AddNew();
    rs.Fields(QStringLiteral("Code")) = vb::Variant(static_cast<double>(day));
    rs.Fields(QStringLiteral("FullDescription")) = vb::Variant(text);
    rs.Update();
}

// The list must be standing on a row, so callers test for the end or an empty list first.
long codeOf(jet::ado::Recordset& rs) { return static_cast<long>(vb::NzDbl(rs.Fields(QStringLiteral("Code")).Value())); }

// Blank and unreadable text both answer false, and callers then go on as if no date had been given
// instead of raising.
bool parsedRecordingDate(const QString& text, vb::Date& out) { return !text.trimmed().isEmpty() && vb::TryParseDate(text, out); }

std::shared_ptr<CAniHandling> newHandling()
{
    auto made = std::dynamic_pointer_cast<CAniHandling>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniHandling")));
    // The cast also gives null when the object made is of another class, so both failures end in
    // the same error 429.
    if (!made) vb::Raise(429, QStringLiteral("GetRecordingDatesRS"), QStringLiteral("ActiveX component can't create object"));
    return made;
}

} // namespace

void GetRecordingDatesRS(const QString& strLSType, DateListPtr& rsThisHerd, DateListPtr& rsAllDates, bool blnUseMonths,
                         bool blnOnlyLastDateInFinalMonth, std::int32_t lngTopN, const QString& strDateFrom,
                         const QString& strDateTo, bool blnDateOnlyAsText, bool blnCellCountRecordings,
                         bool blnAllDatesWhenNoIndividualRecordings)
{
    // A new handler is made for each call, so no settings carry over from an earlier one.
    auto handling = newHandling();
    handling->GetRecordingDatesRS1(strLSType, rsThisHerd, rsAllDates, blnUseMonths, blnOnlyLastDateInFinalMonth, lngTopN,
                                   strDateFrom, strDateTo, blnDateOnlyAsText, blnCellCountRecordings,
                                   blnAllDatesWhenNoIndividualRecordings);
}

vb::Date GetLastRecordingDate(const QString& strLSType, bool blnCellCountRecordings)
{
    DateListPtr thisHerd, all;
    // Asks for single dates (no months), no top limit and no date range, so the first row of the
    // herd's list is the latest valid date.
    GetRecordingDatesRS(strLSType, thisHerd, all, false, false, 0, QString(), QString(), false, blnCellCountRecordings,
                        false);
    // Stays at date zero when the list is missing or empty, which is how callers recognise that
    // there was no recording.
    vb::Date last;
    if (thisHerd && thisHerd->RecordCount() > 0) {
        thisHerd->MoveFirst();
        last = vb::Date(static_cast<double>(codeOf(*thisHerd)));
    }
    if (thisHerd) thisHerd->Close();
    if (all) all->Close();
    return last;
}

bool MilkRecordingsExist(const QString& strLSType, bool blnUseValidDates)
{
    // Two different tests: valid dates come from the animal library with cell count recordings
    // included, while the plain test below is met by a single MilkAn row, whatever its figures.
    if (blnUseValidDates) {
        DateListPtr thisHerd, all;
        GetRecordingDatesRS(strLSType, thisHerd, all, false, false, 0, QString(), QString(), false, true, false);
        return thisHerd && thisHerd->RecordCount() > 0;
    }
    // The stock type is matched against the animal's present Livestock row, not the type it had
    // when recorded. A blank type leaves the join out, so recordings of every type count.
    QString sql = QStringLiteral("SELECT DISTINCT MilkAn.MADate FROM MilkAn");
    if (!strLSType.trimmed().isEmpty())
        sql += QStringLiteral(" INNER JOIN Livestock ON MilkAn.MALSID = Livestock.LSIDNo WHERE Livestock.LSIDType = ") +
               ulvshared::SqlQuote(strLSType.trimmed());
    auto rs = recordingDatesDb().OpenRecordset(sql, jet::dbOpenSnapshot);
    const bool any = !rs->EOF_();
    rs->Close();
    return any;
}

DateListPtr LoadMilkYieldDatesRS(const QString& strLatestDate)
{
    // Int drops the time of day, so two milkings on one day give one row. An animal without
    // movements has a Null earliest date; the comparison is then not true and its recordings are
    // left out, as are those from before its first movement.
    QString sql = QStringLiteral(
        "SELECT DISTINCT Int(MilkAn.MADate) AS Day FROM MilkAn "
        "WHERE Nz(MilkAn.MAQty1,0) + Nz(MilkAn.MAQty2,0) + Nz(MilkAn.MAQty3,0) > 0 "
        "AND Int(MilkAn.MADate) >= (SELECT Int(Min(M.MoveDate)) FROM Movements AS M WHERE M.MoveLSID = MilkAn.MALSID)");
    vb::Date latest;
    // The limit is the start of the following day, so the latest day counts in full: with 14 March
    // given, a recording at 06:30 on 14 March is below 15 March and stays in.
    if (parsedRecordingDate(strLatestDate, latest))
        sql += QStringLiteral(" AND MilkAn.MADate < ") + ulvshared::SqlDate(vb::DateOnly(latest) + 1.0);
    sql += QStringLiteral(" ORDER BY Int(MilkAn.MADate) DESC");
    auto list = newDateList(8);
    auto rs = recordingDatesDb().OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) {
        const long day = static_cast<long>(vb::NzDbl(rs->Fields(0L).Value()));
        addDate(*list, day, vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy")));
    }
    rs->Close();
    // Adding rows leaves the list away from its start; going to the end and back hands it out on
    // the newest day.
    if (list->RecordCount() > 0) {
        list->MoveLast();
        list->MoveFirst();
    }
    return list;
}

// Measures the days between the chosen date and the next older one in the list. A gap under 5
// gives "WW", 5 to 19 gives "M", and 20 or more gives "A": 14 March followed by 7 March is 7 days,
// so "M". "A" is also the answer for an empty list, a chosen date that is not in it, or a date
// with nothing older.
QString GetRecordingDateInterval(const DateListPtr& rsDates, const QString& strChosenDate)
{
    QString result = QStringLiteral("A");
    DateListPtr list = rsDates ? rsDates : LoadMilkYieldDatesRS(strChosenDate);
    const long count = list->RecordCount();
    if (count == 0) return result;
    // A list handed in is put back where it was.
    const long position = rsDates ? rsDates->AbsolutePosition() : 0;
    list->MoveFirst();
    vb::Date chosen;
    bool found = true;
    if (parsedRecordingDate(strChosenDate, chosen)) {
        // Only whole days are compared, because Code holds no time of day.
        const long day = static_cast<long>(vb::DateOnly(chosen).serial);
        while (!list->EOF_() && codeOf(*list) != day) list->MoveNext();
        found = !list->EOF_();
    }
    if (found) {
        const long first = codeOf(*list);
        // The list runs newest first, so the next row is the older date and the gap is not
        // negative.
        list->MoveNext();
        if (!list->EOF_()) {
            const long gap = first - codeOf(*list);
            if (gap < 5) result = QStringLiteral("WW");
            else if (gap < 20) result = QStringLiteral("M");
        }
    }
    // A position of zero or below does not name a row, so in that case there is nothing to go back
    // to.
    if (rsDates && position > 0) rsDates->setAbsolutePosition(position);
    return result;
}

// Keeps a date only when it has reached a threshold that steps back from the newest date. Weekly,
// with days 100, 97, 93 and 80: 100 is kept and the threshold becomes 93, 97 is skipped, 93 is
// kept and the threshold becomes 86, then 80 is kept. A list handed in is left past its last row.
DateListPtr ThinRecordingDates(const DateListPtr& rsDates, const QString& strLatestDate, const QString& strInterval)
{
    DateListPtr list = rsDates ? rsDates : LoadMilkYieldDatesRS(strLatestDate);
    const QString interval = strInterval.toLower();
    // Any other interval, "A" included, returns the same list object and not a copy, so closing or
    // moving one affects the other.
    if (interval != QStringLiteral("ww") && interval != QStringLiteral("m")) return list;
    auto thinned = newDateList(8);
    if (list->RecordCount() == 0) return thinned;
    list->MoveFirst();
    vb::Date threshold(static_cast<double>(codeOf(*list)));
    for (; !list->EOF_(); list->MoveNext()) {
        const vb::Date d(static_cast<double>(codeOf(*list)));
        if (d > threshold) continue;
        addDate(*thinned, static_cast<long>(d.serial), vb::NzStr(list->Fields(QStringLiteral("FullDescription")).Value()));
        // Steps from the old threshold and not from the date kept, so the weeks stay counted from
        // the newest date; the loop passes over empty weeks or months. Monthly steps shorten at a
        // short month and stay so: 31 March, 28 February, 28 January.
        while (threshold >= d)
            threshold = interval == QStringLiteral("ww") ? threshold - 7.0 : vb::DateAdd(QStringLiteral("m"), -1, threshold);
    }
    if (thinned->RecordCount() > 0) thinned->MoveFirst();
    return thinned;
}

namespace {

// Query and alias names are put into SQL as identifiers, where quoting as a text value does not
// work, so they are limited to letters, digits and underscores.
const QRegularExpression& plainNamePattern()
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    return plainName;
}

// One movement of the recording's animal: its stock type, the first or the
// last by date and order letter among those matching the condition.
QString movementType(const QString& condition, bool last)
{
    // The text refers to MilkAn of the enclosing query, so it can only be used inside a SELECT
    // over that table. MoveSubType decides between movements of the same date, in the same
    // direction as the date.
    return QStringLiteral("(SELECT TOP 1 M.MoveLSIDType FROM Movements AS M WHERE M.MoveLSID = MilkAn.MALSID AND ") +
           condition + QStringLiteral(" ORDER BY M.MoveDate") + (last ? QStringLiteral(" DESC") : QString()) +
           QStringLiteral(", M.MoveSubType") + (last ? QStringLiteral(" DESC)") : QStringLiteral(")"));
}

QString movementCount(const QString& condition)
{
    return QStringLiteral("(SELECT Count(*) FROM Movements AS M WHERE M.MoveLSID = MilkAn.MALSID AND ") + condition +
           QLatin1Char(')');
}

} // namespace

// Saves a query giving each recording its animal's stock type at the time, then returns SQL
// grouping the recordings of one type by date. The SQL only names the saved query, so the query
// must be there when it is run.
QString RecordingDatesByEnterpriseSQL(const QString& strLSType, bool blnCellCountRecordings, bool blnKeepYieldDates)
{
    // Ending the name in g_strPCID keeps users with different values from replacing each other's
    // query.
    const QString name = QStringLiteral("TEMP_RECORDINGS_SQL_Q") + xavora::g->g_strPCID;
    const QString arrival = QStringLiteral("(M.MoveIDType LIKE 'B*' OR M.MoveIDType LIKE 'P*')");
    const QString departure = QStringLiteral("(M.MoveIDType LIKE 'Y*' OR M.MoveIDType LIKE 'Z*')");
    const QString internal = QStringLiteral("M.MoveIDType LIKE 'I*'");
    const QString onOrBefore = QStringLiteral(" AND Int(M.MoveDate) <= Int(MilkAn.MADate)");
    const QString after = QStringLiteral(" AND Int(M.MoveDate) > Int(MilkAn.MADate)");
    // The cases are tried in order. With no arrival up to the day, no later departure and no
    // internal movement, the present type holds. Without internal movements, the latest arrival up
    // to the day decides, or blank if there is none. Otherwise the first later internal movement
    // decides, then the present type if no departure follows, then the first later departure. For
    // an internal movement on day 50, a recording on day 40 takes that movement's type; one on day
    // 60 with no later departure takes the present type.
    const QString typeAt = QStringLiteral("IIf(") + movementCount(arrival + onOrBefore) + QStringLiteral(" = 0 AND ") +
                           movementCount(departure + after) + QStringLiteral(" = 0 AND ") + movementCount(internal) +
                           QStringLiteral(" = 0, Livestock.LSIDType, IIf(") + movementCount(internal) +
                           QStringLiteral(" = 0, Nz(") + movementType(arrival + onOrBefore, true) +
                           QStringLiteral(", ''), IIf(") + movementCount(internal + after) + QStringLiteral(" > 0, ") +
                           movementType(internal + after, false) + QStringLiteral(", IIf(") +
                           movementCount(departure + after) + QStringLiteral(" = 0, Livestock.LSIDType, ") +
                           movementType(departure + after, false) + QStringLiteral("))))");
    // A query cannot be created under a name already in use, so the one from the previous call is
    // removed first.
    try {
        recordingDatesDb().QueryDefs().Delete(name);
    } catch (const vb::Error&) {
        // there was none of that name
    }
    recordingDatesDb().CreateQueryDef(name, QStringLiteral("SELECT MilkAn.MAID, MilkAn.MADate, MilkAn.MALSID, ") + typeAt +
                                  QStringLiteral(" AS LSIDTypeAtRecording FROM MilkAn INNER JOIN Livestock ON "
                                                 "MilkAn.MALSID = Livestock.LSIDNo"));
    const QString yield = QStringLiteral("IIf(Nz(A.MAQty1,0) + Nz(A.MAQty2,0) + Nz(A.MAQty3,0) > 0, 1, 0)");
    // A recording counts as individual when at least two of yield, fat, protein and lactose are
    // above zero: yield with fat scores 2 and counts, fat alone scores 1 and does not.
    const QString individual = QStringLiteral("IIf(") + yield + QStringLiteral(" + IIf(Nz(A.MAFat,0) > 0, 1, 0) + "
                                                                              "IIf(Nz(A.MAProtein,0) > 0, 1, 0) + "
                                                                              "IIf(Nz(A.MALactose,0) > 0, 1, 0) >= 2, 1, 0)");
    // The yield is not looked at here, so a row with milk and a cell count but no fat, protein or
    // lactose is still cell count only.
    const QString cellOnly = QStringLiteral("IIf(Nz(A.MACellCount,0) > 0 AND Nz(A.MAFat,0) = 0 AND Nz(A.MAProtein,0) = 0 "
                                            "AND Nz(A.MALactose,0) = 0, 1, 0)");
    const QString flagCount = blnCellCountRecordings ? QStringLiteral("Sum(") + individual + QStringLiteral(") + Sum(") +
                                                           cellOnly + QLatin1Char(')')
                                                     : QStringLiteral("Sum(") + individual + QLatin1Char(')');
    // A date is kept when any one of these conditions holds, since they are joined with OR. Yield
    // alone is enough unless cell counts are asked for without blnKeepYieldDates.
    QStringList keep = {QStringLiteral("Sum(") + individual + QStringLiteral(") > 0")};
    if (!blnCellCountRecordings || blnKeepYieldDates) keep << QStringLiteral("Sum(") + yield + QStringLiteral(") > 0");
    // The comparison is strictly greater: with a stored figure of 15, a date needs 16 cell count
    // rows. Looking the figure up can also work it out and store it, so it is asked for only in
    // this case.
    if (blnCellCountRecordings)
        keep << QStringLiteral("Sum(") + cellOnly + QStringLiteral(") > ") +
                    QString::number(GetNoCowsForValidRecording(strLSType));
    return QStringLiteral("SELECT A.MADate, IIf(") + flagCount + QStringLiteral(" > 0, 'O', 'Y') AS RecFlag FROM MilkAn AS A "
                                                                 "INNER JOIN [") +
           name + QStringLiteral("] AS R ON A.MAID = R.MAID WHERE R.LSIDTypeAtRecording = ") +
           ulvshared::SqlQuote(strLSType) + QStringLiteral(" GROUP BY A.MADate HAVING ") + keep.join(QStringLiteral(" OR "));
}

void LoadRecordingDatesByEnterprise(const QString& strLSType, DateListPtr& rsDates, bool blnUseMonths,
                                    bool blnOnlyLastDateInFinalMonth, const QString& strQueryName, std::int32_t lngTopN,
                                    const QString& strDateFrom, const QString& strDateTo, bool blnSQLOnly,
                                    QString& strSQLOut, const QString& strAlias, bool blnDateOnlyAsText,
                                    bool blnCellCountRecordings)
{
    // Both names are checked before the saved query is replaced or any SQL is put together, so a
    // refused name changes nothing.
    if ((!strQueryName.isEmpty() && !plainNamePattern().match(strQueryName).hasMatch()) ||
        (!strAlias.isEmpty() && !plainNamePattern().match(strAlias).hasMatch()))
        vb::Raise(5, QStringLiteral("LoadRecordingDatesByEnterprise"), QStringLiteral("Invalid Query Name"));
    const QString dates = RecordingDatesByEnterpriseSQL(strLSType, blnCellCountRecordings, false);
    QString sql = QStringLiteral("SELECT DISTINCT ");
    // The limit counts recording dates, newest first, before months are merged, so a month list
    // can come out shorter than lngTopN. Zero or less means no limit.
    if (lngTopN > 0) sql += QStringLiteral("TOP ") + QString::number(lngTopN) + QLatin1Char(' ');
    sql += QStringLiteral("MilkAn.MADate") + (strAlias.isEmpty() ? QString() : QStringLiteral(" AS ") + strAlias) +
           QStringLiteral(" FROM MilkAn");
    if (!strQueryName.isEmpty())
        sql += QStringLiteral(" INNER JOIN [") + strQueryName + QStringLiteral("] AS Q ON MilkAn.MALSID = Q.XLSIDNo");
    // Whether a date is valid is decided over the whole enterprise; the animals of strQueryName
    // need only have a recording on it.
    sql += QStringLiteral(" WHERE MilkAn.MADate IN (SELECT D.MADate FROM (") + dates + QStringLiteral(") AS D)");
    vb::Date from, to;
    if (parsedRecordingDate(strDateFrom, from)) sql += QStringLiteral(" AND MilkAn.MADate >= ") + ulvshared::SqlDate(from);
    if (parsedRecordingDate(strDateTo, to)) sql += QStringLiteral(" AND MilkAn.MADate < ") + ulvshared::SqlDate(vb::DateOnly(to) + 1.0);
    sql += QStringLiteral(" ORDER BY MilkAn.MADate DESC");
    // Set before the early return, so the caller gets the SQL whether or not a list is loaded;
    // with blnSQLOnly, rsDates is left as it was.
    strSQLOut = sql;
    if (blnSQLOnly) return;

    std::vector<vb::Date> found;
    auto rs = recordingDatesDb().OpenRecordset(sql, jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) found.push_back(vb::DateOnly(vb::CDate(rs->Fields(0L).Value())));
    rs->Close();
    rsDates = newDateList(20);
    auto dmy = [](vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")); };
    // Without months each date becomes its own row, and only here does blnDateOnlyAsText drop the
    // "To ".
    if (!blnUseMonths) {
        for (const vb::Date d : found)
            addDate(*rsDates, static_cast<long>(d.serial), blnDateOnlyAsText ? dmy(d) : QStringLiteral("To ") + dmy(d));
    } else if (!found.empty()) {
        const vb::Date newest = found.front();
        // Counting months across years keeps the same month of two years apart and needs one
        // comparison: December 2023 is 24288 and January 2024 is 24289.
        const long newestMonth = vb::Year(newest) * 12L + vb::Month(newest);
        addDate(*rsDates, static_cast<long>(newest.serial), QStringLiteral("To ") + dmy(newest));
        long lastMonth = newestMonth;
        for (size_t i = 1; i < found.size(); ++i) {
            const vb::Date d = found[i];
            const long month = vb::Year(d) * 12L + vb::Month(d);
            // The newest month lists its actual dates and older months one month end each: 20
            // March, 6 March, 19 February and 5 February 2023 give 20 March, 6 March and 28
            // February. With blnOnlyLastDateInFinalMonth, 6 March goes too.
            if (month == newestMonth) {
                if (!blnOnlyLastDateInFinalMonth) addDate(*rsDates, static_cast<long>(d.serial), QStringLiteral("To ") + dmy(d));
                continue;
            }
            // The dates run newest first, so those of one month are adjacent and comparing with
            // the last month added is enough.
            if (month == lastMonth) continue;
            lastMonth = month;
            // Day 0 of the following month is the last day of this one; for December, month 13
            // runs over into January.
            const vb::Date end = vb::DateSerial(vb::Year(d), vb::Month(d) + 1, 0);
            addDate(*rsDates, static_cast<long>(end.serial), QStringLiteral("To ") + dmy(end));
        }
    }
    if (rsDates->RecordCount() > 0) rsDates->MoveFirst();
}

vb::Date GetLastMilkAnalysisDate(const QString& strQueryName, const vb::Date& dtmEarliest)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    QString sql = QStringLiteral("SELECT Max(MilkAn.MADate) FROM MilkAn");
    if (!strQueryName.isEmpty()) {
        if (!plainName.match(strQueryName).hasMatch())
            vb::Raise(5, QStringLiteral("GetLastMilkAnalysisDate"), QStringLiteral("Invalid Query Name"));
        sql += QStringLiteral(" INNER JOIN [") + strQueryName + QStringLiteral("] AS Q ON MilkAn.MALSID = Q.XLSIDNo");
    }
    // Only fat, protein or cell count make an analysis, so a recording with nothing but yields is
    // passed over.
    sql += QStringLiteral(" WHERE Nz(MilkAn.MAFat,0) + Nz(MilkAn.MAProtein,0) + Nz(MilkAn.MACellCount,0) > 0");
    if (dtmEarliest.serial != 0.0) sql += QStringLiteral(" AND MilkAn.MADate >= ") + ulvshared::SqlDate(dtmEarliest);
    auto rs = recordingDatesDb().OpenRecordset(sql, jet::dbOpenSnapshot);
    // Max over no rows still returns one row, holding Null, so the empty case is settled by the
    // Null test below.
    const vb::Variant v = rs->EOF_() ? vb::Variant() : rs->Fields(0L).Value();
    rs->Close();
    return v.IsNull() || v.IsEmpty() ? vb::Date() : vb::DateOnly(vb::CDate(v));
}

std::int32_t GetNoCowsForValidRecording(const QString& strLSType)
{
    auto& pf = *xavora::pf;
    const QString stored = pf.GetParameterField(QStringLiteral("BMHdForValidRec"), true);
    // Text that does not start with a number reads as 0, the same as a stored 0, and leads to a
    // new working out.
    const auto value = static_cast<std::int32_t>(vb::Val(stored));
    // A stored figure wins even if the herd has since changed size. It is kept under one name
    // without the stock type, so strLSType matters only while the figure is being worked out.
    if (value != 0) return value;
    auto sel = NewAnimalSelection();
    sel->SubQueryName = QStringLiteral("TEMP_ANI_CONV_SUBQ") + xavora::g->g_strPCID;
    sel->Selection->Status = ASL_IN_MILK;
    sel->Selection->DateStatusAt = vb::Format(vb::Variant(xavora::g->g_dtmToday), QStringLiteral("dd/mm/yyyy"));
    sel->Selection->DairyOnly = true;
    sel->Selection->LSIDType = strLSType.trimmed().isEmpty() ? QStringLiteral("B") : strLSType.trimmed();
    long inMilk = 0;
    auto rs = recordingDatesDb().OpenRecordset(sel->sql(), jet::dbOpenSnapshot);
    for (; !rs->EOF_(); rs->MoveNext()) ++inMilk;
    rs->Close();
    // 15 per cent, halves to the even number, at least 10 (2 in a demonstration data set).
    auto count = static_cast<std::int32_t>(std::nearbyint(inMilk * 0.15));
    // With 100 in milk the figure is 15; with 40 it is 6, which is raised to 10, or stays 6 in a
    // demonstration data set.
    const std::int32_t least = xavora::g->g_blnDemo ? 2 : 10;
    if (count < least) count = least;
    // Storing the result lets later calls return early without running the herd selection again.
    pf.Add_Amend_Parameter_Field(QStringLiteral("BMHdForValidRec"), QString::number(count));
    return count;
}

} // namespace Animal_Functions
