// The report screen's chart points: a double-click opens the list of the
// animals behind a point on a drill-down tab of its own, a right-click
// offers them to the report-group menu, and "&Return" goes back to the view
// the drill-down was opened from.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/reports/analyses/ReportViewRules.h"
#include "app/reports/screen/GenericAnimalReportsHelper.h"

#include "app/Globals.h"
#include "app/main/ReportGroups.h"
#include "app/ui/API_Calls.h"
#include "app/ui/ulvCombo.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/Beep.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "app/utilities/CodeLists.h"

#include <QApplication>
#include <QCoreApplication>

#include <cmath>

namespace {

using xavora::isOneOf;

// Code of the list's current row, or 0 when the recordset is absent, has no current row or holds
// null there.
long listCode(const std::shared_ptr<jet::ado::Recordset>& rs)
{
    return rs && !rs->EOF_() && !rs->BOF_() ? vb::CLng(vb::Nz(rs->Fields(QStringLiteral("Code")).Value(), 0)) : 0;
}

} // namespace

// Mode 1 opens the drill-down on a tab of its own. That can hide `Frame2` and resize the grid
// holder, so the cross-hair bounds are worked out again afterwards.
void frmGenericAniReport::graReport_DblClick(bool blnSecondChart)
{
    // Both charts leave a chart marked disabled alone.
    if (graReport->Tag() == QLatin1String("DISABLED")) return;
    ChartPointSelected(1, blnSecondChart ? graReport1->Name() : graReport->Name());
    RecalcCrossHairBounds();
}

// The double-click event carries no shift state, so the last one seen is kept for
// ChartPointSelected. A right-click on a point that is accepted stores its own.
void frmGenericAniReport::graReport_KeyDown(int&, int Shift) { m_intShiftState = Shift; }

// Finds the chart part under the pointer, turns away points that have no list of animals to offer,
// and runs ChartPointSelected in mode 2. In the hit, `i1` is the series and `i2` the point.
void frmGenericAniReport::graReport_MouseUp(bool blnSecondChart, int Button, int Shift, double X, double Y)
{
    if (Button != 2) return;
    chart::MSChart* c = blnSecondChart ? graReport1 : graReport;
    int part = 0, i1 = 0, i2 = 0, i3 = 0, i4 = 0;
    c->TwipsToChartPart(std::round(X), std::round(Y), part, i1, i2, i3, i4);
    if (part != chart::VtChPartTypePoint) return;
    const int type = c->Plot().SeriesCollection().Item(i1).SeriesType();
    const bool line = type == chart::VtChSeriesType2dLine || type == chart::VtChSeriesType3dLine;
    const bool bar = type == chart::VtChSeriesType2dBar || type == chart::VtChSeriesType3dBar;
    const QString code = m_Reports->m_strRpt;
    const forms::Tab* tab = tabRptView->SelectedItem();
    const QString key = tab ? tab->Key() : QString();
    const bool origins = code == QLatin1String("HPMA") && isOneOf(key, {"LOCM", "DOCM", "OOCM"});
    if (!blnSecondChart) {
        // Lines on the first chart are passed over, except series 1 on the three origin tabs of
        // "HPMA". On those tabs the bars are passed over instead, and on "MAS" the bar at point 7
        // is refused on both charts.
        if (line && !(origins && i1 == 1)) return;
        if (bar && (origins || (code == QLatin1String("HPMA") && key == QLatin1String("MAS") && i2 == 7))) return;
    } else {
        if (line) return;
        if (bar && code == QLatin1String("HPMA") && key == QLatin1String("MAS") && i2 == 7) return;
    }
    // Mode 2 reads the hit from here, whereas mode 1 asks the chart for its selected part.
    m_intChartPart = {part, i1, i2, i3, i4};
    // This must be cleared first: ChartPointSelected returns at once in mode 2 while a dictionary
    // is held. Afterwards a dictionary means that the drill-down went through, and only then is
    // the menu built.
    m_dicGroupAnimals = nullptr;
    c->SelectPart(part, i1, i2, i3, i4);
    m_intShiftState = Shift;
    ChartPointSelected(2, c->Name());
    if (m_dicGroupAnimals)
        if (forms::Menu* menu = Xav_Functions::Xav_rptGrpSetMenu(m_dicGroupAnimals->Count(), nullptr, m_rsAnimals))
            PopupMenu(menu);
}

// Turns the chosen point into drill-down parameters through `SelectChartPoint`, stores them in
// members, then shows the list. Mode 1 replaces the tabs with a details tab and remembers the way
// back; mode 2 only collects the animals from the grid for the menu.
void frmGenericAniReport::ChartPointSelected(int intMode, const QString& strChartName)
{
    CReports& r = *m_Reports;
    if (intMode == 2 && m_dicGroupAnimals) return;
    // Runs on every return below, the early ones included. `chart` and `mode2` are set only once
    // there is something to undo, because Qt stacks override cursors and each restore has to match
    // one set.
    struct Ending {
        frmGenericAniReport& f;
        chart::MSChart* chart = nullptr;
        bool mode2 = false;
        ~Ending()
        {
            if (chart) chart->MousePointer(0);
            f.unsetCursor();
            if (mode2) QApplication::restoreOverrideCursor();
            f.m_blnDrilling = false;
        }
    } ending{*this};
    if (intMode == 2) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ending.mode2 = true;
        // Pending events are handled while the wait cursor is up, but user input is held back, so
        // another click cannot start a second drill-down here.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    const bool second = strChartName == graReport1->Name();
    if (!second && strChartName != graReport->Name()) return;
    chart::MSChart* c = second ? graReport1 : graReport;
    ending.chart = c;

    int part = 0, series = 0, point = 0, i3 = 0, i4 = 0;
    if (intMode == 2) {
        part = m_intChartPart[0];
        series = m_intChartPart[1];
        point = m_intChartPart[2];
    } else {
        c->GetSelectedPart(part, series, point, i3, i4);
    }
    if (part != chart::VtChPartTypePoint) return;

    const forms::Tab* tab = tabRptView->SelectedItem();
    const QString tabKey = tab ? tab->Key() : QString();
    reportviews::DrillContext ctx;
    ctx.listOrder5 = listCode(m_rsGraphModes2);
    ctx.lMonthStart1 = m_lngMonthStart[1];
    ctx.lMonthStart2 = m_lngMonthStart[2];
    ctx.dicDrillDown = m_dicDrillDown;
    ctx.lngNumberOfSeries = m_lngNumberOfSeries;
    ctx.lngSeriesMin = m_lngSeriesMin;
    if (m_rsEvents && !m_rsEvents->EOF_() && !m_rsEvents->BOF_())
        ctx.analysedFixed = vb::NzStr(m_rsEvents->Fields(QStringLiteral("DSFixed")).Value());
    ctx.scoreScaleMax = m_lngScaleMax;
    ctx.chartSeriesCount = c->ColumnCount();
    ctx.scatterHit = ScatterAnimalsNear(series, point);
    // The shift state counts only when it is exactly 1; Shift held with another key does not.
    // `SelectChartPoint` may ask for a beep whether or not it allows the drill-down.
    const reportviews::DrillValues v =
        reportviews::SelectChartPoint(r.m_strRpt, tabKey, second, series, point, m_intShiftState == 1, ctx);
    if (v.beep) forms::Beep();
    if (!v.drill) return;

    m_blnDrilling = true;
    setCursor(Qt::WaitCursor);
    c->MousePointer(11);
    m_strDrillDownKind = v.strParameter1;
    // A parameter that was not supplied leaves its member at the earlier value, while the kind
    // above is replaced each time.
    if (v.lngParameter1) m_lngParameter1 = *v.lngParameter1;
    if (v.lngParameter2) m_lngDrillDownPeriod = *v.lngParameter2;
    if (v.sngParameter1) m_sngParameter1 = *v.sngParameter1;
    if (v.strParameter2) m_strParameter2 = *v.strParameter2;

    const QString drillKey = reportviews::DrillDownTabKey(r.m_strRpt);
    API_Calls::LockedWindowGuard freeze(intMode == 1 ? this : nullptr);
    // The holder moves to the top and takes over the height of `Frame2`. With 5000 and 600 it
    // becomes 5600 high and the grid 5220.
    if (intMode == 1 && Frame2->Visible()) {
        Frame2->Visible(false);
        fraRptGridHolder->Move(fraRptGridHolder->Left(), 0, fraRptGridHolder->Width(),
                               fraRptGridHolder->Height() + Frame2->Height());
        msgReport->Move(msgReport->Left(), 240, msgReport->Width(), std::max(0.0, fraRptGridHolder->Height() - 380));
    }
    RemoveTotals();
    if (intMode == 1) {
        // ReturnFromDrillDown puts back this total line and this tab number. A number of 0 means
        // that no tab was selected.
        m_strSavedTotalLine = r.m_strTotalLine;
        m_intDrillFromTab = tab ? tab->Index() : 0;
        const bool hidesFilter =
            second ? isOneOf(tabKey, {"SCOREMONTHLY", "SCOREQUARTERLY", "SCORELACTATION", "MAS"})
                   : isOneOf(tabKey, {"SCOREPLOT", "SCOREMONTHLY", "SCOREQUARTERLY", "SCORELACTATION", "CLINICAL",
                                      "SUBCLINICAL", "SCC", "TIMING", "CMAC", "MAS", "LOCM", "DOCM", "OOCM", "LNIR",
                                      "DPIR", "DPCR", "HSCC", "DPNIR", "DATAINTEGRITY", "NEWLAME", "LAMERATES",
                                      "SOUNDRATES", "CHRONICRATES", "CURERATES"});
        if (hidesFilter) fraPembleCriteria->Visible(false);
        if (drillKey.isEmpty()) return;
        long index = 0;
        if (TabIndexOf(drillKey) < 0) tabRptView->Add(0, drillKey, QStringLiteral("&Details"));
        // The details tab is selected before the others go, so the selected tab is never among
        // those removed. The loop runs downwards because a removal shifts the numbers of the tabs
        // after it.
        tabRptView->SelectedItem(tabRptView->Item(drillKey));
        for (int i = tabRptView->Count(); i >= 1; --i)
            if (tabRptView->Item(i)->Key() != drillKey) tabRptView->Remove(i);
        (void)index;
        // The caption doubles as the state: ReturnFromDrillDown goes by it to tell whether a
        // drill-down is open.
        cmdAbandon->Caption(QStringLiteral("&Return"));
    } else {
        // The list is shown before the animals are collected, since they are read from whatever
        // `msgReport` holds at that moment.
        if (!drillKey.isEmpty()) ShowAnalysisTab(drillKey);
        auto animals = std::make_shared<vb::Dictionary>();
        Xav_Functions::Xav_rptGrpGetGridAnimals(*msgReport, *animals, r.m_dicDef.get(), QStringLiteral("ALL"), 0);
        m_dicGroupAnimals = animals;
    }
}

// Gives true when there is no drill-down to leave, either by the button's caption or by the
// report's code, and changes nothing then. Otherwise it rebuilds the tabs and the layout, draws
// the earlier view again and gives false.
bool frmGenericAniReport::ReturnFromDrillDown()
{
    CReports& r = *m_Reports;
    const QString code = r.m_strRpt;
    if (cmdAbandon->Caption() != QLatin1String("&Return")) return true;
    if (!reportviews::ReturnsFromDrillDown(code)) return true;

    setCursor(Qt::WaitCursor);
    msgReport->view()->setCursor(Qt::WaitCursor);
    struct Ending {
        frmGenericAniReport& f;
        ~Ending()
        {
            f.msgReport->view()->unsetCursor();
            f.unsetCursor();
        }
    } ending{*this};
    API_Calls::LockedWindowGuard freeze(this);
    r.m_strTotalLine = m_strSavedTotalLine;
    // The flag is up only while the tabs are rebuilt, which marks that rebuild as a return from a
    // drill-down.
    m_blnReturningFromDrillDown = true;
    BuildReportTabs();
    m_blnReturningFromDrillDown = false;
    // Opening the drill-down removed the other tabs, so the old number is valid only after the
    // rebuild. A number of 0, or one past the end, leaves the selection as BuildReportTabs made
    // it.
    if (m_intDrillFromTab >= 1 && m_intDrillFromTab <= tabRptView->Count())
        tabRptView->SelectedItem(tabRptView->Item(static_cast<int>(m_intDrillFromTab)));
    const bool herdHealth = isOneOf(code, {"HHA", "LCSR", "STM"});
    if (herdHealth) {
        // The herd health reports leave the filter frame's visibility as it is. A kind in this
        // list is cleared; for another kind there is a beep and it is kept.
        if (isOneOf(m_strDrillDownKind, {"I", "TL", "PL", "M", "B", "Q", "G"})) m_strDrillDownKind.clear();
        else forms::Beep();
    } else {
        fraPembleCriteria->Visible(true);
    }
    // The filter frame at the holder's left, the charts and list under it.
    fraPembleCriteria->Left(0);
    // The holder gets what is left under the filter frame. With a criteria height of 8000 and a
    // filter frame at 100 that is 900 high, it is 7000 high and the chart 6680; a grid at 240
    // becomes 6620. The limit at 0 keeps a small window from giving negative heights.
    fraRptGridHolder->Move(fraRptGridHolder->Left(), fraPembleCriteria->Top() + fraPembleCriteria->Height(),
                           fraRptGridHolder->Width(),
                           std::max(0.0, fraRptCriteria->Height() - fraPembleCriteria->Top() - fraPembleCriteria->Height()));
    graReport->Height(std::max(0.0, fraRptGridHolder->Height() - 320));
    msgReport->Height(std::max(0.0, fraRptGridHolder->Height() - 2 * msgReport->Top() + 100));

    const forms::Tab* tab = tabRptView->SelectedItem();
    const QString shownKey = tab ? tab->Key() : QString();
    if (herdHealth) {
        // The three views drawn through `m_ReportsHelper` are drawn only if the helper exists and
        // its data flag for that view is set.
        if (m_ReportsHelper && m_ReportsHelper->m_blnHerdHealthData) m_ReportsHelper->FormatHerdHealthView(shownKey, true);
    } else if (code == QLatin1String("FTSH") || code == QLatin1String("SVPF")) {
        DrawServiceView(QString(), true);
    } else if (code == QLatin1String("HPMA") || code == QLatin1String("MACON")) {
        if (m_ReportsHelper && m_ReportsHelper->m_blnMastitisData) m_ReportsHelper->FormatMastitisView(QString(), true);
    } else if (code == QLatin1String("HPSCC")) {
        FormatSCCAnalysis(QString(), true);
    } else if (code == QLatin1String("CALM")) {
        r.FormatCalvingMonitor(m_varAnalysisCells, m_dtmGraphDates, m_lngParameter1, m_lngDrillDownPeriod,
                               m_strDrillDownKind, QString(), true);
    } else if (code == QLatin1String("MBCS") || code == QLatin1String("HLMOB")) {
        DrawScoreView(QString(), true, false);
    } else if (code == QLatin1String("FTCO")) {
        if (m_ReportsHelper && m_ReportsHelper->m_blnConceptionData) m_ReportsHelper->FormatConceptionView(shownKey, true);
    } else if (code == QLatin1String("FTPR")) {
        DrawPregnancyRateView(QString(), true, false);
    } else if (code == QLatin1String("MMP")) {
        DrawMilkView(QString(), true, false);
    }
    // "FTSU" and "MOLA": the tab selected again has drawn the view.
    cmdAbandon->Caption(QStringLiteral("&Exit"));
    // With the caption back at "&Exit", a further call takes the first return above and gives
    // true.
    return false;
}
