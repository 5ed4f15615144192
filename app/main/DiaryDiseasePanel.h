#pragma once
// The diary's disease panel: one tile per infectious disease of the herd,
// drawn and edited by the shared library's block display.
#include <memory>

class frmSchedule;

namespace Diary {

// Makes the block display of the diary's disease panel (mode 1), loads the
// disease rows and draws their tiles on the form's panel.  panel keeps it.
void CreateDiseasePanel(frmSchedule& frm, std::shared_ptr<void>& panel);

} // namespace Diary
