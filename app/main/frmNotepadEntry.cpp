#include "app/main/frmNotepadEntry.h"

#include "app/main/frmNotepad.h"

#include <QPointer>

namespace frmNotepadEntry {

forms::Form& CurrentNoteEditor()
{
    // One editor at a time for the whole program.  Each use loads it and
    // unloads it after; the next use gets an editor of its own, with a window
    // of its own, so nothing typed into an earlier one (nor its window's
    // state) comes along.
    static QPointer<frmNotepad> current;
    if (current && !current->Loaded()) delete current.data();
    if (!current) current = new frmNotepad();
    return *current;
}

} // namespace frmNotepadEntry
