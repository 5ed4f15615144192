#pragma once
// Crosshairs over a report chart: two thin grey lines, added to the chart's
// form at run time, that follow the mouse pointer while it is inside the
// chart's plot area and hide outside it.  One object per chart.
//
// The hover handling of the report screen's charts (highlighting a point that
// can be drilled into, the milk scatter plot's tips) is in ChartHover.h.
#include <QString>

namespace chart { class MSChart; }
namespace forms {
class Form;
class PictureBox;
} // namespace forms

class clsGraphCrosshairs {
public:
    clsGraphCrosshairs() = default;
    // Removes both lines from the form.
    ~clsGraphCrosshairs();
    clsGraphCrosshairs(const clsGraphCrosshairs&) = delete;
    clsGraphCrosshairs& operator=(const clsGraphCrosshairs&) = delete;

    // The chart the lines follow and the form that carries it; once both are
    // set the two lines are made (once).
    chart::MSChart* MyGraph() const { return m_graph; }
    void MyGraph(chart::MSChart* graph);
    forms::Form* MyForm() const { return m_form; }
    void MyForm(forms::Form* form);

    // Forgets the plot's extent (worked out again at the next draw) and puts
    // both lines out of sight.  For a new layout of the chart: set-up, a tab
    // click, a chart click.
    void ForceCrossHairBoundsRecalc();
    // The pointer at (x, y), twips from the chart's top left as its
    // mouse-move event gives them: the lines move beside it and show while it
    // is inside the plot area.
    void drawCrosshairs(long x, long y);

    // The two lines ("<chart>_Crosshair_X" across, "<chart>_Crosshair_y" down).
    forms::PictureBox* LineX() const { return m_lineX; }
    forms::PictureBox* LineY() const { return m_lineY; }

private:
    void CreateCrosshairControls();
    void RecalcCrosshairBounds();
    void RemoveCrosshairControls();

    chart::MSChart* m_graph = nullptr;
    forms::Form* m_form = nullptr;
    forms::PictureBox* m_lineX = nullptr;
    forms::PictureBox* m_lineY = nullptr;
    QString m_nameX, m_nameY;
    long m_cachedWidth = 0, m_cachedHeight = 0;
};
