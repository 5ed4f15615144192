// The disease status dialog: ticks showing and hiding the dates, the date
// order kept on saving, Clear, Abandon; and the diary's disease list using it
// on a scratch data set, where abandoning writes nothing.
#include "app/main/frmGenericInput.h"

#include "app/Globals.h"
#include "app/startup/VetNoteTables.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"

#include <gtest/gtest.h>

namespace {

// Whether the picker shows a date: what its box shows, not its properties.
bool dateShown(const forms::DTPicker* p) { return !p->Text().trimmed().isEmpty(); }

class GenericInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler goes in before the dialog is loaded, so a beep during loading would be
        // counted too.
        forms::SetBeepHandler([this] { ++beeps; });
        forms::Load(dlg);
    }
    void TearDown() override
    {
        // Unloading comes first because the handler still writes to this fixture; after that it
        // must go, as it captures this.
        forms::Unload(dlg);
        forms::SetBeepHandler({});
    }
    frmGenericInput dlg;
    int beeps = 0;
};

} // namespace

TEST_F(GenericInputTest, TicksShowAndHideTheirDates)
{
    EXPECT_FALSE(dateShown(dlg.dtpParamOne));
    EXPECT_TRUE(dlg.dtpParamOne->Enabled()) << "enabled until its box is unticked";
    dlg.Check1->Value(1);
    EXPECT_TRUE(dateShown(dlg.dtpParamOne));
    EXPECT_TRUE(dlg.dtpParamOne->Enabled());
    // Both states show no date, but only unticking also disables the picker. At opening it is
    // empty and still enabled.
    dlg.Check1->Value(0);
    EXPECT_FALSE(dateShown(dlg.dtpParamOne));
    EXPECT_FALSE(dlg.dtpParamOne->Enabled());
}

TEST_F(GenericInputTest, SavingWithTheLastDateAfterTheNextBeepsAndStays)
{
    dlg.Check1->Value(1);
    dlg.Check2->Value(1);
    // The next date is set first, 1 May, then the last date, 1 April, so the order is right until
    // the move to 1 June crosses it.
    dlg.dtpParamTwo->Value(vb::Variant(vb::DateSerial(2024, 5, 1)));
    dlg.dtpParamOne->Value(vb::Variant(vb::DateSerial(2024, 4, 1)));
    dlg.dtpParamOne->Value(vb::Variant(vb::DateSerial(2024, 6, 1)));
    // Moving the last date past the ticked next date unticked the next.
    EXPECT_EQ(dlg.Check2->Value(), 0);
    // This builds the wrong order again, 1 June before 1 May, but by changing the next date. That
    // leaves both boxes ticked, so it is the save that has to refuse.
    dlg.Check2->Value(1);
    dlg.dtpParamTwo->Value(vb::Variant(vb::DateSerial(2024, 5, 1)));
    dlg.cmdSave->Value(true);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(dlg.m_bsave());
    // With the next date unticked there is nothing to compare, so the same 1 June now saves.
    dlg.Check2->Value(0);
    dlg.cmdSave->Value(true);
    EXPECT_TRUE(dlg.m_bsave());
}

TEST_F(GenericInputTest, ClearSavesUnInfectedWithoutDatesAndAbandonSavesNothing)
{
    dlg.cboParam1->AddItem(QStringLiteral("Infected"));
    dlg.cboParam1->AddItem(QStringLiteral("Uncertain"));
    dlg.cboParam1->AddItem(QStringLiteral("Un-Infected"));
    // Starting on "Infected" shows that the "Un-Infected" read later was put there by the Clear
    // button.
    dlg.cboParam1->ListIndex(0);
    dlg.Check1->Value(1);
    dlg.cmdDelete->Value(true);
    EXPECT_TRUE(dlg.m_bsave());
    EXPECT_EQ(dlg.cboParam1->Text(), QStringLiteral("Un-Infected"));
    EXPECT_EQ(dlg.Check1->Value(), 0);
    EXPECT_FALSE(dateShown(dlg.dtpParamOne));
    // Clear has just set m_bsave, so Abandon must take it back and not merely leave it alone.
    dlg.cmdAbandon->Value(true);
    EXPECT_FALSE(dlg.m_bsave());
    EXPECT_TRUE(dlg.cmdAbandon->Cancel());
}

class DiseaseListTest : public xavtest::ScratchDataSetTest {};

TEST_F(DiseaseListTest, AbandoningTheDialogWritesNothingAndSavingWritesTheRow)
{
    xavora::g->conXavora = 1;
    Xav_Functions::CreateVetNoteTables(db.get());
    Run(QStringLiteral("INSERT INTO XavInfDiseases VALUES ('XYZ', 'Other', 'Check', 'U', 0, 0, 1, 0)"));
    // This form stands for the diary screen. The block display finds its parts by these control
    // names, and index 0 is the hidden template for each disease's block.
    forms::Form holder(QStringLiteral("frmSchedule"));
    auto* inner = holder.Add<forms::PictureBox>(QStringLiteral("picInnerNoteHolder"));
    inner->Move(0, 0, 3000, 6000);
    auto* tpl = holder.Add<forms::PictureBox>(QStringLiteral("PicNote"), inner, 0);
    tpl->Move(60, 60, 2775, 1155);
    tpl->Visible(false);
    holder.Add<forms::Label>(QStringLiteral("lblInfName"), tpl, 0);
    auto* details = holder.Add<forms::PictureBox>(QStringLiteral("PicInfDetails"), tpl, 0);
    for (const char* n : {"lblInfInfected", "lblInfTick", "lblInfLast", "lblInfLastDate", "lblInfNext", "lblInfNextDate"})
        holder.Add<forms::Label>(QString::fromLatin1(n), details, 0);
    auto* scr = holder.Add<forms::VScrollBar>(QStringLiteral("scrNotes"));
    clsBlockDisplay diseases;
    diseases.SetMode(1);
    diseases.CreateNotes();
    diseases.MiniNoteForm(&holder);
    diseases.PicNoteTemplate(tpl);
    diseases.scroller(scr);
    diseases.createMiniVis();
    ASSERT_NE(diseases.Block(QStringLiteral("XYZ")), nullptr);

    frmGenericInput dlg;
    bool bothHidden = false;
    forms::ScriptedDialogs dialogs;
    // The two scripts are used in order, one for each editNote call below.
    dialogs.WhileModal([&](forms::Form&) {
        // The dates are read while the dialog is open, since the second script fills one in.
        bothHidden = !dateShown(dlg.dtpParamOne) && !dateShown(dlg.dtpParamTwo);
        // A changed status is needed here: if nothing differed, an untouched row would prove
        // nothing about Abandon.
        dlg.cboParam1->Text(QStringLiteral("Infected"));
        dlg.cmdAbandon->Value(true);
    });
    dialogs.WhileModal([&](forms::Form&) {
        dlg.cboParam1->Text(QStringLiteral("Infected"));
        dlg.Check1->Value(1);
        dlg.dtpParamOne->Value(vb::Variant(vb::DateSerial(2024, 7, 9)));
        dlg.cmdSave->Value(true);
    });
    diseases.editNote(QStringLiteral("XYZ"), dlg);
    EXPECT_TRUE(bothHidden) << "a disease with no dates opens with both dates hidden";
    EXPECT_EQ(Text(QStringLiteral("SELECT XavInfStatus FROM XavInfDiseases WHERE XavInfCode = 'XYZ'")), QStringLiteral("U"));
    EXPECT_EQ(Long(QStringLiteral("SELECT XavInfSStatus FROM XavInfDiseases WHERE XavInfCode = 'XYZ'")), 0);
    // The same dialog object is used again, so the earlier Abandon must not carry over into this
    // save.
    diseases.editNote(QStringLiteral("XYZ"), dlg);
    EXPECT_EQ(Text(QStringLiteral("SELECT XavInfStatus FROM XavInfDiseases WHERE XavInfCode = 'XYZ'")), QStringLiteral("I"));
    EXPECT_EQ(Long(QStringLiteral("SELECT XavInfSStatus FROM XavInfDiseases WHERE XavInfCode = 'XYZ'")), 1);
    // Jet reads a date between # signs month first, so #07/09/2024# is 9 July, the date picked
    // above.
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM XavInfDiseases WHERE XavInfCode = 'XYZ' AND XavInfLastVax = #07/09/2024#")), 1);
    // The block on screen must follow the saved row. Its labels share the template's names and are
    // told apart by the block's NoteVisID as index.
    EXPECT_EQ(holder.Find<forms::Label>(QStringLiteral("lblInfTick"), diseases.Block(QStringLiteral("XYZ"))->NoteVisID())->Caption(),
              QStringLiteral("Infected"));
}
