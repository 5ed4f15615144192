/*
 * Shows one program message modally and returns the answer of the button clicked, or 0 if none
 * was; the help context is 0.
 */
#include "app/ui/frmMessageEntry.h"

#include "app/ui/frmMessage.h"

int ShowProgramMessage(const QString& strMessage, const QString& strTitle, long lngTitleColour,
                       const QString& strFormCaption, int intButtonSet, int intPicture, forms::Form* owner)
{
    frmMessage msg;
    msg.frmMessageSetUpParams(strMessage, strTitle, lngTitleColour, strFormCaption, intButtonSet, intPicture, 0);
    msg.Show(forms::vbModal, owner);
    return msg.ButtonPressed;
}
