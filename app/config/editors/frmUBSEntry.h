#pragma once
// Opening the unit, breed and sex editor (frmUBS) from outside its own files.
#include <QString>

namespace forms { class Form; }

// Loads the editor, sets it up (mode "U" unit, "B" breed, "S" sex; the new
// flag, the unit number, the code, the livestock type and a text) and, when
// it may be shown, shows it modally over showOver; unloaded either way.  True
// when something was saved.
bool frmUBSShow(const QString& strMode, bool blnNew, long lngUoMNo, const QString& strCode, const QString& strLSType,
                const QString& strText, forms::Form* showOver);
