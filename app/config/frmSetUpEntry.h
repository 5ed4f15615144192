#pragma once
// Opening the set-up wizard (frmSetUp) from outside its own files.
#include <QString>

namespace forms { class Form; }

// Loads the wizard, prepares it for the main-address customer lngNAID, shows
// it modally over showOver and unloads it.  True when it was committed.
bool frmSetUpShow(long lngNAID, const QString& strUnused2, const QString& strUnused4, bool blnInitialSetUp,
                  forms::Form* showOver);

// Before the main screen of an interactive run: a data set not yet set up
// (Control.CFSetup False, a new copy of the reference data set) opens the
// wizard, until it has been committed once.  Unattended runs never see it.
void frmSetUpOfferOnNewDataSet();
