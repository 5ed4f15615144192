/*
 * Builds one SELECT over the schedule table from the caller's filters and hands it back as a
 * read-only snapshot. Each filter adds a condition to a list that is finally joined with AND, so
 * filters can only narrow the result. Group numbers and dates are parsed and search text is quoted
 * before they enter the SQL; a malformed number or date raises error 13 before the query is
 * opened. The data set must be open, and the working date and special group numbers in the
 * program's globals must be set beforehand.
 */
#include "app/startup/VarSet_Reminders.h"

#include "app/Globals.h"
#include "app/startup/VetNoteTables.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/DaoConstants.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <QDate>
#include <QStringList>

namespace {

// A date the caller gave as text, month first ("12/31/2024"); an ISO date is
// taken too.  Anything else is refused with the engine's own mismatch error.
vb::Date parseDateText(const QString& text)
{
    const QString t = text.trimmed();
    // The order decides how a text is read: "5/3/2024" is 3 May, while "31/12/2024" fits no format
    // and is refused.
    for (const char* format : {"M/d/yyyy", "M/d/yy", "yyyy-MM-dd"}) {
        QDate d = QDate::fromString(t, QString::fromLatin1(format));
        if (d.isValid()) {
            // Qt puts two-digit years in the 1900s. Years before 1930 are moved on a century:
            // "3/5/24" is read as 1924 and becomes 2024, while "3/5/30" stays 1930.
            if (QString::fromLatin1(format) == QStringLiteral("M/d/yy") && d.year() < 1930) d = d.addYears(100);
            return vb::FromQDate(d);
        }
    }
    vb::Raise(13, QStringLiteral("LoadReminders"), QStringLiteral("Type mismatch"));
    return vb::Date();
}

// The search text as a LIKE pattern matching it anywhere: its wildcards keep
// their meaning, a text that is no pattern is sought as written.
QString searchPattern(const QString& text)
{
    return ulvshared::SqlQuote(QLatin1Char('*') + vb::LikeTyped(text) + QLatin1Char('*'));
}

} // namespace

namespace VarSet {

jet::RecordsetPtr LoadReminders(bool blnDueOnly, const QString& strGroups, const QString& strSearch,
                                const QString& strFromDate, const QString& strToDate, bool blnPayrollMode,
                                bool blnLedgerMode, bool blnDoneOnly)
{
    auto& g = *xavora::g;
    const QString table = Xav_Functions::g_strScheduleTable;
    const QString prGroup = QString::number(g.g_lngPRNRGroup);
    const QString lmGroup = QString::number(g.g_lngLMNRGroup);
    const QString bdGroup = QString::number(g.g_lngBDayNRGroup);

    QString sql = QStringLiteral("SELECT SchID, ");
    sql += blnLedgerMode ? QStringLiteral("IIf(SchDone, 'Y', 'N') AS TagText, ") : QStringLiteral("'' AS TagText, ");
    // The left join keeps reminders whose group has no StockLocGroup row; they are shown under
    // 'System', as are system rows of the g_lngPRNRGroup group.
    sql += QStringLiteral("'' AS Tag, SchDate, "
                          "IIf(StockLocGroup.SLGNo IS NULL OR (SchSys = True AND SchGroup = ") +
           prGroup +
           QStringLiteral("), 'System', SLGDesc) AS GroupDesc, '' AS Complete, SchDesc, SchSys, SchDone, "
                          "CLng(SchDate) AS SchDateLng, SchSysType FROM ") +
           table + QStringLiteral(" LEFT JOIN StockLocGroup ON ") + table +
           QStringLiteral(".SchGroup = StockLocGroup.SLGNo");

    QStringList where;
    if (!strGroups.trimmed().isEmpty()) {
        // Group numbers only: anything else in the list is refused.
        QStringList numbers;
        // "4,,7" gives IN (4,7), but a part holding only a space is not skipped and fails as a
        // number. A list of commas alone adds no condition.
        for (const QString& part : strGroups.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const long n = part.trimmed().toLong(&ok);
            if (!ok) vb::Raise(13, QStringLiteral("LoadReminders"), QStringLiteral("Type mismatch"));
            numbers << QString::number(n);
        }
        if (!numbers.isEmpty()) where << QStringLiteral("SchGroup IN (") + numbers.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    if (!strSearch.isEmpty()) where << QStringLiteral("SchDesc LIKE ") + searchPattern(strSearch);
    const bool hasFrom = !strFromDate.trimmed().isEmpty();
    const bool hasTo = !strToDate.trimmed().isEmpty();
    if (hasFrom && hasTo)
        where << QStringLiteral("SchDate BETWEEN ") + ulvshared::SqlDate(parseDateText(strFromDate)) +
                     QStringLiteral(" AND ") + ulvshared::SqlDate(parseDateText(strToDate));
    else if (hasFrom)
        where << QStringLiteral("SchDate >= ") + ulvshared::SqlDate(parseDateText(strFromDate));
    else if (hasTo)
        where << QStringLiteral("SchDate <= ") + ulvshared::SqlDate(parseDateText(strToDate));
    if (blnDoneOnly) where << QStringLiteral("SchDone = True");
    where << QStringLiteral("SchSStatus <> 3");
    if (blnDueOnly) {
        // The time of day is dropped so that a reminder dated today is not taken as overdue. On 1
        // March 2024 the window runs to 12 April; inside it done reminders are included, before it
        // only undone ones.
        const vb::Date today = vb::DateOnly(g.g_dtmToday);
        const vb::Date sixWeeks = vb::DateAdd(QStringLiteral("ww"), 6, today);
        where << QStringLiteral("((SchDate < ") + ulvshared::SqlDate(today) + QStringLiteral(" AND SchDone = False) OR (SchDate BETWEEN ") +
                     ulvshared::SqlDate(today) + QStringLiteral(" AND ") + ulvshared::SqlDate(sixWeeks) + QStringLiteral("))");
    }
    // Payroll mode wins if both modes are set. The ordinary list leaves out both special groups,
    // yet still takes in system rows of type MND or YND from any group.
    if (blnPayrollMode)
        where << QStringLiteral("SchGroup IN (") + prGroup + QLatin1Char(',') + bdGroup + QLatin1Char(')');
    else if (blnLedgerMode)
        where << QStringLiteral("SchGroup IN (") + lmGroup + QLatin1Char(',') + bdGroup + QLatin1Char(')');
    else
        where << QStringLiteral("((SchGroup <> ") + prGroup + QStringLiteral(" AND SchGroup <> ") + lmGroup +
                     QStringLiteral(") OR (SchSys = True AND SchSysType IN ('MND', 'YND')))");
    // The list is never empty here, because the status condition is added whatever the filters, so
    // WHERE always has something to follow it.
    sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER by SchDate ASC, SchDone ASC, SLGDesc ASC, SchSysType ASC");

    return xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot, jet::dbReadOnly);
}

} // namespace VarSet
