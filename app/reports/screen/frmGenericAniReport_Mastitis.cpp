// The report screen's side of the herd mastitis analysis and the mastitis
// contribution analysis: their tabs drawn from the data of the last run, a
// click on a chart turned into the case lines behind it on a "&Details" tab,
// the way back from there, and the ages in days or months.
#include "app/reports/screen/GenericAnimalReportsHelper.h"

#include "app/reports/screen/frmGenericAniReport.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/Beep.h"
#include "platform/forms/TabStrip.h"

namespace {

// A chart click travels from MastitisPointClicked through MastitisDrillDown, which turns view,
// series and point into a kind code, to the form's drill-down fields, which FormatMastitisView
// later hands to the report object. ShowMastitisData has to run first: it sets the flag without
// which clicks are ignored. Opening the details saves the report's total line and the tab clicked
// on, and ReturnFromDrillDown puts both back. HPMA and MACON share this path but have their own
// tab keys, first views and formatting calls.
bool isMastitis(const QString& code) { return code == QLatin1String("HPMA") || code == QLatin1String("MACON"); }

QString drillKey(const QString& code)
{
    return code == QLatin1String("HPMA") ? QStringLiteral("MADRILLDOWN") : QStringLiteral("MACONDRILLDOWN");
}

QString firstView(const QString& code)
{
    return code == QLatin1String("HPMA") ? QStringLiteral("CMAC") : QStringLiteral("CLINICAL");
}

// Series count from 1, so series 2 of the four origins gives "DR". A series outside the list gives
// an empty string, which leaves the caller's kind as its bare prefix.
QString levelOf(std::initializer_list<const char*> levels, long series)
{
    if (series < 1 || series > static_cast<long>(levels.size())) return QString();
    return QString::fromLatin1(*(levels.begin() + (series - 1)));
}

} // namespace

void GenericAnimalReportsHelper::ShowMastitisData()
{
    if (!m_form || !m_form->m_Reports || !isMastitis(m_form->m_Reports->m_strRpt)) return;
    m_blnMastitisData = true;
    const forms::Tab* tab = m_form->tabRptView->SelectedItem();
    // With no tab or the criteria tab in front there is no view to draw, so the report's first
    // view is selected if its tab exists and its key is passed explicitly. Otherwise the selected
    // tab stays and the key is left empty.
    if (!tab || tab->Key() == QLatin1String("CRITERIA")) {
        const QString first = firstView(m_form->m_Reports->m_strRpt);
        if (m_form->TabIndexOf(first) >= 0) m_form->tabRptView->SelectedItem(m_form->tabRptView->Item(first));
        FormatMastitisView(first, true);
        return;
    }
    FormatMastitisView(QString(), true);
}

// Callers must have checked m_form and its m_Reports, as both are dereferenced here untested. A
// report code other than the two draws nothing.
void GenericAnimalReportsHelper::FormatMastitisView(const QString& strKey, bool blnForce)
{
    frmGenericAniReport& f = *m_form;
    CReports& r = *f.m_Reports;
    // Created once and then kept, so later calls pass the same dictionary.
    if (!f.m_dicReportData) f.m_dicReportData = std::make_shared<vb::Dictionary>();
    if (r.m_strRpt == QLatin1String("HPMA")) {
        r.FormatMastitisAnalysis(m_blnMastitisNoRecordings, f.m_lngParameter1, f.m_lngDrillDownPeriod,
                                 f.m_strDrillDownKind, f.m_dicReportData, f.m_varAnalysisCells,
                                 f.m_varAnalysisCells2, f.m_varAnalysisCells3, f.m_varAnalysisCells4,
                                 f.m_varAnalysisCells5, f.m_varAnalysisCells6, f.m_varAnalysisCells7,
                                 f.m_varAnalysisCells8, strKey, blnForce);
    } else if (r.m_strRpt == QLatin1String("MACON")) {
        r.FormatMastitisContribution(f.m_lngParameter1, f.m_lngDrillDownPeriod, f.m_strDrillDownKind,
                                     f.m_dicReportData, f.m_varAnalysisCells, strKey, blnForce);
    }
}

// Returns true when the click has details to open. The kind is cleared first, so a refused click
// leaves it empty; a point below 1 also leaves the two output numbers untouched.
bool GenericAnimalReportsHelper::MastitisDrillDown(const QString& strCode, const QString& strView,
                                                   bool blnSecondChart, long lngSeries, long lngPoint, int intFlags,
                                                   QString& strKind, long& lngSeriesOut, long& lngPointOut)
{
    strKind.clear();
    if (lngPoint < 1) return false;
    // Flag 1 replaces the series by -1. The MACON branch tests this replaced value, so such a
    // click keeps the single letter there, while the HPMA branch goes by the series as clicked.
    lngSeriesOut = intFlags == 1 ? -1 : lngSeries;
    lngPointOut = lngPoint;
    const std::initializer_list<const char*> origins{"D1", "DR", "L1", "LR"};
    if (strCode == QLatin1String("HPMA")) {
        if (strView == QLatin1String("CMAC")) {
            // Series 3 gives "CL1"; a series beyond 4 gives plain "C".
            strKind = QStringLiteral("C") + levelOf(origins, lngSeries);
        } else if (strView == QLatin1String("DOCM") || strView == QLatin1String("LOCM") ||
                   strView == QLatin1String("OOCM")) {
            // The rate line alone: the first cases of the chart's origins.
            if (lngSeries != 1) return false;
            strKind = strView == QLatin1String("DOCM")   ? QStringLiteral("DD1")
                      : strView == QLatin1String("LOCM") ? QStringLiteral("LL1")
                                                         : QStringLiteral("OL1D1");
        } else if (strView == QLatin1String("MAS")) {
            // Six rolling periods; the reference bar opens nothing.
            if (lngPoint > 6) return false;
            // Series 2 of the second chart gives "VDR", series 3 of the first chart gives "SSE".
            strKind = blnSecondChart ? QStringLiteral("V") + levelOf(origins, lngSeries)
                                     : QStringLiteral("S") + levelOf({"MI", "MO", "SE", "TO", "UN"}, lngSeries);
        } else {
            return false;
        }
        return true;
    }
    if (strCode == QLatin1String("MACON")) {
        if (strView == QLatin1String("CLINICAL")) strKind = QStringLiteral("C");
        else if (strView == QLatin1String("SUBCLINICAL")) strKind = QStringLiteral("S");
        else if (strView == QLatin1String("SCC")) strKind = QStringLiteral("L");
        else return false;
        // The row follows the view and the column the series: series 2 on SUBCLINICAL takes row 1,
        // column 1, "LO", making "SLO". Other series are still accepted, with the letter alone.
        if (lngSeriesOut == 1 || lngSeriesOut == 2) {
            static const char* const kLevels[3][2] = {{"D1", "L1"}, {"DO", "LO"}, {"LL", "CL"}};
            const int k = strKind == QLatin1String("C") ? 0 : strKind == QLatin1String("S") ? 1 : 2;
            strKind += QString::fromLatin1(kLevels[k][lngSeriesOut - 1]);
        }
        return true;
    }
    return false;
}

void GenericAnimalReportsHelper::MastitisPointClicked(bool blnSecondChart, long lngSeries, long lngPoint,
                                                      int intFlags)
{
    if (!m_form || !m_form->m_Reports || !m_blnMastitisData) return;
    frmGenericAniReport& f = *m_form;
    const QString code = f.m_Reports->m_strRpt;
    if (!isMastitis(code)) return;
    const forms::Tab* tab = f.tabRptView->SelectedItem();
    const QString view = tab ? tab->Key() : QString();
    QString kind;
    long series = 0, point = 0;
    if (!MastitisDrillDown(code, view, blnSecondChart, lngSeries, lngPoint, intFlags, kind, series, point)) {
        // Only MACON beeps at a click without details, and only if a point was hit.
        if (code == QLatin1String("MACON") && lngPoint >= 1) forms::Beep();
        return;
    }
    // Stored before the tab opens, because FormatMastitisView reads the selection from these
    // fields.
    f.m_strDrillDownKind = kind;
    f.m_lngParameter1 = series;
    f.m_lngDrillDownPeriod = point;
    if (view != drillKey(code)) m_strMastitisReturnTab = view;
    m_strMastitisTotalLine = f.m_Reports->m_strTotalLine;
    OpenDrillDownTab(drillKey(code));
}

// Returns true when no details tab is in front and nothing was done, false when the details were
// closed and the earlier view drawn again.
bool GenericAnimalReportsHelper::ReturnFromDrillDown()
{
    if (!m_form || !m_form->m_Reports) return true;
    frmGenericAniReport& f = *m_form;
    const QString code = f.m_Reports->m_strRpt;
    const forms::Tab* tab = f.tabRptView->SelectedItem();
    if (!isMastitis(code) || !tab || tab->Key() != drillKey(code)) return true;
    f.m_Reports->m_strTotalLine = m_strMastitisTotalLine;
    f.tabRptView->Remove(static_cast<int>(f.TabIndexOf(drillKey(code))));
    // The remembered tab may no longer exist; the report's first view then takes its place, and if
    // that is absent too the selection is left alone.
    const QString back = f.TabIndexOf(m_strMastitisReturnTab) >= 0 ? m_strMastitisReturnTab : firstView(code);
    forms::Tab* target = f.TabIndexOf(back) >= 0 ? f.tabRptView->Item(back) : nullptr;
    if (target && f.tabRptView->SelectedItem() != target) f.tabRptView->SelectedItem(target);
    FormatMastitisView(QString(), true);
    return false;
}

// Only the MACON details tab is laid out again; other views are left as they are.
void GenericAnimalReportsHelper::DaysViewChanged()
{
    if (!m_form || !m_form->m_Reports || m_form->m_Reports->m_strRpt != QLatin1String("MACON")) return;
    const forms::Tab* tab = m_form->tabRptView->SelectedItem();
    if (tab && tab->Key() == QLatin1String("MACONDRILLDOWN") && m_blnMastitisData)
        m_form->m_Reports->FormatMastitisContribution2();
}
