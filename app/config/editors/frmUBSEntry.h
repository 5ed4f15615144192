#pragma once
// Opening the unit, breed and sex editor (frmUBS) from outside its own files.
#include <QString>

namespace forms { class Form; }

// Loads the editor, sets it up (mode "U", "B" or "S"; see frmUBS.h), shows it
// modally over showOver when the set-up allows and unloads it.  True when
// something was saved or deleted (g_strLastAmendedItem says what).
bool frmUBSShow(const QString& strMode, bool blnNew, long lngUoMNo, const QString& strCode, const QString& strLSType,
                const QString& strText, forms::Form* showOver);
