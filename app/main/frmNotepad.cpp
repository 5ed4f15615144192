/*
 * Shows a note editor in which a writer's name, position and formatted text are edited and then
 * saved, dropped or deleted. The text, name and position are put in through setters before
 * editing, and the edited values reach the member strings only on Save. The buttons set two flags
 * and hide the form, so the outcome can be read afterwards. Toolbar clicks and keyboard shortcuts
 * run through one handler. The name box looks up the writer's position in recordsets supplied from
 * outside.
 */
#include "app/main/frmNotepad.h"

#include "app/Globals.h"
#include "app/ui/API_Calls.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/frmMenusEntry.h"
#include "app/ui/ulvCombo.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/KeyCodes.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/vb/Variant.h"

#include <QApplication>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextList>

namespace {

// The fallback name covers the time when the global object does not exist.
QString progName()
{
    return xavora::g ? xavora::g->g_strProgName : QStringLiteral("Xavora");
}

} // namespace

// Builds all controls in code, in twips, and connects their events. The combo and button wrappers
// are left to wrap(), which runs on Load or at the first recordset setter.
frmNotepad::frmNotepad() : forms::Form(QStringLiteral("frmNotepad"))
{
    Caption(QStringLiteral("Note Editor"));
    BorderStyle(forms::vbFixedDialog);
    StartUpPosition(forms::vbStartUpOwner);
    ScaleWidth(8400);
    ScaleHeight(6600);

    lblOperatorName = Add<forms::Label>(QStringLiteral("lblOperatorName"));
    lblOperatorName->Caption(QStringLiteral("Name of note maker :"));
    lblOperatorName->Move(120, 180, 2160, 255);
    cboOperatorName = Add<forms::ComboBox>(QStringLiteral("cboOperatorName"));
    cboOperatorName->Move(2400, 120, 3255, 315);
    lblOperatorPosition = Add<forms::Label>(QStringLiteral("lblOperatorPosition"));
    lblOperatorPosition->Caption(QStringLiteral("Position of note maker :"));
    lblOperatorPosition->Move(120, 600, 2160, 255);
    cboOperatorPosition = Add<forms::ComboBox>(QStringLiteral("cboOperatorPosition"));
    cboOperatorPosition->Move(2400, 540, 3255, 315);

    fraNote = Add<forms::Frame>(QStringLiteral("fraNote"));
    fraNote->Move(120, 960, 8040, 4440);
    Toolbar = Add<forms::Toolbar>(QStringLiteral("Toolbar"), fraNote);
    Toolbar->Move(60, 180, 450, 4200);
    // The key is what Toolbar_ButtonClick compares, so the two lists have to stay in step. Check
    // style is for buttons that show a pressed state.
    struct Tool { const char* key; const char* tip; int style; };
    const Tool tools[] = {{"clear", "Clear / New", forms::tbrDefault},  {"bold", "Bold", forms::tbrCheck},
                          {"italic", "Italic", forms::tbrCheck},        {"underline", "Underline", forms::tbrCheck},
                          {"bullet", "Bullets", forms::tbrCheck},       {"indent", "Indent", forms::tbrDefault},
                          {"outdent", "Outdent", forms::tbrDefault},    {"left", "Left Align", forms::tbrDefault},
                          {"center", "Center Align", forms::tbrDefault}, {"right", "Right Align", forms::tbrDefault},
                          {"colour", "Text Colour", forms::tbrDefault}, {"fonts", "Text Font", forms::tbrCheck}};
    for (const Tool& t : tools) {
        forms::Button* b = Toolbar->Buttons().Add(0, QString::fromLatin1(t.key), QString(), t.style);
        b->ToolTipText(QString::fromLatin1(t.tip));
    }
    rtbNoteContents = Add<forms::RichTextBox>(QStringLiteral("rtbNoteContents"), fraNote);
    rtbNoteContents->Move(570, 180, 7380, 4200);
    picFontContainer = Add<forms::PictureBox>(QStringLiteral("picFontContainer"), fraNote);
    picFontContainer->Move(570, 180, 4200, 420);
    // The font panel lies over the top of the text box and stays hidden until the "fonts" button
    // shows it.
    picFontContainer->Visible(false);
    cboFont = Add<forms::ComboBox>(QStringLiteral("cboFont"), picFontContainer);
    cboFont->Sorted(true);
    cboFont->Move(60, 45, 2700, 315);
    cboFontSize = Add<forms::ComboBox>(QStringLiteral("cboFontSize"), picFontContainer);
    cboFontSize->Move(2820, 45, 1200, 315);
    for (const char* size : {"8", "10", "12", "14", "16", "18", "20"})
        cboFontSize->AddItem(QString::fromLatin1(size));

    // Takes the member pointer by reference, so the created button is stored in it.
    auto button = [this](forms::CommandButton*& b, const char* name, const QString& caption, double left) {
        b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Caption(caption);
        b->Move(left, 5520, 1800, 405);
    };
    button(cmdSave, "cmdSave", QStringLiteral("&Save"), 120);
    button(cmdExit, "cmdExit", QStringLiteral("&Exit (No Save)"), 2040);
    button(cmdDelete, "cmdDelete", QStringLiteral("&Delete Note"), 6360);
    // Makes Esc act as Exit, which leaves without saving.
    cmdExit->Cancel(true);

    cmdSave->Click = [this] { cmdSave_Click(); };
    cmdExit->Click = [this] { cmdExit_Click(); };
    cmdDelete->Click = [this] { cmdDelete_Click(); };
    Toolbar->ButtonClick = [this](forms::Button* b) {
        if (b)
            Toolbar_ButtonClick(b->Key());
    };
    // Change fires while a name is being typed, so the position is filled in as soon as the text
    // equals a known name.
    cboOperatorName->Click = [this] { nameChosen(); };
    cboOperatorName->Change = [this] { nameChosen(); };
    // Choosing a font or a size applies it; typing into these boxes does nothing.
    cboFont->Click = [this] {
        if (!cboFont->Text().isEmpty())
            rtbNoteContents->SelFontName(cboFont->Text());
    };
    // Text that is not a number is ignored, and the selection keeps its size.
    cboFontSize->Click = [this] {
        bool ok = false;
        const double size = cboFontSize->Text().toDouble(&ok);
        if (ok)
            rtbNoteContents->SelFontSize(size);
    };
    // Zeroing the key discards typed characters, so a font can be picked but not entered.
    cboFont->KeyPress = [](int& KeyAscii) { KeyAscii = 0; };
    cboFontSize->KeyPress = [](int& KeyAscii) { KeyAscii = 0; };
    // Shift must equal Ctrl alone, so Ctrl+Shift+B is left to the text box.
    rtbNoteContents->KeyDown = [this](int& KeyCode, int Shift) {
        if (Shift != forms::vbCtrlMask)
            return;
        if (KeyCode == 'B') {
            Toolbar_ButtonClick(QStringLiteral("bold"));
        } else if (KeyCode == 'I') {
            Toolbar_ButtonClick(QStringLiteral("italic"));
            KeyCode = 0;
        } else if (KeyCode == 'U') {
            Toolbar_ButtonClick(QStringLiteral("underline"));
        }
    };
    rtbNoteContents->GotFocus = [this] { enterText(); };
    rtbNoteContents->LostFocus = [this] { leaveText(); };

    // Both result flags start false, so a form closed without using a button reports neither a
    // save nor a deletion.
    Load = [this] {
        Icon(QApplication::windowIcon());
        m_blnSaved = false;
        m_blnDelete = false;
        wrap();
        // The font list is loaded before the default name is set in its box.
        API_Calls::LoadFontNames(*cboFont);
        cboFontSize->Text(QStringLiteral("12"));
        cboFont->Text(QStringLiteral("Arial"));
    };
}

// Defined here, where ulvCombo and UlvCommand are complete types, as unique_ptr needs to destroy
// them.
frmNotepad::~frmNotepad() = default;

// Attaches a wrapper to each combo box and button. Slots already filled are skipped, so it can be
// called repeatedly and from whichever entry point comes first.
void frmNotepad::wrap()
{
    forms::ComboBox* boxes[] = {cboOperatorName, cboOperatorPosition, cboFont, cboFontSize};
    for (int i = 0; i < 4; ++i) {
        if (!m_cbo[i]) {
            m_cbo[i] = std::make_unique<ulvCombo>();
            m_cbo[i]->Client(boxes[i]);
        }
    }
    forms::CommandButton* buttons[] = {cmdSave, cmdExit, cmdDelete};
    for (int i = 0; i < 3; ++i) {
        if (!m_cmd[i]) {
            m_cmd[i] = std::make_unique<UlvCommand>();
            m_cmd[i]->Client(buttons[i]);
        }
    }
}

// Wraps first, because m_cbo[0] may not exist yet if this is set before Load. The recordset is
// also kept for nameChosen, and the list field is named before the data is attached.
void frmNotepad::rsOperators(const jet::RecordsetPtr& rs)
{
    wrap();
    m_rsOperators = rs;
    m_cbo[0]->ListField(QStringLiteral("XavNName"));
    m_cbo[0]->DAORecordset(rs);
}

void frmNotepad::rsPositions(const jet::RecordsetPtr& rs)
{
    wrap();
    m_cbo[1]->ListField(QStringLiteral("XavNPosition"));
    m_cbo[1]->DAORecordset(rs);
}

// Sets the member and the box together; later typing changes only the box until Save.
void frmNotepad::OperatorName(const QString& v)
{
    m_strOperatorName = v;
    cboOperatorName->Text(v);
}

void frmNotepad::OperatorPosition(const QString& v)
{
    m_strOperatorPosition = v;
    cboOperatorPosition->Text(v);
}

// The text must be RTF, the same form in which cmdSave_Click reads it back.
void frmNotepad::NoteContents(const QString& v)
{
    m_strNoteContents = v;
    rtbNoteContents->TextRTF(v);
}

// Fills in the position for a known name. It needs both recordsets and moves the current record in
// them. An unknown or empty name leaves the position as it is.
void frmNotepad::nameChosen()
{
    const QString name = cboOperatorName->Text();
    if (name.isEmpty() || !m_rsOperators || !m_rsMasterOperators)
        return;
    bool known = false;
    // An empty recordset is passed over, as MoveFirst would fail on it. The comparison is exact,
    // including upper and lower case.
    if (!(m_rsOperators->BOF_() && m_rsOperators->EOF_())) {
        for (m_rsOperators->MoveFirst(); !m_rsOperators->EOF_(); m_rsOperators->MoveNext())
            if (vb::NzStr(m_rsOperators->Fields(QStringLiteral("XavNName")).Value()) == name) {
                known = true;
                break;
            }
    }
    if (!known || (m_rsMasterOperators->BOF_() && m_rsMasterOperators->EOF_()))
        return;
    // The latest amended note of that writer gives the position.
    for (m_rsMasterOperators->MoveFirst(); !m_rsMasterOperators->EOF_(); m_rsMasterOperators->MoveNext())
        if (vb::NzStr(m_rsMasterOperators->Fields(QStringLiteral("XavNName")).Value()) == name) {
            // The first match wins, so the answer rests on the master recordset being sorted with
            // the latest note first.
            cboOperatorPosition->Text(vb::NzStr(m_rsMasterOperators->Fields(QStringLiteral("XavNPosition")).Value()));
            return;
        }
}

void frmNotepad::enterText()
{
    // Tab is typed into the text while it has the focus.
    if (m_inText)
        return;
    // The flag stops a second focus event from saving the already cleared tab stops over the real
    // ones.
    m_inText = true;
    m_savedTabStops.clear();
    for (forms::Control* c : controlList()) {
        // The old value is saved before it is cleared, so controls that were never tab stops do
        // not become ones later.
        m_savedTabStops[c] = c->TabStop();
        c->TabStop(false);
    }
}

// Puts back what enterText saved; without a matching enterText it does nothing.
void frmNotepad::leaveText()
{
    if (!m_inText)
        return;
    m_inText = false;
    for (const auto& [c, stop] : m_savedTabStops)
        c->TabStop(stop);
    m_savedTabStops.clear();
}

// The new state of bold, italic and underline comes from the selection and not from the button, so
// clicks and shortcuts act alike; the button is then set to match.
void frmNotepad::Toolbar_ButtonClick(const QString& keyIn)
{
    const QString key = keyIn.toLower();
    auto* edit = rtbNoteContents->edit();
    auto pressed = [this](const char* k, bool on) {
        if (forms::Button* b = Toolbar->Buttons().Item(QString::fromLatin1(k)))
            b->Value(on ? forms::tbrPressed : forms::tbrUnpressed);
    };
    // A Null value, as for a selection of mixed formatting, counts as off, so the first press
    // switches the whole selection on.
    auto isOn = [](const vb::Variant& v) { return !v.IsNull() && v.ToBool(); };
    try {
        if (key == QLatin1String("clear")) {
            // Clearing changes only what is on screen; the member strings keep the old note until
            // Save.
            if (forms::MsgBox(QStringLiteral("Are you sure you want to clear this note?"),
                              forms::vbQuestion | forms::vbYesNo, QStringLiteral("Clear This Note")) == forms::vbYes) {
                rtbNoteContents->Text(QString());
                cboOperatorName->Text(QString());
                cboOperatorPosition->Text(QString());
            }
        } else if (key == QLatin1String("bold")) {
            const bool on = !isOn(rtbNoteContents->SelBold());
            rtbNoteContents->SelBold(on);
            pressed("bold", on);
        } else if (key == QLatin1String("italic")) {
            const bool on = !isOn(rtbNoteContents->SelItalic());
            rtbNoteContents->SelItalic(on);
            pressed("italic", on);
        } else if (key == QLatin1String("underline")) {
            const bool on = !isOn(rtbNoteContents->SelUnderline());
            rtbNoteContents->SelUnderline(on);
            pressed("underline", on);
        } else if (key == QLatin1String("bullet")) {
            QTextCursor cursor = edit->textCursor();
            if (QTextList* list = cursor.currentList()) {
                QTextBlockFormat f = cursor.blockFormat();
                // Leaving a list can keep the block indented, so the indent is set back to 0 to
                // bring the paragraph to the margin.
                list->remove(cursor.block());
                f.setIndent(0);
                cursor.setBlockFormat(f);
                pressed("bullet", false);
            } else {
                QTextListFormat f;
                f.setStyle(QTextListFormat::ListDisc);
                f.setIndent(1);
                cursor.createList(f);
                pressed("bullet", true);
            }
        } else if (key == QLatin1String("indent") || key == QLatin1String("outdent")) {
            QTextCursor cursor = edit->textCursor();
            QTextBlockFormat f = cursor.blockFormat();
            // 300 twips are 20 pixels at 15 twips per pixel. Outdenting stops at zero: a margin of
            // 10 pixels less 20 gives 0, not -10.
            const double step = 300 / forms::kTwipsPerPixel;
            f.setLeftMargin(std::max(0.0, f.leftMargin() + (key == QLatin1String("indent") ? step : -step)));
            cursor.setBlockFormat(f);
        } else if (key == QLatin1String("left")) {
            edit->setAlignment(Qt::AlignLeft);
        } else if (key == QLatin1String("center")) {
            edit->setAlignment(Qt::AlignHCenter);
        } else if (key == QLatin1String("right")) {
            edit->setAlignment(Qt::AlignRight);
        } else if (key == QLatin1String("colour")) {
            forms::CommonDialog* cd = frmMenusCommonDialog();
            if (cd) {
                // With CancelError set, cancelling raises an error, so control goes to the catch
                // and the colour is not applied.
                cd->CancelError = true;
                cd->ShowColor();
                rtbNoteContents->SelColor(cd->Color);
            }
        } else if (key == QLatin1String("fonts")) {
            // Null means that the selection has more than one font or size; the box then keeps its
            // earlier text.
            const vb::Variant name = rtbNoteContents->SelFontName();
            const vb::Variant size = rtbNoteContents->SelFontSize();
            if (!name.IsNull())
                cboFont->Text(name.ToString());
            if (!size.IsNull())
                cboFontSize->Text(QString::number(size.ToDouble()));
            const bool show = !picFontContainer->Visible();
            picFontContainer->Visible(show);
            // The panel overlaps the text box, so it has to be brought to the front to be seen.
            if (show)
                picFontContainer->ZOrder(0);
            pressed("fonts", show);
        }
    } catch (const std::exception&) {
        // A formatting button that fails changes nothing.
    }
}

// Copies the controls into the member strings before hiding, then sets the flags so that saved and
// delete are never both true.
void frmNotepad::cmdSave_Click()
{
    m_strNoteContents = rtbNoteContents->TextRTF();
    m_strOperatorName = cboOperatorName->Text();
    m_strOperatorPosition = cboOperatorPosition->Text();
    m_blnDelete = false;
    m_blnSaved = true;
    Hide();
}

// The member strings are left alone, so they still hold the values from before the editing.
void frmNotepad::cmdExit_Click()
{
    m_blnSaved = false;
    m_blnDelete = false;
    Hide();
}

void frmNotepad::cmdDelete_Click()
{
    // The second button, Cancel, is the default, so pressing Enter by habit does not delete the
    // note.
    if (forms::MsgBox(QStringLiteral("Are you sure you want to delete this note?"),
                      forms::vbQuestion | forms::vbOKCancel | forms::vbDefaultButton2,
                      progName() + QStringLiteral(" - Confirm Delete")) != forms::vbOK)
        return;
    m_blnSaved = false;
    // This only records the wish to delete; no record is touched here.
    m_blnDelete = true;
    Hide();
}
