#pragma once
// Going back to the main screen when a screen closes.
#include <QString>

namespace Screen_Handling {

// Shows the main screen (frmIntro) when it is hidden and runs its activation
// handling again (deactivated, then activated), with parent discovery off
// meanwhile.  Nothing when the main screen is not loaded.
void ReturnToMainScreen(const QString& closingFormName);

} // namespace Screen_Handling
