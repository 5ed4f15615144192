// Lays the chart out in twips and draws it; the same pass records the shape
// of every part so that a point can be mapped back to the part under it.
#include "platform/chart/ChartModel.h"

#include "platform/vb/Variant.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace chart {

namespace {

constexpr double kMargin = 120;
constexpr double kSwatch = 150;
constexpr double kGap = 60;
constexpr double kPointHit = 75;

struct Hit {
    QPainterPath shape;
    ChartPart part;
};

struct Scale {
    double min = 0, max = 1;
    int divisions = 1;
    bool log = false;
    double base = 10;
    double top = 0, bottom = 0;   // screen extent (for a horizontal scale: left, right)

    double lv(double v) const { return log ? std::log(v) / std::log(base) : v; }
    bool plottable(double v) const { return !std::isnan(v) && (!log || v > 0); }
    double map(double v) const
    {
        const double a = lv(min), b = lv(max);
        const double t = (lv(v) - a) / (b - a);
        return bottom + (top - bottom) * t;
    }
    double tick(int i) const
    {
        if (log)
            return std::pow(base, lv(min) + (lv(max) - lv(min)) * i / divisions);
        return min + (max - min) * i / divisions;
    }
};

double niceStep(double raw)
{
    if (raw <= 0)
        return 1;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / p;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * p;
}

Scale makeScale(const ChartAxis& axis, double dataMin, double dataMax, bool includeZero)
{
    Scale s;
    s.log = axis.AxisScale().Type() == VtChScaleTypeLogarithmic;
    s.base = axis.AxisScale().LogBase();
    const ChartValueScale& vs = axis.ValueScale();
    if (s.log) {
        double lo = dataMin > 0 ? dataMin : 1, hi = dataMax > 0 ? dataMax : lo * s.base;
        if (!vs.Auto() && vs.Minimum() > 0 && vs.Maximum() > vs.Minimum()) {
            lo = vs.Minimum();
            hi = vs.Maximum();
            s.min = lo;
            s.max = hi;
        } else {
            s.min = std::pow(s.base, std::floor(std::log(lo) / std::log(s.base) + 1e-9));
            s.max = std::pow(s.base, std::ceil(std::log(hi) / std::log(s.base) - 1e-9));
            if (s.max <= s.min)
                s.max = s.min * s.base;
        }
        s.divisions = std::max(1, static_cast<int>(std::lround(s.lv(s.max) - s.lv(s.min))));
        return s;
    }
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
    if (includeZero) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    if (hi <= lo)
        hi = lo + 1;
    const double step = niceStep((hi - lo) / 5);
    s.min = std::floor(lo / step + 1e-9) * step;
    s.max = std::ceil(hi / step - 1e-9) * step;
    if (s.max <= s.min)
        s.max = s.min + step;
    s.divisions = std::max(1, static_cast<int>(std::lround((s.max - s.min) / step)));
    return s;
}

QString numberText(double v)
{
    if (std::fabs(v) < 1e-12)
        v = 0;
    return vb::CStr(vb::Variant(v));
}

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

bool isBar(int t) { return t == VtChSeriesType2dBar || t == VtChSeriesType3dBar; }
bool isArea(int t) { return t == VtChSeriesType2dArea || t == VtChSeriesType3dArea; }
bool isStep(int t) { return t == VtChSeriesType2dStep || t == VtChSeriesType3dStep; }

class Painter {
public:
    Painter(const ChartModel& m, QPainter* p, QSizeF size, std::vector<Hit>* hits)
        : m(m), p(p), size(size), hits(hits), font(m.baseFont()), fm(font)
    {
    }
    void run();

private:
    struct SeriesInfo {
        int column;     // the series number (for XY the x column)
        int type;
        int axis;       // 1 or 2
        QColor colour;
    };

    void addHit(const QPainterPath& path, ChartPart part)
    {
        if (hits)
            hits->push_back({path, part});
    }
    void addHit(const QRectF& r, ChartPart part)
    {
        QPainterPath path;
        path.addRect(r);
        addHit(path, part);
    }
    void text(const QRectF& r, int flags, const QString& s, const QFont& f, int orientation = 0);
    QSizeF textSize(const QString& s, const QFont& f) const
    {
        return QFontMetricsF(f).size(0, s);
    }
    QColor seriesColour(const ChartSeries& s, int type) const;
    void drawMarker(const ChartMarker& mk, QPointF at, QColor colour);
    void legend(QRectF& area);
    void pie(const QRectF& area);
    void cartesian(QRectF area);

    const ChartModel& m;
    QPainter* p;
    QSizeF size;
    std::vector<Hit>* hits;
    QFont font;
    QFontMetricsF fm;
    std::vector<SeriesInfo> series;
    std::vector<QPainterPath> selectedShapes;
};

void Painter::text(const QRectF& r, int flags, const QString& s, const QFont& f, int orientation)
{
    if (!p || s.isEmpty())
        return;
    p->save();
    p->setFont(f);
    p->setPen(Qt::black);
    if (orientation == VtOrientationUp || orientation == VtOrientationDown) {
        p->translate(r.center());
        p->rotate(orientation == VtOrientationUp ? -90 : 90);
        const QRectF rr(-r.height() / 2, -r.width() / 2, r.height(), r.width());
        p->drawText(rr, flags, s);
    } else if (orientation == VtOrientationVertical) {
        QString stacked;
        for (int i = 0; i < s.size(); ++i)
            stacked += (i ? QStringLiteral("\n") : QString()) + s[i];
        p->drawText(r, flags, stacked);
    } else {
        p->drawText(r, flags, s);
    }
    p->restore();
}

QColor Painter::seriesColour(const ChartSeries& s, int type) const
{
    if (isBar(type) || isArea(type) || type == VtChSeriesType2dPie) {
        const VtColor& c = s.pointLook(-1).Brush().FillColor();
        return c.Automatic() ? ChartModel::paletteColour(s.number()) : c.qcolor();
    }
    const VtColor& c = s.Pen().VtColor();
    return c.Automatic() ? ChartModel::paletteColour(s.number()) : c.qcolor();
}

void Painter::drawMarker(const ChartMarker& mk, QPointF at, QColor colour)
{
    if (!p || mk.Style() == VtMarkerStyleNull)
        return;
    const double r = std::max(30.0, mk.Size() / 2);
    const QColor penColour = mk.Pen().VtColor().Automatic() ? colour : mk.Pen().VtColor().qcolor();
    const int st = mk.Style();
    const bool filled = st >= VtMarkerStyleFilledCircle;
    p->save();
    p->setPen(QPen(penColour, 15));
    p->setBrush(filled ? QBrush(penColour) : Qt::NoBrush);
    const QRectF box(at.x() - r, at.y() - r, 2 * r, 2 * r);
    switch (st) {
    case VtMarkerStyleDash: p->drawLine(QPointF(box.left(), at.y()), QPointF(box.right(), at.y())); break;
    case VtMarkerStylePlus:
        p->drawLine(QPointF(box.left(), at.y()), QPointF(box.right(), at.y()));
        p->drawLine(QPointF(at.x(), box.top()), QPointF(at.x(), box.bottom()));
        break;
    case VtMarkerStyleX:
    case VtMarkerStyleStar:
        p->drawLine(box.topLeft(), box.bottomRight());
        p->drawLine(box.topRight(), box.bottomLeft());
        if (st == VtMarkerStyleStar)
            p->drawLine(QPointF(box.left(), at.y()), QPointF(box.right(), at.y()));
        break;
    case VtMarkerStyleCircle: case VtMarkerStyleFilledCircle: case VtMarkerStyle3dBall:
        p->drawEllipse(box);
        break;
    case VtMarkerStyleDiamond: case VtMarkerStyleFilledDiamond:
        p->drawPolygon(QPolygonF({QPointF(at.x(), box.top()), QPointF(box.right(), at.y()),
                                  QPointF(at.x(), box.bottom()), QPointF(box.left(), at.y())}));
        break;
    case VtMarkerStyleUpTriangle: case VtMarkerStyleFilledUpTriangle:
        p->drawPolygon(QPolygonF({QPointF(at.x(), box.top()), box.bottomRight(), box.bottomLeft()}));
        break;
    case VtMarkerStyleDownTriangle: case VtMarkerStyleFilledDownTriangle:
        p->drawPolygon(QPolygonF({box.topLeft(), box.topRight(), QPointF(at.x(), box.bottom())}));
        break;
    default: p->drawRect(box); break;
    }
    p->restore();
}

void Painter::legend(QRectF& area)
{
    if (!m.ShowLegend() || !m.Legend().Location().Visible() || series.empty())
        return;
    struct Entry { int series; QString text; QColor colour; int type; };
    std::vector<Entry> entries;
    double widest = 0;
    for (const SeriesInfo& si : series) {
        const ChartSeries& s = m.Plot().SeriesCollection().Item(si.column);
        entries.push_back({si.column, s.LegendText(), si.colour, si.type});
        widest = std::max(widest, textSize(s.LegendText(), font).width());
    }
    const double lineH = std::max(kSwatch, fm.height()) + 40;
    const int loc = m.Legend().Location().LocationType();
    const bool vertical = loc == VtChLocationTypeLeft || loc == VtChLocationTypeRight || loc == VtChLocationTypeCustom;
    QRectF box;
    std::vector<QRectF> cells;
    if (vertical) {
        const double w = kSwatch + kGap + widest + 2 * kGap;
        const double h = lineH * entries.size() + kGap;
        const double x = loc == VtChLocationTypeLeft ? area.left() : area.right() - w;
        box = QRectF(x, area.top() + std::max(0.0, (area.height() - h) / 2), w, std::min(h, area.height()));
        for (std::size_t i = 0; i < entries.size(); ++i)
            cells.emplace_back(box.left() + kGap, box.top() + kGap / 2 + i * lineH, w - kGap, lineH);
        if (loc == VtChLocationTypeLeft)
            area.setLeft(box.right() + kGap);
        else
            area.setRight(box.left() - kGap);
    } else {
        std::vector<double> widths;
        for (const Entry& e : entries)
            widths.push_back(kSwatch + kGap + textSize(e.text, font).width() + 2 * kGap);
        // Flow the entries into lines no wider than the area.
        std::vector<std::vector<std::size_t>> lines(1);
        double lineW = 0, maxW = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (lineW > 0 && lineW + widths[i] > area.width()) {
                lines.emplace_back();
                lineW = 0;
            }
            lines.back().push_back(i);
            lineW += widths[i];
            maxW = std::max(maxW, lineW);
        }
        const double h = lineH * lines.size() + kGap;
        double x = area.left() + (area.width() - maxW) / 2;
        if (loc == VtChLocationTypeTopLeft || loc == VtChLocationTypeBottomLeft)
            x = area.left();
        else if (loc == VtChLocationTypeTopRight || loc == VtChLocationTypeBottomRight)
            x = area.right() - maxW;
        const bool top = loc <= VtChLocationTypeTopRight;
        box = QRectF(x, top ? area.top() : area.bottom() - h, maxW, h);
        cells.resize(entries.size());
        for (std::size_t l = 0; l < lines.size(); ++l) {
            double cx = box.left();
            for (std::size_t i : lines[l]) {
                cells[i] = QRectF(cx + kGap / 2, box.top() + kGap / 2 + l * lineH, widths[i] - kGap / 2, lineH);
                cx += widths[i];
            }
        }
        if (top)
            area.setTop(box.bottom() + kGap);
        else
            area.setBottom(box.top() - kGap);
    }
    addHit(box, ChartPart{VtChPartTypeLegend, 0, 0, 0, 0});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QRectF& c = cells[i];
        const QRectF sw(c.left(), c.center().y() - kSwatch / 2, kSwatch, kSwatch);
        if (p) {
            p->save();
            if (isBar(entries[i].type) || isArea(entries[i].type) || entries[i].type == VtChSeriesType2dPie) {
                p->setPen(QPen(Qt::black, 15));
                p->setBrush(entries[i].colour);
                p->drawRect(sw);
            } else {
                p->setPen(QPen(entries[i].colour, 30));
                p->drawLine(QPointF(sw.left(), sw.center().y()), QPointF(sw.right(), sw.center().y()));
            }
            p->restore();
        }
        text(QRectF(sw.right() + kGap, c.top(), c.width() - kSwatch - kGap, c.height()),
             Qt::AlignLeft | Qt::AlignVCenter, entries[i].text, font);
        addHit(c, ChartPart{VtChPartTypeLegend, entries[i].series, 0, 0, 0});
    }
}

void Painter::run()
{
    if (p) {
        p->fillRect(QRectF(QPointF(0, 0), size), m.backgroundColour());
        p->setFont(font);
    }
    // Which series are drawn, in drawing order.
    const int cols = m.ColumnCount();
    const bool xy = m.chartType() == VtChChartType2dXY;
    for (int c = 1; c <= cols; ++c) {
        const ChartSeries& s = m.Plot().SeriesCollection().Item(c);
        if (s.Position().Hidden() || s.Position().Excluded())
            continue;
        if (xy && (c % 2 == 0 || c == cols))
            continue;   // XY series pair their columns: x in c, y in c + 1
        const int type = s.SeriesType();
        series.push_back({c, type, s.SecondaryAxis() ? 2 : 1, seriesColour(s, type)});
    }
    std::stable_sort(series.begin(), series.end(), [&](const SeriesInfo& a, const SeriesInfo& b) {
        const int oa = m.Plot().SeriesCollection().Item(a.column).Position().Order();
        const int ob = m.Plot().SeriesCollection().Item(b.column).Position().Order();
        return (oa ? oa : a.column) < (ob ? ob : b.column);
    });

    QRectF area(kMargin, kMargin, size.width() - 2 * kMargin, size.height() - 2 * kMargin);
    QFont titleFont = font;
    titleFont.setPixelSize(font.pixelSize() * 3 / 2);
    titleFont.setBold(true);
    if (!m.TitleText().isEmpty()) {
        const double h = textSize(m.TitleText(), titleFont).height();
        const QRectF r(area.left(), area.top(), area.width(), h);
        text(r, Qt::AlignCenter, m.TitleText(), titleFont);
        addHit(r, ChartPart{VtChPartTypeTitle, 0, 0, 0, 0});
        area.setTop(r.bottom() + kGap);
    }
    if (!m.FootnoteText().isEmpty()) {
        const double h = textSize(m.FootnoteText(), font).height();
        const QRectF r(area.left(), area.bottom() - h, area.width(), h);
        text(r, Qt::AlignLeft | Qt::AlignVCenter, m.FootnoteText(), font);
        addHit(r, ChartPart{VtChPartTypeFootnote, 0, 0, 0, 0});
        area.setBottom(r.top() - kGap);
    }
    legend(area);
    if (area.width() < 200 || area.height() < 200)
        return;
    if (m.chartType() == VtChChartType2dPie)
        pie(area);
    else
        cartesian(area);
    if (p) {
        p->save();
        p->setPen(QPen(Qt::black, 15, Qt::DashLine));
        p->setBrush(Qt::NoBrush);
        for (const QPainterPath& path : selectedShapes)
            p->drawPath(path);
        p->restore();
    }
}

void Painter::pie(const QRectF& area)
{
    const int rows = std::max(1, m.RowCount());
    const double cellW = area.width() / rows;
    const ChartPart sel = m.selectedPart();
    for (int r = 1; r <= m.RowCount(); ++r) {
        const QRectF cell(area.left() + (r - 1) * cellW, area.top(), cellW, area.height());
        const double labelH = fm.height() + kGap;
        const double d = std::max(0.0, std::min(cell.width(), cell.height() - labelH) - 2 * kGap);
        const QRectF circle(cell.center().x() - d / 2, cell.top() + kGap, d, d);
        text(QRectF(cell.left(), circle.bottom() + kGap / 2, cell.width(), labelH), Qt::AlignHCenter | Qt::AlignTop,
             m.ChartData()[r][0].ToString(), font);
        double total = 0;
        for (const SeriesInfo& si : series) {
            const double v = m.cell(r, si.column);
            if (!std::isnan(v) && v > 0)
                total += v;
        }
        if (total <= 0 || d <= 0)
            continue;
        double angle = 90;
        for (const SeriesInfo& si : series) {
            const double v = m.cell(r, si.column);
            if (std::isnan(v) || v <= 0)
                continue;
            const double span = -360.0 * v / total;
            QPainterPath slice(circle.center());
            slice.arcTo(circle, angle, span);
            slice.closeSubpath();
            const ChartSeries& s = m.Plot().SeriesCollection().Item(si.column);
            const ChartBrush& br = s.pointLook(r).Brush();
            const QColor fill = br.FillColor().Automatic() ? si.colour : br.FillColor().qcolor();
            if (p) {
                p->save();
                p->setPen(QPen(Qt::black, 15));
                p->setBrush(br.Style() == VtBrushStyleNull ? QBrush(Qt::NoBrush) : QBrush(fill));
                p->drawPath(slice);
                p->restore();
                if (s.pointLook(r).DataPointLabel().LocationType() != VtChLabelLocationTypeNone) {
                    const double mid = (angle + span / 2) * M_PI / 180;
                    const QPointF at(circle.center().x() + std::cos(mid) * d * 0.35,
                                     circle.center().y() - std::sin(mid) * d * 0.35);
                    text(QRectF(at.x() - 600, at.y() - 150, 1200, 300), Qt::AlignCenter, numberText(v), font);
                }
            }
            const ChartPart part{VtChPartTypePoint, si.column, r, 0, 0};
            addHit(slice, part);
            if (sel == part || (sel.part == VtChPartTypeSeries && sel.index1 == si.column))
                selectedShapes.push_back(slice);
            angle += span;
        }
    }
}

void Painter::cartesian(QRectF area)
{
    const bool xy = m.chartType() == VtChChartType2dXY;
    const int rows = m.RowCount();
    const ChartAxis& xAxis = m.Plot().Axis(VtChAxisIdX);
    const ChartAxis& yAxis = m.Plot().Axis(VtChAxisIdY);
    const ChartAxis& y2Axis = m.Plot().Axis(VtChAxisIdY2);

    // Value ranges of the two value axes (and of X for an XY chart).
    double lo[3] = {NAN, NAN, NAN}, hi[3] = {NAN, NAN, NAN};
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
    const bool stacked = m.Stacking() && !xy;
    for (int r = 1; r <= rows; ++r) {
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
    const bool showY2 = (anySecondary && !y2Axis.AxisScale().Hide())
                        || (y2Axis.AxisScale().HideSet() && !y2Axis.AxisScale().Hide());
    Scale ys = makeScale(yAxis, lo[1], hi[1], true);
    Scale y2s = makeScale(y2Axis, anySecondary ? lo[2] : lo[1], anySecondary ? hi[2] : hi[1], true);
    Scale xs = makeScale(xAxis, lo[0], hi[0], false);

    // Room for titles and tick labels.
    auto titleExtent = [&](const ChartAxisTitle& t, bool sideways) {
        if (t.Text().isEmpty() || !t.Visible())
            return 0.0;
        const QSizeF sz = textSize(t.Text(), font);
        const int o = t.TextLayout().Orientation();
        if (!sideways)
            return (o == VtOrientationUp || o == VtOrientationDown ? sz.width()
                    : o == VtOrientationVertical ? sz.height() * t.Text().size() : sz.height()) + kGap;
        return (o == VtOrientationUp || o == VtOrientationDown ? sz.height()
                : o == VtOrientationVertical ? fm.maxWidth() : sz.width()) + kGap;
    };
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

    QRectF plot(area.left() + yTitleW + yLabelW, area.top() + fm.height() / 2,
                area.width() - yTitleW - yLabelW - y2TitleW - y2LabelW - (showY2 ? 0 : fm.averageCharWidth() * 2),
                area.height() - fm.height() / 2 - xTitleH - xLabelH);
    if (plot.width() < 100 || plot.height() < 100)
        return;
    ys.top = y2s.top = plot.top();
    ys.bottom = y2s.bottom = plot.bottom();
    xs.bottom = plot.left();   // horizontal: "bottom" is the low end
    xs.top = plot.right();
    addHit(plot, ChartPart{VtChPartTypePlot, 0, 0, 0, 0});

    // Grid lines of the value axis.
    if (p && yAxis.AxisGrid().MajorPen().Style() != VtPenStyleNull) {
        const ChartPen& gp = yAxis.AxisGrid().MajorPen();
        p->save();
        p->setPen(QPen(gp.VtColor().qcolor(), std::max(15.0, gp.Width()), penStyle(gp.Style())));
        for (int i = 1; i <= ys.divisions; ++i) {
            const double y = ys.map(ys.tick(i));
            p->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        p->restore();
    }

    const double band = rows > 0 ? plot.width() / rows : plot.width();
    auto xOf = [&](int r) { return plot.left() + band * (r - 0.5); };
    const ChartPart sel = m.selectedPart();
    auto selected = [&](int column, int row) {
        return (sel.part == VtChPartTypePoint && sel.index1 == column && sel.index2 == row)
               || (sel.part == VtChPartTypeSeries && sel.index1 == column);
    };

    // Bars: one slot per bar series, or a single slot when stacked.
    std::vector<const SeriesInfo*> bars;
    for (const SeriesInfo& si : series)
        if (!xy && isBar(si.type))
            bars.push_back(&si);
    const int slotCount = stacked ? (bars.empty() ? 0 : 1) : static_cast<int>(bars.size());
    const double barW = slotCount ? band / (slotCount + m.Plot().xGap()) : 0;
    std::vector<double> posBase[3], negBase[3];
    for (auto& v : posBase) v.assign(rows + 1, 0.0);
    for (auto& v : negBase) v.assign(rows + 1, 0.0);
    auto stackOn = [&](int axis, int r, double v, double& from, double& to) {
        double& base = v >= 0 ? posBase[axis][r] : negBase[axis][r];
        from = base;
        to = base + v;
        base = to;
    };

    struct Label { QPointF at; QString text; int location; };
    std::vector<Label> labels;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const SeriesInfo& si = *bars[b];
        const ChartSeries& s = m.Plot().SeriesCollection().Item(si.column);
        const Scale& sc = si.axis == 2 ? y2s : ys;
        for (int r = 1; r <= rows; ++r) {
            const double v = m.cell(r, si.column);
            if (!sc.plottable(v))
                continue;
            double from = sc.log ? sc.min : std::clamp(0.0, sc.min, sc.max), to = v;
            if (stacked)
                stackOn(si.axis, r, v, from, to);
            const int slot = stacked ? 0 : static_cast<int>(b);
            const double left = plot.left() + band * (r - 1) + barW * m.Plot().xGap() / 2 + slot * barW;
            const double yTop = sc.map(std::clamp(to, sc.min, sc.max));
            const double yBase = sc.map(std::clamp(sc.log && from <= 0 ? sc.min : from, sc.min, sc.max));
            const QRectF rect = QRectF(QPointF(left, yTop), QPointF(left + barW, yBase)).normalized();
            const ChartDataPoint& look = s.pointLook(r);
            if (p) {
                p->save();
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
            path.addRect(rect.adjusted(0, -15, 0, 15));
            addHit(path, ChartPart{VtChPartTypePoint, si.column, r, 0, 0});
            if (selected(si.column, r))
                selectedShapes.push_back(path);
            if (look.DataPointLabel().LocationType() != VtChLabelLocationTypeNone)
                labels.push_back({QPointF(rect.center().x(), v >= 0 ? rect.top() : rect.bottom()), numberText(v),
                                  look.DataPointLabel().LocationType()});
        }
    }

    // Areas, lines, steps and XY series.
    for (const SeriesInfo& si : series) {
        if (!xy && isBar(si.type))
            continue;
        const ChartSeries& s = m.Plot().SeriesCollection().Item(si.column);
        const Scale& sc = si.axis == 2 ? y2s : ys;
        std::vector<std::vector<std::pair<QPointF, int>>> runs(1);   // broken at blank cells
        std::vector<double> bases;
        for (int r = 1; r <= rows; ++r) {
            double v = xy ? m.cell(r, si.column + 1) : m.cell(r, si.column);
            double xPos = 0;
            if (xy) {
                const double xv = m.cell(r, si.column);
                if (!xs.plottable(xv) || !sc.plottable(v)) {
                    if (!runs.back().empty())
                        runs.emplace_back();
                    continue;
                }
                xPos = xs.map(xv);
            } else {
                xPos = xOf(r);
            }
            if (!sc.plottable(v)) {
                if (!runs.back().empty())
                    runs.emplace_back();
                continue;
            }
            if (stacked) {
                double from = 0, to = v;
                stackOn(si.axis, r, v, from, to);
                v = to;
            }
            runs.back().push_back({QPointF(xPos, sc.map(std::clamp(v, sc.min, sc.max))), r});
            const ChartDataPoint& look = s.pointLook(r);
            if (look.DataPointLabel().LocationType() != VtChLabelLocationTypeNone)
                labels.push_back({runs.back().back().first, numberText(xy ? m.cell(r, si.column + 1) : m.cell(r, si.column)),
                                  look.DataPointLabel().LocationType()});
        }
        const ChartPen& pen = s.Pen();
        const bool drawLine = s.ShowLine() && pen.Style() != VtPenStyleNull;
        for (const auto& run : runs) {
            if (run.empty())
                continue;
            QPolygonF poly;
            for (std::size_t i = 0; i < run.size(); ++i) {
                if (isStep(si.type)) {
                    const double half = band / 2;
                    poly << QPointF(run[i].first.x() - half, run[i].first.y())
                         << QPointF(run[i].first.x() + half, run[i].first.y());
                } else {
                    poly << run[i].first;
                }
            }
            if (p && isArea(si.type) && poly.size() > 1) {
                QPolygonF fillPoly = poly;
                const double base = sc.map(sc.log ? sc.min : std::clamp(0.0, sc.min, sc.max));
                fillPoly << QPointF(poly.last().x(), base) << QPointF(poly.first().x(), base);
                const ChartBrush& br = s.pointLook(-1).Brush();
                p->save();
                p->setPen(Qt::NoPen);
                p->setBrush(br.Style() == VtBrushStyleNull ? QBrush(Qt::NoBrush) : QBrush(si.colour));
                p->drawPolygon(fillPoly);
                p->restore();
            }
            if (p && drawLine && poly.size() > 1) {
                p->save();
                const QColor lc = pen.VtColor().Automatic() ? si.colour : pen.VtColor().qcolor();
                p->setPen(QPen(lc, std::max(15.0, pen.Width()), penStyle(pen.Style())));
                p->setBrush(Qt::NoBrush);
                p->drawPolyline(poly);
                p->restore();
            }
            for (const auto& [pt, r] : run) {
                const ChartDataPoint& look = s.pointLook(r);
                const ChartMarker& mk = look.Marker();
                const bool markerShown = mk.VisibleSet() ? mk.Visible() : (xy || s.SeriesMarker().Show());
                if (markerShown)
                    drawMarker(mk, pt, pen.VtColor().Automatic() ? si.colour : pen.VtColor().qcolor());
                const double rad = std::max(kPointHit, markerShown ? mk.Size() / 2 : 0.0);
                QPainterPath path;
                path.addEllipse(pt, rad, rad);
                addHit(path, ChartPart{VtChPartTypePoint, si.column, r, 0, 0});
                if (selected(si.column, r))
                    selectedShapes.push_back(path);
            }
        }
    }

    for (const Label& l : labels) {
        const QSizeF sz = textSize(l.text, font);
        QRectF r(l.at.x() - sz.width() / 2, l.at.y() - sz.height() - 90, sz.width(), sz.height());
        if (l.location == VtChLabelLocationTypeBelow || l.location == VtChLabelLocationTypeInside)
            r.moveTop(l.at.y() + 90);
        else if (l.location == VtChLabelLocationTypeCenter)
            r.moveTop(l.at.y() - sz.height() / 2);
        text(r, Qt::AlignCenter, l.text, font);
    }

    // Axes: lines, tick labels, titles.
    if (p) {
        p->save();
        p->setPen(QPen(Qt::black, 15));
        p->drawLine(plot.bottomLeft(), plot.bottomRight());
        if (!yAxis.AxisScale().Hide())
            p->drawLine(plot.topLeft(), plot.bottomLeft());
        if (showY2)
            p->drawLine(plot.topRight(), plot.bottomRight());
        p->restore();
    }
    const double tickLen = 60;
    auto valueAxis = [&](const Scale& sc, bool right, double labelW, double titleW, const ChartAxisTitle& title, int id) {
        const double x = right ? plot.right() : plot.left();
        for (int i = 0; i <= sc.divisions; ++i) {
            const double y = sc.map(sc.tick(i));
            if (p) {
                p->save();
                p->setPen(QPen(Qt::black, 15));
                p->drawLine(QPointF(x + (right ? 0 : -tickLen), y), QPointF(x + (right ? tickLen : 0), y));
                p->restore();
            }
            const QRectF lr = right ? QRectF(x + kGap, y - fm.height() / 2, labelW - kGap, fm.height())
                                    : QRectF(x - labelW, y - fm.height() / 2, labelW - kGap, fm.height());
            text(lr, (right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, numberText(sc.tick(i)), font);
        }
        const QRectF axisBox = right ? QRectF(x - 30, plot.top(), labelW + 30, plot.height())
                                     : QRectF(x - labelW, plot.top(), labelW + 30, plot.height());
        addHit(axisBox, ChartPart{VtChPartTypeAxis, id, 1, 0, 0});
        if (titleW > 0) {
            const QRectF tr = right ? QRectF(plot.right() + labelW, plot.top(), titleW - kGap, plot.height())
                                    : QRectF(area.left(), plot.top(), titleW - kGap, plot.height());
            text(tr, Qt::AlignCenter, title.Text(), font, title.TextLayout().Orientation());
            addHit(tr, ChartPart{VtChPartTypeAxisTitle, id, 1, 0, 0});
        }
    };
    if (!yAxis.AxisScale().Hide())
        valueAxis(ys, false, yLabelW, yTitleW, yAxis.AxisTitle(), VtChAxisIdY);
    if (showY2)
        valueAxis(y2s, true, y2LabelW, y2TitleW, y2Axis.AxisTitle(), VtChAxisIdY2);

    // Category (or, for XY, value) axis along the bottom.
    if (!xAxis.AxisScale().Hide()) {
        if (xy) {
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
            int every = xAxis.CategoryScale().Auto() ? std::max(1, static_cast<int>(std::ceil((widest + kGap) / band)))
                                                     : xAxis.CategoryScale().DivisionsPerLabel();
            for (int r = 1; r <= rows; r += every)
                text(QRectF(xOf(r) - band * every / 2, plot.bottom() + kGap / 2, band * every, fm.height()),
                     Qt::AlignHCenter | Qt::AlignTop, grid[r][0].ToString(), font);
            if (p) {
                p->save();
                p->setPen(QPen(Qt::black, 15));
                for (int r = 0; r <= rows; ++r)
                    p->drawLine(QPointF(plot.left() + band * r, plot.bottom()),
                                QPointF(plot.left() + band * r, plot.bottom() + tickLen));
                p->restore();
            }
        }
        addHit(QRectF(plot.left(), plot.bottom() - 30, plot.width(), xLabelH + 30),
               ChartPart{VtChPartTypeAxis, VtChAxisIdX, 1, 0, 0});
    }
    if (xTitleH > 0) {
        const QRectF tr(plot.left(), plot.bottom() + xLabelH, plot.width(), xTitleH);
        text(tr, Qt::AlignCenter, xAxis.AxisTitle().Text(), font, xAxis.AxisTitle().TextLayout().Orientation());
        addHit(tr, ChartPart{VtChPartTypeAxisTitle, VtChAxisIdX, 1, 0, 0});
    }
}

} // namespace

void ChartModel::render(QPainter& painter, const QRectF& target, double unitsPerTwip) const
{
    if (unitsPerTwip <= 0 || target.isEmpty())
        return;
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    painter.scale(unitsPerTwip, unitsPerTwip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    Painter(*this, &painter, target.size() / unitsPerTwip, nullptr).run();
    painter.restore();
}

ChartPart ChartModel::partAt(double x, double y, double widthTwips, double heightTwips) const
{
    if (x < 0 || y < 0 || x > widthTwips || y > heightTwips)
        return {};
    std::vector<Hit> hits;
    Painter(*this, nullptr, QSizeF(widthTwips, heightTwips), &hits).run();
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->shape.contains(QPointF(x, y)))
            return it->part;
    return {};
}

} // namespace chart
