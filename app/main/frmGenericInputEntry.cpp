/*
 * Makes a fresh input form for one edit and returns what the panel's editNote reports.
 */
#include "app/main/frmGenericInputEntry.h"

#include "app/main/frmGenericInput.h"
#include "libs/shared/blocks/clsBlockDisplay.h"

bool frmGenericInputEditNote(clsBlockDisplay& panel, const QString& strNoteID)
{
    frmGenericInput editor;
    return panel.editNote(strNoteID, editor);
}
