// Helpers the report screen's service, milk and score analyses share.
#include "app/reports/analyses/frmGenericAniReport_HerdAnalyses.h"

#include "app/Globals.h"
#include "app/ui/ulvCombo.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"

namespace analyses {

// Gives the analyses read access to the screen's choices and one way to build their charts and
// list grids. A list view first fills the column map, whose order fixes the column numbers, then
// clears the grid to that many columns, all of zero width. Headings give the wanted columns their
// width, and rows are then written by position. The column map lives in the report object, so
// filling it for another view changes what the name lookups return.
QString SelectedTabKey(const frmGenericAniReport& f)
{
    const forms::Tab* tab = f.tabRptView ? f.tabRptView->SelectedItem() : nullptr;
    return tab ? tab->Key() : QString();
}

QString LactationChoice(const frmGenericAniReport& f)
{
    const QString t = f.cboADOEvent1 ? f.cboADOEvent1->Text().trimmed() : QString();
    const QString any = f.ulvcboADOEvent1 ? f.ulvcboADOEvent1->EXTRA_FIRST_ITEM() : QString();
    // The combo's extra first entry stands for no restriction and comes back as an empty string;
    // an empty extra entry is never matched.
    return !any.isEmpty() && t == any ? QString() : t;
}

QString ResolveKey(const frmGenericAniReport& f, const QString& strKey)
{
    return strKey.isEmpty() ? SelectedTabKey(f) : strKey;
}

void FillColumnMap(frmGenericAniReport& f, std::initializer_list<const char*> names)
{
    CReports& r = *f.m_Reports;
    if (!r.m_dicDef) r.m_dicDef = std::make_shared<vb::Dictionary>();
    // Columns of the previous view must go first, since numbering restarts at 0: the third name in
    // the list becomes column 2.
    r.m_dicDef->RemoveAll();
    std::int32_t i = 0;
    for (const char* n : names) r.m_dicDef->Add(vb::Variant(QString::fromLatin1(n)), vb::Variant(i++));
}

long Col(const frmGenericAniReport& f, const char* name)
{
    const vb::Variant* v = f.m_Reports->m_dicDef ? f.m_Reports->m_dicDef->Find(vb::Variant(QString::fromLatin1(name))) : nullptr;
    // An unknown name gives 0, the same as the first column, so callers can't tell the two apart.
    return v ? static_cast<long>(vb::CLng(*v)) : 0;
}

Rebuilding::Rebuilding(frmGenericAniReport& f) : m_form(f), m_frozen(&f)
{
    if (f.graReport) f.graReport->MousePointer(11);
}

Rebuilding::~Rebuilding()
{
    // The guard member is released after this body, so the pointer is restored before the window
    // is.
    if (m_form.graReport) m_form.graReport->MousePointer(0);
}

void ResetAnalysisChart(frmGenericAniReport& f, chart::MSChart& c)
{
    const double width = f.fraRptGridHolder ? f.fraRptGridHolder->Width() - 240 : 0;
    const double height = f.fraRptGridHolder ? f.fraRptGridHolder->Height() - 320 : 0;
    AnalysisCharts::ResetChart(c, false, true, width, height);
}

void ResetCharts(frmGenericAniReport& f)
{
    for (chart::MSChart* c : {f.graReport, f.graReport1})
        if (c) ResetAnalysisChart(f, *c);
    // Must follow the loop, which resets both charts alike.
    if (f.graReport1) f.graReport1->Visible(false);
}

QString TotalLine(const frmGenericAniReport& f, long lngAnimals, const QString& strExtra)
{
    const forms::FlexGrid& grid = *f.msgReport;
    const QString text = QStringLiteral("Total of %1 ").arg(lngAnimals) +
                         xavora::pf->DoPlural(static_cast<std::int32_t>(lngAnimals), QStringLiteral("Animal"), true) + strExtra;
    QStringList cells;
    bool shown = false;
    for (long c = 0; c < grid.Cols(); ++c) {
        // Once a column with a width is met, all later cells get the text, hidden ones too: widths
        // 0, 0, 800, 0 give two empty cells and then the text twice. Equal neighbours let a
        // merging row show it as one.
        shown = shown || grid.ColWidth(c) > 0;
        cells << (shown ? text : QString());
    }
    return cells.join(QLatin1Char('\t'));
}

QString AnimalItem(const vb::DictionaryPtr& lines, std::int32_t lngLSID, int i)
{
    const vb::Variant* v = lines ? lines->Find(vb::Variant(lngLSID)) : nullptr;
    // An animal without an entry, or with fewer items than asked for, yields an empty string; i
    // must not be negative.
    if (!v || !v->IsArray() || i >= static_cast<int>(v->ArrayRef().size())) return QString();
    return vb::NzStr(v->ArrayRef()[size_t(i)]);
}

forms::Label* FilterLabel(frmGenericAniReport& f, int n)
{
    // Labels are counted from 1 and slot 0 is never handed out; with six slots, n runs from 1 to
    // 5.
    return n >= 1 && n < static_cast<int>(f.lblPMBCriteria.size()) ? f.lblPMBCriteria[size_t(n)] : nullptr;
}

void ShowListGrid(frmGenericAniReport& f)
{
    if (f.m_Reports->m_bTabSimulating) return;
    f.msgReport->Visible(true);
    if (f.graReport) f.graReport->Visible(false);
    if (f.graReport1) f.graReport1->Visible(false);
}

void SetCell(forms::FlexGrid& grid, long row, long col, long alignment)
{
    grid.Row(row);
    grid.Col(col);
    grid.CellAlignment(alignment);
}

// Gives a column its width, which is what makes it visible after ClearListGrid, and leaves the
// heading as the grid's current cell.
void Heading(frmGenericAniReport& f, long row, const char* name, long width, const QString& text, long alignment)
{
    forms::FlexGrid& grid = *f.msgReport;
    const long c = Col(f, name);
    grid.ColWidth(c, width);
    grid.TextMatrix(row, c, text);
    SetCell(grid, row, c, alignment);
}

// Needs the column map filled beforehand, as its count sets the columns. Redraw is switched off
// and stays off on return, so the caller has to switch it on again after filling the grid.
void ClearListGrid(frmGenericAniReport& f, long lngFixedRows)
{
    forms::FlexGrid& grid = *f.msgReport;
    const long cols = f.m_Reports->m_dicDef ? f.m_Reports->m_dicDef->Count() : 0;
    grid.Redraw(false);
    grid.ScrollBars(2);
    grid.MergeCells(2);   // rows merge: the totals row spans its equal cells
    grid.Cols(cols);
    grid.FixedCols(0);
    // One blank body row is kept below the fixed ones: with two fixed rows, row 2 is the body row
    // that AddListRow fills first.
    grid.Rows(lngFixedRows + 1);
    grid.FixedRows(lngFixedRows);
    for (long row = 0; row <= lngFixedRows; ++row) {
        grid.MergeRow(row, false);
        grid.RowData(row, 0);
        for (long c = 0; c < cols; ++c) {
            grid.TextMatrix(row, c, QString());
            if (row == lngFixedRows) {
                // The cell font and colour settings act on the current cell, so row and column are
                // set before them.
                grid.Row(row);
                grid.Col(c);
                grid.CellForeColor(0);
                grid.CellFontBold(false);
                grid.CellFontUnderline(false);
            }
        }
    }
    for (long c = 0; c < cols; ++c) grid.ColWidth(c, 0);
    grid.Row(lngFixedRows);
}

void AddListRow(forms::FlexGrid& grid, long lngFirstRow, bool& blnFirst, const std::vector<QString>& cells)
{
    // The first record goes into the blank row left by ClearListGrid and later ones are appended;
    // without the flag the list would begin with an empty row. The caller keeps blnFirst between
    // calls.
    if (blnFirst) {
        for (long c = 0; c < static_cast<long>(cells.size()); ++c) grid.TextMatrix(lngFirstRow, c, cells[size_t(c)]);
        blnFirst = false;
    } else {
        // Cells are split at tabs, so a tab inside a value would shift the rest of the row.
        grid.AddItem(QStringList(cells.begin(), cells.end()).join(QLatin1Char('\t')));
    }
}

void WriteRow(frmGenericAniReport& f, long& lngNextRow, const std::vector<QString>& cells)
{
    forms::FlexGrid& grid = *f.msgReport;
    // Grows the grid only when the row is not there yet; cells beyond the last column are dropped,
    // and the caller's counter moves on for the next call.
    if (lngNextRow >= grid.Rows()) grid.Rows(lngNextRow + 1);
    for (long c = 0; c < static_cast<long>(cells.size()) && c < grid.Cols(); ++c)
        grid.TextMatrix(lngNextRow, c, cells[size_t(c)]);
    ++lngNextRow;
}


} // namespace analyses
