// The cell-count analysis's drill-down on the report screen: the code of a
// chart point's family and level, the "&Details" tab it opens and the way
// back to the chart it came from.  The views themselves are the screen's
// (frmGenericAniReport_CellCounts.cpp in the analyses).
#include "app/reports/screen/GenericAnimalReportsHelper.h"

#include "app/reports/screen/frmGenericAniReport.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/TabStrip.h"

// Hands the request on to the form, which draws the view; without a form the call does nothing.
void GenericAnimalReportsHelper::FormatSCCView(const QString& strKey, bool blnForce)
{
    if (m_form) m_form->FormatSCCAnalysis(strKey, blnForce);
}

// An empty result means that the point has no drill-down, and SCCPointClicked then stops before it
// changes anything.
QString GenericAnimalReportsHelper::SCCDrillCode(const QString& strView, long lngSeries)
{
    if (strView == QLatin1String("LNIR")) return lngSeries == 1 || lngSeries == 3 ? QStringLiteral("LL1") : QString();
    if (lngSeries < 1 || lngSeries > 3) return QString();
    // Series 2 and 3 share a code: series 3 on "HSCC" gives "HH2", while series 1 gives "HH1".
    const QString number = lngSeries == 1 ? QStringLiteral("1") : QStringLiteral("2");
    if (strView == QLatin1String("HSCC")) return QStringLiteral("HH") + number;
    if (strView == QLatin1String("DPIR")) return QStringLiteral("FF") + number;
    if (strView == QLatin1String("DPNIR")) return QStringLiteral("NN") + number;
    if (strView == QLatin1String("DPCR")) return QStringLiteral("CC") + number;
    return QString();
}

void GenericAnimalReportsHelper::SCCPointClicked(long lngSeries, long lngPoint)
{
    if (!m_blnSCCData || lngPoint < 1) return;
    frmGenericAniReport& f = *m_form;
    const forms::Tab* tab = f.tabRptView->SelectedItem();
    const QString view = tab ? tab->Key() : QString();
    const QString code = SCCDrillCode(view, lngSeries);
    if (code.isEmpty()) return;
    f.m_strDrillDownKind = code;
    f.m_lngParameter1 = lngSeries;
    f.m_lngDrillDownPeriod = lngPoint;
    // The tab and the total line must be kept before the new tab opens, because
    // ReturnFromSCCDrillDown puts both back.
    m_strSCCReturnTab = view;
    m_strSCCTotalLine = f.m_Reports->m_strTotalLine;
    OpenDrillDownTab(QStringLiteral("SCCDRILLDOWN"));
}

// Returns true when there was no drill-down tab to leave, and false once it has closed the tab and
// redrawn the chart itself.
bool GenericAnimalReportsHelper::ReturnFromSCCDrillDown()
{
    if (!m_form || !m_form->m_Reports || m_form->m_Reports->m_strRpt != QLatin1String("HPSCC")) return true;
    frmGenericAniReport& f = *m_form;
    const forms::Tab* tab = f.tabRptView->SelectedItem();
    if (!tab || tab->Key() != QLatin1String("SCCDRILLDOWN")) return true;
    f.m_Reports->m_strTotalLine = m_strSCCTotalLine;
    f.tabRptView->Remove(static_cast<int>(f.TabIndexOf(QStringLiteral("SCCDRILLDOWN"))));
    // The chart's tab may be gone by now, in which case "LNIR" stands in for it.
    const QString back = f.TabIndexOf(m_strSCCReturnTab) >= 0 ? m_strSCCReturnTab : QStringLiteral("LNIR");
    if (forms::Tab* target = f.TabIndexOf(back) >= 0 ? f.tabRptView->Item(back) : nullptr;
        target && f.tabRptView->SelectedItem() != target)
        f.tabRptView->SelectedItem(target);
    // The right tab is selected only from here on, so the forced redraw comes last.
    FormatSCCView(QString(), true);
    return false;
}
