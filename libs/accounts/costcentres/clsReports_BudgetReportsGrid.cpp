// The detail grid of the cash audit trail ("CAT"), the cash-flow ("BCF") and
// the profit-and-loss ("BPL") budget reports: each line with its budget
// assignment, consecutive lines of one receiving account and invoice type
// closed by a total row (the cash audit trail also heads each group and tells
// additions from disposals on stock, asset and liability accounts).
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Format.h"

#include <QStringList>

namespace {

// Lays one of three budget reports into the grid and closes each run of like lines with a total
// row. FormatBudgetReports first maps the column names to numbers for the report at hand, then
// writes the two heading rows and the widths, and calls FillBudgetReportsGrid when there are
// records. That method walks the lines already in the grid once from top to bottom, inserting
// headings, totals and blank rows as it goes. The column map has to be built first, since both
// methods find their cells through it.
constexpr long kBudgetGridBlue = 16711680;

// A stock, asset or liability account: its groups are additions or disposals.
bool budgetGridSplitsAdditions(const QString& key)
{
    // Only the first letter counts, so the test works on a bare code as well as on a text that
    // starts with one.
    return key.startsWith(QLatin1Char('S')) || key.startsWith(QLatin1Char('A')) || key.startsWith(QLatin1Char('L'));
}

QString budgetGridAdditions(const QString& type)
{
    // Types A and P are additions; whatever else arrives, an empty type included, is labelled a
    // disposal.
    return (type == QLatin1String("A") || type == QLatin1String("P")) ? QStringLiteral("Additions") : QStringLiteral("Disposals");
}

} // namespace

std::shared_ptr<vb::Dictionary> clsReports::FormatBudgetReports(const bool& blnBudgetGroupCC)
{
    const bool cash = m_strRpt == QLatin1String("CAT") || m_strRpt == QLatin1String("BCF");
    const bool cat = m_strRpt == QLatin1String("CAT");
    const QString symbol = G().g_strCurSymbol.trimmed();
    const QString invoice = QStringLiteral("Invoice"), payment = QStringLiteral("Payment");
    const QString budget = cat ? QStringLiteral("P&L Account") : QStringLiteral("To Budget");
    // The order of the entries is the order of the grid's columns, and an entry that is not
    // present takes no number. InvID is column 1 on the cash reports, after Blank, and column 0 on
    // BPL. Adding or moving an entry shifts the columns after it.
    const struct {
        const char* key;
        bool present;
        QString top;
        QString heading;
        long alignment;
        long width;
    } columns[] = {
        {"Blank", cash, {}, {}, 0, 0},
        {"InvID", true, invoice, QStringLiteral("# No"), 7, 600},
        {"InvDate", true, invoice, QStringLiteral("Date"), 4, 900},
        {"InvDateSort", true, invoice, {}, 0, 0},
        {"InvRef", true, invoice, QStringLiteral("Ref."), 7, cash ? 0 : 1000},
        {"NABusName", true, invoice, QStringLiteral("Details"), 1, cash ? (blnBudgetGroupCC ? 1000 : 1700) : 2300},
        {"InvType", true, invoice, QStringLiteral("Type"), 4, 500},
        {"InvNom", true, invoice, QStringLiteral("Nom"), 1, cash ? 550 : 600},
        {"InvCC", true, invoice, QStringLiteral("Mgt"), 1, cash ? 550 : 600},
        {"InvNet", true, invoice, QStringLiteral("Net ") + symbol, 7, 1000},
        {"InvVAT", true, invoice, {}, 0, 0},
        {"Paid", true, invoice, QStringLiteral("Paid"), 4, 700},
        {"PayDate", cash, payment, QStringLiteral("Pay Date"), 4, 900},
        {"PayDateSort", cash, payment, {}, 0, 0},
        {"PayNom", cash, payment, QStringLiteral("Pay Acc"), 1, 700},
        {"PayRef", cash, payment, QStringLiteral("Pay Ref"), 1, 900},
        {"GCCAsig", blnBudgetGroupCC, QStringLiteral("Mgt Group"), QStringLiteral("Assigned"), 4, 800},
        {"NewNom", true, budget, QStringLiteral("Nom"), 1, 600},
        {"ToBUValue", true, budget, QStringLiteral("Value ") + symbol, 7, 1000},
        {"ToBUVATValue", true, {}, {}, 0, 0},
        {"PayMonth", cash, {}, {}, 0, 0},
        {"TotInvTotal", true, {}, {}, 0, 0},
        {"PMultiply", cash, {}, {}, 0, 0},
        {"GMultiply", true, {}, {}, 0, 0},
        {"Type", m_strRpt == QLatin1String("BPL"), {}, {}, 0, 0},
        {"RevFactor", cash, {}, {}, 0, 0},
        {"BUInvType", cash, {}, {}, 0, 0},
        {"NewNomDesc", cash, {}, {}, 0, 0},
    };
    if (!m_dicDef) m_dicDef = std::make_shared<vb::Dictionary>();
    vb::Dictionary& d = *m_dicDef;
    d.RemoveAll();
    // The count before the insertion serves as the column number, so the numbers run from 0
    // without gaps; the map is emptied first to start again from 0.
    for (const auto& c : columns)
        if (c.present) d.Add(vb::Variant(QString::fromLatin1(c.key)), vb::Variant(int(d.Count())));

    forms::FlexGrid& grid = reportGrid();
    grid.Cols(d.Count());
    // All columns begin hidden. The loop below opens just those with a top heading, so the others
    // stay at width 0 and still carry data for the code to read.
    for (long c = 0; c < d.Count(); ++c) grid.ColWidth(c, 0);
    for (const auto& c : columns) {
        if (!c.present || c.top.isEmpty()) continue;
        const long at = col(c.key);
        grid.TextMatrix(0, at, c.top);
        // Alignment applies to the current cell, so row and column are set before each one.
        grid.Row(0);
        grid.Col(at);
        grid.CellAlignment(4);
        if (!c.heading.isEmpty()) {
            grid.TextMatrix(1, at, c.heading);
            grid.Row(1);
            grid.Col(at);
            grid.CellAlignment(c.alignment);
        }
        grid.ColWidth(at, c.width);
    }
    // Neighbouring cells with the same text join in a merged row, which turns the repeated
    // "Invoice", "Payment" and budget texts into wide headings.
    grid.MergeRow(0, true);
    if (DAO().ADORecordsExistNew(m_rsRptData)) {
        PF().DoCellAlignmentHGrid(grid);
        FillBudgetReportsGrid();
    } else {
        PF().SetNoRecordsGrid(grid);
    }
    return m_dicDef;
}

void clsReports::FillBudgetReportsGrid()
{
    forms::FlexGrid& grid = reportGrid();
    const bool cat = m_strRpt == QLatin1String("CAT");
    const bool hasPayRef = dicDef().Exists(vb::Variant(QStringLiteral("PayRef")));
    // The cash audit trail groups by the nominal's description, the other reports by its code.
    // NewNomDesc exists on the cash reports only, so it must not be asked for on BPL.
    const long cKey = col(cat ? "NewNomDesc" : "NewNom"), cType = col("InvType"), cValue = col("ToBUValue"),
               cInvID = col("InvID"), cPaid = col("Paid"), cInvNom = col("InvNom"), cNewNom = col("NewNom"),
               cLabelTo = hasPayRef ? col("PayRef") : cPaid;
    const long cols = grid.Cols();
    const QString symbol = G().g_strCurSymbol.trimmed();

    QString key, type;
    vb::Currency total;
    long i = grid.FixedRows();

    // Writes the total of the group just ended, above the line at i, and leaves i on the next
    // group's first line. It reads key and type, so it has to run before they take the new group's
    // values.
    auto writeTotal = [&] {
        QString label, amount;
        if (cat) {
            label = QStringLiteral("Total ") + (budgetGridSplitsAdditions(key) ? budgetGridAdditions(type) + QLatin1Char(' ') : QString())
                    + QStringLiteral("for ") + key;
            amount = vb::Format(vb::Variant(total), G().strCurFormat);
        } else {
            label = QStringLiteral("Total (Whole ") + symbol + QLatin1Char(')');
            // Only the finished total is rounded, not the lines added: 10.40 and 10.40 give 20.80,
            // shown as 21. The cash audit trail keeps the exact sum.
            amount = vb::Format(vb::Variant(vb::Round(total.ToDouble())), G().strCurFormat);
        }
        QStringList cells;
        // The label is repeated from InvNom to the last label column and the amount from NewNom to
        // the value column, so that each joins into one wide cell when the row is merged.
        for (long c = 0; c < cols; ++c)
            cells << ((c >= cInvNom && c <= cLabelTo) ? label : (c >= cNewNom && c <= cValue) ? amount : QString());
        grid.AddItem(cells.join(QLatin1Char('\t')), i);
        selectWholeLine(grid, i);
        grid.CellForeColor(kBudgetGridBlue);
        grid.CellFontUnderline(true);
        grid.CellAlignment(7);
        // Row data 2 marks a total row and 5, further down, a group heading.
        grid.RowData(i, 2);
        grid.MergeRow(i, true);
        ++i;
        // A blank row follows only when another line comes after, so the grid does not end with an
        // empty one.
        if (i <= grid.Rows() - 1) {
            grid.AddItem(QString(), i);
            ++i;
        }
        total = vb::Currency();
    };

    // The row count is read afresh on each pass because the loop itself adds rows.
    while (i <= grid.Rows() - 1) {
        if (grid.TextMatrix(i, cKey) != key || grid.TextMatrix(i, cType) != type) {
            // Before the first line both are empty and there is no group to close.
            if (!key.isEmpty() || !type.isEmpty()) writeTotal();
            key = grid.TextMatrix(i, cKey);
            type = grid.TextMatrix(i, cType);
            if (cat) {
                QString h = key;
                if (budgetGridSplitsAdditions(key)) h += QStringLiteral(" (") + budgetGridAdditions(type) + QLatin1Char(')');
                // Each copy starts with a tab, so column 0 stays empty and the heading fills
                // columns 1 to cPaid, ready to be merged.
                grid.AddItem(QStringLiteral("\t").append(h).repeated(cPaid), i);
                grid.Row(i);
                grid.Col(cInvID);
                grid.RowSel(i);
                grid.ColSel(cPaid);
                grid.CellFontBold(true);
                grid.CellAlignment(1);
                grid.MergeRow(i, true);
                grid.RowData(i, 5);
                // Steps over the heading, back to the line that opened the group, whose value is
                // added next.
                ++i;
            }
        }
        const QString value = grid.TextMatrix(i, cValue);
        // A value that is empty or not a number leaves the total as it is; CCur would fail on such
        // text.
        if (vb::IsNumeric(vb::Variant(value))) total = total + vb::CCur(vb::Variant(value));
        ++i;
    }
    // The last group has no following line to close it.
    if (!key.isEmpty()) writeTotal();
}
