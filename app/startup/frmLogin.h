#pragma once
// The login screen: the data sets of the program folder, Continue, Exit and
// Maintenance, the program password, and the processing panel a conversion
// reports its progress on.
namespace xavora {

// Shows the login screen (the run's window until a data set is opened).
void ShowLoginForm();

} // namespace xavora
