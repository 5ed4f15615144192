#pragma once
// One dashboard graph drawn by a graph object of the shared library, with
// the event sink that passes its double-clicks on to the screen.
#include "app/main/DashboardData.h"

#include <functional>
#include <memory>

namespace forms { class Control; class Label; }
class clsSimpleGraphs;

namespace xavora::dashboard {

class DrawnGraph {
public:
    // Draws the graph into the receptor under the title label (may be null);
    // open runs on a double-click of a section, bar or the title, and of the
    // current answer and the subtitle when asked.  reportValues receives a
    // gauge's report values.
    DrawnGraph(forms::Control* receptor, forms::Label* title, const SlotGraph& s, std::function<void()> open,
               bool blnCurrentAnswer, bool blnSubTitle, vb::Variant& reportValues);
    ~DrawnGraph();
    DrawnGraph(const DrawnGraph&) = delete;
    DrawnGraph& operator=(const DrawnGraph&) = delete;

    clsSimpleGraphs* Graph() const { return m_graph.get(); }
    bool HasNoData() const;
    void HidePie();
    forms::Label* CurrentAnswerLabel() const;

private:
    std::shared_ptr<clsSimpleGraphs> m_graph;
    std::shared_ptr<void> m_helper;
};

} // namespace xavora::dashboard
