#pragma once
// The main screen's dashboard: its graphs and gauges, drawn on the main
// screen's receptor controls (found by name on the form), and their
// drill-downs.
#include <QString>

namespace forms { class Form; }

namespace xavora {

// Draws every dashboard graph and gauge of the open data set on frmIntro.
void LoadDashboard(forms::Form& frmIntro);
// A double-click on one of the dashboard's receptors (by control name).
void DashboardDblClick(forms::Form& frmIntro, const QString& strReceptorName);

} // namespace xavora
