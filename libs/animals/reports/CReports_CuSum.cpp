// The CuSum of services: every service of the period is one grid row, in
// date order; its coloured cell steps one column left for a failed service
// marked cancelled and one right for any other service of known outcome, so
// that runs of failures drift left and runs of successes drift right.
#include "libs/animals/reports/CReports.h"

#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Control.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Error.h"

namespace {

// Counts the services of the period, sizes the grid to that count, then walks the recordset a
// second time and writes the rows. Both passes use the same service and period tests, so that
// count and rows agree. The running position is itself a grid column: it starts near the middle of
// the chart columns, 7 to 80, and goes back to the middle when it passes an edge, with a counter
// beside it. Without services the grid shows a single message row. Sorting ends up switched off,
// since the order of the rows carries the meaning.
constexpr long kFirstChartCol = 7;
constexpr long kLastChartCol = 80;
constexpr long kCols = kLastChartCol + 1;

// A missing or closed recordset counts as empty, and is ruled out before its position is read. BOF
// and EOF are both true just when there are no records.
bool hasRows(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    if (!rs || rs->State() != jet::ado::adStateOpen) return false;
    return !(rs->BOF_() && rs->EOF_());
}

// The event type may hold several letters; an S anywhere in it makes the record a service.
bool isService(const jet::ado::Recordset& rs)
{
    return vb::NzStr(rs.Fields("EventType").Value()).contains(QLatin1Char('S'));
}

} // namespace

void CReports::FormatCuSum(std::shared_ptr<jet::ado::Recordset>& rsServes, bool bUseDates, const vb::Variant& dtmFrom,
                           const vb::Variant& dtmTo, const QString& sLactRange, bool bDetailed)
{
    const QString source = QStringLiteral("CReports.FormatCuSum");
    if (!m_flexReport) vb::Raise(91, source);
    forms::FlexGrid& grid = *m_flexReport;

    m_dicDef = std::make_shared<vb::Dictionary>();
    // A key's column is the number of keys before it, so the seven keys take columns 0 to 6. Their
    // number must match kFirstChartCol, or the text columns and the chart columns would overlap.
    for (const char* key : {"LSIDNo", "LSMgtCode", "Date", "LactNo", "DiM", "DPS", "NoSrvs"})
        m_dicDef->Add(QString::fromLatin1(key), std::int32_t(m_dicDef->Count()));
    auto col = [this](const char* key) { return static_cast<long>(vb::CLng(*m_dicDef->Find(QString::fromLatin1(key)))); };

    if (ulvanimals::pf) ulvanimals::pf->ResetFlexGridForData(grid);
    // An empty or null date counts as day 0.
    auto asDay = [](const vb::Variant& v) { return v.IsEmpty() || v.IsNull() ? 0.0 : vb::CDate(v).serial; };
    // The limits are cut to whole days, so a start of 45000.6 lets in the whole of day 45000.
    // Without dates the range runs from day 0 to the end of the year 9999.
    const double first = bUseDates ? std::floor(asDay(dtmFrom)) : 0.0;
    const double last = bUseDates ? std::floor(asDay(dtmTo)) : vb::DateSerial(9999, 12, 31).serial;
    CReportsGridWrapper& wrapper = GridWrapper(QStringLiteral("ulvflexReport"));
    wrapper.NoHighlight(true);
    const bool wasDrawing = grid.Redraw();
    grid.Redraw(false);
    grid.Clear();
    grid.FixedCols(0);
    grid.MergeCells(2);

    auto inPeriod = [first, last](const jet::ado::Recordset& rs) {
        // A service without a date counts as day 0, which lies inside the range when no dates are
        // used.
        const double day = vb::CDbl(vb::Nz(rs.Fields("EventDateSort").Value(), 0.0));
        return day >= first && day <= last;
    };
    long services = 0;
    if (hasRows(rsServes))
        for (rsServes->MoveFirst(); !rsServes->EOF_(); rsServes->MoveNext())
            if (isService(*rsServes) && inPeriod(*rsServes)) ++services;

    // Shared by the empty and the filled grid. Both set their rows before calling it, as it writes
    // to row 0.
    auto headings = [&] {
        grid.Cols(kCols);
        struct Heading {
            const char* key;
            long width;
            QString text;
            long alignment;
        } const list[] = {
            {"LSIDNo", 0, QStringLiteral("LSIDNo"), -1},
            {"LSMgtCode", 700, QStringLiteral("Code"), forms::flexAlignLeftCenter},
            {"Date", 800, QStringLiteral("Date"), forms::flexAlignCenterCenter},
            {"LactNo", bDetailed ? 800 : 0, QStringLiteral("Lact No"), forms::flexAlignRightCenter},
            {"DiM", bDetailed ? 800 : 0, sLactRange == QLatin1String("0") ? QStringLiteral("Age") : QStringLiteral("DiM"),
             forms::flexAlignRightCenter},
            {"DPS", bDetailed ? 800 : 0, QStringLiteral("DPS"), forms::flexAlignRightCenter},
            {"NoSrvs", bDetailed ? 400 : 0, QStringLiteral("Srvs"), forms::flexAlignRightCenter},
        };
        for (const Heading& h : list) {
            const long c = col(h.key);
            grid.ColWidth(c, h.width);
            grid.TextMatrix(0, c, h.text);
            if (h.alignment >= 0) {
                grid.Row(0);
                grid.Col(c);
                grid.CellAlignment(h.alignment);
            }
        }
        for (long c = kFirstChartCol; c <= kLastChartCol; ++c) {
            grid.ColWidth(c, 120);
            // The chart headings hold the same single space because merging joins neighbouring
            // cells of equal text.
            grid.TextMatrix(0, c, QStringLiteral(" "));
        }
        // The blank chart headings show as one band.
        grid.MergeRow(0, true);
    };

    if (services == 0) {
        wrapper.ResetStoredState();
        grid.Rows(2);
        grid.FixedRows(1);
        headings();
        // The same text goes in every column so that merging the row shows it once across the
        // grid.
        for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(1, c, QStringLiteral("No Services Found"));
        const long fill = grid.FillStyle();
        grid.FillStyle(forms::flexFillRepeat);
        grid.Row(1);
        grid.Col(0);
        grid.RowSel(1);
        grid.ColSel(grid.Cols() - 1);
        grid.CellAlignment(forms::flexAlignLeftCenter);
        grid.FillStyle(fill);
        grid.MergeRow(1, true);
    } else {
        grid.Rows(services + 1);
        grid.FixedRows(1);
        headings();
        // With 81 columns the middle is column 40: 33 steps to the left edge and 40 to the right
        // one.
        long position = kCols / 2;
        const long middle = position;
        grid.FixedCols(kFirstChartCol);
        grid.Row(1);
        // CellLeft and CellTop below refer to the current cell, so the middle column must be
        // selected before the marker is placed.
        grid.Col(position);
        // The height is set ahead of the marker, whose own height is worked out from it.
        if (m_msgReport) grid.Height(m_msgReport->Height());
        // The marker over the middle column, in the coordinates of what holds
        // it: the form's, or the grid's own holder's where it sits beside the
        // grid.
        forms::Control* marker = WorkingControl(QStringLiteral("picSplitter"));
        if (marker) {
            const forms::Control* view = WorkingControl(QStringLiteral("fraRptView"));
            const forms::Control* holder = WorkingControl(QStringLiteral("fraRptGridHolder"));
            const bool besideGrid = holder && marker->Container() == holder;
            const double left = besideGrid ? 0 : (view ? view->Left() : 0);
            const double top = besideGrid ? 0 : (view ? view->Top() : 0) + (holder ? holder->Top() : 0);
            // Centres the marker on the column: for a column 120 wide and a marker 30 wide it
            // starts 60 - 15 = 45 from the cell's left edge.
            marker->Left(left + grid.Left() + grid.CellLeft() + grid.ColWidth(position) / 2.0 - marker->Width() / 2.0);
            marker->Top(top + grid.Top() + grid.CellTop());
            marker->Height(grid.Height() - grid.CellTop());
        }
        // The detailed columns add 2800 to the width, 13180 against 10380, so the detailed view
        // gets a horizontal scroll bar as well.
        grid.ScrollBars(bDetailed ? 3 : 2);

        // The first service of the recordset (whatever its date) sets off the walk.
        rsServes->MoveFirst();
        while (!rsServes->EOF_() && !isService(*rsServes)) rsServes->MoveNext();
        // Steps against the direction the first service is about to take, so that its own step
        // brings it back to the middle. A failed, cancelled one goes from 40 to 41 and back to 40.
        // If that service is of unknown outcome or outside the period, the offset of one column
        // stays.
        if (!rsServes->EOF_()) position += vb::CBool(rsServes->Fields("Cancelled").Value()) ? 1 : -1;

        long wraps = 0;
        long row = 0;
        for (; !rsServes->EOF_(); rsServes->MoveNext()) {
            const jet::ado::Recordset& rs = *rsServes;
            // The same two tests as in the count. A wider test here would write past the last row.
            if (!isService(rs) || !inPeriod(rs)) continue;
            ++row;
            const long lactNo = vb::CLng(vb::Nz(rs.Fields("LactNo").Value(), 0));
            const long srvNo = vb::CLng(vb::Nz(rs.Fields("SrvNo").Value(), 0));
            grid.TextMatrix(row, col("LSIDNo"), vb::NzStr(rs.Fields("LSIDNo").Value()));
            grid.TextMatrix(row, col("LSMgtCode"), vb::NzStr(rs.Fields("LineNo").Value()));
            grid.TextMatrix(row, col("Date"), vb::NzStr(rs.Fields("EventDate").Value()));
            grid.TextMatrix(row, col("LactNo"), vb::NzStr(rs.Fields("LactNo").Value()));
            // An animal without a lactation has no calving to count from, so her age in days is
            // shown instead.
            grid.TextMatrix(row, col("DiM"), vb::NzStr(rs.Fields(lactNo == 0 ? "AgeDays" : "DaysFromCalve").Value()));
            grid.TextMatrix(row, col("DPS"), srvNo > 1 ? vb::NzStr(rs.Fields("DaysPrevSrvCalve").Value()) : QString());
            grid.TextMatrix(row, col("NoSrvs"), vb::NzStr(rs.Fields("SrvNo").Value()));
            grid.MergeRow(row, false);

            const QString success = vb::NzStr(rs.Fields("ServiceSuccess").Value());
            // Failure alone isn't enough for a step to the left: a service marked F but not
            // cancelled steps right and is coloured green.
            const bool failedCancelled =
                success == QLatin1String("F") && vb::CBool(vb::Nz(rs.Fields("Cancelled").Value(), false));
            // An unknown outcome (U) leaves the position alone, so its cell sits under the one
            // before it.
            if (failedCancelled) --position;
            else if (success != QLatin1String("U")) ++position;
            bool wrapped = false;
            // The 34th step left of the middle, to column 6, or the 41st step right of it, to
            // column 81, puts the walk back at column 40. The counter goes down for the left edge
            // and up for the right one.
            if (position < kFirstChartCol) {
                position = middle;
                --wraps;
                wrapped = true;
            } else if (position > kLastChartCol) {
                position = middle;
                ++wraps;
                wrapped = true;
            }
            // The colours hold red in the low byte: red for a failed, cancelled service, blue for
            // an unknown outcome, green otherwise.
            grid.setCellBackColor(row, position, failedCancelled ? 255 : success == QLatin1String("U") ? 0xFF0000 : 0xFF00);
            if (wrapped) {
                const QString counter = wraps == 0 ? QString() : QString::number(wraps);
                // The counter is repeated in the three columns right of the middle, 41 to 43, and
                // merging the row joins them into one readable cell. When the wraps cancel out to
                // 0 it is left blank.
                for (long c = position + 1; c <= position + 3 && c < grid.Cols(); ++c) grid.TextMatrix(row, c, counter);
                grid.MergeRow(row, true);
            }
        }

        // The animal number column in the normal text colour, centred.
        const long fill = grid.FillStyle();
        // With this fill style a cell setting applies to the whole selection. The earlier style is
        // put back once the column is done.
        grid.FillStyle(forms::flexFillRepeat);
        grid.Row(1);
        grid.Col(0);
        grid.RowSel(grid.Rows() - 1);
        grid.ColSel(0);
        grid.CellForeColor(forms::vbButtonText);
        grid.CellFontUnderline(false);
        grid.CellAlignment(forms::flexAlignCenterCenter);
        if (marker) {
            marker->Visible(true);
            marker->ZOrder(0);
        }
        if (ulvanimals::pf) ulvanimals::pf->DoCellAlignment(grid, col("LSMgtCode"), col("Date"));
        grid.FillStyle(fill);
    }

    grid.Redraw(wasDrawing);
    // Sorting by a column would break up the walk, which reads from one row to the next.
    wrapper.AllowSort(false);
    if (forms::Control* chart = WorkingControl(QStringLiteral("graReport"))) chart->Visible(false);
    if (m_msgReport) m_msgReport->Visible(false);
    grid.Visible(true);
}
