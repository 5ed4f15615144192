// The group moves of animals (their memberships of management groups over
// time) with the dates of joining and leaving split at the edges of a window
// and the animal's age on the window's first day and at the move.
#include "libs/animals/movements/MovementSql.h"
#include "libs/animals/reports/CAniReports.h"

#include "platform/jet/Recordset.h"

#include <QStringList>

namespace {
namespace groupmoverecords {

// A date text when it reads as a date.
bool ReadDate(const QString& text, vb::Date& out)
{
    // The output is written on success alone, so callers must test the result before using the
    // date. Blank text returns false, and CDate is reached only after IsDate has accepted the
    // value.
    const vb::Variant v(text.trimmed());
    if (text.trimmed().isEmpty() || !vb::IsDate(v)) return false;
    out = vb::CDate(v);
    return true;
}

// The date that stands for "not left yet".
const QString kOpen = QStringLiteral("#01/01/1961#");

} // namespace groupmoverecords
} // namespace

// Returns one row per group membership, as a snapshot. The dates are optional: without a from date
// the ages are taken at today's date, and without either date no window is applied. The global
// ulvanimals::g must be set before the call, as it is dereferenced unchecked.
jet::RecordsetPtr CAniReports::GetGroupMoveRecords(const QString& strDateFrom, const QString& strDateTo,
                                                   std::int32_t lngLSIDNo, const QString& strAniSelectQuery,
                                                   const QString& strGroupEnterprise, std::int32_t lngGroup)
{
    const QString source = QStringLiteral("CAniReports: GetGroupMoveRecords");
    jet::Database& db = movementsql::DataSet(source);
    Declarations& g = *ulvanimals::g;
    PublicFunctions& pf = movementsql::Helpers(source);
    vb::Date dateFrom, dateTo;
    const bool hasFrom = groupmoverecords::ReadDate(strDateFrom, dateFrom);
    const bool hasTo = groupmoverecords::ReadDate(strDateTo, dateTo);
    // Left empty when there is no date; the uses below sit behind hasFrom or hasTo, so an empty
    // text does not reach the SQL.
    const QString from = hasFrom ? ulvshared::SqlDateTime(dateFrom) : QString();
    const QString to = hasTo ? ulvshared::SqlDateTime(dateTo) : QString();
    const QString ageDate = ulvshared::SqlDateTime(hasFrom ? dateFrom : g.g_dtmToday);
    // A factor of zero or less falls back to 30.4 days a month, which also prevents a division by
    // zero. Seven digits print the float as 30.4 rather than 30.39999962, and QString::number
    // writes a point whatever the locale.
    const QString months = QString::number(double(g.g_sngMonthsFactor > 0 ? g.g_sngMonthsFactor : 30.4f), 'g', 7);
    const bool selection = !strAniSelectQuery.trimmed().isEmpty();
    // These names must agree with the FROM branch chosen below: with a selection, neither
    // MgtCodeSort nor LSET is joined, and the sort values come from TQ.
    const QString codeSort = selection ? QStringLiteral("TQ.XLSMgtCodeSort") : QStringLiteral("MgtCodeSort.MgtCodeSort");
    const QString tagSort = selection ? QStringLiteral("TQ.XLSEarTagSort") : QStringLiteral("LSET.EarTagSort");
    const QString open = groupmoverecords::kOpen;
    const QString dmyIn = QStringLiteral("Format(GroupMove.GPMDate, 'dd/mm/yy')");
    const QString dmyOut = QStringLiteral("Format(GroupMove.GPMLDate, 'dd/mm/yy')");
    // Int must come before CLng, which rounds: day 45000.75 would become 45001, the next day,
    // instead of 45000.
    const QString dayIn = QStringLiteral("CLng(Int(GroupMove.GPMDate))");
    const QString dayOut = QStringLiteral("CLng(Int(GroupMove.GPMLDate))");
    // The open date has to be tested apart from the comparisons. Taken as an ordinary leaving
    // date, 1961 would lie before a later window's end, and a current member would appear to have
    // left.
    const QString stillIn = QStringLiteral("(GroupMove.GPMLDate = %1)").arg(open);

    QStringList cols;
    cols << QStringLiteral("Livestock.LSIDNo") << QStringLiteral("Livestock.LSMgtCode") << codeSort
         << QStringLiteral("Livestock.LSEarTag") << tagSort << QStringLiteral("Livestock.LSSex");
    // Fix cuts off the part month: 200 days / 30.4 = 6.58 gives 6. An animal born after the date
    // gets a negative number of days.
    const QString daysAtFrom = QStringLiteral("DateDiff('d', Livestock.LSDoB, %1)").arg(ageDate);
    const QString monthsAtFrom = QStringLiteral("Fix(%1 / %2)").arg(daysAtFrom, months);
    cols << daysAtFrom + QStringLiteral(" AS AgeInDaysAtFromDate") << daysAtFrom + QStringLiteral(" AS AgeInDaysAtFromDateSort")
         << monthsAtFrom + QStringLiteral(" AS AgeInMonthsAtFromDate")
         << monthsAtFrom + QStringLiteral(" AS AgeInMonthsAtFromDateSort");
    cols << QStringLiteral("GroupMove.GPMID") << QStringLiteral("GroupMove.GPMPrimary");
    const QString daysAtMove = QStringLiteral("DateDiff('d', Livestock.LSDoB, GroupMove.GPMDate)");
    cols << daysAtMove + QStringLiteral(" AS AgeInDaysAtGroupMove")
         << QStringLiteral("Fix(%1 / %2) AS AgeInMonthsAtGroupMove").arg(daysAtMove, months);
    // With a from date of 01/04, joining on 15/03 fills DateInPre and leaves DateIn blank; joining
    // on 01/04 itself fills DateIn.
    if (hasFrom) {
        cols << QStringLiteral("iif(GroupMove.GPMDate < %1, %2, '') AS DateInPre").arg(from, dmyIn)
             << QStringLiteral("iif(GroupMove.GPMDate < %1, %2, 0) AS DateInPreSort").arg(from, dayIn)
             << QStringLiteral("iif(GroupMove.GPMDate >= %1, %2, '') AS DateIn").arg(from, dmyIn);
    } else {
        cols << QStringLiteral("'' AS DateInPre") << QStringLiteral("0 AS DateInPreSort") << dmyIn + QStringLiteral(" AS DateIn");
    }
    // Filled on both sides of the split, so it holds the joining day even where DateIn is blank.
    cols << dayIn + QStringLiteral(" AS DateInSort");
    cols << (hasTo ? QStringLiteral("iif(NOT %1 AND GroupMove.GPMLDate <= %2, %3, '') AS DateOut").arg(stillIn, to, dmyOut)
                   : QStringLiteral("iif(NOT %1, %2, '') AS DateOut").arg(stillIn, dmyOut))
         << QStringLiteral("iif(NOT %1, %2, 0) AS DateOutSort").arg(stillIn, dayOut);
    // Leaving after the to date goes here instead of DateOut: with 30/06, a leaving on 12/06 fills
    // DateOut and one on 05/07 fills DateOutPost. DateOutSort holds the day in both cases.
    if (hasTo)
        cols << QStringLiteral("iif(NOT %1 AND GroupMove.GPMLDate > %2, %3, '') AS DateOutPost").arg(stillIn, to, dmyOut)
             << QStringLiteral("iif(NOT %1 AND GroupMove.GPMLDate > %2, %3, 0) AS DateOutPostSort").arg(stillIn, to, dayOut);
    else
        cols << QStringLiteral("'' AS DateOutPost") << QStringLiteral("0 AS DateOutPostSort");
    cols << QStringLiteral("StockLocGroup.SLGType & StockLocGroup.SLGNo AS GroupSort") << QStringLiteral("StockLocGroup.SLGType")
         << QStringLiteral("StockLocGroup.SLGNo") << QStringLiteral("StockLocGroup.SLGDesc") << QStringLiteral("StockTypes.STName")
         << QStringLiteral("'' AS Sort") << QStringLiteral("GroupMove.GPMDate AS SubSort1") << tagSort + QStringLiteral(" AS SubSort2");

    QString sql = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ");
    // Both branches must leave exactly two brackets open, which the GroupMove and StockLocGroup
    // joins below then close. The first opens three and closes one; the second opens four and
    // closes two.
    if (selection)
        sql += QStringLiteral("(((") + movementsql::SelectionSource(strAniSelectQuery, source) +
               QStringLiteral(" AS TQ LEFT JOIN Livestock ON TQ.XLSIDNo = Livestock.LSIDNo)");
    else
        sql += QStringLiteral("((((Livestock LEFT JOIN MgtCodeSort ON Livestock.LSIDNo = MgtCodeSort.LSIDNo) ") +
               pf.EarTagSortJoin() + QLatin1Char(')');
    sql += QStringLiteral(" LEFT JOIN GroupMove ON Livestock.LSIDNo = GroupMove.GPMLSID)"
                          " LEFT JOIN StockLocGroup ON GroupMove.GPMGroup = StockLocGroup.SLGNo)"
                          " LEFT JOIN StockTypes ON StockLocGroup.SLGType = StockTypes.STType");

    // Each condition ends in "AND " so that the next can follow. The test on GPMSysDel also drops
    // animals without a group move, whose joined columns are null.
    QString where = QStringLiteral(" WHERE GroupMove.GPMSysDel = False AND ");
    if (lngLSIDNo > 0) where += QStringLiteral("Livestock.LSIDNo = %1 AND ").arg(lngLSIDNo);
    // One character is a prefix, so 'B' takes all types beginning with B; a longer text must match
    // the type exactly.
    if (!strGroupEnterprise.isEmpty()) {
        if (strGroupEnterprise.size() == 1)
            where += QStringLiteral("StockLocGroup.SLGType LIKE '") + ulvshared::SqlEscape(strGroupEnterprise) +
                     QStringLiteral("*' AND ");
        else
            where += QStringLiteral("StockLocGroup.SLGType = ") + movementsql::Quoted(strGroupEnterprise) +
                     QStringLiteral(" AND ");
    }
    if (lngGroup > 0) where += QStringLiteral("GroupMove.GPMGroup = %1 AND ").arg(lngGroup);
    // Keeps memberships that overlap the window. For 01/04 to 30/06, in 10/02 and out 05/05 stays,
    // in 10/02 and out 20/03 goes, in 15/05 stays, and in 02/07 goes. With a to date alone, it
    // keeps those who had joined by that date and had not left before it.
    if (hasFrom) {
        where += QStringLiteral("((GroupMove.GPMDate <= %1 AND (GroupMove.GPMLDate >= %1 OR %2)) OR (GroupMove.GPMDate >= %1")
                     .arg(from, stillIn);
        if (hasTo) where += QStringLiteral(" AND GroupMove.GPMDate <= ") + to;
        where += QStringLiteral(")) AND ");
    } else if (hasTo) {
        where += QStringLiteral("(GroupMove.GPMDate <= %1 AND (GroupMove.GPMLDate >= %1 OR %2)) AND ").arg(to, stillIn);
    }
    // Removes the last "AND ", which would otherwise stand directly before ORDER BY.
    if (where.endsWith(QLatin1String("AND "))) where.chop(4);
    sql += where;
    // The animal's id comes last to settle ties between equal dates and tag sort values.
    sql += QStringLiteral(" ORDER BY StockLocGroup.SLGType, StockLocGroup.SLGDesc, GroupMove.GPMGroup, GroupMove.GPMDate, ") +
           tagSort + QStringLiteral(", Livestock.LSIDNo");
    return db.OpenRecordset(sql, jet::dbOpenSnapshot);
}
