#include "app/config/editors/frmGenericAmendScreenEntry.h"

#include "app/config/editors/frmGenericAmendScreen.h"
#include "platform/forms/Dialogs.h"

void frmGenericAmendScreenShow(const frmGenericAmendScreenArgs& args, forms::Form* showOver)
{
    frmGenericAmendScreen rejected;
    forms::Load(rejected);
    if (rejected.frmGenericAmendScreenSetUpParams(args.strMode, args.strType, args.lngParam, args.owner,
                                                  args.strFileName, args.blnFlag, args.lngParam2))
        forms::Dialogs::ShowModalForm(rejected, showOver);
    if (rejected.Loaded()) forms::Unload(rejected);
}
