#pragma once
// The client panel's helpers: fitting a caption to a width and saving the
// panel's client details into the data set.
// (Its code is with the main screen, in frmIntro_ClientSave.cpp.)
namespace forms { class Label; }

namespace Xav_Functions {

// Tag (and, unless blnNoToolTip, tool tip) get the caption with "&&" made
// "&"; the caption is then cut, ending "...", until the label fits lngWidth.
void FitLabelCaption(forms::Label& lbl, double lngWidth, bool blnNoToolTip);

// Writes the main screen's client panel into the main-address customer, the
// Control row and the two comment parameters.
void SetDemoClientDetails();

} // namespace Xav_Functions
