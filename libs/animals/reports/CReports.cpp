/*
 * Lays a report's records into a grid as plain text, one column per field, and adds or strips
 * total lines beneath them. Both plain layouts share one template and rebuild m_dicDef, which
 * AppendTotalLine later reads to find a column, so a layout must come first. Row data ties the
 * steps together: 0 marks a record, 1 a total line.
 */
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

XAVORA_REGISTER_CLASS(UlvAnimals, CReports, CReports)

CReports::CReports() = default;
CReports::~CReports() = default;

forms::Control* CReports::WorkingControl(const QString& strName, int index) const
{
    return frmWorking ? frmWorking->Find<forms::Control>(strName, index) : nullptr;
}

CReportsGridWrapper& CReports::GridWrapper(const QString& strName)
{
    // One do-nothing wrapper serves every caller without a real one; being static, it outlives the
    // returned reference.
    static CReportsGridWrapper none;
    CReportsGridWrapper* w = m_helper ? m_helper->Helper_GridWrapper(strName) : nullptr;
    return w ? *w : none;
}

namespace {

// A cell's text: dates as day/month/year (the zero date empty), the rest as text.
QString reportCellText(const vb::Variant& v)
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
    // Replaced before the grid check, so a missing grid leaves an empty map instead of the
    // previous report's columns.
    dicDef = std::make_shared<vb::Dictionary>();
    if (!grid) return;
    // The earlier drawing state is put back at the end, so a caller that had already stopped
    // drawing keeps it stopped.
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
    // EOF and BOF together mean no records, where MoveFirst would raise an error.
    if (rs && !(rs->EOF_() && rs->BOF_())) {
        rs->MoveFirst();
        for (; !rs->EOF_(); rs->MoveNext()) {
            const long r = grid->Rows();
            grid->Rows(r + 1);
            grid->RowData(r, 0);
            for (long c = 0; c < fields; ++c) grid->TextMatrix(r, c, reportCellText(rs->Fields(static_cast<int>(c)).Value()));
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
    // Surplus cells are dropped and missing ones leave their columns untouched.
    for (long c = 0; c < grid->Cols() && c < cells.size(); ++c) grid->TextMatrix(r, c, cells.at(c));
    // Written after the cells, so "ALL" replaces any text the line had for that column.
    if (const vb::Variant* col = m_dicDef ? m_dicDef->Find(QStringLiteral("LSID")) : nullptr)
        grid->TextMatrix(r, vb::CLng(*col), QStringLiteral("ALL"));
}

void CReports::RemoveTotalLines(forms::FlexGrid* grid)
{
    if (!grid) return;
    // Counts back from the bottom and stops at the first row not marked 1: with 6 rows and the
    // last two marked, 4 remain. Heading rows are never removed.
    long rows = grid->Rows();
    while (rows > grid->FixedRows() && grid->RowData(rows - 1) == 1) --rows;
    if (rows != grid->Rows()) grid->Rows(rows);
}
