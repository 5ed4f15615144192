#pragma once
#include <functional>
// The general parameter dialog: up to three values asked at once, each in a
// text box with an input mode and limits, a combo box over a list, a date
// picker or a check box; a third row of a check box and a text box; a free
// text; an explanation panel with a rich-text box; and the four pages of the
// on-line backup questions.
//
// The dialog gives no result: it leaves its answers in the program globals
// g_vntAnswerOne to g_vntAnswerFour (app/ui/DialogAnswers.h).  The set-up
// does not clear them; the caller reads them and sets them back to Empty.
#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

#include <array>
#include <memory>

namespace forms {
class Animation;
class CheckBox;
class ComboBox;
class CommandButton;
class DTPicker;
class Frame;
class Label;
class RichTextBox;
class TextBox;
} // namespace forms

class UlvCommand;
class UlvDTPicker;
class UlvTextBox;
class ulvCheckBox;
class ulvCombo;

class frmGetParams : public forms::Form {
public:
    frmGetParams();
    ~frmGetParams() override;

    // Prepares the dialog for one use (a Variant not given is Empty, meaning
    // missing).  The captions "OLB", "OLBS1", "OLBS2" and "OLBS3" choose a page
    // of the on-line backup questions.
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

    // A number text box param (1 to 3) must be, as what it is stored in can
    // take it: refusalOf gives the words for a text it cannot take (empty
    // when it can).  The box then takes every key as typed, so that what is
    // checked and answered is what was typed.  Given after
    // frmGetParamsSetUpParams, which clears it.
    void NumberCheck(int param, std::function<QString(const QString&)> refusalOf);

    // While on, Ctrl+O in the first date picker closes the dialog with
    // g_vntAnswerOne "MAXDATEOVERRIDE".
    void MaxDateOverrideOne(bool blnValueIn) { m_blnMaxDateOverrideOne = blnValueIn; }

    // The wrappers of the two combo boxes (a caller attaches a list through
    // them) and of the second date picker; each is made on its first use.
    ulvCombo* ulvGPcboParamOne();
    ulvCombo* ulvGPcboParamTwo();
    UlvDTPicker* ulvdtpParamTwo();

    // The busy panel: shown with "Collating Report Data for " and the title.
    void ShowProcessing(const QString& strTitle);
    void HideProcessing();

    forms::Label* lblParamOne = nullptr;
    forms::TextBox* txtParamOne = nullptr;
    forms::ComboBox* cboParamOne = nullptr;
    forms::DTPicker* dtpParamOne = nullptr;
    forms::CheckBox* chkParamOne = nullptr;
    forms::Label* lblInvalidParamOne = nullptr;
    forms::Label* lblParamTwo = nullptr;
    forms::TextBox* txtParamTwo = nullptr;
    forms::ComboBox* cboParamTwo = nullptr;
    forms::DTPicker* dtpParamTwo = nullptr;
    forms::CheckBox* chkParamTwo = nullptr;
    forms::Label* lblInvalidParamTwo = nullptr;
    forms::Label* lblParamThree = nullptr;
    forms::TextBox* txtParamThree = nullptr;
    forms::CheckBox* chkParamThree = nullptr;
    forms::Label* lblInvalidParamThree = nullptr;
    forms::TextBox* txtTextBox1 = nullptr;
    forms::Frame* fraReason = nullptr;
    forms::RichTextBox* rtfReason = nullptr;
    forms::CommandButton* cmdCommit = nullptr;
    forms::CommandButton* cmdAbandon = nullptr;
    forms::CommandButton* cmdHelp = nullptr;
    forms::CommandButton* cmdOther = nullptr;
    forms::Frame* fraProcessing = nullptr;
    forms::Animation* aniPie = nullptr;
    forms::Label* lblAction = nullptr;

private:
    void wrap();
    void unwrap();
    void focusOn(forms::Control* c);
    // Places a caption label; a caption wider than the limit wraps onto two lines.
    void placeCaption(forms::Label* lbl, const QString& caption, double top, long lngLblAutoSizeMax);
    // The checks run when the focus leaves a box; false keeps the focus there.
    bool validateTextOne();
    bool validateTextTwoOrThree(forms::TextBox* txt, forms::Label* lblInvalid, const vb::Variant& min,
                                const vb::Variant& max, const QString& textFmt);
    bool validateCombo(int param);
    // The number check of box param (0 to 2), told in words; true without one.
    bool numberCheckPasses(int param, forms::TextBox* txt);
    void commit();
    void abandon();
    void other();
    void closeDialog();
    void paramOneComboChanged();
    // The on-line backup pages.
    void buildBackupPage(const QString& strPage, const QString& strLastBackup);
    void showBackupPage(const QString& strPage);

    std::array<std::unique_ptr<UlvTextBox>, 4> m_txt;
    std::unique_ptr<ulvCombo> m_cboOne, m_cboTwo;
    std::unique_ptr<UlvDTPicker> m_dtpOne, m_dtpTwo;
    std::array<std::unique_ptr<ulvCheckBox>, 3> m_chk;
    std::array<std::unique_ptr<UlvCommand>, 4> m_cmd;

    QString m_strMode;
    forms::Control* m_firstFocus = nullptr;
    bool m_blnAllowBlankOne = false, m_blnAllowBlankTwo = false;
    bool m_blnDAOOne = false, m_blnDAOTwo = false;
    bool m_blnExtraFirstOne = false, m_blnExtraFirstTwo = false;
    QString m_strCodeFieldOne = QStringLiteral("Code"), m_strDescFieldOne = QStringLiteral("FullDescription");
    QString m_strCodeFieldTwo = QStringLiteral("Code"), m_strDescFieldTwo = QStringLiteral("FullDescription");
    QString m_strTextFmtOne, m_strTextFmtTwo;
    vb::Variant m_minOne, m_maxOne, m_minTwo, m_maxTwo, m_minThree, m_maxThree;
    std::array<std::function<QString(const QString&)>, 3> m_numberCheck;
    QString m_strParamTwoCaption;
    bool m_blnValidateComboOneAtActivate = false;
    bool m_blnMaxDateOverrideOne = false;
    bool m_blnCheckBoxSetting = false;
};
