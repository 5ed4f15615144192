#pragma once
// The program's own message box: a title line in its own colour, the message,
// a picture, up to three buttons and an optional link line.  The caller
// prepares it with frmMessageSetUpParams and shows it modally; the button
// pressed comes back in g_vntAnswerOne (1 OK, 2 Cancel, 3 Abort, 4 Retry,
// 5 Ignore, 6 Yes, 7 No) and in ButtonPressed.
#include "platform/forms/Form.h"

namespace forms {
class CommandButton;
class Image;
class Label;
}

class frmMessage : public forms::Form {
public:
    frmMessage();

    // Button sets as the message box's: 0 OK, 1 OK Cancel, 2 Abort Retry
    // Ignore, 3 Yes No Cancel, 4 Yes No, 5 Retry Cancel.  Pictures: 16
    // critical, 32 question, 48 exclamation, 64 information, 0 none.  An
    // empty button caption keeps the set's own; an empty link text no link.
    void frmMessageSetUpParams(const QString& strMessage, const QString& strTitle, long lngTitleColour,
                               const QString& strFormCaption, int intButtonSet, int intPicture, int intHelpContext,
                               const QString& strButton1 = {}, const QString& strButton2 = {},
                               const QString& strButton3 = {}, const QString& strLinkText = {},
                               double dblLinkTop = 0, double dblLinkLeft = 0);

    int ButtonPressed = 0;

    forms::Label* lblTitle = nullptr;
    forms::Label* lblMessage = nullptr;
    forms::Image* imgPicture = nullptr;
    forms::CommandButton* cmdButton[3] = {nullptr, nullptr, nullptr};
    forms::Label* lblLink = nullptr;

private:
    int m_answers[3] = {0, 0, 0};
};
