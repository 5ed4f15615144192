#include "app/main/frmPasswordControlEntry.h"

#include "app/Globals.h"
#include "app/main/frmPasswordControl.h"
#include "platform/forms/Dialogs.h"

bool frmPasswordControlShow(long lngPWDIDNoIn, bool blnControlLockedIn, const QString& strModeIn, bool blnFromConfig,
                            long lngModeNo, const QString& strDataParams, forms::Form* showOver)
{
    frmPasswordControl form;
    forms::Load(form);
    long user = lngPWDIDNoIn;
    if (form.frmPasswordControlSetUpParams(user, blnControlLockedIn, strModeIn, blnFromConfig, lngModeNo, strDataParams))
        forms::Dialogs::ShowModalForm(form, showOver);
    if (form.Loaded()) forms::Unload(form);
    return !xavora::g->g_strLastAmendedItem.isEmpty();
}
