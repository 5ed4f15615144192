/*
 * Runs the Do Action dialog from load to unload, with set-up before the modal show, so a refused
 * set-up ends with false and no dialog shown.
 */
#include "app/animals/frmDoActionEntry.h"

#include "app/animals/frmDoAction.h"

bool frmDoActionShow(const frmDoActionArgs& args)
{
    frmDoAction dlg;
    forms::Load(dlg);
    if (!dlg.frmDoActionSetUpParams(args.strMode, args.blnParameterOne, args.lngParameterOne, args.strParameterOne,
                                    args.lngParameterTwo)) {
        if (dlg.Loaded()) forms::Unload(dlg);
        return false;
    }
    if (args.beforeShow) args.beforeShow();
    dlg.Show(forms::vbModal, args.owner);
    if (dlg.Loaded()) forms::Unload(dlg);
    return true;
}
