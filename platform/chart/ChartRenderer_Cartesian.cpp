// Charts on axes (bar, line, area, step, combination and XY): measuring the
// plot area and the scales, then drawing the grid lines, the series and the
// axes, in that order.
#include "platform/chart/ChartRenderer.h"

#include <algorithm>
#include <cmath>

namespace chart::renderer {

namespace {

// Draws values against axes in two stages. measureCartesian turns the data ranges into scales,
// margins and a plot rectangle, and the drawing steps then only read that layout, placing values
// through Scale::map. Grid lines go first, then bars, then the other series, then the data labels,
// and the axes last. Bars and the other series share one SeriesPass, so stacked totals carry over
// from the first to the second. Hit shapes are recorded along the way, and a later one wins where
// two overlap.
struct Scale {
    double min = 0, max = 1;
    int divisions = 1;
    bool log = false;
    double base = 10;
    // bottom belongs to min and top to max. On a vertical scale top is the smaller number, since
    // screen y grows downwards. makeScale leaves both at 0; measureCartesian sets them once the
    // plot is known.
    double top = 0, bottom = 0;   // screen extent (for a horizontal scale: left, right)

    // The value as a linear position: with base 10 on a logarithmic scale, 1000 becomes 3.
    double lv(double v) const { return log ? std::log(v) / std::log(base) : v; }
    // Ask this before calling map: a blank cell is NaN, and zero or less has no logarithm.
    bool plottable(double v) const { return !std::isnan(v) && (!log || v > 0); }
    // Interpolates between bottom and top and needs max above min. With 0 to 50 on a plot from
    // 2000 up to 1000, the value 20 gives t = 0.4 and y = 1600. Values outside the range land
    // outside the plot, so callers clamp first.
    double map(double v) const
    {
        const double a = lv(min), b = lv(max);
        const double t = (lv(v) - a) / (b - a);
        return bottom + (top - bottom) * t;
    }
    // i runs from 0 to divisions, both included. Logarithmic ticks are even in the exponent: 1 to
    // 1000 in three divisions gives 1, 10, 100, 1000.
    double tick(int i) const
    {
        if (log)
            return std::pow(base, lv(min) + (lv(max) - lv(min)) * i / divisions);
        return min + (max - min) * i / divisions;
    }
};

// Rounds a step up to 1, 2, 5 or 10 times a power of ten: 7.4 becomes 10 and 0.3 becomes 0.5. Zero
// or less has no usable logarithm and gives 1.
double niceStep(double raw)
{
    if (raw <= 0)
        return 1;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / p;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * p;
}

// Builds the value range and the division count of an axis. dataMin and dataMax are NaN when the
// axis has no data.
Scale makeScale(const ChartAxis& axis, double dataMin, double dataMax, bool includeZero)
{
    Scale s;
    s.log = axis.AxisScale().Type() == VtChScaleTypeLogarithmic;
    s.base = axis.AxisScale().LogBase();
    const ChartValueScale& vs = axis.ValueScale();
    if (s.log) {
        // A comparison with NaN is false, so an axis without data runs from 1 to the base.
        double lo = dataMin > 0 ? dataMin : 1, hi = dataMax > 0 ? dataMax : lo * s.base;
        // Fixed limits are used only when a logarithm can take them; otherwise the range comes
        // from the data.
        if (!vs.Auto() && vs.Minimum() > 0 && vs.Maximum() > vs.Minimum()) {
            lo = vs.Minimum();
            hi = vs.Maximum();
            s.min = lo;
            s.max = hi;
        } else {
            // Widens to whole powers of the base: 3 to 450 becomes 1 to 1000. The 1e-9 matters
            // because the logarithm of 1000 to base 10 can come out just under 3 and would be
            // floored to 2.
            s.min = std::pow(s.base, std::floor(std::log(lo) / std::log(s.base) + 1e-9));
            s.max = std::pow(s.base, std::ceil(std::log(hi) / std::log(s.base) - 1e-9));
            // Data lying on a single power, such as only 10, would give an empty range; it becomes
            // 10 to 100.
            if (s.max <= s.min)
                s.max = s.min * s.base;
        }
        // One division for each power, and at least one because tick divides by it: 2 to 3 spans
        // 0.18 powers and rounds to 0.
        s.divisions = std::max(1, static_cast<int>(std::lround(s.lv(s.max) - s.lv(s.min))));
        return s;
    }
    // Fixed limits are taken as given, without rounding to a nice step; values beyond them are
    // clamped when drawn.
    if (!vs.Auto()) {
        s.min = vs.Minimum();
        s.max = vs.Maximum();
        // A fixed scale with no extent (0 to 0) still needs a height to draw on.
        if (!(s.max > s.min))
            s.max = s.min + 1;
        s.divisions = vs.MajorDivision() > 0 ? vs.MajorDivision() : 1;
        return s;
    }
    double lo = dataMin, hi = dataMax;
    if (std::isnan(lo) || std::isnan(hi)) {
        lo = 0;
        hi = 1;
    }
    // The value axes ask for zero so that bars have their baseline on the scale. The X axis does
    // not, or x values from 1990 to 2000 would be squeezed to one side.
    if (includeZero) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    // A single value still needs some height.
    if (hi <= lo)
        hi = lo + 1;
    // Aims at about five divisions. For 0 to 37 the raw step 7.4 becomes 10, giving 0 to 40 in
    // four divisions. The 1e-9 keeps a limit already on a step from gaining a further one through
    // rounding.
    const double step = niceStep((hi - lo) / 5);
    s.min = std::floor(lo / step + 1e-9) * step;
    s.max = std::ceil(hi / step - 1e-9) * step;
    if (s.max <= s.min)
        s.max = s.min + step;
    s.divisions = std::max(1, static_cast<int>(std::lround((s.max - s.min) / step)));
    return s;
}

// Styles not listed here are drawn solid.
Qt::PenStyle penStyle(int style)
{
    switch (style) {
    case VtPenStyleNull: return Qt::NoPen;
    case VtPenStyleDashed: return Qt::DashLine;
    case VtPenStyleDotted: return Qt::DotLine;
    case VtPenStyleDashDot: return Qt::DashDotLine;
    case VtPenStyleDashDotDot: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Step series are drawn as flat pieces one band wide instead of joined points.
bool isStep(int t) { return t == VtChSeriesType2dStep || t == VtChSeriesType3dStep; }

} // namespace

// The layout of a chart on axes: the plot rectangle, the scales mapped onto
// it and the room kept around it for tick labels and axis titles.
struct Painter::Cartesian {
    QRectF area;          // the plot with its axes
    QRectF plot;
    bool xy = false;
    bool stacked = false;
    bool showY2 = false;
    int rows = 0;
    // xs places points only on an XY chart; the other kinds place rows by band.
    Scale ys, y2s, xs;
    // Each width or height includes a kGap of spacing; 0 means that the title or the labels are
    // not shown, and axes relies on this.
    double yTitleW = 0, y2TitleW = 0, xTitleH = 0;
    double yLabelW = 0, y2LabelW = 0, xLabelH = 0;
    double band = 0;      // the width of one category

    // The centre of a row's band, counting rows from 1: with a band of 500, row 1 lies 250 and row
    // 3 lies 1250 from the left edge.
    double xOf(int r) const { return plot.left() + band * (r - 0.5); }
};

// What the series share while they are drawn: the selection, the running
// totals of stacked values and the data labels, drawn over every series.
struct Painter::SeriesPass {
    struct Label { QPointF at; QString text; int location; };

    ChartPart sel;
    // Indexed by axis, 1 or 2, and then by row from 1, so entry 0 is unused in both.
    std::vector<double> posBase[3], negBase[3];
    std::vector<Label> labels;

    // Selecting a series selects each of its points.
    bool selected(int column, int row) const
    {
        return (sel.part == VtChPartTypePoint && sel.index1 == column && sel.index2 == row)
               || (sel.part == VtChPartTypeSeries && sel.index1 == column);
    }
    // Values of zero or more pile up from zero and negative ones pile down, separately for each
    // axis and row. The values 3, -2 and 4 occupy 0 to 3, 0 to -2 and 3 to 7. Each call moves the
    // total, so call it once per value, in stacking order.
    void stackOn(int axis, int r, double v, double& from, double& to)
    {
        double& base = v >= 0 ? posBase[axis][r] : negBase[axis][r];
        from = base;
        to = base + v;
        base = to;
    }
};

void Painter::cartesian(QRectF area)
{
    Cartesian c;
    if (!measureCartesian(area, c))
        return;
    // Recorded first, so that a point, bar or axis over the plot is found before the plot itself.
    addHit(c.plot, ChartPart{VtChPartTypePlot, 0, 0, 0, 0});
    gridlines(c);
    cartesianSeries(c);
    axes(c);
}

// ---------------------------------------------------------------- measure

// Ranges of the data, the scales, the room for titles and labels and the plot
// rectangle; false when the plot would be too small to draw.
bool Painter::measureCartesian(const QRectF& area, Cartesian& c) const
{
    const bool xy = m.chartType() == VtChChartType2dXY;
    const int rows = m.RowCount();
    const ChartAxis& xAxis = m.Plot().Axis(VtChAxisIdX);
    const ChartAxis& yAxis = m.Plot().Axis(VtChAxisIdY);
    const ChartAxis& y2Axis = m.Plot().Axis(VtChAxisIdY2);

    // Value ranges of the two value axes (and of X for an XY chart).
    double lo[3] = {NAN, NAN, NAN}, hi[3] = {NAN, NAN, NAN};
    // Widens the range of an axis: 0 is X, 1 is Y and 2 is Y2, with NaN standing for no value yet.
    // Blank cells are left out, and so are values that a logarithmic axis cannot show.
    auto take = [&](int axis, double v) {
        if (std::isnan(v))
            return;
        if (axis == 0 ? xAxis.AxisScale().Type() == VtChScaleTypeLogarithmic
                      : m.Plot().Axis(axis).AxisScale().Type() == VtChScaleTypeLogarithmic) {
            if (v <= 0)
                return;
        }
        lo[axis] = std::isnan(lo[axis]) ? v : std::min(lo[axis], v);
        hi[axis] = std::isnan(hi[axis]) ? v : std::max(hi[axis], v);
    };
    // XY series are not stacked, even when the model asks for stacking.
    const bool stacked = m.Stacking() && !xy;
    for (int r = 1; r <= rows; ++r) {
        // Stacked values reach as far as their running totals, which start again in each row. The
        // values 3, 4 and -2 on one axis give 3, 7 and -2, so the range is -2 to 7.
        double pos[3] = {0, 0, 0}, neg[3] = {0, 0, 0};
        for (const SeriesInfo& si : series) {
            if (xy) {
                take(0, m.cell(r, si.column));
                take(si.axis, m.cell(r, si.column + 1));
                continue;
            }
            const double v = m.cell(r, si.column);
            if (!stacked) {
                take(si.axis, v);
            } else if (!std::isnan(v)) {
                (v >= 0 ? pos : neg)[si.axis] += v;
                take(si.axis, v >= 0 ? pos[si.axis] : neg[si.axis]);
            }
        }
    }
    bool anySecondary = false;
    for (const SeriesInfo& si : series)
        anySecondary = anySecondary || si.axis == 2;
    // The second axis appears when a series uses it and it is not hidden, or when its Hide setting
    // was explicitly made false.
    const bool showY2 = (anySecondary && !y2Axis.AxisScale().Hide())
                        || (y2Axis.AxisScale().HideSet() && !y2Axis.AxisScale().Hide());
    Scale ys = makeScale(yAxis, lo[1], hi[1], true);
    // With no series of its own, the second axis takes the data range of the first, so its labels
    // have something to show.
    Scale y2s = makeScale(y2Axis, anySecondary ? lo[2] : lo[1], anySecondary ? hi[2] : hi[1], true);
    Scale xs = makeScale(xAxis, lo[0], hi[0], false);

    // Room for titles and tick labels.
    auto titleExtent = [&](const ChartAxisTitle& t, bool sideways) {
        // The later test for a width or height above 0 treats this as no title.
        if (t.Text().isEmpty() || !t.Visible())
            return 0.0;
        const QSizeF sz = textSize(t.Text(), font);
        const int o = t.TextLayout().Orientation();
        // Below the plot a title costs height: its length when turned, one line per character when
        // stacked, and otherwise its text height.
        if (!sideways)
            return (o == VtOrientationUp || o == VtOrientationDown ? sz.width()
                    : o == VtOrientationVertical ? sz.height() * t.Text().size() : sz.height()) + kGap;
        // Beside the plot it costs width: the text height when turned, the widest character when
        // stacked, and otherwise its length.
        return (o == VtOrientationUp || o == VtOrientationDown ? sz.height()
                : o == VtOrientationVertical ? fm.maxWidth() : sz.width()) + kGap;
    };
    // Measures the labels that axes will draw, both end ticks included, so that the longest one
    // fits.
    auto labelWidth = [&](const Scale& s) {
        double w = 0;
        for (int i = 0; i <= s.divisions; ++i)
            w = std::max(w, textSize(numberText(s.tick(i)), font).width());
        return w + kGap;
    };
    const double yTitleW = titleExtent(yAxis.AxisTitle(), true);
    const double y2TitleW = showY2 ? titleExtent(y2Axis.AxisTitle(), true) : 0;
    const double xTitleH = titleExtent(xAxis.AxisTitle(), false);
    const double yLabelW = yAxis.AxisScale().Hide() ? 0 : labelWidth(ys);
    const double y2LabelW = showY2 ? labelWidth(y2s) : 0;
    const double xLabelH = xAxis.AxisScale().Hide() ? 0 : fm.height() + kGap;

    // Half a line stays free above for the top tick label, which is centred on the plot's upper
    // edge. Without a second axis, two average characters stay free at the right, giving the last
    // X label of an XY chart some room beyond the edge.
    QRectF plot(area.left() + yTitleW + yLabelW, area.top() + fm.height() / 2,
                area.width() - yTitleW - yLabelW - y2TitleW - y2LabelW - (showY2 ? 0 : fm.averageCharWidth() * 2),
                area.height() - fm.height() / 2 - xTitleH - xLabelH);
    if (plot.width() < 100 || plot.height() < 100)
        return false;
    // The screen extents come last because the plot depends on the label widths, and those need
    // only the tick values.
    ys.top = y2s.top = plot.top();
    ys.bottom = y2s.bottom = plot.bottom();
    xs.bottom = plot.left();   // horizontal: "bottom" is the low end
    xs.top = plot.right();

    c.area = area;
    c.plot = plot;
    c.xy = xy;
    c.stacked = stacked;
    c.showY2 = showY2;
    c.rows = rows;
    c.ys = ys;
    c.y2s = y2s;
    c.xs = xs;
    c.yTitleW = yTitleW;
    c.y2TitleW = y2TitleW;
    c.xTitleH = xTitleH;
    c.yLabelW = yLabelW;
    c.y2LabelW = y2LabelW;
    c.xLabelH = xLabelH;
    // Without rows the whole width serves as one band, which avoids dividing by zero.
    c.band = rows > 0 ? plot.width() / rows : plot.width();
    return true;
}

// ---------------------------------------------------------------- axes

// Grid lines of the value axis, under the series.
void Painter::gridlines(const Cartesian& c)
{
    // Only the Y scale has grid lines; the second axis adds none.
    const ChartAxis& yAxis = m.Plot().Axis(VtChAxisIdY);
    const QRectF& plot = c.plot;
    const Scale& ys = c.ys;
    if (p && yAxis.AxisGrid().MajorPen().Style() != VtPenStyleNull) {
        const ChartPen& gp = yAxis.AxisGrid().MajorPen();
        p->save();
        // Pens thinner than 15 twips are widened to that.
        p->setPen(QPen(gp.VtColor().qcolor(), std::max(15.0, gp.Width()), penStyle(gp.Style())));
        // Starts at 1 because tick 0 lies on the bottom edge, where axes draws its line.
        for (int i = 1; i <= ys.divisions; ++i) {
            const double y = ys.map(ys.tick(i));
            p->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        p->restore();
    }
}

// Axes: lines, ticks, tick labels, titles.
void Painter::axes(const Cartesian& c)
{
    const ChartAxis& xAxis = m.Plot().Axis(VtChAxisIdX);
    const ChartAxis& yAxis = m.Plot().Axis(VtChAxisIdY);
    const ChartAxis& y2Axis = m.Plot().Axis(VtChAxisIdY2);
    const QRectF& plot = c.plot;
    const QRectF& area = c.area;
    const int rows = c.rows;
    const double band = c.band;
    const Scale& xs = c.xs;

    if (p) {
        p->save();
        p->setPen(QPen(Qt::black, 15));
        // The bottom line is drawn even when the X axis is hidden, which takes away only its
        // labels and ticks.
        p->drawLine(plot.bottomLeft(), plot.bottomRight());
        if (!yAxis.AxisScale().Hide())
            p->drawLine(plot.topLeft(), plot.bottomLeft());
        if (c.showY2)
            p->drawLine(plot.topRight(), plot.bottomRight());
        p->restore();
    }
    const double tickLen = 60;
    // Draws either value axis; right mirrors ticks, labels and title to the other side. labelW and
    // titleW must be the widths reserved when measuring, or the texts would run into each other.
    auto valueAxis = [&](const Scale& sc, bool right, double labelW, double titleW, const ChartAxisTitle& title, int id) {
        const double x = right ? plot.right() : plot.left();
        for (int i = 0; i <= sc.divisions; ++i) {
            const double y = sc.map(sc.tick(i));
            if (p) {
                p->save();
                p->setPen(QPen(Qt::black, 15));
                // Ticks point away from the plot.
                p->drawLine(QPointF(x + (right ? 0 : -tickLen), y), QPointF(x + (right ? tickLen : 0), y));
                p->restore();
            }
            // labelW includes a kGap, so the text ends that far from the axis line.
            const QRectF lr = right ? QRectF(x + kGap, y - fm.height() / 2, labelW - kGap, fm.height())
                                    : QRectF(x - labelW, y - fm.height() / 2, labelW - kGap, fm.height());
            text(lr, (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, numberText(sc.tick(i)), font);
        }
        // Reaches 30 twips into the plot so that the axis line itself can be hit. Being recorded
        // after the points, it wins over a point in that strip.
        const QRectF axisBox = right ? QRectF(x - 30, plot.top(), labelW + 30, plot.height())
                                     : QRectF(x - labelW, plot.top(), labelW + 30, plot.height());
        addHit(axisBox, ChartPart{VtChPartTypeAxis, id, 1, 0, 0});
        // The left title stands at the outer edge of the area, the right one just beyond the
        // labels.
        if (titleW > 0) {
            const QRectF tr = right ? QRectF(plot.right() + labelW, plot.top(), titleW - kGap, plot.height())
                                    : QRectF(area.left(), plot.top(), titleW - kGap, plot.height());
            text(tr, Qt::AlignCenter, title.Text(), font, title.TextLayout().Orientation());
            addHit(tr, ChartPart{VtChPartTypeAxisTitle, id, 1, 0, 0});
        }
    };
    if (!yAxis.AxisScale().Hide())
        valueAxis(c.ys, false, c.yLabelW, c.yTitleW, yAxis.AxisTitle(), VtChAxisIdY);
    if (c.showY2)
        valueAxis(c.y2s, true, c.y2LabelW, c.y2TitleW, y2Axis.AxisTitle(), VtChAxisIdY2);

    // Category (or, for XY, value) axis along the bottom.
    if (!xAxis.AxisScale().Hide()) {
        if (c.xy) {
            // Labels are centred under their values, the two ends of the scale included.
            for (int i = 0; i <= xs.divisions; ++i) {
                const double x = xs.map(xs.tick(i));
                const QString t = numberText(xs.tick(i));
                const double w = textSize(t, font).width();
                text(QRectF(x - w / 2 - 30, plot.bottom() + kGap / 2, w + 60, fm.height()), Qt::AlignCenter, t, font);
            }
        } else if (rows > 0) {
            const ChartGrid grid = m.ChartData();
            double widest = 0;
            for (int r = 1; r <= rows; ++r)
                widest = std::max(widest, textSize(grid[r][0].ToString(), font).width());
            // Skips labels that would overlap: a widest label of 700 plus 60 over bands of 300
            // gives 2.53, so each third row is labelled: 1, 4, 7 and so on.
            int every = xAxis.CategoryScale().Auto() ? std::max(1, static_cast<int>(std::ceil((widest + kGap) / band)))
                                                     : xAxis.CategoryScale().DivisionsPerLabel();
            // The box spans the skipped bands too but stays centred on the labelled row.
            for (int r = 1; r <= rows; r += every)
                text(QRectF(c.xOf(r) - band * every / 2, plot.bottom() + kGap / 2, band * every, fm.height()),
                     Qt::AlignHCenter | Qt::AlignTop, grid[r][0].ToString(), font);
            if (p) {
                p->save();
                p->setPen(QPen(Qt::black, 15));
                // Ticks stand at the band edges, between the categories, so there is one more than
                // there are rows.
                for (int r = 0; r <= rows; ++r)
                    p->drawLine(QPointF(plot.left() + band * r, plot.bottom()),
                                QPointF(plot.left() + band * r, plot.bottom() + tickLen));
                p->restore();
            }
        }
        addHit(QRectF(plot.left(), plot.bottom() - 30, plot.width(), c.xLabelH + 30),
               ChartPart{VtChPartTypeAxis, VtChAxisIdX, 1, 0, 0});
    }
    // Does not depend on the axis being shown; with hidden labels, xLabelH is 0 and the title
    // moves up to the plot.
    if (c.xTitleH > 0) {
        const QRectF tr(plot.left(), plot.bottom() + c.xLabelH, plot.width(), c.xTitleH);
        text(tr, Qt::AlignCenter, xAxis.AxisTitle().Text(), font, xAxis.AxisTitle().TextLayout().Orientation());
        addHit(tr, ChartPart{VtChPartTypeAxisTitle, VtChAxisIdX, 1, 0, 0});
    }
}

// ---------------------------------------------------------------- series

// Bars first, then areas, lines, steps and XY series over them, then the
// data labels over everything.
void Painter::cartesianSeries(const Cartesian& c)
{
    SeriesPass pass;
    pass.sel = m.selectedPart();
    // One entry more than there are rows, so that rows can be used as indexes from 1.
    for (auto& v : pass.posBase) v.assign(c.rows + 1, 0.0);
    for (auto& v : pass.negBase) v.assign(c.rows + 1, 0.0);
    // Bars must come first: they lie under the other series, and stacked series on the same axis
    // build on the totals that the bars leave.
    barSeries(c, pass);
    lineSeries(c, pass);

    for (const SeriesPass::Label& l : pass.labels) {
        const QSizeF sz = textSize(l.text, font);
        // By default the label ends 90 twips above its anchor; below and inside put it 90 under,
        // and centre puts it across the anchor.
        QRectF r(l.at.x() - sz.width() / 2, l.at.y() - sz.height() - 90, sz.width(), sz.height());
        if (l.location == VtChLabelLocationTypeBelow || l.location == VtChLabelLocationTypeInside)
            r.moveTop(l.at.y() + 90);
        else if (l.location == VtChLabelLocationTypeCenter)
            r.moveTop(l.at.y() - sz.height() / 2);
        text(r, Qt::AlignCenter, l.text, font);
    }
}

// Bars: one slot per bar series, or a single slot when stacked.
void Painter::barSeries(const Cartesian& c, SeriesPass& pass)
{
    // Bars of one row stand side by side in drawing order, or on top of each other when stacked.
    const QRectF& plot = c.plot;
    const int rows = c.rows;
    const double band = c.band;
    const bool stacked = c.stacked;
    std::vector<const SeriesInfo*> bars;
    for (const SeriesInfo& si : series)
        if (!c.xy && isBar(si.type))
            bars.push_back(&si);
    const int slotCount = stacked ? (bars.empty() ? 0 : 1) : static_cast<int>(bars.size());
    // The gap is counted in bar widths and split between both sides. Two bars with a gap of 0.5 in
    // a band of 1000 are 400 wide each and start at 100 and 500.
    const double barW = slotCount ? band / (slotCount + m.Plot().xGap()) : 0;

    for (std::size_t b = 0; b < bars.size(); ++b) {
        const SeriesInfo& si = *bars[b];
        const ChartSeries& s = m.Plot().SeriesCollection().Item(si.column);
        const Scale& sc = si.axis == 2 ? c.y2s : c.ys;
        for (int r = 1; r <= rows; ++r) {
            const double v = m.cell(r, si.column);
            if (!sc.plottable(v))
                continue;
            // A bar grows from zero, or from the nearest end of a scale without zero: on 10 to 50
            // it starts at 10. A logarithmic scale has no zero, so its minimum serves. When
            // stacked, stackOn replaces both ends.
            double from = sc.log ? sc.min : std::clamp(0.0, sc.min, sc.max), to = v;
            if (stacked)
                pass.stackOn(si.axis, r, v, from, to);
            const int slot = stacked ? 0 : static_cast<int>(b);
            const double left = plot.left() + band * (r - 1) + barW * m.Plot().xGap() / 2 + slot * barW;
            // Clamping stops a bar at the edge of the plot when a fixed scale is too short for it.
            const double yTop = sc.map(std::clamp(to, sc.min, sc.max));
            const double yBase = sc.map(std::clamp(sc.log && from <= 0 ? sc.min : from, sc.min, sc.max));
            // A negative value ends below its base; normalizing swaps the edges so that the height
            // stays positive.
            const QRectF rect = QRectF(QPointF(left, yTop), QPointF(left + barW, yBase)).normalized();
            const ChartDataPoint& look = s.pointLook(r);
            if (p) {
                p->save();
                // A colour set for the single point goes before the colour of the series.
                const QColor fill = look.Brush().FillColor().Automatic() ? si.colour : look.Brush().FillColor().qcolor();
                p->setBrush(look.Brush().Style() == VtBrushStyleNull ? QBrush(Qt::NoBrush) : QBrush(fill));
                const ChartPen& pen = s.Pen();
                p->setPen(pen.VtColor().Automatic() ? QPen(Qt::black, 15)
                                                    : QPen(pen.VtColor().qcolor(), std::max(15.0, pen.Width()),
                                                           penStyle(pen.Style())));
                p->drawRect(rect);
                p->restore();
            }
            QPainterPath path;
            // Made 15 twips taller at both ends so that a bar of zero height can still be hit and
            // outlined.
            path.addRect(rect.adjusted(0, -15, 0, 15));
            addHit(path, ChartPart{VtChPartTypePoint, si.column, r, 0, 0});
            if (pass.selected(si.column, r))
                selectedShapes.push_back(path);
            // Anchored at the end away from the base. The text gives the cell's own value, even
            // when stacked.
            if (look.DataPointLabel().LocationType() != VtChLabelLocationTypeNone)
                pass.labels.push_back({QPointF(rect.center().x(), v >= 0 ? rect.top() : rect.bottom()), numberText(v),
                                       look.DataPointLabel().LocationType()});
        }
    }
}

// Areas, lines, steps and XY series: points joined in runs broken at blank
// cells, with their markers.
void Painter::lineSeries(const Cartesian& c, SeriesPass& pass)
{
    const bool xy = c.xy;
    const int rows = c.rows;
    const double band = c.band;
    const Scale& xs = c.xs;
    for (const SeriesInfo& si : series) {
        // On an XY chart the type is ignored and all series are drawn as points.
        if (!xy && isBar(si.type))
            continue;
        const ChartSeries& s = m.Plot().SeriesCollection().Item(si.column);
        const Scale& sc = si.axis == 2 ? c.y2s : c.ys;
        std::vector<std::vector<std::pair<QPointF, int>>> runs(1);   // broken at blank cells
        std::vector<double> bases;
        for (int r = 1; r <= rows; ++r) {
            double v = xy ? m.cell(r, si.column + 1) : m.cell(r, si.column);
            double xPos = 0;
            if (xy) {
                const double xv = m.cell(r, si.column);
                // An XY point needs both coordinates. A new run is opened only after a filled one,
                // so several blanks in a row make one break.
                if (!xs.plottable(xv) || !sc.plottable(v)) {
                    if (!runs.back().empty())
                        runs.emplace_back();
                    continue;
                }
                xPos = xs.map(xv);
            } else {
                xPos = c.xOf(r);
            }
            if (!sc.plottable(v)) {
                if (!runs.back().empty())
                    runs.emplace_back();
                continue;
            }
            // From here v is the stacked total; the label below reads the cell again to show the
            // series' own value.
            if (c.stacked) {
                double from = 0, to = v;
                pass.stackOn(si.axis, r, v, from, to);
                v = to;
            }
            // The row is kept with the point because blanks make its place in the run differ from
            // its row. Values beyond the scale are held at the plot's edge.
            runs.back().push_back({QPointF(xPos, sc.map(std::clamp(v, sc.min, sc.max))), r});
            const ChartDataPoint& look = s.pointLook(r);
            if (look.DataPointLabel().LocationType() != VtChLabelLocationTypeNone)
                pass.labels.push_back({runs.back().back().first,
                                       numberText(xy ? m.cell(r, si.column + 1) : m.cell(r, si.column)),
                                       look.DataPointLabel().LocationType()});
        }
        const ChartPen& pen = s.Pen();
        // Affects only the joining line; markers and area fills are drawn regardless.
        const bool drawLine = s.ShowLine() && pen.Style() != VtPenStyleNull;
        for (const auto& run : runs) {
            if (run.empty())
                continue;
            QPolygonF poly;
            for (std::size_t i = 0; i < run.size(); ++i) {
                // Each value becomes a flat piece across its band, and the polyline adds the
                // risers. With bands of 500, rows 1 and 2 run from 0 to 500 and from 500 to 1000.
                if (isStep(si.type)) {
                    const double half = band / 2;
                    poly << QPointF(run[i].first.x() - half, run[i].first.y())
                         << QPointF(run[i].first.x() + half, run[i].first.y());
                } else {
                    poly << run[i].first;
                }
            }
            // A single area point has no width to fill.
            if (p && isArea(si.type) && poly.size() > 1) {
                QPolygonF fillPoly = poly;
                // The outline is closed along zero, or along the nearest end of the scale when
                // zero is not on it.
                const double base = sc.map(sc.log ? sc.min : std::clamp(0.0, sc.min, sc.max));
                fillPoly << QPointF(poly.last().x(), base) << QPointF(poly.first().x(), base);
                const ChartBrush& br = s.pointLook(-1).Brush();
                p->save();
                p->setPen(Qt::NoPen);
                p->setBrush(br.Style() == VtBrushStyleNull ? QBrush(Qt::NoBrush) : QBrush(si.colour));
                p->drawPolygon(fillPoly);
                p->restore();
            }
            // A lone point draws no line, except in a step series, where it already gives two
            // corners.
            if (p && drawLine && poly.size() > 1) {
                p->save();
                const QColor lc = pen.VtColor().Automatic() ? si.colour : pen.VtColor().qcolor();
                p->setPen(QPen(lc, std::max(15.0, pen.Width()), penStyle(pen.Style())));
                p->setBrush(Qt::NoBrush);
                p->drawPolyline(poly);
                p->restore();
            }
            // Markers follow the line of their run so that they lie over it.
            for (const auto& [pt, r] : run) {
                const ChartDataPoint& look = s.pointLook(r);
                const ChartMarker& mk = look.Marker();
                // A setting on the point decides; without one, XY charts show markers and the
                // others follow the series.
                const bool markerShown = mk.VisibleSet() ? mk.Visible() : (xy || s.SeriesMarker().Show());
                if (markerShown)
                    drawMarker(mk, pt, pen.VtColor().Automatic() ? si.colour : pen.VtColor().qcolor());
                // At least 75 twips, so that a point without a marker can be hit; a shown marker
                // of size 200 raises it to 100.
                const double rad = std::max(kPointHit, markerShown ? mk.Size() / 2 : 0.0);
                QPainterPath path;
                path.addEllipse(pt, rad, rad);
                addHit(path, ChartPart{VtChPartTypePoint, si.column, r, 0, 0});
                // The selection outline is this same circle around the point, not the line or the
                // area.
                if (pass.selected(si.column, r))
                    selectedShapes.push_back(path);
            }
        }
    }
}

} // namespace chart::renderer
