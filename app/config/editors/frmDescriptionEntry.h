#pragma once
// Opening the standard-description editor (frmDescription) from outside its
// own files.
#include <QString>

namespace forms { class Form; }

// Loads the editor, sets it up (a new description, or the description
// lngDesID; strText and strDesUse for a new one) and, when it may be shown,
// shows it modally over showOver; unloaded either way.  True when something
// was saved or deleted.
bool frmDescriptionShow(bool blnNew, long lngDesID, const QString& strText, const QString& strDesUse,
                        forms::Form* showOver);
