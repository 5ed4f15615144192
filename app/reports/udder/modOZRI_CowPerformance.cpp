// The monthly cow performance summary: every cow of the selection at a
// recording with her lactation to date, the recording's yield, fat, protein
// and cell count, her udder-health status and cases, her last lameness or
// pregnancy diagnosis, and her drying-off, calving and due dates.
#include "app/reports/udder/modOZRI_HerdReportData.h"

#include "app/Globals.h"
#include "app/reports/udder/modOZRI_Indices.h"
#include "app/reports/udder/modOZRI_Functions.h"
#include "app/reports/udder/modOZRI_ReportData.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <algorithm>
#include <vector>

namespace modOZRI_Indices {

namespace {

// The column names of a saved query or a table; empty when the name is
// neither, or its columns cannot be told.
QStringList ColumnsOf(jet::Database& db, const QString& strName)
{
    QStringList out;
    try {
        if (jet::QueryDefPtr q = db.QueryDefs(strName)) {
            for (const jet::ColumnDef& c : q->Columns()) out << c.name;
            return out;
        }
    } catch (...) {
    }
    try {
        if (jet::TableDefPtr t = db.TableDefs(strName))
            for (long i = 0; i < t->Fields().Count(); ++i) out << t->Fields().Item(i).Name();
    } catch (...) {
    }
    return out;
}

bool HasColumn(const QStringList& columns, const char* name)
{
    return columns.contains(QLatin1String(name), Qt::CaseInsensitive);
}

// The due dates of the cows the list shows (the working table's report
// month within the criteria), as the selection works them out (DueDateCalc:
// a day number, 0 for none), for a selection that gives none: one selection
// of those cows alone works them out, not a selection of every cow the run
// walks (a cow's due date is her own, whatever else a selection asks).  They
// are copied into a table of this computer (TEMP_OZRI_DUE<g_strPCID>:
// XLSIDNo, DueDateCalc), dropped however the report ends.
class ListedCowsDueDates {
public:
    ListedCowsDueDates(const QString& strEnterprise, const QString& strConditions);
    ~ListedCowsDueDates();
    ListedCowsDueDates(const ListedCowsDueDates&) = delete;
    ListedCowsDueDates& operator=(const ListedCowsDueDates&) = delete;
    const QString& Name() const { return m_name; }

private:
    QString m_name;
};

ListedCowsDueDates::ListedCowsDueDates(const QString& strEnterprise, const QString& strConditions)
{
    auto& g = *xavora::g;
    jet::Database& db = *g.DBDll;
    std::vector<std::int32_t> cows;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT TT.LSIDNo FROM ") + OZRIWorkingTableName() +
                                                    QStringLiteral(" AS TT WHERE TT.Month = 0 ") + strConditions,
                                                jet::dbOpenSnapshot);
        jet::Field& id = rs->Fields(0L);
        for (; !rs->EOF_(); rs->MoveNext()) {
            // (The selection takes a list of animal numbers, each above nought.)
            const vb::Variant v = id.Value();
            if (v.IsNull() || v.IsEmpty()) continue;
            const std::int32_t n = vb::CLng(v);
            if (n > 0) cows.push_back(n);
        }
        rs->Close();
    }
    const QString name = QStringLiteral("TEMP_OZRI_DUE") + g.g_strPCID;
    xavora::DAO_ADO->DBDeleteTempTable(name);
    if (cows.empty()) {
        // No cow to list: the table is there, empty, for the list to join.
        db.Execute(QStringLiteral("CREATE TABLE [") + name + QStringLiteral("] (XLSIDNo LONG, DueDateCalc DOUBLE)"),
                   jet::dbFailOnError);
        m_name = name;
        return;
    }
    std::sort(cows.begin(), cows.end());
    cows.erase(std::unique(cows.begin(), cows.end()), cows.end());
    QString list;
    for (const std::int32_t n : cows) list += (list.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(n);

    detail::ReadDueDateSelection(
        strEnterprise, list, QStringLiteral("TEMP_OZRI_DUE"), [&name](jet::Database& db, const QString& query) {
            const QString into = QStringLiteral("SELECT TQ.XLSIDNo, TQ.DueDateCalc INTO [") + name + QStringLiteral("] FROM ");
            // Only the due date and what it reads are worked out (the
            // selection's other columns and the joins only they read left
            // out); the whole selection when its statement cannot be read so.
            const QString due =
                detail::SelectionColumnsSQL(db, query, {QStringLiteral("XLSIDNo"), QStringLiteral("DueDateCalc")});
            if (!due.isEmpty()) {
                try {
                    db.Execute(into + QStringLiteral("(") + due + QStringLiteral(") AS TQ"), jet::dbFailOnError);
                    return;
                } catch (const vb::Error&) {
                    xavora::DAO_ADO->DBDeleteTempTable(name);
                }
            }
            db.Execute(into + QStringLiteral("[") + query + QStringLiteral("] AS TQ"), jet::dbFailOnError);
        });
    m_name = name;
}

ListedCowsDueDates::~ListedCowsDueDates()
{
    try {
        xavora::DAO_ADO->DBDeleteTempTable(m_name);
    } catch (...) {
    }
}

} // namespace

jet::RecordsetPtr OpenMCPSList(const QString& strAniSelectQuery, const QString& strLactNoRange,
                               const QString& strDiMRange, const QString& strCurrentINF, const QString& strDueDays)
{
    const QString conditions = ReportConditions(strLactNoRange, strDiMRange, strCurrentINF);
    const QString selection = detail::PlainObjectName(strAniSelectQuery);
    // The cow's due date: the selection's text, shown when it reads as a
    // date; or the day number the selection works it out as (0 for none),
    // from the selection itself or from a table of due dates.
    const QString dueDays = strDueDays.isEmpty() ? QString() : detail::PlainObjectName(strDueDays);
    const bool joined = !dueDays.isEmpty() && dueDays != selection;
    const QString day = joined ? QStringLiteral("TD.DueDateCalc") : QStringLiteral("TQ.DueDateCalc");
    const QString due =
        dueDays.isEmpty()
            ? QStringLiteral("IIf(IsDate(TQ.DueDate), Format(CDate(TQ.DueDate), 'dd/mm/yy'), '') AS DueDate, "
                             "IIf(IsDate(TQ.DueDate), CLng(CDate(TQ.DueDate)), 0) AS DueDateSort")
            : QStringLiteral("IIf(Nz(%1, 0) <> 0, Format(CDate(%1), 'dd/mm/yy'), '') AS DueDate, "
                             "IIf(Nz(%1, 0) <> 0, CLng(CDate(%1)), 0) AS DueDateSort")
                  .arg(day);

    // A recording without fat, protein or a cell count carries no analysis.
    const QString noAnalysis = QStringLiteral(
        "(TT.CurrentFat = 0 AND TT.CurrentProtein = 0 AND (TT.CurrentCellCount = 0 OR TT.CurrentCellCount = 99999))");
    const QString sql =
        QStringLiteral("SELECT TQ.XLSIDNo AS LSIDNo, TQ.XLSMgtCode AS LSMgtCode, "
                       "IIf(Trim(Nz(TQ.XLSName, '')) <> '', TQ.XLSName, TQ.XLSEarTag) AS AnimalID, "
                       "IIf(Trim(Nz(TQ.XLSName, '')) <> '', TQ.XLSName, TQ.XLSEarTagSort) AS AnimalIDSort, "
                       "TT.LactationNo, IIf(TT.CalvedDate > 0, Format(CDate(TT.CalvedDate), 'dd/mm/yy'), '') AS CalvedDate, "
                       "IIf(TT.CalvedDate > 0, TT.CalvedDate, 0) AS CalvedDateSort, TT.DiM, "
                       "Format(TT.YieldToDate, '###0') AS YieldToDate, TT.YieldToDate AS YieldToDateSort, "
                       "Format(TT.FatToDate, '###0.00') AS FatToDate, TT.FatToDate AS FatToDateSort, "
                       "Format(TT.ProteinToDate, '###0.00') AS ProteinToDate, TT.ProteinToDate AS ProteinToDateSort, "
                       "Format(TT.YieldToDate * (TT.FatToDate / 100), '###0.00') AS FatKgToDate, "
                       "TT.YieldToDate * (TT.FatToDate / 100) AS FatKgToDateSort, "
                       "Format(TT.YieldToDate * (TT.ProteinToDate / 100), '###0.00') AS ProteinKgToDate, "
                       "TT.YieldToDate * (TT.ProteinToDate / 100) AS ProteinKgToDateSort, "
                       "Format(TT.CurrentYield, '###0.0') AS CurrentYield, TT.CurrentYield AS CurrentYieldSort, IIf(")
        + noAnalysis
        + QStringLiteral(", '', Format(TT.CurrentFat, '###0.00')) AS CurrentFat, TT.CurrentFat AS CurrentFatSort, IIf(")
        + noAnalysis
        + QStringLiteral(", '', Format(TT.CurrentProtein, '###0.00')) AS CurrentProtein, "
                         "TT.CurrentProtein AS CurrentProteinSort, "
                         "IIf((TT.CurrentCellCount = 99999 OR TT.CurrentCellCount = 0) AND Nz(TT.MastitisInSevenDays, 0) <> 0, "
                         "'Mastitis', IIf(TT.CurrentCellCount = 99999, 'Absent', IIf(TT.CurrentCellCount = 0, '', "
                         "Format(TT.CurrentCellCount, '###0')))) AS CurrentCellCount, "
                         "TT.CurrentCellCount AS CurrentCellCountSort, ")
        + modOZRI_Functions::InfectionStatusSQL(QStringLiteral("TT.CurrentStatus"))
        + QStringLiteral(" AS CurrentStatus, TT.CMCasesToDate AS CMCases, 0 AS MilkValue, 0 AS MilkValueSort, "
                         "0 AS YieldLoss, 0 AS YieldLossSort, "
                         "IIf(TT.LameDate > 0 AND TT.LameDate >= TT.PDDate, 'Lame: ' & Format(CDate(TT.LameDate), 'dd/mm/yy'), "
                         "IIf(TT.PDDate > 0 AND TT.PDDate >= TT.LameDate, 'PD' & IIf(TT.PDResult <> 0, '+', '-') & ': ' "
                         "& Format(CDate(TT.PDDate), 'dd/mm/yy'), '')) AS LastEvent, "
                         "IIf(TT.DryDate > 0, Format(CDate(TT.DryDate), 'dd/mm/yy'), '') AS EstDryDate, "
                         "TT.DryDate AS EstDryDateSort, IIf(TT.PDResult = 1, '+', '') AS PDResult, ")
        + due + QStringLiteral(" FROM ") + (joined ? QStringLiteral("(") : QString()) + OZRIWorkingTableName()
        + QStringLiteral(" AS TT LEFT JOIN [") + selection + QStringLiteral("] AS TQ ON TT.LSIDNo = TQ.XLSIDNo")
        + (joined ? QStringLiteral(") LEFT JOIN [") + dueDays + QStringLiteral("] AS TD ON TT.LSIDNo = TD.XLSIDNo")
                  : QString())
        + QStringLiteral(" WHERE TT.Month = 0 ") + conditions + QStringLiteral(" ORDER BY TQ.XLSMgtCodeSort");
    return xavora::g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
}

void RunMCPSReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                   jet::RecordsetPtr& rsReport, const QString& strLactNoRange, const QString& strDiMRange,
                   const QString& strCurrentINF)
{
    // Criteria that cannot be used stop the report before its run.
    const QString conditions = ReportConditions(strLactNoRange, strDiMRange, strCurrentINF);
    // The due dates: the day numbers the selection works out when it gives
    // them; else a due-date text it gives (a selection whose columns cannot
    // be told is read so, as it always was); else they are worked out after
    // the run for the cows the list shows.
    const QStringList given = ColumnsOf(*xavora::g->DBDll, detail::PlainObjectName(strAniSelectQuery));
    const bool days = HasColumn(given, "DueDateCalc");
    const bool text = !days && (given.isEmpty() || HasColumn(given, "DueDate"));
    QStringList columns{QStringLiteral("XLSMgtCode"), QStringLiteral("XLSName"), QStringLiteral("XLSEarTag"),
                        QStringLiteral("XLSEarTagSort")};
    if (days) columns << QStringLiteral("DueDateCalc");
    if (text) columns << QStringLiteral("DueDate");
    columns << QStringLiteral("XLSMgtCodeSort");
    // The selection is worked out once, for the herd loop and the list, and
    // only the columns they read.
    const detail::SelectionCopy cows(strAniSelectQuery, columns, true);
    RunForList(QStringLiteral("MCPS"), dtmRecDate, strEnterprise, cows.Name(), strLactNoRange, strDiMRange,
               strCurrentINF);
    if (days || text) {
        rsReport = OpenMCPSList(cows.Name(), strLactNoRange, strDiMRange, strCurrentINF, days ? cows.Name() : QString());
        return;
    }
    const ListedCowsDueDates due(strEnterprise, conditions);
    rsReport = OpenMCPSList(cows.Name(), strLactNoRange, strDiMRange, strCurrentINF, due.Name());
}

} // namespace modOZRI_Indices
