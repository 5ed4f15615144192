// The plain-grid helpers of the udder-health lists.
#include "libs/animals/reports/CReports_UdderLists.h"

#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <QStringList>

namespace udderlists {

// Cutting the grid to two rows drops the data rows of an earlier list, so a null or empty
// recordset leaves just the blank heading rows.
void LayUnderTwoHeadings(jet::Recordset* rs, forms::FlexGrid& grid, long cols)
{
    grid.Clear();
    grid.FixedCols(0);
    grid.Cols(cols);
    grid.Rows(2);
    grid.FixedRows(2);
    if (!rs || (rs->EOF_() && rs->BOF_())) return;
    // The smaller of the two counts: with 40 columns and 38 fields, the last two cells of a row
    // stay empty.
    const long fields = std::min<long>(cols, rs->Fields().Count());
    rs->MoveFirst();
    for (; !rs->EOF_(); rs->MoveNext()) {
        const long r = grid.Rows();
        grid.Rows(r + 1);
        grid.RowData(r, 0);
        for (long c = 0; c < fields; ++c) grid.TextMatrix(r, c, vb::NzStr(rs->Fields(static_cast<int>(c)).Value()));
    }
}

long CountNumbered(const forms::FlexGrid& grid, long lsidCol)
{
    long n = 0;
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (vb::IsNumeric(vb::Variant(grid.TextMatrix(r, lsidCol)))) ++n;
    return n;
}

QString TotalLine(const forms::FlexGrid& grid, const QString& text)
{
    QStringList cells;
    bool shown = false;
    for (long c = 0; c < grid.Cols(); ++c) {
        // Once set, the flag stays set, so hidden columns further right get the text too: widths
        // 0, 800, 0, 450 give an empty cell and three filled ones.
        if (grid.ColWidth(c) > 0) shown = true;
        cells << (shown ? text : QString());
    }
    return cells.join(QLatin1Char('\t'));
}

} // namespace udderlists
