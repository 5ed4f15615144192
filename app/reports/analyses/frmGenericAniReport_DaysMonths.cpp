// The report screen's days and months: F6 shows ages and intervals in the
// other unit, and every activation applies the unit chosen elsewhere, laying
// the current report out again without reloading it.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/reports/analyses/ReportViewRules.h"
#include "app/reports/screen/GenericAnimalReportsHelper.h"

#include "app/Globals.h"
#include "app/ui/API_Calls.h"
#include "app/ui/ulvGrid.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"

namespace {

QString selectedKey(const forms::TabStrip* strip)
{
    const forms::Tab* tab = strip ? strip->SelectedItem() : nullptr;
    return tab ? tab->Key() : QString();
}

} // namespace

void frmGenericAniReport::SwitchAH(bool& blnKeep)
{
    auto& g = *xavora::g;
    if (!m_Reports) return;
    // The hourglass and the frozen drawing are put back however this ends;
    // a window frozen by someone else stays frozen.
    setCursor(Qt::WaitCursor);
    struct Ending {
        frmGenericAniReport& f;
        ~Ending() { f.unsetCursor(); }
    } ending{*this};
    API_Calls::LockedWindowGuard freeze(this);

    if (!blnKeep) g.g_blnDaysView = !g.g_blnDaysView;
    if (m_strLastTabKey == QLatin1String("CRITERIA"))
        lblAgeUnit->Caption(g.g_blnDaysView ? QStringLiteral("(Days)") : QStringLiteral("(Months)"));
    const long row = msgReport->Row();
    const long top = msgReport->TopRow();

    CReports& r = *m_Reports;
    const QString key = selectedKey(tabRptView);
    // A report not laid out yet has nothing to lay out again.
    auto relayout = reportviews::RelayoutForDays(r.m_strRpt);
    if (!m_blnReportLoaded && (relayout == reportviews::DaysRelayout::VetsActionList ||
                               relayout == reportviews::DaysRelayout::EventList))
        relayout = reportviews::DaysRelayout::Nothing;
    switch (relayout) {
    case reportviews::DaysRelayout::VetsActionList: r.FormatVetsActionList2(); break;
    case reportviews::DaysRelayout::EventList: RelayEventListForDays(); break;
    case reportviews::DaysRelayout::HerdHealth:
        if (m_ReportsHelper && m_ReportsHelper->m_blnHerdHealthData) r.FormatHerdHealthAnalysis2();
        break;
    case reportviews::DaysRelayout::ServiceDrillDown:
        if (key == QLatin1String("FTSHDRILLDOWN") || key == QLatin1String("SVPFDRILLDOWN"))
            SetServiceDrillDownAgeColumns(true);
        break;
    case reportviews::DaysRelayout::ScoreDetail:
        if (key == QLatin1String("SCOREDETAIL")) SetScoreDetailAgeColumns(true);
        break;
    case reportviews::DaysRelayout::MastitisContribution:
        if (m_ReportsHelper) m_ReportsHelper->DaysViewChanged();
        break;
    case reportviews::DaysRelayout::BeefPerformance:
        if (m_blnReportLoaded) ReshowBeefPerformanceAges();
        break;
    case reportviews::DaysRelayout::HealthLists:
        if (m_blnReportLoaded) ReshowHealthReportAges();
        break;
    case reportviews::DaysRelayout::Nothing:
    case reportviews::DaysRelayout::Unknown:
        // A code that lays nothing out again keeps its report as it is.
        break;
    }
    if (msgReport->Rows() > msgReport->FixedRows() && m_blnReportLoaded && msgReport->Visible()) {
        msgReport->TopRow(top);
        msgReport->Row(row);
        ulvmsgReport->ResetHighlight();
    }
}

namespace {

void swapAgeColumns(frmGenericAniReport& f, bool blnRedraw)
{
    forms::FlexGrid& grid = *f.msgReport;
    const bool days = xavora::g->g_blnDaysView;
    if (blnRedraw) grid.Redraw(false);
    const long ageM = f.ColOf(QStringLiteral("AgeM"));
    const long ageD = f.ColOf(QStringLiteral("AgeD"));
    if (ageM > 0 || ageD > 0) {
        grid.ColWidth(ageM, days ? 0 : 700);
        grid.ColWidth(ageD, days ? 700 : 0);
    }
    if (blnRedraw) grid.Redraw(true);
}

} // namespace

void frmGenericAniReport::SetScoreDetailAgeColumns(bool blnRedraw) { swapAgeColumns(*this, blnRedraw); }

void frmGenericAniReport::SetServiceDrillDownAgeColumns(bool blnRedraw)
{
    const QString key = selectedKey(tabRptView);
    if (key != QLatin1String("FTSHDRILLDOWN") && key != QLatin1String("SVPFDRILLDOWN")) return;
    swapAgeColumns(*this, blnRedraw);
}
