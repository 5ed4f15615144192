/*
 * Runs one modal session of the editor and judges it by g_strLastAmendedItem, emptied beforehand:
 * a text there means a save or delete, otherwise the earlier value is put back.
 */
#include "app/config/editors/frmUBSEntry.h"

#include "app/Globals.h"
#include "app/config/editors/frmUBS.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"

bool frmUBSShow(const QString& strMode, bool blnNew, long lngUoMNo, const QString& strCode, const QString& strLSType,
                const QString& strText, forms::Form* showOver)
{
    const QString before = xavora::g->g_strLastAmendedItem;
    xavora::g->g_strLastAmendedItem.clear();
    frmUBS editor;
    forms::Load(editor);
    if (editor.frmUBSSetUpParams(strMode, blnNew, lngUoMNo, strCode, strLSType, strText))
        forms::Dialogs::ShowModalForm(editor, showOver);
    // Still loaded after a refused set-up; a commit or delete has already unloaded it.
    if (editor.Loaded()) forms::Unload(editor);
    if (xavora::g->g_strLastAmendedItem.isEmpty()) {
        xavora::g->g_strLastAmendedItem = before;
        return false;
    }
    return true;
}
