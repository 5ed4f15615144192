#pragma once
// The diary's disease panel: one tile per infectious disease of the herd,
// drawn and edited by the shared library's block display; a double-click on a
// tile opens the disease status dialog.
#include <QString>

#include <memory>

class clsBlockDisplay;
class frmSchedule;

namespace Diary {

// Makes the block display of the diary's disease panel (mode 1), loads the
// disease rows and draws their tiles on the form's panel.
std::shared_ptr<clsBlockDisplay> CreateDiseasePanel(frmSchedule& frm);

// Opens the disease of that code in the status dialog and draws the tiles
// again; True when the user saved or cleared.  A "Reporting Only" user is
// told so and nothing opens.
bool EditDisease(frmSchedule& frm, clsBlockDisplay& panel, const QString& strInfCode);

} // namespace Diary
