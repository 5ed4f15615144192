// The animal relations grid: an animal and its descendants generation by
// generation, each generation under a bold heading, and the count of
// relations at the foot.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_GridCells.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Colors.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

namespace {

// "st", "nd", "rd" for 1, 2 and 3, "th" for every other number.
QString relationsOrdinal(long n)
{
    switch (n) {
    case 1: return QStringLiteral("st");
    case 2: return QStringLiteral("nd");
    case 3: return QStringLiteral("rd");
    default: return QStringLiteral("th");
    }
}

} // namespace

// Lays out twelve columns, then lets AddGenerationHeaderRows insert its rows before alignment and
// colour are applied. Each width is first set to 0, so a column missing from the headings list
// stays hidden. The data rows must be in the grid beforehand.
void CReports::FormatAnimalRelationsGrid(bool blnSheepRelations)
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatAnimalRelationsGrid"));
    forms::FlexGrid& grid = *m_msgReport;
    BuildColumnMap({"Generation", "LSIDNo", "LSIDType", "LSEarTag", "LSEarTagSort", "LSMgtCode", "LSMgtCodeSort",
                    "LSDoB", "LSDoBSort", "LSPedNo", "LSName", "LSHealthInd"});
    grid.Cols(12);
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    struct Heading { long col, width; QString text; long alignment; };
    std::vector<Heading> headings{{2, 300, QStringLiteral("T"), 4},
                                  {3, 1600, QStringLiteral("EarTag"), 1},
                                  {5, 700, QStringLiteral("Code"), 1},
                                  {7, 900, QStringLiteral("DoB"), 4},
                                  {9, 1500, blnSheepRelations ? QStringLiteral("Pedigree No.") : QStringLiteral("HB Number"), 1},
                                  {10, 3000, QStringLiteral("Pedigree Name"), 1}};
    // Column 11 gets a heading and a width for sheep only; otherwise it stays at width 0.
    if (blnSheepRelations) headings.push_back({11, 1500, QStringLiteral("Health Status"), 1});
    grid.Row(0);
    for (const Heading& h : headings) {
        grid.Col(h.col);
        grid.ColWidth(h.col, h.width);
        grid.Text(h.text);
        grid.CellAlignment(h.alignment);
    }
    // With no data rows the grid keeps its headings, but gets no count line and Enabled is left as
    // it was.
    if (grid.Rows() <= grid.FixedRows()) return;

    // The heading rows go in first, so that the cells' alignment and the
    // painted-out hidden columns reach every row, inserted ones included.
    AddGenerationHeaderRows();
    const long firstData = grid.FixedRows(), lastData = grid.Rows() - 1;
    // Each heading's alignment is read back from row 0 and given to the cells below it. Row and
    // Col come before RowSel and ColSel, since moving the current cell drops the selected block.
    for (long c = 1; c < grid.Cols(); ++c) {
        grid.Row(0);
        grid.Col(c);
        const long alignment = grid.CellAlignment();
        grid.Row(firstData);
        grid.Col(c);
        grid.RowSel(lastData);
        grid.ColSel(c);
        grid.CellAlignment(alignment);
        if (grid.ColWidth(c) == 0 && !grid.TextMatrix(0, c).contains(QLatin1String("Age")))
            grid.CellForeColor(forms::vbWindowBackground);
    }
    grid.Row(firstData);
    grid.Col(FirstShownColumn(grid));
    grid.Enabled(true);
}

// Walks the rows once and puts a blank row and a heading wherever the generation changes, so rows
// must arrive grouped by generation. Generations 0, 1, 1, 2 become: the animal, blank, 1st
// heading, two rows, blank, 2nd heading, one row, blank, and a count of 3.
void CReports::AddGenerationHeaderRows()
{
    if (!ulvanimals::pf) vb::Raise(91, QStringLiteral("CReports.AddGenerationHeaderRows"));
    forms::FlexGrid& grid = *m_msgReport;
    const long genCol = ListCol(QStringLiteral("Generation"));
    const long tagCol = ListCol(QStringLiteral("LSEarTag"));
    long i = grid.FixedRows();
    long records = 0;
    long generation = 0;
    while (i <= grid.Rows() - 1) {
        // Rows an earlier run inserted (its count line included) go first.
        while (i <= grid.Rows() - 1 && grid.RowData(i) != 0) grid.RemoveItem(i);
        if (i > grid.Rows() - 1) break;
        ++records;
        const long g = static_cast<long>(vb::Val(grid.TextMatrix(i, genCol)));
        // The running generation starts at 0, so leading rows of generation 0 get no heading.
        if (g != generation) {
            generation = g;
            reportgridcells::InsertRowAt(grid, i);
            // A RowData other than 0 marks an inserted row, which is how the removal loop above
            // finds it on the next run.
            grid.RowData(i, 1);
            ++i;
            reportgridcells::InsertRowAt(grid, i, QStringLiteral("\t\t\t") + QString::number(generation) +
                                                      relationsOrdinal(generation) + QStringLiteral(" Generation"));
            grid.Row(i);
            grid.Col(tagCol);
            grid.CellFontBold(true);
            grid.RowData(i, 1);
            ++i;
        }
        ++i;
    }
    reportgridcells::InsertRowAt(grid, i);
    grid.RowData(i, 1);
    ++i;
    // One is taken off for the animal itself: 4 records make 3 relations. Rows counted in the walk
    // stand in when there is no recordset.
    const long relations = (m_rsRptData ? m_rsRptData->RecordCount() : records) - 1;
    grid.AddItem(QStringLiteral("\t\t\t") + QString::number(relations) +
                 ulvanimals::pf->DoPlural(static_cast<std::int32_t>(relations), QStringLiteral(" Relation%\\s%")));
    i = grid.Rows() - 1;
    grid.Row(i);
    grid.Col(tagCol);
    grid.CellForeColor(forms::RGB(0, 0, 255));
    // Marked, so that a second run takes it away with the heading rows.
    grid.RowData(i, 1);
}
