#include "app/main/frmNotepadEntry.h"

#include "app/main/frmNotepad.h"

#include <QPointer>

namespace frmNotepadEntry {

forms::Form& CurrentNoteEditor()
{
    // The editor lives as long as the program; a new one is made when the
    // last was closed down with its window.
    static QPointer<frmNotepad> current;
    if (!current) current = new frmNotepad();
    return *current;
}

} // namespace frmNotepadEntry
