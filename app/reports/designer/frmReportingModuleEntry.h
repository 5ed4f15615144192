#pragma once
// Opening the user-designed report screen (frmReportingModule) from outside
// its own files.
#include <QString>

namespace forms { class Form; }

// Loads a report designer screen that lives on its own once shown (deleted
// when it is unloaded) and sets it up for the subject ("B", "S" or "CUST")
// and, for a saved report, its name; the caller shows it.
forms::Form* frmReportingModuleOpen(const QString& strTypeIn, const QString& strSavedReportName,
                                    bool blnShowCriteria);
