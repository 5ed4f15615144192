/*
 * Draws in two layers: a Canvas widget passes its paint events to paintTo, which puts the picture
 * down first and the kept image m_layer over it. The drawing methods write into m_layer, not to
 * the screen, then call Refresh. Each calls ensureLayer first, so that there is an image of the
 * control's present size to paint on. Most of them scale the painter so that they can work in
 * twips, while Print and the text measures work in pixels and convert.
 */
#include "platform/forms/PictureBox.h"

#include "platform/forms/Colors.h"

#include <QFrame>
#include <QPainter>
#include <QPaintEvent>

namespace forms {

namespace {
// Holds a plain reference to its box, so it must not outlive it.
class Canvas : public QFrame {
public:
    explicit Canvas(PictureBox& box) : m_box(box) {}
protected:
    void paintEvent(QPaintEvent* e) override
    {
        QFrame::paintEvent(e);
        QPainter p(this);
        m_box.paintTo(p);
    }
    void resizeEvent(QResizeEvent* e) override
    {
        QFrame::resizeEvent(e);
        Control::Raise(m_box.Resize);
    }
private:
    PictureBox& m_box;
};
} // namespace

PictureBox::PictureBox()
{
    auto* c = new Canvas(*this);
    c->setAutoFillBackground(true);
    c->setFrameShape(QFrame::Panel);
    c->setFrameShadow(QFrame::Sunken);
    c->setLineWidth(1);
    setWidget(c);
    c->setFocusPolicy(Qt::StrongFocus);
    ForeColor(0x80000012);
}

void PictureBox::BorderStyle(int v)
{
    m_borderStyle = v ? 1 : 0;
    static_cast<QFrame*>(widget())->setFrameShape(m_borderStyle ? QFrame::Panel : QFrame::NoFrame);
}

double PictureBox::ScaleWidth() const
{
    // The border takes 4 pixels in all, the same amount AutoSize adds, and a box narrower than
    // that gives 0 rather than a negative width.
    return std::max(0.0, Width() - (m_borderStyle ? PixelsToTwips(4) : 0));
}

double PictureBox::ScaleHeight() const
{
    return std::max(0.0, Height() - (m_borderStyle ? PixelsToTwips(4) : 0));
}

void PictureBox::ensureLayer()
{
    // At least 1 by 1 pixel, since an image with no area is null and cannot be painted on.
    const QSize want(std::max(1, TwipsToPixels(Width())), std::max(1, TwipsToPixels(Height())));
    if (m_layer.size() == want)
        return;
    QImage grown(want, QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    if (!m_layer.isNull()) {
        QPainter p(&grown);
        // The old drawing keeps its top left corner and its scale. A larger box gains transparent
        // space, a smaller one loses what lies outside it.
        p.drawImage(0, 0, m_layer);
    }
    m_layer = grown;
}

void PictureBox::applyGeometry()
{
    Control::applyGeometry();
    ensureLayer();
}

void PictureBox::AutoSize(bool v)
{
    m_autoSize = v;
    if (v && !m_picture.isNull()) {
        const int border = m_borderStyle ? 4 : 0;
        // A picture 100 pixels wide in a bordered box makes the box 104 pixels wide, which leaves
        // 100 inside.
        Width(PixelsToTwips(m_picture.width() + border));
        Height(PixelsToTwips(m_picture.height() + border));
    }
}

void PictureBox::Picture(const QPixmap& p)
{
    m_picture = p;
    // Passing the flag its own value fits the box to the new picture when AutoSize is on, and does
    // nothing otherwise.
    AutoSize(m_autoSize);
    Refresh();
    Raise(Change);
}

QColor PictureBox::colourOf(long colour) const
{
    // The colour is settled when drawing, so a later change of ForeColor leaves earlier strokes as
    // they are.
    return ToQColor(colour == -1 ? ForeColor() : colour);
}

void PictureBox::Cls()
{
    ensureLayer();
    // Transparent, not the background colour, so that the picture below shows through again.
    m_layer.fill(Qt::transparent);
    m_currentX = m_currentY = 0;
    Refresh();
}

namespace {
void twipsPainter(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    // From here on one unit is one twip, so pen widths given in pixels must be multiplied by
    // kTwipsPerPixel to come out right.
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
}
} // namespace

void PictureBox::Line(double x1, double y1, double x2, double y2, long colour, int box)
{
    ensureLayer();
    QPainter p(&m_layer);
    twipsPainter(p);
    QPen pen(colourOf(colour));
    pen.setWidthF(m_drawWidth * kTwipsPerPixel);
    pen.setStyle(m_drawStyle == 1 ? Qt::DashLine : m_drawStyle == 2 ? Qt::DotLine : Qt::SolidLine);
    p.setPen(pen);
    if (box == 0) {
        p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    } else {
        // The corners may come in any order; normalized() turns (300, 200)-(0, 0) into a rectangle
        // from 0, 0 with positive sides. The current point still becomes x2, y2 as passed.
        const QRectF r = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
        if (box == 2)
            p.fillRect(r, colourOf(colour));
        else
            p.drawRect(r);
    }
    m_currentX = x2;
    m_currentY = y2;
    Refresh();
}

void PictureBox::PSet(double x, double y, long colour)
{
    ensureLayer();
    QPainter p(&m_layer);
    twipsPainter(p);
    // The point is a square of DrawWidth pixels with its top left corner, not its centre, at x, y.
    p.fillRect(QRectF(x, y, m_drawWidth * kTwipsPerPixel, m_drawWidth * kTwipsPerPixel), colourOf(colour));
    m_currentX = x;
    m_currentY = y;
    Refresh();
}

void PictureBox::Circle(double x, double y, double radius, long colour)
{
    ensureLayer();
    QPainter p(&m_layer);
    twipsPainter(p);
    // Turned on again after twipsPainter switched it off, for a smooth curve.
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(colourOf(colour));
    pen.setWidthF(m_drawWidth * kTwipsPerPixel);
    p.setPen(pen);
    if (m_fillStyle == 0)
        p.setBrush(ToQColor(m_fillColor));
    p.drawEllipse(QPointF(x, y), radius, radius);
    m_currentX = x;
    m_currentY = y;
    Refresh();
}

double PictureBox::TextWidth(const QString& text) const
{
    const QFontMetrics fm(Font());
    int w = 0;
    for (const QString& line : text.split(u'\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    return PixelsToTwips(w);
}

double PictureBox::TextHeight(const QString& text) const
{
    const QFontMetrics fm(Font());
    // Splitting an empty text still gives one part, so its height is one line.
    return PixelsToTwips(fm.height() * static_cast<int>(text.split(u'\n').size()));
}

void PictureBox::Print(const QString& text)
{
    ensureLayer();
    QPainter p(&m_layer);
    p.setFont(Font());
    p.setPen(colourOf(-1));
    const QFontMetrics fm(Font());
    for (const QString& line : QString(text).remove(u'\r').split(u'\n')) {
        // drawText wants the baseline, while CurrentY is the top of the line, hence the ascent.
        // Each line starts at the same CurrentX, which goes back to 0 only after the last.
        p.drawText(QPointF(m_currentX / kTwipsPerPixel, m_currentY / kTwipsPerPixel + fm.ascent()), line);
        m_currentY += PixelsToTwips(fm.height());
    }
    m_currentX = 0;
    Refresh();
}

void PictureBox::PaintPicture(const QPixmap& picture, double x, double y, double width, double height)
{
    ensureLayer();
    QPainter p(&m_layer);
    twipsPainter(p);
    // A negative size means the picture's own, one picture pixel to one screen pixel.
    const double w = width < 0 ? PixelsToTwips(picture.width()) : width;
    const double h = height < 0 ? PixelsToTwips(picture.height()) : height;
    p.drawPixmap(QRectF(x, y, w, h), picture, QRectF(picture.rect()));
    Refresh();
}

void PictureBox::paintTo(QPainter& p)
{
    if (!m_picture.isNull())
        p.drawPixmap(0, 0, m_picture);
    // Raised before the layer is painted, so what a handler draws appears in this same pass.
    Raise(Paint);
    p.drawImage(0, 0, m_layer);
}

void PictureBox::copyFrom(const Control& src)
{
    Control::copyFrom(src);
    const auto& s = static_cast<const PictureBox&>(src);
    m_autoRedraw = s.m_autoRedraw;
    // Set before Picture, which may size the box and counts the border in doing so.
    BorderStyle(s.m_borderStyle);
    m_drawWidth = s.m_drawWidth;
    m_drawStyle = s.m_drawStyle;
    m_fillStyle = s.m_fillStyle;
    m_fillColor = s.m_fillColor;
    m_autoSize = s.m_autoSize;
    Picture(s.m_picture);
    Paint = s.Paint;
    Resize = s.Resize;
}

} // namespace forms
