#pragma once
// Opening the password and active-modules form (frmPasswordControl) from
// outside its own files.
#include <QString>

namespace forms { class Form; }

// Loads the form, sets it up and, when the set-up succeeds, shows it modally
// over showOver; unloaded either way.  True when it set g_strLastAmendedItem.
bool frmPasswordControlShow(long lngPWDIDNoIn, bool blnControlLockedIn, const QString& strModeIn,
                            bool blnFromConfig, long lngModeNo, const QString& strDataParams, forms::Form* showOver);
