// The report designer's two grids: laid out from the column formats (headers,
// widths, the age column of the unit not shown hidden, alignment), the total
// rows kept at the bottom of the result grid, the days/months switch, a width
// dragged by the user, and the double-click that opens an animal.
#include "app/reports/designer/frmReportingModule.h"

#include "app/Globals.h"
#include "app/animals/frmAniRecordEntry.h"
#include "app/ui/ulvHGrid.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/Label.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Strings.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

namespace {

// Row tags kept in RowData for the lines appended below the data. RemoveTotalLines takes a row
// with tag 0 for data and keeps it, so a new kind of appended line needs a nonzero tag.
constexpr long kSpacerRow = 4, kTotalRow = 2, kSummaryRow = 1;
constexpr long kTotalsColour = 0xFF0000;

bool isResultGrid(const forms::FlexGrid& grid) { return grid.Name() == QLatin1String("flexReport"); }

// Total lines hold tab-separated cells, so a line of tabs and blanks alone counts as empty: "\t\t"
// gives "".
QString withoutTabs(const QString& s) { return QString(s).remove(QLatin1Char('\t')).trimmed(); }

// Watches a grid for a column width the user drags in its heading row: a
// press in the heading, then its release; once the grid has taken the new
// width, the screen stores it (frmReportingModule::ColumnWidthDragged).
class WidthDragWatch : public QObject {
public:
    // The viewport is the parent, so the watcher is destroyed with it.
    WidthDragWatch(frmReportingModule& screen, forms::FlexGrid& grid)
        : QObject(grid.viewport()), m_screen(&screen), m_grid(&grid)
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            // Mouse positions come in pixels and grid sizes in twips, at 15 twips to the pixel.
            // With a heading 240 high, a press at y = 10 (150) counts and one at y = 16 (240) does
            // not.
            const long headingHeight = m_grid->FixedRows() > 0 ? m_grid->RowHeight(0) : 0;
            m_pressed = static_cast<QMouseEvent*>(e)->position().y() * 15.0 < headingHeight;
        } else if (e->type() == QEvent::MouseButtonRelease && m_pressed) {
            m_pressed = false;
            // Moving the point 40 twips to the left puts a release on a column's right border
            // inside that column, not the next one.
            const double x = static_cast<QMouseEvent*>(e)->position().x() * 15.0 - 40;
            // The zero timer runs after the grid has handled this release, so ColWidth then
            // returns the new width. With the watcher as context, the call is dropped if the
            // watcher is gone by then.
            QTimer::singleShot(0, this, [this, x] {
                if (m_screen && m_grid && m_screen->m_cRepModule) m_screen->ColumnWidthDragged(*m_grid, x);
            });
        }
        // The event is never swallowed, because the grid still has to do the resizing itself.
        return false;
    }

private:
    frmReportingModule* m_screen;
    forms::FlexGrid* m_grid;
    bool m_pressed = false;
};

} // namespace

void frmReportingModule::WatchColumnWidths()
{
    // Call this once: a second call would install a second watcher, and each drag would be stored
    // twice.
    for (forms::FlexGrid* grid : {MSG1, flexReport}) {
        grid->AllowUserResizing(forms::flexResizeColumns);
        if (grid->viewport()) grid->viewport()->installEventFilter(new WidthDragWatch(*this, *grid));
    }
}

// Fills the grid with field names in row 0 and one row per record. A null record set leaves the
// contents as they were.
void frmReportingModule::BindGrid(forms::FlexGrid& grid, const std::shared_ptr<jet::ado::Recordset>& rs)
{
    const bool redraw = grid.Redraw();
    grid.Redraw(false);
    if (!rs) {
        grid.Redraw(redraw);
        return;
    }
    const long fields = rs->Fields().Count();
    const bool hasRows = xavora::DAO_ADO->ADORecordsExistNew(rs);
    const long records = hasRows ? rs->RecordCount() : 0;
    // The heading is unfixed while the rows are resized, then fixed again once there is at least
    // one row below it. No records gives 2 rows, the second blank.
    grid.FixedRows(0);
    grid.Rows(1 + std::max(1L, records));
    grid.Cols(std::max(1L, fields));
    grid.FixedRows(1);
    for (long c = 0; c < fields; ++c) grid.TextMatrix(0, c, rs->Fields(static_cast<int>(c)).Name());
    for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(1, c, QString());
    if (hasRows) {
        rs->MoveFirst();
        for (long r = 1; !rs->EOF_(); rs->MoveNext(), ++r)
            for (long c = 0; c < fields; ++c) {
                const vb::Variant v = rs->Fields(static_cast<int>(c)).Value();
                grid.TextMatrix(r, c, v.IsNull() || v.IsEmpty() ? QString() : vb::CStr(v));
            }
        // Leaves the record set on its first record for the next reader.
        rs->MoveFirst();
    }
    grid.Redraw(redraw);
}

// Can be run repeatedly on the same grid: the total rows come off first, so that reset, alignment
// and sorting see data rows only, and go back on at the end.
void frmReportingModule::FormatReportGrid(forms::FlexGrid& grid)
{
    auto& g = *xavora::g;
    const bool result = isResultGrid(grid);
    // 1. - 3.
    RemoveTotalLines(grid);
    if (grid.Rows() > 0) grid.Row(0);
    if (result && m_rsRptData && xavora::DAO_ADO->RSADOExistsNew(m_rsRptData) &&
        xavora::DAO_ADO->ADORecordsExistNew(m_rsRptData))
        xavora::pf->ResetFlexGridForData(grid);
    // 4.
    grid.Redraw(false);
    // Formats and grid columns are matched by position, so only the columns both have are touched.
    const long cols = std::min<long>(grid.Cols(), static_cast<long>(m_vntColFormat.size()));
    for (long k = 0; k < cols; ++k) {
        const ReportColumnFormat& f = m_vntColFormat[static_cast<size_t>(k)];
        grid.TextMatrix(0, k, f.Header);
        long width = static_cast<long>(vb::Val(f.Width));
        // A column whose unit is not the one shown gets width 0 rather than being removed, which
        // keeps column numbers stable. In days view "M" columns collapse and "D" columns keep
        // their width.
        if ((f.AgeUnit == QLatin1String("D") && !g.g_blnDaysView) ||
            (f.AgeUnit == QLatin1String("M") && g.g_blnDaysView))
            width = 0;
        grid.ColWidth(k, width);
        // Grid alignment codes: 7 is right, 1 is left and 4 is centred, each centred vertically.
        grid.ColAlignmentFixed(k, f.Align == QLatin1String("R") ? 7 : f.Align == QLatin1String("L") ? 1 : 4);
    }
    // 5. Every data cell takes its heading's alignment, over whatever an
    // earlier fill left in the cell (the no-records line's left alignment).
    grid.Redraw(true);
    xavora::pf->DoCellAlignmentHGrid(grid);
    // 6.
    if (result && ulvflexReport) {
        ulvflexReport->AllowSort(m_blnRptAllowSort);
        ulvflexReport->SortLinks(m_strRptSortLinks);
        // -1 means no sort column. The data arrives in order, so only the sort state is passed on.
        if (m_lngRptSortColumn != -1 && m_blnRptAllowSort)
            ulvflexReport->SortColumn_DataAlreadySorted(QString::number(m_lngRptSortColumn));
    }
    // 7. - 8.
    AddTotalLines(grid);
    if (grid.Rows() > grid.FixedRows()) grid.Row(grid.FixedRows());
}

void frmReportingModule::AddTotalLines(forms::FlexGrid& grid)
{
    if (!isResultGrid(grid)) return;
    const long current = grid.Row();
    grid.Redraw(false);
    // This test does not trim, unlike the two below: a total line of "\t\t" adds a spacer but no
    // total row. RemoveTotalLines repeats the same three tests.
    if (!m_strRptLSSummary.isEmpty() || !m_strRptTotalLine.isEmpty()) {
        grid.AddItem(QString());
        grid.RowData(grid.Rows() - 1, kSpacerRow);
    }
    // Cell formatting applies to the current cell, so this moves Row and Col; the caller's row is
    // put back at the end.
    auto formatRow = [&grid](long row, long alignment) {
        for (long c = 0; c < grid.Cols(); ++c) {
            grid.Row(row);
            grid.Col(c);
            grid.CellForeColor(kTotalsColour);
            grid.CellFontUnderline(true);
            grid.CellAlignment(alignment);
        }
    };
    if (!withoutTabs(m_strRptTotalLine).isEmpty()) {
        grid.AddItem(m_strRptTotalLine);
        formatRow(grid.Rows() - 1, 7);
        grid.RowData(grid.Rows() - 1, kTotalRow);
    }
    if (!m_strRptLSSummary.trimmed().isEmpty()) {
        long first = 0;
        while (first < grid.Cols() && grid.ColWidth(first) <= 0) ++first;
        QStringList cells;
        // Equal neighbouring cells merge into one, so the text is repeated from the first visible
        // column on. With 5 columns and the first two hidden, the row becomes "ALL", "", S, S, S.
        for (long c = 0; c < grid.Cols(); ++c) cells << (c < first ? QString() : m_strRptLSSummary);
        grid.AddItem(cells.join(QLatin1Char('\t')));
        const long row = grid.Rows() - 1;
        formatRow(row, 1);
        // flexReport_MouseUp reads this cell: "ALL" in column 0 makes the Grouping menu act on
        // every animal in the report.
        grid.TextMatrix(row, 0, QStringLiteral("ALL"));
        grid.RowData(row, kSummaryRow);
        grid.MergeCells(1);
        grid.MergeRow(row, true);
    }
    grid.Redraw(true);
    if (current < grid.Rows() - 1 && current >= 0) grid.Row(current);
}

// Takes the lines off in the reverse order of AddTotalLines: summary, total, spacer. The summary
// and total strings must still be those the rows were added with, so call this before changing
// them.
void frmReportingModule::RemoveTotalLines(forms::FlexGrid& grid)
{
    if (!isResultGrid(grid)) return;
    const long current = grid.Row();
    grid.Redraw(false);
    auto removeLast = [&grid](bool condition) {
        if (!condition || grid.Rows() <= grid.FixedRows()) return;
        const long last = grid.Rows() - 1;
        if (grid.RowData(last) == 0) return;
        // The last row below the heading goes by shrinking the row count, since a flex grid's
        // RemoveItem does not take the last non-fixed row.
        if (grid.Rows() - 1 == grid.FixedRows()) {
            grid.Rows(grid.Rows() - 1);
            return;
        }
        grid.RemoveItem(last);
    };
    removeLast(!m_strRptLSSummary.trimmed().isEmpty());
    removeLast(!withoutTabs(m_strRptTotalLine).isEmpty());
    removeLast(!m_strRptLSSummary.isEmpty() || !m_strRptTotalLine.isEmpty());
    grid.Redraw(true);
    if (current < grid.Rows() - 1 && current >= 0) grid.Row(current);
}

// With blnRefreshOnly the unit stays as it is, and only the caption and grids are brought into
// line with it.
void frmReportingModule::SwitchDaysView(bool blnRefreshOnly)
{
    auto& g = *xavora::g;
    if (!blnRefreshOnly) g.g_blnDaysView = !g.g_blnDaysView;
    lblAgeUnit->Caption(QStringLiteral("(") + (g.g_blnDaysView ? QStringLiteral("Days") : QStringLiteral("Months")) +
                        QStringLiteral(")"));
    if (m_vntColFormat.empty() || !m_cRepModule) return;
    m_vntColFormat = m_cRepModule->GetColumnFormatArray();
    const long n = static_cast<long>(m_vntColFormat.size());
    // A grid with a different column count is skipped, as the formats would land on the wrong
    // columns.
    if (MSG1->Cols() == n) FormatReportGrid(*MSG1);
    if (flexReport->Cols() == n) FormatReportGrid(*flexReport);
}

void frmReportingModule::ColumnWidthDragged(forms::FlexGrid& grid, double x)
{
    long column = -1;
    for (long c = 0, left = 0; c < grid.Cols(); ++c) {
        left += grid.ColWidth(c);
        // Hidden columns have no width to drag and are passed over. With widths 1200, 0, 800, x =
        // 1160 gives column 0 and x = 1500 gives column 2.
        if (x < left && grid.ColWidth(c) > 0) {
            column = c;
            break;
        }
    }
    // A release beyond the last column counts for the last visible one.
    if (column < 0) {
        column = 0;
        for (long c = grid.Cols() - 1; c >= 0; --c)
            if (grid.ColWidth(c) > 0) {
                column = c;
                break;
            }
    }
    if (column >= static_cast<long>(m_vntColFormat.size())) return;
    bool reformat = false;
    m_cRepModule->SetColumnDetails(m_vntColFormat[static_cast<size_t>(column)].FieldNo, QString(),
                                   static_cast<std::int32_t>(grid.ColWidth(column)), QString(), -1, 0, reformat);
    // SetColumnDetails sets reformat; the formats are then fetched again before the grid is laid
    // out from them.
    if (reformat) {
        m_vntColFormat = m_cRepModule->GetColumnFormatArray();
        FormatReportGrid(grid);
    }
    if (isResultGrid(grid)) m_blnColWidthsChange = true;
}

void frmReportingModule::flexReport_DblClick()
{
    auto& g = *xavora::g;
    std::int32_t idCol = -1;
    if (!m_cRepModule || !m_cRepModule->IDColumnExists(idCol) || idCol < 0) {
        forms::Beep();
        return;
    }
    const long row = flexReport->Row();
    // The heading or a row outside the grid gives an empty id, which is not numeric and ends in a
    // beep.
    const QString id = row >= flexReport->FixedRows() && row < flexReport->Rows() && idCol < flexReport->Cols()
                           ? flexReport->TextMatrix(row, idCol)
                           : QString();
    if (!vb::IsNumeric(vb::Variant(id))) {
        forms::Beep();
        return;
    }
    if (m_strSubjectType == QLatin1String("B") || m_strSubjectType == QLatin1String("S")) {
        frmAniRecordArgs args;
        args.lngLSIDNo = static_cast<long>(vb::Val(id));
        args.owner = this;
        args.strTab = QStringLiteral("HOME");
        frmAniRecordShow(args);
    }
    if (!g.g_strLastAmendedItem.isEmpty()) {
        // The grid state is stored by the id column before the refresh refills the rows. The
        // amended mark is cleared first, so one change causes one refresh.
        if (ulvflexReport) ulvflexReport->StoreState(idCol);
        g.g_strLastAmendedItem.clear();
        RefreshReportData(true, false);
    }
}
