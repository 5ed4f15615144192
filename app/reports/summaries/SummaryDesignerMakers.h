#pragma once
// The herd fertility and production summaries as the block summary and the
// benchmarking run make them: loaded, given their date, enterprise and
// progress, ready to run.  nullptr while the program has no such summary.
#include "app/reports/summaries/SummaryDesigner.h"

#include <memory>

namespace Xav_Functions_Vorlen {

std::shared_ptr<SummaryDesigner> MakeFertilitySummary(vb::Date dtmReportDate, const QString& strEnterprise,
                                                      CShowProgress* progress);
std::shared_ptr<SummaryDesigner> MakeProductionSummary(vb::Date dtmReportDate, const QString& strEnterprise,
                                                       CShowProgress* progress);

} // namespace Xav_Functions_Vorlen
