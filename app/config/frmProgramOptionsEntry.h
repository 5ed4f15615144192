#pragma once
// Opening the options editor (frmProgramOptions) from outside its own files.
#include <QString>

namespace forms { class Form; }

// Loads the editor, opens the page of the option text (the set-up type in
// its first three letters, then the option to focus) and shows it modally
// over showOver, then unloads it.  True when a page was saved
// (g_strLastAmendedItem says which).  A page that closes itself while it
// opens (the nominal-account counts when the Control row is locked
// elsewhere) is not shown and gives False.  An unknown set-up type raises
// 88001 ("Unknown SetUp Type") to the caller with nothing shown.
bool frmProgramOptionsShow(const QString& strOptSet, bool blnPRSetUp, forms::Form* showOver);
