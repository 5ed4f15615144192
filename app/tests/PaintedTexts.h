#pragma once
// The texts a painting draws, each with the box it takes on the device (its
// font's height and the text's width, through the painter's transform): for
// checking that a printed page shows its texts at a size that can be read and
// inside the paper, as a printer or a PDF would draw them.
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextDocument>

#include <cmath>

#include "platform/forms/rtf/Rtf.h"
#include "platform/report/Page.h"
#include "platform/report/Twips.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include <functional>
#include <vector>

namespace xavtest {

struct PaintedText {
    QString text;
    QRectF box;   // device units
};

class TextRecordingDevice : public QPaintDevice {
public:
    // A device of width x height units at dpi dots to the inch.
    TextRecordingDevice(int width, int height, int dpi) : m_width(width), m_height(height), m_dpi(dpi) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    std::vector<PaintedText> texts() const { return m_engine.texts; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmWidthMM: return int(m_width * 25.4 / m_dpi);
        case PdmHeightMM: return int(m_height * 25.4 / m_dpi);
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return m_dpi;
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& s) override
        {
            if (s.state() & DirtyTransform) m_transform = s.transform();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QFontMetricsF fm(item.font(), paintDevice());
            const QRectF local(p.x(), p.y() - fm.ascent(), item.width(), fm.height());
            texts.push_back({item.text(), m_transform.mapRect(local)});
        }
        Type type() const override { return QPaintEngine::User; }
        std::vector<PaintedText> texts;

    private:
        QTransform m_transform;
    };
    mutable Engine m_engine;
    int m_width, m_height, m_dpi;
};

// The texts paint() draws on a device of width x height units at dpi.
inline std::vector<PaintedText> PaintedTexts(int width, int height, int dpi,
                                             const std::function<void(QPainter&)>& paint)
{
    TextRecordingDevice device(width, height, dpi);
    QPainter p(&device);
    paint(p);
    p.end();
    return device.texts();
}

// The texts of a report page that run under one of its upright box lines
// (an upright line, or the side of a framed box): each told with the line's
// place, in twips.  A text is drawn as the page draws it; a text that keeps
// less than a point (20 twips) from a line touches it.
inline QStringList TextsUnderBoxLines(const report::Page& page)
{
    struct Upright {
        double x, top, bottom;
    };
    std::vector<Upright> lines;
    for (const report::PageItem& it : page.items()) {
        if (it.kind == report::ItemKind::Line && it.line.x1() == it.line.x2() && it.lineStyle != Qt::NoPen)
            lines.push_back({double(it.line.x1()), double(std::min(it.line.y1(), it.line.y2())),
                             double(std::max(it.line.y1(), it.line.y2()))});
        if (it.kind == report::ItemKind::Shape && it.lineStyle != Qt::NoPen && it.shape != 1)
            for (const int x : {it.rect.left(), it.rect.left() + it.rect.width()})
                lines.push_back({double(x), double(it.rect.top()), double(it.rect.top() + it.rect.height())});
    }
    QStringList faults;
    const auto texts = PaintedTexts(page.Width(), page.Height(), report::TwipsPerInch,
                                    [&page](QPainter& p) { page.paint(p); });
    for (const PaintedText& t : texts) {
        if (t.text.trimmed().isEmpty()) continue;
        for (const Upright& l : lines) {
            const bool across = l.x > t.box.left() - 20 && l.x < t.box.right() + 20;
            const bool beside = l.top < t.box.bottom() - 20 && l.bottom > t.box.top() + 20;
            if (across && beside)
                faults << QStringLiteral("\"%1\" [%2..%3] under the line at %4")
                              .arg(t.text)
                              .arg(int(t.box.left()))
                              .arg(int(t.box.right()))
                              .arg(int(l.x));
        }
    }
    return faults;
}

// How a rich-text box's text lays out at its width, in twips: its height and
// the width of its widest line (wider than the box when a word cannot wrap).
inline QSizeF RichTextLaidOut(const QString& rtf, int widthTwips)
{
    static QImage device = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dpm = int(std::lround(report::TwipsPerInch / 0.0254));
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&device);
    forms::ReadRtf(rtf, doc);
    doc.setDocumentMargin(0);
    doc.setTextWidth(std::max(1, widthTwips));
    return {doc.idealWidth(), doc.size().height()};
}

// The width of the longest word of a text, in twips.
inline int WidestWord(const QString& text, const QFont& font)
{
    int widest = 0;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, report::TextWidth(word, font));
    return widest;
}

// The texts of a report page that do not fit their boxes, so that the page
// cuts them: a line wider than its box, a word wider than its box, wrapped
// lines below its bottom, a rich-text box whose text is higher than the box
// or holds a word wider than it, and a box that reaches past the paper's edge.
inline QStringList TextsCutOff(const report::Page& page)
{
    QStringList faults;
    const auto told = [&faults](const report::PageItem& it, const char* why) {
        faults << QStringLiteral("\"%1\" %2 [%3,%4 %5x%6]")
                      .arg(it.text.simplified(), QLatin1String(why))
                      .arg(it.rect.left())
                      .arg(it.rect.top())
                      .arg(it.rect.width())
                      .arg(it.rect.height());
    };
    for (const report::PageItem& it : page.items()) {
        const bool text = it.kind == report::ItemKind::Text, rich = it.kind == report::ItemKind::RichText;
        if ((!text && !rich) || it.text.trimmed().isEmpty() || it.rect.width() <= 0) continue;
        if (it.rect.right() >= page.Width() || it.rect.bottom() >= page.Height()) {
            told(it, "runs off the paper");
            continue;
        }
        bool cut = false;
        if (rich) {
            const QSizeF laid = RichTextLaidOut(it.rtf, it.rect.width());
            cut = laid.width() > it.rect.width() + 1 || laid.height() > it.rect.height() + 1;
        } else {
            // A wrapped text breaks only between words: one word wider
            // than the box runs past its side however high the box is.
            cut = it.wordWrap ? report::TextHeight(it.text, it.font, it.rect.width(), true) > it.rect.height() ||
                                    WidestWord(it.text, it.font) > it.rect.width()
                              : report::TextWidth(it.text, it.font) > it.rect.width();
        }
        if (cut) told(it, "cut by its box");
    }
    return faults;
}

// The same over every page of a print, each fault told with its page.
inline QStringList TextsCutOff(const std::vector<report::Page>& pages)
{
    QStringList faults;
    for (size_t i = 0; i < pages.size(); ++i)
        for (const QString& f : TextsCutOff(pages[i])) faults << QStringLiteral("page %1: ").arg(i + 1) + f;
    return faults;
}

} // namespace xavtest
