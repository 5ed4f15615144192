// The report query builder: turns the design (columns, sort keys, subject)
// and the animal criteria into one recordset: the example row, a client list
// or an animal report over the saved report query.
#include "app/reports/designer/CReportingModule.h"

#include "app/Globals.h"
#include "app/animals/rules/Vorlen.h"
#include "app/reports/queries/Report_Functions.h"
#include "app/reports/queries/SelectionColumns.h"
#include "app/startup/modDLLCore.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/fertility/CAniHandling.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kOpenFailure = QStringLiteral("OpenReportADORecordset");

// Opens a report query quietly; a failure is raised with the database's
// description so that the caller's handler reports it.
std::shared_ptr<jet::ado::Recordset> OpenQuery(const QString& sql)
{
    std::shared_ptr<jet::ado::Recordset> rs;
    QString err;
    if (!Report_Functions::OpenReportRS(rs, sql, true, false, true, &err)) vb::Raise(3001, kOpenFailure, err);
    return rs;
}

// The result of an opened query: a clone of its rows, the query closed.
std::shared_ptr<jet::ado::Recordset> TakeRows(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    auto result = rs->Clone();
    rs->Close();
    return result;
}

bool In(std::int32_t f, std::initializer_list<std::int32_t> list)
{
    return std::find(list.begin(), list.end(), f) != list.end();
}

// Switches on the selection's column groups a report field reads.
void SwitchOnReturns(clsAniSelectReturns& r, std::int32_t f)
{
    if (In(f, {5, 6})) r.AgeAtSource(true);
    else if (f == 10) r.MgtCode = true;
    else if (In(f, {14, 15, 16, 17, 168, 169})) r.DamDetail = true;
    else if (f == 24) r.DaysOnFarm(true);
    else if (In(f, {18, 25, 141, 144})) r.DestinationData = true;
    else if (f == 26) r.DLWG(true);
    else if (f == 28) r.DOBDetail = true;
    else if (f == 30) r.InCalf = r.DueDate = true;
    else if (In(f, {32, 34, 35, 37})) r.LastDWeight = true;
    else if (In(f, {39, 41, 43, 45, 47, 49, 51, 53, 55, 57, 59, 61})) r.EBVs = true;
    else if (In(f, {65, 66})) r.FirstCalved = true;
    else if (In(f, {68, 70, 71})) r.FirstLWeight = true;
    else if (In(f, {73, 74, 75, 76, 172, 173})) r.GenDamDetail = true;
    else if (f == 79) r.InCalf = true;
    else if (f == 80) r.LactNo = true;
    else if (In(f, {22, 81, 83})) r.LastCalved = true;
    else if (In(f, {84, 85, 86})) r.LastFertilityDate = true;
    else if (In(f, {88, 90, 92, 94, 96})) r.MilkDetail = true;
    else if (f == 98) r.LastWeaned = true;
    else if (f == 100) r.LSComment = true;
    else if (f == 102) r.LSType = true;
    else if (In(f, {103, 105})) r.QuaranteenStatus = true;
    else if (f == 107) r.MilkStatus = true;
    else if (f == 108) r.MROID = MRO_WITH_MCODE;
    else if (In(f, {109, 111, 113})) r.NoOfOffspring = true;
    else if (In(f, {115, 116})) r.PedDetail = true;
    else if (In(f, {119, 121})) r.PrevCalved = true;
    else if (In(f, {122, 124, 126, 128, 130, 132, 134})) r.LastCalved = r.PrevCalved = r.PrevDry = r.LSType = true;
    else if (In(f, {136, 137})) r.PurchaseData = true;
    else if (In(f, {140, 142})) r.SaleData = true;
    else if (In(f, {147, 148, 149, 150, 170, 171})) r.SireDetail = true;
    else if (In(f, {20, 118, 139, 151})) r.SourceData = true;
    else if (f == 152) r.BSPSStatus = true;
    else if (f == 153) r.RetentionStatus = true;
    else if (f == 155) r.CurrentStatus = true;
    else if (f == 156) r.FertilityStatus = true;
    else if (f == 157) r.TreatmentRequired = true;
    else if (In(f, {158, 160, 161, 163})) r.LastLWeight = true;
}

// The columns of the saved selection `q` that `read` (the report's columns
// and joins) names, its number column first; none where `read` names the
// saved query other than by its columns.
QStringList ColumnsRead(const QString& q, const QString& read)
{
    static const QRegularExpression column(QStringLiteral("^\\.([A-Za-z_][A-Za-z0-9_]*)(?![A-Za-z0-9_$(])"));
    QStringList columns{QStringLiteral("XLSIDNo")};
    for (qsizetype at = read.indexOf(q, 0, Qt::CaseInsensitive); at >= 0; at = read.indexOf(q, at + 1, Qt::CaseInsensitive)) {
        const QChar before = at > 0 ? read.at(at - 1) : QChar(QLatin1Char(' '));
        if (before.isLetterOrNumber() || before == QLatin1Char('_') || before == QLatin1Char('$') || before == QLatin1Char('.')
            || before == QLatin1Char('['))
            return {};
        const QRegularExpressionMatch m = column.match(QStringView(read).mid(at + q.size()));
        if (!m.hasMatch()) return {};
        if (!columns.contains(m.captured(1), Qt::CaseInsensitive)) columns << m.captured(1);
    }
    return columns;
}

// The saved selection `q` as the report's query reads it: a query of the
// `columns` of it, each worked out once for an animal in the selection's
// order, under the saved query's own name; the engine then works out none of
// the selection's other columns.  The saved query itself with no columns
// named.  At most as many rows as TOP allows: never fewer than the
// selection's.
QString ColumnsReadOf(const QString& q, QStringList columns)
{
    if (columns.isEmpty()) return q;
    for (QString& c : columns) c = q + QLatin1Char('.') + c;
    return QStringLiteral("(SELECT TOP 2147483647 ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + q
           + QStringLiteral(") AS ") + q;
}

// The saved selection `q` (saved from `selection`) saved again as its own
// statement with only the `columns` named, those they read and the joins
// they need, so that the engine neither works out nor joins what the report
// never shows.  False, and `q` left as it was, where the selection's
// statement is of no shape that can be read so.
bool SaveColumnsRead(const QString& q, const QString& selection, const QStringList& columns)
{
    if (columns.isEmpty()) return false;
    jet::Database& db = *xavora::g->DBDll;
    const QString sql = Report_Functions::SelectionColumnsSQL(db, q, columns);
    if (sql.isEmpty()) return false;
    xavora::DAO_ADO->DBDeleteTempQuery(q);
    try {
        db.CreateQueryDef(q, sql);
        return true;
    } catch (const vb::Error&) {
        // A name the conditions read without its table's (a join left out):
        // the selection is read whole.
        xavora::DAO_ADO->DBDeleteTempQuery(q);
        db.CreateQueryDef(q, selection);
        return false;
    }
}

QString SelectItem(const ReportColumnFormat& col)
{
    return col.Expression + QStringLiteral(" AS ") + col.Alias;
}

bool NeedsFill(const ReportColumnFormat& col)
{
    return vb::Val(col.Flag) > 0;
}

} // namespace

void CReportingModule::AddSortTerm(const ReportColumnFormat& col, std::int32_t lngPosition, bool& blnAllowSorting,
                                   std::int32_t& lngSortColumnOut)
{
    if (col.SortDirection <= 0) return;
    const QString key = QStringLiteral("s") + QString::number(col.SortPriority);
    for (const auto& term : m_colSortTerms)
        if (term.first.compare(key, Qt::CaseInsensitive) == 0)
            vb::Raise(457, QStringLiteral("CReportingModule.GetReportDetail"),
                      QStringLiteral("This key is already associated with an element of this collection"));
    m_colSortTerms.emplace_back(
        key, col.Alias + (col.SortDirection == 1 ? QStringLiteral(" ASC") : QStringLiteral(" DESC")));
    if (m_colSortTerms.size() < 2) {
        lngSortColumnOut = lngPosition;
    } else {
        blnAllowSorting = false;
        lngSortColumnOut = -1;
    }
}

QString CReportingModule::SortText() const
{
    QStringList items;
    for (std::size_t n = 1; n <= m_colSortTerms.size(); ++n) {
        const QString key = QStringLiteral("s") + QString::number(n);
        const auto it = std::find_if(m_colSortTerms.begin(), m_colSortTerms.end(),
                                     [&key](const auto& t) { return t.first == key; });
        if (it == m_colSortTerms.end())
            vb::Raise(5, QStringLiteral("CReportingModule.GetReportDetail"),
                      QStringLiteral("Invalid procedure call or argument"));
        items << it->second;
    }
    return items.join(QStringLiteral(", "));
}

std::shared_ptr<jet::ado::Recordset> CReportingModule::GetReportDetail(
    ReportColumnFormats& vntColumnFormatOut, bool blnDemoDataReport, QString& strSortLinksOut,
    bool& blnAllowSortingOut, std::int32_t& lngSortColumnOut, QString& strTotalLineOut, QString& strLSSummaryOut,
    bool& blnReportLoadError, bool blnSilent, const QString& /*strWhereClause*/, QString* strErrDesc)
{
    bool allowSorting = true;
    lngSortColumnOut = -1;
    m_colSortTerms.clear();
    strTotalLineOut.clear();
    strLSSummaryOut.clear();
    const auto finishOutputs = [&] {
        vntColumnFormatOut = m_vntColFormat;
        strSortLinksOut = m_strSortLinks;
        blnAllowSortingOut = allowSorting;
    };
    try {
        std::shared_ptr<jet::ado::Recordset> result;
        if (blnDemoDataReport) {
            result = BuildExampleReport(allowSorting, lngSortColumnOut);
        } else if (m_blnCustomers) {
            result = BuildClientReport(allowSorting, lngSortColumnOut);
        } else {
            result = BuildAnimalReport(allowSorting, lngSortColumnOut);
            if (result && xavora::DAO_ADO->ADORecordsExistNew(result))
                BuildSummaryAndTotals(*result, strLSSummaryOut, strTotalLineOut);
        }
        const QString sort = SortText();
        if (result && !sort.isEmpty()) result->setSort(sort);
        finishOutputs();
        return result;
    } catch (const vb::Error& e) {
        // No report error ends the program: the caller gets no rows.
        blnReportLoadError = true;
        if (strErrDesc) *strErrDesc = e.Description();
        lngSortColumnOut = -1;
        strTotalLineOut.clear();
        strLSSummaryOut.clear();
        finishOutputs();
        if (!blnSilent) {
            const ErrorHandling::ErrorBoxText box =
                e.Source() == kOpenFailure
                    ? ErrorHandling::ErrorText(
                          0, QStringLiteral("Error in: OpenReportADORecordset\r\nDescription: ") + e.Description(),
                          QString())
                    : ErrorHandling::ErrorText(e.Number(), QStringLiteral("CReportingModule.GetReportDetail"),
                                               e.Description());
            forms::MsgBox(box.prompt, box.buttons, xavora::g->g_strProgName);
        }
        return nullptr;
    }
}

std::shared_ptr<jet::ado::Recordset> CReportingModule::BuildClientReport(bool& blnAllowSorting,
                                                                         std::int32_t& lngSortColumnOut)
{
    if (m_vntColFormat.empty()) {
        SelectColumn(179);
        return nullptr;
    }
    bool fill = false;
    QStringList select;
    QStringList joins;
    const QString groupJoin = QStringLiteral("LEFT JOIN StockLocGroup ON (Customers.NAGroup = StockLocGroup.SLGNo))");
    const QString addInfoJoin =
        QStringLiteral("LEFT JOIN Customers_AddInfo ON (Customers.NAID = Customers_AddInfo.CAINAID))");
    for (std::size_t i = 0; i < m_vntColFormat.size(); ++i) {
        const ReportColumnFormat& col = m_vntColFormat[i];
        if (NeedsFill(col)) fill = true;
        select << SelectItem(col);
        if (col.FieldNo == 208 && !joins.contains(groupJoin)) joins << groupJoin;
        if (col.FieldNo >= kAddInfoFirstField && col.FieldNo <= kAddInfoLastField && !joins.contains(addInfoJoin)) joins << addInfoJoin;
        AddSortTerm(col, static_cast<std::int32_t>(i), blnAllowSorting, lngSortColumnOut);
    }
    if (!AddInfo.IsEmpty() && !joins.contains(addInfoJoin)) joins << addInfoJoin;

    const QString sql = QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                        + QString(joins.size(), QLatin1Char('(')) + QStringLiteral(" Customers ") + joins.join(QString())
                        + BuildCustomerWhere();
    auto opened = OpenQuery(xavora::DAO_ADO->SetSQLForADOQuery(sql));
    if (!fill) return TakeRows(opened);
    auto result = Vorlen::CloneADORecordset(*opened);
    opened->Close();
    FillDeliveryAddresses(*result);
    return result;
}

std::shared_ptr<jet::ado::Recordset> CReportingModule::BuildAnimalReport(bool& blnAllowSorting,
                                                                         std::int32_t& lngSortColumnOut)
{
    auto aniHandling = std::dynamic_pointer_cast<CAniHandling>(
        modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("CAniHandling")));
    if (!aniHandling) vb::Raise(91, QStringLiteral("CReportingModule.GetReportDetail"));
    const QString q = ReportQueryName();
    xavora::DAO_ADO->DBDeleteTempQuery(q);
    if (!m_clsAniSQL) CreateAniSelection();
    clsAniSelectReturns& returns = *m_clsAniSQL->Returns;
    const clsAniSelectSelections& sel = *m_clsAniSQL->Selection;

    bool fill = false;
    QStringList joins;
    const QString stockTypeJoin = QStringLiteral("LEFT JOIN StockTypes ON (Livestock.LSIDType = StockTypes.STType))");
    const QString saleJoin =
        QStringLiteral("LEFT JOIN Invoice AS SaleData ON (") + q + QStringLiteral(".SaleInvID = SaleData.InvID))");
    if (m_vntColFormat.empty()) {
        SelectColumn(38);
    } else {
        for (std::size_t i = 0; i < m_vntColFormat.size(); ++i) {
            const ReportColumnFormat& col = m_vntColFormat[i];
            if (NeedsFill(col)) fill = true;
            SwitchOnReturns(returns, col.FieldNo);
            if (col.FieldNo == 63) joins << stockTypeJoin;
            if ((col.FieldNo == 140 || col.FieldNo == 142) && !joins.contains(saleJoin)) joins << saleJoin;
            AddSortTerm(col, static_cast<std::int32_t>(i), blnAllowSorting, lngSortColumnOut);
        }
    }
    // The criteria read columns of their own.
    if (sel.DestinationID != 0) returns.DestinationData = true;
    if (sel.SourceID != 0) returns.SourceData = true;
    if (!sel.PedigreeName.isEmpty() || !sel.PedigreeNo.isEmpty()) returns.PedDetail = true;
    if (!sel.DamEarTag.isEmpty()) returns.DamDetail = true;
    if (!sel.GenDamEarTag.isEmpty()) returns.GenDamDetail = true;
    if (!sel.SireEarTag.isEmpty()) returns.SireDetail = true;

    const QString selection = m_clsAniSQL->sql();
    xavora::g->DBDll->CreateQueryDef(q, selection);

    // The selection's rows for the fills, read through the saved query (its
    // text is in the engine's dialect, which the ADO face would re-read).
    std::shared_ptr<jet::ado::Recordset> animals;
    if (fill) animals = OpenQuery(QStringLiteral("SELECT * FROM ") + q);

    QStringList select;
    for (const ReportColumnFormat& col : m_vntColFormat) select << SelectItem(col);
    // Without fills (which read the whole selection) the report reads a
    // selection of its columns alone.
    const QStringList columns = ColumnsRead(q, select.join(QStringLiteral(", ")) + joins.join(QString()));
    const QString read = !fill && SaveColumnsRead(q, selection, columns) ? q : ColumnsReadOf(q, columns);
    const QString sql = QStringLiteral("    SELECT ") + select.join(QStringLiteral(", ")) + QStringLiteral(" ")
                        + QStringLiteral("FROM ") + QStringLiteral("   (") + QString(joins.size(), QLatin1Char('('))
                        + QStringLiteral("   ") + read
                        + QStringLiteral(" ") + QStringLiteral("      LEFT JOIN ")
                        + QStringLiteral("         Livestock ON (") + q
                        + QStringLiteral(".XLSIDNo = Livestock.LSIDNo)) ") + joins.join(QString());
    auto opened = OpenQuery(sql);
    if (!fill) return TakeRows(opened);
    auto result = Vorlen::CloneADORecordset(*opened);
    opened->Close();
    FillPreviousLactation(*result, animals.get(), *aniHandling);
    if (animals && animals->State() == jet::ado::adStateOpen) animals->Close();
    return result;
}
