/*
 * Forwards calls from other screens to the loaded main screen, looked up afresh through
 * MainScreen() on each call. Callers need only the forward-declared forms::Form, because the
 * conversion from frmIntro happens here, where the class is complete.
 */
#include "app/main/frmIntroEntry.h"

#include "app/main/frmIntro.h"
#include "platform/forms/Label.h"

namespace xavora {

forms::Form* MainScreenForm()
{
    return MainScreen();
}

forms::Form* LoadMainScreenUnseenForm()
{
    return LoadMainScreenUnseen();
}

void RefreshMainScreen(bool blnReload, bool blnParamsChanged)
{
    if (frmIntro* f = MainScreen()) f->RefreshScreen(blnReload, blnParamsChanged);
}

void SetMainScreenReloadData(bool blnReload)
{
    if (frmIntro* f = MainScreen()) f->ReLoadXavoraData = blnReload;
}

void SetMainScreenToLoginOptions()
{
    if (frmIntro* f = MainScreen()) f->SetIntroFormToLoginOptions();
}

bool MainScreenClientDetails(MainScreenClient& out)
{
    frmIntro* f = MainScreen();
    // Leaves out untouched, so a caller must test the result before using the fields.
    if (!f) return false;
    out.ref = f->lblClient_ref->Tag();
    out.name = f->lblClient_name->Tag();
    // LoadClientPanel stores the UID only as a caption.
    out.uid = f->lblClient_UID->Caption();
    out.busName = f->lblClient_FarmName->Tag();
    out.holding = f->lblClient_holding->Tag();
    out.tel1 = f->lblClient_Tel1->Tag();
    out.tel2 = f->lblClient_Tel2->Tag();
    out.comment1 = f->lblClient_Comment1->Tag();
    out.comment2 = f->lblClient_Comment2->Tag();
    return true;
}

} // namespace xavora
