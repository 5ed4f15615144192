// The parameter dialog asking for the name a user-designed report is saved
// under.
#include "app/reports/chooser/frmGetParams.h"
#include "app/reports/chooser/frmGetParamsEntry.h"

#include "app/Globals.h"
#include "app/ui/DialogAnswers.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TextBox.h"
#include "platform/vb/Strings.h"

#include <algorithm>

bool frmGetParamsAskDesignName(forms::Form* owner, QString& strNameOut)
{
    frmGetParams dlg;
    dlg.frmGetParamsSetUpParams(QStringLiteral("Advanced Reporting"), QStringLiteral("Report Name"), QString(),
                                QStringLiteral("T"), {}, vb::Variant(28));
    if (dlg.txtParamOne) dlg.txtParamOne->MaxLength(28);
    if (dlg.txtTextBox1) {
        dlg.txtTextBox1->Visible(true);
        dlg.txtTextBox1->Move(60, dlg.txtTextBox1->Top() + 50);
        dlg.txtTextBox1->Text(QStringLiteral("Please enter the name you wish to save this report under\r\n"));
        // The box moved down must not run into the buttons: they and the
        // window move down with it.
        const double bottom = dlg.txtTextBox1->Top() + dlg.txtTextBox1->Height() + 60;
        double shift = 0;
        for (forms::CommandButton* b : {dlg.cmdCommit, dlg.cmdAbandon, dlg.cmdHelp})
            if (b && b->Visible() && b->Top() < bottom) shift = std::max(shift, bottom - b->Top());
        if (shift > 0) {
            for (forms::CommandButton* b : {dlg.cmdCommit, dlg.cmdAbandon, dlg.cmdHelp, dlg.cmdOther})
                if (b) b->Top(b->Top() + shift);
            dlg.Height(dlg.Height() + shift);
        }
    }
    // Wide enough for its caption in the title bar.
    const double width = 5400;
    if (dlg.Width() < width) {
        const double grow = width - dlg.Width();
        dlg.Width(width);
        for (forms::CommandButton* b : {dlg.cmdCommit, dlg.cmdAbandon, dlg.cmdHelp, dlg.cmdOther})
            if (b) b->Left(b->Left() + grow / 2);
        if (dlg.txtTextBox1) dlg.txtTextBox1->Width(dlg.txtTextBox1->Width() + grow - 60);
    }
    dlg.Show(forms::vbModal, owner);
    const vb::Variant answer = xavora::g_vntAnswerOne;
    xavora::g_vntAnswerOne = vb::Variant();
    if (answer.IsEmpty() || answer.IsNull()) return false;
    strNameOut = vb::NzStr(answer);
    return true;
}
