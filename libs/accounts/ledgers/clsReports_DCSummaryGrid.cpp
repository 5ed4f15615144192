// The summary form of the debtors and creditors list: one line per customer
// or supplier and group with the number of invoices and the amount due, a
// subtotal per group with ledger invoices, and a total per run of one side.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QStringList>
#include <vector>

namespace {

// Condenses the report recordset into one line per customer within each group. Rows are gathered
// into a customer line, which on writing passes its amount to a group subtotal and a side total; a
// change of group closes the customer first, then the subtotal, and the side total if the side
// changes too. Only neighbouring rows are compared, so the recordset must be grouped by RecType,
// Final InvType and PrePaid, then by NAID. The grid's earlier rows are dropped, not read.
constexpr long kSummaryBlue = 16711680;

// A working row of the summary grid; NoLines (4), DUE (5) and Due£Sort (6)
// start at 0.
struct SummaryGridLine {
    std::vector<vb::Variant> cells;
    SummaryGridLine() { fresh(); }
    // Clears the caption as well, so a total line has to be given its caption again before its
    // next use.
    void fresh()
    {
        cells.assign(7, vb::Variant(QString()));
        cells[4] = cells[5] = cells[6] = vb::Variant(0);
    }
    QString joined() const
    {
        QStringList parts;
        for (const vb::Variant& v : cells) parts << vb::CStr(v);
        return parts.join(QLatin1Char('\t'));
    }
    // The running sum lives in the hidden sort column 6; column 5 only receives its text when the
    // line is written.
    vb::Currency due() const { return vb::CCur(cells[6]); }
    void addDue(vb::Currency v) { cells[6] = vb::Variant(due() + v); }
};

// A null or empty flag counts as not pre-paid.
bool summaryGridTrue(const vb::Variant& v) { return !v.IsNull() && !v.IsEmpty() && vb::CBool(v); }

} // namespace

std::shared_ptr<vb::Dictionary> clsReports::FormatDCSummaryGrid(const vb::Date& /*dtpSelDFrom*/)
{
    restartColumnMap({"NAID", "RecType", "NABusName", "NABusNameSort", "NoLines", "DUE", "Due£Sort"});
    SummaryGridLine customer, subtotal, sideTotal;

    forms::FlexGrid& grid = reportGrid();
    grid.Redraw(false);
    grid.ScrollBars(3);
    grid.Cols(dicDef().Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    // Makes sure that a row is left below the heading row before that row is fixed.
    if (grid.Rows() < 2) grid.Rows(2);
    grid.FixedRows(1);
    grid.MergeRow(0, false);
    grid.Row(0);
    auto heading = [&grid](long c, long width, const QString& text, long alignment) {
        grid.Col(c);
        grid.ColWidth(c, width);
        grid.Text(text);
        grid.CellAlignment(alignment);
    };
    heading(1, m_blnIncludeLedger ? 300 : 0, QStringLiteral("T"), 4);
    heading(2, 4430, QStringLiteral("Business Name"), 1);
    heading(4, 920, QStringLiteral("No Inv."), 4);
    heading(5, 1325, QStringLiteral("Due ") + G().g_strCurSymbol.trimmed(), 7);
    // Cuts the grid down to one empty row, which is removed after the lines have been appended
    // below it.
    grid.Rows(grid.FixedRows() + 1);

    // Tells writeSubtotal that the open group is pre-paid. Such a group's side total carries the
    // same caption, so a subtotal would only repeat it.
    bool prePaidOpen = false;
    // Has to run before either total is written, since this is where they receive the customer's
    // amount.
    auto writeCustomer = [&] {
        customer.cells[5] = vb::Variant(moneyText(customer.due()));
        grid.AddItem(customer.joined());
        const long row = grid.Rows() - 1;
        grid.RowData(row, 0);
        grid.MergeRow(row, false);
        grid.Row(row);
        for (auto [c, a] : {std::pair<long, long>{2, 1}, {4, 4}, {5, 7}}) {
            grid.Col(c);
            grid.CellAlignment(a);
        }
        subtotal.addDue(customer.due());
        sideTotal.addDue(customer.due());
        customer.fresh();
    };
    auto writeTotal = [&](SummaryGridLine& line, bool underline) {
        // Copying the caption over the sort name and the count gives three equal neighbours, which
        // the merged row shows as one cell. The count of a total line is thus never shown.
        line.cells[3] = line.cells[4] = line.cells[2];
        line.cells[5] = vb::Variant(moneyText(line.due()));
        grid.AddItem(line.joined());
        const long row = grid.Rows() - 1;
        grid.RowData(row, 1);
        selectWholeLine(grid, row);
        lineLook(grid, 7, true, underline, kSummaryBlue);
        grid.MergeRow(row, true);
        line.fresh();
    };
    // When no subtotal is written the sum is still emptied, so the next group starts from 0.
    auto writeSubtotal = [&] {
        if (m_blnIncludeLedger && !prePaidOpen) {
            writeTotal(subtotal, false);
        } else {
            subtotal.fresh();
        }
        prePaidOpen = false;
    };

    jet::ado::Recordset& rs = reportData();
    if (rs.RecordCount() != 0) {
        QString previousKey, previousSide;
        std::int32_t previousCustomer = 0;
        rs.MoveFirst();
        while (!rs.EOF_()) {
            const QString recType = vb::NzStr(rs.Fields("RecType").Value());
            const QString finalType = vb::NzStr(rs.Fields("Final InvType").Value());
            const vb::Variant prePaid = rs.Fields("PrePaid").Value();
            // The side leaves out RecType. Ledger debtors followed by standard debtors therefore
            // give two groups but one side, and one Total Debtors line after both.
            const QString side = finalType + (prePaid.IsNull() ? QString() : vb::CStr(prePaid));
            const QString key = recType + side;
            if (key != previousKey) {
                if (!previousKey.isEmpty()) {
                    writeCustomer();
                    writeSubtotal();
                    if (side != previousSide) writeTotal(sideTotal, true);
                    // A customer found in two groups gets a line in each, because 0 matches no
                    // open customer.
                    previousCustomer = 0;
                }
                const bool sales = finalType == QLatin1String("S");
                QString label, sideLabel;
                if (summaryGridTrue(prePaid)) {
                    label = sales ? QStringLiteral("Pre-Paid Sales") : QStringLiteral("Pre-Paid Purchases");
                    sideLabel = QStringLiteral("Total ") + label;
                    prePaidOpen = true;
                } else {
                    if (m_blnIncludeLedger)
                        label = recType == QLatin1String("L") ? QStringLiteral("Ledger ") : QStringLiteral("Standard ");
                    label += sales ? QStringLiteral("Debtors") : QStringLiteral("Creditors");
                    sideLabel = sales ? QStringLiteral("Total Debtors") : QStringLiteral("Total Creditors");
                }
                // Set for each group, though the side may go on: the caption is the same
                // throughout a side, and the sum is left alone.
                sideTotal.cells[2] = vb::Variant(sideLabel);
                subtotal.cells[2] = vb::Variant(QStringLiteral("Total ") + label);
                grid.AddItem(QString());
                const long row = grid.Rows() - 1;
                // Filled from column 0, so the heading is the same across the whole merged row.
                for (long c = 0; c < grid.Cols(); ++c) grid.TextMatrix(row, c, label);
                grid.RowData(row, 6);
                grid.MergeRow(row, true);
                selectWholeLine(grid, row);
                lineLook(grid, 1, true, true, -1, 10);
                previousKey = key;
                previousSide = side;
            }
            const std::int32_t naid = vb::CLng(rs.Fields("NAID").Value());
            if (naid != previousCustomer) {
                // Nothing is open on the first row of a group, so there is no line to write yet.
                if (previousCustomer != 0) writeCustomer();
                previousCustomer = naid;
                customer.cells[0] = vb::Variant(naid);
                customer.cells[2] = vb::Variant(vb::NzStr(rs.Fields("Customer").Value()));
                customer.cells[3] = vb::Variant(vb::NzStr(rs.Fields("NABusNameSort").Value()));
            }
            customer.cells[4] = vb::Variant(vb::CLng(customer.cells[4]) + 1);
            customer.addDue(vb::CCur(rs.Fields("Due£Sort").Value()));
            rs.MoveNext();
        }
        // At least one row was read, so a customer, a group and a side are open and still need
        // closing.
        writeCustomer();
        writeSubtotal();
        writeTotal(sideTotal, true);
        // Takes out the empty starting row. With no records it stays, as the only row below the
        // heading.
        grid.RemoveItem(grid.FixedRows());
    }
    grid.MergeRow(0, true);
    grid.Redraw(true);
    return m_dicDef;
}
