#include "app/main/frmSchedule.h"

namespace xavora {

void ShowSchedule(forms::Form*) {}

} // namespace xavora
