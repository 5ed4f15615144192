// The general parameter dialog with two check-box parameters.
#include "app/reports/chooser/frmGetParams.h"

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/rtf/RichTextBox.h"

using namespace forms;

frmGetParams::frmGetParams() : Form(QStringLiteral("frmGetParams"))
{
    Caption(QStringLiteral("Get Parameters"));
    BorderStyle(vbFixedSingle);
    KeyPreview(true);
    StartUpPosition(vbStartUpOwner);
    Move(0, 0, 4440, 2265);

    chkParamOne = Add<CheckBox>(QStringLiteral("chkParamOne"));
    chkParamOne->Caption(QStringLiteral("Parameter One"));
    chkParamOne->Alignment(1);   // caption left of the box
    chkParamOne->Move(100, 210, 1770, 195);
    chkParamOne->Visible(false);
    chkParamTwo = Add<CheckBox>(QStringLiteral("chkParamTwo"));
    chkParamTwo->Caption(QStringLiteral("Parameter Two"));
    chkParamTwo->Alignment(1);
    chkParamTwo->Move(100, 600, 1770, 195);
    chkParamTwo->Visible(false);

    fraReason = Add<Frame>(QStringLiteral("fraReason"));
    fraReason->Move(105, 510, 4305, 1185);
    fraReason->Visible(false);
    rtfReason = Add<RichTextBox>(QStringLiteral("rtfReason"), fraReason);
    rtfReason->Move(90, 180, 4095, 885);
    rtfReason->Locked(true);

    cmdCommit = Add<CommandButton>(QStringLiteral("cmdCommit"));
    cmdCommit->Caption(QStringLiteral("&Proceed"));
    cmdCommit->Move(158, 1830, 1275, 315);
    cmdAbandon = Add<CommandButton>(QStringLiteral("cmdAbandon"));
    cmdAbandon->Caption(QStringLiteral("&Abandon"));
    cmdAbandon->Move(1583, 1830, 1275, 315);
    cmdAbandon->CausesValidation(false);
    cmdHelp = Add<CommandButton>(QStringLiteral("cmdHelp"));
    cmdHelp->Caption(QStringLiteral("F1  Help"));
    cmdHelp->Move(3008, 1830, 1275, 315);
    cmdHelp->CausesValidation(false);

    cmdCommit->Click = [this] {
        vntAnswerOne = vb::Variant(static_cast<std::int32_t>(chkParamOne->Value()));
        vntAnswerTwo = vb::Variant(static_cast<std::int32_t>(chkParamTwo->Value()));
        Hide();
    };
    cmdAbandon->Click = [this] {
        vntAnswerOne = vb::Variant();
        vntAnswerTwo = vb::Variant();
        Hide();
    };
}

void frmGetParams::frmGetParamsSetUpParams(const QString& strFormCaption, const QString& strParamOneIn,
                                           int intParamOneDefault, const QString& strParamTwoIn, int intParamTwoDefault,
                                           int intHelpContextID)
{
    Caption(strFormCaption);
    HelpContextID(intHelpContextID);
    vntAnswerOne = vb::Variant();
    vntAnswerTwo = vb::Variant();
    chkParamOne->Caption(strParamOneIn);
    chkParamOne->Value(intParamOneDefault ? vbChecked : vbUnchecked);
    chkParamOne->Visible(true);
    chkParamTwo->Caption(strParamTwoIn);
    chkParamTwo->Value(intParamTwoDefault ? vbChecked : vbUnchecked);
    chkParamTwo->Visible(true);
}
