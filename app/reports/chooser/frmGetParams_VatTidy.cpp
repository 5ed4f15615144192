// The conversion's "VAT Tidy Up" question, asked in the parameter dialog.
#include "app/conversion/steps/Steps_Accounts_Usage.h"

#include "app/Globals.h"
#include "app/reports/chooser/frmGetParams.h"
#include "app/ui/DialogAnswers.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/rtf/RichTextBox.h"

namespace Update_DataSet {

namespace {

// The VAT tidy-up question: the two answers as check boxes below a panel
// holding the explanation, centred, bold and red.
void SetUpVatTidyDialog(frmGetParams& dlg)
{
    // The stock parameter layout is set up first, because the steps below shift and stretch
    // positions and sizes that already exist.
    dlg.frmGetParamsSetUpParams(QStringLiteral("VAT Tidy Up"), QStringLiteral("Used for Partial Exemption"),
                                QStringLiteral("0"), QString(), {}, {}, 1, vb::Variant(QStringLiteral("Not Required")),
                                QStringLiteral("0"), QStringLiteral("CheckBox"), {}, {}, false, QStringLiteral("K"));
    // The form grows by the same 1500 that the three buttons move down, so the buttons keep their
    // distance from the bottom edge and the space opens above them.
    dlg.Height(dlg.Height() + 1500);
    for (forms::CommandButton* b : {dlg.cmdCommit, dlg.cmdAbandon, dlg.cmdHelp}) b->Top(b->Top() + 1500);
    dlg.fraReason->Visible(true);
    dlg.fraReason->Move(60, 100, forms::Control::kKeep, dlg.fraReason->Height() + 900);
    // A left edge of 400 and a width 800 less than the frame leave equal margins of 400 on both
    // sides.
    dlg.rtfReason->Move(400, 120, dlg.fraReason->Width() - 800, dlg.fraReason->Height() - 200);
    dlg.rtfReason->Text(QStringLiteral("\r\nThis current version of ") + xavora::g->g_strProgName +
                        QStringLiteral(" is about to tidy up your VAT rates.\r\n\r\nWe note you currently have duplicate "
                                       "VAT rates in use\r\n\r\nPlease indicate below how you use these duplicate "
                                       "rates...."));
    // Alignment, weight and colour act on the selection, so the whole text is selected after it is
    // set and released again at the end.
    dlg.rtfReason->edit()->selectAll();
    dlg.rtfReason->edit()->setAlignment(Qt::AlignHCenter);
    dlg.rtfReason->SelBold(true);
    dlg.rtfReason->SelColor(forms::vbRed);
    dlg.rtfReason->SelLength(0);
    // Placed from the panel's final top and height, so this must follow the panel's Move; the
    // second box is then placed from the first.
    dlg.chkParamOne->Move(dlg.chkParamOne->Left(), dlg.fraReason->Top() + dlg.fraReason->Height() + 200, 3000);
    dlg.chkParamTwo->Move(dlg.chkParamTwo->Left(), dlg.chkParamOne->Top() + dlg.chkParamOne->Height() + 200, 3000);
}

} // namespace

void AskVatTidyUp(forms::Form* owner, vb::Variant& partial, vb::Variant& notRequired)
{
    frmGetParams dlg;
    SetUpVatTidyDialog(dlg);
    dlg.Show(forms::vbModal, owner);
    // The modal Show returns once the dialog is done, and the answers arrive through globals. They
    // are copied out and then emptied so that a later dialog does not start with them.
    partial = xavora::g_vntAnswerOne;
    notRequired = xavora::g_vntAnswerTwo;
    xavora::g_vntAnswerOne = xavora::g_vntAnswerTwo = xavora::g_vntAnswerThree = vb::Variant();
    forms::Unload(dlg);
}

} // namespace Update_DataSet
