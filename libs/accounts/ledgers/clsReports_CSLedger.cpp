// The ledger of one customer or supplier: invoices and the payments against
// them in date order, with debit and credit columns, a running balance, the
// balance brought forward, carried forward where the chosen period ends, and
// a totals line.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Format.h"

#include <QStringList>

namespace {

constexpr long kLedgerBlue = 16711680;

// A cell read as an amount; false when it holds none.
bool ledgerCellAmount(const QString& text, vb::Currency& out)
{
    // On false, out is left as it was, so callers must test the result before using it. The parse
    // comes before CCur so that text which is no number is never converted.
    double d = 0;
    if (text.trimmed().isEmpty() || !vb::TryParseNumber(text, d)) return false;
    out = vb::CCur(vb::Variant(text));
    return true;
}

} // namespace

// Builds one union of invoice lines and payment lines for the account. The first 14 selected
// columns match grid columns 0 to 13, which FillCSLedgerGrid addresses by number, so adding or
// moving one of them means changing both methods. The result may be null or empty; otherwise it
// stands on its first record.
std::shared_ptr<jet::ado::Recordset> clsReports::GetCSLedgerRecords(std::int32_t lngNAIDIn)
{
    const bool useDate = workingCheckBox(QStringLiteral("chkUseDate")).Value() == 1;
    QString from, to;
    if (useDate) {
        from = PF().DateToUSstr(vb::CDate(workingControl<forms::DTPicker>(QStringLiteral("dtpSelDFrom")).Value()));
        const vb::Date dateTo = vb::CDate(workingControl<forms::DTPicker>(QStringLiteral("dtpSelDTo")).Value());
        // When the end date equals the current year end, no upper limit is set. Later entries are
        // then listed too, and FillCSLedgerGrid puts the carried forward line in front of them.
        if (dateTo.serial != G().g_dtmThisYE.serial) to = PF().DateToUSstr(dateTo);
    } else {
        const vb::Date opening = PF().GetOpeningYearLYE();
        const std::int32_t ordinal = PF().YearDateOrdinal(opening);
        vb::Date thisYE, lastYE, previousYE;
        PF().GetYEDates(ordinal, thisYE, lastYE, previousYE);
        // Without chosen dates the ledger starts on the day after lastYE and has no upper limit.
        // Dates count in days, so adding 1.0 moves on one day.
        from = PF().DateToUSstr(lastYE + 1.0);
    }
    // Dates between # signs are read month first by the Jet engine, hence the US form.
    auto dateCondition = [&](const QString& field) {
        QString c = QStringLiteral(" AND ") + field + QStringLiteral(" >= #") + from + QLatin1Char('#');
        if (!to.isEmpty()) c += QStringLiteral(" AND ") + field + QStringLiteral(" <= #") + to + QLatin1Char('#');
        return c;
    };
    // The format text ends up inside quoted SQL literals, so it is escaped first.
    const QString fmt = ulvshared::SqlEscape(G().strCurFormat);
    const QString base = QStringLiteral("(Invoice.InvType like '[SP]') AND Invoice.InvNAID = %1").arg(lngNAIDIn);

    // Purchases count as positive and sales as negative: net 100 with VAT 20 gives 120 for a
    // purchase and -120 for a sale. The debit and credit columns are chosen from this sign.
    const QString invGross = QStringLiteral("Sum(iif(Invoice.InvType = 'P', Invoice.InvNet + Invoice.InvVAT, "
                                            "-(Invoice.InvNet + Invoice.InvVAT)))");
    const QString invNet = QStringLiteral("Sum(iif(Invoice.InvType = 'P', Invoice.InvNet, -Invoice.InvNet))");
    const QString purch = QStringLiteral("Sum(iif(Invoice.InvType <> 'S', 1, 0))");
    const QString sale = QStringLiteral("Sum(iif(Invoice.InvType = 'S', 1, 0))");
    // The union is ordered from outside: the engine cannot order a union by
    // a column that holds a constant (LineType).
    QString sql = QStringLiteral("SELECT * FROM (SELECT 'I' AS LineType, First(Invoice.InvNAID) AS InvNAID, Min(Invoice.InvID) AS InvID, "
                                 "First(format(Invoice.InvDate,'dd/mm/yy')) AS InvDate, "
                                 "First(clng(Invoice.InvDate)) AS InvDateSort, ");
    // The sign alone cannot name the line, so the counts decide between a sale and a credit. A
    // sale of 100 nets to -100 with one sale counted and reads Sale; a purchase of -30 also nets
    // below zero, but with no sale counted it reads Purchase Credit.
    sql += QStringLiteral("iif(") + invNet + QStringLiteral(" < 0, iif(") + sale + QStringLiteral(" = 0, 'Purchase Credit', 'Sale'), iif(")
           + purch + QStringLiteral(" = 0, 'Sale Credit', 'Purchase')) AS RecordType, ");
    sql += QStringLiteral("First(Invoice.InvRef) AS InvRef, ");
    // Turns the sign round for sales, so a sale of 100 shows as 100, while a purchase credit of
    // -30 keeps its minus.
    sql += QStringLiteral("format(iif(") + invNet + QStringLiteral(" < 0 and (") + purch + QStringLiteral(" = 0 or ") + sale
           + QStringLiteral(" > 0), -") + invNet + QStringLiteral(", ") + invNet + QStringLiteral("),'") + fmt
           + QStringLiteral("') AS SumNetDisplay, ");
    sql += invGross + QStringLiteral(" AS SumGross, ");
    // A gross of zero leaves both debit and credit blank, and blank cells are skipped when the
    // balance is added up. The empty display columns are placeholders that FillCSLedgerGrid fills.
    sql += QStringLiteral("iif(") + invGross + QStringLiteral(" > 0, format(") + invGross + QStringLiteral(",'") + fmt
           + QStringLiteral("'), '') AS Debit, '' AS DebitDisplay, ");
    sql += QStringLiteral("iif(") + invGross + QStringLiteral(" < 0, format(-") + invGross + QStringLiteral(",'") + fmt
           + QStringLiteral("'), '') AS Credit, '' AS CreditDisplay, '' AS Balance, 0 AS PayCount, ");
    sql += purch + QStringLiteral(" AS PurchCount, ") + sale + QStringLiteral(" AS SaleCount, ") + invNet
           + QStringLiteral(" AS SumNet ");
    sql += QStringLiteral("FROM Invoice WHERE ") + base + dateCondition(QStringLiteral("Invoice.InvDate"));
    // Invoices sharing a date and reference become one line, which shows the lowest InvID among
    // them.
    sql += QStringLiteral(" GROUP BY Invoice.InvNAID, Invoice.InvDate, Invoice.InvRef ");

    // Payments carry the opposite sign to their invoices, so a purchase of 120 and its payment of
    // 120 land in opposite columns and cancel out in the balance.
    const QString payGross = QStringLiteral("Sum(iif(Invoice.InvType = 'P', -Payments.PayAmnt, Payments.PayAmnt))");
    sql += QStringLiteral("UNION SELECT 'P' AS LineType, First(Invoice.InvNAID) AS InvNAID, Min(Invoice.InvID) AS InvID, "
                          "First(format(Payments.PayDate,'dd/mm/yy')) AS InvDate, "
                          "First(clng(Payments.PayDate)) AS InvDateSort, ");
    sql += QStringLiteral("iif(") + payGross + QStringLiteral(" > 0, 'Receipt', 'Payment') AS RecordType, ");
    sql += QStringLiteral("First(Payments.PayRef) AS InvRef, ");
    sql += QStringLiteral("format(abs(") + payGross + QStringLiteral("),'") + fmt + QStringLiteral("') AS SumNetDisplay, ");
    sql += payGross + QStringLiteral(" AS SumGross, ");
    sql += QStringLiteral("iif(") + payGross + QStringLiteral(" > 0, format(") + payGross + QStringLiteral(",'") + fmt
           + QStringLiteral("'), '') AS Debit, '' AS DebitDisplay, ");
    sql += QStringLiteral("iif(") + payGross + QStringLiteral(" < 0, format(-") + payGross + QStringLiteral(",'") + fmt
           + QStringLiteral("'), '') AS Credit, '' AS CreditDisplay, '' AS Balance, ");
    sql += QStringLiteral("Count(Payments.PayInvID) AS PayCount, ") + purch + QStringLiteral(" AS PurchCount, ") + sale
           + QStringLiteral(" AS SaleCount, ") + payGross + QStringLiteral(" AS SumNet ");
    // An invoice without payments has a null PayDate, which fails the date condition, so despite
    // the left join it yields no payment line.
    sql += QStringLiteral("FROM Invoice LEFT JOIN Payments ON (Invoice.InvID = Payments.PayInvID) WHERE ") + base
           + dateCondition(QStringLiteral("Payments.PayDate"));
    // Invoice date and reference are part of the grouping, so one payment spread over two
    // differently referenced invoices gives two lines.
    sql += QStringLiteral(" GROUP BY Invoice.InvNAID, Invoice.InvDate, Invoice.InvRef, Payments.PayDate, Payments.PayRef ");
    sql += QStringLiteral(") AS CSLedger ORDER BY InvNAID, InvDateSort, LineType, InvRef");

    std::shared_ptr<jet::ado::Recordset> rs;
    DAO().OpenReportADORecordset(rs, sql);
    // BOF and EOF together mean an empty set, on which moving would fail. Going to the end and
    // back makes the whole set load before it is used.
    if (rs && !(rs->BOF_() && rs->EOF_())) {
        rs->MoveLast();
        rs->MoveFirst();
    }
    return rs;
}

void clsReports::FormatCSLedgerGrid(const vb::Currency& curBF, const std::int32_t& lngCSSign)
{
    forms::FlexGrid& grid = reportGrid();
    grid.Cols(14);
    // Columns without a heading stay hidden. Among them are 4, the day number used for comparing
    // dates, and 9 and 11, the debit and credit as queried.
    for (long c = 0; c < 14; ++c) grid.ColWidth(c, 0);
    grid.Row(0);
    const QString symbol = G().g_strCurSymbol.trimmed();
    const struct {
        long col, width;
        QString heading;
        long alignment;
    } headings[] = {{2, 900, QStringLiteral("# No."), 7},
                    {3, 900, QStringLiteral("Date"), 4},
                    {5, 1800, QStringLiteral("Transaction"), 1},
                    {6, 1800, QStringLiteral("Reference"), 1},
                    {7, 1200, QStringLiteral("Net ") + symbol, 7},
                    {10, 1200, QStringLiteral("Debit ") + symbol, 7},
                    {12, 1200, QStringLiteral("Credit ") + symbol, 7},
                    {13, 1200, QStringLiteral("Balance ") + symbol, 7}};
    for (const auto& h : headings) {
        grid.Col(h.col);
        grid.ColWidth(h.col, h.width);
        grid.Text(h.heading);
        grid.CellAlignment(h.alignment);
    }
    if (!DAO().ADORecordsExistNew(m_rsRptData)) {
        PF().SetNoRecordsGrid(grid);
        disableGridFocusAbandon();
        return;
    }
    if (curBF.raw != 0 || grid.Rows() > grid.FixedRows()) {
        FillCSLedgerGrid(curBF, lngCSSign);
        // Copies each heading's alignment to the cells below it. This runs after the fill so that
        // the balance and total lines are covered as well.
        for (long c = 1; c < grid.Cols(); ++c) {
            const long alignment = grid.cellFormat(0, c).alignment;
            grid.Row(grid.FixedRows());
            grid.Col(c);
            grid.RowSel(grid.Rows() - 1);
            grid.ColSel(c);
            if (alignment >= 0) grid.CellAlignment(alignment);
        }
        // The last row is the totals line at this point, and the whole line is selected so that
        // colour and underline reach all of it.
        selectWholeLine(grid, grid.Rows() - 1);
        grid.CellForeColor(kLedgerBlue);
        grid.CellFontUnderline(true);
        grid.Enabled(true);
        return;
    }
    disableGridFocusAbandon();
}

// Works in two passes: downwards to add balance lines, place the amounts and keep the running
// balance, then upwards to leave one balance per day. Lines added here carry RowData 1, and a
// later run removes them first. Amounts are copied from columns 9 and 11, which stay unchanged, so
// a refill does not count anything twice.
void clsReports::FillCSLedgerGrid(vb::Currency curBF, std::int32_t lngCSSign)
{
    forms::FlexGrid& grid = reportGrid();
    frmWorking->setCursor(Qt::WaitCursor);
    workingControl<forms::Frame>(QStringLiteral("fraSelect1"))
        .Caption(lngCSSign == 1 ? QStringLiteral("Supplier Ledger") : QStringLiteral("Customer Ledger"));
    const bool useDate = workingCheckBox(QStringLiteral("chkUseDate")).Value() == 1;
    const vb::Date dateTo = useDate ? vb::CDate(workingControl<forms::DTPicker>(QStringLiteral("dtpSelDTo")).Value())
                                    : vb::Date();

    const vb::Currency broughtForward = curBF * double(lngCSSign);
    vb::Currency balance = broughtForward, totalDebit, totalCredit;
    // Twelve tabs put the words in column 12 and the amount in column 13. Column 4 stays empty,
    // which keeps these lines out of the date comparisons.
    auto balanceLine = [&](const QString& words, vb::Currency amount, long at) {
        grid.AddItem(QString(12, QLatin1Char('\t')) + words + QLatin1Char('\t') + moneyText(amount), at);
        grid.RowData(at, 1);
        grid.Row(at);
        grid.Col(12);
        grid.RowSel(at);
        grid.ColSel(13);
        grid.CellForeColor(kLedgerBlue);
    };
    long previousDay = 0;
    bool carriedForward = false;
    long i = grid.FixedRows();
    // Rows left from an earlier fill are removed without moving i, because the next row slides
    // into its place. The removal can use up the remaining rows, hence the second end test.
    while (i <= grid.Rows() - 1) {
        while (i <= grid.Rows() - 1 && grid.RowData(i) > 0) grid.RemoveItem(i);
        if (i > grid.Rows() - 1) break;
        grid.RowData(i, 0);
        grid.MergeRow(i, false);
        // The new line pushes the current row down by one, so i moves on to stay with it.
        if (i == grid.FixedRows()) {
            balanceLine(QStringLiteral("Balance B/F"), broughtForward, i);
            ++i;
        }
        // Goes in once, before the first entry later than the end date, and shows the balance
        // before that entry is added. If there is no later entry, no such line appears.
        if (!carriedForward && useDate
            && vb::CDbl(vb::Variant(grid.TextMatrix(i, 4))) > dateTo.serial) {
            balanceLine(QStringLiteral("Balance C/F"), balance, i);
            ++i;
            carriedForward = true;
        }
        // The query's signs suit a supplier, so for a customer the columns swap: a sale of 120 is
        // queried as a credit and shown as a debit. Debits therefore raise the balance in both
        // ledgers.
        if (lngCSSign == 1) {
            grid.TextMatrix(i, 10, grid.TextMatrix(i, 9));
            grid.TextMatrix(i, 12, grid.TextMatrix(i, 11));
        } else {
            const QString debit = grid.TextMatrix(i, 9);
            grid.TextMatrix(i, 10, grid.TextMatrix(i, 11));
            grid.TextMatrix(i, 12, debit);
        }
        vb::Currency amount;
        if (ledgerCellAmount(grid.TextMatrix(i, 10), amount)) {
            totalDebit = totalDebit + amount;
            balance = balance + amount;
        }
        if (ledgerCellAmount(grid.TextMatrix(i, 12), amount)) {
            totalCredit = totalCredit + amount;
            balance = balance - amount;
        }
        grid.TextMatrix(i, 13, moneyText(balance));
        if (!grid.TextMatrix(i, 4).trimmed().isEmpty()) {
            const long day = vb::CLng(vb::Variant(grid.TextMatrix(i, 4)));
            // The date is shown only on the first of several neighbouring entries for one day.
            if (day == previousDay && day > 0) grid.TextMatrix(i, 3, QString());
            previousDay = day;
        }
        ++i;
    }
    // The first pass leaves the last entry's day here; without the reset the upward pass would
    // take that entry for a repeat and blank its balance.
    previousDay = 0;
    for (long r = grid.Rows() - 1; r >= grid.FixedRows(); --r) {
        if (grid.TextMatrix(r, 4).trimmed().isEmpty()) continue;
        const long day = vb::CLng(vb::Variant(grid.TextMatrix(r, 4)));
        // Going upwards, the first entry met for a day is its last one and keeps its balance.
        // Entries of one day with balances 100, 150 and 120 end up showing only 120.
        if (day == previousDay && day > 0) grid.TextMatrix(r, 13, QString());
        previousDay = day;
    }
    if (grid.Rows() > grid.FixedRows()) {
        // The tabs place debit in column 10, credit in 12 and balance in 13. The opening balance
        // is part of the balance but not of the two totals: 50 brought forward, 120 debit and 100
        // credit give 70.
        m_strTotalLine = QString(10, QLatin1Char('\t')) + moneyText(totalDebit) + QStringLiteral("\t\t")
                         + moneyText(totalCredit) + QLatin1Char('\t') + moneyText(balance) + QLatin1Char('\t');
        grid.AddItem(m_strTotalLine);
        // With no entries at all, a non-zero opening balance still gets its own line.
        grid.RowData(grid.Rows() - 1, 1);
    } else if (curBF.raw != 0) {
        balanceLine(QStringLiteral("Balance B/F"), broughtForward, grid.FixedRows());
    }
    frmWorking->unsetCursor();
}
