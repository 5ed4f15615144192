#include "app/startup/frmLogin.h"

namespace xavora {

void ShowLoginForm() {}

} // namespace xavora
