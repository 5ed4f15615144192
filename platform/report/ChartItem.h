#pragma once
// A chart on a report page: a drawn item that paints the chart through the
// chart control's own renderer, so a page, its preview and its PDF show the
// same chart as the screen.
#include "platform/chart/ChartModel.h"
#include "platform/report/Controls.h"

#include <memory>

namespace report {

// Makes the drawn item paint the chart into its rectangle (page units are twips).
void AttachChart(Drawing& item, std::shared_ptr<const chart::ChartModel> model);

} // namespace report
