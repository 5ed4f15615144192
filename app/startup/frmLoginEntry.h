#pragma once
// Opening the login screen (frmLogin) from outside its own files.

// True when dates written in the program's short date form read back as the
// same dates.
bool DateSettingTranslatesDates();

namespace xavora {

// Shows the login screen (the run's window until a data set is opened); in
// its maintenance mode it opens the maintenance form by itself.
void ShowLoginForm(bool blnMaintenanceMode = false);

// Checks the data-set list's seal (the vet program's list): sets
// g.g_bIsFileDataValid, so that the list read and written from then on is
// the list itself when it is sound and the temporary list when its seal
// fails.  Until it has run every registration goes to the temporary list.
void CheckDataSetListSeal();

} // namespace xavora
