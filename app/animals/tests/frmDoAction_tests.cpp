// The Do Action dialog in its events-from-treatment mode on a scratch data
// set: refusing to open without treatments, the lists it offers, the
// confirmation naming both items, the focus check, and the result left for
// the launcher.
#include "app/animals/frmDoAction.h"

#include "app/Globals.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Beep.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"

#include <gtest/gtest.h>

namespace {

class DoActionTest : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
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
        Run(QStringLiteral("INSERT INTO StockLocGroup VALUES (7, 'ZZ', 'Livestock Observations')"));
        item(1, "ZZ", "Lameness", 0, "L", "B");
        item(2, "ZZ", "Mastitis", 0, "Z", "B");
        item(3, "ZZ", "Calving", 0, "B", "B");
        forms::SetBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        forms::SetBeepHandler({});
        xavtest::ScratchDataSetTest::TearDown();
    }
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
        cancel.Answer(forms::vbCancel);
        dlg.cmdCommit_Click();
        EXPECT_EQ(cancel.LastAsked().prompt, QStringLiteral("Are you sure you want to create Mastitis from Sore Hock?"));
        EXPECT_TRUE(dlg.Loaded());
        EXPECT_TRUE(xavora::g->g_strLastAmendedItem.isEmpty());
    }
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).WhileModal([](forms::Form& notice) { forms::Unload(notice); });
    dlg.cmdCommit_Click();
    EXPECT_EQ(dialogs.Pending(), 0);
    EXPECT_FALSE(dlg.Loaded());
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, QStringLiteral("Add Event From Treatment"));
    EXPECT_EQ(xavora::g_vntDialogResult.ToLong(), 0) << "the import is not built yet: no lines processed";
}

TEST_F(DoActionTest, AnUnknownModeShowsNoFrameAndProceedDoesNothing)
{
    frmDoAction dlg;
    forms::Load(dlg);
    EXPECT_TRUE(dlg.frmDoActionSetUpParams(QStringLiteral("XYZ"), false, 0, QString(), 0));
    EXPECT_FALSE(dlg.fraCreateFrom->Visible());
    EXPECT_FALSE(dlg.fraLSGroup->Visible());
    forms::ScriptedDialogs none;
    dlg.cmdCommit_Click();
    EXPECT_TRUE(dlg.Loaded());
    forms::Unload(dlg);
}

} // namespace
