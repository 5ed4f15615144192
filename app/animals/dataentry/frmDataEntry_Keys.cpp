// The bulk data entry screen's focus gate over its criteria, the group
// highlights, the processing frame's yield options, the form's keys and the
// clearing of what was typed.
#include "app/animals/dataentry/frmDataEntry.h"

#include "app/Globals.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QApplication>
#include <QKeyEvent>

namespace {

constexpr int kKeyEscape = 27, kKeyF6 = 117, kKeyF9 = 120;

} // namespace

// The criteria in the order the user works through them: a control takes the
// focus only when the visible, enabled ones before it are valid.
void frmDataEntry::BuildValidationList()
{
    auto& g = *xavora::g;
    vb::Collection& list = *g.ValidationObjList;
    while (list.Count() > 0) list.Remove(list.Count());
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             optFeedStart, optFeedSpecific, dtpStkDate, cboStkValDates, cboType, cboParamOne, dtpFrom, dtpTo,
             cboEnterprise, cboGroup, cboStatus, cboCowID, cboNoRecs, chkFatProtein, chkLactose, chkCellCounts,
             chkSampleIDs, msgStock, mhgGrid2, chkOnFarm, cboDestination, cboReason, cboComment, txtMgtCode,
             txtCowName, cmdSaveAnimal, cmdCommit, cmdPrint})
        list.Add(vb::Variant(c->Name()));
    g.strCurValidationList = Name();
}

bool frmDataEntry::ValidateBefore(forms::Control* ctl, bool withItself)
{
    auto& g = *xavora::g;
    if (g.ValidationObjList->Count() == 0 || g.strCurValidationList != Name()) BuildValidationList();
    vb::Collection& list = *g.ValidationObjList;
    const long count = list.Count();
    long place = count + 1;   // a control not in the list stands after the last
    if (ctl) {
        for (long i = 1; i <= count; ++i)
            if (vb::CStr(list.Item(i)) == ctl->Name()) {
                place = i;
                break;
            }
    }
    // Only the controls the user can see are checked: one in a frame that
    // this mode keeps hidden (the criteria of another variant) is passed over.
    const auto shown = [](const forms::Control* c) {
        for (; c; c = c->Container())
            if (!c->Visible()) return false;
        return true;
    };
    forms::Control* firstInvalid = nullptr;
    for (long i = withItself ? std::min(place, count) : place - 1; i >= 1; --i) {
        forms::Control* c = Controls().Item(vb::CStr(list.Item(i)));
        if (!c || !shown(c) || !c->Enabled()) continue;
        if (!ValidateControl(c->Name())) firstInvalid = c;
    }
    if (!firstInvalid) return true;
    forms::Beep();
    FocusOn(firstInvalid);
    return false;
}

namespace {

void paint(std::initializer_list<forms::Control*> controls, bool blnOn)
{
    const long colour = blnOn ? long(xavora::g->colHighlightBackColour) : forms::vbButtonFace;
    for (forms::Control* c : controls) c->BackColor(colour);
}

} // namespace

void frmDataEntry::HighlightFeedDates(bool blnOn)
{
    paint({optFeedStart, optFeedSpecific, picFeedDates}, blnOn);
}

void frmDataEntry::HighlightYieldFor(bool blnOn)
{
    paint({optOZRIInput1, optOZRIInput2, optOZRIInput3, optOZRIInputAll, picOZRIYieldFor, lblOZRIInput,
           lblOZRIInputRec},
          blnOn);
}

void frmDataEntry::HighlightOrderBy(bool blnOn)
{
    paint({optOZRIOrderLine, optOZRIOrderSeq, picOZRIOrderBy, lblOZRIOrder}, blnOn);
}

// "All", "1st", "2nd", "3rd" of "Input Yield for ": a later recording once
// chosen keeps the earlier ones out of reach.
void frmDataEntry::optOZRIInput_Click(int n)
{
    ShowYieldColumns(n);
    if (n == 2) optOZRIInput1->Enabled(false);
    if (n == 3) optOZRIInput2->Enabled(false);
}

void frmDataEntry::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == kKeyF6 && strMode == QLatin1String("MCODE")) {
        auto& g = *xavora::g;
        g.g_blnDaysView = !g.g_blnDaysView;
        ShowAgeColumn(false);
        KeyCode = 0;
        return;
    }
    if (KeyCode == kKeyF9 && strMode == QLatin1String("MCODE")) {
        KeyCode = 0;
        if (msgStock->Enabled()) FocusOn(msgStock);
        return;
    }
    if (txtGridAmend->Visible()) return;
    if (xavora::pf->DoEscapeOrNot(std::int16_t(KeyCode), ActiveControl())) {
        KeyCode = 0;
        // On the sequence sheet Escape only reaches the clearing button.
        if (strMode == QLatin1String("SEQ") && cmdAbandon->Caption() == QLatin1String("Cl&ear")) {
            FocusOn(cmdAbandon);
            return;
        }
        cmdAbandon->Value(true);
    }
}

// The form sees each key before the control with the focus; a key that control
// leaves alone comes up to the form once more, and must not act again.
void frmDataEntry::keyPressEvent(QKeyEvent* e)
{
    QWidget* focus = QApplication::focusWidget();
    if (KeyPreview() && focus && focus != this && isAncestorOf(focus)) {
        auto keyDown = std::move(KeyDown);
        KeyDown = nullptr;
        forms::Form::keyPressEvent(e);
        KeyDown = std::move(keyDown);
        return;
    }
    forms::Form::keyPressEvent(e);
}

void frmDataEntry::ClearEntries()
{
    const int answer = forms::MsgBox(QStringLiteral("Are you sure you wish to clear all values entered?"),
                                     forms::vbQuestion | forms::vbOKCancel | forms::vbDefaultButton2,
                                     xavora::g->g_strProgName);
    if (answer != forms::vbOK) return;
    blnDataChanged = false;
    // The sequence sheets start again from the first box.
    if (strMode == QLatin1String("SEQ")) lngBoxNumber = 1;
    LoadGrid(false, true);
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    if (strMode == QLatin1String("SEQ")) {
        // The Commit button stays as it was.
    } else if (strMode == QLatin1String("MREC") && blnOZRI) {
        cmdCommit->Enabled(true);
        cmdDelete->Enabled(false);
        cmdAbandon->Caption(blnYieldsDone ? QStringLiteral("&Exit") : QStringLiteral("&Abandon"));
    } else {
        cmdCommit->Enabled(blnShowDetail);
    }
    if (msgStock->Enabled()) FocusOn(msgStock);
}
