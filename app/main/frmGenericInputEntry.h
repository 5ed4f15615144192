#pragma once
// Opening the generic input form (frmGenericInput) from outside its own files.
#include <QString>

class clsBlockDisplay;

// Edits the note of a display block's tile in the generic input form; true
// when it was saved.
bool frmGenericInputEditNote(clsBlockDisplay& panel, const QString& strNoteID);
