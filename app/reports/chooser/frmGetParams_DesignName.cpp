// The parameter dialog asking for the name a user-designed report is saved
// under.
#include "app/reports/chooser/frmGetParams.h"
#include "app/reports/chooser/frmGetParamsEntry.h"

#include "app/Globals.h"
#include "app/ui/DialogAnswers.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Strings.h"

// Writes strNameOut only when it returns True; after an abandoned dialog the caller's value is
// unchanged.
bool frmGetParamsAskDesignName(forms::Form* owner, QString& strNameOut)
{
    frmGetParams dlg;
    dlg.frmGetParamsSetUpParams(QStringLiteral("Advanced Reporting"), QStringLiteral("Report Name"), QString(),
                                QStringLiteral("T"), {}, vb::Variant(28));
    // The box itself stops typing at 28 characters, the same figure that is given to the set-up
    // above.
    if (dlg.txtParamOne) dlg.txtParamOne->MaxLength(28);
    if (dlg.txtTextBox1) {
        dlg.txtTextBox1->Visible(true);
        dlg.txtTextBox1->Move(60, dlg.txtTextBox1->Top() + 50);
        dlg.txtTextBox1->Text(QStringLiteral("Please enter the name you wish to save this report under\r\n"));
    }
    dlg.Show(forms::vbModal, owner);
    // The answer is copied and the global emptied before the test, so neither way out leaves a
    // name behind for the next dialog.
    const vb::Variant answer = xavora::g_vntAnswerOne;
    xavora::g_vntAnswerOne = vb::Variant();
    if (answer.IsEmpty() || answer.IsNull()) return false;
    strNameOut = vb::NzStr(answer);
    return true;
}
