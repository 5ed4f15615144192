/*
 * Releases whatever panel the caller holds and leaves the pointer empty.
 */
#include "app/main/DiaryDiseasePanel.h"

#include "app/main/frmSchedule.h"

namespace Diary {

void CreateDiseasePanel(frmSchedule&, std::shared_ptr<void>& panel)
{
    panel.reset();
}

} // namespace Diary
