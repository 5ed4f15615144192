/*
 * Draws the Line and Shape controls on widgets that hold a reference to their control and read its
 * values at paint time. A setter therefore stores its value and then calls Refresh, or
 * applyGeometry where the widget's rectangle depends on that value. A Line works out its rectangle
 * from its end points and leaves the top left corner in the widget's origin, which paintEvent
 * subtracts again. A Shape draws inside whatever rectangle its widget has.
 */
#include "platform/forms/LineShape.h"

#include "platform/forms/Colors.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

namespace forms {

namespace {
// Numbers without a case, 1 among them, give a solid line, so BorderStyle can store any int
// unchecked.
Qt::PenStyle penStyle(int borderStyle)
{
    switch (borderStyle) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Mouse events pass through this widget to whatever lies beneath it.
class LineWidget : public QWidget {
public:
    explicit LineWidget(Line& l) : m_line(l) { setAttribute(Qt::WA_TransparentForMouseEvents); }
    // Top left corner of the widget in its container's pixels. applyGeometry sets it together with
    // the geometry; if the two differ, the line is drawn out of place.
    QPointF origin;
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QPen pen(ToQColor(m_line.BorderColor()));
        pen.setWidth(m_line.BorderWidth());
        pen.setStyle(penStyle(m_line.BorderStyle()));
        p.setPen(pen);
        // End points are in the container's coordinates, but the painter starts at the widget's
        // corner. An end at pixel (10, 10) with origin (8, 8) is drawn at (2, 2).
        p.drawLine(QPointF(m_line.X1() / kTwipsPerPixel, m_line.Y1() / kTwipsPerPixel) - origin,
                   QPointF(m_line.X2() / kTwipsPerPixel, m_line.Y2() / kTwipsPerPixel) - origin);
    }
private:
    Line& m_line;
};

class ShapeWidget : public QWidget {
public:
    explicit ShapeWidget(Shape& s) : m_shape(s) { setAttribute(Qt::WA_TransparentForMouseEvents); }
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        const int bw = m_shape.BorderWidth();
        // The pen is centred on the outline, so half its width lies outside r; without the inset
        // the widget would clip the border. With width 1, a 40 by 20 widget gives r from (0.5,
        // 0.5), 38.5 wide and 18.5 high.
        QRectF r = QRectF(rect()).adjusted(bw / 2.0, bw / 2.0, -bw / 2.0 - 0.5, -bw / 2.0 - 0.5);
        const int kind = m_shape.ShapeKind();
        // The equal-sided kinds take the shorter side and stay centred: 38.5 by 18.5 becomes a
        // square of 18.5 with its left edge at 10.5.
        if (kind == vbShapeSquare || kind == vbShapeCircle || kind == vbShapeRoundedSquare) {
            const double side = std::min(r.width(), r.height());
            r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        QPen pen(ToQColor(m_shape.BorderColor()));
        pen.setWidth(bw);
        pen.setStyle(penStyle(m_shape.BorderStyle()));
        p.setPen(pen);
        // Shared by the background and the fill, so that both follow the same outline; the pen is
        // whatever the painter holds at the call.
        auto draw = [&](const QBrush& brush) {
            p.setBrush(brush);
            switch (kind) {
            case vbShapeOval:
            case vbShapeCircle: p.drawEllipse(r); break;
            case vbShapeRoundedRectangle:
            case vbShapeRoundedSquare: p.drawRoundedRect(r, r.width() / 8, r.height() / 8); break;
            default: p.drawRect(r); break;
            }
        };
        // The background goes first and without a pen. The fill then comes on top, and the gaps of
        // a hatch, or a transparent fill, let BackColor show through. The restore brings the
        // border pen back for that second pass.
        if (m_shape.BackStyle() == 1) {
            p.save();
            p.setPen(Qt::NoPen);
            draw(ToQColor(m_shape.BackColor()));
            p.restore();
        }
        // Indexed by FillStyle, so the order of the entries is fixed: 0 solid, 1 no fill, 2 to 7
        // the hatches.
        static const Qt::BrushStyle hatches[] = {Qt::SolidPattern, Qt::NoBrush, Qt::HorPattern,
                                                 Qt::VerPattern, Qt::FDiagPattern, Qt::BDiagPattern,
                                                 Qt::CrossPattern, Qt::DiagCrossPattern};
        const int fs = std::clamp(m_shape.FillStyle(), 0, 7);
        draw(QBrush(ToQColor(m_shape.FillColor()), hatches[fs]));
    }
private:
    Shape& m_shape;
};
} // namespace

Line::Line() { setWidget(new LineWidget(*this)); widget()->setFocusPolicy(Qt::NoFocus); }

void Line::applyGeometry()
{
    auto* w = static_cast<LineWidget*>(widget());
    if (!w)
        return;
    // The padding leaves room for the pen's thickness and keeps a horizontal or vertical line from
    // getting a rectangle without height or width.
    const double pad = m_borderWidth + 1;
    const double left = std::min(m_x1, m_x2) / kTwipsPerPixel - pad;
    const double top = std::min(m_y1, m_y2) / kTwipsPerPixel - pad;
    const double right = std::max(m_x1, m_x2) / kTwipsPerPixel + pad;
    const double bottom = std::max(m_y1, m_y2) / kTwipsPerPixel + pad;
    // Rounding goes outwards so that no fraction of a pixel is cut off. Ends at pixels (10, 10)
    // and (50, 30) with border 1 have a padding of 2 and give corners (8, 8) and (52, 32).
    const QRect r(QPoint(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top))),
                  QPoint(static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))));
    w->origin = r.topLeft();
    w->setGeometry(r);
    // The rectangle can stay the same while the line changes, as when X1 and X2 are swapped and
    // the other diagonal is meant, so a repaint is asked for in any case.
    w->update();
}

void Line::BorderColor(long v) { m_borderColor = v; Refresh(); }
// The width is part of the padding, so the rectangle has to be worked out again. Values below 1
// become 1; style 0 is the way to hide the line.
void Line::BorderWidth(int v) { m_borderWidth = std::max(1, v); applyGeometry(); }
void Line::BorderStyle(int v) { m_borderStyle = v; Refresh(); }

// src must be a Line, as the cast is not checked. The fields are set directly, so the geometry is
// worked out once at the end and not after each coordinate.
void Line::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const Line&>(src);
    m_x1 = s.m_x1; m_y1 = s.m_y1; m_x2 = s.m_x2; m_y2 = s.m_y2;
    m_borderColor = s.m_borderColor;
    m_borderWidth = s.m_borderWidth;
    m_borderStyle = s.m_borderStyle;
    applyGeometry();
}

vb::Variant Line::Property(const QString& name) const
{
    const QString n = name.toLower();
    if (n == u"x1") return m_x1;
    if (n == u"y1") return m_y1;
    if (n == u"x2") return m_x2;
    if (n == u"y2") return m_y2;
    // The value is narrowed to int, so a colour with the top bit set reads as negative: 0x80000008
    // gives -2147483640.
    if (n == u"bordercolor") return static_cast<int>(m_borderColor);
    if (n == u"borderwidth") return m_borderWidth;
    return Control::Property(name);
}

void Line::Property(const QString& name, const vb::Variant& value)
{
    // Names match in any letter case. The values go through the setters, so geometry and limits
    // are kept.
    const QString n = name.toLower();
    if (n == u"x1") X1(vb::CDbl(value));
    else if (n == u"y1") Y1(vb::CDbl(value));
    else if (n == u"x2") X2(vb::CDbl(value));
    else if (n == u"y2") Y2(vb::CDbl(value));
    else if (n == u"borderwidth") BorderWidth(vb::CLng(value));
    else Control::Property(name, value);
}

Shape::Shape() { setWidget(new ShapeWidget(*this)); widget()->setFocusPolicy(Qt::NoFocus); }

// Out of range kinds are moved to the nearest end: -1 gives a rectangle, 9 a rounded square.
void Shape::ShapeKind(int v) { m_shape = std::clamp(v, 0, 5); Refresh(); }
void Shape::FillStyle(int v) { m_fillStyle = std::clamp(v, 0, 7); Refresh(); }
void Shape::FillColor(long v) { m_fillColor = v; Refresh(); }
void Shape::BorderColor(long v) { m_borderColor = v; Refresh(); }
void Shape::BorderWidth(int v) { m_borderWidth = std::max(1, v); Refresh(); }
void Shape::BorderStyle(int v) { m_borderStyle = v; Refresh(); }
// Any value other than 0 is stored as 1, the one value paintEvent tests for.
void Shape::BackStyle(int v) { m_backStyle = v ? 1 : 0; Refresh(); }

// src must be a Shape, as the cast is not checked. Its values have passed the setters' limits
// already and are taken over as they are.
void Shape::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const Shape&>(src);
    m_shape = s.m_shape;
    m_fillStyle = s.m_fillStyle;
    m_fillColor = s.m_fillColor;
    m_borderColor = s.m_borderColor;
    m_borderWidth = s.m_borderWidth;
    m_borderStyle = s.m_borderStyle;
    m_backStyle = s.m_backStyle;
    Refresh();
}

} // namespace forms
