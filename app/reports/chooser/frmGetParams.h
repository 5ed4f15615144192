#pragma once
// The general parameter dialog: up to three values asked at once, each in a
// text box (its caption in a label) or a check box, an explanation panel with
// a rich-text box, and the Proceed, Abandon and Help buttons.  The answers are
// left in vntAnswerOne to vntAnswerFour: the values when the user proceeds,
// Empty when the dialog is abandoned, untouched when it is closed.
//
// Built so far: text-box and check-box parameters (the password prompt, the
// fertility parameters, the conversion's yes-or-no questions).  Combo boxes,
// date pickers, mode words, limits and the on-line backup pages are not built
// yet; asking for them raises error 5.
#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

namespace forms {
class CheckBox;
class CommandButton;
class Frame;
class Label;
class RichTextBox;
class TextBox;
} // namespace forms

class frmGetParams : public forms::Form {
public:
    frmGetParams();

    // Prepares the dialog for one use as two check boxes: its caption, the
    // captions of the two check-box parameters and their starting values (0 or
    // 1), the help topic.
    void frmGetParamsSetUpParams(const QString& strFormCaption, const QString& strParamOneIn, int intParamOneDefault,
                                 const QString& strParamTwoIn, int intParamTwoDefault, int intHelpContextID = 0);

    // Prepares the dialog for one use, the arguments in the dialog's own order
    // (a Variant not given is Empty, meaning missing).
    void frmGetParamsSetUpParams(const QString& strFormCaption, const QString& strParamOneIn,
                                 const QString& strParamOneDefaultIn, const QString& strParamOneFormatIn,
                                 const vb::Variant& vntParamOneMinIn = {}, const vb::Variant& vntParamOneMaxIn = {},
                                 long lngCommit0Proceed1 = 1, const vb::Variant& vntParamTwoIn = {},
                                 const QString& strParamTwoDefaultIn = {}, const QString& strParamTwoFormatIn = {},
                                 const vb::Variant& vntParamTwoMinIn = {}, const vb::Variant& vntParamTwoMaxIn = {},
                                 bool blnAllowBlankParamOne = false,
                                 const QString& strParamOneBoxTypeIn = QStringLiteral("Text"),
                                 bool blnFocusToCtrlTwoIn = false, const QString& strModeIn = {},
                                 bool blnDAOParamOne = false, bool blnParamOneHasExtraFirstItem = false,
                                 bool blnAllowBlankParamTwo = false, bool blnCollectExtraText = false,
                                 bool blnDAOParamTwo = false, bool blnParamTwoHasExtraFirstItem = false,
                                 const QString& strParamOneCodeField = QStringLiteral("Code"),
                                 const QString& strParamOneDescField = QStringLiteral("FullDescription"),
                                 const QString& strParamTwoCodeField = QStringLiteral("Code"),
                                 const QString& strParamTwoDescField = QStringLiteral("FullDescription"),
                                 const QString& strParamThreeIn = {}, long lngHelpContextIDIn = 0,
                                 long lngLblAutoSizeMax = 1515, const QString& strParamThreeBoxTypeIn = QStringLiteral("K"),
                                 const QString& strParamThreeFormatIn = {}, const QString& strParamThreeDefaultIn = {},
                                 const vb::Variant& vntParamThreeMinIn = {}, const vb::Variant& vntParamThreeMaxIn = {},
                                 const QString& strParamOneTextFmt = {}, const QString& strParamTwoTextFmt = {},
                                 const QString& strParamThreeTextFmt = {}, const QString& strParamFourTextFmt = {});

    forms::Label* lblParamOne = nullptr;
    forms::TextBox* txtParamOne = nullptr;
    forms::CheckBox* chkParamOne = nullptr;
    forms::Label* lblInvalidParamOne = nullptr;
    forms::Label* lblParamTwo = nullptr;
    forms::TextBox* txtParamTwo = nullptr;
    forms::CheckBox* chkParamTwo = nullptr;
    forms::Label* lblInvalidParamTwo = nullptr;
    forms::Label* lblParamThree = nullptr;
    forms::TextBox* txtParamThree = nullptr;
    forms::CheckBox* chkParamThree = nullptr;
    forms::Label* lblInvalidParamThree = nullptr;
    forms::Frame* fraReason = nullptr;
    forms::RichTextBox* rtfReason = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdHelp = nullptr;

    // The answers (see above).
    vb::Variant vntAnswerOne;
    vb::Variant vntAnswerTwo;
    vb::Variant vntAnswerThree;
    vb::Variant vntAnswerFour;

private:
    void commit();
    // Places a caption label; a caption wider than the limit wraps onto two lines.
    void placeCaption(forms::Label* lbl, const QString& caption, double top, long lngLblAutoSizeMax);

    bool m_blnAllowBlankOne = false;
    bool m_blnAllowBlankTwo = false;
    QString m_strTextFmtOne, m_strTextFmtTwo;
    forms::Control* m_firstFocus = nullptr;
};
