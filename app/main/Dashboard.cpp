/*
 * Fills the ten graph slots of the main screen and opens the report behind a slot on a double
 * click. LoadDashboard hooks up the profile title and starts a full build; the build gathers the
 * figures once, draws the slots and finishes with the lactation profile in slot 10. The drawn
 * graphs, the mean or median switch and the benchmark sink live in function statics, so they serve
 * one dashboard form at a time. In a benchmark run the values go to the sink and nothing is drawn.
 * A drill-down hides the main screen once its report has opened.
 */
#include "app/main/Dashboard.h"

#include "app/Globals.h"
#include "app/main/DashboardData.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "app/reports/summaries/rptHerdSummaryFS.h"
#include "app/main/DashboardGraphs.h"
#include "app/reports/screen/frmGenericAniReportEntry.h"
#include "app/ui/modResize.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/jet/Recordset.h"

#include <QApplication>
#include <QPointer>

#include <array>
#include <memory>

namespace xavora {

namespace {

using dashboard::SlotGraph;

// The graph objects and event sinks of the form last built.
struct DashboardState {
    // Turns null when the form is destroyed, so a new form is seen as different even if it is
    // given the same address.
    QPointer<forms::Form> form;
    // Screen slot n is at index n - 1; an entry is null until that slot has been drawn.
    std::array<std::shared_ptr<dashboard::DrawnGraph>, 10> graphs;
};

DashboardState& State()
{
    static DashboardState s;
    return s;
}

BenchmarkFieldSink& Sink()
{
    static BenchmarkFieldSink sink;
    return sink;
}

// Looks for the receptor as member idx of the control array picGraph, then as a single control
// whose name is the text "picGraph(idx)". Returns null when the screen has neither.
forms::Control* ReceptorOf(forms::Form& frm, int slot)
{
    const int idx = dashboard::ReceptorIndexOfSlot(slot);
    if (forms::Control* c = frm.Find<forms::Control>(QStringLiteral("picGraph"), idx)) return c;
    return frm.Find<forms::Control>(QStringLiteral("picGraph(%1)").arg(idx));
}

// Sends the slot's fields to the sink under the area "HS". With no sink set the values are
// dropped.
void Benchmark(const SlotGraph& s)
{
    if (!Sink()) return;
    for (const auto& [field, value] : s.benchmarkFields) Sink()(QStringLiteral("HS"), field, value);
}

// Draws one slot (screen slot 1..10) and, when asked, caches it under the
// graph's own key.
void DrawSlot(forms::Form& frm, int screenSlot, const SlotGraph& s, bool cache)
{
    forms::Control* receptor = ReceptorOf(frm, screenSlot);
    if (!receptor) return;   // a screen without this slot's receptor
    DashboardState& st = State();
    const size_t k = static_cast<size_t>(screenSlot - 1);

    // The callback outlives this call, so it holds a guarded pointer and does nothing once the
    // form has gone.
    QPointer<forms::Form> form(&frm);
    const auto open = [form, screenSlot] {
        if (form) DashboardSlotDrillDown(*form, screenSlot);
    };
    vb::Variant reportValues;
    st.graphs[k].reset();   // the graph replaced stops raising events
    // The old graph was released first because assigning alone would build the new one on the same
    // receptor while the old one still existed.
    st.graphs[k] = std::make_shared<dashboard::DrawnGraph>(
        receptor, frm.Find<forms::Label>(dashboard::TitleLabelOfSlot(screenSlot)), s, open, screenSlot >= 2,
        screenSlot == 5, reportValues);
    // Must follow the drawing, since reportValues is handed to the graph above. Stacked graphs
    // store their sections instead.
    if (cache && g_dicDashboardGraphs)
        g_dicDashboardGraphs->SetItem(vb::Variant(s.CacheKey()), s.stacked ? s.sections : reportValues);
}

// The switch holds the statistic to draw next, not the one on screen. A full build starting from
// false draws true, then false, and leaves the switch at true: both versions are cached under
// their own keys and the false one stays visible. A title click then draws true and leaves false.
// An even number of flips in the full branch would break DashboardLactationProfileShown.
void LactationProfileBuild(forms::Form& frm, const dashboard::Figures& f, bool full)
{
    bool& mean = LactationProfileMean();
    if (g_blnBenchmarkRun) {
        // Both statistics as fields; the switch stays as it was.
        Benchmark(dashboard::LactationProfile(f, true));
        Benchmark(dashboard::LactationProfile(f, false));
        return;
    }
    if (full) {
        mean = !mean;
        DrawSlot(frm, 10, dashboard::LactationProfile(f, mean), true);
        mean = !mean;
        DrawSlot(frm, 10, dashboard::LactationProfile(f, mean), true);
        mean = !mean;
    } else {
        // No caching is needed here, as the full build has stored both versions.
        DrawSlot(frm, 10, dashboard::LactationProfile(f, mean), false);
        mean = !mean;
    }
}

} // namespace

// Returned by reference so that the build can flip it; the value lasts as long as the program and
// is not reset for a new form.
bool& LactationProfileMean()
{
    static bool blnLactationProfileMean = false;
    return blnLactationProfileMean;
}

// Every drawing flips the switch: the profile shown is the other one.
int DashboardLactationProfileShown() { return LactationProfileMean() ? 10 : 11; }

// Replaces the sink before it; an empty one turns the output off.
void SetBenchmarkFieldSink(BenchmarkFieldSink sink) { Sink() = std::move(sink); }

namespace {
// Null for a slot outside 1 to 10 or one not yet drawn. The graph stays owned by the state, so the
// pointer must not be kept past the next redraw of that slot.
dashboard::DrawnGraph* Drawn(int slot)
{
    if (slot < 1 || slot > 10) return nullptr;
    return State().graphs[static_cast<size_t>(slot - 1)].get();
}
} // namespace

clsSimpleGraphs* DashboardGraph(int slot)
{
    dashboard::DrawnGraph* d = Drawn(slot);
    return d ? d->Graph() : nullptr;
}

// False also covers a slot that has not been drawn, so it does not prove that there is data.
bool DashboardGaugeHasNoData(int slot)
{
    dashboard::DrawnGraph* d = Drawn(slot);
    return d && d->HasNoData();
}

forms::Label* DashboardCurrentAnswerLabel(int slot)
{
    dashboard::DrawnGraph* d = Drawn(slot);
    return d ? d->CurrentAnswerLabel() : nullptr;
}

void BuildDashboardGraphs(forms::Form& frmIntro, bool blnProfileOnly)
{
    DashboardState& st = State();
    // Graphs of another form are dropped before anything is drawn on this one; a rebuild on the
    // same form replaces them slot by slot.
    if (st.form != &frmIntro) {
        st.graphs = {};
        st.form = &frmIntro;
    }
    const dashboard::Figures f = dashboard::GatherFigures(blnProfileOnly);
    if (!blnProfileOnly) {
        // A full build starts with an empty cache, which must exist before DrawSlot adds to it. A
        // profile-only build keeps the cache as it is.
        g_dicDashboardGraphs = std::make_shared<vb::Dictionary>();
        for (const SlotGraph& s : dashboard::BuildSlotGraphs(f)) {
            if (g_blnBenchmarkRun) Benchmark(s);
            else DrawSlot(frmIntro, s.slot, s, true);
        }
    }
    LactationProfileBuild(frmIntro, f, !blnProfileOnly);
}

void LoadDashboard(forms::Form& frmIntro)
{
    // A single click on the lactation profile's title switches mean and median.
    if (auto* lbl = frmIntro.Find<forms::Label>(dashboard::TitleLabelOfSlot(10))) {
        // The label keeps this handler, so it too guards against a form that has gone.
        QPointer<forms::Form> form(&frmIntro);
        lbl->Click = [form] {
            if (form) BuildDashboardGraphs(*form, true);
        };
    }
    BuildDashboardGraphs(frmIntro, false);
}

// The rows must stay in slot order, because the drill-down picks its row by position, slot - 1,
// and does not look at the number in the row.
const std::vector<DashboardDrillDown>& DashboardDrillDowns()
{
    static const std::vector<DashboardDrillDown> table = {
        {1, "HOV", "Herd Summary", "", vb::Variant(), "", "Herd Summary", ""},
        {2, "FTCO", "Fertility Performance", "FER", vb::Variant(std::int32_t(1)), "", "", "EFFICIENCY"},
        {3, "FTCO", "Fertility Performance", "FER", vb::Variant(std::int32_t(1)), "", "", "100D"},
        {4, "FTSH", "Heat Detection", "FER", vb::Variant(std::int32_t(1)), "", "", "INTERVALS"},
        {5, "HHAZ", "Mastitis Incidence", "MAS", vb::Variant(false), "Z", "Mastitis Incidence", "24MONTH"},
        {6, "HPSCC", "OZRI Somatic Cell Count Analysis", "MAS", vb::Variant(false), "Z", "", "HSCC"},
        {7, "HHAL", "Lameness Incidence", "LMN", vb::Variant(false), "L", "Lameness Incidence", "24MONTH"},
        {8, "MBCS", "Condition Score Analysis", "NAP", vb::Variant(false), "", "", "24MONTH"},
        {9, "MMP", "Milk Production", "NAP", vb::Variant(false), "", "", "YIELDSUM"},
        {10, "CALM", "Calving Pattern", "FER", vb::Variant(), "", "", ""},
    };
    return table;
}

namespace {

void HerdSummaryDrillDown(forms::Form& frm)
{
    // Slot 1 may not have been drawn, hence the check.
    if (dashboard::DrawnGraph* gr = Drawn(1)) gr->HidePie();
    // The dashboard's print in the report screen, which takes the main
    // screen's place while it is shown.
    auto rpt = std::make_shared<rptHerdSummaryFS>();
    rpt->HeaderLines(rptHerdSummaryFS::HeaderLinesOf(&frm));
    frmGenericAniReportArgs args;
    args.strRptIn = QStringLiteral("HOV");
    args.strLSTypeIn = QStringLiteral("B");
    args.dtmDateFromIn = vb::Variant(g->g_dtmToday);
    args.dtmDateTo = vb::Variant(g->g_dtmToday);
    args.strRptTitleIn = QStringLiteral("Herd Summary");
    report::Report* shown = &rpt->Rpt();
    forms::Form* report = frmGenericAniReportOpenSummary(args, rpt, shown);
    // If the report did not open, the main screen stays visible; hiding it first would leave the
    // user with no screen.
    if (!report) return;
    modResize::ShowFormOverOwner(&frm, report, true, false);
    frm.Hide();
}

} // namespace

void DashboardSlotDrillDown(forms::Form& frmIntro, int slot)
{
    if (slot < 1 || slot > 10) return;
    if (slot == 1) {
        HerdSummaryDrillDown(frmIntro);
        return;
    }
    if (slot <= 9) {
        // Slots 2 to 9 do nothing when their gauge has no data. Slot 10 skips this test.
        if (DashboardGaugeHasNoData(slot)) return;
    }
    const DashboardDrillDown& d = DashboardDrillDowns()[static_cast<size_t>(slot - 1)];
    // Slot 6 needs at least one stock type from this query. The recordset is closed before the
    // message, so it does not stay open while the user reads it.
    if (slot == 6) {
        jet::RecordsetPtr rs;
        pf->LoadStockTypes(rs, QStringLiteral("STName"), g_strMainEnterprise, {}, {}, false, false, 0, false, 2, true);
        const bool none = !rs || rs->EOF_();
        if (rs) rs->Close();
        if (none) {
            modResize::MsgBoxCenterOnForm(
                QStringLiteral("Cannot show report as their are no individual milk recordings on file!"),
                forms::vbInformation, g->g_strProgName, &frmIntro);
            return;
        }
    }
    // Set after the checks, so a refused double click leaves the last report as it was. Slot 1 has
    // its own path and does not set these.
    g->g_strLastArea = QStringLiteral("VET");
    g->g_LastReportGroup = d.strReportGroup;
    g->g_LastReport = d.strReportCode;
    // The report screen takes the main screen's place while it is shown.
    struct Hourglass {
        // The destructor brings the cursor back on each way out, including the early return when
        // no report opens.
        Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
        ~Hourglass() { QApplication::restoreOverrideCursor(); }
    } hourglass;
    frmGenericAniReportArgs args;
    args.strRptIn = d.strReportCode;
    args.strLSTypeIn = QStringLiteral("B");
    args.dtmDateFromIn = vb::Variant(g->g_dtmToday);
    args.dtmDateTo = vb::Variant(g->g_dtmToday);
    args.vntUseDateVal = d.vntActionDate;
    // Slots 5 and 7 name a fixed item; its description is looked up and passed as the second
    // criterion. For the other slots that reach this point the criterion stays at its default.
    if (!d.strFixedItem.isEmpty())
        args.strCriteria2In =
            vb::NzStr(pf->GetDSField(pf->GetDSFixedNo(d.strFixedItem), QStringLiteral("DSDesc")));
    args.strRptTitleIn = d.strHeading;
    args.strTabRequiredIn = d.strTab;
    // The reports that choose their stock type from the extra text run on
    // the herd the dashboard draws, not on the first type of the list (a
    // farm with beef stores would otherwise see its store cattle's calvings).
    if (d.strReportCode == QLatin1String("CALM") || d.strReportCode == QLatin1String("HPSCC"))
        args.strExtraIn = g_strMainEnterprise;
    forms::Form* report = frmGenericAniReportOpen(args);
    if (!report) return;
    modResize::ShowFormOverOwner(&frmIntro, report, true, false);
    frmIntro.Hide();
}

void DashboardDblClick(forms::Form& frmIntro, const QString& strReceptorName)
{
    // A name that gives no slot from 1 to 10 is ignored by the range check in
    // DashboardSlotDrillDown.
    DashboardSlotDrillDown(frmIntro, dashboard::SlotOfControl(strReceptorName));
}

} // namespace xavora
