#pragma once
// Opening the location and group editor (frmLocGroupDetail) from outside its
// own files.
#include <QString>

namespace forms { class Form; }

// Loads the editor, sets it up (see frmLocGroupDetail.h), shows it modally
// over showOver when the set-up allows and unloads it.  True when a row was
// saved (g_strLastAmendedItem holds its description).  The set-up's errors
// (a row not found, a location of a type that has none) go to the caller.
bool frmLocGroupDetailShow(const QString& strGroupType, long lngSLGNo, bool blnLocation, const QString& strNewText,
                           forms::Form* showOver);
