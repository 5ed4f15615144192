// The aged debtors and creditors list: one line per customer or supplier with
// the invoices and the amount due in five age bands and in total, a heading
// before each section, subtotals per section with ledger invoices, and a total
// per debtors or creditors block.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Format.h"

#include <QStringList>
#include <vector>

namespace {

// Builds the aged list straight from the report recordset in one pass. Each row is added to a
// working line for its customer; when that line is written, its amounts go into a section
// accumulator and a block accumulator, which are written at their own boundaries. Lines are closed
// in the order customer, section, block, because each feeds the next. Only neighbouring rows are
// compared, so the rows must arrive grouped by RecType, Final InvType and PrePaid, and by NAID
// within a group.
constexpr long kAgedCols = 21;
constexpr long kAgedBlue = 16711680;

// A working line of the aged list: counts and amounts in columns 3 to 20.
struct AgedLine {
    // Each band takes three columns: the count, the amount as text and the amount as a number. For
    // the oldest band these are 3, 4 and 5, for the total 18, 19 and 20. Sums are kept in the
    // third column, and the text is made from it when the line is written.
    std::vector<vb::Variant> cells;
    AgedLine() { clear(); }
    // Wipes the id and caption columns too, so a line that is used again needs them set anew.
    void clear()
    {
        cells.assign(kAgedCols, vb::Variant(QString()));
        for (long c = 3; c < kAgedCols; ++c) cells[size_t(c)] = vb::Variant(0);
    }
    QString joined() const
    {
        QStringList parts;
        for (const vb::Variant& v : cells) parts << vb::CStr(v);
        return parts.join(QLatin1Char('\t'));
    }
    vb::Currency amount(long c) const { return vb::CCur(cells[size_t(c)]); }
    void add(long c, vb::Currency v) { cells[size_t(c)] = vb::Variant(amount(c) + v); }
};

// Null and empty count as not pre-paid and do not reach the conversion.
bool agedIsTrue(const vb::Variant& v) { return !v.IsNull() && !v.IsEmpty() && vb::CBool(v); }

} // namespace

// Ages are measured against dToday, which FormatDCGrid sets to the chosen date or a year end, not
// against the clock.
std::shared_ptr<vb::Dictionary> clsReports::FormatDCAgingGrid(const vb::Date& dToday)
{
    restartColumnMap({"NAID", "NABusName", "NABusNameSort", "12MthNo", "12MthDue", "12MthDueSort", "6MthNo",
                      "6MthDue", "6MthDueSort", "3MthNo", "3MthDue", "3MthDueSort", "1MthNo", "1MthDue",
                      "1MthDueSort", "CurMthNo", "CurMthDue", "CurMthDueSort", "TotalNo", "TotalDue",
                      "TotalDueSort"});
    AgedLine customer, subtotal, blockTotal;
    const long amountCols[] = {4, 7, 10, 13, 16, 19};
    const char* bandHeadings[] = {"> 12 months", "> 6 months", "> 3 months", "> 1 months", "<= 1 month", "Total"};

    forms::FlexGrid& grid = reportGrid();
    grid.Redraw(false);
    grid.ScrollBars(3);
    grid.Cols(kAgedCols);
    // Every column starts hidden and only those given a width later are shown, which keeps the id,
    // the sort name and the numeric amounts out of sight.
    for (long c = 0; c < kAgedCols; ++c) grid.ColWidth(c, 0);
    grid.Rows(3);
    grid.FixedRows(2);
    grid.MergeRow(0, false);
    grid.MergeRow(1, false);
    // The text and alignment calls act on the current cell, so Row and Col have to be set before
    // them.
    auto heading = [&grid](long c, long width, const QString& top, const QString& second) {
        grid.ColWidth(c, width);
        grid.Row(0);
        grid.Col(c);
        grid.Text(top);
        grid.CellAlignment(4);
        grid.Row(1);
        grid.Col(c);
        grid.Text(second);
        grid.CellAlignment(4);
    };
    heading(1, 2600, QStringLiteral("Business Name"), QString());
    // Steps 0 to 5 land on the count columns 3, 6, 9, 12, 15 and 18. The amount columns get their
    // headings at the end, when their width is known.
    for (int b = 0; b < 6; ++b) heading(3 + 3 * b, 400, QString::fromUtf8(bandHeadings[b]), QStringLiteral("No."));
    // Leaves one empty row under the headings. Lines are appended after it, and it is taken out
    // once the rows have been read.
    grid.Rows(grid.FixedRows() + 1);

    Declarations& g = G();
    long widest = 0;
    // Makes the amount texts from the sums, appends the line and adds the sums to both
    // accumulators before emptying it. Counts are not carried up.
    auto writeCustomer = [&] {
        for (long c : amountCols) customer.cells[size_t(c)] = vb::Variant(moneyText(customer.amount(c + 1)));
        grid.AddItem(customer.joined());
        const long row = grid.Rows() - 1;
        grid.RowData(row, 0);
        grid.MergeRow(row, false);
        for (long c : amountCols) {
            subtotal.add(c + 1, customer.amount(c + 1));
            blockTotal.add(c + 1, customer.amount(c + 1));
        }
        customer.clear();
    };
    // Totals show no counts, so those cells are blanked. Row mark 1 is the one RemoveTotals tests
    // for; customer lines carry 0 and section headings 6.
    auto writeTotal = [&](AgedLine& line, bool underline) {
        for (long c : {3L, 6L, 9L, 12L, 15L, 18L}) line.cells[size_t(c)] = vb::Variant(QString());
        for (long c : amountCols) line.cells[size_t(c)] = vb::Variant(moneyText(line.amount(c + 1)));
        grid.AddItem(line.joined());
        const long row = grid.Rows() - 1;
        grid.RowData(row, 1);
        selectWholeLine(grid, row);
        lineLook(grid, 7, true, underline, kAgedBlue);
        grid.MergeRow(row, false);
        line.clear();
    };
    auto writeSubtotal = [&] {
        if (m_blnIncludeLedger) writeTotal(subtotal, false);
    };
    auto writeBlockTotal = [&] {
        // Must run before writeTotal, which empties the line. Column 20 is left out because the
        // total column has a fixed width.
        for (long c : {5L, 8L, 11L, 14L, 17L}) {
            const std::int32_t whole = vb::CLng(vb::Variant(blockTotal.amount(c)));
            if (whole > widest) widest = whole;
        }
        writeTotal(blockTotal, true);
    };

    jet::ado::Recordset& rs = reportData();
    const bool rowsRead = rs.RecordCount() != 0;
    if (rowsRead) {
        QString previousKey;
        std::int32_t previousCustomer = 0;
        bool stopped = false;
        rs.MoveFirst();
        while (!rs.EOF_()) {
            const QString recType = vb::NzStr(rs.Fields("RecType").Value());
            const QString finalType = vb::NzStr(rs.Fields("Final InvType").Value());
            const vb::Variant prePaid = rs.Fields("PrePaid").Value();
            const QString prePaidText = prePaid.IsNull() ? QString() : vb::CStr(prePaid);
            const QString key = recType + finalType + prePaidText;
            if (key != previousKey) {
                if (!previousKey.isEmpty()) {
                    writeCustomer();
                    writeSubtotal();
                    // Dropping the first character of the key removes RecType, which therefore has
                    // to be one character long. Going from ledger to standard debtors changes the
                    // key but not this remainder, so the block stays open.
                    if (previousKey.mid(1) != finalType + prePaidText) writeBlockTotal();
                    // Makes a customer who also appears in the next section start a new line
                    // there.
                    previousCustomer = 0;
                }
                // Pre-paid rows are not aged. The totals before them have just been written, and
                // nothing after the first one is read, so they have to come last in the recordset.
                if (agedIsTrue(prePaid)) {
                    stopped = true;
                    break;
                }
                const bool sales = finalType == QLatin1String("S");
                QString section = m_blnIncludeLedger
                                      ? (recType == QLatin1String("L") ? QStringLiteral("Ledger ") : QStringLiteral("Standard "))
                                      : QString();
                section += sales ? QStringLiteral("Debtors") : QStringLiteral("Creditors");
                // Writing a total wipes its caption, so both captions are set again for each
                // section.
                blockTotal.cells[1] = vb::Variant(sales ? QStringLiteral("Total Debtors") : QStringLiteral("Total Creditors"));
                subtotal.cells[1] = vb::Variant(QStringLiteral("Total ") + section);
                grid.AddItem(QString());
                const long row = grid.Rows() - 1;
                // The same text in each column from 1 on lets the merged row show as one heading.
                for (long c = 1; c < grid.Cols(); ++c) grid.TextMatrix(row, c, section);
                grid.RowData(row, 6);
                grid.MergeRow(row, true);
                selectWholeLine(grid, row);
                lineLook(grid, 1, true, true, -1, 10);
                previousKey = key;
            }
            const std::int32_t naid = vb::CLng(rs.Fields("NAID").Value());
            // 0 stands for no open line, so a real NAID must not be 0.
            if (naid != previousCustomer) {
                if (previousCustomer != 0) writeCustomer();
                previousCustomer = naid;
                customer.cells[0] = vb::Variant(naid);
                customer.cells[1] = vb::Variant(vb::NzStr(rs.Fields("Customer").Value()));
                customer.cells[2] = vb::Variant(vb::NzStr(rs.Fields("NABusNameSort").Value()));
            }
            const vb::Currency due = vb::CCur(rs.Fields("Due £").Value());
            customer.cells[18] = vb::Variant(vb::CLng(customer.cells[18]) + 1);
            customer.add(20, due);

            // Aged from the due date, or from the invoice date when none is recorded.
            double ageDate = vb::CDbl(rs.Fields("DueDateSort").Value());
            // A DueDate equal to g_dtmPOTranDate is how a missing due date is stored.
            if (vb::CDate(rs.Fields("DueDate").Value()).serial == vb::CDate(g.g_dtmPOTranDate).serial)
                ageDate = vb::CDbl(rs.Fields("DateSort").Value());
            // Tested from the oldest limit down, and a date on a limit falls in the younger band.
            // With dToday 30 June 2024 the one-month limit is 30 May: 29 May goes to column 12,
            // while 30 May and any later date stay in 15.
            long band = 15;
            if (ageDate < vb::DateAdd(QStringLiteral("m"), -12, dToday).serial) band = 3;
            else if (ageDate < vb::DateAdd(QStringLiteral("m"), -6, dToday).serial) band = 6;
            else if (ageDate < vb::DateAdd(QStringLiteral("m"), -3, dToday).serial) band = 9;
            else if (ageDate < vb::DateAdd(QStringLiteral("m"), -1, dToday).serial) band = 12;
            customer.cells[size_t(band)] = vb::Variant(vb::CLng(customer.cells[size_t(band)]) + 1);
            customer.add(band + 2, due);
            rs.MoveNext();
        }
        // The last group has no following row to close it. After a pre-paid stop its lines are
        // already written.
        if (!stopped) {
            writeCustomer();
            writeSubtotal();
            writeBlockTotal();
        }
        // The empty starting row is still the first one below the headings.
        grid.RemoveItem(grid.FixedRows());
    }
    if (grid.Rows() > grid.FixedRows()) {
        for (long c : {3L, 6L, 9L, 12L, 15L, 18L, 4L, 7L, 10L, 13L, 16L, 19L}) {
            grid.Row(grid.FixedRows());
            grid.Col(c);
            grid.RowSel(grid.Rows() - 1);
            grid.ColSel(c);
            // Count columns divide by 3 and are centred; amount texts are aligned right.
            grid.CellAlignment(c % 3 == 0 ? 4 : 7);
        }
    }

    // Sized by the digits of the largest band total: 12345 has five, giving (5 + 2) * 100 + 250 =
    // 950.
    const long bandWidth = (QString::number(widest).size() + 2) * 100 + 250;
    for (long c : amountCols) {
        grid.ColWidth(c, c == 19 ? 1200 : bandWidth);
        grid.Row(0);
        grid.Col(c);
        // Repeats the band name from the count column, so that merging row 0 below joins the two
        // cells into one heading.
        grid.Text(grid.TextMatrix(0, c - 1));
        grid.CellAlignment(4);
        grid.Row(1);
        grid.Col(c);
        grid.Text(QString::fromUtf8("£ Due"));
        grid.CellAlignment(7);
    }
    grid.MergeRow(0, true);
    grid.MergeRow(1, true);
    grid.Redraw(true);
    return m_dicDef;
}
