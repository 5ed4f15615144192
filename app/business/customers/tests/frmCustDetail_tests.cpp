// The customer record form: adding a supplier and amending a customer, the
// fields as loaded and saved, the field rules, the type picker, the operator
// and main-address rules of the commit, failures that save nothing, and a
// user adding a supplier from a customer combo's F2.
#include "app/business/customers/frmCustDetail.h"
#include "app/business/customers/frmCustDetailEntry.h"

#include "app/reports/chooser/frmGetParams.h"
#include "app/tests/LookupEditorDataSet.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/ulvCombo.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/shared/customers/AddInfoTypes.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/os/Settings.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace frmCustDetail_tests {

// Shared ground for the tests below. SetUp puts the program's global settings and the Customers
// table into a known state, Open makes the form and shows it, a test then drives the controls
// through their own handlers, and Row reads the table back to see what was stored. One form is
// held at a time, and the globals changed here outlive a test, so TearDown has to put them back.
class CustomerForm : public xavtest::LookupEditorTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base SetUp returns from here at once, so the globals and the
        // database are not touched when the base did not finish setting them up.
        ASSERT_NO_FATAL_FAILURE(LookupEditorTest::SetUp());
        auto& g = *xavora::g;
        // Where these tests check the order of type letters, the letters come out in the order
        // they have in this string: K before B, and A, B, M for a customer ticked with M and then
        // A.
        g.g_cnstValidCustTypes = QStringLiteral("^@K~ABOPVTCMHNRFSDQZEYIX");
        // Level 0 is the state without the ledger-members module; a test that wants the module
        // raises it before it opens its form.
        g.g_intLMLevel = 0;
        g.g_intACCLevel = 2;
        g.strCurFormat = QStringLiteral("0.00");
        // The customer-database option gives the Add. Info. page.
        QString options(60, QLatin1Char('0'));
        // The index counts from zero, so this sets the forty-fourth character of a sixty-character
        // string.
        options[43] = QLatin1Char('1');
        g.g_strOptionsDataMax = options;
        // Customer 1 stays because the main-address tests turn it into the record they need.
        Run("DELETE FROM Customers WHERE NAID > 1");
        // The next number starts above the numbers the tests insert by hand (7, 8 and 9), so a
        // record added through the form is known beforehand to be number 20.
        Run("UPDATE Control SET CFNextNA = 20");
        // The Control row was changed by SQL behind the open recordset, which is read again so
        // that the program sees 20 and not the earlier number.
        g.g_rsControl->Requery();
        // Customer 7 carries several edge cases at once: an empty sort code, an empty status and a
        // holding number of eleven characters with no suffix. Its name and its reference R7 also
        // serve as the values already taken in the duplicate checks.
        Run("INSERT INTO Customers (NAID, NARecType, NABusName, NAUserRef, NASeq, NASortCode, NAMAFFHold, NAStatus, "
            "NAComment) VALUES (7, 'B', 'Riverside Dairy', 'R7', 'RIV', '', '12/345/6789', '', 'Calls before nine')");
    }
    void TearDown() override
    {
        // A successful commit or an abandon has already unloaded the form, and some tests end
        // before opening one, so both are checked before unloading. Unloading comes before the
        // object is destroyed.
        if (form && form->Loaded()) forms::Unload(*form);
        form.reset();
        xavora::g->g_intLMLevel = 0;
        xavora::g->g_strOptionsDataMax.clear();
        xavora::g->g_intDBLevel = 0;
        LookupEditorTest::TearDown();
    }
    // Goes through the same steps as a caller would: load, set the parameters, show. The
    // parameters come after Load because they fill controls on the loaded form. The last argument
    // names the field whose value the form hands back in g_strLastAmendedItem.
    frmCustDetail& Open(bool add, long id, const QString& name = {}, const QString& type = {},
                        const QString& result = QStringLiteral("NABusName"))
    {
        // Assigning here destroys the form from an earlier Open, so a reference kept from that
        // call, or one to a control on it, must not be used afterwards. A test that opens twice
        // therefore takes a new reference.
        form = std::make_unique<frmCustDetail>();
        forms::Load(*form);
        bool isNew = add;
        form->frmCustDetailSetUpParams(isNew, id, name, type, QString(), false, result);
        form->Show();
        return *form;
    }
    // The named fields of a customer, joined by "|".
    QString Row(long naid, const char* fields)
    {
        const QStringList rows = Rows(QStringLiteral("SELECT %1 FROM Customers WHERE NAID = %2")
                                          .arg(QLatin1String(fields))
                                          .arg(naid));
        // A missing record reads as "(none)", which keeps it apart from a record whose fields are
        // empty.
        return rows.isEmpty() ? QStringLiteral("(none)") : rows.front();
    }
    // Runs the control's Validate handler directly, without moving the focus. The handler reports
    // a refusal by setting the flag it is passed; a control with no handler counts as accepting
    // its value.
    static bool Refused(forms::Control* c)
    {
        bool cancel = false;
        if (c->Validate) c->Validate(cancel);
        return cancel;
    }

    std::unique_ptr<frmCustDetail> form;
};

TEST_F(CustomerForm, ANewSupplierIsAddedWithItsSortCodeAndNumberedFromControl)
{
    frmCustDetail& f = Open(true, 0, QStringLiteral("Hill Feeds"), QStringLiteral("S"));
    EXPECT_EQ(f.Caption(), QStringLiteral("Xavora - Add New Customer"));
    EXPECT_EQ(f.cboNARecType->Text(), QStringLiteral("S"));
    EXPECT_EQ(f.txtNABusName->Text(), QStringLiteral("Hill Feeds"));
    EXPECT_EQ(f.cboNAStatus->Text(), QStringLiteral("Active"));
    EXPECT_EQ(f.cboNAPayType->Text(), QStringLiteral("Cheque"));
    EXPECT_EQ(f.cboNAInvType->Text(), QStringLiteral("0. Manual Input"));
    EXPECT_EQ(f.mebNASortCode->Text(), QStringLiteral("__-__-__"));
    // Five tabs is the count without order processing. With that option a customer has six, and a
    // delivery address's own form has two.
    EXPECT_EQ(f.tabCustomer->Count(), 5);
    f.txtNAAdd1->Text(QStringLiteral("Top Road"));
    f.txtNAPostCode->Text(QStringLiteral("AB1 2CD"));
    f.mebNASortCode->Text(QStringLiteral("40-11-22"));
    f.cmdCommit_Click();
    EXPECT_FALSE(f.Loaded());
    // The sort sequence was not typed in this test, so what is stored here comes from the commit
    // itself.
    const QString seq = Row(20, "NASeq");
    EXPECT_FALSE(seq.isEmpty()) << "made from the name";
    // The combos show words but codes are stored: "Cheque" becomes C, "0. Manual Input" becomes 0,
    // and "Active" becomes an empty status. The parent is 0 because this is no delivery address.
    EXPECT_EQ(Row(20, "NARecType, NABusName, NAAdd1, NAPostCode, NASortCode, NAStatus, NAPayType, NAInvType, NAParent"),
              QStringLiteral("S|Hill Feeds|Top Road|AB1 2CD|40-11-22||C|0|0"));
    // The new record took 20, so the counter has moved on by one.
    EXPECT_EQ(Long("SELECT CFNextNA FROM Control"), 21);
    // Open asked for NABusName by default, so the bare name is handed back.
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Hill Feeds"));
    EXPECT_TRUE(LockFree());

    // Without a type the new record is a business.
    frmCustDetail& plain = Open(true, 0);
    EXPECT_EQ(plain.cboNARecType->Text(), QStringLiteral("B"));
}

TEST_F(CustomerForm, AnExistingCustomerLoadsAsStoredAndSavesWhatWasChanged)
{
    // Asking for NADispName changes what the save hands back: the reference and the name together,
    // "R7 Riverside Dairy", where NABusName would give the name alone.
    frmCustDetail& f = Open(false, 7, {}, {}, QStringLiteral("NADispName"));
    EXPECT_EQ(f.Caption(), xavora::pf->SetTitle(QStringLiteral("Amend Customer Details")));
    EXPECT_EQ(f.mebNASortCode->Text(), QStringLiteral("__-__-__")) << "an empty sort code shows the bare mask";
    EXPECT_EQ(f.mebNAMAFFHold->Text(), QStringLiteral("12/345/6789-__")) << "eleven characters get the suffix's prompts";
    EXPECT_EQ(f.cboNAStatus->Text(), QStringLiteral("Active")) << "an empty status reads as Active";
    EXPECT_EQ(f.lblComment->Caption(), QStringLiteral("Comment"));
    EXPECT_EQ(f.txtNAComment->Text(), QStringLiteral("Calls before nine"));
    EXPECT_TRUE(f.cmdPrint->Enabled());
    EXPECT_EQ(f.cmdDelete->Caption(), QStringLiteral("Print"));
    f.txtNATown->Text(QStringLiteral("Ashby"));
    f.cboNAStatus->Text(QStringLiteral("Retired"));
    f.cmdCommit_Click();
    EXPECT_FALSE(f.Loaded());
    // Display forms must not leak into the table. The holding number is stored without the "-__"
    // shown in its box, the sort code as empty and not as a bare mask, and "Retired" as R.
    EXPECT_EQ(Row(7, "NABusName, NATown, NAStatus, NAMAFFHold, NASortCode, NAComment"),
              QStringLiteral("Riverside Dairy|Ashby|R|12/345/6789||Calls before nine"));
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("R7 Riverside Dairy"));

    // Abandon after changes leaves the row and hands back nothing.
    const QString before = Row(7, "*");
    frmCustDetail& again = Open(false, 7);
    again.txtNATown->Text(QStringLiteral("Elsewhere"));
    again.cmdAbandon_Click();
    EXPECT_EQ(Row(7, "*"), before);
    // The first save left "R7 Riverside Dairy" here, so an empty value shows that the abandoned
    // form cleared it; a caller would otherwise take the old result for a new one.
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString());
}

TEST_F(CustomerForm, FieldRulesRefuseWildcardsDuplicatesAndBadNumbers)
{
    frmCustDetail& f = Open(true, 0);
    int key = '*';
    // The handler can change the key it is passed. Zero means the character is dropped, and a
    // changed code means another character is entered, as the small r becoming R below.
    f.txtNABusName->KeyPress(key);
    EXPECT_EQ(key, 0);
    key = 'r';
    f.txtNAUserRef->KeyPress(key);
    EXPECT_EQ(key, 'R');
    // An empty message means that no dialog is expected, whether or not the value is refused. The
    // duplicate name differs from customer 7's in its capitals alone, so the comparison ignores
    // case. A reference may be left empty, while a name or a sort sequence may not.
    const struct {
        forms::TextBox* box;
        const char* text;
        bool refused;
        const char* message;
    } cases[] = {
        {f.txtNABusName, "", true, ""},
        {f.txtNABusName, "Hay * Straw", true, "Cannot have '*' or '?' in the customer name"},
        {f.txtNABusName, "RIVERSIDE dairy", true, "A Customer already exists with this name - Please Select a new name"},
        {f.txtNABusName, "Riverside Farm", false, ""},
        {f.txtNAUserRef, "R7", true, "Ref No already in use - Please Select a new number"},
        {f.txtNAUserRef, "", false, ""},
        {f.txtNASeq, " ", true, ""},
        {f.txtNADiscount, "abc", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new script for each case starts with no dialogs asked, so a message from the case
        // before cannot be mistaken for this one's.
        forms::ScriptedDialogs dialogs;
        if (*c.message) dialogs.Answer(forms::vbOK);
        c.box->Text(QLatin1String(c.text));
        EXPECT_EQ(Refused(c.box), c.refused);
        EXPECT_EQ(dialogs.Asked().empty() ? QString() : dialogs.LastAsked().prompt, QLatin1String(c.message));
    }
    // A discount outside its range is corrected and accepted, not refused: 150 is brought down to
    // 99.9 and -5 up to 0, while 12.5 stays. Text that is no number was refused above.
    const struct {
        const char* typed;
        const char* kept;
    } discounts[] = {{"150", "99.9"}, {"-5", "0"}, {"12.5", "12.5"}};
    for (const auto& d : discounts) {
        f.txtNADiscount->Text(QLatin1String(d.typed));
        EXPECT_FALSE(Refused(f.txtNADiscount));
        EXPECT_EQ(f.txtNADiscount->Text(), QLatin1String(d.kept)) << d.typed;
    }
    // The status has to be one the list offers; free text is refused.
    f.cboNAStatus->Text(QStringLiteral("Sleeping"));
    EXPECT_TRUE(Refused(f.cboNAStatus));
}

TEST_F(CustomerForm, ThePickerTicksTheTypeLettersAndLocksTheFixedRoles)
{
    frmCustDetail& f = Open(true, 0, QStringLiteral("Vale Vets"), QStringLiteral("B"));
    forms::FlexGrid& grid = *f.flexCustType;
    // Finds a type by the letter in column 3, starting below the heading row. It gives -1 when the
    // picker has no such row, which differs from a row that is there with a height of zero, as for
    // R.
    auto rowOf = [&grid](const char* code) {
        for (long r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 3) == QLatin1String(code)) return r;
        return -1L;
    };
    EXPECT_EQ(grid.TextMatrix(0, 2), QStringLiteral("Description"));
    EXPECT_EQ(grid.TextMatrix(rowOf("B"), 0), QStringLiteral("Y"));
    EXPECT_EQ(rowOf("S"), -1) << "members and suppliers only with the ledger-members module";
    EXPECT_EQ(rowOf("D"), -1) << "delivery addresses only in a delivery address's own form";
    EXPECT_EQ(grid.RowHeight(rowOf("R")), 0) << "retail orders hidden without retail, diary or orders";
    // Trying to tick one of these types with the plus key sounds one beep and leaves the tick
    // column empty. The beep count is cleared for each letter so that each refusal is measured by
    // itself.
    for (const char* locked : {"^", "P", "~", "V", "T"}) {
        beeps = 0;
        grid.Row(rowOf(locked));
        int plus = '+';
        grid.KeyPress(plus);
        EXPECT_EQ(beeps, 1) << locked;
        EXPECT_TRUE(grid.TextMatrix(rowOf(locked), 0).isEmpty()) << locked;
    }
    // Ticked in any order, the text follows the picker's order.
    for (const char* code : {"M", "A"}) {
        grid.Row(rowOf(code));
        int plus = '+';
        grid.KeyPress(plus);
    }
    // B was ticked when the form opened, M and A were added in that order, and the text still
    // reads ABM. The combo is checked next, since ticking must update it as well as the grid.
    EXPECT_EQ(f.TypeTextFromGrid(), QStringLiteral("ABM"));
    EXPECT_EQ(f.cboNARecType->Text(), QStringLiteral("ABM"));
    // A letter the picker does not offer here is kept.
    f.cboNARecType->Text(QStringLiteral("BQ"));
    // The text is set first and the grid filled from the same letters. Q has no row to hold a
    // tick, so it has to be carried beside the grid for the rebuilt text to be BQ and not B.
    f.FillTypeGrid(QStringLiteral("BQ"));
    EXPECT_EQ(f.TypeTextFromGrid(), QStringLiteral("BQ"));
    // No key takes away a letter the program keeps: Delete after the caret,
    // Backspace before it, anything over a selection holding it.
    const struct { const char* text; int start, length, key; bool dropped; } keys[] = {
        {"B@K", 1, 0, forms::vbKeyDelete, true}, {"B@K", 2, 0, forms::vbKeyBack, true},
        {"B~", 1, 1, 'A', true},                 {"BK", 2, 0, forms::vbKeyBack, false},
    };
    // The position decides which letter is at risk. In "B@K", Delete with the caret at 1 and
    // Backspace with it at 2 both hit the @, so both keys are dropped. In "B~" the selection
    // covers the ~, so a typed A would replace it. In "BK" Backspace at 2 takes away K, which the
    // user may remove, so the key goes through.
    for (const auto& k : keys) {
        f.cboNARecType->Text(QString::fromLatin1(k.text));
        f.cboNARecType->SelStart(k.start);
        f.cboNARecType->SelLength(k.length);
        int key = k.key;
        f.cboNARecType->KeyDown(key, 0);
        // A key set to zero by the handler is one that has no effect on the text.
        EXPECT_EQ(key == 0, k.dropped) << k.text << ' ' << k.start << ' ' << k.key;
    }
    // An employee's reference is a staff number.
    f.cboNARecType->Text(QStringLiteral("P"));
    EXPECT_EQ(f.lblNAUserRef->Caption(), QStringLiteral("Staff No"));

    // With the ledger-members module, a supplier's header grows for its discount and invoice type.
    xavora::g->g_intLMLevel = 1;
    // The module level is raised before this form is opened, and the earlier form is gone from
    // here on, so the checks below use the new reference.
    frmCustDetail& s = Open(true, 0, QStringLiteral("Hill Feeds"), QStringLiteral("S"));
    EXPECT_TRUE(s.cboNAInvType->Visible());
    EXPECT_TRUE(s.lblSupplierDiscount->Visible());
    // The tabs sit 390 units lower for a supplier than for the plain business below, which makes
    // room for the two extra header fields. Changing the type on the open form hides the fields
    // and moves the tabs back up.
    EXPECT_EQ(s.tabCustomer->Top(), 2250);
    s.cboNARecType->Text(QStringLiteral("B"));
    EXPECT_FALSE(s.cboNAInvType->Visible());
    EXPECT_EQ(s.tabCustomer->Top(), 1860);
}

TEST_F(CustomerForm, AnOperatorWithALoginStaysAnOperator)
{
    Run("INSERT INTO Customers (NAID, NARecType, NABusName, NASeq) VALUES (8, 'O', 'Sam Hughes', 'HUG')");
    // The login row that refers to customer 8 is what makes the operator role one that cannot be
    // taken away.
    Run("INSERT INTO Logins (LONAID) VALUES (8)");
    frmCustDetail& f = Open(false, 8);
    // The letter O is taken out of both the typed text and the picker's ticks, so neither can be
    // the source of the O found after the commit.
    f.cboNARecType->Text(QStringLiteral("B"));
    f.FillTypeGrid(QStringLiteral("B"));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    f.cmdCommit_Click();
    EXPECT_EQ(dialogs.LastAsked().prompt,
              QStringLiteral("This operator has a password set.\r\n\r\nYou must remove their password before you can "
                             "remove them from the Operators List."));
    // The message does not stop the save. The B that was asked for is stored, and the O is put
    // back after it, in the picker's order.
    EXPECT_EQ(Row(8, "NARecType"), QStringLiteral("BO"));
}

TEST_F(CustomerForm, SavingTheMainAddressRenamesTheBusiness)
{
    // For the main address the comment field holds two values with a bar between them. The form
    // splits 'uk12|345' into the herd prefix uk12 and the number 345, and joins them again on
    // saving.
    Run("UPDATE Customers SET NARecType = '^', NABusName = 'Old Farm', NASeq = 'OLD', NACountryCode = 'E', "
        "NAComment = 'uk12|345' WHERE NAID = 1");
    frmCustDetail& f = Open(false, 1);
    EXPECT_EQ(f.lblComment->Caption(), QStringLiteral("Herd Prefix (EarTags)"));
    EXPECT_EQ(f.txtNAComment->Text(), QStringLiteral("uk12"));
    EXPECT_EQ(f.txtHerdNo->Text(), QStringLiteral("345"));
    EXPECT_TRUE(f.datacboNACountryCode->Enabled());
    f.txtNABusName->Text(QStringLiteral("New Farm"));
    f.cmdCommit_Click();
    // The second bar comes from the stored comment itself, not from Row joining its fields. The
    // prefix was loaded in small letters and is saved in capitals.
    EXPECT_EQ(Row(1, "NABusName, NAComment"), QStringLiteral("New Farm|UK12|345"));
    // The business name is kept in three places: the customer record, the Control table and the
    // running program's own copy. Saving the main address has to change them together, or the
    // program would go on showing the old name.
    EXPECT_EQ(Rows(QStringLiteral("SELECT CFBusinessName FROM Control")), QStringList{QStringLiteral("New Farm")});
    EXPECT_EQ(xavora::g->strCompName, QStringLiteral("New Farm"));
    EXPECT_EQ(xavora::g->g_strHomeCountry, QStringLiteral("E"));
}

TEST_F(CustomerForm, ANorthernIrishMainAddressKeepsItsCountryUntilTheSystemPasswordIsGiven)
{
    // Settings are read from a file in the test's own directory while this test runs, so the
    // machine's own settings have no part in it. The empty path at the end stops later tests from
    // using this file.
    os::setSettingsFile(dir.filePath(QStringLiteral("settings.ini")));
    Run("UPDATE Customers SET NARecType = '^', NABusName = 'Lough Farm', NASeq = 'LOU', NACountryCode = 'I' WHERE NAID = 1");
    frmCustDetail& f = Open(false, 1);
    EXPECT_FALSE(f.datacboNACountryCode->Enabled());
    EXPECT_EQ(f.datacboNACountryCode->Text(), QStringLiteral("Northern Ireland"));
    QString title, notice;
    forms::ScriptedDialogs dialogs;
    // Queues what to do when the password form comes up; nothing is typed at this point. The text
    // is captured by value because the parameter is gone by the time the action runs, while the
    // title and notice are locals of the test and can be filled by reference.
    auto typeIn = [&](const char* typed) {
        dialogs.WhileModal([&, typed](forms::Form& shown) {
            auto* found = dynamic_cast<frmGetParams*>(&shown);
            // A failed assertion here leaves the inner function alone, and the test goes on after
            // it.
            ASSERT_NE(found, nullptr) << shown.Name().toStdString();
            title = found->Caption();
            notice = found->fraReason->Visible() ? found->rtfReason->Text() : QString();
            found->txtParamOne->Text(QString::fromLatin1(typed));
            // Presses the button from inside the modal form, which lets the KeyDown call that
            // opened it return.
            found->cmdCommit->Value(true);
        });
    };
    // The script is used up in order. The first key press takes the wrong password and the answer
    // to its message; the second key press takes the password queued last.
    typeIn("WRONG");
    dialogs.Answer(forms::vbOK);  // "Invalid Password"
    typeIn("SUPER");
    int key = 79;
    f.KeyDown(key, 2);
    EXPECT_FALSE(f.datacboNACountryCode->Enabled()) << "a wrong password";
    EXPECT_TRUE(title.contains(QStringLiteral("Change Country Code"))) << title.toStdString();
    EXPECT_EQ(notice, QStringLiteral("System Password is required when changing code from Northern Ireland"));
    // KeyDown may change the key it is given, so the key is set again before it is pressed a
    // second time.
    key = 79;
    f.KeyDown(key, 2);
    EXPECT_TRUE(f.datacboNACountryCode->Enabled());
    os::setSettingsFile({});
}

TEST_F(CustomerForm, ADeliveryAddressOutsideItsOwnerEndsTheProgram)
{
    // The address belongs to customer 7 but is opened here directly, not from the delivery grid of
    // its owner.
    Run("INSERT INTO Customers (NAID, NARecType, NABusName, NAParent) VALUES (9, 'D', '#9:Riverside', 7)");
    int ends = 0;
    // The replacement handler counts the request to end the program and lets the test carry on to
    // check it.
    ErrorHandling::SetProgramEndHandler([&] { ++ends; });
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        Open(false, 9);
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Illegal attempt to amend a Delivery Address!")))
            << dialogs.LastAsked().prompt.toStdString();
    }
    // The handler refers to a local counter, so it has to be taken off before the test returns.
    ErrorHandling::SetProgramEndHandler({});
    EXPECT_EQ(ends, 1);
}

TEST_F(CustomerForm, AFailedSaveLeavesTheDataSetAsItWasTheLockFreeAndTheFormOpen)
{
    // The whole table is kept, in a fixed order, so that a half-written record or a changed field
    // anywhere in it would fail the comparison.
    const QStringList before = Rows(QStringLiteral("SELECT * FROM Customers ORDER BY NAID"));
    // Three ways to fail: adding and amending with a write that the table refuses, and adding when
    // the lock itself is refused. The first two fail after the lock is held, so they also show
    // that it is given back.
    const struct {
        bool add;
        bool readOnlyUser;
    } cases[] = {{true, false}, {false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "add " << c.add << " read-only " << c.readOnlyUser);
        frmCustDetail& f = c.add ? Open(true, 0, QStringLiteral("Brook Farm")) : Open(false, 7);
        if (c.readOnlyUser) {
            // The lock is refused to a reporting-only user (its own message says so).
            xavora::g->g_blnRPT = true;
        } else {
            // A sort sequence longer than its field fails the write.
            f.txtNASeq->MaxLength(0);
            f.txtNASeq->Text(QStringLiteral("BROOKFARM"));
        }
        forms::ScriptedDialogs dialogs;
        // The default answer is enough because the wording of the message is not what is tested;
        // that a message appeared at all is checked after the commit.
        dialogs.AnswerWith([this](const forms::DialogRequest&) {
            return forms::DialogAnswer{};
        });
        f.cmdCommit_Click();
        // The flag is cleared straight after the commit, before the checks, so that it affects
        // neither the later cases nor other tests.
        xavora::g->g_blnRPT = false;
        EXPECT_FALSE(dialogs.Asked().empty());
        EXPECT_TRUE(f.Loaded()) << "the form stays open";
        EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM Customers ORDER BY NAID")), before);
        // A failed add must not use up a customer number, so the counter still stands at 20.
        EXPECT_EQ(Long("SELECT CFNextNA FROM Control"), 20);
        EXPECT_TRUE(LockFree());
        EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString());
    }
}

// The extra fields of the customer-database option: a text, a date, a
// yes/no and a number.
class CustomerAdditionalInformation : public CustomerForm {
protected:
    void SetUp() override
    {
        // Starts from the base state, so customer 7 is there to own the row of extra values
        // inserted below.
        ASSERT_NO_FATAL_FAILURE(CustomerForm::SetUp());
        // Level 2 allows the cells to be edited; at level 1 the form refuses, as the end of the
        // first test shows. The base TearDown sets it back to 0.
        xavora::g->g_intDBLevel = 2;
        // Fields of the test's own in place of the new data set's.
        Run("DROP TABLE Customers_AddInfo_Def");
        Run("DROP TABLE Customers_AddInfo");
        Run("CREATE TABLE Customers_AddInfo_Def (CAIDFNo LONG, CAIDFName TEXT(50))");
        // The number in a column name ties it to its definition: field 2 is called 'Joined' and
        // its value lives in CAIF2. The column's type decides what the cell accepts.
        Run("CREATE TABLE Customers_AddInfo (CAINAID LONG, CAIF1 TEXT(20), CAIF2 DATETIME, CAIF3 YESNO, CAIF4 LONG)");
        Run("INSERT INTO Customers_AddInfo_Def VALUES (1, 'Vet Practice')");
        Run("INSERT INTO Customers_AddInfo_Def VALUES (2, 'Joined')");
        Run("INSERT INTO Customers_AddInfo_Def VALUES (3, 'Organic')");
        Run("INSERT INTO Customers_AddInfo_Def VALUES (4, 'Herd Size')");
        // The date is left out on purpose, so that the first test starts with an empty one and
        // fills it in through the editor.
        Run("INSERT INTO Customers_AddInfo (CAINAID, CAIF1, CAIF4) VALUES (7, 'Vale Vets', 120)");
    }
    // Types into the value cell of a row, as a user would, and presses Enter.
    static void TypeInto(frmCustDetail& f, long row, const QString& text)
    {
        forms::FlexGrid& grid = *f.flexAddInfo;
        ASSERT_TRUE(xavtest::ClickCell(grid, row, 2, true));
        // The pending events are run so that the editor is open before its visibility is checked,
        // and again after Enter so that the store and the move to the next row have happened.
        QApplication::processEvents();
        ASSERT_TRUE(f.txtGridAmend->Visible());
        // Selecting the whole text first makes the typed text replace the held value; without it
        // "15" could end up added to "120".
        if (QWidget* box = xavtest::FocusIn(f.txtGridAmend->widget())) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        xavtest::Type(f.txtGridAmend, text);
        // Enter stores the value if the field accepts it. If it does not, the editor stays open,
        // and the caller has to close it before the next cell.
        xavtest::Press(f.txtGridAmend->widget(), Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(CustomerAdditionalInformation, ExtraFieldsAreEditedInPlaceAndWrittenBack)
{
    frmCustDetail& f = Open(false, 7);
    // Typing and focus checks need the window to be the active one, so the test waits for that
    // before it clicks.
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    ASSERT_TRUE(xavtest::ClickTab(*f.tabCustomer, QStringLiteral("ADDINFO")));
    forms::FlexGrid& grid = *f.flexAddInfo;
    // One heading row and the four defined fields.
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("Vet Practice"));
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("Vale Vets"));
    EXPECT_EQ(grid.TextMatrix(4, 2), QStringLiteral("120"));
    TypeInto(f, 2, QStringLiteral("1/2/2024"));
    // The date is read day first and shown with two-digit day and month, so 1/2/2024 is the first
    // of February.
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("01/02/2024"));
    TypeInto(f, 3, QStringLiteral("true"));  // kept in capitals
    EXPECT_EQ(grid.TextMatrix(3, 2), QStringLiteral("TRUE"));
    // Enter on the last row stores it and moves the focus on from the grid.
    TypeInto(f, 4, QStringLiteral("15"));
    EXPECT_EQ(grid.TextMatrix(4, 2), QStringLiteral("15"));
    QWidget* focus = QApplication::focusWidget();
    // The focus must be on neither the grid, a child of it, nor the editor; otherwise Enter on the
    // last field would trap the user in the grid.
    EXPECT_TRUE(focus && focus != grid.widget() && !grid.widget()->isAncestorOf(focus) &&
                focus != f.txtGridAmend->widget())
        << xavtest::WidgetName(focus);
    // Escape leaves the cell as it was.
    ASSERT_TRUE(xavtest::ClickCell(grid, 1, 2, true));
    xavtest::Type(f.txtGridAmend, QStringLiteral("Other"));
    xavtest::Press(f.txtGridAmend->widget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("Vale Vets"));
    EXPECT_TRUE(f.Loaded()) << "Escape in the editor does not abandon the form";
    xavtest::KeepScreenshot(f, QStringLiteral("frmCustDetail_add_info.png"));
    f.cmdCommit_Click();
    // The date is formatted in the query so that the comparison does not depend on how the machine
    // writes dates. The yes/no typed as "true" and shown as "TRUE" comes back as True.
    EXPECT_EQ(Rows(QStringLiteral("SELECT CAIF1, Format(CAIF2, 'dd/mm/yyyy'), CAIF3, CAIF4 FROM Customers_AddInfo WHERE CAINAID = 7")),
              QStringList{QStringLiteral("Vale Vets|01/02/2024|True|15")});

    // Below the customer-database level 2 nothing opens.
    xavora::g->g_intDBLevel = 1;
    frmCustDetail& g = Open(false, 7);
    beeps = 0;
    // The cell is chosen directly, without a click, so the one beep counted comes from the
    // question whether it may be edited.
    g.flexAddInfo->Row(1);
    g.flexAddInfo->Col(2);
    EXPECT_FALSE(g.CanEditAddInfoCell());
    EXPECT_EQ(beeps, 1);
}

// A date typed into a date field, each way people write dates, over the
// date it holds, is the date kept; one that cannot be is refused.
TEST_F(CustomerAdditionalInformation, ADateTypedEachWayIsTheDateKept)
{
    frmCustDetail& f = Open(false, 7);
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    ASSERT_TRUE(xavtest::ClickTab(*f.tabCustomer, QStringLiteral("ADDINFO")));
    forms::FlexGrid& grid = *f.flexAddInfo;
    struct Case {
        const char* held;
        const char* typed;
        const char* kept;
    };
    // A kept value equal to the held one marks a refusal. Two-digit years split between 29 and 30:
    // 15/06/29 becomes 2029, while 1/9/30 becomes 1930. Eight digits without separators are read
    // as day, month and year, so 30092025 is accepted and 12132023 is refused for its month of 13.
    const Case cases[] = {
        {"30/09/2025", "31/12/2025", "31/12/2025"}, {"30/09/2025", "15/10/2025", "15/10/2025"},
        {"30/12/2025", "1/9/2025", "01/09/2025"},   {"30/12/2025", "1/9/25", "01/09/2025"},
        {"30/12/2025", "30092025", "30/09/2025"},   {"30/12/2025", "1/9/30", "01/09/1930"},
        {"30/12/2025", "31/02/2025", "30/12/2025"},   // no such day: refused
        // Shown as read, the century with it; a month over 12 is refused,
        // never read month first.
        {"30/12/2025", "15/06/31", "15/06/1931"},   {"30/12/2025", "15/06/29", "15/06/2029"},
        {"30/12/2025", "31/12/1899", "31/12/1899"}, {"30/12/2025", "13/12/2023", "13/12/2023"},
        {"13/12/2023", "12/13/2023", "13/12/2023"}, {"13/12/2023", "12132023", "13/12/2023"},
    };
    QStringList prompts;
    forms::ScriptedDialogs dialogs;
    // There are more answers than the three refusals need, so a date refused by mistake is
    // recorded and reported by the checks, not left waiting at a dialog.
    for (int i = 0; i < 10; ++i)
        dialogs.AnswerWith([&prompts](const forms::DialogRequest& r) {
            prompts << r.prompt;
            return forms::DialogAnswer{forms::vbOK};
        });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " over " + c.held);
        // The held date is written straight into the cell, so a case does not depend on what the
        // one before it stored.
        grid.TextMatrix(2, 2, QString::fromLatin1(c.held));
        TypeInto(f, 2, QString::fromLatin1(c.typed));
        const bool refused = f.txtGridAmend->Visible();
        EXPECT_EQ(refused, std::string(c.kept) == c.held) << "a date that cannot be stays in the editor";
        // A refused date leaves the editor open over the cell. Escape closes it and brings back
        // the held date, which the next check reads.
        if (refused) xavtest::Press(f.txtGridAmend->widget(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(grid.TextMatrix(2, 2), QString::fromLatin1(c.kept));
    }
    // Three rows of the table are refusals: 31/02/2025, 12/13/2023 and 12132023. The prompt uses
    // the name from the definition table, not the column's name.
    EXPECT_EQ(prompts, QStringList(3, QStringLiteral("Joined must be a date, such as 03/04/2023.")));
    TypeInto(f, 2, QStringLiteral("30092025"));
    f.cmdCommit_Click();
    EXPECT_EQ(Rows(QStringLiteral("SELECT Format(CAIF2, 'dd/mm/yyyy') FROM Customers_AddInfo WHERE CAINAID = 7")),
              QStringList{QStringLiteral("30/09/2025")});
    // What the cell shows is what is saved.
    for (const char* typed : {"15/06/31", "31/12/1899"}) {
        SCOPED_TRACE(typed);
        frmCustDetail& again = Open(false, 7);
        ASSERT_TRUE(xavtest::WaitUntilActive(again));
        ASSERT_TRUE(xavtest::ClickTab(*again.tabCustomer, QStringLiteral("ADDINFO")));
        TypeInto(again, 2, QString::fromLatin1(typed));
        // The text is read before the commit because the commit unloads the form. It is then the
        // expected value, so a date shown in one century and stored in another would fail.
        const QString shown = again.flexAddInfo->TextMatrix(2, 2);
        again.cmdCommit_Click();
        EXPECT_EQ(Rows(QStringLiteral("SELECT Format(CAIF2, 'dd/mm/yyyy') FROM Customers_AddInfo WHERE CAINAID = 7")),
                  QStringList{shown});
    }
}

// Every character is typed; a value its field cannot hold (a Byte, an
// Integer, a Long, a Single, a Double, a Currency, a date, a yes/no) stays in
// the editor as typed with a message naming the field and its rule, and Save
// then stores the values kept; an Alt chord no button owns types nothing in a
// cell.
TEST_F(CustomerAdditionalInformation, AValueItsFieldCannotHoldIsRefusedWithItsRule)
{
    Run("DROP TABLE Customers_AddInfo");
    // Each of the nine columns matches a definition by number, and the types differ so that each
    // range rule has a column to act on.
    Run("CREATE TABLE Customers_AddInfo (CAINAID LONG, CAIF1 TEXT(20), CAIF2 DATETIME, CAIF3 YESNO, CAIF4 LONG, "
        "CAIF5 BYTE, CAIF6 SHORT, CAIF7 SINGLE, CAIF8 DOUBLE, CAIF9 CURRENCY)");
    Run("INSERT INTO Customers_AddInfo_Def VALUES (5, 'Visits')");
    Run("INSERT INTO Customers_AddInfo_Def VALUES (6, 'Cows')");
    Run("INSERT INTO Customers_AddInfo_Def VALUES (7, 'Acres')");
    Run("INSERT INTO Customers_AddInfo_Def VALUES (8, 'Distance')");
    Run("INSERT INTO Customers_AddInfo_Def VALUES (9, 'Credit Limit')");
    Run("INSERT INTO Customers_AddInfo (CAINAID, CAIF1, CAIF4) VALUES (7, 'Vale Vets', 120)");
    frmCustDetail& f = Open(false, 7);
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    ASSERT_TRUE(xavtest::ClickTab(*f.tabCustomer, QStringLiteral("ADDINFO")));
    forms::FlexGrid& grid = *f.flexAddInfo;
    ASSERT_EQ(grid.Rows(), 10);
    QStringList prompts;
    forms::ScriptedDialogs dialogs;
    // More answers than there are cases, so an unexpected refusal ends up in the recorded prompts
    // where the checks can show its text.
    for (int i = 0; i < 40; ++i)
        dialogs.AnswerWith([&prompts](const forms::DialogRequest& r) {
            prompts << r.prompt;
            return forms::DialogAnswer{forms::vbOK};
        });
    struct Case {
        long row;
        const char* typed;
        const char* message;   // empty: kept as typed
    };
    // The order within a row matters, since the last value accepted is the one saved at the end:
    // 255 for row 5, 12.5 for row 7. 16777217 is one more than 2 to the power 24, the point from
    // which a Single no longer holds every whole number, so it would turn into 16777216. Near the
    // top of the Currency range doubles lie an eighth apart, so an ending of .58 cannot be held,
    // while 123456789.1234 can.
    const Case cases[] = {
        {5, "1.5", "Visits must be a whole number from 0 to 255."},
        {4, "1x5", "Herd Size must be a whole number from -2147483648 to 2147483647."},
        {5, "300", "Visits must be a whole number from 0 to 255."},
        {5, "-5", "Visits must be a whole number from 0 to 255."},
        {5, "255", ""},
        {6, "99999", "Cows must be a whole number from -32768 to 32767."},
        {6, "-32768", ""},
        {4, "3000000000", "Herd Size must be a whole number from -2147483648 to 2147483647."},
        {4, "-2147483648", ""},
        {4, "2147483648", "Herd Size must be a whole number from -2147483648 to 2147483647."},
        {7, "16777217", "Acres cannot keep 16777217 as typed: it would be 16777216."},
        {7, "1e-50", "Acres cannot keep 1e-50 as typed: it would be 0."},
        {7, "9999999999999999999999999999999999999999", "Acres must be a number from -3.402823E+38 to 3.402823E+38."},
        {7, "12.5", ""},
        {7, "abc", "Acres must be a number, such as 12.5."},
        {8, "1e400", "Distance must be a number from -1.79769313486232E+308 to 1.79769313486232E+308."},
        {8, "1e300", ""},
        {9, "1000000000000000", "Credit Limit must be a number from -922337203685477.5808 to 922337203685477.5807."},
        {9, "12.34567", "Credit Limit takes at most 4 decimal places."},
        {9, "922337203685477", ""},
        {9, "123456789.1234", ""},
        // The Currency's own bounds, read in exact decimal.
        {9, "922337203685477.5808", "Credit Limit must be a number from -922337203685477.5808 to 922337203685477.5807."},
        {9, "-922337203685477.5809", "Credit Limit must be a number from -922337203685477.5808 to 922337203685477.5807."},
        // Kept as a double: near the top of the range an amount comes back as another.
        {9, "922337203685477.58", "Credit Limit cannot keep 922337203685477.58 as typed: it would be 922337203685477.5807."},
        {9, "-922337203685477.5808", ""},
        {9, "922337203685477.5807", ""},
        {2, "31/04/2025", "Joined must be a date, such as 03/04/2023."},
        {3, "maybe", "Organic must be TRUE, FALSE or a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Read afresh for each case, because an accepted value earlier in the table has changed
        // what the cell holds.
        const QString before = grid.TextMatrix(c.row, 2);
        prompts.clear();
        TypeInto(f, c.row, QString::fromLatin1(c.typed));
        if (*c.message) {
            EXPECT_EQ(prompts, QStringList{QString::fromLatin1(c.message)});
            EXPECT_TRUE(f.txtGridAmend->Visible()) << "the number stays in the editor";
            // The refused text stays as typed so that the user can correct it; the cell behind it
            // still holds the earlier value.
            EXPECT_EQ(f.txtGridAmend->Text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(grid.TextMatrix(c.row, 2), before);
            // The editor has to be closed here, or the next case would begin with the refused text
            // still open.
            xavtest::Press(f.txtGridAmend->widget(), Qt::Key_Escape);
            QApplication::processEvents();
        } else {
            EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
            EXPECT_FALSE(f.txtGridAmend->Visible());
            EXPECT_EQ(grid.TextMatrix(c.row, 2), QString::fromLatin1(c.typed));
        }
    }
    // Alt+Q, owned by nothing, types nothing.
    ASSERT_TRUE(xavtest::ClickCell(grid, 1, 2, true));
    QApplication::processEvents();
    if (QWidget* box = xavtest::FocusIn(f.txtGridAmend->widget())) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("ab"));
        // The chord comes after "ab" in an open editor, so a letter slipping through would be
        // stored as "abq".
        QTest::keyClick(box, Qt::Key_Q, Qt::AltModifier);
    }
    xavtest::Press(f.txtGridAmend->widget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("ab"));
    prompts.clear();
    f.cmdCommit_Click();
    EXPECT_TRUE(prompts.isEmpty()) << prompts.join('|').toStdString();
    // The Double is divided in the query so that it comes back as a plain 10, which avoids
    // comparing the written form of 1E300. Row 9 is compared with all four decimals, the largest
    // amount a Currency holds.
    EXPECT_EQ(Rows(QStringLiteral("SELECT CAIF1, CAIF4, CAIF5, CAIF6, CAIF7, CAIF8 / 1E299, CAIF9 FROM Customers_AddInfo "
                                  "WHERE CAINAID = 7")),
              QStringList{QStringLiteral("ab|-2147483648|255|-32768|12.5|10|922337203685477.5807")});
    // The form opened again shows what was saved.
    frmCustDetail& again = Open(false, 7);
    ASSERT_TRUE(xavtest::WaitUntilActive(again));
    // The top amount must survive being stored, read and shown with its last digit intact.
    EXPECT_EQ(again.flexAddInfo->TextMatrix(9, 2), QStringLiteral("922337203685477.5807"));
}

// Thirty fields, more than the grid shows: a key typed with the current row
// scrolled away opens the editor over that row, brought back into view, and a
// scroll with the editor open leaves it, the value stored on its own row.
TEST_F(CustomerAdditionalInformation, TheEditorOpensOnlyOverItsRowInView)
{
    Run("DROP TABLE Customers_AddInfo");
    QString fields;
    for (int n = 1; n <= 30; ++n) {
        fields += QStringLiteral(", CAIF%1 TEXT(20)").arg(n);
        // The fixture has already defined fields 1 to 4, so new definitions start at 5. The marker
        // appears twice in the statement and one arg call fills both, giving (5, 'Field 5').
        if (n > 4) Run(QStringLiteral("INSERT INTO Customers_AddInfo_Def VALUES (%1, 'Field %1')").arg(n));
    }
    Run(QStringLiteral("CREATE TABLE Customers_AddInfo (CAINAID LONG%1)").arg(fields));
    Run("INSERT INTO Customers_AddInfo (CAINAID) VALUES (7)");
    frmCustDetail& f = Open(false, 7);
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    ASSERT_TRUE(xavtest::ClickTab(*f.tabCustomer, QStringLiteral("ADDINFO")));
    forms::FlexGrid& grid = *f.flexAddInfo;
    ASSERT_EQ(grid.Rows(), 31);
    // Takes the centre of the editor box in screen coordinates, maps it into the grid's visible
    // area and asks whether it lies in the row's cell. A row scrolled out of view has an empty
    // rectangle, so it gives false.
    const auto overItsRow = [&](long row) {
        const QRect cell = grid.cellRect(row, 2);
        QWidget* box = f.txtGridAmend->widget();
        const QPoint at = grid.viewport()->mapFromGlobal(box->mapToGlobal(box->rect().center()));
        return !cell.isEmpty() && cell.contains(at);
    };
    TypeInto(f, 1, QStringLiteral("first"));
    // Enter in row 1 stored the value and moved on, which makes row 2 the current row without a
    // further click.
    ASSERT_EQ(grid.Row(), 2);
    grid.verticalScrollBar()->setValue(20);
    QApplication::processEvents();
    // Confirms that the scroll really hid row 2 while it stayed current; without this the next
    // steps would prove nothing.
    ASSERT_TRUE(grid.cellRect(2, 2).isEmpty());
    // The key goes to whatever has the focus, as a real key would, and not to the editor, which is
    // not open yet.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
    QApplication::processEvents();
    ASSERT_TRUE(f.txtGridAmend->Visible());
    EXPECT_TRUE(overItsRow(2)) << "the box lies over row 2, in view";
    // The editor was open over row 2 when this scroll came. Leaving it must store the x on row 2
    // and not on a row that has moved into its place.
    grid.verticalScrollBar()->setValue(25);
    QApplication::processEvents();
    EXPECT_FALSE(f.txtGridAmend->Visible()) << "the scroll left the editor";
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("x"));
    for (long r = 3; r < grid.Rows(); ++r) EXPECT_EQ(grid.TextMatrix(r, 2), QString()) << r;
}

// The extra fields of a new data set as the reference data gives them.
class NewDataSetAdditionalInformation : public CustomerAdditionalInformation {
protected:
    void SetUp() override
    {
        // Calls the base fixture's SetUp and skips its direct parent's, because that one drops the
        // two extra-field tables and puts its own in their place. The parent is still needed for
        // TypeInto.
        ASSERT_NO_FATAL_FAILURE(CustomerForm::SetUp());
        // The skipped SetUp would have set this level, so it has to be set here for the cells to
        // open.
        xavora::g->g_intDBLevel = 2;
    }
};

// A new data set lists its extra fields on an enabled page; a field given a
// name shows by it, a value typed (the longest its column holds) is stored
// and read back.
TEST_F(NewDataSetAdditionalInformation, ThePageListsTheFieldsAndKeepsAValue)
{
    Run("UPDATE Customers_AddInfo_Def SET CAIDFName = 'Vet Practice' WHERE CAIDFNo = 1");
    frmCustDetail& f = Open(false, 7);
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    ASSERT_TRUE(xavtest::ClickTab(*f.tabCustomer, QStringLiteral("ADDINFO")));
    forms::FlexGrid& grid = *f.flexAddInfo;
    EXPECT_TRUE(grid.Enabled());
    // The heading row plus the field count shared with the program, so the test follows a change
    // of that constant.
    ASSERT_EQ(grid.Rows(), 1 + ulvshared::kAddInfoFieldCount);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("Vet Practice"));
    EXPECT_EQ(grid.TextMatrix(ulvshared::kAddInfoFieldCount, 0), QString::number(ulvshared::kAddInfoFieldCount));
    // A field that has been given no name of its own shows "Add.Info" and its number.
    EXPECT_EQ(grid.TextMatrix(ulvshared::kAddInfoFieldCount, 1),
              QStringLiteral("Add.Info %1").arg(ulvshared::kAddInfoFieldCount));
    // A character past the longest value its column holds is not taken.
    const QString longest(ulvshared::kAddInfoValueSize, QLatin1Char('x'));
    // One character more than the column holds is typed. The last one, a y after a run of x, is
    // dropped while typing, so the value is stored without a refusal.
    TypeInto(f, ulvshared::kAddInfoFieldCount, longest + QLatin1Char('y'));
    EXPECT_EQ(grid.TextMatrix(ulvshared::kAddInfoFieldCount, 2), longest);
    TypeInto(f, 1, QStringLiteral("Vale Vets"));
    f.cmdCommit_Click();
    // The first and the last field are read back together, so a shift between fields and columns
    // would show at either end.
    EXPECT_EQ(Rows(QStringLiteral("SELECT CAIF1, CAIF%1 FROM Customers_AddInfo WHERE CAINAID = 7")
                       .arg(ulvshared::kAddInfoFieldCount)),
              QStringList{QStringLiteral("Vale Vets|") + longest});

    frmCustDetail& again = Open(false, 7);
    ASSERT_TRUE(xavtest::WaitUntilActive(again));
    ASSERT_TRUE(xavtest::ClickTab(*again.tabCustomer, QStringLiteral("ADDINFO")));
    EXPECT_EQ(again.flexAddInfo->TextMatrix(1, 2), QStringLiteral("Vale Vets"));
    EXPECT_EQ(again.flexAddInfo->TextMatrix(ulvshared::kAddInfoFieldCount, 2), longest);
}

class CustomerDeliveryAddresses : public CustomerForm {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(CustomerForm::SetUp());
        // The order-processing option gives customers their delivery addresses.
        QString options(60, QLatin1Char('0'));
        options[43] = QLatin1Char('1');
        options[51] = QLatin1Char('1');
        // The string replaces the one from the base SetUp as a whole, which is why position 43 is
        // set again beside 51.
        xavora::g->g_strOptionsDataMax = options;
    }
    void TearDown() override
    {
        xavora::g->g_strOptionsDataMax.clear();
        CustomerForm::TearDown();
    }
    // Opens the grid's add row (as copy, or as blank) and types a town into the nested form, then commits.
    static void AddThroughGrid(frmCustDetail& owner, bool blank, const QString& town)
    {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&](forms::Form& shown) {
            auto& d = static_cast<frmCustDetail&>(shown);
            EXPECT_EQ(d.tabCustomer->Count(), 2);
            // The name is locked because it is built from the address's number and the owner's
            // name.
            EXPECT_FALSE(d.txtNABusName->Enabled());
            // "As Copy" starts from the owner's address as it stands in the open form, saved or
            // not; "As Blank" starts empty.
            EXPECT_EQ(d.txtNAAdd1->Text(), blank ? QString() : owner.txtNAAdd1->Text());
            d.txtNATown->Text(town);
            d.cmdCommit_Click();
        });
        forms::FlexGrid& grid = *owner.flexDelAddress;
        // The add row is the last one, below the addresses already listed. Column 4 asks for a
        // copy and column 6 for a blank.
        grid.Row(grid.Rows() - 1);
        grid.Col(blank ? 6 : 4);
        owner.OpenDeliveryAddress();
    }
};

TEST_F(CustomerDeliveryAddresses, ANewCustomersAddressesWaitForItsCommit)
{
    frmCustDetail& f = Open(true, 0, QStringLiteral("Brook Farm"), QStringLiteral("B"));
    ASSERT_EQ(f.tabCustomer->Count(), 6);
    EXPECT_EQ(f.tabCustomer->Item(QStringLiteral("INos"))->Caption(), QStringLiteral("ID No's"));
    forms::FlexGrid& grid = *f.flexDelAddress;
    ASSERT_EQ(grid.Rows(), 2) << "the header and the add row";
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("*** ADD NEW DELIVERY ADDRESS *** :"));
    EXPECT_EQ(grid.TextMatrix(1, 4), QStringLiteral("As Copy"));
    EXPECT_EQ(grid.TextMatrix(1, 6), QStringLiteral("As Blank"));
    f.txtNASeq->Text(QStringLiteral("BRO"));
    f.txtNAAdd1->Text(QStringLiteral("Brook Lane"));
    AddThroughGrid(f, false, QStringLiteral("Ashby"));
    AddThroughGrid(f, true, QStringLiteral("Melton"));
    // The owner has no number yet, so its addresses wait in the form's own list and the grid shows
    // them from there.
    ASSERT_EQ(f.PendingDeliveryAddresses().size(), 2u);
    EXPECT_EQ(grid.Rows(), 4) << "two pending rows and the add row";
    EXPECT_EQ(grid.TextMatrix(1, 4), QStringLiteral("Ashby"));
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Customers WHERE NAParent > 0"), 0) << "nothing written yet";
    f.cmdCommit_Click();
    EXPECT_FALSE(f.Loaded());
    // The numbers are handed out at the commit: the owner takes 20 first, and the addresses follow
    // with 21 and 22, each with its own number in its name and 20 as parent. The owner has to come
    // first, since its number is what ties them to it.
    EXPECT_EQ(Rows(QStringLiteral("SELECT NAID, NARecType, NABusName, NAAdd1, NATown, NAParent FROM Customers WHERE NAID >= 20 ORDER BY NAID")),
              (QStringList{QStringLiteral("20|B|Brook Farm|Brook Lane||0"), QStringLiteral("21|D|#21:Brook Farm|Brook Lane|Ashby|20"),
                           QStringLiteral("22|D|#22:Brook Farm||Melton|20")}));
    // The result handed back is the owner's name, not that of the address written last.
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Brook Farm"));
    EXPECT_TRUE(LockFree());

    // Abandoned, a new customer's addresses are written nowhere.
    frmCustDetail& other = Open(true, 0, QStringLiteral("Mill Farm"), QStringLiteral("B"));
    other.txtNASeq->Text(QStringLiteral("MIL"));
    AddThroughGrid(other, true, QStringLiteral("Oakham"));
    other.cmdAbandon_Click();
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Customers WHERE NATown = 'Oakham'"), 0);
}

TEST_F(CustomerDeliveryAddresses, AnAddressOfACustomerOnFileIsSavedAtOnce)
{
    frmCustDetail& f = Open(false, 7);
    AddThroughGrid(f, true, QStringLiteral("Ashby"));
    // The owner is not committed here. It is already on file, so the address can be stored with
    // parent 7 as soon as the nested form commits.
    EXPECT_EQ(Rows(QStringLiteral("SELECT NARecType, NABusName, NATown, NAParent FROM Customers WHERE NAID = 20")),
              QStringList{QStringLiteral("D|#20:Riverside Dairy|Ashby|7")});
    forms::FlexGrid& grid = *f.flexDelAddress;
    ASSERT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(1, 0), QStringLiteral("20"));
    EXPECT_EQ(f.txtNABusName->Text(), QStringLiteral("Riverside Dairy")) << "the owner shows its own record again";

    // Opened again from its row, the address keeps its number in its name.
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& shown) {
        auto& d = static_cast<frmCustDetail&>(shown);
        EXPECT_EQ(d.txtNATown->Text(), QStringLiteral("Ashby"));
        // Its picker offers the delivery-address type last, ticked.
        forms::FlexGrid& types = *d.flexCustType;
        EXPECT_EQ(types.TextMatrix(types.Rows() - 1, 3), QStringLiteral("D"));
        EXPECT_EQ(types.TextMatrix(types.Rows() - 1, 2), QStringLiteral("Delivery Address"));
        EXPECT_EQ(types.TextMatrix(types.Rows() - 1, 0), QStringLiteral("Y"));
        d.txtNAPostCode->Text(QStringLiteral("LE65 1AA"));
        d.cmdCommit_Click();
    });
    // A row above the add row opens the address stored there and not a new one.
    grid.Row(1);
    f.OpenDeliveryAddress();
    // The name still reads "#20:Riverside Dairy", so saving an address again does not put a second
    // number in front of it.
    EXPECT_EQ(Rows(QStringLiteral("SELECT NABusName, NAPostCode FROM Customers WHERE NAID = 20")),
              QStringList{QStringLiteral("#20:Riverside Dairy|LE65 1AA")});
}

// By mouse and keys, as a screen's supplier combo opens it: F2 in the combo,
// the typed name proposed, the address typed, Commit; the combo shows the new
// supplier.
TEST_F(CustomerForm, AUserAddsASupplierFromACustomerCombosF2)
{
    forms::Form host(QStringLiteral("frmHost"));
    host.Move(0, 0, 6000, 2000);
    auto* cbo = host.Add<forms::ComboBox>(QStringLiteral("cboSupplier"));
    cbo->Move(120, 120, 3000, 315);
    host.Show();
    ulvCombo combo;
    combo.Client(cbo);
    combo.Data_Group(1);
    // This parameter becomes the type of a record added from the combo, which is why the new row
    // below has type S though no type is typed.
    combo.STR1stAmendParam(QStringLiteral("S"));
    combo.ListField(QStringLiteral("NABusName"));
    combo.DAORecordset(db->OpenRecordset(QStringLiteral("SELECT NAID, NABusName FROM Customers ORDER BY NABusName"),
                                         jet::dbOpenDynaset));
    ASSERT_TRUE(xavtest::Click(cbo));
    xavtest::Type(cbo, QStringLiteral("Hill Feeds"));

    forms::ScriptedDialogs dialogs;
    // Queued before F2 is pressed, because the key press does not return until the form it opens
    // has closed.
    dialogs.WhileModal([](forms::Form& shown) {
        auto& d = static_cast<frmCustDetail&>(shown);
        ASSERT_TRUE(xavtest::WaitUntilActive(d));
        EXPECT_EQ(d.txtNABusName->Text(), QStringLiteral("Hill Feeds"));
        ASSERT_TRUE(xavtest::Click(d.txtNAAdd1));
        xavtest::Type(d.txtNAAdd1, QStringLiteral("Top Road"));
        ASSERT_TRUE(xavtest::ClickTab(*d.tabCustomer, QStringLiteral("TNos")));
        ASSERT_TRUE(xavtest::Click(d.txtNAWorkTel));
        xavtest::Type(d.txtNAWorkTel, QStringLiteral("01234 567890"));
        xavtest::KeepScreenshot(d, QStringLiteral("frmCustDetail_new_supplier.png"));
        // A real click on Commit closes the form and ends the modal run, so the checks after F2
        // see the stored record.
        ASSERT_TRUE(xavtest::Click(d.cmdCommit));
    });
    xavtest::Press(cbo->widget(), Qt::Key_F2);
    EXPECT_EQ(Row(20, "NARecType, NABusName, NAAdd1, NAWorkTel"), QStringLiteral("S|Hill Feeds|Top Road|01234 567890"));
    EXPECT_EQ(cbo->Text(), QStringLiteral("Hill Feeds"));
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString()) << "read and emptied by the combo";

    // F3 with nothing chosen names what to choose.
    cbo->Text(QString());
    forms::ScriptedDialogs none;
    none.Answer(forms::vbOK);
    xavtest::Press(cbo->widget(), Qt::Key_F3);
    EXPECT_EQ(none.LastAsked().prompt, QStringLiteral("You must select a Customer to amend"));
}

// By mouse and keys: a holding number and a sort code the masks cannot show
// whole (another kind of number a farm's file gave) are shown as far as they
// fit and saved as they were when the user leaves their boxes alone; what the
// user types into a box replaces its value.
TEST_F(CustomerForm, AValueItsMaskedBoxCannotShowIsKeptUnlessTheUserChangesIt)
{
    // Both values miss their masks: the sort code has a space and no dashes, and the holding
    // number has five digits in its last group where the mask has room for four.
    Run("INSERT INTO Customers (NAID, NARecType, NABusName, NAUserRef, NASeq, NASortCode, NAMAFFHold, NAStatus) "
        "VALUES (8, 'B', 'Glen Farm', 'G8', 'GLE', '4011 22', '12/345/67890', '')");
    struct Case {
        const char* what;
        bool typeHolding;
        const char* stored;
    } cases[] = {{"left alone", false, "4011 22|12/345/67890"}, {"typed over", true, "4011 22|12/345/6789-01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case saves the record, so the starting values are put back before each case.
        Run("UPDATE Customers SET NASortCode = '4011 22', NAMAFFHold = '12/345/67890', NATown = '' WHERE NAID = 8");
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&c](forms::Form& shown) {
            auto& d = static_cast<frmCustDetail&>(shown);
            ASSERT_TRUE(xavtest::WaitUntilActive(d));
            // Another field is changed in both cases, so the record really is written and the
            // untouched boxes pass through the save.
            ASSERT_TRUE(xavtest::Click(d.txtNATown));
            xavtest::Type(d.txtNATown, QStringLiteral("Ashby"));
            ASSERT_TRUE(xavtest::ClickTab(*d.tabCustomer, QStringLiteral("INos")));
            EXPECT_NE(d.mebNAMAFFHold->Text(), QStringLiteral("__/___/____-__")) << "shown as far as it fits";
            if (c.typeHolding) {
                // The click lands near the left edge, and Home then makes sure that the caret
                // stands before the first digit.
                ASSERT_TRUE(xavtest::Click(d.mebNAMAFFHold->widget(), QPoint(2, d.mebNAMAFFHold->widget()->height() / 2)));
                xavtest::Press(d.mebNAMAFFHold->widget(), Qt::Key_Home);
                // Only the digits are typed; the mask supplies the separators, so 12345678901
                // becomes 12/345/6789-01.
                xavtest::Type(d.mebNAMAFFHold, QStringLiteral("12345678901"));
                EXPECT_EQ(d.mebNAMAFFHold->Text(), QStringLiteral("12/345/6789-01"));
            }
            ASSERT_TRUE(xavtest::Click(d.cmdCommit));
        });
        frmCustDetailArgs args;
        args.lngNAID = 8;
        // Shows the form modally and returns true after a commit. The picker test below gets false
        // after Escape.
        EXPECT_TRUE(frmCustDetailShow(args, nullptr));
        EXPECT_EQ(Row(8, "NASortCode, NAMAFFHold"), QString::fromLatin1(c.stored));
        EXPECT_EQ(Row(8, "NATown"), QStringLiteral("Ashby"));
    }
}

// By mouse and keys: entering the type drops the picker down, a click on a
// row's tick column ticks it, leaving the picker writes the letters in the
// picker's order; Escape closes the picker, then abandons the form.
TEST_F(CustomerForm, AUserTicksATypeInThePickerAndEscapeAbandons)
{
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& shown) {
        auto& d = static_cast<frmCustDetail&>(shown);
        ASSERT_TRUE(xavtest::WaitUntilActive(d));
        ASSERT_TRUE(xavtest::Click(d.cboNARecType));
        QApplication::processEvents();
        ASSERT_TRUE(d.flexCustType->Visible());
        forms::FlexGrid& grid = *d.flexCustType;
        // Starts at -1 and searches from row 1, so the check that follows tells a missing type
        // from the heading row.
        long keeps = -1;
        for (long r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 3) == QLatin1String("K")) keeps = r;
        ASSERT_GT(keeps, 0);
        // The click goes to column 1, while the tick is read as a Y in column 0.
        ASSERT_TRUE(xavtest::ClickCell(grid, keeps, 1));
        EXPECT_EQ(grid.TextMatrix(keeps, 0), QStringLiteral("Y"));
        // Moving to another field is what closes the picker and writes the letters into the combo.
        ASSERT_TRUE(xavtest::Click(d.txtNAName));
        QApplication::processEvents();
        EXPECT_FALSE(d.flexCustType->Visible());
        EXPECT_EQ(d.cboNARecType->Text(), QStringLiteral("KB"));
        xavtest::KeepScreenshot(d, QStringLiteral("frmCustDetail_type_ticked.png"));
        // The picker is closed by now and the focus is in a plain text box, so this Escape
        // abandons the whole form.
        xavtest::Press(d.txtNAName->widget(), Qt::Key_Escape);
    });
    frmCustDetailArgs args;
    args.blnNew = true;
    args.strNewName = QStringLiteral("Vale Vets");
    args.strRecType = QStringLiteral("B");
    EXPECT_FALSE(frmCustDetailShow(args, nullptr));
    // The ticked type and the proposed name were on the form when it was abandoned, and neither
    // has reached the table.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM Customers WHERE NABusName = 'Vale Vets'"), 0);
}

} // namespace frmCustDetail_tests
