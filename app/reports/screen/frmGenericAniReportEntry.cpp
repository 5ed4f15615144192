/*
 * Makes report screens on the heap, ties their lifetime to their own unloading, and hands back one
 * that is loaded and set up. Both open functions keep the same order: hook Unload, load, set up,
 * then ask Loaded(), since a screen may unload itself on the way. The show function builds on the
 * plain open and puts the two callbacks around a modeless Show.
 */
#include "app/reports/screen/frmGenericAniReportEntry.h"

#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/output/designers/ReportDesigner.h"

#include <QObject>

namespace {

void setUp(frmGenericAniReport& report, const frmGenericAniReportArgs& a)
{
    // The arguments go by position, and neighbours such as the five criteria share a type, so a
    // swapped pair would still compile.
    report.frmGenericAniReportSetUpParams(
        a.strRptIn, a.strLSTypeIn, a.dtmDateFromIn, a.dtmDateTo, a.strEarTagIn, a.vntUseDateVal, a.lngDryStartIn,
        a.lngDryEndIn, a.strBCMSFileNameIn, a.ertReconciliationTypeIn, a.strExtraIn, a.blnExtraIn,
        a.blnShowReportCriteriaIn, a.strCriteria1In, a.strCriteria2In, a.strCriteria3In, a.strCriteria4In,
        a.strCriteria5In, a.strRptTitleIn, a.strTabRequiredIn, a.rptActiveReportIn);
}

} // namespace

forms::Form* frmGenericAniReportOpen(const frmGenericAniReportArgs& args)
{
    auto* report = new frmGenericAniReport;
    // The hook goes on before Load, so an unload during loading or set-up also frees the screen.
    // The earlier handler runs first and may set Cancel; then nothing is deleted.
    auto previous = report->Unload;
    report->Unload = [report, previous](int& Cancel) {
        if (previous) previous(Cancel);
        if (!Cancel) report->deleteLater();
    };
    forms::Load(*report);
    setUp(*report, args);
    if (!report->Loaded()) return nullptr;
    return report;
}

forms::Form* frmGenericAniReportOpenSummary(const frmGenericAniReportArgs& a, std::shared_ptr<forms::Form> designer,
                                            report::Report* rpt)
{
    auto* report = new frmGenericAniReport;
    auto previous = report->Unload;
    report->Unload = [report, previous](int& Cancel) {
        if (previous) previous(Cancel);
        if (!Cancel) report->deleteLater();
    };
    // The designer goes with the screen that shows its report, after the
    // screen's viewer.
    QObject::connect(report, &QObject::destroyed, [designer] { (void)designer; });
    forms::Load(*report);
    // The viewer takes the designer's own tools, its export and e-mail.
    if (auto* d = dynamic_cast<ReportDesigner*>(designer.get())) report->m_summaryDesignerTools = d->Preview();
    // rpt takes the last place, so a.rptActiveReportIn is ignored here. The designer's tools are
    // assigned first, to be there when the set-up receives the report.
    report->frmGenericAniReportSetUpParams(
        a.strRptIn, a.strLSTypeIn, a.dtmDateFromIn, a.dtmDateTo, a.strEarTagIn, a.vntUseDateVal, a.lngDryStartIn,
        a.lngDryEndIn, a.strBCMSFileNameIn, a.ertReconciliationTypeIn, a.strExtraIn, a.blnExtraIn,
        a.blnShowReportCriteriaIn, a.strCriteria1In, a.strCriteria2In, a.strCriteria3In, a.strCriteria4In,
        a.strCriteria5In, a.strRptTitleIn, a.strTabRequiredIn, rpt);
    if (!report->Loaded()) return nullptr;
    return report;
}

bool frmGenericAniReportShow(const frmGenericAniReportArgs& args, const std::function<void()>& beforeShow,
                             const std::function<void()>& afterShow)
{
    // Shown modeless, the screen outlives this call: it is made as the
    // chooser makes it and goes when it is unloaded.
    forms::Form* report = frmGenericAniReportOpen(args);
    // Neither callback runs when there is nothing to show.
    if (!report) return false;
    if (beforeShow) beforeShow();
    report->Show(forms::vbModeless);
    if (afterShow) afterShow();
    return true;
}

std::shared_ptr<jet::ado::Recordset> frmGenericAniReportNumberBandChoices(long lngFrom)
{
    return frmGenericAniReport::MakeNumberBandChoicesRS(lngFrom);
}
