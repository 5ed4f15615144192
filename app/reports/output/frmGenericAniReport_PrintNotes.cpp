// The report screen's notes panel: the vet notes filed under the report code
// as a scrolling list of blocks beside the report, with buttons to add a note
// and to print them all.  A double click on a block (or on the list's empty
// part) edits (or adds) a note; the blocks' text cannot be typed into or
// selected.
#include "app/reports/output/frmGenericAniReport_PrintState.h"

#include "app/Globals.h"
#include "app/main/frmNotepadEntry.h"
#include "app/utilities/Public_Functions.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/blocks/clsBlockDisplay.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RangeControls.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/jet/Recordset.h"

#include <QTextEdit>

namespace {

// The panel's size: as wide as a note block and its scroll bar, the form's
// height; the buttons at its foot.
constexpr double kPanelLeft = 14565;
constexpr double kPanelWidth = 3000;
constexpr double kPanelHeight = 7935;
constexpr double kScrollWidth = 255;
constexpr double kButtonsHeight = 600;

} // namespace

void frmGenericAniReport::BuildPrintControls()
{
    PrintState& st = Printing();
    // At the right of the report, the window's height.
    picNotesHolder->Move(kPanelLeft, 0, kPanelWidth, kPanelHeight);
    const double h = kPanelHeight;
    picInnerNoteHolder = Add<forms::PictureBox>(QStringLiteral("picInnerNoteHolder"), picNotesHolder);
    picInnerNoteHolder->Move(0, 0, kPanelWidth - kScrollWidth, h - kButtonsHeight);
    st.scrNotes = Add<forms::VScrollBar>(QStringLiteral("scrNotes"), picNotesHolder);
    st.scrNotes->Move(kPanelWidth - kScrollWidth, 0, kScrollWidth, h - kButtonsHeight);
    st.scrNotes->SmallChange(300);
    st.scrNotes->LargeChange(1000);
    fraNotes_Base = Add<forms::Frame>(QStringLiteral("fraNotes_Base"), picNotesHolder);
    fraNotes_Base->Caption(QString());
    fraNotes_Base->Move(0, h - kButtonsHeight, kPanelWidth, kButtonsHeight);
    auto* sep = Add<forms::Line>(QStringLiteral("lnNoteControlsSep"), fraNotes_Base);
    sep->X1(0);
    sep->X2(kPanelWidth);
    sep->Y1(15);
    sep->Y2(15);
    cmdNewNote = Add<forms::CommandButton>(QStringLiteral("cmdNewNote"), fraNotes_Base);
    cmdNewNote->Move(60, 120, 1410, 405);
    cmdNewNote->Caption(QStringLiteral("Add &New Note"));
    cmdPrintNotes = Add<forms::CommandButton>(QStringLiteral("cmdPrintNotes"), fraNotes_Base);
    cmdPrintNotes->Move(1530, 120, 1410, 405);
    cmdPrintNotes->Caption(QStringLiteral("Prin&t Notes"));
    // The template block and its parts (element 0, never shown).
    PicNote = Add<forms::PictureBox>(QStringLiteral("PicNote"), picInnerNoteHolder, 0);
    PicNote->Move(60, 60, kPanelWidth - kScrollWidth - 120, 1335);
    PicNote->BackColor(0xE0FFFF);
    PicNote->Visible(false);
    auto* name = Add<forms::Label>(QStringLiteral("lblNoteName"), PicNote, 0);
    name->Move(60, 30, 1500, 225);
    name->FontBold(true);
    Add<forms::Label>(QStringLiteral("lblPosition"), PicNote, 0)->Move(60, 255, 1500, 225);
    Add<forms::Label>(QStringLiteral("lblNotedate"), PicNote, 0)->Move(1620, 30, 945, 225);
    auto* rtb = Add<forms::RichTextBox>(QStringLiteral("rtbNoteContent"), PicNote, 0);
    rtb->Move(60, 510, kPanelWidth - kScrollWidth - 240, 765);
    rtb->Locked(true);

    cmdNewNote->Click = [this] { cmdNewNote_Click(); };
    picInnerNoteHolder->DblClick = [this] { cmdNewNote_Click(); };
    cmdPrintNotes->Click = [this] { cmdPrintNotes_Click(); };

    // The embedded viewer's holder, over the view tabs, hidden until a
    // summary is shown in it.
    ARViewer = Add<forms::PictureBox>(QStringLiteral("ARViewer"));
    ARViewer->Move(120, 120, kPanelLeft - 240, 6840);
    ARViewer->Visible(false);
}

void frmGenericAniReport::BuildNotesPanel()
{
    PrintState& st = Printing();
    // The panel keeps to the right edge and the window's height.
    if (fobjResizer) fobjResizer->setControlProperties(QStringLiteral("picNotesHolder"), true, false, false, true);
    // The controls before the print button are checked as it takes the focus.
    if (cmdPrint && !cmdPrint->GotFocus) cmdPrint->GotFocus = [this] { ValidatePrecedingControls(ActiveControl()); };
    // A new block list on every set-up.
    st.objNotes = std::make_shared<clsBlockDisplay>();
    if (m_Reports->m_strRpt == QLatin1String("HHA") && m_rsEvents && !m_rsEvents->EOF_() && !m_rsEvents->BOF_())
        st.objNotes->AddInfo1(vb::CLng(vb::Nz(m_rsEvents->Fields(QStringLiteral("DSIDNo")).Value(), vb::Variant(0))));
    st.objNotes->CreateNotes(m_Reports->m_strRpt, nullptr, QString(), QString());
    st.objNotes->MiniNoteForm(this);
    st.objNotes->PicNoteTemplate(PicNote);
    st.objNotes->scroller(st.scrNotes);
    st.objNotes->createMiniVis();
    WireNoteBlocks();
}

void frmGenericAniReport::WireNoteBlocks()
{
    // The block list copies the template's handlers into every block; each
    // block's own index is put on its parts here.
    for (forms::Control* block : ControlArray(QStringLiteral("PicNote"))) {
        const int i = block->Index();
        const auto edit = [this, i] { EditReportNote(i); };
        block->DblClick = edit;
        for (const char* part : {"lblNoteName", "lblNotedate", "lblPosition"})
            if (forms::Control* c = Find(QString::fromLatin1(part), i)) c->DblClick = edit;
        if (auto* rtb = Find<forms::RichTextBox>(QStringLiteral("rtbNoteContent"), i)) {
            rtb->DblClick = edit;
            rtb->Click = [this] {
                if (picNotesHolder) picNotesHolder->SetFocus();
            };
            rtb->KeyDown = [](int& KeyCode, int) { KeyCode = 0; };
            rtb->KeyPress = [](int& KeyAscii) { KeyAscii = 0; };
            QTextEdit* e = rtb->edit();
            QObject::disconnect(e, &QTextEdit::selectionChanged, nullptr, nullptr);
            QObject::connect(e, &QTextEdit::selectionChanged, e, [e] {
                QTextCursor cur = e->textCursor();
                if (!cur.hasSelection()) return;
                cur.clearSelection();
                e->setTextCursor(cur);
            });
        }
    }
}

void frmGenericAniReport::cmdNewNote_Click()
{
    PrintState& st = Printing();
    if (!st.objNotes) return;
    st.objNotes->AddNewNote(frmNotepadEntry::CurrentNoteEditor());
    WireNoteBlocks();
}

void frmGenericAniReport::EditReportNote(int intIndex)
{
    PrintState& st = Printing();
    if (!st.objNotes) return;
    forms::Control* block = Find(QStringLiteral("PicNote"), intIndex);
    if (!block) return;
    st.objNotes->editNote(block->Tag(), frmNotepadEntry::CurrentNoteEditor());
    WireNoteBlocks();
}

void frmGenericAniReport::cmdPrintNotes_Click()
{
    PrintState& st = Printing();
    if (!st.objNotes) return;
    PrintAllNotes();
}
