/*
 * Puts the chart model on a Qt widget: the canvas paints through the model's render and turns left
 * presses into clickAt. Lookups, clicks and drawing share one coordinate system, twips from the
 * top left, and use the widget's current size, so a click finds the part that is drawn there.
 * clickAt looks up the part, raises its event and then stores the selection unless the handler
 * cancelled it.
 */
#include "platform/chart/MSChart.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace chart {

namespace {
// Keeps only a reference to the chart, so the chart must stay alive for as long as the canvas can
// paint or receive presses.
class ChartCanvas : public QWidget {
public:
    explicit ChartCanvas(MSChart& chart) : m_chart(chart) { setMouseTracking(true); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        m_chart.render(p, QRectF(rect()), 1.0 / forms::kTwipsPerPixel);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) {
            // Bit flags that add up: Shift gives 1, Ctrl gives 2, both together give 3.
            int flags = 0;
            if (e->modifiers() & Qt::ShiftModifier)
                flags |= 1;
            if (e->modifiers() & Qt::ControlModifier)
                flags |= 2;
            m_chart.clickAt(forms::PixelsToTwips(qRound(e->position().x())),
                            forms::PixelsToTwips(qRound(e->position().y())), flags);
        }
        // The base handler ignores the event, so Qt goes on to offer the press to the parent
        // widget.
        QWidget::mousePressEvent(e);
    }

private:
    MSChart& m_chart;
};
} // namespace

MSChart::MSChart()
{
    auto* canvas = new ChartCanvas(*this);
    canvas->setFocusPolicy(Qt::StrongFocus);
    setWidget(canvas);
}

MSChart::~MSChart() = default;

void MSChart::TwipsToChartPart(double x, double y, int& part, int& index1, int& index2, int& index3,
                               int& index4) const
{
    const ChartPart found = partAt(x, y, sizeTwips().width(), sizeTwips().height());
    part = found.part;
    index1 = found.index1;
    index2 = found.index2;
    index3 = found.index3;
    index4 = found.index4;
}

QSizeF MSChart::sizeTwips() const
{
    if (const QWidget* w = widget())
        return QSizeF(forms::PixelsToTwips(w->width()), forms::PixelsToTwips(w->height()));
    return QSizeF(Width(), Height());
}

void MSChart::MousePointer(int v)
{
    m_mousePointer = v;
    if (QWidget* w = widget()) {
        switch (v) {
        case 2: w->setCursor(Qt::CrossCursor); break;
        case 11: w->setCursor(Qt::WaitCursor); break;
        default: w->unsetCursor(); break;
        }
    }
}

void MSChart::clickAt(double x, double y, int mouseFlags)
{
    const ChartPart part = partAt(x, y, sizeTwips().width(), sizeTwips().height());
    int cancel = 0;
    // Starts as the part that was hit; the cases below replace it where the selection differs from
    // the hit.
    ChartPart chosen = part;
    switch (part.part) {
    case VtChPartTypePoint:
        if (PointSelected)
            PointSelected(part.index1, part.index2, mouseFlags, cancel);
        break;
    case VtChPartTypeLegend:
        // An entry of the legend selects its series; with index1 at 0 the legend itself is
        // selected and no event is raised.
        if (part.index1 > 0) {
            chosen = ChartPart{VtChPartTypeSeries, part.index1, 0, 0, 0};
            if (SeriesSelected)
                SeriesSelected(part.index1, mouseFlags, cancel);
        }
        break;
    case VtChPartTypeAxis:
        if (AxisSelected)
            AxisSelected(part.index1, part.index2, mouseFlags, cancel);
        break;
    default:
        // Other parts, such as the title or the plot, select the chart as a whole without an
        // event.
        chosen = ChartPart{};
        break;
    }
    // Cancel counts as set for every nonzero value, so -1 works as well as 1.
    if (!cancel)
        SelectPart(chosen.part, chosen.index1, chosen.index2, chosen.index3, chosen.index4);
}

void MSChart::changed()
{
    if (QWidget* w = widget())
        w->update();
}

} // namespace chart
