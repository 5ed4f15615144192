// The set-up wizard on a copy of the blank data set: what it shows of a fresh
// farm, what its commit stores, the checks that refuse a commit, a failing
// commit, the data-set name rules and rename, and the module choice of its
// three-page layout.
#include "app/config/frmSetUp.h"

#include "app/Globals.h"
#include "app/tests/ProgramFolder.h"
#include "app/tests/RealInput.h"
#include "app/tests/ScratchDataSet.h"
#include "app/utilities/CRCStuff.h"
#include "app/utilities/DataSetFileName.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/SharedEnums.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TextBox.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QDir>
#include <algorithm>
#include <QFile>
#include <gtest/gtest.h>

namespace frmSetUp_tests {

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// Tests open the wizard with Open, fill it with Fill and then call its handlers directly or send
// real input. The fixture owns the wizard, so the references that Open hands out are good only
// until the next Open or TearDown.
class SetUpWizard : public xavtest::ScratchDataSetTest {
protected:
    // The base SetUp comes first, and ASSERT_NO_FATAL_FAILURE stops here if the data set does not
    // open, since the Control recordset below needs db. The options string holds a level for each
    // of 52 positions. All are '1' here, so no test starts with a module switched off unless it
    // sets its own string.
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.g_lngHomeNAID = 1;
        g.g_blnRPT = false;
        g.g_dtmToday = D(2024, 6, 15);
        g.g_strOptionsAllowed = QString(52, QLatin1Char('1'));
        g.g_rsControl = db->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
        // Beeps are counted instead of sounded. The handler captures this, so TearDown has to
        // replace it before the fixture goes.
        forms::SetBeepHandler([this] { ++beeps; });
    }
    // The order matters: the wizard is unloaded while its data set and recordset are still there,
    // then the beep handler that points into this fixture is dropped, then the Control recordset
    // is released, and only after that does the base class take the data set down.
    void TearDown() override
    {
        if (wizard && wizard->Loaded()) forms::Unload(*wizard);
        wizard.reset();
        forms::SetBeepHandler({});
        xavora::g->g_rsControl = nullptr;
        xavtest::ScratchDataSetTest::TearDown();
    }
    // Makes a new wizard each time, so an earlier one is destroyed by the assignment and its
    // references become invalid. With initial true the form is opened as the first set-up and
    // leaves the country to be chosen; with false a test below finds England already shown.
    frmSetUp& Open(bool initial = true)
    {
        wizard = std::make_unique<frmSetUp>();
        forms::Load(*wizard);
        wizard->frmSetUpSetUpParams(1, QString(), vb::Variant(), QString(), initial);
        wizard->Show();
        return *wizard;
    }
    // The details a user types, on the details page.
    void Fill(const QString& business = QStringLiteral("Hill Farm"), const QString& operatorName = QStringLiteral("Jo Farmer"))
    {
        // Leaves the introduction page for the details page, so Fill expects a wizard that has
        // just been opened. The year ends are left at the dates the form worked out itself.
        wizard->cmdContinue_Click();
        wizard->txtNABusName->Text(business);
        wizard->datacboNACountryCode->Text(QStringLiteral("Wales"));
        // The text must carry the whole mask, with underscores for the places not filled. A commit
        // stores this one as 12/345/6789, without the empty suffix.
        wizard->mebNAMAFFHold->Text(QStringLiteral("12/345/6789-__"));
        wizard->txtNAComment->Text(QStringLiteral("UKHF"));
        wizard->txtOperator->Text(operatorName);
    }
    // Every row of the tables the wizard writes, as text.
    QStringList Rows()
    {
        // Tests take this before and after an action and compare the two lists to show that
        // nothing was written. The ORDER BY clauses keep the rows in a fixed order, and CFUserLock
        // is among the Control columns, so a lock left in the table would show as a difference.
        QStringList out;
        for (const char* sql : {"SELECT * FROM Customers ORDER BY NAID", "SELECT * FROM YearEnds ORDER BY YEID",
                                "SELECT CFBusinessName, CFFullName, CFSetup, CFThisYE, CFUserLock FROM Control"}) {
            jet::RecordsetPtr rs = db->OpenRecordset(QString::fromLatin1(sql), jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) {
                QStringList row;
                // NzStr turns a null field into text, so a row with nulls can still be joined and
                // compared.
                for (long i = 0; i < rs->Fields().Count(); ++i) row << vb::NzStr(rs->Fields(i).Value());
                out << row.join(QLatin1Char('|'));
            }
            rs->Close();
        }
        return out;
    }
    // The lock dictionary may not have been created yet or may exist with no entries; both count
    // as free.
    bool LockFree()
    {
        auto& g = *xavora::g;
        return !g.g_dicControlLocked.isSet() || g.g_dicControlLocked->Count() == 0;
    }

    std::unique_ptr<frmSetUp> wizard;
    // Runs on through the whole test, so a test that checks the number sets it to 0 just before
    // the step it measures.
    int beeps = 0;
};

TEST_F(SetUpWizard, AFreshFarmShowsItsPlaceholdersEmptyAndItsCountryToChoose)
{
    frmSetUp& f = Open();
    EXPECT_EQ(f.txtNABusName->Text(), QString());
    EXPECT_EQ(f.txtNAName->Text(), QString());
    EXPECT_EQ(f.txtNAAdd1->Text(), QString());
    EXPECT_EQ(f.datacboNACountryCode->Text(), QString());
    EXPECT_EQ(f.mebNAMAFFHold->Text(), QStringLiteral("__/___/____-__"));
    EXPECT_EQ(f.txtNAComment->MaxLength(), 8);
    // The only earlier year end is the empty date: 31 March before the working date.
    EXPECT_EQ(vb::CDate(f.dtpCFLastYE->Value()), D(2024, 3, 31));
    // With the working date 15 June 2024, the last 31 March is in 2024 and the next year end falls
    // one year after it, on 31 March 2025.
    EXPECT_EQ(vb::CDate(f.dtpCFThisYE->Value()), D(2025, 3, 31));
    EXPECT_TRUE(f.dtpCFLastYE->Enabled());
    forms::Unload(f);

    // Stored holding numbers, and a working date before 31 March.
    struct Case {
        // Stored is the text put in the Customers row and shown is what the mask box makes of it.
        // Digits fill the places from the left, so 123456789 becomes 12/345/6789 with the suffix
        // open, while Y7654321 starts with a letter that no digit place takes and leaves the mask
        // empty.
        const char* stored;
        const char* shown;
    } cases[] = {{"12/345/6789", "12/345/6789-__"},
                 {"12/345/6789-01", "12/345/6789-01"},
                 // Numbers the mask cannot take whole: as far as they fit.
                 {"1", "1_/___/____-__"},
                 {"123456789", "12/345/6789-__"},
                 {"Y7654321", "__/___/____-__"}};
    for (const Case& c : cases) {
        Run(QStringLiteral("UPDATE Customers SET NAMAFFHold = '%1', NABusName = 'Hill Farm' WHERE NAID = 1")
                .arg(QLatin1String(c.stored)));
        // 10 February 2024 comes before that year's 31 March, so the last year end expected below
        // is 31 March 2023.
        xavora::g->g_dtmToday = D(2024, 2, 10);
        frmSetUp& again = Open(false);
        EXPECT_EQ(again.mebNAMAFFHold->Text(), QLatin1String(c.shown));
        EXPECT_EQ(again.txtNABusName->Text(), QStringLiteral("Hill Farm"));
        EXPECT_EQ(again.datacboNACountryCode->Text(), QStringLiteral("England")) << "without the set-up flag";
        EXPECT_EQ(vb::CDate(again.dtpCFLastYE->Value()), D(2023, 3, 31));
        forms::Unload(again);
    }
}

// A holding number shown only as far as it fits is stored again as it was
// unless the user types over it.
TEST_F(SetUpWizard, AHoldingTheBoxCannotTakeWholeIsKeptUnlessTypedOver)
{
    // Both passes start from a stored holding of 1. In the first the box is given exactly the text
    // it already shows, which does not count as typing over, so 1 is stored again; in the second
    // the new number replaces it.
    for (const bool typedOver : {false, true}) {
        SCOPED_TRACE(typedOver ? "typed over" : "left");
        Run("UPDATE Customers SET NAMAFFHold = '1', NABusName = 'Your Busines/Trading Name' WHERE NAID = 1");
        // A commit sets CFSetup to true, so the second pass needs it put back to start from the
        // same state as the first.
        Run("UPDATE Control SET CFSetup = False");
        frmSetUp& f = Open();
        Fill();
        f.mebNAMAFFHold->Text(typedOver ? QStringLiteral("12/345/6789-__") : QStringLiteral("1_/___/____-__"));
        // The scripted answers must be in place before the commit, because the commit itself asks
        // the dialog and waits for its reply.
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);   // the help page is not there
        f.cmdCommit_Click();
        EXPECT_FALSE(f.Loaded());
        EXPECT_EQ(Text("SELECT NAMAFFHold FROM Customers WHERE NAID = 1"),
                  typedOver ? QStringLiteral("12/345/6789") : QStringLiteral("1"));
    }
}

// A newcomer fills the details by the keys alone: each Tab takes her to the
// next box of the page in the form's order, and what she types lands there:
// the country's first letters complete it from the list, and the holding
// number is typed over the whole mask the Tab selected.
TEST_F(SetUpWizard, TheKeysAloneFillTheDetailsInTheFormsOrder)
{
    Run("UPDATE Control SET CFSetup = False");
    frmSetUp& f = Open();
    // Real key presses go to the active window, so the test stops here if the wizard cannot become
    // active.
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    ASSERT_TRUE(xavtest::Click(f.cmdContinue));
    // Puts the focus in the first box of the list; from there on only Tab moves it.
    ASSERT_TRUE(xavtest::Click(f.txtNABusName));
    struct Step {
        forms::Control* box;
        const char* typed;
    };
    // The order of this table is the expected tab order. An empty text still checks that the box
    // gets the focus and is then left by Tab. The lower-case postcode and herd prefix are there to
    // show that they are stored in capitals.
    const Step steps[] = {{f.txtNABusName, "Hill Farm"}, {f.txtNAName, "Jo Farmer"},    {f.txtNAAdd1, "Top Lane"},
                          {f.txtNAAdd2, ""},             {f.txtNAVillage, ""},         {f.txtNATown, "Brecon"},
                          {f.txtNACounty, "Powys"},      {f.txtNAPostCode, "ld3 1aa"}, {f.datacboNACountryCode, "Eng"},
                          {f.mebNAMAFFHold, "123456789"}, {f.txtNAComment, "ukhf"},     {f.txtOperator, "Jo Farmer"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.box->Name().toStdString());
        // The focus is checked before typing, so a box out of order fails at its own step, named
        // by the trace, and does not let later text land in the wrong box unnoticed.
        ASSERT_NE(xavtest::FocusIn(s.box->widget()), nullptr);
        xavtest::Type(s.box, QLatin1String(s.typed));
        xavtest::Press(s.box->widget(), Qt::Key_Tab);
    }
    EXPECT_EQ(f.datacboNACountryCode->Text().trimmed(), QStringLiteral("England"));
    EXPECT_EQ(f.mebNAMAFFHold->Text(), QStringLiteral("12/345/6789-__"));
    EXPECT_NE(xavtest::FocusIn(f.dtpCFLastYE->widget()), nullptr) << "the year ends follow the operator";
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);   // the help page is not there
    ASSERT_TRUE(xavtest::Click(f.cmdCommit));
    EXPECT_FALSE(f.Loaded());
    // The list shows the country's name but the table holds its code: Eng completes to England and
    // is stored as E.
    EXPECT_EQ(Text("SELECT NACountryCode FROM Customers WHERE NAID = 1"), QStringLiteral("E"));
    EXPECT_EQ(Text("SELECT NAMAFFHold FROM Customers WHERE NAID = 1"), QStringLiteral("12/345/6789"));
    EXPECT_EQ(Text("SELECT NAPostCode FROM Customers WHERE NAID = 1"), QStringLiteral("LD3 1AA"));
    EXPECT_EQ(Text("SELECT NAComment FROM Customers WHERE NAID = 1"), QStringLiteral("UKHF"));
    EXPECT_EQ(Text("SELECT NATown FROM Customers WHERE NAID = 1"), QStringLiteral("Brecon"));
}

TEST_F(SetUpWizard, TheLastYearEndIsFixedOnceStockHasMoved)
{
    // The row has to be there before Open, as the box is already disabled when Open returns. One
    // stock take with a quantity is enough to fix the last year end.
    Run("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen) VALUES (1, 'ZF', #03/31/2024#, 1, 5)");
    EXPECT_FALSE(Open().dtpCFLastYE->Enabled());
}

TEST_F(SetUpWizard, CommitStoresTheFarmInOneGo)
{
    frmSetUp& f = Open();
    // This name has 33 characters. Its first 30 are "Brookside Dairy Farm Partners " with a blank
    // at the end; trimming leaves 29, and " Data" is then added to make the full name and the
    // data-set name checked below.
    Fill(QStringLiteral("Brookside Dairy Farm Partners Ltd"));
    // Both dates differ from the 31 March dates the wizard offers, so the values read back can
    // only come from these boxes.
    f.dtpCFLastYE->Value(vb::Variant(D(2023, 9, 30)));
    f.dtpCFThisYE->Value(vb::Variant(D(2024, 9, 30)));
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);   // the help page is not there
    f.cmdCommit_Click();
    EXPECT_FALSE(f.Loaded());
    EXPECT_TRUE(LockFree());
    EXPECT_EQ(Text("SELECT NABusName FROM Customers WHERE NAID = 1"), QStringLiteral("Brookside Dairy Farm Partners Ltd"));
    EXPECT_EQ(Text("SELECT NAMAFFHold FROM Customers WHERE NAID = 1"), QStringLiteral("12/345/6789"));
    EXPECT_EQ(Text("SELECT NACountryCode FROM Customers WHERE NAID = 1"), QStringLiteral("W"));
    EXPECT_EQ(Text("SELECT NAComment FROM Customers WHERE NAID = 1"), QStringLiteral("UKHF"));
    // The first 30 characters, trimmed, then " Data".
    EXPECT_EQ(Text("SELECT CFFullName FROM Control"), QStringLiteral("Brookside Dairy Farm Partners Data"));
    EXPECT_TRUE(vb::CBool(Value("SELECT CFSetup FROM Control")));
    EXPECT_EQ(vb::CDate(Value("SELECT CFThisYE FROM Control")), D(2024, 9, 30));
    // The last year end is kept as the newest row of YearEnds, while the current one is a field of
    // Control, so a commit has to write both tables.
    EXPECT_EQ(vb::CDate(Value("SELECT Max(YEDate) FROM YearEnds")), D(2023, 9, 30));
    EXPECT_EQ(Long("SELECT YEStampBy FROM YearEnds WHERE YEDate = #09/30/2023#"), 2);
    // The placeholder operator is renamed.
    EXPECT_EQ(Text("SELECT NABusName FROM Customers WHERE NAID = 2"), QStringLiteral("Jo Farmer"));
    EXPECT_EQ(Long("SELECT Count(*) FROM Customers WHERE NABusName = 'My Operator'"), 0);
    // The commit also refreshes the globals that hold the country, the data-set name and the
    // company name, so they agree with the tables without the data set being opened again.
    const auto& g = *xavora::g;
    EXPECT_EQ(g.g_strHomeCountry, QStringLiteral("W"));
    EXPECT_EQ(g.g_strCurrentDataSetName, QStringLiteral("Brookside Dairy Farm Partners Data"));
    EXPECT_EQ(g.strCompName, QStringLiteral("Brookside Dairy Farm Partners Ltd"));
}

TEST_F(SetUpWizard, WithoutThePlaceholderOperatorTheOperatorIsAddedOrMarked)
{
    // Renaming customer 2 takes away the placeholder 'My Operator', so the commit has to look the
    // operator up by name. Sam Herd must come through both passes untouched.
    Run("UPDATE Customers SET NABusName = 'Sam Herd' WHERE NAID = 2");
    // Jo Farmer already exists as a record of type S, so the commit adds the operator mark and the
    // type becomes SO. Pat New is in no row, so a new customer of type O is added.
    Run("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (50, 'S', 'Jo Farmer')");
    struct Case {
        const char* name;
        const char* type;   // the record type of the customer of that name afterwards
    } cases[] = {{"Jo Farmer", "SO"}, {"Pat New", "O"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        Fill(QStringLiteral("Hill Farm"), QString::fromLatin1(c.name));
        forms::ScriptedDialogs dialogs;
        // Two default replies are queued so that the commit is not held up by a dialog; this test
        // looks only at the stored rows.
        dialogs.AnswerWith([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
        dialogs.AnswerWith([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
        wizard->cmdCommit_Click();
        EXPECT_EQ(Text(QStringLiteral("SELECT NARecType FROM Customers WHERE NABusName = '%1'").arg(QLatin1String(c.name))),
                  QLatin1String(c.type));
        EXPECT_EQ(Text("SELECT NABusName FROM Customers WHERE NAID = 2"), QStringLiteral("Sam Herd"));
        // Undoes the set-up mark of the commit so that the next name meets the wizard in the same
        // state.
        Run("UPDATE Control SET CFSetup = False");
    }
}

TEST_F(SetUpWizard, TheChecksRefuseACommitThatCannotBeStored)
{
    // Gives the first case a customer whose name is already taken. It is inserted before the rows
    // are read, so it belongs to the state that each refused commit must leave alone.
    Run("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (50, 'S', 'Feed Merchant')");
    const QStringList before = Rows();
    struct Case {
        const char* what;
        // Spoils one field of a wizard that would otherwise commit, so each refusal can be put
        // down to that field.
        std::function<void(frmSetUp&)> change;
        const char* message;            // "" for a beep alone
    } cases[] = {
        {"a name another customer has", [](frmSetUp& f) { f.txtNABusName->Text(QStringLiteral("Feed Merchant")); },
         "A Customer already exists with this name - Please Select a new name"},
        {"a wildcard in the name", [](frmSetUp& f) { f.txtNABusName->Text(QStringLiteral("Hill*")); },
         "Cannot have '*' or '?' in the customer name"},
        {"no name", [](frmSetUp& f) { f.txtNABusName->Text(QStringLiteral("  ")); }, ""},
        {"a country not listed", [](frmSetUp& f) { f.datacboNACountryCode->Text(QStringLiteral("Atlantis")); }, ""},
        {"the next year end on the last", [](frmSetUp& f) { f.dtpCFThisYE->Value(f.dtpCFLastYE->Value()); }, ""},
        {"no operator", [](frmSetUp& f) { f.txtOperator->Text(QString()); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmSetUp& f = Open();
        Fill();
        // Runs after Fill, which would otherwise write over the bad value.
        c.change(f);
        beeps = 0;
        forms::ScriptedDialogs dialogs;
        // An answer is queued only where a message is expected; Pending must then be 0, which
        // shows that the box was really asked.
        if (*c.message) dialogs.Answer(forms::vbOK);
        f.cmdCommit_Click();
        EXPECT_TRUE(f.Loaded()) << "the wizard stays open";
        EXPECT_EQ(dialogs.Pending(), 0);
        if (*c.message) EXPECT_EQ(dialogs.LastAsked().prompt, QLatin1String(c.message));
        else EXPECT_TRUE(dialogs.Asked().empty());
        // A refusal must be noticed by the user: at least one beep or one dialog, whichever check
        // refused.
        EXPECT_GE(beeps + static_cast<int>(dialogs.Asked().size()), 1);
        EXPECT_EQ(Rows(), before);
        forms::Unload(f);
    }
}

TEST_F(SetUpWizard, AFailingOrRefusedCommitLeavesTheDataSetAsItWasAndTheLockFree)
{
    const QStringList before = Rows();
    // The last year end of another YearEnds row: the newest cannot take it.
    frmSetUp& f = Open();
    Fill();
    // This date is earlier than the next year end, so the check that compares the two passes and
    // the commit fails only while it is storing. Unchanged rows afterwards show that whatever was
    // written before the failure was undone.
    f.dtpCFLastYE->Value(vb::Variant(D(1899, 12, 31)));
    f.dtpCFThisYE->Value(vb::Variant(D(2024, 9, 30)));
    {
        forms::ScriptedDialogs dialogs;
        // The reply is a function because it runs while the error box is up, the only moment at
        // which the test can see whether the lock was given back before the user was kept waiting.
        dialogs.AnswerWith([this](const forms::DialogRequest&) {
            EXPECT_TRUE(LockFree()) << "the lock is free before the error box";
            return forms::DialogAnswer{};
        });
        f.cmdCommit_Click();
        EXPECT_EQ(dialogs.Asked().size(), 1u);
    }
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(Rows(), before);
    EXPECT_TRUE(LockFree());
    // The globals are part of what a failed commit must not change: the home country is still
    // empty, although Wales had been chosen.
    EXPECT_EQ(xavora::g->g_strHomeCountry, QString());

    // Corrected, the same wizard commits.
    f.dtpCFLastYE->Value(vb::Variant(D(2023, 9, 30)));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        // The failed commit must leave the wizard usable, so only the last year end is changed and
        // the button is clicked again on the same form.
        f.cmdCommit_Click();
    }
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(Text("SELECT NABusName FROM Customers WHERE NAID = 1"), QStringLiteral("Hill Farm"));

    // A user set to reporting only is refused the lock: the wizard stays open.
    Run("UPDATE Control SET CFSetup = False");
    const QStringList now = Rows();
    // Set before the commit asks for the lock. The refusal comes as a message and leaves the rows,
    // the wizard and the lock dictionary as they were.
    xavora::g->g_blnRPT = true;
    frmSetUp& refused = Open();
    Fill(QStringLiteral("Other Farm"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        refused.cmdCommit_Click();
        EXPECT_TRUE(dialogs.LastAsked().prompt.contains(QStringLiteral("Reporting Only")));
    }
    EXPECT_TRUE(refused.Loaded());
    EXPECT_EQ(Rows(), now);
    EXPECT_TRUE(LockFree());
}

TEST_F(SetUpWizard, AbandonAndTheClosingKeyWriteNothing)
{
    const QStringList before = Rows();
    // Given a value so that the test can see abandoning clear it.
    xavora::g->g_strLastAmendedItem = QStringLiteral("something");
    frmSetUp& f = Open();
    // KeyDown takes the key by reference, so it needs a variable and not the constant.
    int key = forms::vbKeyEscape;
    f.KeyDown(key, 0);   // on the introduction page
    EXPECT_FALSE(f.Loaded());
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString());
    EXPECT_EQ(Rows(), before);
    // The close box is refused.
    frmSetUp& again = Open();
    int cancel = 0;
    // Passes the reason Windows forms give for the close box. Setting cancel to 1 keeps the wizard
    // open, so it is left by its own buttons or by Escape.
    again.QueryUnload(cancel, forms::vbFormControlMenu);
    EXPECT_EQ(cancel, 1);
}

// Escape pressed once, by a real key: the wizard abandons once, writing
// nothing, on the details page and on the three-page layout's pages where the
// middle button reads "&Next >" or "&Finish".
TEST_F(SetUpWizard, OneEscapeAbandonsOnceOnEveryPageAndNeverCommits)
{
    const QStringList before = Rows();
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);   // a help page a commit would show
    struct Case {
        const char* page;
        std::function<void(frmSetUp&)> go;
    };
    const Case cases[] = {
        {"details", [](frmSetUp&) {}},
        {"data set (Next >)", [](frmSetUp& f) {
             // The caption of cmdCommit chooses the layout: when it reads "< &Back", its click
             // moves between pages instead of committing. On these later pages cmdAbandon reads
             // "&Next >" or "&Finish", so an Escape that merely pressed that button would move on
             // or finish instead of abandoning.
             f.cmdCommit->Caption(QStringLiteral("< &Back"));
             f.cmdCommit_Click();
         }},
        {"program options (Finish)", [](frmSetUp& f) {
             f.cmdCommit->Caption(QStringLiteral("< &Back"));
             f.cmdCommit_Click();
             f.GoToProgramOptions();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        frmSetUp& f = Open();
        Fill();
        c.go(f);
        int abandons = 0;
        // Unload is a replaceable handler. The first one is copied and called from the new one, so
        // the wizard still closes as usual while the calls are counted; a single Escape handled
        // twice, by the form and by a button, would give 2.
        const auto unload = f.Unload;
        f.Unload = [&, unload](int& cancel) {
            ++abandons;
            unload(cancel);
        };
        // The key needs a control that can hold the focus. The operator box serves on the details
        // page; where it is hidden or disabled, cmdAbandon takes its place. The cast gives both
        // branches the same pointer type.
        forms::Control* in = f.txtOperator->widget()->isVisible() && f.txtOperator->widget()->isEnabled()
                                 ? static_cast<forms::Control*>(f.txtOperator)
                                 : f.cmdAbandon;
        in->SetFocus();
        // Lets the change of focus take effect before the key is sent.
        QApplication::processEvents();
        xavtest::Press(in->widget(), Qt::Key_Escape);
        EXPECT_FALSE(f.Loaded());
        EXPECT_EQ(abandons, 1);
        EXPECT_EQ(Rows(), before) << "nothing committed";
        // A second Escape reaching the closed wizard does nothing either.
        int key = forms::vbKeyEscape;
        f.KeyDown(key, 0);
        EXPECT_EQ(Rows(), before);
    }
}

TEST_F(SetUpWizard, ButterfatIsInRangeBetweenTwoAndAHalfAndSevenPercent)
{
    const struct {
        // Both limits are excluded, and the value counts as rounded to two decimals: 2.504 becomes
        // 2.50 and is out, 2.506 becomes 2.51 and is in. 2.505 goes down to 2.50 and is out as
        // well.
        double value;
        bool inRange;
    } cases[] = {{2.5, false}, {2.51, true}, {6.99, true}, {7, false}, {2.504, false}, {2.505, false}, {2.506, true}};
    for (const auto& c : cases) EXPECT_EQ(frmSetUp::IsButterfatInRange(c.value), c.inRange) << c.value;
}

TEST_F(SetUpWizard, TheQuotaTypeEnablesTheCalvingIndex)
{
    frmSetUp& f = Open();
    // Quota type 1 disables the box and type 0 enables it. Calling 1 first shows that the second
    // call really switches it back on.
    f.EnableCalvingIndex(1);
    EXPECT_FALSE(f.txtCI->Enabled());
    f.EnableCalvingIndex(0);
    EXPECT_TRUE(f.txtCI->Enabled());
}

// ---- The module choice of the three-page layout

std::function<void()> OptionsWith(std::initializer_list<std::pair<int, int>> list)
{
    // Gives back a function so that a table of cases can be built first and each string set only
    // when its case runs. The levels are copied into a vector because the storage of an
    // initializer_list does not outlive the call.
    return [levels = std::vector<std::pair<int, int>>(list)] {
        QString s(52, QLatin1Char('0'));
        // Positions count from 1 and the string from 0, so {52, 1} writes '1' into s[51], the last
        // place. A level is stored as one digit, so it must lie between 0 and 9.
        for (const auto& [pos, level] : levels) s[pos - 1] = QChar(u'0' + level);
        xavora::g->g_strOptionsAllowed = s;
    };
}

QString Ticked(forms::ListView& lv)
{
    // Items count from 1. The keys come out in list order, so an expected text with more than one
    // key must follow that order.
    QStringList out;
    for (int i = 1; i <= lv.ListItems().Count(); ++i)
        if (lv.ListItems().Item(i)->Checked()) out << lv.ListItems().Item(i)->Key();
    return out.join(QLatin1Char(','));
}

TEST_F(SetUpWizard, TheModuleListTicksWhatTheLoginMayUse)
{
    // In the second case four modules of the group have a level, yet only LMA is ticked. In the
    // third, order processing and position 52 both have a level and RS alone is ticked.
    const struct {
        const char* what;
        std::function<void()> options;
        const char* ticked;
    } cases[] = {
        {"cattle only", OptionsWith({{PSC_BOVINE, 1}}), "BM"},
        {"the exclusive group: the last with a level", OptionsWith({{PSC_ORDERPROCESSING, 1}, {52, 1}, {PSC_CONTRACTORS, 2},
                                                                  {PSC_LEDGER_MANAGEMENT, 1}}), "LMA"},
        {"order processing and retail sales", OptionsWith({{PSC_ORDERPROCESSING, 1}, {52, 1}}), "RS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Sets the options string before the wizard opens and fills its lists from it.
        c.options();
        frmSetUp& f = Open();
        f.FillModuleLists(true);
        EXPECT_EQ(Ticked(*f.lvOptions), QLatin1String(c.ticked));
        // The second list is filled along with the first and must carry the same ticks.
        EXPECT_EQ(Ticked(*f.lvFalseOptions), QLatin1String(c.ticked));
        int ghosted = 0;
        for (int i = 1; i <= f.lvOptions->ListItems().Count(); ++i)
            ghosted += frmSetUp::ModuleGhosted(f.lvOptions->ListItems().Item(i)) ? 1 : 0;
        if (QLatin1String(c.what) == QLatin1String("cattle only")) {
            // Modules without a level are shown ghosted; with cattle as the only level there are
            // nine of them.
            EXPECT_EQ(ghosted, 9);
            // The last ticked module cannot be unticked; a ghosted one cannot be ticked.
            beeps = 0;
            forms::ListItem* cattle = f.lvOptions->ListItems().Item(QStringLiteral("BM"));
            // The box is changed first and the handler called afterwards, as for a click, so the
            // handler has to put the tick back itself. Each of the two refusals here beeps once,
            // which makes the 2 checked below.
            cattle->Checked(false);
            f.ModuleTickChanged(cattle);
            EXPECT_TRUE(cattle->Checked());
            forms::ListItem* sheep = f.lvOptions->ListItems().Item(QStringLiteral("SM"));
            sheep->Checked(true);
            f.ModuleTickChanged(sheep);
            EXPECT_FALSE(sheep->Checked());
            EXPECT_EQ(beeps, 2);
        }
        forms::Unload(f);
    }
}

TEST_F(SetUpWizard, TickingRetailSalesUnticksTheDiaryOnlyWhenTheDiaryIsOn)
{
    OptionsWith({{PSC_CONTRACTORS, 1}, {52, 1}, {PSC_BOVINE, 1}})();
    for (bool diaryOn : {true, false}) {
        SCOPED_TRACE(diaryOn);
        // FillModuleLists and the tick handler run after this, so both see the setting of the
        // pass.
        xavora::g->g_blnCD = diaryOn;
        frmSetUp& f = Open();
        f.FillModuleLists(false);
        forms::ListItem* diary = f.lvOptions->ListItems().Item(QStringLiteral("CD"));
        forms::ListItem* retail = f.lvOptions->ListItems().Item(QStringLiteral("RS"));
        // Both boxes are ticked but only the retail change is reported, so an unticked diary can
        // only come from the rule for RS.
        diary->Checked(true);
        retail->Checked(true);
        f.ModuleTickChanged(retail);
        EXPECT_EQ(diary->Checked(), !diaryOn);
        forms::Unload(f);
    }
    // The global outlives this wizard, so it is put back for whatever runs next.
    xavora::g->g_blnCD = false;
}

TEST_F(SetUpWizard, TheProgramOptionsPageFollowsTheModulesChosen)
{
    OptionsWith({{PSC_BOVINE, 1}, {PSC_ACCOUNTS, 1}, {PSC_SHEEP, 1}})();
    frmSetUp& f = Open();
    f.cmdContinue_Click();
    // Switches to the three-page layout, in which this button turns the page and does not commit.
    f.cmdCommit->Caption(QStringLiteral("< &Back"));
    f.cmdCommit_Click();   // to the data-set page
    EXPECT_EQ(f.cmdAbandon->Caption(), QStringLiteral("&Next >"));
    EXPECT_TRUE(f.fraDataSetOpts->Enabled());
    // The special choice lets the user set the ticks by hand, so it is made before the two modules
    // are unticked.
    f.optSpecial->Value(true);
    f.FillModuleLists(false);
    f.optSpecial_Click();
    // Only the ticks are changed, without the tick handler, so its rules do not step in. Sheep
    // stays chosen and is what keeps the holding number enabled below.
    for (const char* k : {"BM", "ACC"}) f.lvOptions->ListItems().Item(QString::fromLatin1(k))->Checked(false);
    f.GoToProgramOptions();
    EXPECT_EQ(f.cmdAbandon->Caption(), QStringLiteral("&Finish"));
    EXPECT_EQ(f.fraMain->Caption(), QStringLiteral("Program Options"));
    EXPECT_FALSE(f.txtNAComment->Enabled()) << "no cattle: no herd prefix";
    EXPECT_FALSE(f.dtpCFLastYE->Enabled()) << "no accounts: no year ends";
    EXPECT_TRUE(f.mebNAMAFFHold->Enabled()) << "sheep keep the holding number";
    // Normal gives back the ticks of the levels.
    f.optNormal->Value(true);
    f.optNormal_Click();
    EXPECT_TRUE(f.IsModuleTicked(QStringLiteral("BM")));
    // The page works out its boxes each time it is entered, so it has to be entered again before
    // the restored modules show in them.
    f.GoToProgramOptions();
    EXPECT_TRUE(f.txtNAComment->Enabled());
    EXPECT_TRUE(f.dtpCFThisYE->Enabled());
}

// ---- The data-set name and the rename, in a program folder of its own

class SetUpRename : public SetUpWizard {
protected:
    // Stands in for the wizard fixture's SetUp and does not call it: a rename needs real files in
    // a folder of their own, and the data set must be the program's open one. The globals that the
    // wizard reads are therefore set again here.
    void SetUp() override
    {
        ASSERT_TRUE(folder.CopyReferenceDataSet());
        ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("Blank.000")), folder.filePath(QStringLiteral("FARM.VDF"))));
        // QFile::copy carries the permissions of its source over, so the copy is made writable
        // whatever the reference file allows.
        QFile(folder.filePath(QStringLiteral("FARM.VDF"))).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // Opening for writing is enough to create an empty file. FARM.b00 is a backup that should
        // follow a rename, while OLD.b01 and the HOME.VDF made below are names already taken.
        ASSERT_TRUE(QFile(folder.filePath(QStringLiteral("FARM.b00"))).open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile(folder.filePath(QStringLiteral("OLD.b01"))).open(QIODevice::WriteOnly));
        ASSERT_TRUE(QFile::copy(folder.filePath(QStringLiteral("Blank.000")), folder.filePath(QStringLiteral("HOME.VDF"))));
        xavora::g->g_NoFertility = true;
        // Opened through the program's own function, since a rename closes and reopens the data
        // set. After one, db still means the old connection, and tests take it again from
        // g_dbDataSet.
        db = xavora::OpenDataSet(folder.filePath(QStringLiteral("FARM.VDF")));
        auto& g = *xavora::g;
        g.g_strCurrentDataSet = QStringLiteral("FARM");
        g.g_strProgName = QStringLiteral("Xavora");
        g.g_lngHomeNAID = 1;
        g.g_dtmToday = D(2024, 6, 15);
        g.g_strOptionsAllowed = QString(52, QLatin1Char('1'));
        g.g_rsControl = db->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
        forms::SetBeepHandler([this] { ++beeps; });
    }
    // Follows the order of the wizard fixture but ends by clearing the program's open data set, so
    // the files are let go before the folder member is destroyed.
    void TearDown() override
    {
        if (wizard && wizard->Loaded()) forms::Unload(*wizard);
        wizard.reset();
        forms::SetBeepHandler({});
        xavora::g->g_rsControl = nullptr;
        xavora::ClearOpenDataSet();
    }
    QStringList Files() const
    {
        // The data set's own files: not the engine's log files of an open
        // data set, the program's log or the reference data set.
        QStringList f;
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
            if (!name.endsWith(QLatin1String("-wal")) && !name.endsWith(QLatin1String("-shm")) &&
                !name.startsWith(QLatin1String("Orvex.Log")) && name != QLatin1String("Blank.000") &&
                name != QLatin1String("filedata.ulv"))
                f << name;
        // Case is ignored in the sort, which puts HILL.b00 before HILL.VDF. By character code the
        // capital V would come before the small b, and the expected lists would not match.
        std::sort(f.begin(), f.end(), [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return f;
    }
    xavtest::ProgramFolder folder;
};

TEST_F(SetUpRename, TheNameRulesRefuseWhatCannotNameADataSet)
{
    frmSetUp& f = Open();
    const QString demo = QStringLiteral("Cannot rename data to \"DEMO*\"");
    // Builds the expected message from the given and the corrected name with the program's own
    // function, so a change of wording does not break the cases.
    auto setRight = [](const QString& given, const QString& to) { return Temp_Shared_Stuff::DataSetNameSetRight(given, to); };
    // FARM passes although its files exist, because it is the data set's present name. Home and
    // old are refused against HOME.VDF and OLD.b01 whatever their case. Dem passes since the ban
    // needs all four letters of DEMO.
    const struct {
        QString name;
        bool valid;
        QString message;   // empty for none
        QString cleaned;   // what the box then shows, empty when unchanged
    } cases[] = {
        {QString(), false, {}, {}},
        {QStringLiteral("FARM"), true, {}, {}},
        {QStringLiteral("demo2"), false, demo, {}},
        {QStringLiteral("Demo Farm"), false, demo, {}},
        {QStringLiteral("Dem"), true, {}, {}},
        {QStringLiteral("Home"), false, QStringLiteral("There is another set of data already under this name."), {}},
        {QStringLiteral("old"), false, QStringLiteral("There are already backup files for data under this name."), {}},
        {QStringLiteral("Hill Top"), true, {}, {}},
        {QStringLiteral("MY FARM"), true, {}, {}},
        {QStringLiteral("O’BRIEN"), true, {}, {}},
        {QStringLiteral("[FIELD"), false, setRight(QStringLiteral("[FIELD"), QStringLiteral("FIELD")), QStringLiteral("FIELD")},
        {QStringLiteral("#X"), false, setRight(QStringLiteral("#X"), QStringLiteral("X")), QStringLiteral("X")},
        {QStringLiteral("LLŶN"), false, setRight(QStringLiteral("LLŶN"), QStringLiteral("LLN")), QStringLiteral("LLN")},
        {QStringLiteral("Smith, Sons."), false, setRight(QStringLiteral("Smith, Sons."), QStringLiteral("Smith Sons")),
         QStringLiteral("Smith Sons")},
        {QStringLiteral("#["), false, Temp_Shared_Stuff::DataSetNameRule(), QStringLiteral("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // The check corrects the text of this box and not its argument, so the box has to hold the
        // same name first.
        f.txtDSNQMM->Text(c.name);
        forms::ScriptedDialogs dialogs;
        if (!c.message.isEmpty()) dialogs.Answer(forms::vbOK);
        EXPECT_EQ(f.IsDataSetNameValid(c.name), c.valid);
        if (!c.message.isEmpty()) EXPECT_EQ(dialogs.LastAsked().prompt, c.message);
        else EXPECT_TRUE(dialogs.Asked().empty());
        // Null and empty differ here: a null text means that the box is not checked, while the
        // empty one of the "#[" case means that nothing usable was left and the box must be blank.
        if (!c.cleaned.isNull()) EXPECT_EQ(f.txtDSNQMM->Text(), c.cleaned);
    }
}

TEST_F(SetUpRename, ADataSetIsRenamedWithItsBackupsAndItsLineInTheList)
{
    // The data-set list holds a line of FARM, sealed.
    auto& g = *xavora::g;
    g.g_bIsFileDataValid = true;
    g.conXavora = 1;
    // The line is built for FARM first and then written, which gives the rename an entry to move
    // to the new name.
    const QString line = xavora::fp->addLineToIni(QStringLiteral("OwnedData"), QStringLiteral("FARM"), INI_FILEDATA,
                                                  QStringLiteral("1"));
    xavora::fp->updateini(QStringLiteral("OwnedData"), line, INI_FILEDATA);
    // A mark in the data, written before the rename, shows afterwards that HILL.VDF is the same
    // data set and not a new one.
    Run("UPDATE Customers SET NAComment = 'kept' WHERE NAID = 1");

    ASSERT_TRUE(Temp_Shared_Stuff::ChangeDataFileName(QStringLiteral("HILL")));
    EXPECT_EQ(g.g_strCurrentDataSet, QStringLiteral("HILL"));
    EXPECT_EQ(Files(), (QStringList{QStringLiteral("HILL.b00"), QStringLiteral("HILL.VDF"), QStringLiteral("HOME.VDF"),
                                    QStringLiteral("OLD.b01")}));
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    db = xavora::g_dbDataSet;
    EXPECT_EQ(Text("SELECT NAComment FROM Customers WHERE NAID = 1"), QStringLiteral("kept"));
    // The rename must also reopen the Control recordset, since the old one belonged to the
    // connection that was closed.
    ASSERT_NE(g.g_rsControl, nullptr);
    const vb::DictionaryPtr owned = xavora::fp->GetIniSectionDictionary(QStringLiteral("OwnedData"), INI_FILEDATA);
    ASSERT_TRUE(owned);
    EXPECT_TRUE(owned->Exists(vb::Variant(QStringLiteral("HILL"))));
    EXPECT_FALSE(owned->Exists(vb::Variant(QStringLiteral("FARM"))));
    // Moving the entry changes the list file, so its seal has to be made again or it would no
    // longer match.
    EXPECT_TRUE(CRCStuff::IsSealValid(folder.filePath(QStringLiteral("filedata.ulv"))));
}

TEST_F(SetUpRename, ARenameIsRefusedWhileAnotherProgramHoldsTheDataSet)
{
    const QStringList before = Files();
    // A second connection to the same file plays the other program. It stays open during the
    // attempt and is closed only afterwards.
    jet::DatabasePtr other = jet::Database::Open(folder.filePath(QStringLiteral("FARM.VDF")), ulvshared::DataSetPassword());
    other->Execute(QStringLiteral("UPDATE Customers SET NAComment = 'other' WHERE NAID = 2"), jet::dbFailOnError);
    QStringList rows;
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(Temp_Shared_Stuff::ChangeDataFileName(QStringLiteral("HILL")));
        EXPECT_EQ(dialogs.Asked().size(), 1u);
    }
    other->Close();
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("FARM"));
    // After the refusal the data set must be open again under its old name. Reading the other
    // program's comment through it shows that the connection works and that the other's write was
    // kept.
    ASSERT_NE(xavora::g_dbDataSet, nullptr);
    db = xavora::g_dbDataSet;
    EXPECT_EQ(Text("SELECT NAComment FROM Customers WHERE NAID = 2"), QStringLiteral("other"));
    // The whole list is compared, so a refusal that had already renamed the backup would fail here
    // too.
    EXPECT_EQ(Files(), before);
}

TEST_F(SetUpRename, TheCommitRenamesByTheHiddenNameUnlessADemonstration)
{
    Open();
    Fill();
    // The wizard's commit takes the new file name from this box, not from the business name typed
    // by Fill.
    wizard->txtDSNQMM->Text(QStringLiteral("HILL"));
    {
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);   // the help page
        wizard->cmdCommit_Click();
    }
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("HILL"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("HILL.VDF"))));
    db = xavora::g_dbDataSet;
    EXPECT_EQ(Text("SELECT NABusName FROM Customers WHERE NAID = 1"), QStringLiteral("Hill Farm"));

    // A demonstration data set keeps its name; the rest of the commit stands.
    Run("UPDATE Control SET CFSetup = False");
    // The rename has put another connection in place, so the recordset is opened from the new db
    // after CFSetup has been changed, and the wizard reads the changed row.
    xavora::g->g_rsControl = db->OpenRecordset(QStringLiteral("SELECT * FROM Control"), jet::dbOpenDynaset);
    xavora::g->g_blnDemo = true;
    Open(false);
    Fill(QStringLiteral("Dale Farm"));
    wizard->txtDSNQMM->Text(QStringLiteral("DALE"));
    {
        forms::ScriptedDialogs dialogs;
        // Two replies are queued because this commit can ask more than once; the last question
        // must be the refusal to rename.
        dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
        wizard->cmdCommit_Click();
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Cannot Rename Demo Data\r\rDataSet Name NOT Changed"));
    }
    // Put back because the global outlives the test, and a later rename would be refused while it
    // is true.
    xavora::g->g_blnDemo = false;
    EXPECT_EQ(xavora::g->g_strCurrentDataSet, QStringLiteral("HILL"));
    EXPECT_EQ(Text("SELECT NABusName FROM Customers WHERE NAID = 1"), QStringLiteral("Dale Farm"));
}

} // namespace frmSetUp_tests
