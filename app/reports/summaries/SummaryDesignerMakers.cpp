/*
 * Builds the two summary designers through replaceable factories. Each Make function calls the
 * std::function held by its accessor, which starts out as makeSummary for that designer type. The
 * accessors return references to function-local statics, so assigning through one changes what
 * later Make calls produce for the rest of the process.
 */
#include "app/reports/summaries/SummaryDesignerMakers.h"

#include "app/reports/summaries/rptFertilitySummary.h"
#include "app/reports/summaries/rptProductionSummary.h"

namespace Xav_Functions_Vorlen {

namespace {

// A summary designer of the given kind, set up for the run.
template <class Summary>
std::shared_ptr<DesignerWindow> makeSummary(vb::Date dtmReportDate, const QString& strEnterprise,
                                            CShowProgress* progress, bool blnBlockReportingMode)
{
    auto rpt = std::make_shared<Summary>();
    rpt->ReportDate(dtmReportDate);
    rpt->ThisEnterprise(strEnterprise);
    rpt->PrgBarClass(progress);
    rpt->BlockReportingMode(blnBlockReportingMode);
    return rpt;
}

} // namespace

SummaryMaker& FertilitySummaryMaker()
{
    static SummaryMaker maker = makeSummary<rptFertilitySummary>;
    return maker;
}

SummaryMaker& ProductionSummaryMaker()
{
    // Held apart from the fertility maker, so replacing one leaves the other as it was.
    static SummaryMaker maker = makeSummary<rptProductionSummary>;
    return maker;
}

std::shared_ptr<DesignerWindow> MakeFertilitySummary(vb::Date dtmReportDate, const QString& strEnterprise,
                                                     CShowProgress* progress, bool blnBlockReportingMode)
{
    // An emptied maker yields a null pointer, which callers must expect; calling an empty
    // std::function would throw std::bad_function_call instead.
    return FertilitySummaryMaker() ? FertilitySummaryMaker()(dtmReportDate, strEnterprise, progress, blnBlockReportingMode)
                                   : nullptr;
}

std::shared_ptr<DesignerWindow> MakeProductionSummary(vb::Date dtmReportDate, const QString& strEnterprise,
                                                      CShowProgress* progress, bool blnBlockReportingMode)
{
    return ProductionSummaryMaker()
               ? ProductionSummaryMaker()(dtmReportDate, strEnterprise, progress, blnBlockReportingMode)
               : nullptr;
}

} // namespace Xav_Functions_Vorlen
