#pragma once
// Opening the login screen (frmLogin) from outside its own files.

// True when dates written in the program's short date form read back as the
// same dates.
bool DateSettingTranslatesDates();

namespace xavora {

// Shows the login screen (the run's window until a data set is opened); in
// its maintenance mode it opens the maintenance form by itself.
void ShowLoginForm(bool blnMaintenanceMode = false);

} // namespace xavora
