#pragma once
// Going back to the main screen when a screen closes.
#include <QString>

namespace forms {
class Form;
}

namespace Screen_Handling {

// Shows the main screen (frmIntro) when it is hidden and runs its activation
// handling again (deactivated, then activated), with parent discovery off
// meanwhile.  Nothing when the main screen is not loaded.
void ReturnToMainScreen(const QString& closingFormName);
// The same for a screen that is closing and leaves the screen first, so that
// the window system cannot hand the closing screen the activation back (and
// with it the last form's name) while the main screen takes the user on.
void ReturnToMainScreen(forms::Form& closing);

} // namespace Screen_Handling
