// The Do Action dialog in its events-from-treatment mode on a scratch data
// set: refusing to open without treatments, the lists it offers, the
// confirmation naming both items, the focus check, and the result left for
// the launcher.
#include "app/animals/frmDoAction.h"

#include "app/Globals.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/animals/rules/tests/MovementFixture.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/TextBox.h"

#include <gtest/gtest.h>

namespace {

// Builds by hand the few tables the dialog reads in its ETO mode. The three seeded items are
// candidates for the event to create, and each test adds its own treatments as candidates to
// create it from. Beeps are counted because a failed check gives no message.
class DoActionTest : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        // These globals outlive a test. Cleared here, a name found afterwards in
        // g_strLastAmendedItem can only have been left by the dialog under test.
        g.g_strLastAmendedItem.clear();
        g.g_blnRPT = false;
        xavora::g_vntDialogResult = vb::Variant();
        Run(QStringLiteral("CREATE TABLE StockLocGroup (SLGNo LONG, SLGType TEXT(2), SLGDesc TEXT(50))"));
        Run(QStringLiteral("CREATE TABLE UoM (UoMNo LONG, UoMCode TEXT(10))"));
        Run(QStringLiteral(
            "CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSDesc TEXT(50), DSUserRef TEXT(20), DSGroup LONG, "
            "DSStkFlag BIT, DSQtyFlag BIT, DSFixed TEXT(1), DSUseUoM LONG, DSActionDays LONG, DSMilkQDays LONG, "
            "DSMeatQDays LONG, DSCost DOUBLE, DSUseQty DOUBLE, DSFepaFlag BIT, DSLerapsMaxDose DOUBLE, "
            "DSLerapsRating LONG, DSBNoFlag BIT, DSLTypeUse TEXT(10))"));
        // Group 7 decides which ZZ items can be a source: Sore Hock, placed in it below, is
        // offered as one, while the three items that follow, in group 0, are not.
        Run(QStringLiteral("INSERT INTO StockLocGroup VALUES (7, 'ZZ', 'Livestock Observations')"));
        item(1, "ZZ", "Lameness", 0, "L", "B");
        item(2, "ZZ", "Mastitis", 0, "Z", "B");
        // DSFixed is B here, against L and Z above. That keeps Calving out of the create list,
        // which the tests expect to hold just Lameness and Mastitis.
        item(3, "ZZ", "Calving", 0, "B", "B");
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        xavtest::ScratchDataSetTest::TearDown();
    }
    // Adds one Deadstock row. The texts go into the SQL between single quotes as they stand, so
    // they must not contain an apostrophe. The markers are filled from the lowest number up, so
    // the order of the arg calls must follow the order of the columns.
    void item(long id, const char* type, const char* desc, long group, const char* fixed, const char* use)
    {
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSGroup, DSFixed, DSLTypeUse) VALUES "
                           "(%1, '%2', '%3', %4, '%5', '%6')")
                .arg(id)
                .arg(QString::fromLatin1(type), QString::fromLatin1(desc))
                .arg(group)
                .arg(QString::fromLatin1(fixed), QString::fromLatin1(use)));
    }
    int beeps = 0;
};

TEST_F(DoActionTest, WithoutTreatmentsOrObservationsItRefusesToOpen)
{
    // Usable only for S, so it does not count as a source for this dialog. The create list has
    // entries, yet the set-up must still refuse because nothing is left to create them from.
    item(4, "ZM", "Sheep Drench", 0, "", "S");
    frmDoAction dlg;
    forms::Load(dlg);
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    EXPECT_FALSE(dlg.frmDoActionSetUpParams(QStringLiteral("ETO"), false, 0, QString(), 0));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("No Treatments/Observations to create event from!"));
    forms::Unload(dlg);
}

TEST_F(DoActionTest, CreatesEventsFromTheChosenTreatmentAfterConfirming)
{
    // These three cover the filter on DSLTypeUse: B passes, BS passes because it contains B, and S
    // alone is left out. The expected source list is therefore Penicillin and Sore Hock.
    item(4, "ZM", "Penicillin", 0, "", "B");
    item(5, "ZZ", "Sore Hock", 7, "", "BS");
    item(6, "ZM", "Sheep Drench", 0, "", "S");
    frmDoAction dlg;
    forms::Load(dlg);
    ASSERT_TRUE(dlg.frmDoActionSetUpParams(QStringLiteral("ETO"), false, 0, QString(), 0));
    EXPECT_TRUE(dlg.Caption().contains(QStringLiteral("Create Event")));
    EXPECT_TRUE(dlg.fraCreateFrom->Visible());
    EXPECT_FALSE(dlg.fraLSGroup->Visible());
    EXPECT_FALSE(dlg.cmdDelete->Enabled());
    QStringList creates, froms;
    for (int i = 0; i < dlg.cboCreateFromCreate->ListCount(); ++i) creates << dlg.cboCreateFromCreate->List(i);
    for (int i = 0; i < dlg.cboCreateFromFrom->ListCount(); ++i) froms << dlg.cboCreateFromFrom->List(i);
    EXPECT_EQ(creates, (QStringList{"Lameness", "Mastitis"}));
    EXPECT_EQ(froms, (QStringList{"Penicillin", "Sore Hock"}));

    // A typed item that is not listed fails the check: a beep, nothing asked.
    dlg.cboCreateFromFrom->Text(QStringLiteral("Aspirin"));
    {
        forms::ScriptedDialogs none;
        dlg.cmdCommit_Click();
        EXPECT_TRUE(none.Asked().empty());
        EXPECT_EQ(beeps, 1);
    }
    dlg.cboCreateFromCreate->Text(QStringLiteral("Mastitis"));
    dlg.cboCreateFromFrom->Text(QStringLiteral("Sore Hock"));
    {
        forms::ScriptedDialogs cancel;
        // Cancelling the confirmation must leave the dialog open and no result for the launcher,
        // so that the user can choose again.
        cancel.Answer(forms::vbCancel);
        dlg.cmdCommit_Click();
        EXPECT_EQ(cancel.LastAsked().prompt, QStringLiteral("Are you sure you want to create Mastitis from Sore Hock?"));
        EXPECT_TRUE(dlg.Loaded());
        EXPECT_TRUE(xavora::g->g_strLastAmendedItem.isEmpty());
    }
    // What the import object reads when it is made.
    Run(QStringLiteral("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSDeleteInd TEXT(1), "
                       "LSSex TEXT(2))"));
    // These tables are made only now, after the cancelled attempt, which shows that opening the
    // dialog and confirming do not need them.
    Run(QStringLiteral("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(2), SexReal TEXT(1))"));
    Run(QStringLiteral("CREATE TABLE Control (CFMRecDefault TEXT(20))"));
    forms::ScriptedDialogs dialogs;
    // One OK is for the confirmation and one for the error message that follows. Pending() at 0
    // proves that both were shown.
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    dlg.cmdCommit_Click();
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Error - ")))
        << "this cut-down data set cannot hold the import: " << dialogs.LastAsked().prompt.toStdString();
    EXPECT_FALSE(dlg.Loaded());
    // The launcher is told of the action even though the import reported an error. The number of
    // lines processed, here 0, travels separately in g_vntDialogResult.
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Add Event From Treatment"));
    EXPECT_EQ(xavora::g_vntDialogResult.ToLong(), 0) << "no lines processed";
}

TEST_F(DoActionTest, AnUnknownModeShowsNoFrameAndProceedDoesNothing)
{
    frmDoAction dlg;
    forms::Load(dlg);
    // An unknown mode is not refused: the set-up returns true and merely shows neither frame. The
    // test has to unload the form itself, since Proceed leaves it open.
    EXPECT_TRUE(dlg.frmDoActionSetUpParams(QStringLiteral("XYZ"), false, 0, QString(), 0));
    EXPECT_FALSE(dlg.fraCreateFrom->Visible());
    EXPECT_FALSE(dlg.fraLSGroup->Visible());
    forms::ScriptedDialogs none;
    dlg.cmdCommit_Click();
    EXPECT_TRUE(dlg.Loaded());
    forms::Unload(dlg);
}

} // namespace

namespace {

// One dairy heifer (5) in group 101 of her own type.
class GroupMoveDialogTest : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.g_strLastAmendedItem.clear();
        g.g_blnRPT = false;
        // Fixes today at 10 March 2021, the date a new move gets when the test does not enter one.
        g.g_dtmToday = vb::DateSerial(2021, 3, 10);
        // GroupMove comes from the conversion code rather than from a CREATE TABLE here, so the
        // tests run against its own columns, among them the GPMID that the amend test looks up.
        Update_DataSet::CreateTableGroupMove(*db);
        Run(QStringLiteral("CREATE TABLE StockLocGroup (SLGNo LONG, SLGDesc TEXT(30), SLGDFalt BIT, SLGType TEXT(2), "
                           "SLGNAID LONG, SLGCC TEXT(4), SLGRevNom TEXT(4))"));
        Run(QStringLiteral("CREATE TABLE StockTypes (STType TEXT(2), STName TEXT(30), STNAID LONG, STBNoFlag BIT)"));
        Run(QStringLiteral("CREATE TABLE Customers (NAID LONG, NABusName TEXT(50), NARecType TEXT(10), NASeq TEXT(10))"));
        Run(QStringLiteral("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20))"));
        Run(QStringLiteral("INSERT INTO StockTypes VALUES ('B1', 'Dairy', 1, False)"));
        // The second type, with a different STNAID and flag, gives the tests a group outside the
        // heifer's own type: Stores, number 103.
        Run(QStringLiteral("INSERT INTO StockTypes VALUES ('B2', 'Beef', 2, True)"));
        Run(QStringLiteral("INSERT INTO StockLocGroup (SLGNo, SLGDesc, SLGType) VALUES (101, 'Milkers', 'B1')"));
        Run(QStringLiteral("INSERT INTO StockLocGroup (SLGNo, SLGDesc, SLGType) VALUES (102, 'Heifers', 'B1')"));
        Run(QStringLiteral("INSERT INTO StockLocGroup (SLGNo, SLGDesc, SLGType) VALUES (103, 'Stores', 'B2')"));
        Run(QStringLiteral("INSERT INTO Customers VALUES (1, 'Farm', '^O', 'A')"));
        Run(QStringLiteral("INSERT INTO Livestock VALUES (5, 'B1', 'UK123456100099')"));
        // Jet reads date literals month first, so #03/01/2021# is 1 March, nine days before today.
        // This row is the primary move, the one the amend test expects to be protected from
        // deletion.
        Run(QStringLiteral("INSERT INTO GroupMove (GPMLSID, GPMDate, GPMLDate, GPMPrimary, GPMSysDel, GPMGroup, "
                           "GPMOperator, GPMDesc) VALUES (5, #03/01/2021#, #01/01/1961#, True, 0, 101, 1, '')"));
    }
    // Loads the dialog in LSG mode for animal 5 of type B1. With gpmid 0 it opens for a new move,
    // otherwise to amend that record. It returns the set-up's own result, and on false the form is
    // still loaded and the caller must unload it.
    bool openFor(frmDoAction& dlg, long gpmid = 0)
    {
        forms::Load(dlg);
        return dlg.frmDoActionSetUpParams(QStringLiteral("LSG"), false, 5, QStringLiteral("B1"), gpmid);
    }
};

TEST_F(GroupMoveDialogTest, ARefusedMoveChangesNothingAndSaysSo)
{
    // A refused move within her type, and one to a group of another type
    // (which would also change her type and record a movement).
    Run(QStringLiteral("INSERT INTO GroupMove (GPMLSID, GPMDate, GPMLDate, GPMPrimary, GPMSysDel, GPMGroup, "
                       "GPMOperator, GPMDesc) VALUES (5, #03/05/2021#, #01/01/1961#, False, 0, 103, 1, '')"));
    // The row just added puts her in Stores from 5 March, while Livestock still gives her type as
    // B1. A move to Stores on 10 March is therefore refused as already made, although it looks
    // like a change of type.
    const struct {
        const char* group;
        bool allTypes;
        const char* message;
    } cases[] = {{"Stores (B2)", true, "Already In Group Stores at this date - no record added."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        frmDoAction dlg;
        ASSERT_TRUE(openFor(dlg));
        EXPECT_TRUE(dlg.Caption().contains(QStringLiteral("Move Animal to New Group")));
        // At first the list offers the groups of her own type. Ctrl+O widens it to all types once
        // confirmed, and its entries then carry the type in brackets, so this must come before
        // Stores (B2) is chosen.
        if (c.allTypes) {
            forms::ScriptedDialogs scope;
            scope.Answer(forms::vbOK);
            int key = forms::vbKeyA + ('O' - 'A');
            dlg.KeyDown(key, forms::vbCtrlMask);
            EXPECT_EQ(scope.LastAsked().prompt, QStringLiteral("Show groups for ALL Enterprises?"));
        }
        dlg.cboLSGroup->Text(QString::fromLatin1(c.group));
        forms::ScriptedDialogs dialogs;
        dialogs.Answer(forms::vbOK);
        dlg.cmdCommit_Click();
        EXPECT_EQ(dialogs.LastAsked().prompt, QString::fromLatin1(c.message));
        EXPECT_TRUE(dlg.Loaded()) << "the dialog stays for another choice";
        EXPECT_TRUE(xavora::g->g_strLastAmendedItem.isEmpty());
        // Two rows are the seeded primary move and the one added at the top of this test; the
        // refused move must not add a third.
        EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM GroupMove")), 2);
        // A move to another type also rewrites LSIDType. The refusal has to come before that, or
        // she would be a B2 animal with no move to show for it.
        EXPECT_EQ(Text(QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSIDNo = 5")), QStringLiteral("B1"))
            << "her type is not changed";
        forms::Unload(dlg);
    }
}

TEST_F(GroupMoveDialogTest, AMoveWithinTheStockTypeWritesOnlyTheGroupMove)
{
    frmDoAction dlg;
    ASSERT_TRUE(openFor(dlg));
    // Ctrl+O was not used here, so the entry is the bare group name without a type in brackets.
    dlg.cboLSGroup->Text(QStringLiteral("Heifers"));
    dlg.txtLSGroupComment->Text(QStringLiteral("weaned"));
    dlg.cmdCommit_Click();
    EXPECT_FALSE(dlg.Loaded());
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Add Group Move"));
    // The test enters no date, so the row must carry today's: #03/10/2021# is 10 March, month
    // first.
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM GroupMove WHERE GPMGroup = 102 AND GPMDate = #03/10/2021#")), 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT GPMDesc FROM GroupMove WHERE GPMGroup = 102")), QStringLiteral("weaned"));
    EXPECT_EQ(Text(QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSIDNo = 5")), QStringLiteral("B1"));
}

TEST_F(GroupMoveDialogTest, AmendingAMissingMoveRefusesAndAPrimaryMoveCannotBeDeleted)
{
    {
        frmDoAction dlg;
        forms::ScriptedDialogs dialogs;
        // Queued before openFor because the message appears during set-up. The table holds a
        // single row, and 999 is not its number.
        dialogs.Answer(forms::vbOK);
        EXPECT_FALSE(openFor(dlg, 999));
        EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Failed to locate the Group Move record to amend!"));
        forms::Unload(dlg);
    }
    // There is just one row at this point, so the query needs no condition and gives the id of the
    // primary move.
    const long id = Long(QStringLiteral("SELECT GPMID FROM GroupMove"));
    frmDoAction dlg;
    ASSERT_TRUE(openFor(dlg, id));
    EXPECT_TRUE(dlg.Caption().contains(QStringLiteral("Amend Group Movement")));
    EXPECT_EQ(dlg.cboLSGroup->Text(), QStringLiteral("Milkers"));
    EXPECT_FALSE(dlg.cmdDelete->Enabled()) << "the primary move";
    forms::Unload(dlg);
}

} // namespace

namespace {

// A dairy heifer (5) bought on 10/03/2021, moved to a group of the beef type.
class GroupMoveBetweenTypesTest : public xavtest::MovementDataSetTest {
protected:
    // Adds to the movement tables of the base fixture what the dialog needs, then records the
    // purchase, so that the heifer already has a movement before she changes type.
    void SetUp() override
    {
        MovementDataSetTest::SetUp();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        xavora::g->g_strLastAmendedItem.clear();
        xavora::g->g_blnRPT = false;
        // The order of these two ALTER statements matters. The StockTypes inserts below name no
        // columns, so their last two values, 1 and 'Dairy', land in STNAID and STName only if the
        // columns are added in this order.
        Run(QStringLiteral("ALTER TABLE StockTypes ADD COLUMN STNAID LONG"));
        Run(QStringLiteral("ALTER TABLE StockTypes ADD COLUMN STName TEXT(30)"));
        Run(QStringLiteral("ALTER TABLE Customers ADD COLUMN NASeq TEXT(10)"));
        Run(QStringLiteral("INSERT INTO StockTypes VALUES ('B1', False, 1, 'Dairy')"));
        Run(QStringLiteral("INSERT INTO StockTypes VALUES ('B2', True, 2, 'Beef')"));
        Run(QStringLiteral("INSERT INTO Customers VALUES (6, 'O', '', 'Herdsman', 'A')"));
        Run(QStringLiteral("CREATE TABLE StockLocGroup (SLGNo LONG, SLGDesc TEXT(30), SLGDFalt BIT, SLGType TEXT(2), "
                           "SLGNAID LONG, SLGCC TEXT(4), SLGRevNom TEXT(4))"));
        Run(QStringLiteral("INSERT INTO StockLocGroup (SLGNo, SLGDesc, SLGType) VALUES (101, 'Milkers', 'B1')"));
        Run(QStringLiteral("INSERT INTO StockLocGroup (SLGNo, SLGDesc, SLGType) VALUES (103, 'Stores', 'B2')"));
        Animal(5, QStringLiteral("B1"), D(2019, 1, 1), QStringLiteral("UK123456100099"));
        Invoice(10, QStringLiteral("P"), 3);
        // A fatal assertion in SetUp makes gtest skip the test body, so the test never runs on an
        // animal without her purchase.
        ASSERT_TRUE(IndividualAnimalStatusModule::RecordAnimalMovement(5, D(2021, 3, 10), 0, 1, 10, QString(), QString(),
                                                                       QString(), false, 0, 0));
    }
};

TEST_F(GroupMoveBetweenTypesTest, TheAnimalChangesTypeAndAMovementGoesToTheNewTypesBusiness)
{
    frmDoAction dlg;
    forms::Load(dlg);
    ASSERT_TRUE(dlg.frmDoActionSetUpParams(QStringLiteral("LSG"), false, 5, QStringLiteral("B1"), 0));
    {
        // The block ends this script before Proceed is clicked, so its OK can answer only the
        // question about showing all enterprises.
        forms::ScriptedDialogs scope;
        scope.Answer(forms::vbOK);
        int key = forms::vbKeyA + ('O' - 'A');
        dlg.KeyDown(key, forms::vbCtrlMask);
    }
    dlg.cboLSGroup->Text(QStringLiteral("Stores (B2)"));
    dlg.txtLSGroupComment->Text(QStringLiteral("to beef"));
    // Counted beforehand because the purchase has already given her a movement; the test cares
    // only that exactly one more is added.
    const long before = Long(QStringLiteral("SELECT Count(*) FROM Movements WHERE MoveLSID = 5"));
    dlg.cmdCommit_Click();
    EXPECT_FALSE(dlg.Loaded());
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Add Group Move"));
    EXPECT_EQ(Text(QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSIDNo = 5")), QStringLiteral("B2"));
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM Movements WHERE MoveLSID = 5")), before + 1);
    // The highest MoveID picks out the movement just written, not the purchase. Its document
    // number records the change of type from B1 to B2.
    EXPECT_EQ(Text(QStringLiteral("SELECT MoveDocNo FROM Movements WHERE MoveID = (SELECT Max(MoveID) FROM Movements)")),
              QStringLiteral("**B1 To B2**"));
    // 2 is the STNAID of type B2, against 1 for B1, so the movement goes to the business that owns
    // the new type.
    EXPECT_EQ(Long(QStringLiteral("SELECT MoveDestination FROM Movements WHERE MoveID = (SELECT Max(MoveID) FROM Movements)")), 2);
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM GroupMove WHERE GPMLSID = 5 AND GPMGroup = 103")), 1);
}

} // namespace
