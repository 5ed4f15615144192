/*
 * Runs the description editor as one modal call and turns what it leaves in g_strLastAmendedItem
 * into true or false.
 */
#include "app/config/editors/frmDescriptionEntry.h"

#include "app/Globals.h"
#include "app/config/editors/frmDescription.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"

bool frmDescriptionShow(bool blnNew, long lngDesID, const QString& strText, const QString& strUse,
                        forms::Form* showOver)
{
    // Kept so that an abandoned edit can put it back; the variable is emptied meanwhile to show a
    // change.
    const QString before = xavora::g->g_strLastAmendedItem;
    xavora::g->g_strLastAmendedItem.clear();
    frmDescription editor;
    forms::Load(editor);
    if (editor.frmDescriptionSetUpParams(blnNew, lngDesID, strText, strUse))
        forms::Dialogs::ShowModalForm(editor, showOver);
    if (editor.Loaded()) forms::Unload(editor);
    if (xavora::g->g_strLastAmendedItem.isEmpty()) {
        xavora::g->g_strLastAmendedItem = before;
        return false;
    }
    return true;
}
