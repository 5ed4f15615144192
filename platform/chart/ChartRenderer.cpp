// Lays the chart out in twips and draws it: the run, titles, legend, markers
// and pies; charts on axes are in ChartRenderer_Cartesian.cpp.  The same pass
// records the shape of every part so that a point can be mapped back to the
// part under it.
#include "platform/chart/ChartRenderer.h"

#include "platform/vb/Variant.h"

#include <algorithm>
#include <cmath>

namespace chart {

namespace renderer {

// Lays out a chart model and, in the same walk, draws it or records hit shapes. ChartModel::render
// runs a Painter with a QPainter and no hit list; ChartModel::partAt runs one with a hit list and
// no QPainter, so both get the same geometry for the same size. Painter::run gathers and sorts the
// visible series, then title, footnote and legend each cut a strip off one shrinking rectangle,
// and the pies or the axes code fill the rest. The series list and the selected shapes pile up in
// the Painter, so each Painter serves a single run.
QString numberText(double v)
{
    // Tick values come from floating arithmetic, so a zero tick can arrive as something like
    // 5.5e-17; it is shown as plain 0.
    if (std::fabs(v) < 1e-12)
        v = 0;
    return vb::CStr(vb::Variant(v));
}

// Does nothing without a QPainter, which lets the layout code call it in both modes. Font and pen
// changes are undone before it returns.
void Painter::text(const QRectF& r, int flags, const QString& s, const QFont& f, int orientation)
{
    if (!p || s.isEmpty())
        return;
    p->save();
    p->setFont(f);
    p->setPen(Qt::black);
    if (orientation == VtOrientationUp || orientation == VtOrientationDown) {
        // The text turns about the centre of r. The rectangle's sides are swapped around that
        // origin, so a box 200 wide and 1000 high becomes (-500, -100, 1000, 200) and covers r
        // again once rotated.
        p->translate(r.center());
        p->rotate(orientation == VtOrientationUp ? -90 : 90);
        const QRectF rr(-r.height() / 2, -r.width() / 2, r.height(), r.width());
        p->drawText(rr, flags, s);
    } else if (orientation == VtOrientationVertical) {
        // Upright stacked text: a line break goes between the characters, so a four-letter word
        // takes four lines.
        QString stacked;
        for (int i = 0; i < s.size(); ++i)
            stacked += (i ? QStringLiteral("\n") : QString()) + s[i];
        p->drawText(r, flags, stacked);
    } else {
        p->drawText(r, flags, s);
    }
    p->restore();
}

// Filled kinds take their colour from the brush of the look at index -1, the others from the
// series pen; an automatic colour falls back to the palette by series number. run stores the
// result, so the legend and the plot agree.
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
    // Half the marker size, but at least 30 twips: a size of 40 would give 20 and is raised to 30.
    const double r = std::max(30.0, mk.Size() / 2);
    const QColor penColour = mk.Pen().VtColor().Automatic() ? colour : mk.Pen().VtColor().qcolor();
    const int st = mk.Style();
    // Relies on the numeric order of the styles: the filled circle and the values after it are
    // filled.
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
    // Styles not listed above become a square, filled or hollow by the same test.
    default: p->drawRect(box); break;
    }
    p->restore();
}

// Shrinks area by the legend and a gap, so it must run before the plot is laid out. When the
// legend is hidden or no series is drawn, area stays as it was.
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
    // A line must hold the taller of swatch and text, plus 40 twips of spacing.
    const double lineH = std::max(kSwatch, fm.height()) + 40;
    const int loc = m.Legend().Location().LocationType();
    const bool vertical = loc == VtChLocationTypeLeft || loc == VtChLocationTypeRight || loc == VtChLocationTypeCustom;
    QRectF box;
    std::vector<QRectF> cells;
    if (vertical) {
        // At the side the entries share one width, set by the longest text: 600 twips of text give
        // 150 + 60 + 600 + 120 = 930. A custom location is treated like the right side.
        const double w = kSwatch + kGap + widest + 2 * kGap;
        const double h = lineH * entries.size() + kGap;
        const double x = loc == VtChLocationTypeLeft ? area.left() : area.right() - w;
        // Centred in height; a legend taller than the area starts at its top, and the box is cut
        // to the area's height.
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
            // The test for a non-empty line keeps an entry wider than the area from leaving an
            // empty line before it. Widths 400, 500 and 300 in an area of 1000 give lines of 900
            // and 300, and maxW is 900.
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
        // Relies on the order of the location values: those up to top right lie above the plot,
        // the rest reaching this branch below it.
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
    // Recorded before its entries because partAt searches from the end: a point on an entry finds
    // that series, and one elsewhere in the box finds the legend as a whole, with index 0.
    addHit(box, ChartPart{VtChPartTypeLegend, 0, 0, 0, 0});
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QRectF& c = cells[i];
        const QRectF sw(c.left(), c.center().y() - kSwatch / 2, kSwatch, kSwatch);
        if (p) {
            p->save();
            // The same split as in seriesColour: filled kinds show a box, the others a piece of
            // line.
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
        // The last column has no y partner. With five columns, 1 and 3 become series, using 2 and
        // 4 for y, and 5 is left out.
        if (xy && (c % 2 == 0 || c == cols))
            continue;   // XY series pair their columns: x in c, y in c + 1
        const int type = s.SeriesType();
        series.push_back({c, type, s.SecondaryAxis() ? 2 : 1, seriesColour(s, type)});
    }
    // An order of 0 means the column number is used. Orders 0, 0 and 1 for columns 1 to 3 give
    // keys 1, 2 and 1, and the stable sort then draws 1, 3, 2.
    std::stable_sort(series.begin(), series.end(), [&](const SeriesInfo& a, const SeriesInfo& b) {
        const int oa = m.Plot().SeriesCollection().Item(a.column).Position().Order();
        const int ob = m.Plot().SeriesCollection().Item(b.column).Position().Order();
        return (oa ? oa : a.column) < (ob ? ob : b.column);
    });

    QRectF area(kMargin, kMargin, size.width() - 2 * kMargin, size.height() - 2 * kMargin);
    QFont titleFont = font;
    // twipsFont sets a pixel size for fonts given in points, so this scales in twips: 12 points
    // are 240, and the title gets 360.
    titleFont.setPixelSize(font.pixelSize() * 3 / 2);
    titleFont.setBold(true);
    if (!m.TitleText().isEmpty()) {
        const double h = textSize(m.TitleText(), titleFont).height();
        const QRectF r(area.left(), area.top(), area.width(), h);
        text(r, Qt::AlignCenter, m.TitleText(), titleFont);
        addHit(r, ChartPart{VtChPartTypeTitle, 0, 0, 0, 0});
        area.setTop(r.bottom() + kGap);
    }
    // Taken off before the legend, so a legend at the bottom stands above the footnote.
    if (!m.FootnoteText().isEmpty()) {
        const double h = textSize(m.FootnoteText(), font).height();
        const QRectF r(area.left(), area.bottom() - h, area.width(), h);
        text(r, Qt::AlignLeft | Qt::AlignVCenter, m.FootnoteText(), font);
        addHit(r, ChartPart{VtChPartTypeFootnote, 0, 0, 0, 0});
        area.setBottom(r.top() - kGap);
    }
    legend(area);
    // Too little room for a plot; the title, footnote and legend drawn so far remain.
    if (area.width() < 200 || area.height() < 200)
        return;
    if (m.chartType() == VtChChartType2dPie)
        pie(area);
    else
        cartesian(area);
    // Drawn last so that nothing covers the selection outline. The shapes were collected while the
    // points were laid out.
    if (p) {
        p->save();
        p->setPen(QPen(Qt::black, 15, Qt::DashLine));
        p->setBrush(Qt::NoBrush);
        for (const QPainterPath& path : selectedShapes)
            p->drawPath(path);
        p->restore();
    }
}

// Draws one pie per row, side by side, with a slice for each series whose value is above zero.
void Painter::pie(const QRectF& area)
{
    // Keeps the division below valid when there are no rows.
    const int rows = std::max(1, m.RowCount());
    const double cellW = area.width() / rows;
    const ChartPart sel = m.selectedPart();
    for (int r = 1; r <= m.RowCount(); ++r) {
        const QRectF cell(area.left() + (r - 1) * cellW, area.top(), cellW, area.height());
        const double labelH = fm.height() + kGap;
        // The circle must fit the cell's width and leave room for the row's label under it; a cell
        // too small gives 0.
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
        // A row with nothing above zero keeps its label but gets no pie, which also avoids
        // dividing by zero.
        if (total <= 0 || d <= 0)
            continue;
        // Angles start at twelve o'clock and negative spans run clockwise. Values 1 and 3 give
        // spans of -90 and -270, so the first slice fills the upper right quarter.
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
                    // The value stands on the slice's middle angle, at 70% of the radius. The sine
                    // is subtracted because screen y grows downwards.
                    const double mid = (angle + span / 2) * M_PI / 180;
                    const QPointF at(circle.center().x() + std::cos(mid) * d * 0.35,
                                     circle.center().y() - std::sin(mid) * d * 0.35);
                    text(QRectF(at.x() - 600, at.y() - 150, 1200, 300), Qt::AlignCenter, numberText(v), font);
                }
            }
            const ChartPart part{VtChPartTypePoint, si.column, r, 0, 0};
            addHit(slice, part);
            // A selected series marks its slice in each pie, a selected point only the one.
            if (sel == part || (sel.part == VtChPartTypeSeries && sel.index1 == si.column))
                selectedShapes.push_back(slice);
            angle += span;
        }
    }
}

} // namespace renderer

// unitsPerTwip is the number of painter units to a twip. A zero or negative scale or an empty
// target draws nothing.
void ChartModel::render(QPainter& painter, const QRectF& target, double unitsPerTwip) const
{
    if (unitsPerTwip <= 0 || target.isEmpty())
        return;
    painter.save();
    // Set before the move and the scaling, because target is in the caller's coordinates.
    painter.setClipRect(target, Qt::IntersectClip);
    painter.translate(target.topLeft());
    painter.scale(unitsPerTwip, unitsPerTwip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The layout size is in twips: a target 600 units wide at 0.1 units per twip is laid out 6000
    // wide.
    renderer::Painter(*this, &painter, target.size() / unitsPerTwip, nullptr).run();
    painter.restore();
}

// Runs the whole layout again on each call. The size must match the one drawn, in twips, for the
// answer to fit the picture.
ChartPart ChartModel::partAt(double x, double y, double widthTwips, double heightTwips) const
{
    if (x < 0 || y < 0 || x > widthTwips || y > heightTwips)
        return {};
    std::vector<renderer::Hit> hits;
    renderer::Painter(*this, nullptr, QSizeF(widthTwips, heightTwips), &hits).run();
    // Later shapes lie over earlier ones, so the last match is the part on top.
    for (auto it = hits.rbegin(); it != hits.rend(); ++it)
        if (it->shape.contains(QPointF(x, y)))
            return it->part;
    return {};
}

} // namespace chart
