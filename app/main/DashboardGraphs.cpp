/*
 * Draws one dashboard graph through a graph object that comes from the class loader or, failing
 * that, is made directly. The constructor wires a helper whose events all run the same open
 * callback, sets the receptor and title, and only then creates the stacked graph or the gauge.
 * HasNoData, HidePie and CurrentAnswerLabel pass straight on to that graph object.
 */
#include "app/main/DashboardGraphs.h"

#include "app/startup/modDLLCore.h"
#include "app/ui/SimpleGraphsHelper.h"
#include "libs/shared/graphs/clsSimpleGraphs.h"
#include "platform/forms/Label.h"
#include "platform/loader/Loader.h"

namespace xavora::dashboard {

namespace {

std::shared_ptr<clsSimpleGraphs> NewGraphObject()
{
    // Made through the library's class loader when the class is registered there.
    if (loader::RegisteredClasses(QStringLiteral("UlvShared")).contains(QStringLiteral("clsSimpleGraphs"))) {
        // The cast gives null when the loader's object is of another type; control then falls
        // through to the direct instance below.
        if (auto made = std::dynamic_pointer_cast<clsSimpleGraphs>(
                modDLLCore::CreateDLLObject(QStringLiteral("UlvShared.dll"), QStringLiteral("clsSimpleGraphs"))))
            return made;
    }
    return std::make_shared<clsSimpleGraphs>();
}

} // namespace

DrawnGraph::DrawnGraph(forms::Control* receptor, forms::Label* title, const SlotGraph& s, std::function<void()> open,
                       bool blnCurrentAnswer, bool blnSubTitle, vb::Variant& reportValues)
{
    m_graph = NewGraphObject();
    auto helper = std::make_shared<SimpleGraphsHelper>();
    m_helper = helper;
    helper->graphclicked = [open](std::int16_t&) { open(); };
    helper->Titleclicked = open;
    if (blnCurrentAnswer) helper->CurrentAnswerclicked = open;
    if (blnSubTitle) helper->subTitleclicked = open;
    m_graph->HelperClass(helper);
    m_graph->Receptor(receptor);
    if (title) m_graph->TitleLabel(title);
    if (s.stacked) {
        m_graph->createSimpleStackedGraph(s.sections, true, static_cast<SIMPLEGRAPH_AXIS_MODE>(s.axisMode), s.title);
    } else {
        // The description is const here, so the gauge call gets a local copy. Only this branch
        // hands reportValues on; a stacked graph leaves it as it was.
        vb::Variant desc = s.gauge;
        m_graph->createSillyArrowGraph(desc, reportValues);
    }
    m_graph->TitleLabel_ToolTip(s.titleToolTip);
}

DrawnGraph::~DrawnGraph() = default;

bool DrawnGraph::HasNoData() const { return m_graph->HasNoData(); }
void DrawnGraph::HidePie() { m_graph->HidePie(); }
forms::Label* DrawnGraph::CurrentAnswerLabel() const { return m_graph->CurrentAnswerLabel(); }

} // namespace xavora::dashboard
