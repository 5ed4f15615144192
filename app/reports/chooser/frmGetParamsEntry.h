#pragma once
// Opening the parameter dialog (frmGetParams) from outside its own files.
// (The conversion's "VAT Tidy Up" question and the password prompt
// Public_Functions::GetSysPwd are kept with the dialog too.)

namespace forms { class Form; }

// Asks for the three fertility parameters over owner and saves those changed
// to a number; the reminders are then marked for regeneration.
void frmGetParamsAskFertilityParameters(forms::Form* owner);
// Asks for the name a user-designed report is saved under ("Advanced
// Reporting", one text of at most 28 characters); false when abandoned.
#include <QString>
bool frmGetParamsAskDesignName(forms::Form* owner, QString& strNameOut);
