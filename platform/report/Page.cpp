/*
 * Fills, measures and paints a page as one list of items. The canvas calls append to the same list
 * that add() fills, and paint() goes through it in order, so a later item covers an earlier one.
 * Nothing is drawn until paint() hands each item to PaintItem, which works in twips and leaves
 * scaling to the caller's painter.
 */
#include "platform/report/Page.h"

#include "platform/report/Twips.h"

#include <QPainter>
#include <QPainterPath>

namespace report {

void Page::DrawLine(int x1, int y1, int x2, int y2)
{
    PageItem it;
    it.kind = ItemKind::Line;
    it.line = QLine(x1, y1, x2, y2);
    // A QRect made from two points includes both, so a level line gets a height of 1, not 0, and
    // one from x 100 to 500 a width of 401. These are just the bounds; painting uses it.line.
    it.rect = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
    it.lineWeight = PenWidth;
    it.lineColor = ForeColor;
    add(std::move(it));
}

void Page::DrawText(const QString& text, const QRect& rect, int alignment)
{
    PageItem it;
    it.kind = ItemKind::Text;
    it.rect = rect;
    it.text = text;
    // The item keeps its own copy of the font and colour, so setting Font or ForeColor later
    // affects only what is drawn after that.
    it.font = Font;
    it.alignment = alignment;
    it.foreColor = ForeColor;
    add(std::move(it));
}

int Page::TextWidth(const QString& text) const { return report::TextWidth(text, Font); }

int Page::TextHeight(const QString& text, int widthTwips) const
{
    // No width means no wrapping: the text is measured in a box too wide to matter, and only its
    // own line breaks add height.
    if (widthTwips <= 0)
        return report::TextHeight(text, Font, 1 << 24, false);
    return report::TextHeight(text, Font, widthTwips, true);
}

static int qtAlignment(const PageItem& it)
{
    // Numbers other than 1 and 2 fall back to left, and below to top.
    int h = it.alignment == 1 ? Qt::AlignRight : it.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    int v = it.verticalAlignment == 1 ? Qt::AlignVCenter : it.verticalAlignment == 2 ? Qt::AlignBottom : Qt::AlignTop;
    return h | v;
}

void PaintItem(QPainter& p, const PageItem& it)
{
    // Pen, brush, font and clip changes must not reach the next item. The cases leave by break,
    // not return, so that restore() is reached.
    p.save();
    switch (it.kind) {
    case ItemKind::Text:
        if (it.opaque)
            p.fillRect(it.rect, it.backColor);
        p.setFont(TwipsFont(it.font));
        p.setPen(it.foreColor);
        p.drawText(QRectF(it.rect), qtAlignment(it) | (it.wordWrap ? Qt::TextWordWrap : 0) | Qt::TextExpandTabs,
                   it.text);
        break;
    case ItemKind::RichText:
        if (it.opaque)
            p.fillRect(it.rect, it.backColor);
        DrawRichText(p, it.rtf, QRectF(it.rect));
        break;
    case ItemKind::Line:
        // Qt draws a pen of width 0 one device pixel wide whatever the scale, so the least width
        // here is 1 twip.
        p.setPen(QPen(it.lineColor, std::max(1, it.lineWeight), it.lineStyle));
        p.drawLine(it.line);
        break;
    case ItemKind::Shape: {
        if (it.lineStyle == Qt::NoPen)
            p.setPen(Qt::NoPen);
        else
            p.setPen(QPen(it.lineColor, std::max(1, it.lineWeight), it.lineStyle));
        p.setBrush(it.opaque ? QBrush(it.backColor) : QBrush(Qt::NoBrush));
        if (it.shape == 1)
            p.drawEllipse(it.rect);
        else if (it.shape == 2)
            p.drawRoundedRect(it.rect, 15, 15, Qt::RelativeSize);
        else
            p.drawRect(it.rect);
        break;
    }
    case ItemKind::Image: {
        if (it.image.isNull())
            break;
        QRectF target(it.rect);
        if (it.sizeMode == 1) {
            p.drawImage(target, it.image);
        } else if (it.sizeMode == 2) {
            // The largest size that fits without distortion: a 400 by 200 picture in a 3000 by
            // 3000 box becomes 3000 by 1500, with 750 left free above and below.
            QSizeF s = QSizeF(it.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
            QRectF r(QPointF(0, 0), s);
            r.moveCenter(target.center());
            p.drawImage(r, it.image);
        } else {
            // Clip: the picture at its own size (at 96 dots to the inch), centred.
            QSizeF s(it.image.width() * 15.0, it.image.height() * 15.0);
            QRectF r(QPointF(0, 0), s);
            r.moveCenter(target.center());
            // A picture larger than its box would spill over its neighbours; intersecting keeps a
            // clip the caller has set. A 100 pixel wide picture takes 1500 twips.
            p.setClipRect(target, Qt::IntersectClip);
            p.drawImage(r, it.image);
        }
        break;
    }
    case ItemKind::Custom:
        // Calling an empty std::function throws, so an item without a painter draws nothing.
        if (it.paint) {
            p.setClipRect(QRectF(it.rect), Qt::IntersectClip);
            it.paint(p, QRectF(it.rect));
        }
        break;
    }
    p.restore();
}

void Page::paint(QPainter& painter) const
{
    for (const PageItem& it : m_items)
        PaintItem(painter, it);
}

static const char* kindName(ItemKind k)
{
    switch (k) {
    case ItemKind::Text: return "Text";
    case ItemKind::RichText: return "RichText";
    case ItemKind::Line: return "Line";
    case ItemKind::Shape: return "Shape";
    case ItemKind::Image: return "Image";
    case ItemKind::Custom: return "Custom";
    }
    return "?";
}

QString Page::dump() const
{
    QString out;
    for (const PageItem& it : m_items) {
        // A nameless item, such as canvas drawing, shows "-", so the name's place is never blank.
        out += QStringLiteral("%1 %2 [%3,%4,%5,%6]")
                   .arg(QLatin1String(kindName(it.kind)), it.name.isEmpty() ? QStringLiteral("-") : it.name)
                   .arg(it.rect.left())
                   .arg(it.rect.top())
                   .arg(it.rect.width())
                   .arg(it.rect.height());
        if (it.kind == ItemKind::Text || it.kind == ItemKind::RichText)
            out += QStringLiteral(" \"%1\"").arg(it.text);
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace report
