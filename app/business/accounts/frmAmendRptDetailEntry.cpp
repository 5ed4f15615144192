/*
 * Runs the report-group editor as a modal dialog and judges the outcome by g_strLastAmendedItem:
 * it is cleared first, the editor's commit or delete fills it, and if it is still empty the
 * earlier text is put back and false returned.
 */
#include "app/business/accounts/frmAmendRptDetailEntry.h"

#include "app/Globals.h"
#include "app/business/accounts/frmAmendRptDetail.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"

bool frmAmendRptDetailShow(long& lngDetailNo, QString& strRptType, QString& strDescription, forms::Form* showOver)
{
    auto& g = *xavora::g;
    const QString before = g.g_strLastAmendedItem;
    g.g_strLastAmendedItem.clear();
    frmAmendRptDetail editor;
    forms::Load(editor);
    editor.frmAmendRptDetailSetUpParams(std::int32_t(lngDetailNo), strRptType, strDescription);
    // A report type the editor does not know leaves ReportType empty, so no dialog appears.
    if (!editor.ReportType().isEmpty()) forms::Dialogs::ShowModalForm(editor, showOver);
    if (editor.Loaded()) forms::Unload(editor);
    if (g.g_strLastAmendedItem.isEmpty()) {
        g.g_strLastAmendedItem = before;
        return false;
    }
    return true;
}
