// Shared_Functions: grids as comma-separated files, rows by position, colouring.
#include "app/utilities/Shared_Functions.h"

#include "app/Globals.h"
#include "app/ui/modResize.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/os/Path.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>

namespace Shared_Functions {

bool CreateCSVFromGrid(forms::Control* grdIn, const QString& strFilePath, bool blnIncludeHidden, long lngTickCol)
{
    // The cast gives null for a missing control as well as for one of another type, so both raise
    // 3587, the first with "Nothing" as its type. This happens before the file is touched.
    auto* grid = dynamic_cast<forms::FlexGridModel*>(grdIn);
    if (!grid)
        vb::Raise(3587, QStringLiteral("Public_Functions: CreateCSVFromGrid"),
                  QStringLiteral("Grid is not a grid, it is a ") + (grdIn ? grdIn->TypeName() : QStringLiteral("Nothing")));
    const QString title = xavora::g ? xavora::g->g_strProgName : QString();
    QFile file(os::nativePath(strFilePath));
    // Opening empties an existing file at once, before any cell is read.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        modResize::MsgBoxCenterOnForm(QStringLiteral("Unable to open file - Access Denied"), forms::vbExclamation, title);
        return false;
    }
    try {
        std::vector<long> cols;
        for (long c = 0; c < grid->Cols(); ++c) {
            // A column whose first row starts with "CSVEXTRA" is written even at width 0, so a
            // grid can carry values for the file that the screen does not show.
            const bool extra = grid->Rows() > 0 && grid->TextMatrix(0, c).startsWith(QLatin1String("CSVEXTRA"), Qt::CaseInsensitive);
            if (blnIncludeHidden || grid->ColWidth(c) > 0 || extra) cols.push_back(c);
        }
        QByteArray out;
        for (long r = 0; r < grid->Rows(); ++r) {
            // With a tick column, a data row is left out when its RowData is 0 and its tick is not
            // "Y". Fixed rows are always written, and so is a row with other RowData, whatever its
            // tick. A negative lngTickCol turns the filter off.
            if (lngTickCol >= 0 && r >= grid->FixedRows() && grid->RowData(r) == 0
                && grid->TextMatrix(r, lngTickCol) != QLatin1String("Y"))
                continue;
            QStringList cells;
            for (long c : cols) {
                QString t = grid->TextMatrix(r, c);
                // Quotes inside a cell are removed, not doubled, so the only ones left are those
                // around the cell: 5" pipe becomes "5 pipe". A comma can stay, as it is inside
                // them.
                t.remove(QLatin1Char('"'));
                cells << QLatin1Char('"') + t + QLatin1Char('"');
            }
            // In the Windows code page, as every other export of the program.
            out += vb::ToCp1252(cells.join(QLatin1Char(',')) + QStringLiteral("\r\n"));
        }
        // Raised to reach the handler below, so that a short write ends in the same message and
        // False as an error from the grid.
        if (file.write(out) != out.size() || !file.flush()) vb::Raise(57, QStringLiteral("CreateCSVFromGrid"));
        file.close();
        return true;
    } catch (const vb::Error&) {
        file.close();
        modResize::MsgBoxCenterOnForm(QStringLiteral("An error occurred whilst Exporting Data"), forms::vbExclamation, title);
        return false;
    }
}

long GetGridRow(double y, forms::FlexGrid* grd)
{
    if (!grd) return -1;
    for (long r = 0; r < grd->Rows(); ++r) {
        const double top = grd->RowPos(r);
        // A row reaches down to the top of the next; the last one has no next and uses its own
        // height. The bottom edge is excluded: with tops at 0, 240 and 480, y = 240 is row 1, not
        // row 0.
        const double bottom = r + 1 < grd->Rows() ? grd->RowPos(r + 1) : top + grd->RowHeight(r);
        if (y >= top && y < bottom) return r;
    }
    return -1;
}

void SortFlexGrid(forms::FlexGrid* grd, long lngColour)
{
    if (!grd || grd->Rows() <= grd->FixedRows() || grd->Cols() <= grd->FixedCols()) return;
    // Colouring works through the selection, so the user's selection and the fill style are kept
    // here and put back afterwards.
    const long row = grd->Row(), col = grd->Col(), rowSel = grd->RowSel(), colSel = grd->ColSel();
    const long fill = grd->FillStyle();
    grd->select(grd->FixedRows(), grd->FixedCols(), grd->Rows() - 1, grd->Cols() - 1);
    // Fill style 1 applies a cell setting to the whole selection; with 0 only the current cell
    // would be coloured.
    grd->FillStyle(1);
    grd->CellBackColor(lngColour);
    grd->FillStyle(fill);
    grd->select(row, col, rowSel, colSel);
    grd->Refresh();
}

} // namespace Shared_Functions
