#include "app/reports/summaries/SummaryDesignerMakers.h"

#include "app/reports/summaries/rptFertilitySummary.h"
#include "app/reports/summaries/rptProductionSummary.h"

namespace Xav_Functions_Vorlen {

namespace {

std::shared_ptr<DesignerWindow> fertilitySummary(vb::Date dtmReportDate, const QString& strEnterprise,
                                                     CShowProgress* progress, bool blnBlockReportingMode)
{
    auto rpt = std::make_shared<rptFertilitySummary>();
    rpt->ReportDate(dtmReportDate);
    rpt->ThisEnterprise(strEnterprise);
    rpt->PrgBarClass(progress);
    rpt->BlockReportingMode(blnBlockReportingMode);
    return rpt;
}

std::shared_ptr<DesignerWindow> productionSummary(vb::Date dtmReportDate, const QString& strEnterprise,
                                                      CShowProgress* progress, bool blnBlockReportingMode)
{
    auto rpt = std::make_shared<rptProductionSummary>();
    rpt->ReportDate(dtmReportDate);
    rpt->ThisEnterprise(strEnterprise);
    rpt->PrgBarClass(progress);
    rpt->BlockReportingMode(blnBlockReportingMode);
    return rpt;
}

} // namespace

SummaryMaker& FertilitySummaryMaker()
{
    static SummaryMaker maker = fertilitySummary;
    return maker;
}

SummaryMaker& ProductionSummaryMaker()
{
    static SummaryMaker maker = productionSummary;
    return maker;
}

std::shared_ptr<DesignerWindow> MakeFertilitySummary(vb::Date dtmReportDate, const QString& strEnterprise,
                                                     CShowProgress* progress, bool blnBlockReportingMode)
{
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
