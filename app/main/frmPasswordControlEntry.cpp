#include "app/main/frmPasswordControlEntry.h"

#include "app/Globals.h"
#include "app/main/frmPasswordControl.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"

bool frmPasswordControlShow(long& lngPWDIDNo, bool blnControlLocked, const QString& strMode, bool blnFromConfig,
                            long lngCDis1LMis2OPis3RSis4, const QString& strDataParams, forms::Form* showOver)
{
    frmPasswordControl form;
    forms::Load(form);
    form.frmPasswordControlSetUpParams(lngPWDIDNo, blnControlLocked, strMode, blnFromConfig, lngCDis1LMis2OPis3RSis4,
                                       strDataParams);
    forms::Dialogs::ShowModalForm(form, showOver);
    if (form.Loaded()) forms::Unload(form);
    return !xavora::g->g_strLastAmendedItem.isEmpty();
}
