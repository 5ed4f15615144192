// The payments and receipts of the generic amend screen: the payments of a
// month listed with their payment and receipt columns, a day's payments
// netted on its last row; one payment amended by clicks and keys (its
// document's paid state worked out again), one deleted, and one against an
// accrual refused.
#include "app/config/editors/frmGenericAmendScreen.h"
#include "app/config/editors/frmGenericAmendScreenEntry.h"
#include "app/config/editors/tests/AmendScreenDialogs.h"

#include "app/Globals.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace frmGenericAmendScreen_Payments_tests {

namespace {

using PaymentDialogs = xavtest::AmendScreenDialogs;

// Drives the payments list of the amend screen against a small scratch data set. Each test hands
// openScreen a function that runs while the form is shown. There the grid is read by column key
// and worked by clicks and keys, and in the amend and delete tests the database is read back once
// the screen has closed. The seeded rows are shared by the three tests, so a changed amount, date
// or reference alters the expected texts throughout.
class AmendScreenPayments : public xavtest::AmendScreenTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        // A fatal failure inside a helper returns only from that helper. The wrapper makes SetUp
        // stop as well, before the globals and the data set are used.
        ASSERT_NO_FATAL_FAILURE(OpenOnTheDay(vb::DateSerial(2024, 6, 30)));
        auto& g = *xavora::g;
        g.g_intACCLevel = 2;
        // The seeded documents and payments all fall in June 2024, between the first two dates
        // given here.
        xavora::pf->SetPreviousYEDates(vb::DateSerial(2024, 12, 31), vb::DateSerial(2023, 12, 31), QStringLiteral("31/12/2022"));
        // Codes 7 and 8 are cleared first so that the rows inserted next are the only ones with
        // those numbers. The tests compare the shown text "B7 - Farm Current", which depends on
        // this description.
        Run(QStringLiteral("DELETE FROM NominalCodes WHERE NomType = 'B' AND NomNo IN (7, 8)"));
        Run(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc) VALUES ('B', 7, 'Farm Current')"));
        Run(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc) VALUES ('B', 8, 'Farm Savings')"));
        Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType) VALUES (970, 'Feed Supplies Ltd', 'S')"));
        Run(QStringLiteral("INSERT INTO Customers (NAID, NABusName, NARecType) VALUES (971, 'Dairy Buyer', 'K')"));
        // A supplier's purchase of 120 and sale of 50 settled by one cheque on
        // 20 June, and an accrual's payment to another.
        line(601, 970, "06/15/2024", "INV1", "P", 100, 20, "");
        // The amounts are chosen to match the payments below: 100 net plus 20 VAT is the 120 of
        // payment 701, and 50 plus 0 is the 50 of payment 702. Both documents are therefore
        // settled in full before a test changes anything.
        line(602, 970, "06/16/2024", "SAL1", "S", 50, 0, "");
        line(603, 971, "06/01/2024", "ACC1", "P", 10, 0, "1");
        // Payments 701 and 702 share account, date and reference, and the list nets them together.
        // Payment 703 has a reference of its own, so rowOf finds it without doubt.
        pay(701, 601, "B7", "06/20/2024", 120, "000101");
        pay(702, 602, "B7", "06/20/2024", 50, "000101");
        pay(703, 603, "B7", "06/05/2024", 10, "ACC");
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // The handler captures this fixture, so it is taken off before the fixture is destroyed; a
        // later beep would otherwise write to a dead object.
        forms::SetBeepHandler({});
        xavtest::AmendScreenTest::TearDown();
    }
    // Dates are passed month first, as Jet reads a date between # signs. Each arg call fills the
    // lowest place markers still open, so the calls must keep the order of the VALUES list: id and
    // naid fill %1 and %2, the three texts %3 to %5, then net, vat and origin.
    void line(long id, long naid, const char* usDate, const char* ref, const char* type, double net, double vat, const char* origin)
    {
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvType, InvNom, InvNet, InvVAT, InvPRCreated) "
                           "VALUES (%1, %2, #%3#, '%4', '%5', 'P100', %6, %7, '%8')")
                .arg(id)
                .arg(naid)
                .arg(QLatin1String(usDate), QLatin1String(ref), QLatin1String(type))
                .arg(net)
                .arg(vat)
                .arg(QLatin1String(origin)));
    }
    // The amount is positive whichever way the money went. The type of the document paid, P or S,
    // decides whether it counts as a payment or a receipt. The account is stored as letter and
    // number together, such as B7.
    void pay(long id, long inv, const char* nom, const char* usDate, double amount, const char* ref)
    {
        Run(QStringLiteral("INSERT INTO Payments (PayID, PayInvID, PayNom, PayDate, PayAmnt, PayRef, PayBRec) VALUES "
                           "(%1, %2, '%3', #%4#, %5, '%6', 0)")
                .arg(id)
                .arg(inv)
                .arg(QLatin1String(nom), QLatin1String(usDate))
                .arg(amount)
                .arg(QLatin1String(ref)));
    }
    // "PayID=account amount date reference" of the payments.
    std::string stored()
    {
        QStringList out;
        // The seeded payments start at 701, so the filter leaves out lower ids, and the sort keeps
        // the text the same from run to run. A deleted payment simply drops out of the text.
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT PayID, PayNom, PayAmnt, PayDate, PayRef FROM Payments WHERE PayID > 700 ORDER BY PayID"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1=%2 %3 %4 %5")
                       .arg(vb::NzLng(rs->Fields(0L).Value()))
                       .arg(vb::NzStr(rs->Fields(1L).Value()))
                       .arg(vb::NzDbl(rs->Fields(2L).Value()), 0, 'f', 2)
                       .arg(vb::Format(rs->Fields(3L).Value(), QStringLiteral("dd/mm/yyyy")), vb::NzStr(rs->Fields(4L).Value()));
        return out.join(u';').toStdString();
    }
    QString paidState(long invID)
    {
        jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT InvPaidInd FROM Invoice WHERE InvID = %1").arg(invID), jet::dbOpenSnapshot);
        // A missing document gives "gone", so a document deleted along with its payment cannot
        // pass for an unpaid one.
        return rs->EOF_() ? QStringLiteral("gone") : vb::NzStr(rs->Fields(0L).Value());
    }
    QString lockHolder() { return xavtest::AmendScreenLockHolder(); }
    static void typeInto(forms::Control* box, const QString& text) { xavtest::AmendScreenTypeInto(box, text); }
    // Customer, pay date, reference, amount, payment and receipt of each row.
    static std::string shown(const frmGenericAmendScreen& f)
    {
        // Columns are found by key, so their order on the grid does not matter. An empty cell
        // still leaves its separator: the accrual's row ends in "10.00|" because it has a payment
        // and no receipt.
        QStringList out;
        const forms::FlexGrid& grid = *f.flexReport;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            QStringList cells;
            for (const char* key : {"NABusName", "PayDate", "PayRef", "PayAmnt", "PaymentTotalPayment", "PaymentTotalReceipt"})
                cells << grid.TextMatrix(r, f.ColOf(QString::fromLatin1(key))).trimmed();
            out << cells.join(u'|');
        }
        return out.join(u';').toStdString();
    }
    // Returns the first match only; for the cheque 000101 the callers take the next row as its
    // second half. A missing reference is recorded as a failure without stopping, since a fatal
    // assertion cannot be used in a function that returns a value, and the first body row is
    // returned instead.
    long rowOf(const frmGenericAmendScreen& f, const char* ref)
    {
        const forms::FlexGrid& grid = *f.flexReport;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, f.ColOf(QStringLiteral("PayRef"))).trimmed() == QLatin1String(ref)) return r;
        ADD_FAILURE() << "no row " << ref;
        return grid.FixedRows();
    }
    void openScreen(PaymentDialogs& dialogs, const std::function<void(frmGenericAmendScreen&)>& steps, long lngPayInvID = 0)
    {
        // The steps must be in place before the show call, which runs them. An invoice id of 0
        // lists the payments of all documents, any other id those of one invoice.
        dialogs.whileShown = steps;
        frmGenericAmendScreenArgs a;
        a.lngParam2 = lngPayInvID;
        a.strMode = QStringLiteral("AP");
        a.strType = QStringLiteral("B");
        a.dtmStart = vb::Variant(vb::DateSerial(2024, 6, 1));
        a.blnUseDate = true;
        frmGenericAmendScreenShow(a, nullptr);
        // Without this check a screen that never opened would skip the expectations inside the
        // steps, and the test could pass having tested nothing.
        EXPECT_TRUE(dialogs.asked.contains(QStringLiteral("form: frmGenericAmendScreen"))) << dialogs.asked.join(u'\n').toStdString();
    }
    int beeps = 0;
};

} // namespace

// June's payments: the cheque of two nets 50 received against 120 paid on
// its last row, as a payment of 70.  The purchase's payment amended to 100 on
// another reference: stored, its document part paid, the lock free.
TEST_F(AmendScreenPayments, APaymentIsAmendedAndItsDocumentCheckedAgain)
{
    PaymentDialogs dialogs;
    openScreen(dialogs, [&](frmGenericAmendScreen& f) {
        EXPECT_TRUE(f.Caption().contains(QStringLiteral("Amend Payments & Receipts")));
        EXPECT_EQ(vb::Format(f.dtpSelDTo->Value(), QStringLiteral("dd/mm/yyyy")), QStringLiteral("30/06/2024"))
            << "to the end of the working date's month";
        const std::string list = shown(f);
        // The accrual's row is looked for within the whole text because the order of the cheque's
        // two rows is not taken for granted.
        EXPECT_NE(list.find("Dairy Buyer|05/06/24|ACC|10.00|10.00|"), std::string::npos) << list;
        const long first = rowOf(f, "000101"), last = first + 1;
        // Either half of the cheque may come first, so the purchase's row is told by its amount.
        // The net stands on the last row whichever that is: 120 less 50 is 70, and the first row's
        // payment cell stays blank.
        const long paid = f.flexReport->TextMatrix(first, f.ColOf(QStringLiteral("PayAmnt"))).trimmed() == QLatin1String("120.00") ? first : last;
        EXPECT_EQ(f.flexReport->TextMatrix(last, f.ColOf(QStringLiteral("PaymentTotalPayment"))).trimmed(), QStringLiteral("70.00")) << list;
        EXPECT_EQ(f.flexReport->TextMatrix(first, f.ColOf(QStringLiteral("PaymentTotalPayment"))).trimmed(), QString()) << list;
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-AP-list.png"));

        ASSERT_TRUE(xavtest::ClickCell(*f.flexReport, paid, f.ColOf(QStringLiteral("NABusName")), true));
        ASSERT_TRUE(f.Amending());
        EXPECT_EQ(f.cboPayNom->Text(), QStringLiteral("B7 - Farm Current"));
        EXPECT_EQ(f.txtPayAmount->Text(), QStringLiteral("120.00"));
        EXPECT_TRUE(f.cmdDelete->Enabled());
        typeInto(f.txtPayRef, QStringLiteral("000102"));
        typeInto(f.txtPayAmount, QStringLiteral("100"));
        xavtest::KeepScreenshot(f, QStringLiteral("frmGenericAmendScreen-AP-amending.png"));
        ASSERT_TRUE(xavtest::Click(f.cmdCommit));
        EXPECT_FALSE(f.Amending());
        // The lock is checked while the screen is still open, so it must have been freed by the
        // commit and not by closing.
        EXPECT_EQ(lockHolder(), QString());
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    // Only the amount and reference of 701 differ from the seeded rows; the other half of the
    // cheque keeps 000101.
    EXPECT_EQ(stored(), "701=B7 100.00 20/06/2024 000102;702=B7 50.00 20/06/2024 000101;703=B7 10.00 05/06/2024 ACC");
    // This P is a paid state, not the P that marks a purchase in InvType. Typing 100 also shows
    // that VAT counts: against the net of 100 alone the document would be fully paid.
    EXPECT_EQ(paidState(601), QStringLiteral("P")) << "100 of 120 paid";
}

// A payment against an accrual is refused with the origin named; the sale's
// receipt deleted on OK leaves its document, not paid any more.
TEST_F(AmendScreenPayments, AnAccrualsPaymentIsRefusedAndAReceiptDeleted)
{
    PaymentDialogs dialogs;
    openScreen(dialogs, [&](frmGenericAmendScreen& f) {
        ASSERT_TRUE(xavtest::ClickCell(*f.flexReport, rowOf(f, "ACC"), f.ColOf(QStringLiteral("NABusName")), true));
        EXPECT_FALSE(f.Amending());
        EXPECT_EQ(dialogs.asked.last().toStdString(),
                  "This payment was made against a Accrual Invoice.\rYou cannot amend this type of record.");
        const long first = rowOf(f, "000101");
        // As the cheque's rows may come in either order, the sale's receipt is picked by its
        // 50.00.
        const long received = f.flexReport->TextMatrix(first, f.ColOf(QStringLiteral("PayAmnt"))).trimmed() == QLatin1String("50.00") ? first : first + 1;
        ASSERT_TRUE(xavtest::ClickCell(*f.flexReport, received, f.ColOf(QStringLiteral("NABusName")), true));
        ASSERT_TRUE(f.Amending());
        // The answer is set before the click because the confirmation is asked and answered during
        // it.
        dialogs.answers = {forms::vbOK};
        ASSERT_TRUE(xavtest::Click(f.cmdDelete));
        EXPECT_EQ(dialogs.asked.last().toStdString(), "Confirm Delete of Payment");
        EXPECT_FALSE(f.Amending());
        EXPECT_EQ(lockHolder(), QString());
        ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
    });
    // The purchase's payment stays although it shares account, date and reference with the deleted
    // receipt: the delete goes by the single payment, not by the cheque.
    EXPECT_EQ(stored(), "701=B7 120.00 20/06/2024 000101;703=B7 10.00 05/06/2024 ACC");
    EXPECT_EQ(paidState(602), QStringLiteral("N")) << "the sale is not paid any more";
}

// Back from a screen the list led to, the newest entry of the drill-down
// array (this screen's, or the ledger's) puts the selection back: the
// reference, the pay account by its code or its shown text ("ANY" when the
// account is not on file), the date box and the dates.  A list of one invoice's payments
// keeps its fixed selection whatever the entry holds; another screen's entry
// changes nothing.
TEST_F(AmendScreenPayments, TheSelectionComesBackAsItWasLeft)
{
    // No seeded payment uses account 17, so a selection restored to it must list nothing. SetUp
    // prepares only accounts 7 and 8.
    Run(QStringLiteral("DELETE FROM NominalCodes WHERE NomType = 'B' AND NomNo = 17"));
    Run(QStringLiteral("INSERT INTO NominalCodes (NomType, NomNo, NomDesc) VALUES ('B', 17, 'Farm Reserve')"));
    struct Case {
        const char* form;
        const char* account;
        bool ticked;
        long invoice;
        const char* shown;   // reference, account, date box, dates, the references listed
    };
    // In the first case the ACC payment of 5 June is listed despite the May dates, because the
    // date box is unticked. B99 falls back to ANY, leaving the reference as the only filter. For
    // invoice 601 the entry's ACC and tick are ignored, though its dates do come back, and 000101
    // is listed. The last entry belongs to another form, so June and all three payments remain.
    const Case cases[] = {
        {"frmGenericAmendScreen", "B7", false, 0, "ACC|B7 - Farm Current|0 on|01/05/2024-31/05/2024|ACC"},
        {"frmGenericAmendScreen-LM", "B17", true, 0, "ACC|B17 - Farm Reserve|1 on|01/05/2024-31/05/2024|No Records Found..."},
        {"frmGenericAmendScreen", "B17 - Farm Reserve", false, 0, "ACC|B17 - Farm Reserve|0 on|01/05/2024-31/05/2024|No Records Found..."},
        {"frmGenericAmendScreen", "B99", false, 0, "ACC|ANY|0 on|01/05/2024-31/05/2024|ACC"},
        {"frmGenericAmendScreen", "ANY", true, 601, "off|ANY off|0 off|01/05/2024-31/05/2024|000101"},
        {"frmAniRecord", "B7", false, 0, "|ANY|1 on|01/06/2024-30/06/2024|000101,000101,ACC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.account);
        // The values are read back by position: the mode AP second, then reference, account, tick,
        // from date and to date. The entry must be added before the screen opens.
        Public_Functions::DrillDownAdd(QString::fromLatin1(c.form),
                                       {vb::Variant(QString()), vb::Variant(QStringLiteral("AP")), vb::Variant(QStringLiteral("ACC")),
                                        vb::Variant(QString::fromLatin1(c.account)), vb::Variant(c.ticked),
                                        vb::Variant(vb::DateSerial(2024, 5, 1)), vb::Variant(vb::DateSerial(2024, 5, 31))});
        // The destructor takes the entry off at the end of each turn, however the turn ends, so
        // entries do not pile up or reach another test.
        struct Pop {
            ~Pop() { Public_Functions::PopFormHistory(); }
        } pop;
        PaymentDialogs dialogs;
        QString shownNow;
        openScreen(
            dialogs,
            [&](frmGenericAmendScreen& f) {
                // The parameter c is a control here and hides the case of the same name.
                auto on = [](forms::Control* c) { return c->Enabled() ? QStringLiteral(" on") : QStringLiteral(" off"); };
                QStringList refs;
                const forms::FlexGrid& grid = *f.flexReport;
                for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
                    const QString ref = grid.TextMatrix(r, f.ColOf(QStringLiteral("PayRef"))).trimmed();
                    if (!ref.isEmpty()) refs << ref;
                }
                // The references are sorted because the order of the rows is not what is tested
                // here.
                refs.sort();
                // For a one-invoice list the reference and account boxes are reported as on or
                // off, since what matters there is that they are locked. The trim turns " off"
                // into the "off" that opens the expected text.
                shownNow = (c.invoice ? on(f.txtSelPayRef).trimmed() : f.txtSelPayRef->Text()) + u'|' +
                           f.cboSelPayNom->Text() + (c.invoice ? on(f.cboSelPayNom) : QString()) + u'|' +
                           QString::number(f.chkUseDate->Value()) + on(f.chkUseDate) + u'|' +
                           vb::Format(f.dtpSelDFrom->Value(), QStringLiteral("dd/mm/yyyy")) + u'-' +
                           vb::Format(f.dtpSelDTo->Value(), QStringLiteral("dd/mm/yyyy")) + u'|' + refs.join(u',');
                ASSERT_TRUE(xavtest::Click(f.cmdAbandon));
            },
            c.invoice);
        // If the steps never ran, shownNow would still be empty and match none of the expected
        // texts.
        EXPECT_EQ(shownNow.toStdString(), c.shown);
    }
}

} // namespace frmGenericAmendScreen_Payments_tests
