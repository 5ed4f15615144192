// The location and group editor: the rows it shows by mode, its checks in
// their order, saving groups, locations and soil types, and a failing save.
#include "app/config/editors/frmLocGroupDetail.h"
#include "app/config/editors/frmLocGroupDetailEntry.h"

#include "app/startup/DataSetGlobals.h"
#include "app/tests/LookupEditorDataSet.h"
#include "app/tests/RealInput.h"
#include "app/utilities/ErrorHandling.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>
#include <memory>

namespace frmLocGroupDetail_tests {

// Tests the location and group editor against a data set: a test seeds rows by SQL, opens the
// editor, drives its controls and reads the tables back. Open loads, sets up and shows the form
// without blocking, so a test can hold it and call its handlers directly. frmLocGroupDetailShow
// runs it modally instead, so the user's actions must be queued with WhileModal beforehand. The
// accounts level and the RB209 flag are globals that change what the editor shows and checks; they
// are set before it opens, and the fixture puts them back to 0.
class LocGroupEditor : public xavtest::LookupEditorTest {
protected:
    void SetUp() override
    {
        xavtest::LookupEditorTest::SetUp();
        xavora::g_intFMRecordRB209 = 0;
        // One test switches the user number to 1817, so it is set back to 1 before each test.
        xavora::g->MY_USER_NO = QStringLiteral("1");
    }
    // The form is unloaded and destroyed before the base tear-down, so that nothing it does on
    // unloading runs against a data set already taken down. A form that Commit or Abandon has
    // closed is not unloaded a second time.
    void TearDown() override
    {
        xavora::g->g_intACCLevel = 0;
        if (form && form->Loaded()) forms::Unload(*form);
        form.reset();
        xavora::g_intFMRecordRB209 = 0;
        xavtest::LookupEditorTest::TearDown();
    }
    // A no of 0 opens a new row, with text as its starting description. The form is shown even
    // when the set-up refuses, so pass shown to learn the result. Each call replaces the fixture's
    // form: a reference from an earlier call dangles afterwards.
    frmLocGroupDetail& Open(const char* type, long no, bool location = false, const QString& text = {},
                            bool* shown = nullptr)
    {
        form = std::make_unique<frmLocGroupDetail>();
        forms::Load(*form);
        const bool ok = form->frmLocGroupDetailSetUpParams(QLatin1String(type), no, location, text);
        if (shown) *shown = ok;
        form->Show();
        return *form;
    }
    // Returns one string per row with its six fields joined by bars, locations and groups alike.
    // "1|Main Store|False|0||" is a row with no management account and no profit account, which
    // leaves the two closing bars.
    QStringList Groups(const char* type)
    {
        return Rows(QStringLiteral("SELECT SLGNo, SLGDesc, SLGDFalt, SLGNAID, SLGCC, SLGRevNom FROM StockLocGroup "
                                   "WHERE SLGType = '%1' ORDER BY SLGNo")
                        .arg(QLatin1String(type)));
    }

    // Held by the fixture and not by the test, so TearDown can still unload it when an ASSERT
    // leaves the test early.
    std::unique_ptr<frmLocGroupDetail> form;
};

TEST_F(LocGroupEditor, ActionGroupsAreRefusedAndTheProgramEnds)
{
    int ends = 0;
    // The handler stands in for the real end of the program, so the request can be counted and the
    // test process goes on.
    ErrorHandling::SetProgramEndHandler([&] { ++ends; });
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    bool shown = true;
    Open("ZZ", 85, false, {}, &shown);
    // The handler refers to the local count, so it is taken off before that variable goes out of
    // scope.
    ErrorHandling::SetProgramEndHandler({});
    EXPECT_FALSE(shown);
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Unable to Add/Amend Action Groups"));
    EXPECT_EQ(ends, 1);
}

TEST_F(LocGroupEditor, ANewGroupIsNumberedFromControlAndTakesTheDefault)
{
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt) VALUES ('ZF', 140, 'Concentrates', True)");
    // Control is left behind the table here: with 140 on file and the next number at 1, the new
    // group must get 141, and Control must then move on to 142.
    Run("UPDATE Control SET CFNextSLGNo = 1");
    frmLocGroupDetail& f = Open("ZF", 0, false, QStringLiteral("Minerals"));
    EXPECT_EQ(f.cboBelongsTo->Text(), QStringLiteral("Feed"));
    EXPECT_FALSE(f.cboBelongsTo->Enabled());
    // A stock item group has neither a profit account nor a management account.
    EXPECT_FALSE(f.cboProfitNom->Visible());
    EXPECT_FALSE(f.cboCC->Visible());
    f.chkDefault->Value(1);
    f.cmdCommit_Click();
    // Commit closes the editor once it has saved; when a control check fails the form stays
    // loaded. That makes Loaded a quick sign of how Commit ended.
    EXPECT_FALSE(f.Loaded());
    // Above every group so far, never in the locations' numbers.
    EXPECT_EQ(Groups("ZF"), (QStringList{QStringLiteral("1|Main Store|False|0||"), QStringLiteral("140|Concentrates|False|0||"),
                                         QStringLiteral("141|Minerals|True|0||")}));
    EXPECT_EQ(Long("SELECT CFNextSLGNo FROM Control"), 142);
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Minerals"));
    EXPECT_TRUE(LockFree());
}

// The profit box belongs to animal groups with the accounts module on; the
// management account to seed groups and groups of an animal class or "X".
TEST_F(LocGroupEditor, TheProfitAndManagementAccountsByTypeAndModule)
{
    // Gives the type an account of its own that differs from the default R1, so the stored code
    // shows which of the two was used.
    Run("UPDATE StockTypes SET STRevNom = 'R3' WHERE STType = 'B1'");
    // profit and cc are the visibility expected of the two boxes. stored is compared only for B1,
    // the one type the loop commits.
    struct Case { const char* type; int acc; bool profit; bool cc; const char* stored; };
    const Case cases[] = {
        {"B1", 0, false, true, "R1"},  // no accounts: the default profit account
        {"B1", 1, true, true, "R3"},   // the type's own, shown and stored
        {"ZF", 1, false, false, ""},
        {"ZS", 1, true, true, ""},     // the box is the crop group's
        {"NR", 1, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " accounts " << c.acc);
        xavora::g->g_intACCLevel = static_cast<std::int16_t>(c.acc);
        // The name carries the accounts level, so the two B1 runs save "Group 0" and "Group 1" and
        // the query below finds one row for each.
        frmLocGroupDetail& f = Open(c.type, 0, false, QStringLiteral("Group %1").arg(c.acc));
        EXPECT_EQ(f.cboProfitNom->Visible(), c.profit);
        EXPECT_EQ(f.cboCC->Visible(), c.cc);
        // A seed group uses the same label and combo for its RB209 crop group, so a visible box
        // says nothing about a profit account and the account checks are passed over.
        if (QLatin1String(c.type) == QLatin1String("ZS")) {
            EXPECT_EQ(f.lblProfitNom->Caption(), QStringLiteral("RB209"));
            continue;
        }
        if (c.profit) {
            // The box shows the code with its name, while the row keeps the code alone: "R3 -
            // Sundry Income" is stored as R3.
            EXPECT_EQ(f.cboProfitNom->Text(), QStringLiteral("R3 - Sundry Income"));
        }
        if (QLatin1String(c.type) != QLatin1String("B1")) continue;
        f.cmdCommit_Click();
        EXPECT_FALSE(f.Loaded());
        EXPECT_EQ(Text(QStringLiteral("SELECT SLGRevNom FROM StockLocGroup WHERE SLGType = 'B1' AND SLGDesc = 'Group %1'")
                           .arg(c.acc)),
                  QLatin1String(c.stored));
    }
}

TEST_F(LocGroupEditor, ALocationBelongsToABusinessAddress)
{
    frmLocGroupDetail& f = Open("ZF", 0, true, QStringLiteral("Silo"));
    EXPECT_EQ(f.lblBelongsTo->Caption(), QStringLiteral("Address:"));
    EXPECT_TRUE(f.cboBelongsTo->Enabled());
    EXPECT_FALSE(f.cboCC->Visible());
    f.cboBelongsTo->Text(QStringLiteral("Nobody"));
    // The beep count runs on through a test, so it is zeroed just before the call it is to
    // measure.
    beeps = 0;
    EXPECT_FALSE(f.ValidatePrecedingControls(f.cmdCommit));
    EXPECT_EQ(beeps, 2) << "the failing check and the walk each beep";
    // "Nobody" matched no address. This text names one on file, so the check now passes.
    f.cboBelongsTo->Text(QStringLiteral("Your Busines/Trading Name"));
    f.cmdCommit_Click();
    // The new location takes number 2, after the one already there, and SLGNAID 1 for its address.
    // Main Store keeps the default because the box was not ticked.
    EXPECT_EQ(Groups("ZF"), (QStringList{QStringLiteral("1|Main Store|True|0||"), QStringLiteral("2|Silo|False|1||")}));

    // The installation that shows the management account of its locations.
    xavora::g->MY_USER_NO = QStringLiteral("1817");
    // Open destroys the form that f refers to, so f must not be used from here on.
    frmLocGroupDetail& other = Open("ZF", 1, true);
    EXPECT_TRUE(other.LocationCostCentres());
    EXPECT_TRUE(other.cboCC->Visible());
}

TEST_F(LocGroupEditor, TheFirstFailingControlInTheOrderTakesTheFocus)
{
    xavora::g->g_intACCLevel = 1;
    frmLocGroupDetail& f = Open("B1", 0, false, QString());
    // Which control has the focus is only dependable once the window is active, and the checks
    // below rest on ActiveControl.
    ASSERT_TRUE(xavtest::WaitUntilActive(f));
    // Now two controls fail at once, the empty description and a nominal that matches nothing, so
    // the focus tells which of them is checked first.
    f.cboProfitNom->Text(QStringLiteral("Not a nominal"));
    beeps = 0;
    EXPECT_FALSE(f.ValidatePrecedingControls(f.cmdCommit));
    EXPECT_EQ(f.ActiveControl(), f.txtDescription);
    // With the description filled in, the walk gets past it and stops at the profit box, whose bad
    // text is still there.
    f.txtDescription->Text(QStringLiteral("Minerals"));
    EXPECT_FALSE(f.ValidatePrecedingControls(f.cmdCommit));
    EXPECT_EQ(f.ActiveControl(), f.cboProfitNom);
}

TEST_F(LocGroupEditor, ASeedGroupNeedsItsCropGroupOnlyWithRB209)
{
    for (int rb209 : {0, 1}) {
        SCOPED_TRACE(rb209);
        xavora::g_intFMRecordRB209 = rb209;
        frmLocGroupDetail& f = Open("ZS", 0, false, QStringLiteral("Grass Seed"));
        EXPECT_EQ(f.lblProfitNom->Caption(), QStringLiteral("RB209"));
        // An empty crop group passes with the flag at 0 and fails with it at 1, which is what the
        // comparison below spells out.
        f.cboProfitNom->Text(QString());
        EXPECT_EQ(f.ValidateControl(QStringLiteral("cboProfitNom")), rb209 == 0);
        forms::Unload(f);
    }
}

TEST_F(LocGroupEditor, ASoilTypeIsNamedOnce)
{
    Run("INSERT INTO GroundTypes (GTID, GTDesc, GTRBGTID) VALUES (1, 'Heavy Clay', 1)");
    Run("INSERT INTO GroundTypes (GTID, GTDesc, GTRBGTID) VALUES (2, 'Light Sand', 2)");
    const long clay = Long("SELECT GTID FROM GroundTypes WHERE GTDesc = 'Heavy Clay'");
    frmLocGroupDetail& f = Open("FGT", clay);
    EXPECT_EQ(f.txtDescription->Text(), QStringLiteral("Heavy Clay"));
    EXPECT_FALSE(f.cboBelongsTo->Visible());
    EXPECT_FALSE(f.chkDefault->Visible());
    // For a soil type the management account's label is put to another use and names the RB209
    // type.
    EXPECT_EQ(f.lblCC->Caption(), QStringLiteral("RB209 Type"));
    // The search for a name already in use has to leave out the row being edited, or an unchanged
    // soil type could not be committed.
    EXPECT_TRUE(f.ValidateControl(QStringLiteral("txtDescription"))) << "its own name";
    f.txtDescription->Text(QStringLiteral("Light Sand"));
    // "Light Sand" belongs to row 2, so row 1 may not take it.
    EXPECT_FALSE(f.ValidateControl(QStringLiteral("txtDescription")));
    f.txtDescription->Text(QStringLiteral("Clay Loam"));
    f.cmdCommit_Click();
    EXPECT_EQ(Text(QStringLiteral("SELECT GTDesc FROM GroundTypes WHERE GTID = %1").arg(clay)), QStringLiteral("Clay Loam"));
}

TEST_F(LocGroupEditor, AGroupWithAnimalsStaysWithItsStockType)
{
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('B1', 150, 'Milkers')");
    // One animal in group 150 is enough: the warning appears and the stock type can no longer be
    // changed, since the animal is itself of type B1.
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSGroup) VALUES (901, 'B1', 'UK0001', 150)");
    frmLocGroupDetail& f = Open("B1", 150);
    EXPECT_TRUE(f.lblLSWarn->Visible());
    EXPECT_EQ(f.lblLSWarn->Caption(), QStringLiteral("Cannot amend as animals exist in the selected group."));
    EXPECT_FALSE(f.cboBelongsTo->Enabled());
    EXPECT_TRUE(f.cboCC->Visible());
    EXPECT_EQ(f.lblCC->Caption(), QStringLiteral("Mgt A/c"));

    // A group that is not there is the caller's to tell.
    int ends = 0;
    ErrorHandling::SetProgramEndHandler([&] { ++ends; });
    {
        forms::ScriptedDialogs dialogs;
        try {
            // No WhileModal handler is queued, because this call is expected to throw and not to
            // show the form.
            frmLocGroupDetailShow(QStringLiteral("B1"), 999, false, QString(), nullptr);
            // Reached only when nothing was thrown. Without it the test would pass with the checks
            // in the catch block never run.
            ADD_FAILURE() << "no error raised";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 41020);
            EXPECT_EQ(e.Source(), QStringLiteral("LocGroupDetail Setup"));
            EXPECT_EQ(e.Description(), QStringLiteral("Unable to find Location/Group No 999"));
        }
        // The caller gets the error and nothing else: no box, and no end of the program. An action
        // group, by contrast, brings up a box and ends the program.
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    ErrorHandling::SetProgramEndHandler({});
    EXPECT_EQ(ends, 0);
}

// Only stock item types have locations: any other type asked for as a
// location is refused to the caller, nothing shown and nothing written.
TEST_F(LocGroupEditor, OnlyStockItemTypesHaveLocations)
{
    // Counted before the loop, so the last check shows that the refused calls left the number of
    // rows as it was.
    const long rows = Long("SELECT Count(*) FROM StockLocGroup");
    int ends = 0;
    ErrorHandling::SetProgramEndHandler([&] { ++ends; });
    for (const char* type : {"B1", "S", "X1", "NR", "FGT"}) {
        SCOPED_TRACE(type);
        // A new script for each type, so a box raised for one type is not counted against the
        // next.
        forms::ScriptedDialogs dialogs;
        try {
            frmLocGroupDetailShow(QLatin1String(type), 0, true, QStringLiteral("Shed"), nullptr);
            ADD_FAILURE() << "no error raised";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 41021);
            EXPECT_EQ(e.Source(), QStringLiteral("LocGroupDetail Setup"));
            EXPECT_EQ(e.Description(), QStringLiteral("Error Setting Group or Location Amend Parameter"));
        }
        EXPECT_TRUE(dialogs.Asked().empty());
    }
    ErrorHandling::SetProgramEndHandler({});
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(Long("SELECT Count(*) FROM StockLocGroup"), rows);
}

// "F1  Help", clicked, opens the help page of the type and mode edited.
TEST_F(LocGroupEditor, TheHelpButtonOpensTheTypesHelpPage)
{
    // The FGT case below amends row 1, so that row has to exist before the editor opens.
    Run("INSERT INTO GroundTypes (GTID, GTDesc, GTRBGTID) VALUES (1, 'Heavy Clay', 1)");
    // no is 0 for a new row or the number of the row to amend; topic is the help page expected.
    struct Case {
        const char* type;
        long no;
        bool location;
        int topic;
    };
    // A location and a group of one stock type have separate pages, such as 1069 and 1070 for ZS.
    // B1 and BG share page 1030.
    const Case cases[] = {{"ZS", 0, true, 1069}, {"ZS", 0, false, 1070}, {"ZC", 0, true, 1072}, {"ZC", 0, false, 1073},
                          {"ZF", 1, true, 1047}, {"ZF", 0, false, 1049}, {"ZR", 0, true, 1080}, {"ZR", 0, false, 1081},
                          {"ZM", 0, true, 1076}, {"ZM", 0, false, 1077}, {"ZG", 0, true, 1074}, {"ZG", 0, false, 1075},
                          {"ZI", 0, true, 1078}, {"ZI", 0, false, 1079}, {"FGT", 1, false, 1098}, {"F1", 0, false, 1025},
                          {"B1", 0, false, 1030}, {"BG", 0, false, 1030}, {"S1", 0, false, 1040}, {"X1", 0, false, 344}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.location ? " location" : " group"));
        forms::ScriptedDialogs dialogs;
        QString told;
        dialogs.WhileModal([&](forms::Form& f) {
            auto& l = static_cast<frmLocGroupDetail&>(f);
            // A failed ASSERT in here returns from the handler only, not from the test, so the
            // comparison after the modal call still runs.
            ASSERT_TRUE(xavtest::WaitUntilActive(l));
            // The notice raised by the click gets a script of its own, which keeps its prompt
            // apart from the outer script that is running the editor.
            forms::ScriptedDialogs page;
            page.Answer(forms::vbOK);
            ASSERT_TRUE(xavtest::Click(l.cmdHelp));
            // The page number in the notice shows which topic was asked for. If no notice came,
            // told stays empty and the comparison fails, and LastAsked is not called with nothing
            // to return.
            told = page.Asked().empty() ? QString() : page.LastAsked().prompt;
            ASSERT_TRUE(xavtest::Click(l.cmdAbandon));
        });
        frmLocGroupDetailShow(QLatin1String(c.type), c.no, c.location, QString(), nullptr);
        EXPECT_EQ(told, QStringLiteral("Sorry - the requested Help Page cannot be found! (Page %1)").arg(c.topic));
    }
}

// A group whose "Mgt A/c" is not shown keeps no management account.
TEST_F(LocGroupEditor, AGroupWithoutAManagementAccountBoxStoresNone)
{
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt, SLGCC) VALUES ('ZF', 140, 'Concentrates', False, 'C5')");
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& f) {
        auto& l = static_cast<frmLocGroupDetail&>(f);
        ASSERT_TRUE(xavtest::WaitUntilActive(l));
        EXPECT_FALSE(l.cboCC->Visible());
        ASSERT_TRUE(xavtest::Click(l.txtDescription));
        // End puts the caret behind the existing text and drops any selection, so the typing adds
        // to the name: "Concentrates" becomes "Concentrates Mix".
        QTest::keyClick(l.txtDescription->widget(), Qt::Key_End);
        xavtest::Type(l.txtDescription, QStringLiteral(" Mix"));
        ASSERT_TRUE(xavtest::Click(l.cmdCommit));
    });
    // The entry function returns true after a save and false when the editor is abandoned.
    EXPECT_TRUE(frmLocGroupDetailShow(QStringLiteral("ZF"), 140, false, QString(), nullptr));
    // The field after the 0 is SLGCC. It held C5 before the save and must now be empty, although
    // the user never saw the box.
    EXPECT_EQ(Groups("ZF").filter(QStringLiteral("140|")), QStringList{QStringLiteral("140|Concentrates Mix|False|0||")});
}

TEST_F(LocGroupEditor, AFailingSaveLeavesTheDataSetAsItWasAndTheLockFree)
{
    // A nominal code longer than a group's profit nominal can hold.
    Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc) VALUES ('R', 'Z', 12345, 'Odd Revenue')");
    xavora::g->g_intACCLevel = 1;
    const QStringList before = Groups("B1");
    const long next = Long("SELECT CFNextSLGNo FROM Control");
    frmLocGroupDetail& f = Open("B1", 0, false, QStringLiteral("Heifers"));
    // The account is on file, so the control checks let it through and the failure comes only when
    // the row is written.
    f.cboProfitNom->Text(QStringLiteral("R12345 - Odd Revenue"));
    forms::ScriptedDialogs dialogs;
    // Answering through a handler lets the lock be tested while the box is up. A lock still held
    // then would last until the user answered.
    dialogs.AnswerWith([this](const forms::DialogRequest&) {
        EXPECT_TRUE(LockFree()) << "freed before the box";
        return forms::DialogAnswer{};
    });
    f.cmdCommit_Click();
    EXPECT_EQ(dialogs.Asked().size(), 1u);
    // The editor stays open after a failed save, so what was typed is not lost.
    EXPECT_TRUE(f.Loaded());
    EXPECT_EQ(Groups("B1"), before);
    // The next number must be unchanged as well as the rows; a save only half undone could use up
    // a number.
    EXPECT_EQ(Long("SELECT CFNextSLGNo FROM Control"), next);
    EXPECT_TRUE(LockFree());
}

// By mouse and keys: Commit with no description goes back to it; the
// description typed, the default ticked, the profit nominal typed, Commit.
TEST_F(LocGroupEditor, AUserAddsAGroupByMouseAndKeys)
{
    xavora::g->g_intACCLevel = 1;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([this](forms::Form& f) {
        auto& l = static_cast<frmLocGroupDetail&>(f);
        ASSERT_TRUE(xavtest::WaitUntilActive(l));
        beeps = 0;
        // Commit with an empty description beeps, leaves the editor open and moves the focus to
        // the description, so the typing below needs no click first.
        ASSERT_TRUE(xavtest::Click(l.cmdCommit));
        EXPECT_GE(beeps, 1);
        ASSERT_TRUE(l.Loaded());
        EXPECT_EQ(xavtest::FocusIn(l.txtDescription->widget()) != nullptr, true);
        xavtest::Type(l.txtDescription, QStringLiteral("Calf Feeds"));
        ASSERT_TRUE(xavtest::Click(l.chkDefault));
        ASSERT_TRUE(xavtest::Click(l.cboProfitNom));
        // The box starts on the type's default profit account: typed over.
        if (QWidget* box = xavtest::FocusIn(l.cboProfitNom->widget())) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A has selected the starting text, so these keys replace it and are not added to it.
        xavtest::Type(l.cboProfitNom, QStringLiteral("R1 - Livestock Sales"));
        ASSERT_TRUE(xavtest::Click(l.cmdCommit));
    });
    EXPECT_TRUE(frmLocGroupDetailShow(QStringLiteral("B1"), 0, false, QString(), nullptr));
    EXPECT_EQ(Rows(QStringLiteral("SELECT SLGDesc, SLGDFalt, SLGRevNom FROM StockLocGroup WHERE SLGType = 'B1' AND SLGNo > 100")),
              QStringList{QStringLiteral("Calf Feeds|True|R1")});
}

// Escape in an open list closes the list and leaves the editor open; a
// second Escape abandons it.
TEST_F(LocGroupEditor, EscapeClosesAnOpenListFirstThenTheEditor)
{
    // Abandoning has to clear this, or the caller could take the item of an earlier edit for the
    // result of this one.
    xavora::g->g_strLastAmendedItem = QStringLiteral("kept?");
    xavora::g->g_intACCLevel = 1;
    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& f) {
        auto& l = static_cast<frmLocGroupDetail&>(f);
        ASSERT_TRUE(xavtest::WaitUntilActive(l));
        ASSERT_TRUE(xavtest::Click(l.txtDescription));   // a cattle group starts on "Belongs to"
        xavtest::Type(l.txtDescription, QStringLiteral("Calf Feeds"));
        ASSERT_TRUE(xavtest::Click(l.cboProfitNom));
        QWidget* box = xavtest::FocusIn(l.cboProfitNom->widget());
        ASSERT_NE(box, nullptr);
        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);   // the list drops down
        QCoreApplication::processEvents();
        // The open list is a popup window of its own, and Escape is sent to that window and not to
        // the combo box.
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr) << "the list is open";
        QTest::keyClick(popup, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(l.Loaded()) << "the first Escape only closes the list";
        // The focus is looked up afresh, since the list that had the keys is now closed and the
        // second Escape must go to the box.
        if (QWidget* again = xavtest::FocusIn(l.cboProfitNom->widget())) QTest::keyClick(again, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(l.Loaded()) << "the second abandons";
    });
    EXPECT_FALSE(frmLocGroupDetailShow(QStringLiteral("B1"), 0, false, QString(), nullptr));
    EXPECT_EQ(Long("SELECT Count(*) FROM StockLocGroup WHERE SLGType = 'B1' AND SLGNo > 100"), 0);
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QString());
}

// A stock type holds at most 9 locations (revenue items 79): the last one is
// numbered from its count, the next is refused with nothing written.
TEST_F(LocGroupEditor, ANewLocationIsNumberedFromItsStockTypeUpToItsLimit)
{
    struct Case { const char* type; long count; };
    for (const Case& c : {Case{"ZF", 8}, Case{"ZR", 78}}) {
        SCOPED_TRACE(c.type);
        // Only the count is raised and no rows are added, which shows that the number comes from
        // STNoLocs: 8 gives location 9 for ZF and 78 gives 79 for ZR, the last one allowed in each
        // case.
        Run(QStringLiteral("UPDATE StockTypes SET STNoLocs = %1 WHERE STType = '%2'").arg(c.count).arg(QLatin1String(c.type)));
        frmLocGroupDetail& f = Open(c.type, 0, true, QStringLiteral("Last Store"));
        f.cboBelongsTo->Text(QStringLiteral("Your Busines/Trading Name"));
        f.cmdCommit_Click();
        EXPECT_FALSE(f.Loaded());
        EXPECT_EQ(Text(QStringLiteral("SELECT SLGDesc FROM StockLocGroup WHERE SLGType = '%1' AND SLGNo = %2")
                           .arg(QLatin1String(c.type))
                           .arg(c.count + 1)),
                  "Last Store");
        const QStringList before = Groups(c.type);
        // This replaces the form f refers to; only more may be used below.
        frmLocGroupDetail& more = Open(c.type, 0, true, QStringLiteral("One Too Many"));
        more.cboBelongsTo->Text(QStringLiteral("Your Busines/Trading Name"));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        more.cmdCommit_Click();
        EXPECT_EQ(dialogs.LastAsked().prompt, "Max No Locations has been reached\r\n\r\nCannot add new Location");
        EXPECT_FALSE(more.Loaded()) << "the editor still closes";
        EXPECT_EQ(Groups(c.type), before);
        // The refused location must not raise the count either, so it stays at 9 or 79.
        EXPECT_EQ(Long(QStringLiteral("SELECT STNoLocs FROM StockTypes WHERE STType = '%1'").arg(QLatin1String(c.type))),
                  c.count + 1);
        EXPECT_TRUE(LockFree());
    }
}

// Ticking the default takes it from every other row of the type, its
// locations too; unticking it on the group that held it gives it to the
// first group of the type by name.
TEST_F(LocGroupEditor, OneDefaultGroupPerType)
{
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt) VALUES ('ZF', 140, 'Concentrates', False)");
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt) VALUES ('ZF', 141, 'Blends', False)");
    // By name the groups run Blends 141, Concentrates 140, Minerals 142. Minerals starts with the
    // default, so ticking Concentrates has to take it away from there.
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGDFalt) VALUES ('ZF', 142, 'Minerals', True)");
    Run("UPDATE StockLocGroup SET SLGRevNom = 'R3' WHERE SLGType = 'ZF' AND SLGNo > 100");
    // Numbers above 100 keep to the groups, as the locations of ZF stop at 9. A list of one row
    // shows that exactly one group holds the default.
    auto defaults = [this] {
        return Rows("SELECT SLGNo FROM StockLocGroup WHERE SLGType = 'ZF' AND SLGNo > 100 AND SLGDFalt = True");
    };
    frmLocGroupDetail& f = Open("ZF", 140);
    f.chkDefault->Value(1);
    f.cmdCommit_Click();
    EXPECT_EQ(defaults(), QStringList{"140"});
    // Group 140 now holds the default, so unticking it would leave the type with none unless
    // another group were given it.
    frmLocGroupDetail& off = Open("ZF", 140);
    off.chkDefault->Value(0);
    off.cmdCommit_Click();
    EXPECT_EQ(defaults(), QStringList{"141"}) << "Blends comes first by name";
    EXPECT_EQ(Text("SELECT SLGDFalt FROM StockLocGroup WHERE SLGType = 'ZF' AND SLGNo = 1"), "False")
        << "the location lost its default with the others";
}

} // namespace frmLocGroupDetail_tests
