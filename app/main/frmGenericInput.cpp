/*
 * Lays out a small dialog with a status list, two tick-box and date pairs and four buttons, and
 * keeps the outcome in m_blnSave. Load wraps the plain controls in the program's own control
 * classes and Unload drops the wrappers again, so the tick handlers work between those two events.
 * Ticking a box shows its date. Save, Abandon and Clear set the flag and hide the form, which
 * leaves the controls readable for the caller.
 */
#include "app/main/frmGenericInput.h"

#include "app/Globals.h"
#include "app/ui/UlvCommand.h"
#include "app/ui/UlvDTPicker.h"
#include "app/ui/ulvCheckBox.h"
#include "app/ui/ulvCombo.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/vb/Variant.h"

#include <QApplication>

frmGenericInput::frmGenericInput() : forms::Form(QStringLiteral("frmGenericInput"))
{
    Caption(QStringLiteral("Update"));
    BorderStyle(forms::vbFixedDialog);
    StartUpPosition(forms::vbStartUpScreen);
    ScaleWidth(4680);
    ScaleHeight(2790);

    lblStatus = Add<forms::Label>(QStringLiteral("lblStatus"));
    lblStatus->Caption(QStringLiteral("Status:"));
    lblStatus->Move(120, 180, 1935, 255);
    cboParam1 = Add<forms::ComboBox>(QStringLiteral("cboParam1"));
    cboParam1->Style(2);
    cboParam1->Move(2160, 120, 2295, 315);
    Check1 = Add<forms::CheckBox>(QStringLiteral("Check1"));
    Check1->Caption(QStringLiteral("Last Vaccination:"));
    Check1->Move(120, 600, 1995, 255);
    dtpParamOne = Add<forms::DTPicker>(QStringLiteral("dtpParamOne"));
    dtpParamOne->Format(forms::dtpShortDate);
    dtpParamOne->Move(2160, 555, 2295, 315);
    Check2 = Add<forms::CheckBox>(QStringLiteral("Check2"));
    Check2->Caption(QStringLiteral("Next Vaccination:"));
    Check2->Move(120, 1020, 1995, 255);
    dtpParamTwo = Add<forms::DTPicker>(QStringLiteral("dtpParamTwo"));
    dtpParamTwo->Format(forms::dtpShortDate);
    dtpParamTwo->Move(2160, 975, 2295, 315);

    // Stores the new button through the reference, so the members are set before the Click
    // handlers below are attached. The left edges are 1110 apart and the buttons 1035 wide, which
    // leaves a gap of 75.
    auto button = [this](forms::CommandButton*& b, const char* name, const QString& caption, double left) {
        b = Add<forms::CommandButton>(QString::fromLatin1(name));
        b->Caption(caption);
        b->Move(left, 1560, 1035, 405);
    };
    button(cmdSave, "cmdSave", QStringLiteral("&Save"), 120);
    button(cmdAbandon, "cmdAbandon", QStringLiteral("&Abandon"), 1230);
    button(cmdDelete, "cmdDelete", QStringLiteral("&Clear"), 2340);
    button(cmdHelp, "cmdHelp", QStringLiteral("F1  Help"), 3450);
    cmdSave->Default(true);
    cmdAbandon->Cancel(true);

    cmdSave->Click = [this] { cmdSave_Click(); };
    cmdAbandon->Click = [this] { cmdAbandon_Click(); };
    cmdDelete->Click = [this] { cmdDelete_Click(); };
    cmdHelp->Click = [this] { UlvCommand::SendHelpKey(*cmdHelp); };

    // The flag goes back to False on loading, so a form closed without a button counts as
    // abandoned. wrap() has to come before the HideContents calls, because the two picker wrappers
    // do not exist until it has run.
    Load = [this] {
        Icon(QApplication::windowIcon());
        m_blnSave = false;
        wrap();
        // Both dates start hidden; a picker stays enabled until its box is unticked.
        m_dtpOne->HideContents(true);
        m_dtpTwo->HideContents(true);
        dtpParamOne->Enabled(true);
        dtpParamTwo->Enabled(true);
    };
    // The wrapper is looked up at the moment of the click, not when the handler is attached: in
    // the constructor m_dtpOne is still empty.
    Check1->Click = [this] { tick(Check1, *m_dtpOne); };
    Check2->Click = [this] { tick(Check2, *m_dtpTwo); };
    // Moving the last date past a ticked next date unticks the next.
    dtpParamOne->Change = [this] {
        // An unticked next date is not in use, so it cannot be overtaken.
        if (Check2->Value() != 1)
            return;
        const vb::Variant one = dtpParamOne->Value(), two = dtpParamTwo->Value();
        if (!one.IsNull() && !two.IsNull() && vb::CDate(one) > vb::CDate(two))
            Check2->Value(0);
    };
    Activate = [] {
        if (xavora::g)
            xavora::g->strLastForm = QStringLiteral("frmGenericInput");
    };
    Unload = [this](int&) { unwrap(); };
}

frmGenericInput::~frmGenericInput() = default;

// Makes new wrappers at every load. They refer to the form's controls and do not own them; the
// form does.
void frmGenericInput::wrap()
{
    m_dtpOne = std::make_unique<UlvDTPicker>();
    m_dtpOne->Client(dtpParamOne);
    m_dtpTwo = std::make_unique<UlvDTPicker>();
    m_dtpTwo->Client(dtpParamTwo);
    m_chk1 = std::make_unique<ulvCheckBox>();
    m_chk1->Client(Check1);
    m_chk2 = std::make_unique<ulvCheckBox>();
    m_chk2->Client(Check2);
    m_cboStatus = std::make_unique<ulvCombo>();
    m_cboStatus->Client(cboParam1);
    forms::CommandButton* buttons[] = {cmdSave, cmdAbandon, cmdDelete, cmdHelp};
    // The count must match both the buttons array and the size of m_cmd in the class.
    for (int i = 0; i < 4; ++i) {
        m_cmd[i] = std::make_unique<UlvCommand>();
        m_cmd[i]->Client(buttons[i]);
        if (buttons[i] == cmdHelp)
            m_cmd[i]->Use(QStringLiteral("HELP"));
    }
}

void frmGenericInput::unwrap()
{
    m_dtpOne.reset();
    m_dtpTwo.reset();
    m_chk1.reset();
    m_chk2.reset();
    m_cboStatus.reset();
    for (auto& c : m_cmd)
        c.reset();
}

void frmGenericInput::tick(forms::CheckBox* box, UlvDTPicker& picker)
{
    picker.HideContents(box->Value() != 1);
}

void frmGenericInput::cmdSave_Click()
{
    // Ticked dates must not run backwards.
    if (Check1->Value() == 1 && Check2->Value() == 1 && dtpParamOne->Enabled() && dtpParamTwo->Enabled()) {
        const vb::Variant one = dtpParamOne->Value(), two = dtpParamTwo->Value();
        // Whole days are compared, so the time of day does not matter: a last date of 10 May 14:00
        // and a next date of 10 May 09:00 may be saved. A null date skips the test.
        if (!one.IsNull() && !two.IsNull() && vb::DateOnly(vb::CDate(one)) > vb::DateOnly(vb::CDate(two))) {
            forms::Beep();
            if (Visible())
                dtpParamTwo->SetFocus();
            return;
        }
    }
    // Set before Hide(), because the caller reads the flag once the form has gone from the screen.
    m_blnSave = true;
    Hide();
}

void frmGenericInput::cmdAbandon_Click()
{
    m_blnSave = false;
    Hide();
}

// Clearing counts as a save: the flag ends as True, so the caller takes over the reset status and
// the two unticked boxes. The date order needs no test here, as neither date is ticked.
void frmGenericInput::cmdDelete_Click()
{
    cboParam1->Text(QStringLiteral("Un-Infected"));
    Check1->Value(0);
    Check2->Value(0);
    m_dtpOne->HideContents(true);
    m_dtpTwo->HideContents(true);
    m_blnSave = true;
    Hide();
}
