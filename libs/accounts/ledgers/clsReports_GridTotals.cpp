// The totals line of a ledger grid taken off and put back, and the layout of
// the customers list.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/grid/FlexGrid.h"

// Takes the totals line off the end of the report grid, puts it back from stored text, and lays
// out the customer list. A totals line is recognised by row mark 1, which AddTotals sets and
// RemoveTotals tests. Removing does not save the text, so m_strTotalLine has to hold it before the
// line can be put back.
void clsReports::RemoveTotals()
{
    forms::FlexGrid& grid = reportGrid();
    if (grid.RowData(grid.Rows() - 1) == 1) grid.RemoveItem(grid.Rows() - 1);
}

// Does nothing while no text is stored. It does not look for a totals line already there, so a
// second call appends another.
void clsReports::AddTotals()
{
    if (m_strTotalLine.isEmpty()) return;
    forms::FlexGrid& grid = reportGrid();
    const long current = grid.Row();
    grid.AddItem(m_strTotalLine);
    const long last = grid.Rows() - 1;
    grid.RowData(last, 1);
    selectWholeLine(grid, last);
    grid.CellAlignment(7);
    grid.CellForeColor(16711680);
    grid.CellFontUnderline(true);
    // Selecting the new line moved the current row, so the earlier one is set again.
    grid.Row(current);
}

void clsReports::FormatCustomersReport()
{
    restartColumnMap({"NABusName", "NAAdd1", "NAAdd2", "NATown", "NACounty", "NAPostcode"});
    forms::FlexGrid& grid = reportGrid();
    grid.FixedRows(1);
    grid.Cols(dicDef().Count());
    grid.Redraw(false);
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    const struct {
        const char* key;
        const char* heading;
        long width;
    } columns[] = {{"NABusName", "Business Name", 0}, {"NAAdd1", "Address 1", 1200}, {"NAAdd2", "Address 2", 1200},
                   {"NATown", "Town", 1200},          {"NACounty", "County", 1200},     {"NAPostcode", "Postcode", 1000}};
    // Alignment and bold act on the current cell, which is row 0 of the column just chosen.
    for (const auto& c : columns) {
        const long column = col(c.key);
        grid.Col(column);
        grid.ColWidth(column, c.width);
        grid.CellAlignment(1);
        grid.TextMatrix(0, column, QString::fromLatin1(c.heading));
        grid.CellFontBold(true);
    }
    // The name column has width 0 until here, because its width is worked out after the others are
    // set.
    PF().CalcFinalColWidth(grid, col("NABusName"));
    grid.ScrollBars(2);
    // Needs at least one row below the heading, as the row count is not set here.
    grid.Row(1);
    grid.Redraw(true);
}
