// The individual cell-count report's data: every selected cow at one milk
// recording, with her count, yield, status words, cases and her share of the
// herd's yield-weighted cell count.
#include "app/reports/udder/modOZRI_Indices.h"

#include "app/Globals.h"
#include "app/reports/udder/modOZRI_Functions.h"
#include "app/reports/udder/modOZRI_HerdReportData.h"
#include "app/reports/udder/modOZRI_ReportData.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

namespace modOZRI_Indices {

namespace detail {

// Gives the bare name; the statements in this namespace's list functions add the square brackets
// themselves. The g_strPCID suffix keeps sessions with different ids on different tables.
QString WorkingTable()
{
    return QStringLiteral("TEMP_OZRI_TABLE") + xavora::g->g_strPCID;
}

// Returns the trimmed name or raises error 5. Callers set the result between square brackets in
// SQL, where a closing bracket in the name would end it early. ' Cows 1 ' gives 'Cows 1', while
// 'Cows]1' and a blank name are refused.
QString PlainObjectName(const QString& strName)
{
    // The pattern is compiled once and kept. Its $ would also match before a final line break, so
    // the name is trimmed before it is tested.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_ ]+$"));
    const QString name = strName.trimmed();
    if (!plain.match(name).hasMatch())
        vb::Raise(5, QStringLiteral("modOZRI_Indices"),
                  QStringLiteral("\"") + name + QStringLiteral("\" is not the name of a saved selection or table."));
    return name;
}

// Builds the body of a WHERE clause without the word itself. The month test is always there, so
// each further part can simply be added with AND, and a criterion that gives no text adds nothing.
// The columns are named through TT, so a statement using this must give the working table that
// alias.
QString CellCountFilter(const QString& strLactNoRange, const QString& strDiMRange, const QString& strCurrentINF)
{
    QString where = QStringLiteral("TT.Month = 0");
    const QString lact = modOZRI_Functions::RangeCondition(strLactNoRange, QStringLiteral("TT.LactationNo"));
    if (!lact.isEmpty()) where += QStringLiteral(" AND ") + lact;
    const QString dim = modOZRI_Functions::RangeCondition(strDiMRange, QStringLiteral("TT.DiM"));
    if (!dim.isEmpty()) where += QStringLiteral(" AND ") + dim;
    // The engine pads its codes with blanks; the comparison ignores them.
    const QString code = modOZRI_Functions::CheckedInfectionCode(strCurrentINF);
    if (!code.isEmpty()) where += QStringLiteral(" AND TT.CurrentINF = ") + ulvshared::SqlQuote(code);
    return where;
}

// Makes the table that this object owns until its destructor drops it. It first tries a statement
// cut down to the wanted columns, if asked to, and falls back on copying them from the whole
// selection.
SelectionCopy::SelectionCopy(const QString& strAniSelectQuery, const QStringList& listColumns, bool blnColumnsAlone)
{
    // The name is checked before a table is dropped or made.
    const QString source = PlainObjectName(strAniSelectQuery);
    // The name is the same for every copy of a session, so two of these objects must not be alive
    // together: the second would drop the table of the first. The list functions pass the name
    // through PlainObjectName, so g_strPCID may hold only the characters that allows.
    m_name = QStringLiteral("TEMP_OZRI_SEL") + xavora::g->g_strPCID;
    // The herd loop's column (its reports read neither a due date nor the
    // lactation number), then the list's; only these are worked out.
    QStringList columns{QStringLiteral("XLSIDNo")};
    // XLSIDNo is always copied, as the lists join on it. A column asked for twice is taken once,
    // because a new table cannot have two fields of one name.
    for (const QString& c : listColumns)
        if (!columns.contains(c)) columns << c;
    QString list;
    // For LactNo and XLSName this builds 'TQ.XLSIDNo, TQ.LactNo, TQ.XLSName'. Both statements
    // below name their source TQ to suit.
    for (const QString& c : columns) list += (list.isEmpty() ? QStringLiteral("TQ.") : QStringLiteral(", TQ.")) + c;
    // SELECT INTO creates its table and fails if one of that name exists, so a leftover from an
    // earlier run has to go first.
    xavora::DAO_ADO->DBDeleteTempTable(m_name);
    jet::Database& db = *xavora::g->DBDll;
    // The selection's own statement with only these columns and the joins
    // they read, when it is of a shape that can be read so and opens; else
    // the selection whole.
    if (blnColumnsAlone) {
        const QString alone = SelectionColumnsSQL(db, source, columns);
        if (!alone.isEmpty()) {
            try {
                db.Execute(QStringLiteral("SELECT ") + list + QStringLiteral(" INTO [") + m_name +
                               QStringLiteral("] FROM (") + alone + QStringLiteral(") AS TQ"),
                           jet::dbFailOnError);
                return;
            } catch (const vb::Error&) {
                // The failed attempt may have left a table behind, which would make the second
                // SELECT INTO fail. Only a vb::Error leads to that second try; other exceptions go
                // on to the caller.
                xavora::DAO_ADO->DBDeleteTempTable(m_name);
            }
        }
    }
    try {
        db.Execute(QStringLiteral("SELECT ") + list + QStringLiteral(" INTO [") + m_name + QStringLiteral("] FROM [") +
                       source + QStringLiteral("] AS TQ"),
                   jet::dbFailOnError);
    } catch (...) {
        // C++ does not run the destructor of an object whose constructor throws, so the table has
        // to be dropped here before the error goes on.
        xavora::DAO_ADO->DBDeleteTempTable(m_name);
        throw;
    }
}

SelectionCopy::~SelectionCopy()
{
    // A destructor that lets an exception out ends the program, so a failed drop is swallowed. The
    // next copy drops the leftover before it makes its own.
    try {
        xavora::DAO_ADO->DBDeleteTempTable(m_name);
    } catch (...) {
    }
}

// Expects a working table already filled by the run. The herd figure is read first because it is
// written into the list statement as a number.
jet::RecordsetPtr OpenISCCReport(const QString& strAniSelectQuery, const QString& strLactNoRange,
                                 const QString& strDiMRange, const QString& strCurrentINF)
{
    auto& db = *xavora::g->DBDll;
    const QString table = QStringLiteral("[") + WorkingTable() + QStringLiteral("] AS TT");
    const QString selection = QStringLiteral("[") + PlainObjectName(strAniSelectQuery) + QStringLiteral("] AS TQ");
    // The herd figure and the list share this filter, so with a lactation range set a cow's share
    // is of the cows in that range, not of the whole herd.
    const QString where = CellCountFilter(strLactNoRange, strDiMRange, strCurrentINF);

    // The herd figure: yield times count over every row of the filter.
    double herd = 0;
    {
        jet::RecordsetPtr rs = db.OpenRecordset(QStringLiteral("SELECT Sum(TT.CurrentYield * TT.CurrentCellCount) AS "
                                                               "HerdSCCCalc FROM ") +
                                                    table + QStringLiteral(" WHERE ") + where,
                                                jet::dbOpenSnapshot);
        if (!rs->EOF_()) {
            const vb::Variant v = (*rs)(QStringLiteral("HerdSCCCalc"));
            // Sum gives one row holding Null when no row passes the filter; that counts as 0 and
            // leads to the constant columns below.
            herd = v.IsNull() || v.IsEmpty() ? 0.0 : v.ToDouble();
        }
        rs->Close();
    }

    // Used three times: it blanks the share, zeroes its sort value and sends the cow to the end of
    // the list.
    const QString notCounted = QStringLiteral("(TT.CurrentRecording = 0 OR TT.CurrentCellCount = 99999)");
    QString contribution, contributionSort;
    if (herd != 0) {
        // The herd figure goes into the statement as a plain decimal number.
        const QString share = QStringLiteral("(TT.CurrentCellCount * TT.CurrentYield / ") +
                              QString::number(herd, 'f', 6) + QStringLiteral(") * 100");
        contribution = QStringLiteral("iif(") + notCounted + QStringLiteral(", '', Format(") + share +
                       QStringLiteral(", '###0.0'))");
        // The sort value is turned back into a number and keeps three decimals, so shares that
        // look alike at one decimal still sort properly.
        contributionSort = QStringLiteral("iif(") + notCounted + QStringLiteral(", 0, CDbl(Format(") + share +
                           QStringLiteral(", '#0.000')))");
    } else {
        contribution = QStringLiteral("''");
        contributionSort = QStringLiteral("0");
    }
    // Dates are held as day numbers with 0 for none: 45000 reads '15/03/23' and 0 gives a blank,
    // where formatting it would show a day in 1899.
    auto dateText = [](const QString& column) {
        return QStringLiteral("iif(") + column + QStringLiteral(" > 0, Format(CDate(") + column +
               QStringLiteral("), 'dd/mm/yy'), '')");
    };
    // Joining '' to the name turns a Null into text, so a Null name and one of blanks alike fall
    // back on the ear tag.
    const QString name = QStringLiteral("Trim(TQ.XLSName & '') <> ''");
    // ISCCSort ranks the rows without a count below the real ones: no recording -4, absent -3,
    // untested 0 as -1, and 250 stays 250. The ORDER BY has its own scale, with -2 for both no
    // recording and absent, so the highest counts come first, then the untested, then those two;
    // ties follow XLSMgtCodeSort. Each TQ column used here must be in the list RunISCCReport gives
    // to SelectionCopy, apart from XLSIDNo, which the copy adds.
    const QString sql =
        QStringLiteral("SELECT TQ.XLSIDNo AS LSIDNo, TQ.XLSMgtCode AS LSMgtCode, TQ.XLSMgtCodeSort AS LSMgtCodeSort, ") +
        QStringLiteral("iif(") + name + QStringLiteral(", TQ.XLSName, TQ.XLSEarTag) AS AnimalID, ") +
        QStringLiteral("iif(") + name + QStringLiteral(", TQ.XLSName, TQ.XLSEarTagSort) AS AnimalIDSort, ") +
        QStringLiteral("TT.LactationNo AS LactationNo, TT.DiM AS DiM, ") +
        modOZRI_Functions::InfectionStatusSQL(QStringLiteral("TT.PreviousINF")) + QStringLiteral(" AS PreviousStatus, ") +
        modOZRI_Functions::InfectionStatusSQL(QStringLiteral("TT.CalvingINF")) + QStringLiteral(" AS CalvingStatus, ") +
        QStringLiteral("iif(TT.AbsentCountLact > 0, TT.SCCOver200CountLact & ' (+' & TT.AbsentCountLact & ')', "
                       "TT.SCCOver200CountLact & '') AS Over200Count, ") +
        QStringLiteral("TT.SCCOver200CountLact AS Over200CountSort, ") +
        QStringLiteral("iif(TT.CurrentRecording = 0, '', iif(TT.CurrentCellCount = 99999, iif(TT.MastitisInSevenDays, "
                       "'Mastitis', 'Absent'), iif(TT.CurrentCellCount = 0, iif(TT.MastitisInSevenDays, 'Mastitis', "
                       "'No Test'), TT.CurrentCellCount & ''))) AS ISCC, ") +
        QStringLiteral("iif(TT.CurrentRecording = 0, -4, iif(TT.CurrentCellCount = 99999, -3, iif(TT.CurrentCellCount "
                       "= 0, -1, TT.CurrentCellCount))) AS ISCCSort, ") +
        QStringLiteral("Format(TT.CurrentYield, '###0.0') AS Yield, TT.CurrentYield AS YieldSort, ") + contribution +
        QStringLiteral(" AS ContribnToHerd, ") + contributionSort + QStringLiteral(" AS ContribnToHerdSort, ") +
        modOZRI_Functions::InfectionStatusSQL(QStringLiteral("TT.CurrentStatus")) + QStringLiteral(" AS CurrentStatus, ") +
        dateText(QStringLiteral("TT.LameDate")) + QStringLiteral(" AS LameDate, TT.LameDate AS LameDateSort, ") +
        QStringLiteral("TT.CMCowCasesToDate AS CMCowCase, ") + dateText(QStringLiteral("TT.CMLastDate")) +
        QStringLiteral(" AS CMLastDate, TT.CMLastDate AS CMLastDateSort, '' AS Sort, TQ.XLSMgtCodeSort AS SubSort1 ") +
        QStringLiteral("FROM ") + table + QStringLiteral(" LEFT JOIN ") + selection +
        QStringLiteral(" ON TT.LSIDNo = TQ.XLSIDNo WHERE ") + where + QStringLiteral(" ORDER BY iif(") + notCounted +
        QStringLiteral(", -2, iif(TT.CurrentCellCount = 0, -1, TT.CurrentCellCount)) DESC, TQ.XLSMgtCodeSort");
    return db.OpenRecordset(sql, jet::dbOpenSnapshot);
}

} // namespace detail

void RunISCCReport(vb::Date dtmRecDate, const QString& strEnterprise, const QString& strAniSelectQuery,
                   jet::RecordsetPtr& rsReport, const QString& strLactNoRange, const QString& strDiMRange,
                   const QString& strCurrentINF)
{
    // Outside texts are checked before the run, so a bad one costs no run.
    detail::CellCountFilter(strLactNoRange, strDiMRange, strCurrentINF);
    // Called for its error alone, like the filter above; both results are dropped, and the texts
    // are built again when the list is opened.
    detail::PlainObjectName(strAniSelectQuery);
    // These variables are here for the run's parameter list. Nothing below reads them, as the list
    // takes its data from the tables.
    std::int32_t lngLastYearsMonth = 0, lngLast3Month = 0;
    vb::DictionaryPtr dicMonthlyDetails, dicMDMap;
    bool blnNoRecordings = false;
    // The selection is worked out once, for the herd loop and the list.
    const detail::SelectionCopy cows(strAniSelectQuery,
                                     {QStringLiteral("XLSName"), QStringLiteral("XLSEarTag"), QStringLiteral("XLSEarTagSort"),
                                      QStringLiteral("XLSMgtCode"), QStringLiteral("XLSMgtCodeSort")});
    ProcessUdderHealthIndices(QStringLiteral("ISCC"), dtmRecDate, strEnterprise, cows.Name(), false, true, true,
                              QString(), QString(), 22, false, false, lngLastYearsMonth, lngLast3Month, false, true,
                              dicMonthlyDetails, dicMDMap, nullptr, blnNoRecordings);
    // The run must be over by now, and cows still alive: the statement joins the working table to
    // the copied selection.
    rsReport = detail::OpenISCCReport(cows.Name(), strLactNoRange, strDiMRange, strCurrentINF);
}

} // namespace modOZRI_Indices
