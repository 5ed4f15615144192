// The flock movement book on the report screen's plain grid: every movement
// of the flock's sheep in the window, the number moved on and off, a running
// total from the opening number, and under them the totals and the net line.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/reports/CReports_GridCells.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/grid/FlexGridPainter.h"
#include "platform/vb/Error.h"

#include <QScopeGuard>

#include <algorithm>

#include <cstdint>
#include <iterator>
#include <limits>

namespace {

namespace flockBookCells = reportgridcells;

// A key's place in this list is its column number, and FormatSDMovements writes its upper headings
// by plain number. NoOn has to stay at 4, NoOff at 6, Comment at 16, DocNo at 17 and RunningTotal
// at 19, or "Moved", "Document" and "Running" land over the wrong columns. New keys are best put
// at the end.
const char* const kFlockBookKeys[] = {
    "LSIDNo",          "MovementDate",   "MovementDateSort", "MovementTypeDisplay", "NoOn",           "NoOnSort",
    "NoOff",           "NoOffSort",      "NetOn",            "LSIDType",            "LSEarTag",       "SexDesc",
    "BrdDesc",         "IDMark",         "SourceDisplay",    "DestDisplay",         "Comment",        "DocNo",
    "Transport",       "RunningTotal",   "MovementType",     "NABusNameSource",     "NAMAFFHoldSource", "NABusNameDest",
    "NAMAFFHoldDest",  "UseType",        "UseSubType",       "UseID",               "MoveIDType",     "MoveSource",
    "MoveDest",        "LSSex",          "LSBreed"};

// In twips, like the other column widths. It is the lower bound: FormatSDMovements2 widens the
// column when a heading needs more.
constexpr long kFlockBookRunningWidth = 670;

// A total of the book in the 32-bit range; past it, the overflow error.
std::int32_t FlockBookAdd(std::int32_t total, std::int64_t amount)
{
    // Added in 64 bits so that the range test sees the true sum: 2147483647 + 1 gives 2147483648
    // and raises error 6 instead of wrapping to a negative total.
    const std::int64_t sum = std::int64_t(total) + amount;
    if (sum > std::numeric_limits<std::int32_t>::max() || sum < std::numeric_limits<std::int32_t>::min())
        vb::Raise(6, QStringLiteral("CReports.FormatSDMovements2"), QStringLiteral("Overflow"));
    return static_cast<std::int32_t>(sum);
}

// A numeric cell as a whole number (rounded as CLng rounds).
std::int64_t FlockBookWhole(const QString& text)
{
    // The callers test the cell with IsNumberCell first, so blank or worded cells do not reach the
    // conversion.
    return vb::CLng(vb::Variant(text.trimmed()));
}

// Adds a summary line at the row, blue, underlined, right-aligned and marked.
void FlockBookSummaryRow(forms::FlexGrid& grid, long row, const QString& line)
{
    flockBookCells::InsertRowAt(grid, row, line);
    flockBookCells::FormatWholeRow(grid, row, [](forms::FlexGridModel& m) {
        m.CellForeColor(flockBookCells::kBlue);
        m.CellFontUnderline(true);
        m.CellAlignment(flockBookCells::kRight);
    });
    // The non-zero mark is how FormatSDMovements2 finds this line on its next run and removes it;
    // without it the old totals would be read as a movement row.
    grid.RowData(row, 1);
}

} // namespace

// Lays out columns and headings, then leaves the running total and the two lines below it to
// FormatSDMovements2. A grid with no data rows gets its headings but no totals.
void CReports::FormatSDMovements(std::int32_t lngSDOpeningNumbers)
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatSDMovements"));
    forms::FlexGrid& grid = *m_msgReport;
    BuildColumnMap(kFlockBookKeys, std::size(kFlockBookKeys));
    grid.Redraw(false);
    // Runs on an exception too, so an overflow raised while adding up the rows does not leave the
    // grid frozen.
    auto redrawAgain = qScopeGuard([&grid] { grid.Redraw(true); });
    grid.Cols(m_dicDef->Count());

    grid.TextMatrix(0, 1, QString());
    grid.TextMatrix(0, 3, QStringLiteral("Movement"));
    grid.Row(0);
    grid.Col(4);
    grid.ColSel(6);
    grid.TextMatrix(0, 4, QStringLiteral("Moved"));
    grid.CellAlignment(flockBookCells::kCentre);
    // Column 5 is the hidden NoOnSort between On and Off. It carries the same text so that 4, 5
    // and 6 form an unbroken run of equal cells for the merge of row 0.
    grid.TextMatrix(0, 5, QStringLiteral("Moved"));
    grid.TextMatrix(0, 6, QStringLiteral("Moved"));
    grid.Col(0);
    for (long c = 11; c <= 15; ++c) grid.TextMatrix(0, c, QString());
    // Reads on into the lower heading of the same column: "Holding @ Birth" over "or Comment".
    grid.TextMatrix(0, 16, QStringLiteral("Holding @ Birth"));
    grid.TextMatrix(0, 17, QStringLiteral("Document"));
    grid.TextMatrix(0, 18, QString());
    grid.TextMatrix(0, 19, QStringLiteral("Running"));
    flockBookCells::AlignCell(grid, 0, 19, flockBookCells::kRight);

    // Hides the whole set first; the columns named in the list below get a width again, and the
    // sort and code columns stay hidden.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    LayListHeadings(grid, 1,
                    {{"MovementDate", 800, "Date", flockBookCells::kCentre},
                     {"MovementTypeDisplay", 1000, "Type", flockBookCells::kLeft},
                     {"NoOn", 600, "On", flockBookCells::kRight},
                     {"NoOff", 600, "Off", flockBookCells::kRight},
                     {"SexDesc", 1000, "Animal", flockBookCells::kLeft},
                     {"BrdDesc", 1200, "Breed", flockBookCells::kLeft},
                     {"IDMark", 1400, "ID Mark", flockBookCells::kLeft},
                     {"SourceDisplay", 1500, "Source", flockBookCells::kLeft},
                     {"DestDisplay", 1500, "Destination", flockBookCells::kLeft},
                     {"Comment", 1600, "or Comment", flockBookCells::kLeft},
                     {"DocNo", 900, "Number", flockBookCells::kLeft},
                     {"Transport", 1370, "Transport", flockBookCells::kLeft},
                     {"RunningTotal", kFlockBookRunningWidth, "Total", flockBookCells::kRight}});
    grid.MergeRow(0, true);

    if (grid.Rows() > grid.FixedRows()) {
        for (long c = 0; c < grid.Cols(); ++c) {
            // Copies the alignment of the lowest heading row to the data below it. Row comes
            // before RowSel because setting Row collapses the selection to one cell.
            grid.Row(grid.FixedRows() - 1);
            grid.Col(c);
            const long alignment = grid.CellAlignment();
            grid.Row(grid.FixedRows());
            grid.RowSel(grid.Rows() - 1);
            grid.CellAlignment(alignment);
        }
        grid.Col(0);
        FormatSDMovements2(lngSDOpeningNumbers, ListCol(QStringLiteral("MovementDate")));
    }
}

// Can be run again on the same grid: it drops the lines it added before, recomputes from the
// opening number in the present row order and appends two new lines. From an opening 10, nets of 5
// and -3 show 15 and 12.
void CReports::FormatSDMovements2(std::int32_t lngSDOpeningNumbers, std::int32_t lngSortColIn)
{
    if (!m_msgReport) vb::Raise(91, QStringLiteral("CReports.FormatSDMovements2"));
    forms::FlexGrid& grid = *m_msgReport;
    // The hourglass while the rows are walked, the ordinary pointer after,
    // however the walk ends.
    if (frmWorking) frmWorking->setCursor(Qt::WaitCursor);
    auto pointerBack = qScopeGuard([this] {
        if (frmWorking) frmWorking->unsetCursor();
    });

    const long netCol = ListCol(QStringLiteral("NetOn")), onCol = ListCol(QStringLiteral("NoOn"));
    const long offCol = ListCol(QStringLiteral("NoOff")), runningCol = ListCol(QStringLiteral("RunningTotal"));
    const bool dateOrder = lngSortColIn == ListCol(QStringLiteral("MovementDate"));
    long row = grid.FixedRows();
    std::int32_t running = lngSDOpeningNumbers, onTotal = 0, offTotal = 0;
    // The running total's column as wide as its two heading lines need in
    // the grid's font ("Running" over "Total"), at least its designed width.
    long runningWidth = kFlockBookRunningWidth;
    for (long r = 0; r < grid.FixedRows(); ++r)
        runningWidth = std::max(runningWidth, long(forms::FlexCellTextWidth(grid, r, runningCol)) *
                                                  forms::FlexGridModel::kTwipsPerPixel);
    grid.ColWidth(runningCol, runningWidth);

    bool pastEnd = false;
    while (row <= grid.Rows() - 1) {
        // Summary lines of an earlier run, wherever a sort has put them.
        while (grid.RowData(row) != 0) {
            // After the removal the next row has moved up to the same index, so row is tested
            // again without being advanced; two summary lines lying together both go.
            grid.RemoveItem(row);
            if (row > grid.Rows() - 1) {
                // The removed row was the last one. The flag carries the exit to the outer loop
                // before a row beyond the grid is read.
                pastEnd = true;
                break;
            }
        }
        if (pastEnd) break;
        const QString net = grid.TextMatrix(row, netCol);
        if (flockBookCells::IsNumberCell(net)) {
            const std::int64_t value = FlockBookWhole(net);
            running = FlockBookAdd(running, value);
            // A row whose net is 0 adds nothing to either total, even with numbers in On and Off.
            if (value != 0) {
                if (flockBookCells::IsNumberCell(grid.TextMatrix(row, onCol)))
                    onTotal = FlockBookAdd(onTotal, FlockBookWhole(grid.TextMatrix(row, onCol)));
                if (flockBookCells::IsNumberCell(grid.TextMatrix(row, offCol)))
                    offTotal = FlockBookAdd(offTotal, FlockBookWhole(grid.TextMatrix(row, offCol)));
            }
        }
        grid.TextMatrix(row, runningCol, QString::number(running));
        ++row;
    }
    // A running total makes sense in date order alone, so any other sort hides the column. The
    // width set above brings it back on the next date sort.
    if (!dateOrder) grid.ColWidth(runningCol, 0);

    // The leading tabs place the figure: with NoOn at 4, four tabs put the total on in column 4
    // and two more put the total off in column 6.
    m_strTotalLine = QString(onCol, QLatin1Char('\t')) + QString::number(onTotal) + QStringLiteral("\t\t")
                     + QString::number(offTotal);
    FlockBookSummaryRow(grid, row, m_strTotalLine);
    ++row;
    // One tab fewer puts "Net : " in column 3. With 12 on and 7 off, 5 stands under On; with 7 on
    // and 12 off, 5 stands under Off; equal totals show 0 under On.
    m_strTotalLine2 = QString(onCol - 1, QLatin1Char('\t')) + QStringLiteral("Net : \t")
                      + (onTotal >= offTotal ? QString::number(std::int64_t(onTotal) - offTotal) : QString())
                      + QStringLiteral("\t\t")
                      + (offTotal > onTotal ? QString::number(std::int64_t(offTotal) - onTotal) : QString());
    FlockBookSummaryRow(grid, row, m_strTotalLine2);
}
