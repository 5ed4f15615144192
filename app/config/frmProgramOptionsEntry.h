#pragma once
// Opening the options editor (frmProgramOptions) from outside its own files.
#include <QString>

namespace forms { class Form; }

// Loads the editor, sets it up for the option set strOptSet (its set-up type
// in the first three characters, then the focus key) and shows it modally
// over showOver; unloaded afterwards.  True when something was saved.  An
// unknown set-up type raises 88001 to the caller.
bool frmProgramOptionsShow(const QString& strOptSet, bool blnPRSetUp, forms::Form* showOver);
