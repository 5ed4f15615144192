/*
 * Runs the tick-list dialog modally and returns the ticked herd ids; in "CHKR" the returned text
 * is empty.
 */
#include "app/ui/TickListDialog.h"

#include "app/ui/frmGridChoice.h"

QString frmGridChoiceShow(const frmGridChoiceArgs& args)
{
    frmGridChoice form;
    QString mode = args.strMode;
    frmGridChoice::strHerdChoice.clear();
    form.frmGridChoiceSetUpParams(mode, args.vntArg);
    form.Show(forms::vbModal, args.owner);
    return frmGridChoice::strHerdChoice;
}
