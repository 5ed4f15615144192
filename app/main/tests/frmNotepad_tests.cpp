// The note editor: its three buttons, the writer's position suggested from
// earlier notes, clearing, the formatting keys and the tab key inside the
// text; and the note list using it on a scratch data set, where abandoning
// writes nothing.
#include "app/main/frmNotepad.h"
#include "app/main/frmNotepadEntry.h"

#include "app/Globals.h"
#include "app/startup/VetNoteTables.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/rtf/RichTextBox.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace {

class NotepadTest : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        xavora::g->g_strProgName = QStringLiteral("Xavora");
        xavora::g->conXavora = 1;
        xavora::g->g_intXavLevel = 1;
        Xav_Functions::CreateVetNoteTables(db.get());
        Run(QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                           "XavNText, XavNSStatus, XavNAddInfo1) VALUES (#01/01/2024#, #01/02/2024#, 'A', 'Ann', "
                           "'Herdsman', 'old', 0, 0)"));
        Run(QStringLiteral("INSERT INTO XavNotes (XavNOrigDate, XavNAmendDate, XavNReport, XavNName, XavNPosition, "
                           "XavNText, XavNSStatus, XavNAddInfo1) VALUES (#01/01/2024#, #03/02/2024#, 'A', 'Ann', "
                           "'Manager', 'newer', 0, 0)"));
    }
    void TearDown() override
    {
        forms::Unload(pad);
        ScratchDataSetTest::TearDown();
    }
    void fill()
    {
        forms::Load(pad);
        pad.rsOperators(db->OpenRecordset(QStringLiteral("SELECT Distinct XavNName FROM XavNotes "), jet::dbOpenSnapshot));
        pad.rsPositions(db->OpenRecordset(QStringLiteral("SELECT Distinct XavNPosition  FROM XavNotes "), jet::dbOpenSnapshot));
        pad.rsMasterOperators(db->OpenRecordset(QStringLiteral("SELECT * FROM XavNotes order by XavNAmendDate Desc "),
                                                jet::dbOpenSnapshot));
        pad.OperatorName(QStringLiteral("Bob"));
        pad.OperatorPosition(QStringLiteral("Vet"));
        pad.NoteContents(QStringLiteral("{\\rtf1 Hello}"));
    }
    // The report screen's notes panel on a form of its own, its notes listed.
    static void notesPanel(forms::Form& holder, clsBlockDisplay& notes)
    {
        auto* inner = holder.Add<forms::PictureBox>(QStringLiteral("picInnerNoteHolder"));
        inner->Move(0, 0, 3000, 6000);
        auto* tpl = holder.Add<forms::PictureBox>(QStringLiteral("PicNote"), inner, 0);
        tpl->Move(60, 60, 2775, 1155);
        tpl->Visible(false);
        for (const char* n : {"lblNoteName", "lblPosition", "lblNotedate"})
            holder.Add<forms::Label>(QString::fromLatin1(n), tpl, 0);
        holder.Add<forms::RichTextBox>(QStringLiteral("rtbNoteContent"), tpl, 0);
        auto* scr = holder.Add<forms::VScrollBar>(QStringLiteral("scrNotes"));
        notes.CreateNotes(QStringLiteral("A"));
        notes.MiniNoteForm(&holder);
        notes.PicNoteTemplate(tpl);
        notes.scroller(scr);
        notes.createMiniVis();
    }
    frmNotepad pad;
};

} // namespace

TEST_F(NotepadTest, ExitKeepsNothingAndSaveCopiesTheThreeTexts)
{
    fill();
    pad.cboOperatorName->Text(QStringLiteral("Changed"));
    pad.cmdExit->Value(true);
    EXPECT_FALSE(pad.blnSaved());
    EXPECT_FALSE(pad.blnDelete());
    EXPECT_EQ(pad.OperatorName(), QStringLiteral("Bob"));
    EXPECT_TRUE(pad.cmdExit->Cancel());

    pad.cboOperatorPosition->Text(QStringLiteral("Partner"));
    pad.cmdSave->Value(true);
    EXPECT_TRUE(pad.blnSaved());
    EXPECT_FALSE(pad.blnDelete());
    EXPECT_EQ(pad.OperatorName(), QStringLiteral("Changed"));
    EXPECT_EQ(pad.OperatorPosition(), QStringLiteral("Partner"));
    EXPECT_TRUE(pad.NoteContents().contains(QStringLiteral("Hello")));
}

TEST_F(NotepadTest, DeleteAsksFirstAndCancelKeepsTheEditorOpen)
{
    fill();
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbCancel).Answer(forms::vbOK);
    pad.cmdDelete->Value(true);
    EXPECT_FALSE(pad.blnDelete());
    EXPECT_FALSE(pad.blnSaved());
    const forms::DialogRequest& asked = dialogs.Asked().at(0);
    EXPECT_EQ(asked.prompt, QStringLiteral("Are you sure you want to delete this note?"));
    EXPECT_EQ(asked.title, QStringLiteral("Xavora - Confirm Delete"));
    EXPECT_EQ(asked.buttons, forms::vbQuestion | forms::vbOKCancel | forms::vbDefaultButton2);
    pad.cmdDelete->Value(true);
    EXPECT_TRUE(pad.blnDelete());
    EXPECT_FALSE(pad.blnSaved());
}

TEST_F(NotepadTest, ANameUsedBeforeBringsItsLatestPosition)
{
    fill();
    pad.cboOperatorName->Text(QStringLiteral("Ann"));
    EXPECT_EQ(pad.cboOperatorPosition->Text(), QStringLiteral("Manager"));
    pad.cboOperatorPosition->Text(QStringLiteral("Kept"));
    pad.cboOperatorName->Text(QStringLiteral("Someone New"));
    EXPECT_EQ(pad.cboOperatorPosition->Text(), QStringLiteral("Kept"));
    EXPECT_GE(pad.cboOperatorName->ListCount(), 1);
}

TEST_F(NotepadTest, ClearAsksAndEmptiesTextNameAndPositionOnYes)
{
    fill();
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbNo).Answer(forms::vbYes);
    pad.Toolbar_ButtonClick(QStringLiteral("Clear"));
    EXPECT_EQ(pad.cboOperatorName->Text(), QStringLiteral("Bob"));
    EXPECT_EQ(dialogs.Asked().at(0).title, QStringLiteral("Clear This Note"));
    pad.Toolbar_ButtonClick(QStringLiteral("clear"));
    EXPECT_EQ(pad.cboOperatorName->Text(), QString());
    EXPECT_EQ(pad.cboOperatorPosition->Text(), QString());
    EXPECT_EQ(pad.rtbNoteContents->Text().trimmed(), QString());
    EXPECT_FALSE(pad.blnSaved());
}

TEST_F(NotepadTest, CtrlAloneGivesBoldItalicUnderlineAndTabStaysInTheText)
{
    fill();
    pad.rtbNoteContents->SelStart(0);
    pad.rtbNoteContents->SelLength(5);
    int key = 'B';
    pad.rtbNoteContents->KeyDown(key, forms::vbCtrlMask | forms::vbShiftMask);
    EXPECT_FALSE(pad.rtbNoteContents->SelBold().ToBool());
    pad.rtbNoteContents->KeyDown(key, forms::vbCtrlMask);
    EXPECT_TRUE(pad.rtbNoteContents->SelBold().ToBool());
    key = 'I';
    pad.rtbNoteContents->KeyDown(key, forms::vbCtrlMask);
    EXPECT_EQ(key, 0) << "Ctrl+I is consumed";
    EXPECT_TRUE(pad.rtbNoteContents->SelItalic().ToBool());

    pad.rtbNoteContents->GotFocus();
    EXPECT_FALSE(pad.cmdSave->TabStop());
    EXPECT_FALSE(pad.cboOperatorName->TabStop());
    pad.rtbNoteContents->LostFocus();
    EXPECT_TRUE(pad.cmdSave->TabStop());
}

TEST_F(NotepadTest, TheNoteListKeepsTheOldNoteWhenTheEditorIsLeftWithoutSaving)
{
    forms::Form holder(QStringLiteral("frmGenericAniReport"));
    clsBlockDisplay notes;
    notesPanel(holder, notes);
    const QString id = notes.dicNotes().at(0).first;

    forms::ScriptedDialogs dialogs;
    dialogs.WhileModal([](forms::Form& f) {
        auto& ed = dynamic_cast<frmNotepad&>(f);
        ed.cboOperatorName->Text(QStringLiteral("Typed"));
        ed.cmdExit->Value(true);
    });
    dialogs.WhileModal([](forms::Form& f) {
        auto& ed = dynamic_cast<frmNotepad&>(f);
        ed.cboOperatorName->Text(QStringLiteral("Typed"));
        ed.cmdSave->Value(true);
    });
    EXPECT_FALSE(notes.editNote(id, pad));
    EXPECT_EQ(Text(QStringLiteral("SELECT XavNName FROM XavNotes WHERE XavNID = ") + id), QStringLiteral("Ann"));
    EXPECT_EQ(Long(QStringLiteral("SELECT XavNSStatus FROM XavNotes WHERE XavNID = ") + id), 0);
    EXPECT_TRUE(notes.editNote(id, pad));
    EXPECT_EQ(Text(QStringLiteral("SELECT XavNName FROM XavNotes WHERE XavNID = ") + id), QStringLiteral("Typed"));
    EXPECT_EQ(Long(QStringLiteral("SELECT XavNSStatus FROM XavNotes WHERE XavNID = ") + id), 1);
    EXPECT_FALSE(pad.Loaded());
}

TEST_F(NotepadTest, ANewNoteWithNeitherNameNorTextIsNotSaved)
{
    forms::Form holder(QStringLiteral("frmGenericAniReport"));
    clsBlockDisplay notes;
    notesPanel(holder, notes);
    const long before = Long(QStringLiteral("SELECT Count(*) FROM XavNotes"));

    // Saved empty, or with only a position or blank lines: nothing written.
    struct Case {
        const char* position;
        const char* text;
        bool written;
    };
    const Case cases[] = {{"", "", false}, {"Vet", "", false}, {"", "   \r\n  ", false}, {"", "Checked the herd", true}};
    long expected = before;
    for (const Case& c : cases) {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([&c](forms::Form& f) {
            auto& ed = dynamic_cast<frmNotepad&>(f);
            ed.cboOperatorName->Text(QString());
            ed.cboOperatorPosition->Text(QString::fromLatin1(c.position));
            ed.rtbNoteContents->Text(QString::fromLatin1(c.text));
            ed.cmdSave->Value(true);
        });
        notes.AddNewNote(pad);
        if (c.written) ++expected;
        EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM XavNotes")), expected) << c.position << "|" << c.text;
    }
}

TEST_F(NotepadTest, EachUseOfTheProgramsEditorStartsAfreshWithAWindowOfItsOwn)
{
    forms::Form& first = frmNotepadEntry::CurrentNoteEditor();
    forms::Load(first);
    dynamic_cast<frmNotepad&>(first).cboOperatorPosition->Text(QStringLiteral("Vet"));
    EXPECT_EQ(&frmNotepadEntry::CurrentNoteEditor(), &first) << "while in use it is the one editor";
    const QPointer<QWidget> earlier(&first);
    forms::Unload(first);
    forms::Form& next = frmNotepadEntry::CurrentNoteEditor();
    EXPECT_TRUE(earlier.isNull()) << "the earlier editor's window is gone";
    forms::Load(next);
    EXPECT_EQ(dynamic_cast<frmNotepad&>(next).cboOperatorPosition->Text(), QString()) << "nothing typed before comes along";
    forms::Unload(next);
}
