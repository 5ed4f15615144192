/*
 * Runs one modal session of the location and group editor, clearing g_strLastAmendedItem first so
 * that a text found there afterwards can only come from this session and makes the result true.
 */
#include "app/config/editors/frmLocGroupDetailEntry.h"

#include "app/Globals.h"
#include "app/config/editors/frmLocGroupDetail.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

bool frmLocGroupDetailShow(const QString& strGroupType, long lngSLGNo, bool blnLocation, const QString& strNewText,
                           forms::Form* showOver)
{
    xavora::g->g_strLastAmendedItem.clear();
    frmLocGroupDetail editor;
    forms::Load(editor);
    bool shown = false;
    try {
        shown = editor.frmLocGroupDetailSetUpParams(strGroupType, lngSLGNo, blnLocation, strNewText);
    } catch (const vb::Error&) {
        // The set-up's refusal goes to the caller, the editor unloaded.
        if (editor.Loaded()) forms::Unload(editor);
        throw;
    }
    if (shown) forms::Dialogs::ShowModalForm(editor, showOver);
    // Unloaded only if still loaded, as the form can have closed itself while it was shown
    // modally.
    if (editor.Loaded()) forms::Unload(editor);
    return !xavora::g->g_strLastAmendedItem.isEmpty();
}
