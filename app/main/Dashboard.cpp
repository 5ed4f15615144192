#include "app/main/Dashboard.h"

#include "app/Globals.h"
#include "app/main/DashboardData.h"
#include "app/reports/herdsummary/HerdSummaryData.h"
#include "app/reports/herdsummary/rptHerdSummaryFS.h"
#include "app/startup/modDLLCore.h"
#include "app/ui/SimpleGraphsHelper.h"
#include "app/ui/modResize.h"
#include "app/utilities/Public_Functions.h"
#include "libs/shared/graphs/clsSimpleGraphs.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/jet/Recordset.h"
#include "platform/loader/Loader.h"

#include <QPointer>

#include <array>
#include <memory>

namespace xavora {

namespace {

using dashboard::SlotGraph;

// The graph objects and event sinks of the form last built.
struct DashboardState {
    QPointer<forms::Form> form;
    std::array<std::shared_ptr<clsSimpleGraphs>, 10> graphs;
    std::array<std::shared_ptr<SimpleGraphsHelper>, 10> helpers;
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

std::shared_ptr<clsSimpleGraphs> NewGraphObject()
{
    // Made through the library's class loader when the class is registered there.
    if (loader::RegisteredClasses(QStringLiteral("UlvShared")).contains(QStringLiteral("clsSimpleGraphs"))) {
        if (auto made = std::dynamic_pointer_cast<clsSimpleGraphs>(
                modDLLCore::CreateDLLObject(QStringLiteral("UlvShared.dll"), QStringLiteral("clsSimpleGraphs"))))
            return made;
    }
    return std::make_shared<clsSimpleGraphs>();
}

forms::Control* ReceptorOf(forms::Form& frm, int slot)
{
    const int idx = dashboard::ReceptorIndexOfSlot(slot);
    if (forms::Control* c = frm.Find<forms::Control>(QStringLiteral("picGraph"), idx)) return c;
    return frm.Find<forms::Control>(QStringLiteral("picGraph(%1)").arg(idx));
}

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

    std::shared_ptr<clsSimpleGraphs> obj = NewGraphObject();
    st.graphs[k] = obj;
    auto helper = std::make_shared<SimpleGraphsHelper>();
    st.helpers[k] = helper;
    QPointer<forms::Form> form(&frm);
    const auto open = [form, screenSlot] {
        if (form) DashboardSlotDrillDown(*form, screenSlot);
    };
    helper->graphclicked = [open](std::int16_t&) { open(); };
    helper->Titleclicked = open;
    if (screenSlot >= 2) helper->CurrentAnswerclicked = open;
    if (screenSlot == 5) helper->subTitleclicked = open;
    obj->HelperClass(helper);
    obj->Receptor(receptor);
    if (auto* lbl = frm.Find<forms::Label>(dashboard::TitleLabelOfSlot(screenSlot))) obj->TitleLabel(lbl);

    vb::Variant reportValues;
    if (s.stacked) {
        obj->createSimpleStackedGraph(s.sections, true, static_cast<SIMPLEGRAPH_AXIS_MODE>(s.axisMode), s.title);
    } else {
        vb::Variant desc = s.gauge;
        obj->createSillyArrowGraph(desc, reportValues);
    }
    obj->TitleLabel_ToolTip(s.titleToolTip);
    if (cache && g_dicDashboardGraphs)
        g_dicDashboardGraphs->SetItem(vb::Variant(s.CacheKey()), s.stacked ? s.sections : reportValues);
}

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
        DrawSlot(frm, 10, dashboard::LactationProfile(f, mean), false);
        mean = !mean;
    }
}

} // namespace

bool& LactationProfileMean()
{
    static bool blnLactationProfileMean = false;
    return blnLactationProfileMean;
}

void SetBenchmarkFieldSink(BenchmarkFieldSink sink) { Sink() = std::move(sink); }

clsSimpleGraphs* DashboardGraph(int slot)
{
    if (slot < 1 || slot > 10) return nullptr;
    return State().graphs[static_cast<size_t>(slot - 1)].get();
}

void BuildDashboardGraphs(forms::Form& frmIntro, bool blnProfileOnly)
{
    DashboardState& st = State();
    if (st.form != &frmIntro) {
        st.graphs = {};
        st.helpers = {};
        st.form = &frmIntro;
    }
    const dashboard::Figures f = dashboard::GatherFigures(blnProfileOnly);
    if (!blnProfileOnly) {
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
        QPointer<forms::Form> form(&frmIntro);
        lbl->Click = [form] {
            if (form) BuildDashboardGraphs(*form, true);
        };
    }
    BuildDashboardGraphs(frmIntro, false);
}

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

QString CaptionOf(forms::Form& frm, const QString& name, int index = -1)
{
    if (auto* l = frm.Find<forms::Label>(name, index)) return l->Caption();
    return QString();
}

void HerdSummaryDrillDown(forms::Form& frm)
{
    if (clsSimpleGraphs* gr = DashboardGraph(1)) gr->HidePie();
    rptHerdSummaryFS rpt;
    rpt.HeaderLines({QStringLiteral("Herd Summary"),
                     CaptionOf(frm, QStringLiteral("Label"), 6) + QLatin1Char(' ') + CaptionOf(frm, QStringLiteral("lblClient_Datasource")),
                     CaptionOf(frm, QStringLiteral("Label"), 2) + QLatin1Char(' ') + CaptionOf(frm, QStringLiteral("lblClient_LastRec")),
                     CaptionOf(frm, QStringLiteral("Label"), 3) + QLatin1Char(' ') + CaptionOf(frm, QStringLiteral("lblClient_LastAct"))});
    rpt.Run();
    // The report screen that shows the print is not built yet.
    Public_Functions::ShowNotYetAvailable(&frm);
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
        clsSimpleGraphs* gr = DashboardGraph(slot);
        if (gr && gr->HasNoData()) return;
    }
    const DashboardDrillDown& d = DashboardDrillDowns()[static_cast<size_t>(slot - 1)];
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
    g->g_strLastArea = QStringLiteral("VET");
    g->g_LastReportGroup = d.strReportGroup;
    g->g_LastReport = d.strReportCode;
    // The generic animal report screen is not built yet.
    Public_Functions::ShowNotYetAvailable(&frmIntro);
}

void DashboardDblClick(forms::Form& frmIntro, const QString& strReceptorName)
{
    DashboardSlotDrillDown(frmIntro, dashboard::SlotOfControl(strReceptorName));
}

} // namespace xavora
