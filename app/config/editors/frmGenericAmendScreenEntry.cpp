/*
 * Runs one session of the generic amend screen: load, set up from the caller's arguments, show
 * modally if the set-up agrees, unload. The answer comes from shared state, not from the form.
 */
#include "app/config/editors/frmGenericAmendScreenEntry.h"

#include "app/Globals.h"
#include "app/config/editors/frmGenericAmendScreen.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"

bool frmGenericAmendScreenShow(const frmGenericAmendScreenArgs& args, forms::Form* showOver)
{
    frmGenericAmendScreen screen;
    forms::Load(screen);
    if (screen.frmGenericAmendScreenSetUpParams(args.strMode, args.strType, args.dtmStart, args.owner, args.dtmEnd,
                                                args.strPayNom, args.lngParam2, args.strPayRef, args.strCusTypes,
                                                args.blnUseDate, args.blnFromLedger, args.blnReturnToTotal,
                                                args.strFileName, args.blnFlag, args.blnShowEstimates))
        forms::Dialogs::ShowModalForm(screen, showOver);
    if (screen.Loaded()) forms::Unload(screen);
    // An item name left in g_strLastAmendedItem counts as a save; without the globals the answer
    // is false.
    return xavora::g && !xavora::g->g_strLastAmendedItem.isEmpty();
}
