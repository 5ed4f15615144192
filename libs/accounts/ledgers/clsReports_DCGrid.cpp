// The debtors and creditors report: hands the aged and summary forms to their
// grids, or lays out the detailed list over the invoice summary lines the
// caller has loaded into the grid, with section headings, customer name and
// subtotal lines, section subtotals and block totals.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QStringList>

namespace {

// Chooses between three layouts from two check boxes and builds the detailed one in place. There
// the invoice rows are already in the grid, and one cursor walks down them, inserting headings,
// name lines and totals at its own position and stepping past each to return to the invoice it was
// on. Each invoice feeds three running sums, for customer, section and block, and the helper that
// writes a sum also empties it. The helpers share the cursor, sums and captions, and have to run
// from the inside out: customer, section, block.
constexpr long kDCGridBlue = 16711680;

// A line of one text per column, tab-joined.
QString dcGridLine(const QStringList& cells) { return cells.join(QLatin1Char('\t')); }

} // namespace

// With blnSetUp set, the detailed layout stops after its column headings and looks at no invoice
// row. The aged and summary layouts are chosen before that test and ignore the flag.
std::shared_ptr<vb::Dictionary> clsReports::FormatDCGrid(const vb::Date& dtpSelDFrom, bool blnSetUp)
{
    // DC reports at the date passed in, DCYE at this year end, and any other report code at the
    // last one.
    const vb::Date reportDate = m_strRpt == QLatin1String("DC")     ? dtpSelDFrom
                                : m_strRpt == QLatin1String("DCYE") ? m_dtmThisYE
                                                                    : m_dtmLastYE;
    forms::CheckBox& hideZeros = workingCheckBox(QStringLiteral("chkHideZeros"));
    // The aged layout takes precedence. It ticks and locks the hide box, which the other two
    // layouts unlock again.
    if (workingCheckBox(QStringLiteral("chkUseDate")).Value() == 1) {
        hideZeros.Enabled(false);
        hideZeros.Value(1);
        m_dicDef = FormatDCAgingGrid(reportDate);
        return m_dicDef;
    }
    if (hideZeros.Value() == 1) {
        hideZeros.Enabled(true);
        m_dicDef = FormatDCSummaryGrid(reportDate);
        return m_dicDef;
    }
    hideZeros.Enabled(true);
    // A ticked box has already returned above, so only two forms are left: 0 shows names and
    // invoice details, 2 the shorter form.
    const int hide = hideZeros.Value();   // 0 unticked, 2 grey

    // This order has to match the order in which the rows were loaded, because type, customer and
    // amount are read back from the cells through these positions.
    restartColumnMap({"NAID", "RecType", "InvID", "NABusName", "NABusNameSort", "InvDate", "InvDateSort", "InvRef",
                      "FirstInvType", "FinalInvType", "TypeText", "NETP", "VATP", "InitInvNET", "InitInvVAT", "NET",
                      "VAT", "VATLow", "VATHigh", "VATClaimed", "GROSS", "Paid", "NoLines", "NoPLines", "DueDate",
                      "DueDateSort", "PayP", "PayTot", "Tag", "TagText", "DUE", "Due£Sort", "PRCreated", "PrePaid",
                      "NetSort", "VATSort", "GrossSort", "Sort", "SubSort1", "SubSort2", "BACSInd", "HeaderInd"});
    const long cRecType = col("RecType"), cInvID = col("InvID"), cInvDate = col("InvDate"), cInvRef = col("InvRef"),
               cNoLines = col("NoLines"), cDueDate = col("DueDate"), cDue = col("DUE"), cGross = col("GROSS"),
               cNAID = col("NAID"), cName = col("NABusName"), cFinal = col("FinalInvType"),
               cPrePaid = col("PrePaid"), cHeader = col("HeaderInd");

    forms::FlexGrid& grid = reportGrid();
    grid.Redraw(false);
    // The row count is raised first so that a row remains below the fixed heading row.
    if (grid.Rows() < 2) grid.Rows(2);
    grid.FixedRows(1);
    grid.Cols(dicDef().Count());
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.MergeRow(0, false);
    grid.Row(0);
    auto heading = [&grid](long c, long width, const QString& text, long alignment) {
        grid.Col(c);
        grid.ColWidth(c, width);
        grid.Text(text);
        grid.CellAlignment(alignment);
    };
    heading(cRecType, m_blnIncludeLedger ? 300 : 0, QStringLiteral("T"), 4);
    if (hide != 0 && hide != 1)
        heading(cInvID, 4430, QStringLiteral("Business Name"), 1);
    else
        heading(cInvID, 850, QStringLiteral("1st #No"), 7);
    // The date and reference columns get width 0 in the short form, but their cells keep their
    // values and are still read below.
    const bool detailColumns = hide == 0;
    heading(cInvDate, detailColumns ? 1150 : 0, QStringLiteral("Inv Date"), 1);
    heading(cInvRef, detailColumns ? 1280 : 0, QStringLiteral("Inv Ref"), 1);
    heading(cNoLines, 920, QStringLiteral("No Lines"), 4);
    heading(cDueDate, detailColumns ? 1150 : 0, QStringLiteral("Due Date"), 1);
    heading(cDue, 1325, QStringLiteral("Due ") + G().g_strCurSymbol.trimmed(), 7);
    if (blnSetUp) return m_dicDef;

    if (!DAO().ADORecordsExistNew(m_rsRptData)) {
        grid.Enabled(false);
        grid.MergeRow(0, true);
        grid.Redraw(true);
        return m_dicDef;
    }
    grid.Enabled(true);
    // Row and Col fix the start of the block before RowSel and ColSel stretch it to the last row.
    auto alignColumn = [&grid](long c, long alignment) {
        grid.Col(c);
        grid.Row(grid.FixedRows());
        grid.ColSel(c);
        grid.RowSel(grid.Rows() - 1);
        grid.CellAlignment(alignment);
    };
    if (grid.Rows() > grid.FixedRows()) {
        if (m_blnIncludeLedger) alignColumn(cRecType, 4);
        alignColumn(cInvDate, 4);
        alignColumn(cGross, 7);
        alignColumn(cNoLines, 4);
        alignColumn(cDueDate, 4);
        alignColumn(cDue, 7);
    }

    // The first column shown: captions spread from there to the last column.
    long firstShown = grid.Cols();
    // This is the RecType column when ledger invoices are included, otherwise InvID, since RecType
    // then has width 0.
    for (long c = 0; c < grid.Cols(); ++c)
        if (grid.ColWidth(c) > 0) {
            firstShown = c;
            break;
        }
    // Repeats the text in every column from the first visible one, so the merged row reads as one
    // caption. The H goes into the hidden HeaderInd column and marks the line as a heading.
    auto spreadLine = [&](const QString& text, bool headerMark) {
        QStringList cells;
        for (long c = 0; c < grid.Cols(); ++c)
            cells << (headerMark && c == cHeader ? QStringLiteral("H") : c >= firstShown ? text : QString());
        return dcGridLine(cells);
    };
    // The caption fills InvID to DueDate, which merge into one cell, and the amount stands alone
    // under DUE.
    auto totalLine = [&](const QString& caption, vb::Currency amount) {
        QStringList cells;
        for (long c = 0; c < grid.Cols(); ++c)
            cells << (c >= cInvID && c <= cDueDate ? caption : c == cDue ? moneyText(amount) : QString());
        return dcGridLine(cells);
    };

    QString previousKey, previousMarker;
    QString sectionHeading, sectionSubtotal, blockCaption;
    std::int32_t currentCustomer = 0;
    QString customerName;
    long customerCount = 0;
    vb::Currency blockDue, sectionDue, customerDue;
    bool firstCustomer = false;
    // The row being looked at. A line inserted here pushes the current invoice down one, and
    // adding 1 brings the cursor back to it.
    long i = grid.FixedRows();

    // Runs while the cursor is on the customer's first invoice, so the name line lands directly
    // above it. The short form gets no name line.
    auto openCustomer = [&] {
        if (hide == 0) {
            // An empty row separates customers, but not the first one from its section heading.
            if (!firstCustomer) {
                grid.AddItem(QString(), i);
                grid.RowData(i, 4);
                ++i;
            } else {
                firstCustomer = false;
            }
            QStringList cells;
            for (long c = 0; c < grid.Cols(); ++c) cells << (c >= firstShown ? customerName : QString());
            grid.AddItem(dcGridLine(cells), i);
            grid.Row(i);
            grid.RowData(i, 5);
            grid.MergeRow(i, true);
            selectWholeLine(grid, i);
            lineLook(grid, 1, true, false);
            ++i;
        }
        customerDue = vb::Currency();
    };
    // Expects the cursor just below the customer's last invoice, so it has to run before a section
    // or block total is inserted.
    auto closeCustomer = [&] {
        // A total line is only worth a row for two or more invoices.
        if (customerCount > 1) {
            QStringList cells;
            const QString caption = QStringLiteral("Total for ") + customerName + QStringLiteral(": ");
            for (long c = 0; c < grid.Cols(); ++c)
                cells << (c >= cInvID && c <= cDueDate ? caption : c == cDue ? moneyText(customerDue) : QString());
            grid.AddItem(dcGridLine(cells), i);
            grid.Row(i);
            grid.RowData(i, 2);
            grid.MergeRow(i, true);
            selectWholeLine(grid, i);
            lineLook(grid, 7, false, true, kDCGridBlue);
            ++i;
        } else if (customerCount == 1 && hide == 0) {
            // With one invoice its own Due cell serves as the total, and i - 1 is still that
            // invoice's row.
            grid.Row(i - 1);
            grid.Col(cDue);
            grid.CellForeColor(kDCGridBlue);
            grid.CellFontUnderline(true);
        }
        customerCount = 0;
        customerDue = vb::Currency();
    };
    auto writeSectionSubtotal = [&] {
        // Pre-paid sections, and all sections without ledger invoices, have an empty caption and
        // get no subtotal line. The sum is cleared either way, so it cannot run into the next
        // section.
        if (!sectionSubtotal.isEmpty()) {
            grid.AddItem(totalLine(sectionSubtotal, sectionDue), i);
            grid.RowData(i, 1);
            grid.Row(i);
            selectWholeLine(grid, i);
            lineLook(grid, 7, true, false, kDCGridBlue);
            grid.MergeRow(i, true);
            ++i;
        }
        sectionDue = vb::Currency();
    };
    // Leaves the cursor on the new line, unlike the other helpers. The caller inside the loop
    // steps past it, and after the loop there is nothing left to visit.
    auto writeBlockTotal = [&] {
        grid.AddItem(totalLine(blockCaption, blockDue), i);
        grid.RowData(i, 1);
        grid.Row(i);
        selectWholeLine(grid, i);
        lineLook(grid, 7, true, true, kDCGridBlue);
        grid.MergeRow(i, true);
        blockDue = vb::Currency();
    };

    Declarations& g = G();
    // The row count is read again on each pass because the inserted lines make the grid grow.
    while (i <= grid.Rows() - 1) {
        grid.RowData(i, 0);
        grid.MergeRow(i, false);
        // The key is the invoice type followed by the pre-paid flag as text, for example S-1 for
        // pre-paid sales and S0 for ordinary ones.
        const QString key = grid.TextMatrix(i, cFinal) + grid.TextMatrix(i, cPrePaid);
        const QString marker = m_blnIncludeLedger ? grid.TextMatrix(i, cRecType) : QString();
        if (key != previousKey || marker != previousMarker) {
            // The first section has nothing before it to close.
            if (i > grid.FixedRows()) {
                if (currentCustomer != 0) closeCustomer();
                if (m_blnIncludeLedger) writeSectionSubtotal();
                // A change from ledger to standard alone ends the section but not the block, so
                // the block sum runs on.
                if (key != previousKey) {
                    writeBlockTotal();
                    ++i;
                }
            }
            previousKey = key;
            previousMarker = marker;
            // Forgets the customer, so one who appears in both sections gets a new name line and
            // total in each.
            currentCustomer = 0;
            customerCount = 0;
            customerDue = vb::Currency();
            firstCustomer = true;

            const bool sales = key.startsWith(QLatin1Char('S'));
            double rest = 0;
            // The rest of the key after the type letter must read as -1 to count as pre-paid; 0 or
            // text that is not a number does not.
            const bool prePaid = vb::TryParseNumber(key.mid(1), rest) && rest == -1;
            const bool ledger = marker == QLatin1String("L");
            if (sales) {
                if (prePaid) {
                    sectionHeading = QStringLiteral("Pre-Paid Sales");
                    sectionSubtotal.clear();
                    blockCaption = QStringLiteral("Total Pre-Paid Sales:");
                } else {
                    blockCaption = QStringLiteral("Total Debtors:");
                    if (!m_blnIncludeLedger) {
                        sectionHeading = QStringLiteral("Debtors");
                        sectionSubtotal.clear();
                    } else if (ledger) {
                        sectionHeading = QStringLiteral("Ledger Debtors");
                        sectionSubtotal = QStringLiteral("Total Ledger Debtors");
                    } else {
                        sectionHeading = QStringLiteral("Standard Debtors");
                        sectionSubtotal = QStringLiteral("Total Standard Debtors");
                    }
                }
            } else if (prePaid) {
                sectionHeading = QStringLiteral("Pre-Paid Purchases");
                sectionSubtotal.clear();
                blockCaption = QStringLiteral("Total Pre-Paid Purchases:");
            } else {
                blockCaption = QStringLiteral("Total Creditors:");
                if (!m_blnIncludeLedger) {
                    sectionHeading = QStringLiteral("Creditors");
                    sectionSubtotal.clear();
                } else if (ledger) {
                    sectionHeading = QStringLiteral("Ledger Creditors");
                    sectionSubtotal = QStringLiteral("Total Ledger Creditors:");
                } else {
                    sectionHeading = QStringLiteral("Standard Creditors");
                    sectionSubtotal = QStringLiteral("Total Standard Creditors:");
                }
            }
            grid.AddItem(spreadLine(sectionHeading, true), i);
            grid.Row(i);
            grid.RowData(i, 6);
            grid.MergeRow(i, true);
            selectWholeLine(grid, i);
            lineLook(grid, 1, true, true, -1, 10);
            ++i;
            // The invoice that started the section is now one row further down and has not been
            // counted. The next pass meets it again with a matching key and adds it then.
            continue;
        }
        const std::int32_t naid = vb::CLng(vb::Variant(grid.TextMatrix(i, cNAID)));
        if (naid != currentCustomer) {
            if (currentCustomer != 0) closeCustomer();
            currentCustomer = naid;
            customerName = grid.TextMatrix(i, cName);
            customerCount = 0;
            openCustomer();
        }
        // A due date equal to g_dtmPOTranDate means none is recorded, so the cell is shown empty.
        if (vb::CDate(vb::Variant(grid.TextMatrix(i, cDueDate))).serial == vb::CDate(g.g_dtmPOTranDate).serial)
            grid.TextMatrix(i, cDueDate, QString());
        const vb::Currency due = vb::CCur(vb::Variant(grid.TextMatrix(i, cDue)));
        // The same amount goes to all three levels here; no total is built from another total.
        blockDue = blockDue + due;
        sectionDue = sectionDue + due;
        customerDue = customerDue + due;
        ++customerCount;
        ++i;
    }
    // The last customer, section and block have no following row to trigger their totals.
    if (currentCustomer != 0) closeCustomer();
    if (m_blnIncludeLedger) writeSectionSubtotal();
    writeBlockTotal();
    grid.MergeRow(0, true);
    grid.Redraw(true);
    return m_dicDef;
}
