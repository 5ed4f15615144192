/*
 * Runs the reminder editor as a local form object: the modal Show holds the call until the editor
 * closes, between the two callbacks.
 */
#include "app/main/frmReminderDetailEntry.h"

#include "app/main/frmReminderDetail.h"

void frmReminderDetailShow(const frmReminderDetailArgs& args)
{
    frmReminderDetail detail;
    forms::Load(detail);
    detail.frmReminderDetailSetUpParams(args.blnAddRow, args.blnPRMode, args.blnLMMode);
    if (args.beforeShow) args.beforeShow();
    detail.Show(forms::vbModal, args.owner);
    if (args.afterShow) args.afterShow();
    if (detail.Loaded()) forms::Unload(detail);
}
