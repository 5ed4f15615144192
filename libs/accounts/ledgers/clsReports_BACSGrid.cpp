// A batch of bank payments shown for checking before it is committed: batches
// and payments totalled, each supplier's bank details looked up, and every
// problem marked red; commit is allowed only when nothing is wrong.
#include "libs/accounts/ledgers/clsReports.h"

#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Format.h"

namespace {

// In this colour layout red is the lowest byte and blue the highest, so 255 is full red and 255 *
// 65536 = 16711680 is full blue.
constexpr long kBACSRed = 255;
constexpr long kBACSBlue = 16711680;

} // namespace

std::shared_ptr<vb::Dictionary> clsReports::FormatBACSGrid()
{
    // Columns are reached by name through col(), yet the order still matters: the alignment call
    // further down treats PayAmnt to PaymentTotalBatch as one unbroken range, and the grand total
    // line needs PaymentTotalBatchSort directly after PaymentTotalBatch.
    restartColumnMap({"RecType", "PayInvID", "DispInvID", "NAID", "NAUserRef", "NAName", "InvDate", "InvDateSort",
                      "InvRef", "PayDate", "PayDateSort", "PayNom", "PayRef", "PayBRec", "Rec", "PayAmnt", "PayAmntSort",
                      "PaymentTotal", "PaymentTotalPayment", "PaymentTotalPaymentSort", "PaymentTotalBatch",
                      "PaymentTotalBatchSort", "PayNomSort", "PayRefSort", "IsTransfer", "InvDateReal", "PayID",
                      "NABusNameSort", "NAAccName", "Sort", "SubSort1", "NASortCode", "NAAccNo", "NAAutoRef",
                      "NABeneRef"});
    forms::FlexGrid& grid = reportGrid();
    grid.Cols(dicDef().Count());
    // Every column starts at width zero and only those given a heading become visible. The hidden
    // ones still carry the supplier numbers, sort values and side letters that FillBACSGrid works
    // from.
    for (long c = 0; c < grid.Cols(); ++c) grid.ColWidth(c, 0);
    grid.Redraw(false);
    grid.Row(0);
    // Writes into the current row, so row 0 must be selected beforehand. An alignment of 0 means
    // the cell's alignment is left alone.
    auto heading = [&](const char* key, long width, const QString& text, long alignment) {
        grid.Col(col(key));
        grid.ColWidth(col(key), width);
        grid.Text(text);
        if (alignment > 0) grid.CellAlignment(alignment);
    };
    if (m_blnIncludeLedger) heading("RecType", 300, QStringLiteral("T"), 4);
    const QString symbol = G().g_strCurSymbol.trimmed();
    heading("DispInvID", 700, QStringLiteral("1st #No"), 0);
    heading("NAName", 2290, QStringLiteral("Supplier"), 0);
    heading("InvDate", 820, QStringLiteral("I. Date"), 1);
    heading("InvRef", 970, QStringLiteral("Inv Ref"), 1);
    heading("PayDate", 820, QStringLiteral("P. Date"), 1);
    heading("PayNom", 750, QStringLiteral("P. Acc"), 1);
    heading("PayRef", 970, QStringLiteral("P. Ref"), 1);
    heading("PayAmnt", 1025, QStringLiteral("Amount ") + symbol, 7);
    heading("PaymentTotalPayment", 1025, QStringLiteral("Payment ") + symbol, 7);
    heading("PaymentTotalBatch", 1025, QStringLiteral("Batch ") + symbol, 7);
    heading("NAAccName", 1200, QStringLiteral("Acc. Name"), 1);
    heading("NASortCode", 800, QStringLiteral("Sort"), 1);
    heading("NAAccNo", 1000, QStringLiteral("Acc. No."), 1);
    heading("NAAutoRef", 1000, QStringLiteral("Bank Ref"), 1);
    heading("NABeneRef", 1000, QStringLiteral("Bene. Ref"), 1);
    PF().CalcFinalColWidth(grid, col("NAName"));
    grid.MergeCells(0);

    // Focus moves only when the grid itself holds it on a visible form, so another control in use
    // keeps it. The active control is tested for null before its name is read.
    auto noData = [&] {
        workingControl<forms::CommandButton>(QStringLiteral("cmdCommit")).Enabled(false);
        grid.MergeCells(2);
        if (frmWorking->Visible() && frmWorking->ActiveControl()
            && frmWorking->ActiveControl()->Name() == grid.Name())
            workingControl<forms::CommandButton>(QStringLiteral("cmdAbandon")).SetFocus();
    };
    // There are three outcomes: no records, records with data rows, and records with nothing but
    // fixed rows in the grid. The first and last both leave commit disabled.
    if (!DAO().ADORecordsExistNew(m_rsRptData)) {
        PF().SetNoRecordsGrid(grid);
        noData();
    } else if (grid.Rows() > grid.FixedRows()) {
        grid.Enabled(true);
        // Row and Col are set first because on a FlexGrid they collapse the selection to one cell;
        // RowSel and ColSel then stretch it over the data rows.
        auto align = [&](long c1, long c2, long alignment) {
            grid.Row(grid.FixedRows());
            grid.Col(c1);
            grid.RowSel(grid.Rows() - 1);
            grid.ColSel(c2);
            grid.CellAlignment(alignment);
        };
        align(col("RecType"), col("RecType"), 4);
        align(col("Rec"), col("Rec"), 4);
        align(col("PayAmnt"), col("PaymentTotalBatch"), 7);
        // The alignment above covers only the rows present before this call; the grand total row
        // added inside it sets its own.
        FillBACSGrid();
        grid.Row(grid.FixedRows());
    } else {
        noData();
    }
    grid.Redraw(true);
    return m_dicDef;
}

// Goes through the rows once, comparing each with the one before, so they must arrive sorted by
// batch and then supplier; a supplier split up within a batch would get several payment totals. A
// failed check clears batchValid and nothing sets it again, so one bad row is enough to block
// commit. Changed amount signs are written back to the cells, so a second run over the same rows
// would reverse them.
void clsReports::FillBACSGrid()
{
    forms::FlexGrid& grid = reportGrid();
    if (grid.Rows() == grid.FixedRows()) return;
    const long first = grid.FixedRows(), rows = grid.Rows();
    const long cNAID = col("NAID"), cName = col("NAName"), cBatch = col("PayDateSort"), cAmount = col("PayAmnt"),
               cSide = col("PaymentTotal"), cPayTot = col("PaymentTotalPayment"),
               cPayTotSort = col("PaymentTotalPaymentSort"), cBatchTot = col("PaymentTotalBatch"),
               cBatchTotSort = col("PaymentTotalBatchSort");
    const char* bankFields[] = {"NAAccName", "NASortCode", "NAAccNo", "NAAutoRef", "NABeneRef"};
    const bool directDebits = m_strRpt == QLatin1String("DD");

    QString lastBatch, lastPayment;
    vb::Currency paymentTotal, batchTotal, grandTotal;
    bool batchValid = true;
    // Declared outside the loop because totals() reads it, also after the loop has ended.
    long i = first;
    auto markRed = [&](long row, long c, bool bold) {
        grid.Row(row);
        grid.Col(c);
        grid.CellForeColor(kBACSRed);
        if (bold) grid.CellFontBold(true);
    };
    // Closes the payment that ended on the row above i, so it must run before the sums are reset
    // and before lastBatch moves on. If rows 1 to 3 belong to one supplier and row 4 to the next,
    // it runs at i = 4 and writes on row 3.
    auto totals = [&] {
        const long r = i - 1;
        grid.TextMatrix(r, cPayTot, moneyText(paymentTotal));
        grid.TextMatrix(r, cPayTotSort, vb::CStr(vb::Variant(paymentTotal)));
        // The end test comes first so that no row past the last is read.
        if (i >= rows || grid.TextMatrix(i, cBatch) != lastBatch) {
            grid.TextMatrix(r, cBatchTot, moneyText(batchTotal));
            grid.TextMatrix(r, cBatchTotSort, vb::CStr(vb::Variant(batchTotal)));
        }
        // A payment of zero passes; only a negative one blocks commit.
        if (paymentTotal.raw < 0) {
            batchValid = false;
            markRed(r, cPayTot, true);
        }
        if (batchTotal.raw < 0) {
            batchValid = false;
            markRed(r, cBatchTot, true);
        }
    };

    for (i = first; i < rows; ++i) {
        const QString batch = grid.TextMatrix(i, cBatch);
        // The supplier number is read as a whole number; a cell that is none
        // finds no supplier.
        double naidNumber = 0;
        const bool naidIsNumber = vb::TryParseNumber(grid.TextMatrix(i, cNAID), naidNumber)
                                  && naidNumber == double(std::int32_t(naidNumber));
        // Rows without a usable number share 0 in the key, so neighbours of that kind in one batch
        // count as one payment.
        const std::int32_t naid = naidIsNumber ? std::int32_t(naidNumber) : 0;
        // Batch 45000 and supplier 42, for example, give the key 4500000042.
        const QString paymentKey = batch + vb::Format(vb::Variant(naid), QStringLiteral("00000"));
        // A new batch clears both sums, a new supplier within the batch clears only the payment
        // sum, and a further row of the same payment just loses its repeated name.
        if (batch != lastBatch) {
            if (i > first) totals();
            batchTotal = vb::Currency();
            paymentTotal = vb::Currency();
        } else if (paymentKey != lastPayment) {
            totals();
            paymentTotal = vb::Currency();
        } else if (i > first) {
            grid.TextMatrix(i, cName, QString());
        }

        // This column holds a side letter, not an amount. Direct debits negate the P rows and
        // other runs the S rows, so 20.00 on the S side becomes -20.00 and lowers the payment. The
        // cell is then read back, which is how the sums pick up the new sign.
        const QString side = grid.TextMatrix(i, cSide);
        if ((directDebits && side == QLatin1String("P")) || (!directDebits && side == QLatin1String("S")))
            grid.TextMatrix(i, cAmount, moneyText(-vb::CCur(vb::Variant(grid.TextMatrix(i, cAmount)))));
        const vb::Currency amount = vb::CCur(vb::Variant(grid.TextMatrix(i, cAmount)));
        paymentTotal = paymentTotal + amount;
        batchTotal = batchTotal + amount;
        grandTotal = grandTotal + amount;

        bool found = false;
        jet::RecordsetPtr supplier;
        if (naidIsNumber) {
            jet::QueryDefPtr qd = G().DBDll->CreateQueryDef(
                QString(), QStringLiteral("SELECT * FROM Customers ") + QStringLiteral("WHERE ")
                               + QStringLiteral("(NAID = %1) ").arg(naid));
            supplier = qd->OpenRecordset(jet::dbOpenSnapshot);
            found = supplier->RecordCount() >= 1;
        }
        if (!found) {
            batchValid = false;
            markRed(i, cName, false);
        } else {
            supplier->MoveFirst();
            // lastPayment still holds the previous row's key here, so bank details are filled in
            // once, on the payment's first row.
            if (paymentKey != lastPayment)
                for (const char* f : bankFields)
                    grid.TextMatrix(i, col(f), vb::NzStr((*supplier)(QString::fromLatin1(f))));
            const QString bank = (vb::NzStr((*supplier)(QStringLiteral("NASortCode")))
                                  + vb::NzStr((*supplier)(QStringLiteral("NAAccNo")))).trimmed();
            if (bank.isEmpty()) {
                batchValid = false;
                markRed(i, cName, false);
            }
        }
        lastBatch = batch;
        lastPayment = paymentKey;
        if (supplier) supplier->Close();
    }
    // The loop closes a group only when the next one starts, so the last payment and batch are
    // closed here, with i equal to rows.
    totals();

    grid.AddItem(QString(int(cBatchTot), QLatin1Char('\t')) + moneyText(grandTotal) + QLatin1Char('\t')
                     + vb::CStr(vb::Variant(grandTotal)),
                 i);
    grid.Row(i);
    grid.Col(cBatchTot);
    // Unlike a single payment, the grand total must be above zero, so a run that nets to nothing
    // cannot be committed.
    if (grandTotal.raw > 0) {
        grid.CellForeColor(kBACSBlue);
    } else {
        grid.CellForeColor(kBACSRed);
        grid.CellFontBold(true);
        batchValid = false;
    }
    grid.CellFontUnderline(true);
    grid.CellAlignment(7);
    grid.Row(1);
    grid.Col(0);
    workingControl<forms::CommandButton>(QStringLiteral("cmdCommit")).Enabled(batchValid);
}
