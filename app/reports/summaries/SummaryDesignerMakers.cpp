#include "app/reports/summaries/SummaryDesignerMakers.h"

namespace Xav_Functions_Vorlen {

// The fertility and production summary designers are not in the program
// yet: a block summary and a benchmarking run go on without their pages and
// figures.
std::shared_ptr<SummaryDesigner> MakeFertilitySummary(vb::Date, const QString&, CShowProgress*) { return nullptr; }

std::shared_ptr<SummaryDesigner> MakeProductionSummary(vb::Date, const QString&, CShowProgress*) { return nullptr; }

} // namespace Xav_Functions_Vorlen
