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

} // namespace xavtest
