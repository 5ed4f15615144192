// The general parameter dialog with text-box and check-box parameters.
#include "app/reports/chooser/frmGetParams.h"

#include "app/Globals.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/Colors.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/rtf/RichTextBox.h"
#include "platform/vb/Error.h"

#include <QApplication>

using namespace forms;

namespace {

void refuse(const QString& what)
{
    vb::Raise(5, QStringLiteral("frmGetParamsSetUpParams"), what + QStringLiteral(" is not available in this dialog yet"));
}

} // namespace

frmGetParams::frmGetParams() : Form(QStringLiteral("frmGetParams"))
{
    Caption(QStringLiteral("Get Parameters"));
    BorderStyle(vbFixedSingle);
    KeyPreview(true);
    StartUpPosition(vbStartUpOwner);
    Move(0, 0, 4440, 2265);

    auto label = [this](const char* name, const char* caption, double left, double top) {
        Label* l = Add<Label>(QString::fromLatin1(name));
        l->Caption(QString::fromLatin1(caption));
        l->Move(left, top, 1515, 195);
        return l;
    };
    auto text = [this](const char* name, double top) {
        TextBox* t = Add<TextBox>(QString::fromLatin1(name));
        t->Move(1680, top, 1545, 315);
        return t;
    };
    auto invalid = [this](const char* name, double top) {
        Label* l = Add<Label>(QString::fromLatin1(name));
        l->Caption(QStringLiteral("*INVALID*"));
        l->ForeColor(vbRed);
        l->Move(3270, top, 1125, 195);
        l->Visible(false);
        return l;
    };
    auto check = [this](const char* name, const char* caption, double top) {
        CheckBox* c = Add<CheckBox>(QString::fromLatin1(name));
        c->Caption(QString::fromLatin1(caption));
        c->Alignment(1);   // caption left of the box
        c->Move(100, top, 1770, 195);
        c->Visible(false);
        return c;
    };

    lblParamOne = label("lblParamOne", "Parameter One", 120, 210);
    txtParamOne = text("txtParamOne", 150);
    chkParamOne = check("chkParamOne", "Parameter One", 210);
    lblInvalidParamOne = invalid("lblInvalidParamOne", 210);
    lblParamTwo = label("lblParamTwo", "Parameter Two", 120, 600);
    txtParamTwo = text("txtParamTwo", 540);
    chkParamTwo = check("chkParamTwo", "Parameter Two", 600);
    lblInvalidParamTwo = invalid("lblInvalidParamTwo", 600);
    lblParamThree = label("lblParamThree", "Parameter Three", 120, 990);
    txtParamThree = text("txtParamThree", 930);
    chkParamThree = check("chkParamThree", "Parameter Three", 990);
    lblInvalidParamThree = invalid("lblInvalidParamThree", 1000);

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

    cmdCommit->Click = [this] { commit(); };
    cmdAbandon->Click = [this] {
        vntAnswerOne = vb::Variant();
        vntAnswerTwo = vb::Variant();
        vntAnswerThree = vb::Variant();
        Hide();
    };
    Activate = [this] {
        if (xavora::g) xavora::g->strLastForm = Name();
        if (m_firstFocus && m_firstFocus->Visible() && m_firstFocus->Enabled()) m_firstFocus->SetFocus();
        m_firstFocus = nullptr;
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
    for (Control* c : std::initializer_list<Control*>{lblParamOne, txtParamOne, lblParamTwo, txtParamTwo,
                                                       lblParamThree, txtParamThree})
        c->Visible(false);
    chkParamOne->Caption(strParamOneIn);
    chkParamOne->Value(intParamOneDefault ? vbChecked : vbUnchecked);
    chkParamOne->Visible(true);
    chkParamTwo->Caption(strParamTwoIn);
    chkParamTwo->Value(intParamTwoDefault ? vbChecked : vbUnchecked);
    chkParamTwo->Visible(true);
}

void frmGetParams::placeCaption(Label* lbl, const QString& caption, double top, long lngLblAutoSizeMax)
{
    lbl->Caption(caption);
    lbl->AutoSize(true);
    if (lbl->Width() > lngLblAutoSizeMax) {
        lbl->AutoSize(false);
        lbl->WordWrap(true);
        lbl->Move(lbl->Left(), top, lngLblAutoSizeMax, 405);
    }
}

void frmGetParams::frmGetParamsSetUpParams(
    const QString& strFormCaption, const QString& strParamOneIn, const QString& strParamOneDefaultIn,
    const QString& strParamOneFormatIn, const vb::Variant& vntParamOneMinIn, const vb::Variant& vntParamOneMaxIn,
    long lngCommit0Proceed1, const vb::Variant& vntParamTwoIn, const QString& strParamTwoDefaultIn,
    const QString& strParamTwoFormatIn, const vb::Variant& vntParamTwoMinIn, const vb::Variant& vntParamTwoMaxIn,
    bool blnAllowBlankParamOne, const QString& strParamOneBoxTypeIn, bool blnFocusToCtrlTwoIn, const QString& strModeIn,
    bool /*blnDAOParamOne*/, bool /*blnParamOneHasExtraFirstItem*/, bool blnAllowBlankParamTwo,
    bool blnCollectExtraText, bool /*blnDAOParamTwo*/, bool /*blnParamTwoHasExtraFirstItem*/,
    const QString& /*strParamOneCodeField*/, const QString& /*strParamOneDescField*/,
    const QString& /*strParamTwoCodeField*/, const QString& /*strParamTwoDescField*/, const QString& strParamThreeIn,
    long lngHelpContextIDIn, long lngLblAutoSizeMax, const QString& strParamThreeBoxTypeIn,
    const QString& /*strParamThreeFormatIn*/, const QString& strParamThreeDefaultIn,
    const vb::Variant& vntParamThreeMinIn, const vb::Variant& vntParamThreeMaxIn, const QString& strParamOneTextFmt,
    const QString& strParamTwoTextFmt, const QString&, const QString&)
{
    const QString kindOne = strParamOneBoxTypeIn.left(1).toUpper();
    if (kindOne == QLatin1String("C") || kindOne == QLatin1String("D")) refuse(QStringLiteral("A list or date parameter"));
    if (strParamTwoFormatIn == QLatin1String("Combo") || strParamTwoFormatIn == QLatin1String("DatePicker"))
        refuse(QStringLiteral("A list or date parameter"));
    if (!strModeIn.isEmpty() || strFormCaption.startsWith(QLatin1String("OLB"))) refuse(QStringLiteral("The mode ") + strModeIn);
    if (blnCollectExtraText) refuse(QStringLiteral("A free text"));
    const bool limits = !vntParamOneMinIn.IsEmpty() || (!vntParamOneMaxIn.IsEmpty() && strParamOneFormatIn != QLatin1String("T"))
                        || !vntParamTwoMinIn.IsEmpty() || !vntParamThreeMinIn.IsEmpty() || !vntParamThreeMaxIn.IsEmpty();
    if (limits) refuse(QStringLiteral("A number limit"));

    // 1, 2. Caption and help topic.
    Caption(strFormCaption);
    if (lngHelpContextIDIn > 0) HelpContextID(static_cast<int>(lngHelpContextIDIn));

    // 3, 4. Parameter one.
    if (kindOne == QLatin1String("K")) {
        lblParamOne->Visible(false);
        txtParamOne->Visible(false);
        chkParamOne->Caption(strParamOneIn);
        if (!strParamOneDefaultIn.trimmed().isEmpty()) chkParamOne->Value(strParamOneDefaultIn.trimmed().toInt());
        chkParamOne->Visible(true);
    } else {
        placeCaption(lblParamOne, strParamOneIn, 150, lngLblAutoSizeMax);
        if (strParamOneFormatIn == QLatin1String("T") && !vntParamOneMaxIn.IsEmpty())
            txtParamOne->MaxLength(vntParamOneMaxIn.ToLong());
        txtParamOne->Text(strParamOneDefaultIn);
        txtParamOne->Visible(true);
        lblParamOne->Visible(true);
        chkParamOne->Visible(false);
    }
    m_strTextFmtOne = strParamOneTextFmt;

    // 5. Parameter two.
    const QString captionTwo = vntParamTwoIn.IsEmpty() || vntParamTwoIn.IsNull() ? QString() : vntParamTwoIn.ToString();
    chkParamTwo->Visible(false);
    if (captionTwo.isEmpty()) {
        lblParamTwo->Visible(false);
        txtParamTwo->Visible(false);
        for (Control* c : std::initializer_list<Control*>{lblParamOne, txtParamOne, lblInvalidParamOne})
            c->Top(c->Top() + 90);
    } else if (strParamTwoFormatIn == QLatin1String("CheckBox")) {
        lblParamTwo->Visible(false);
        txtParamTwo->Visible(false);
        chkParamTwo->Caption(captionTwo);
        if (!strParamTwoDefaultIn.trimmed().isEmpty()) chkParamTwo->Value(strParamTwoDefaultIn.trimmed().toInt());
        chkParamTwo->Visible(true);
    } else {
        placeCaption(lblParamTwo, captionTwo, 540, lngLblAutoSizeMax);
        if (strParamTwoFormatIn == QLatin1String("T") && !vntParamTwoMaxIn.IsEmpty())
            txtParamTwo->MaxLength(vntParamTwoMaxIn.ToLong());
        txtParamTwo->Text(strParamTwoDefaultIn);
        lblParamTwo->Visible(true);
        txtParamTwo->Visible(true);
        if (blnFocusToCtrlTwoIn) m_firstFocus = txtParamTwo;
    }
    m_strTextFmtTwo = strParamTwoTextFmt;

    // 6. The third row.
    chkParamThree->Visible(false);
    lblParamThree->Visible(false);
    txtParamThree->Visible(false);
    if (!strParamThreeIn.isEmpty()) {
        const QStringList captions = strParamThreeIn.split(QLatin1Char('|'));
        double row = lblParamTwo->Top() + 390;
        const QString kinds = strParamThreeBoxTypeIn.toUpper();
        for (int i = 0; i < kinds.size(); ++i, row += 390) {
            const QString caption = i < captions.size() ? captions[i] : QString();
            if (kinds[i] == QLatin1Char('K')) {
                chkParamThree->Top(row);
                chkParamThree->Caption(caption);
                chkParamThree->Visible(true);
            } else if (kinds[i] == QLatin1Char('T')) {
                lblParamThree->Top(row);
                lblParamThree->Caption(caption);
                txtParamThree->Top(row - 60);
                txtParamThree->Text(strParamThreeDefaultIn);
                lblParamThree->Visible(true);
                txtParamThree->Visible(true);
                lblInvalidParamThree->Top(row);
            }
        }
    }

    // 7, 9.
    if (lngCommit0Proceed1 == 0) cmdCommit->Caption(QStringLiteral("&Commit"));
    m_blnAllowBlankOne = blnAllowBlankParamOne;
    m_blnAllowBlankTwo = blnAllowBlankParamTwo;

    // 11. The form tall enough to show its bottom buttons.
    const double needed = cmdCommit->Top() + cmdCommit->Height() + 105;
    if (ScaleHeight() < needed) ScaleHeight(needed);
}

void frmGetParams::commit()
{
    // A blank text box that does not accept blanks keeps the dialog open.
    auto blankRefused = [](TextBox* t, bool allowBlank) {
        if (!t->Visible() || allowBlank || !t->Text().trimmed().isEmpty()) return false;
        QApplication::beep();
        t->SetFocus();
        return true;
    };
    if (blankRefused(txtParamOne, m_blnAllowBlankOne) || blankRefused(txtParamTwo, m_blnAllowBlankTwo)) return;
    auto textAnswer = [](TextBox* t, const QString& fmt) {
        QString s = t->Text().trimmed();
        if (fmt.startsWith(QLatin1Char('>'))) s = s.toUpper();
        return vb::Variant(s);
    };
    if (txtParamOne->Visible()) vntAnswerOne = textAnswer(txtParamOne, m_strTextFmtOne);
    else if (chkParamOne->Visible()) vntAnswerOne = vb::Variant(static_cast<std::int32_t>(chkParamOne->Value()));
    if (txtParamTwo->Visible()) vntAnswerTwo = textAnswer(txtParamTwo, m_strTextFmtTwo);
    else if (chkParamTwo->Visible()) vntAnswerTwo = vb::Variant(static_cast<std::int32_t>(chkParamTwo->Value()));
    if (chkParamThree->Visible() && txtParamThree->Visible()) {
        vntAnswerThree = vb::Variant(static_cast<std::int32_t>(chkParamThree->Value()));
        vntAnswerFour = vb::Variant(txtParamThree->Text());
    } else if (chkParamThree->Visible()) {
        vntAnswerThree = vb::Variant(static_cast<std::int32_t>(chkParamThree->Value()));
    } else if (txtParamThree->Visible()) {
        vntAnswerThree = vb::Variant(txtParamThree->Text());
    }
    Hide();
}
