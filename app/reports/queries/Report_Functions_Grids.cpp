// Grid layouts of the stock and VAT screens: the stock item chooser with its
// group headings, and the VAT transactions with subtotals by group.
#include "app/reports/queries/Report_Functions.h"
#include "platform/forms/Colors.h"

#include "app/Globals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Format.h"

namespace Report_Functions {

namespace {

constexpr long kGreyText = 0x80000011;     // the system colour of grey text

// Formats the cells of a row from column c1 to c2.
void Style(forms::FlexGrid& g, long row, long c1, long c2, bool bold, bool underline = false, long colour = -1)
{
    // The range must be set before the fill style: moving Row and Col collapses the selection to
    // one cell, so RowSel and ColSel come after them. Under flexFillRepeat each cell property then
    // goes to the whole selection, and flexFillSingle is put back so that later cell writes, such
    // as the CellAlignment loop of FormatVATGrid, touch one cell only.
    g.Row(row);
    g.Col(c1);
    g.RowSel(row);
    g.ColSel(c2);
    g.FillStyle(forms::flexFillRepeat);
    if (bold) g.CellFontBold(true);
    if (underline) g.CellFontUnderline(true);
    if (colour != -1) g.CellForeColor(colour);
    g.FillStyle(forms::flexFillSingle);
}

// A new row at index with the text in the columns given.
void InsertRow(forms::FlexGrid& g, long index, const std::vector<std::pair<long, QString>>& cells)
{
    // An index at or past the end appends and is pulled back to the row AddItem is about to make:
    // with 7 rows, index 9 fills row 7. Otherwise the row now at index, and those below it, move
    // down by one.
    if (index >= g.Rows()) {
        index = g.Rows();
        g.AddItem(QString());
    } else {
        g.AddItem(QString(), index);
    }
    for (const auto& [c, t] : cells) g.TextMatrix(index, c, t);
}

} // namespace

// Works in two passes: the first inserts heading rows wherever the group text changes, the second
// greys and tags the item rows. Rows must arrive ordered by group, since a group that comes back
// later gets a second heading.
void FormatStockItemGrid(forms::FlexGrid& grid, const QString& strLSType, bool blnShowUserRef, bool blnTagColumns,
                         const vb::Dictionary* dicChosen, std::shared_ptr<vb::Dictionary>& dicColumnsOut,
                         bool blnPurchaseEvents)
{
    // The two tag columns push all the others right, so cFixed is 9 without them and 11 with them.
    // Callers find the shifted numbers through dicColumnsOut.
    const long o = blnTagColumns ? 2 : 0;
    const long cType = o, cNo = o + 1, cHeading = o + 2, cDesc = o + 3, cUserRef = o + 4, cOther = o + 5,
               cGroup = o + 6, cFixed = o + 9;
    dicColumnsOut = std::make_shared<vb::Dictionary>();
    if (blnTagColumns) {
        dicColumnsOut->Add(QStringLiteral("Tag"), std::int32_t(0));
        dicColumnsOut->Add(QStringLiteral("TagText"), std::int32_t(1));
    }
    for (const auto& [name, col] : std::initializer_list<std::pair<const char*, long>>{
             {"DSIDType", cType}, {"DSIDNo", cNo}, {"Heading", cHeading}, {"DSDesc", cDesc}, {"DSUserRef", cUserRef},
             {"OtherStart", cOther}, {"SLGDesc", cGroup}, {"DSFixed", cFixed}})
        dicColumnsOut->Add(QString::fromLatin1(name), std::int32_t(col));

    grid.Redraw(false);
    if (grid.Cols() <= cFixed) grid.Cols(cFixed + 1);
    if (blnTagColumns) {
        grid.TextMatrix(0, 0, QStringLiteral("Tag"));
        grid.ColWidth(0, 500);
        grid.ColWidth(1, 0);
    }
    grid.ColWidth(cType, 0);
    grid.ColWidth(cNo, 0);
    grid.ColWidth(cHeading, 500);
    grid.TextMatrix(0, cHeading, QStringLiteral("Event"));
    // Same text as the heading column, so that the two cells merge in the merged row 0.
    grid.TextMatrix(0, cDesc, QStringLiteral("Event"));
    grid.TextMatrix(0, cUserRef, QStringLiteral("User Ref."));
    grid.ColWidth(cUserRef, blnShowUserRef && !blnTagColumns ? 850 : 0);
    // These columns are hidden but still read below: the group text and the fixed code come from
    // them.
    for (long c = cOther; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.MergeRow(0, true);

    // Group headings.
    QString previous;
    bool revenues = false;
    // Rows() is read afresh on each turn because the loop inserts rows. With one fixed row and
    // groups A, A, B, heading A lands on row 1 with its items on 2 and 3, and heading B on row 4
    // with its item on 5.
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        const QString group = grid.TextMatrix(r, cGroup);
        if (r != grid.FixedRows() && group == previous) continue;
        previous = group;
        QString heading = group;
        if (heading.contains(QLatin1String("Livestock "))) heading = heading.mid(10);
        else if (heading.contains(QLatin1String("Arable "))) heading = heading.mid(7);
        // Tested only where a group starts, and before any insertion, while r is still the item
        // row. The ++r at the end of the block returns to that item, so the group's own heading
        // goes in beneath "REVENUES".
        if (!revenues && grid.TextMatrix(r, cType).trimmed() == QLatin1String("ZR")) {
            revenues = true;
            InsertRow(grid, r, {{cHeading, QStringLiteral("REVENUES")}, {cDesc, QStringLiteral("REVENUES")}});
            grid.MergeRow(r, true);
            // Row data 5 marks a heading row; the second pass skips rows that carry it.
            grid.RowData(r, 5);
            Style(grid, r, cHeading, cDesc, true, true, forms::vbBlue);
            ++r;
        }
        InsertRow(grid, r, {{cHeading, heading}, {cDesc, heading}});
        grid.MergeRow(r, true);
        grid.RowData(r, 5);
        Style(grid, r, cHeading, cDesc, true);
        ++r;   // the item row the heading stands over
    }

    // Items the livestock type cannot use, and those already chosen.
    for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (grid.RowData(r) == 5) continue;
        if (!IsItemUsableForLSType(grid.TextMatrix(r, cType).trimmed(), grid.TextMatrix(r, cFixed).trimmed(), strLSType,
                                   false, blnPurchaseEvents, false)) {
            // Emptying the number also keeps the row from being tagged "Y" below, even when the
            // item is in dicChosen.
            grid.TextMatrix(r, cNo, QString());
            Style(grid, r, 1, grid.Cols() - 1, false, false, kGreyText);
            grid.RowData(r, -1);
        }
        if (blnTagColumns && dicChosen) {
            // The number is looked up both as text and as a 32-bit integer, and a match on either
            // counts.
            const QString no = grid.TextMatrix(r, cNo).trimmed();
            if (!no.isEmpty() && (dicChosen->Exists(vb::Variant(no)) ||
                                  dicChosen->Exists(vb::Variant(std::int32_t(no.toLong())))))
                grid.TextMatrix(r, 1, QStringLiteral("Y"));
        }
    }
    xavora::pf->CalcFinalColWidth(grid, static_cast<std::int32_t>(cDesc));
    grid.Redraw(true);
}

// Goes down the rows once, summing until the key in column 0 changes, then closes the group with a
// subtotal and opens the next. Rows must already be ordered by that key.
void FormatVATGrid(forms::FlexGrid& grid, forms::FlexGrid* grid2, bool blnUseSecond, const QString& strMode,
                   const QString& strPeriod)
{
    forms::FlexGrid& g = blnUseSecond && grid2 ? *grid2 : grid;
    const bool vat = strMode == QLatin1String("VAT"), vnc = strMode == QLatin1String("VNC");
    const long minCols = vat ? 11 : 12;
    if (g.Cols() < minCols) g.Cols(minCols);
    // Every width is zeroed first and only the titled columns get one back, so columns 0 and 1
    // stay hidden while still supplying the group key and title.
    for (long c = 0; c < g.Cols(); ++c) g.ColWidth(c, 0);
    const QString symbol = xavora::g->g_strCurSymbol.trimmed();
    const struct {
        long col;
        QString title;
        long width;
        long align;
    } heads[] = {{2, QStringLiteral("-"), 350, forms::flexAlignLeftCenter},
                 {3, QStringLiteral("#ID"), 750, forms::flexAlignRightCenter},
                 {4, QStringLiteral("Date"), 1000, forms::flexAlignCenterCenter},
                 {5, QStringLiteral("Ref."), vat ? 850 : 1200, forms::flexAlignRightCenter},
                 {6, QStringLiteral("Net ") + symbol, 1100, forms::flexAlignRightCenter},
                 {7, QStringLiteral("VAT ") + symbol, 1100, forms::flexAlignRightCenter},
                 {8, QStringLiteral("Gross ") + symbol, 1200, forms::flexAlignRightCenter},
                 {9, QStringLiteral("Description"), 2450, forms::flexAlignLeftCenter},
                 {10, QStringLiteral("Customer/Supplier"), 1800, forms::flexAlignLeftCenter},
                 {11, QStringLiteral("Paid"), 1000, forms::flexAlignLeftCenter}};
    for (const auto& h : heads) {
        if (vat && h.col == 11) continue;
        g.TextMatrix(0, h.col, h.title);
        g.ColWidth(h.col, h.width);
        g.ColAlignmentFixed(h.col, h.align);
        g.ColAlignment(h.col, h.align);
    }
    g.MergeRow(0, true);
    // A placeholder row is not a transaction: the headings are laid out, but no group or subtotal
    // is built on it.
    if (blnUseSecond && g.Rows() > 1 &&
        (g.TextMatrix(1, 0) == QLatin1String("Searching...") || g.TextMatrix(1, 0) == QLatin1String("No Records Found...")))
        return;

    const QString money = xavora::g->strCurFormat.isEmpty() ? QStringLiteral("0.00") : xavora::g->strCurFormat;
    auto amount = [&](double v) { return vb::Format(vb::Variant(v), money); };
    const long last = g.Cols() - 1;
    double net = 0, vatSum = 0, gross = 0, notClaimed = 0;
    QString key;
    bool anyGroup = false;
    // Puts the subtotal at the given row and a blank row after it, then returns where the row
    // formerly there now stands: called with 4, it fills 4 and 5 and returns 6.
    auto subtotal = [&](long at) {
        std::vector<std::pair<long, QString>> cells{{7, amount(vatSum)}};
        if (!vnc) {
            cells.emplace_back(6, amount(net));
            cells.emplace_back(8, amount(gross));
        }
        InsertRow(g, at, cells);
        g.RowData(at, 2);
        Style(g, at, 6, 8, false, true, forms::vbBlue);
        InsertRow(g, at + 1, {});
        return at + 2;
    };
    long r = g.FixedRows();
    while (r < g.Rows()) {
        QString k = g.TextMatrix(r, 0);
        while (k.endsWith(QLatin1Char(' '))) k.chop(1);
        // anyGroup lets the first row open a group even when its key is empty, as key itself
        // starts out empty.
        if (!anyGroup || k != key) {
            // The subtotal must be written before the sums are cleared. notClaimed is not cleared,
            // as it runs across all groups.
            if (anyGroup) r = subtotal(r);
            net = vatSum = gross = 0;
            key = k;
            anyGroup = true;
            // Read before the insertion, while r is still the group's first transaction. The same
            // title goes into each column from 2 on so that the heading merges into one cell.
            const QString title = k + QStringLiteral(" - ") + g.TextMatrix(r, 1);
            std::vector<std::pair<long, QString>> cells;
            for (long c = 2; c <= std::min(11L, last); ++c) cells.emplace_back(c, title);
            InsertRow(g, r, cells);
            g.MergeRow(r, true);
            g.RowData(r, 5);
            Style(g, r, 2, std::min(11L, last), true);
            for (long c = 2; c <= std::min(11L, last); ++c) {
                g.Row(r);
                g.Col(c);
                g.CellAlignment(forms::flexAlignLeftCenter);
            }
            ++r;
        }
        // Val stops at the first character that cannot belong to a number, so "1,234.50" would
        // count as 1 if the commas stayed.
        const double n = vb::Val(QString(g.TextMatrix(r, 6)).remove(QLatin1Char(',')));
        const double v = vb::Val(QString(g.TextMatrix(r, 7)).remove(QLatin1Char(',')));
        const double t = vb::Val(QString(g.TextMatrix(r, 8)).remove(QLatin1Char(',')));
        net += n;
        vatSum += v;
        gross += t;
        // Groups whose key starts with R count against the rest: VAT of 100 elsewhere and 30 in an
        // R group leaves 70.
        notClaimed += key.startsWith(QLatin1Char('R')) ? -v : v;
        ++r;
    }
    if (anyGroup) {
        // The loop closes a group only when another follows, so the last one is closed here, at
        // the end of the grid.
        r = subtotal(g.Rows());
        if (vnc) {
            const QString text = QStringLiteral("VAT Not Claimed on ") + strPeriod;
            const long at = g.Rows();
            // Column 6 stays empty, which keeps the merged text of columns 2 to 5 apart from the
            // amount in 7.
            InsertRow(g, at, {{2, text}, {3, text}, {4, text}, {5, text}, {7, amount(notClaimed)}});
            g.MergeRow(at, true);
            g.RowData(at, 5);
            Style(g, at, 2, 7, true, true, forms::vbBlue);
        }
    }
    if (g.Rows() > g.FixedRows()) g.Row(g.FixedRows());
    g.Col(0);
}

} // namespace Report_Functions
