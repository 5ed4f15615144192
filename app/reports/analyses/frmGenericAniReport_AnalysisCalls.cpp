// The report screen's view handlers put on its controls, the analyses of the
// screen's other areas reached by name, and the in-place re-drawing of an
// analysis when one of its filter choices changes.
#include "app/reports/screen/frmGenericAniReport.h"

#include "app/reports/analyses/ReportViewRules.h"
#include "app/reports/screen/GenericAnimalReportsHelper.h"

#include "app/Globals.h"
#include "app/reports/analyses/ChartHover.h"
#include "app/reports/analyses/clsGraphCrosshairs.h"
#include "app/ui/API_Calls.h"
#include "app/ui/ulvCombo.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/TabStrip.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "app/utilities/CodeLists.h"

namespace {

// Runs extra after what the event already does.
template <class... A>
void chainAfter(std::function<void(A...)>& slot, std::function<void(A...)> extra)
{
    // The old handler is copied into the new one before the slot is overwritten, and may be empty.
    // Each call adds another layer, so chaining the same extra twice would run it twice.
    slot = [before = slot, extra = std::move(extra)](A... a) {
        if (before) before(a...);
        extra(a...);
    };
}

using xavora::isOneOf;

} // namespace

// Wires the controls to the views. Back, forward, toggle, double click, key and mouse-up handlers
// are assigned outright and replace what was there, while focus, change and the remaining click
// handlers are chained behind the existing ones. The chained ones pile up, so this should run once
// for a screen, after its controls exist.
void frmGenericAniReport::AttachViewHandlers()
{
    MakeCrosshairs();
    cmdGraphBack->Click = [this] { RunGuarded(QStringLiteral("cmdGraphBack_Click"), [this] { cmdGraphBack_Click(); }); };
    cmdGraphForward->Click = [this] {
        RunGuarded(QStringLiteral("cmdGraphForward_Click"), [this] { cmdGraphForward_Click(); });
    };
    cmdMastitisToggle->Click = [this] {
        RunGuarded(QStringLiteral("cmdMastitisToggle_Click"), [this] { cmdMastitisToggle_Click(); });
    };
    for (chart::MSChart* c : {graReport, graReport1}) {
        // Captured by value, the flag lets one handler serve both charts and still know which one
        // raised the event.
        const bool second = c == graReport1;
        c->DblClick = [this, second] {
            RunGuarded(QStringLiteral("graReport_DblClick"), [this, second] { graReport_DblClick(second); });
        };
        // KeyCode is passed on by reference, so the handler can change the key the caller sees.
        c->KeyDown = [this](int& KeyCode, int Shift) { graReport_KeyDown(KeyCode, Shift); };
        c->MouseUp = [this, second](int Button, int Shift, double X, double Y) {
            RunGuarded(QStringLiteral("graReport_MouseUp"),
                       [=, this] { graReport_MouseUp(second, Button, Shift, X, Y); });
        };
        // The chart area checks the controls before it.
        chainAfter<>(c->GotFocus, std::function<void()>([this] { ValidatePrecedingControls(ActiveControl()); }));
    }
    for (forms::CommandButton* b : {cmdGraphBack, cmdGraphForward})
        chainAfter<>(b->GotFocus, std::function<void()>([this] { ValidatePrecedingControls(ActiveControl()); }));

    // The analyses' filter choices draw the view again in place.
    for (forms::ComboBox* c : {cboPMBCriteria1, cboPMBCriteria2, cboPMBCriteria3, cboPMBCriteria4, cboPMBCriteria5,
                               cboParameter1}) {
        // The handler keeps the name and not the control; RedrawFromFilterChoice looks the combo
        // up again each time.
        const QString name = c->Name();
        auto redraw = std::function<void()>([this, name] {
            RunGuarded(QStringLiteral("FilterChoice_Change"), [this, name] { RedrawFromFilterChoice(name); });
        });
        // Typed text raises Change and a pick from the list raises Click, so both lead to the same
        // redraw.
        chainAfter<>(c->Change, redraw);
        chainAfter<>(c->Click, redraw);
    }
    chainAfter<>(chkPMBCriteria->Click, std::function<void()>([this] {
        // The check box is shared with other reports; only this report code redraws from it, and
        // its cumulative sum tab has a drawing path of its own.
        if (m_Reports->m_strRpt != QLatin1String("FTPR")) return;
        const forms::Tab* tab = tabRptView->SelectedItem();
        if (tab && tab->Key() == QLatin1String("SHCUSUM")) DrawPregnancyRateCuSum();
        else DrawPregnancyRateView(QString(), true, false);
    }));

    // The fertility cautions.
    chainAfter<>(dtpTo->Change, std::function<void()>([this] { ShowDateCaution(); }));
    chainAfter<>(chkUseDate->Click, std::function<void()>([this] {
        const QString code = m_Reports->m_strRpt;
        if (code != QLatin1String("FTSH") && code != QLatin1String("FTCO")) return;
        // Without a date filter the caution is on. With one, it is first switched off and the end
        // date then decides.
        ShowGraphCaution(chkUseDate->Value() != 1, QStringLiteral("D"));
        if (chkUseDate->Value() == 1) ShowDateCaution();
    }));
    chainAfter<>(chkEvent1->Click, std::function<void()>([this] {
        if (isOneOf(m_Reports->m_strRpt, {"FTSH", "FTCO", "FTSU", "FTPR"}))
            ShowGraphCaution(chkEvent1->Value() == 1, QStringLiteral("P"));
    }));
}

// Sets the date caution when the chosen end date is too close to today for the report's results to
// be complete. Reports other than the three codes tested leave the caution as it is.
void frmGenericAniReport::ShowDateCaution()
{
    const QString code = m_Reports->m_strRpt;
    long days = 0;
    if (code == QLatin1String("FTPR") || code == QLatin1String("FTSH")) {
        const vb::Variant v(xavora::pf->GetParameterField(QStringLiteral("BMSrv2PD"), true, false, QStringLiteral("50")));
        // A parameter that isn't a number falls back to 50 days.
        days = vb::IsNumeric(v) ? vb::CLng(v) : 50;
    } else if (code == QLatin1String("FTCO")) {
        days = 300;
    } else {
        return;
    }
    const vb::Variant to = dtpTo->Value();
    // The limit itself does not count as recent: with today 10 June and 50 days the limit is 21
    // April, so 1 May raises the caution and 21 April does not. A value that is no date never
    // raises it.
    const bool recent = vb::IsDate(to) && vb::CDate(to) > xavora::g->g_dtmToday - double(days);
    ShowGraphCaution(recent, QStringLiteral("D"));
}

// Redraws the current view after a filter change, if the new text is a real choice for this
// report. The combo's number selects the case, and the report code within it selects the drawing
// method; other combinations do nothing.
void frmGenericAniReport::RedrawFromFilterChoice(const QString& strName)
{
    // Filling the combos during set-up raises the same events, and drawing then would work on a
    // half-prepared screen.
    if (!m_blnReportLoaded || m_Reports->m_blnSetUpScreen) return;
    const QString code = m_Reports->m_strRpt;
    forms::ComboBox* combo = Find<forms::ComboBox>(strName);
    // Any name that is not one of the five criteria combos ends up with the wrapper of
    // cboParameter1.
    ulvCombo* wrapper = strName == QLatin1String("cboPMBCriteria1")   ? ulvcboPMBCriteria1.get()
                        : strName == QLatin1String("cboPMBCriteria2") ? ulvcboPMBCriteria2.get()
                        : strName == QLatin1String("cboPMBCriteria3") ? ulvcboPMBCriteria3.get()
                        : strName == QLatin1String("cboPMBCriteria4") ? ulvcboPMBCriteria4.get()
                        : strName == QLatin1String("cboPMBCriteria5") ? ulvcboPMBCriteria5.get()
                                                                      : ulvcboParameter1.get();
    if (!combo || !wrapper) return;
    const QString text = combo->Text();
    // The extra first entry is not looked up in the list, so it is recognised by its text; an
    // empty one never matches.
    const bool extra = !wrapper->EXTRA_FIRST_ITEM().isEmpty() && text == wrapper->EXTRA_FIRST_ITEM();
    auto found = [&](const std::shared_ptr<jet::ado::Recordset>& list) {
        // Change also fires while text is being typed; text that matches no full description fails
        // here and causes no redraw.
        return list && xavora::DAO_ADO->AlignADORS(list, text, QStringLiteral("FullDescription"));
    };
    const auto own = wrapper->ADORecordset();
    // The last digit picks the case, so cboPMBCriteria3 gives 3. cboParameter1 would give 1 that
    // way and is sent to case 5, which it shares with cboPMBCriteria5.
    const int n = strName == QLatin1String("cboParameter1") ? 5 : strName.right(1).toInt();
    switch (n) {
    case 1:
        // The extra entry is accepted as well as a listed one, unlike in the milk branch below,
        // which needs a listed one.
        if (isOneOf(code, {"FTPR", "FTCO"}) && (extra || found(own))) {
            if (code == QLatin1String("FTPR")) DrawPregnancyRateView(QString(), true, true);
            else if (m_ReportsHelper && m_ReportsHelper->m_blnConceptionData)
                m_ReportsHelper->FormatSelectedView(true);
        } else if (code == QLatin1String("MMP") && found(own)) {
            DrawMilkView(QString(), true, true);
        }
        break;
    case 2:
        if (code == QLatin1String("MMP") && found(own)) DrawMilkView(QString(), true, true);
        break;
    case 3:
        if (isOneOf(code, {"HLMOB", "MBCS"}) && (extra || found(own))) DrawScoreView(QString(), true, true);
        else if (code == QLatin1String("MMP") && found(own)) DrawMilkView(QString(), true, true);
        break;
    case 4:
        // This combo is checked against the screen's graph mode list and not the wrapper's own
        // recordset.
        if (isOneOf(code, {"HHA", "STM"}) && found(m_rsGraphModes)) {
            if (m_ReportsHelper && m_ReportsHelper->m_blnHerdHealthData) {
                const forms::Tab* tab = tabRptView->SelectedItem();
                // With no tab selected, the key passed is empty.
                m_ReportsHelper->FormatHerdHealthView(tab ? tab->Key() : QString(), true, true);
            }
        } else if (isOneOf(code, {"HLMOB", "MBCS"}) && found(m_rsGraphModes)) {
            DrawScoreView(QString(), true, true);
        }
        break;
    case 5:
        // As in case 4, but with the second graph mode list.
        if (isOneOf(code, {"HHA", "STM"}) && found(m_rsGraphModes2) && m_ReportsHelper &&
            m_ReportsHelper->m_blnHerdHealthData) {
            const forms::Tab* tab = tabRptView->SelectedItem();
            m_ReportsHelper->FormatHerdHealthView(tab ? tab->Key() : QString(), true, true);
        }
        break;
    default: break;
    }
}

// ---- The analyses of the screen's other areas --------------------------------------------

void frmGenericAniReport::DrawScoreView(const QString& strKey, bool blnForceIn, bool blnFromCriteria)
{
    FormatScoreAnalysis(strKey, blnForceIn, blnFromCriteria);
}

void frmGenericAniReport::DrawServiceView(const QString& strKey, bool blnForceIn)
{
    FormatServiceAnalysis(strKey, blnForceIn);
}

void frmGenericAniReport::DrawPregnancyRateView(const QString& strKey, bool blnForceIn, bool blnFromCriteria)
{
    FormatConceptionAnalysis(strKey, blnForceIn, blnFromCriteria);
}

void frmGenericAniReport::DrawPregnancyRateCuSum()
{
    CReports& r = *m_Reports;
    setCursor(Qt::WaitCursor);
    API_Calls::LockedWindowGuard freeze(this);
    // Dates, the event choice and the check box are read from the controls at each call, so the
    // drawing follows their present state.
    r.FormatCuSum(r.m_rsADORptData3, chkUseDate->Value() == 1, dtpFrom->Value(), dtpTo->Value(), cboADOEvent1->Text(),
                  chkPMBCriteria->Value() == 1);
    unsetCursor();
}

void frmGenericAniReport::DrawMilkView(const QString& strKey, bool blnForceIn, bool blnFromCriteria)
{
    FormatMilkAnalysis(strKey, blnForceIn, blnFromCriteria);
}

void frmGenericAniReport::DrawMobilityView(const QString& strKey, bool blnForceIn)
{
    FormatMobilityAnalysis(strKey, blnForceIn);
}

void frmGenericAniReport::RecalcCrossHairBounds()
{
    // The pointers are empty until MakeCrosshairs has run, so a call before that does nothing.
    for (const auto& c : {m_Crosshairs1, m_Crosshairs2})
        if (c) c->ForceCrossHairBoundsRecalc();
}

void frmGenericAniReport::RelayEventListForDays() { m_Reports->FormatViewAmendEvents2(); }

// ---- The charts' hover: crosshairs, drillable points, the scatter plot's cows ------------

void frmGenericAniReport::MakeCrosshairs()
{
    m_Crosshairs1 = std::make_shared<clsGraphCrosshairs>();
    // Setting the chart alone makes no lines; the form set next completes the pair, and the lines
    // take their names from the chart.
    m_Crosshairs1->MyGraph(graReport);
    m_Crosshairs1->MyForm(this);
    m_Crosshairs2 = std::make_shared<clsGraphCrosshairs>();
    m_Crosshairs2->MyGraph(graReport1);
    m_Crosshairs2->MyForm(this);
    // Called afresh on every mouse move, so the hover code sees the report, tab and drill-down
    // flag of that moment and not those from when the handlers were attached.
    auto state = [this] {
        chart_hover::HoverState s;
        s.strRpt = m_Reports ? m_Reports->m_strRpt : QString();
        const forms::Tab* tab = tabRptView->SelectedItem();
        s.strTab = tab ? tab->Key() : QString();
        s.blnBuildingDrillDown = m_blnDrilling;
        return s;
    };
    using Move = std::function<void(int, int, double, double)>;
    // Chained, so a mouse-move handler already on the chart runs first. Only the main chart passes
    // a tip callback, as ScatterTip works from that chart's points.
    chainAfter<int, int, double, double>(graReport->MouseMove, Move([this, state](int, int, double x, double y) {
        if (!m_Reports) return;
        chart_hover::MouseMoveMainChart(*graReport, *m_Crosshairs1, state(), x, y,
                                        [this](long point) { return ScatterTip(point); });
    }));
    chainAfter<int, int, double, double>(graReport1->MouseMove, Move([this, state](int, int, double x, double y) {
        if (!m_Reports) return;
        chart_hover::MouseMoveSecondChart(*graReport1, *m_Crosshairs2, state(), x, y);
    }));
}

// Looks up the cows near a scatter point and leaves them in m_dicDrillAnimals, replacing what the
// lookup finds there; the result says whether there are any. The series number is not used.
bool frmGenericAniReport::ScatterAnimalsNear(long, long lngPoint)
{
    // Only the milk analysis's scatter plot has a lookup of the cows near a point.
    if (m_Reports->m_strRpt != QLatin1String("MMP") || !m_dicScatterPoints || !m_dicScatterByDiM) return false;
    long last = 0;
    // The axis maximum is read from the chart as it is now scaled and handed to the lookup.
    const double axisMax = graReport->Plot().Axis(chart::VtChAxisIdY).ValueScale().Maximum();
    chart_hover::FindScatterPointCows(*m_dicScatterPoints, *m_dicScatterByDiM, axisMax, lngPoint, m_dicDrillAnimals,
                                      last);
    return m_dicDrillAnimals && m_dicDrillAnimals->Count() > 0;
}

QString frmGenericAniReport::ScatterTip(long lngPoint)
{
    const forms::Tab* tab = tabRptView->SelectedItem();
    // The tab is tested first, so no lookup runs on other tabs. Success of ScatterAnimalsNear also
    // guarantees that the dictionary used below exists and is not empty.
    if (!tab || tab->Key() != QLatin1String("SCATTERPLOT") || !ScatterAnimalsNear(1, lngPoint)) return QString();
    // The tip names the cow when one alone stands there.
    if (m_dicDrillAnimals->Count() != 1) return QString();
    const vb::Variant entry = m_dicDrillAnimals->Items().front();
    QStringList fields;
    // An entry that is not an array leaves the field list empty, and the tip is still built from
    // it.
    if (entry.IsArray())
        for (const vb::Variant& f : entry.ArrayRef()) fields << vb::NzStr(f);
    // Takes the code from the recordset's current row and falls back to a fixed one when there are
    // no records.
    const QString indicator = xavora::DAO_ADO->ADORecordsExistNew(m_rsScatterIndicators)
                                  ? vb::NzStr(m_rsScatterIndicators->Fields(QStringLiteral("Code")).Value())
                                  : QStringLiteral("YL");
    return chart_hover::GetScatterPointTipText(indicator, fields);
}
