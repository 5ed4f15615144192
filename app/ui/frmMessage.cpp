/*
 * Shows a message with a picture and up to three buttons, and reports which button was clicked.
 * The constructor makes the controls once; frmMessageSetUpParams then picks a row of kSets and
 * fits captions, answers, positions and keys to it, so it must run before the form is shown. A
 * click stores its slot's answer and unloads the form, which ends the modal Show in
 * ShowProgramMessage.
 */
#include "app/ui/frmMessage.h"
#include "app/ui/ProgramMessage.h"

#include "app/Globals.h"
#include "app/ui/DialogAnswers.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"

#include <QApplication>
#include <QStyle>

namespace {

// A null caption marks an unused slot. Used slots must come first, because the layout counts them
// and places that many from slot 0.
struct ButtonSet {
    const char* captions[3];
    int answers[3];
};

// The button set code is the index, so the order is fixed; a set added at the end also needs the
// upper limit of 5 in frmMessageSetUpParams raised.
const ButtonSet kSets[] = {
    {{"OK", nullptr, nullptr}, {forms::vbOK, 0, 0}},
    {{"OK", "Cancel", nullptr}, {forms::vbOK, forms::vbCancel, 0}},
    {{"&Abort", "&Retry", "&Ignore"}, {forms::vbAbort, forms::vbRetry, forms::vbIgnore}},
    {{"&Yes", "&No", "Cancel"}, {forms::vbYes, forms::vbNo, forms::vbCancel}},
    {{"&Yes", "&No", nullptr}, {forms::vbYes, forms::vbNo, 0}},
    {{"&Retry", "Cancel", nullptr}, {forms::vbRetry, forms::vbCancel, 0}},
};

// A code other than these four, 0 included, gives a null pixmap.
QPixmap pictureFor(int picture)
{
    QStyle::StandardPixmap sp;
    switch (picture) {
    case forms::vbCritical: sp = QStyle::SP_MessageBoxCritical; break;
    case forms::vbQuestion: sp = QStyle::SP_MessageBoxQuestion; break;
    case forms::vbExclamation: sp = QStyle::SP_MessageBoxWarning; break;
    case forms::vbInformation: sp = QStyle::SP_MessageBoxInformation; break;
    default: return QPixmap();
    }
    return QApplication::style()->standardIcon(sp).pixmap(32, 32);
}

} // namespace

frmMessage::frmMessage() : forms::Form(QStringLiteral("frmMessage"))
{
    BorderStyle(forms::vbFixedDialog);
    ScaleWidth(6000);
    ScaleHeight(3000);
    StartUpPosition(forms::vbStartUpOwner);
    lblTitle = Add<forms::Label>(QStringLiteral("lblTitle"));
    lblTitle->Move(840, 120, 4920, 300);
    lblTitle->FontBold(true);
    imgPicture = Add<forms::Image>(QStringLiteral("imgPicture"));
    imgPicture->Move(180, 180, 480, 480);
    lblMessage = Add<forms::Label>(QStringLiteral("lblMessage"));
    lblMessage->Move(840, 480, 4920, 1380);
    lblMessage->WordWrap(true);
    lblLink = Add<forms::Label>(QStringLiteral("lblLink"));
    lblLink->Visible(false);
    lblLink->FontUnderline(true);
    lblLink->ForeColor(0xFF0000);
    for (int i = 0; i < 3; ++i) {
        cmdButton[i] = Add<forms::CommandButton>(QStringLiteral("cmdButton"), nullptr, i);
        cmdButton[i]->Move(1920 + i * 1320, 2040, 1200, 375);
        // The answer is looked up at click time, so the same handler serves whichever set was
        // prepared last. Both results are stored before the form unloads, ready for the caller
        // when Show returns.
        cmdButton[i]->Click = [this, i] {
            ButtonPressed = m_answers[i];
            xavora::g_vntAnswerOne = vb::Variant(static_cast<std::int32_t>(ButtonPressed));
            forms::Unload(*this);
        };
    }
}

void frmMessage::frmMessageSetUpParams(const QString& strMessage, const QString& strTitle, long lngTitleColour,
                                       const QString& strFormCaption, int intButtonSet, int intPicture,
                                       int intHelpContext, const QString& strButton1, const QString& strButton2,
                                       const QString& strButton3, const QString& strLinkText, double dblLinkTop,
                                       double dblLinkLeft)
{
    // Clears any earlier answer, so 0 after the dialog means that no button was clicked.
    ButtonPressed = 0;
    Caption(strFormCaption.isEmpty() && xavora::g ? xavora::g->g_strProgName : strFormCaption);
    lblTitle->Caption(strTitle);
    lblTitle->ForeColor(lngTitleColour);
    lblMessage->Caption(strMessage);
    imgPicture->Picture(pictureFor(intPicture));
    HelpContextID(intHelpContext);

    // A code outside 0 to 5 falls back to the single OK, so there is still a button to close the
    // box.
    const ButtonSet& set = kSets[(intButtonSet >= 0 && intButtonSet <= 5) ? intButtonSet : 0];
    const QString given[3] = {strButton1, strButton2, strButton3};
    // The count is needed to lay the row out from the right: with two buttons on a width of 6000
    // their left edges come to 3360 and 4680.
    int shown = 0;
    for (int i = 0; i < 3; ++i) {
        m_answers[i] = set.answers[i];
        const bool used = set.captions[i] != nullptr;
        cmdButton[i]->Visible(used);
        if (!used) continue;
        ++shown;
        // A caller's caption changes the wording only: in set 4 a renamed first button still
        // answers vbYes.
        cmdButton[i]->Caption(given[i].isEmpty() ? QString::fromLatin1(set.captions[i]) : given[i]);
    }
    // The buttons sit to the right, the last one at the form's edge.
    for (int i = 0; i < shown; ++i) cmdButton[i]->Left(ScaleWidth() - 120 - (shown - i) * 1320 + 120);
    cmdButton[0]->Default(true);
    // Finds the slot that answers vbCancel: 2 in set 3, 1 in sets 1 and 5, and -1 in the others. A
    // lone OK takes the cancel role itself, while sets 2 and 4 give it to no button.
    const int cancelAt = set.answers[2] == forms::vbCancel ? 2 : set.answers[1] == forms::vbCancel ? 1 : -1;
    for (int i = 0; i < 3; ++i) cmdButton[i]->Cancel(i == cancelAt || (shown == 1 && i == 0));

    lblLink->Visible(!strLinkText.isEmpty());
    if (!strLinkText.isEmpty()) {
        lblLink->Caption(strLinkText);
        lblLink->Move(dblLinkLeft, dblLinkTop, 4920, 255);
    }
}

int ShowProgramMessage(const QString& strMessage, const QString& strTitle, long lngTitleColour,
                       const QString& strFormCaption, int intButtonSet, int intPicture, forms::Form* owner)
{
    frmMessage msg;
    msg.frmMessageSetUpParams(strMessage, strTitle, lngTitleColour, strFormCaption, intButtonSet, intPicture, 0);
    msg.Show(forms::vbModal, owner);
    // Unloading does not destroy msg, a local object, so its answer can still be read here.
    return msg.ButtonPressed;
}
