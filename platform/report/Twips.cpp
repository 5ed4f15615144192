/*
 * Measures and draws text in twips. Plain text is measured with TwipsFont, which turns points into
 * a pixel size at 20 to the point; rich text goes into a QTextDocument laid out against a 1440 dpi
 * device. RichTextHeight and DrawRichText set up that document alike, so for the same width the
 * measured height fits what is drawn.
 */
#include "platform/report/Twips.h"

#include "platform/forms/Fonts.h"
#include "platform/forms/rtf/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextDocument>

#include <cmath>

namespace report {

namespace {

// A device of 1440 dots to the inch: a point size laid out on it comes out in twips.
QPaintDevice* twipsDevice()
{
    // 1440 / 0.0254 is 56692.9, rounded to 56693 dots per metre. Static, because the document
    // layouts are given just a pointer to it.
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = int(std::lround(TwipsPerInch / 0.0254));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &device;
}

} // namespace

QFont TwipsFont(const QFont& font)
{
    forms::UseDesignFonts();
    QFont f(font);
    // The design's face is drawn by its installed stand-in (one table for forms and reports).
    f.setFamily(forms::InstalledFamily(font.family()));
    double points = font.pointSizeF();
    // A font set in pixels reports no point size. Its pixels are then taken as 1/96 inch, so 16
    // pixels make 12 points and become 240 twips.
    if (points <= 0)
        points = font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 10.0;
    f.setPixelSize(std::max(1, int(std::lround(points * TwipsPerPoint))));
    return f;
}

int TextHeight(const QString& text, const QFont& font, int widthTwips, bool wordWrap)
{
    QFontMetricsF fm(TwipsFont(font));
    if (text.isEmpty())
        return int(std::ceil(fm.height()));
    int flags = Qt::TextExpandTabs;
    if (wordWrap)
        flags |= Qt::TextWordWrap;
    QRectF r = fm.boundingRect(QRectF(0, 0, std::max(1, widthTwips), 1e9), flags, text);
    return int(std::ceil(r.height()));
}

int TextWidth(const QString& text, const QFont& font)
{
    QFontMetricsF fm(TwipsFont(font));
    return int(std::ceil(fm.horizontalAdvance(text)));
}

int RichTextHeight(const QString& rtf, int widthTwips)
{
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(twipsDevice());
    forms::ReadRtf(rtf, doc);
    // Otherwise the document's default margin would be added to the height.
    doc.setDocumentMargin(0);
    doc.setTextWidth(std::max(1, widthTwips));
    return int(std::ceil(doc.size().height()));
}

} // namespace report

#include <QPainter>

namespace report {

void DrawRichText(QPainter& painter, const QString& rtf, const QRectF& rect)
{
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(twipsDevice());
    forms::ReadRtf(rtf, doc);
    doc.setDocumentMargin(0);
    doc.setTextWidth(std::max(1.0, rect.width()));
    painter.save();
    // Puts the document's origin at the rectangle's corner, which is why the clip starts at 0, 0;
    // text past the rectangle is cut off.
    painter.translate(rect.topLeft());
    QRectF clip(0, 0, rect.width(), rect.height());
    painter.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = clip;
    doc.documentLayout()->draw(&painter, ctx);
    painter.restore();
}

} // namespace report
