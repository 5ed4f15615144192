#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

XAVORA_REGISTER_CLASS(UlvAnimals, CReports, CReports)

CReports::CReports() = default;
CReports::~CReports() = default;

void CReports::FormatJohnesFullTestDetails(bool blnForAnimalRecord, const vb::Variant&, bool, bool,
                                           vb::DictionaryPtr& dicStatusColours, bool)
{
    m_blnForAnimalRecord = blnForAnimalRecord;
    m_dicColours = dicStatusColours;
    FormatJohnesFullTestDetails2(true);
}

void CReports::FormatJohnesFullTestDetails2(bool blnRedraw)
{
    forms::FlexGrid* grid = m_flexReport;
    if (!grid) return;
    grid->Redraw(false);
    const long fields = m_rsADORptData ? m_rsADORptData->Fields().Count() : 0;
    long rows = 0;
    if (m_rsADORptData && !(m_rsADORptData->EOF_() && m_rsADORptData->BOF_())) rows = m_rsADORptData->RecordCount();
    grid->FixedCols(0);
    grid->Rows(1 + std::max(1L, rows));
    grid->FixedRows(1);
    grid->Cols(std::max(1L, fields));
    for (long c = 0; c < fields; ++c) {
        grid->TextMatrix(0, c, m_rsADORptData->Fields(static_cast<int>(c)).Name());
        grid->ColWidth(c, 1200);
    }
    if (rows > 0) {
        m_rsADORptData->MoveFirst();
        for (long r = 1; !m_rsADORptData->EOF_(); m_rsADORptData->MoveNext(), ++r)
            for (long c = 0; c < fields; ++c)
                grid->TextMatrix(r, c, vb::NzStr(m_rsADORptData->Fields(static_cast<int>(c)).Value()));
    }
    grid->Redraw(blnRedraw);
}

namespace {

// A cell's text: dates as day/month/year (the zero date empty), the rest as text.
QString cellText(const vb::Variant& v)
{
    if (v.IsDateType()) {
        const vb::Date d = vb::CDate(v);
        return d.serial == 0 ? QString() : vb::Format(v, QStringLiteral("dd/mm/yyyy"));
    }
    return vb::NzStr(v);
}

// Lays rows into the grid: a heading row of the field names, then one row per
// record, every row marked 0; the column map keys every field by its name.
template <class Rs>
void layPlainly(Rs* rs, forms::FlexGrid* grid, vb::DictionaryPtr& dicDef)
{
    dicDef = std::make_shared<vb::Dictionary>();
    if (!grid) return;
    const bool wasDrawing = grid->Redraw();
    grid->Redraw(false);
    grid->Clear();
    grid->FixedCols(0);
    const long fields = rs ? rs->Fields().Count() : 0;
    grid->Cols(std::max(1L, fields));
    grid->Rows(1);
    grid->FixedRows(1);
    for (long c = 0; c < fields; ++c) {
        const QString name = rs->Fields(static_cast<int>(c)).Name();
        grid->TextMatrix(0, c, name);
        grid->ColWidth(c, 1300);
        dicDef->SetItem(name, static_cast<std::int32_t>(c));
    }
    if (rs && !(rs->EOF_() && rs->BOF_())) {
        rs->MoveFirst();
        for (; !rs->EOF_(); rs->MoveNext()) {
            const long r = grid->Rows();
            grid->Rows(r + 1);
            grid->RowData(r, 0);
            for (long c = 0; c < fields; ++c) grid->TextMatrix(r, c, cellText(rs->Fields(static_cast<int>(c)).Value()));
        }
    }
    grid->Redraw(wasDrawing);
}

} // namespace

void CReports::FormatPlainGrid()
{
    layPlainly(m_rsRptData.get(), m_msgReport, m_dicDef);
}

void CReports::FormatPlainADOGrid()
{
    layPlainly(m_rsADORptData.get(), m_flexReport, m_dicDef);
}

void CReports::AppendTotalLine(forms::FlexGrid* grid, const QString& strLine)
{
    if (!grid || strLine.isEmpty()) return;
    const long r = grid->Rows();
    grid->Rows(r + 1);
    grid->RowData(r, 1);
    const QStringList cells = strLine.split(QLatin1Char('\t'));
    for (long c = 0; c < grid->Cols() && c < cells.size(); ++c) grid->TextMatrix(r, c, cells.at(c));
    if (const vb::Variant* col = m_dicDef ? m_dicDef->Find(QStringLiteral("LSID")) : nullptr)
        grid->TextMatrix(r, vb::CLng(*col), QStringLiteral("ALL"));
}

// ---- Fertility lists ----------------------------------------------------------------------

void CReports::GetAnimalFertilityReportData(std::shared_ptr<clsAniSelectSQL>& clsAniSelect,
                                            bool& /*blnExtraCriteriaChangeOnly*/, const QString& /*stxtEvent1*/,
                                            const QString& /*stxtEvent2*/, const vb::Variant& dtmReportDate,
                                            bool bUseDates, const vb::Variant& dtmFromIn, const vb::Variant& dtmToIn,
                                            bool, const vb::Variant&, const vb::Variant&, bool, const vb::Variant&,
                                            const vb::Variant&, long, long)
{
    CAniReports builder;
    auto asDate = [](const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? vb::Date() : vb::CDate(v); };
    const vb::Date from = bUseDates ? asDate(dtmFromIn) : vb::Date();
    const vb::Date to = bUseDates ? asDate(dtmToIn) : vb::Date();
    m_rsRptData = builder.GetFertilityReportData(m_strRpt, from, to, clsAniSelect, m_strTotalLine, m_strTotalLine2,
                                                 m_strLSType, asDate(dtmReportDate));
}

void CReports::FormatFertilityGrid(bool, bool, bool)
{
    FormatPlainGrid();
    AppendTotalLine(m_msgReport, m_strTotalLine);
    AppendTotalLine(m_msgReport, m_strTotalLine2);
}

void CReports::FormatFertilityGrid2(bool, bool, bool)
{
    RemoveTotalLines(m_msgReport);
    AppendTotalLine(m_msgReport, m_strTotalLine);
    AppendTotalLine(m_msgReport, m_strTotalLine2);
}

void CReports::RemoveTotalLines(forms::FlexGrid* grid)
{
    if (!grid) return;
    long rows = grid->Rows();
    while (rows > grid->FixedRows() && grid->RowData(rows - 1) == 1) --rows;
    if (rows != grid->Rows()) grid->Rows(rows);
}

void CReports::FormatFertilityGrid3(const QString&)
{
    if (m_msgReport) m_msgReport->Redraw(true);
}

void CReports::FormatUnexpectedEventsAfterPDPlus(vb::DictionaryPtr& dicUnexpectedEvents)
{
    forms::FlexGrid* grid = m_msgReport;
    m_dicDef = std::make_shared<vb::Dictionary>();
    if (!grid) return;
    grid->Redraw(false);
    grid->Clear();
    grid->FixedCols(0);
    grid->Cols(2);
    grid->Rows(1);
    grid->FixedRows(1);
    grid->TextMatrix(0, 0, QStringLiteral("LSIDNo"));
    grid->TextMatrix(0, 1, QStringLiteral("Events"));
    m_dicDef->SetItem(QStringLiteral("LSIDNo"), 0);
    m_dicDef->SetItem(QStringLiteral("Events"), 1);
    if (dicUnexpectedEvents) {
        for (const vb::Variant& key : dicUnexpectedEvents->Keys()) {
            const long r = grid->Rows();
            grid->Rows(r + 1);
            grid->RowData(r, 0);
            grid->TextMatrix(r, 0, vb::NzStr(key));
            long events = 0;
            const vb::Variant* item = dicUnexpectedEvents->Find(key);
            if (item && item->IsObject())
                if (auto inner = std::dynamic_pointer_cast<vb::Dictionary>(item->ObjectValue())) events = inner->Count();
            grid->TextMatrix(r, 1, QString::number(events));
        }
    }
    grid->Redraw(true);
}

// ---- Calving monitor ------------------------------------------------------------------------

void CReports::GetCalvingMonitorData(long lDaysFrom, long lDaysTo, std::shared_ptr<clsAniSelectSQL>& clsAniSelect,
                                     const QString& sAnimalQuery, vb::Variant& vntRptData,
                                     std::vector<vb::Date>& dtmGraphDates)
{
    auto g = ulvanimals::g;
    if (!g) vb::Raise(91, QStringLiteral("CReports.GetCalvingMonitorData"));
    const vb::Date from = g->g_dtmToday - double(lDaysFrom);
    const vb::Date to = g->g_dtmToday + double(lDaysTo);
    CAniReports builder;
    QString table;
    QString line1, line2;
    builder.GetFertilityReportData(QStringLiteral("FTDC"), from, to, clsAniSelect, line1, line2, m_strLSType,
                                   vb::Date(), 60, 42, 21, vb::Date(), 100, 305, vb::Date(), vb::Date(), vb::Date(),
                                   vb::Date(), nullptr, nullptr, nullptr, 0, &table);
    // The animals of the selection, saved under the caller's name.
    if (clsAniSelect && !sAnimalQuery.isEmpty() && g->DBDll) {
        const QString sql = clsAniSelect->sql();
        try {
            g->DBDll->QueryDefs().Delete(sAnimalQuery);
        } catch (const vb::Error&) {
            // there was none of that name
        }
        g->DBDll->CreateQueryDef(sAnimalQuery, sql);
    }
    m_rsRptData = g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM [") + table +
                                              QStringLiteral("] ORDER BY T20, T04"),
                                          jet::dbOpenSnapshot);
    m_strTotalLine = line1;
    m_strTotalLine2.clear();
    vntRptData = vb::Variant();
    dtmGraphDates.clear();
}

void CReports::FormatCalvingMonitor(const vb::Variant&, const std::vector<vb::Date>&, long& lngParameter1,
                                    long& lngParameter2, QString& strParameter1, const QString&, bool)
{
    lngParameter1 = 0;
    lngParameter2 = 0;
    strParameter1.clear();
    FormatPlainGrid();
    AppendTotalLine(m_msgReport, m_strTotalLine);
}

// ---- Vets' action list -----------------------------------------------------------------------

void CReports::FormatVetsActionList(bool, bool, long)
{
    FormatPlainADOGrid();
    forms::FlexGrid* grid = m_flexReport;
    if (!grid) return;
    if (grid->Rows() <= grid->FixedRows()) {
        grid->Rows(grid->FixedRows() + 1);
        const long r = grid->FixedRows();
        grid->RowData(r, 0);
        for (long c = 0; c < grid->Cols(); ++c) grid->TextMatrix(r, c, QStringLiteral("No Vet Actions Required"));
        grid->MergeRow(r, true);
        return;
    }
    // The screen appends the list's total line below the rows.
    if (m_helper) m_helper->RaiseAddTotals();
}

void CReports::FormatVetsActionList3(long, bool bRedraw)
{
    if (m_flexReport) m_flexReport->Redraw(bRedraw);
}
