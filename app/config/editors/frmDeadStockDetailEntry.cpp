/*
 * Runs one stock-item editor from load to unload: a refused set-up skips the modal show, and
 * Loaded() is tested before unloading because a successful commit unloads the form itself, while
 * Saved() still answers afterwards.
 */
#include "app/config/editors/frmDeadStockDetailEntry.h"

#include "app/config/editors/frmDeadStockDetail.h"
#include "platform/forms/Dialogs.h"

bool frmDeadStockDetailShow(std::int32_t lngDSIDNo, const QString& strType, std::int32_t& lngGroup,
                            const QString& strDesc, const QString& strDefaultTypes, bool blnFromLedger,
                            forms::Form* showOver)
{
    frmDeadStockDetail editor;
    forms::Load(editor);
    if (editor.frmDeadStockDetailSetUpParams(lngDSIDNo, strType, lngGroup, strDesc, strDefaultTypes, blnFromLedger))
        forms::Dialogs::ShowModalForm(editor, showOver);
    const bool saved = editor.Saved();
    if (editor.Loaded()) forms::Unload(editor);
    return saved;
}
