// Crosshairs over a report chart: see clsGraphCrosshairs.h.
#include "app/reports/analyses/clsGraphCrosshairs.h"

#include "platform/chart/MSChart.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>

namespace {

// Keeps two thin picture boxes on a chart's form as crosshairs. The lines are made once both the
// chart and the form are set. Each draw first measures the plot area by probing the chart for its
// parts, then moves the lines beside the pointer and shows or hides them. The measured extent is
// held in the positions and sizes of the lines themselves, and the chart size it was taken at is
// cached, so probing is repeated only after a size change or a forced recalculation.
constexpr long kLineThickness = 5;
constexpr long kProbeStep = 100;
constexpr double kOutOfSight = -2000000;

// The chart's part under a probe; a probe that fails keeps the last part.
int partAt(const chart::MSChart& graph, double x, double y, int lastPart)
{
    try {
        int part = 0, i1 = 0, i2 = 0, i3 = 0, i4 = 0;
        graph.TwipsToChartPart(x, y, part, i1, i2, i3, i4);
        return part;
    } catch (const vb::Error&) {
        return lastPart;
    }
}

// A probe can land on a drawn data point instead of the bare plot, so both parts count as being
// inside it.
bool onPlot(int part) { return part == chart::VtChPartTypePlot || part == chart::VtChPartTypePoint; }

} // namespace

clsGraphCrosshairs::~clsGraphCrosshairs()
{
    // The form must still be set here, because the lines are removed through it by name.
    RemoveCrosshairControls();
    m_graph = nullptr;
    m_form = nullptr;
}

void clsGraphCrosshairs::MyGraph(chart::MSChart* graph)
{
    m_graph = graph;
    // Chart and form may be set in either order; the call that finds both present makes the lines.
    CreateCrosshairControls();
}

void clsGraphCrosshairs::MyForm(forms::Form* form)
{
    m_form = form;
    CreateCrosshairControls();
}

void clsGraphCrosshairs::CreateCrosshairControls()
{
    if (!m_graph || !m_form || m_lineX || m_lineY) return;
    const long grey = forms::RGB(200, 200, 200);
    m_nameX = m_graph->Name() + QStringLiteral("_Crosshair_X");
    m_nameY = m_graph->Name() + QStringLiteral("_Crosshair_y");
    m_lineX = dynamic_cast<forms::PictureBox*>(m_form->Controls().Add(QStringLiteral("VB.PictureBox"), m_nameX));
    m_lineY = dynamic_cast<forms::PictureBox*>(m_form->Controls().Add(QStringLiteral("VB.PictureBox"), m_nameY));
    for (forms::PictureBox* line : {m_lineX, m_lineY}) {
        line->BorderStyle(0);
        line->BackColor(grey);
        line->Visible(false);
        line->TabStop(false);
    }
    m_lineX->Height(kLineThickness);
    m_lineY->Width(kLineThickness);
}

void clsGraphCrosshairs::RemoveCrosshairControls()
{
    if (m_form) {
        for (const QString& name : {m_nameX, m_nameY}) {
            // The names are empty if the lines were never made, and the form may have dropped a
            // line already.
            if (name.isEmpty() || !m_form->Find(name)) continue;
            try {
                m_form->Controls().Remove(name);
            } catch (const vb::Error&) {
            }
        }
    }
    m_lineX = m_lineY = nullptr;
}

void clsGraphCrosshairs::ForceCrossHairBoundsRecalc()
{
    // A chart with a real size no longer matches the zeros, so the next draw measures again.
    m_cachedWidth = 0;
    m_cachedHeight = 0;
    for (forms::PictureBox* line : {m_lineX, m_lineY}) {
        if (!line) continue;
        line->Left(kOutOfSight);
        line->Visible(false);
    }
}

void clsGraphCrosshairs::RecalcCrosshairBounds()
{
    chart::MSChart& graph = *m_graph;
    const long width = long(graph.Width()), height = long(graph.Height());
    // A hidden chart returns before the cache is updated, so measuring is tried again at each draw
    // until the chart shows.
    if ((width == m_cachedWidth && height == m_cachedHeight) || !graph.Visible()) return;

    for (forms::PictureBox* line : {m_lineX, m_lineY}) {
        try {
            // With the same container as the chart, the lines share its coordinates, which the
            // sums with the chart's Left and Top depend on.
            line->Container(graph.Container());
        } catch (const vb::Error&) {
        }
    }
    QCoreApplication::processEvents();
    m_cachedWidth = width;
    m_cachedHeight = height;
    m_lineX->Height(kLineThickness);
    m_lineY->Width(kLineThickness);

    // Across the middle row: the plot starts past the left axis and ends at
    // the chart's background or at an axis near the right edge.
    const double left = graph.Left(), top = graph.Top();
    int last = chart::VtChPartTypeChart;
    bool started = false;
    for (long x = 0; x <= width; x += kProbeStep) {
        const int part = partAt(graph, x, height / 2.0, last);
        if (!started) {
            if (part != chart::VtChPartTypeAxis && last == chart::VtChPartTypeAxis) {
                // With the chart's Left at 120 and the first probe past the axis at x = 700, the
                // line starts at 700 + 120 - 200 = 620.
                m_lineX->Left(x + left - 200);
                started = true;
            }
        } else if (part == chart::VtChPartTypeChart ||
                   (part == chart::VtChPartTypeAxis && x > width + left - 2000)) {
            // Subtracts the line's start within the chart: starting at 620 with the chart at 120,
            // an end found at x = 8000 gives 8000 - 500 = 7500, or 7650 when an axis ends it.
            const double end = x - (m_lineX->Left() - left) + (part == chart::VtChPartTypeAxis ? 150 : 0);
            m_lineX->Width(end);
            break;
        }
        last = part;
    }

    // Down the middle column: the plot starts at its top edge and ends at
    // the axis below it or the chart's background.
    last = chart::VtChPartTypeChart;
    started = false;
    for (long y = 0; y <= height; y += kProbeStep) {
        const int part = partAt(graph, width / 2.0, y, last);
        if (!started) {
            // A step from outside onto the plot is needed; last begins as the chart background, so
            // even the first probe can count.
            if (onPlot(part) && !onPlot(last)) {
                m_lineY->Top(y + top);
                started = true;
            }
        } else if (part == chart::VtChPartTypeAxis || part == chart::VtChPartTypeChart) {
            const double end = y - (m_lineY->Top() - top) + (part == chart::VtChPartTypeAxis ? 150 : 0);
            m_lineY->Height(end);
            break;
        }
        last = part;
    }
}

void clsGraphCrosshairs::drawCrosshairs(long x, long y)
{
    if (!m_graph || !m_lineX || !m_lineY) return;
    RecalcCrosshairBounds();
    chart::MSChart& graph = *m_graph;
    // The offset leaves the line just below the pointer instead of under it.
    m_lineX->Top(y + graph.Top() + kLineThickness);
    m_lineY->Left(x + graph.Left() + kLineThickness);

    const double xl = m_lineX->Left(), xw = m_lineX->Width();
    const double yt = m_lineY->Top(), yh = m_lineY->Height();
    // Each line is tested against the other's span. If no plot start was found after a forced
    // recalculation, the line across is still far to the left and the pointer counts as outside.
    const bool outside = m_lineY->Left() > xl + xw || m_lineY->Left() < xl || m_lineX->Top() > yt + yh ||
                         m_lineX->Top() < yt;
    for (forms::PictureBox* line : {m_lineX, m_lineY}) {
        if (outside) {
            if (line->Visible()) line->Visible(false);
        } else {
            if (!line->Visible()) line->Visible(true);
            line->ZOrder(0);
        }
    }
}
