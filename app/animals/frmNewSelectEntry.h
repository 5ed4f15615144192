#pragma once
// Opening the action and report launcher (frmNewSelect) from outside its own
// files.
#include <QString>

namespace forms { class Form; }

namespace xavora {

// Loads the launcher, prepares it for the mode (an empty other mode: none)
// and shows it modally over the owner.
void ShowLauncher(forms::Form* owner, const QString& strMode, const QString& strOtherMode, bool blnAllOptions);

} // namespace xavora
