#include "app/main/frmIntro.h"

namespace xavora {

void ShowMainScreen() {}

} // namespace xavora
