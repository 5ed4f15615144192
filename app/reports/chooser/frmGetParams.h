#pragma once
// The general parameter dialog in the shape the conversion asks its yes-or-no
// questions with: two parameters shown as check boxes, an explanation panel
// with a rich-text box, and the Proceed, Abandon and Help buttons.  The answers
// are the check boxes' values when the user proceeds, and Empty when the
// dialog is abandoned or closed.
#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

namespace forms {
class CheckBox;
class CommandButton;
class Frame;
class RichTextBox;
} // namespace forms

class frmGetParams : public forms::Form {
public:
    frmGetParams();

    // Prepares the dialog for one use: its caption, the captions of the two
    // check-box parameters and their starting values (0 or 1), the help topic.
    void frmGetParamsSetUpParams(const QString& strFormCaption, const QString& strParamOneIn, int intParamOneDefault,
                                 const QString& strParamTwoIn, int intParamTwoDefault, int intHelpContextID = 0);

    forms::CheckBox* chkParamOne = nullptr;
    forms::CheckBox* chkParamTwo = nullptr;
    forms::Frame* fraReason = nullptr;
    forms::RichTextBox* rtfReason = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

    // The answers: the check boxes' values after Proceed, Empty otherwise.
    vb::Variant vntAnswerOne;
    vb::Variant vntAnswerTwo;
};
