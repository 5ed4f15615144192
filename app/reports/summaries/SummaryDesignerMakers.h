#pragma once
// The herd fertility and production summaries as the block summary and the
// benchmarking run make them: loaded, given their date, enterprise, progress
// and block-summary flag, ready to run.
#include "app/reports/output/designers/DesignerWindow.h"

#include "platform/vb/Date.h"

#include <memory>

class CShowProgress;

#include <functional>

namespace Xav_Functions_Vorlen {

// How the two summaries are made (by default their designers).
using SummaryMaker =
    std::function<std::shared_ptr<DesignerWindow>(vb::Date, const QString&, CShowProgress*, bool)>;
SummaryMaker& FertilitySummaryMaker();
SummaryMaker& ProductionSummaryMaker();

std::shared_ptr<DesignerWindow> MakeFertilitySummary(vb::Date dtmReportDate, const QString& strEnterprise,
                                                     CShowProgress* progress, bool blnBlockReportingMode);
std::shared_ptr<DesignerWindow> MakeProductionSummary(vb::Date dtmReportDate, const QString& strEnterprise,
                                                      CShowProgress* progress, bool blnBlockReportingMode);

} // namespace Xav_Functions_Vorlen
