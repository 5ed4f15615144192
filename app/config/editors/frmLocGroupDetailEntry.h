#pragma once
// Opening the location and group editor (frmLocGroupDetail) from outside its
// own files.
#include <QString>

namespace forms { class Form; }

// Loads the editor, sets it up (the group type, the group number SLGNo, 0
// for a new one, the location flag and the text of a new row) and shows it
// modally over showOver; unloaded afterwards.  True when something was saved.
bool frmLocGroupDetailShow(const QString& strGroupType, long lngSLGNo, bool blnLocation, const QString& strText,
                           forms::Form* showOver);
