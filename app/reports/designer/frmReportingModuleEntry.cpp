/*
 * Creates the screen, loads it and sets it up, chaining its Unload handler so that an unload which
 * is not cancelled also deletes the object.
 */
#include "app/reports/designer/frmReportingModuleEntry.h"

#include "app/reports/designer/frmReportingModule.h"

forms::Form* frmReportingModuleOpen(const QString& strTypeIn, const QString& strSavedReportName, bool blnShowCriteria)
{
    auto* screen = new frmReportingModule;
    auto previous = screen->Unload;
    screen->Unload = [screen, previous](int& Cancel) {
        if (previous) previous(Cancel);
        if (!Cancel) screen->deleteLater();
    };
    forms::Load(*screen);
    screen->frmReportingModuleSetUpParams(strTypeIn, strSavedReportName, false, blnShowCriteria);
    return screen;
}
