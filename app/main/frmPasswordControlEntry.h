#pragma once
// Opening the password and access form (frmPasswordControl) from outside its
// own files.
#include <QString>

namespace forms { class Form; }

// Loads the form, sets it up (the arguments of its set-up, in order), shows
// it modally over showOver and unloads it.  True when it saved something
// (g_strLastAmendedItem says what).
bool frmPasswordControlShow(long& lngPWDIDNo, bool blnControlLocked, const QString& strMode, bool blnFromConfig,
                            long lngCDis1LMis2OPis3RSis4, const QString& strDataParams, forms::Form* showOver);
