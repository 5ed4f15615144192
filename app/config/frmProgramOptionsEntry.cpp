/*
 * Runs one session of the options editor: loads it, sets it up, shows it modally and unloads it,
 * then reports whether a commit left a value in g_strLastAmendedItem.
 */
#include "app/config/frmProgramOptionsEntry.h"

#include "app/Globals.h"
#include "app/config/frmProgramOptions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

bool frmProgramOptionsShow(const QString& strOptSet, bool blnPRSetUp, forms::Form* showOver)
{
    frmProgramOptions options;
    forms::Load(options);
    // Cleared first, because a value left from earlier would read as a save.
    xavora::g->g_strLastAmendedItem.clear();
    try {
        options.frmProgramOptionsSetUpParams(strOptSet, blnPRSetUp);
    } catch (const vb::Error&) {
        if (options.Loaded()) forms::Unload(options);
        throw;
    }
    if (options.UnloadedItself() || !options.Loaded()) return false;
    forms::Dialogs::ShowModalForm(options, showOver);
    if (options.Loaded()) forms::Unload(options);
    return !xavora::g->g_strLastAmendedItem.isEmpty();
}
