#include "app/main/Dashboard.h"

namespace xavora {

void LoadDashboard(forms::Form&) {}
void DashboardDblClick(forms::Form&, const QString&) {}

} // namespace xavora
