#pragma once
// Opening the standard-description editor (frmDescription) from outside its
// own files.
#include <QString>

namespace forms { class Form; }

// Loads the editor, sets it up (a new description with the text and area
// given, or the description lngDesID), shows it modally over showOver when
// the set-up allows and unloads it.  True when a description was saved or
// deleted (g_strLastAmendedItem says which).
bool frmDescriptionShow(bool blnNew, long lngDesID, const QString& strText, const QString& strUse,
                        forms::Form* showOver);
