/*
 * Keeps the dialog in a local through set-up, modal showing and afterShow, then unloads it unless
 * a button already has.
 */
#include "app/main/frmUserPasswordEntry.h"

#include "app/main/frmUserPassword.h"

void frmUserPasswordShow(const frmUserPasswordArgs& args)
{
    frmUserPassword login;
    forms::Load(login);
    login.frmUserPasswordSetUpParams(args.strMode, args.lngFocus1IsUser2IsPwd, args.bSpecial);
    login.Show(forms::vbModal, args.owner);
    if (args.afterShow) args.afterShow();
    if (login.Loaded()) forms::Unload(login);
}
