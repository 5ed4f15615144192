// The report screen's chart period buttons: "&<<" and ">&>" move the window
// of periods a chart shows back or on, within the limits of its view.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/reports/analyses/ReportViewRules.h"
#include "app/reports/screen/GenericAnimalReportsHelper.h"

#include "libs/animals/reports/CReports.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TabStrip.h"

void frmGenericAniReport::cmdGraphBack_Click() { StepChartPeriod(true); }
void frmGenericAniReport::cmdGraphForward_Click() { StepChartPeriod(false); }

// StepChartPeriod of the view rules decides whether the tab has a movable window, which drawing
// has to follow and which buttons remain usable; this method carries that out.
void frmGenericAniReport::StepChartPeriod(bool blnBack)
{
    const forms::Tab* tab = tabRptView->SelectedItem();
    if (!tab || !m_Reports) return;
    const QString key = tab->Key();
    // Without a loaded dictionary the step is worked out for 0 occasions.
    const long occasions = m_dicReportData1 ? m_dicReportData1->Count() : 0;
    const reportviews::PeriodStep step =
        reportviews::StepChartPeriod(key, blnBack, m_lngMonthStart[1], m_lngMonthStart[2], occasions);
    // On a tab without period stepping both buttons keep their state.
    if (!step.handled) return;
    switch (step.redraw) {
    case reportviews::PeriodRedraw::HerdHealth:
        // The helper redraws only once its data for this analysis is loaded; the same holds for
        // conception below.
        if (m_ReportsHelper && m_ReportsHelper->m_blnHerdHealthData) m_ReportsHelper->FormatHerdHealthView(key, true);
        break;
    case reportviews::PeriodRedraw::Score: DrawScoreView(QString(), true, false); break;
    case reportviews::PeriodRedraw::Service: DrawServiceView(QString(), true); break;
    case reportviews::PeriodRedraw::Conception:
        if (m_ReportsHelper && m_ReportsHelper->m_blnConceptionData) m_ReportsHelper->FormatConceptionView(key, true);
        break;
    case reportviews::PeriodRedraw::Mobility: DrawMobilityView(QString(), true); break;
    case reportviews::PeriodRedraw::None: break;
    }
    // Set after the redraw from the step's result, so the buttons match the limits of the new
    // window.
    cmdGraphForward->Enabled(step.forwardEnabled);
    cmdGraphBack->Enabled(step.backEnabled);
}
