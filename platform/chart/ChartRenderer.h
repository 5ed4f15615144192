#pragma once
// The chart's painter, shared by the renderer's source files: ChartRenderer.cpp
// (the run, titles, legend, markers and pies) and ChartRenderer_Cartesian.cpp
// (charts on axes).  It lays the chart out in twips and draws it; the same
// pass records the shape of every part so that a point can be mapped back to
// the part under it.  Not for use outside the chart's own sources.
#include "platform/chart/ChartModel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <vector>

namespace chart::renderer {

constexpr double kMargin = 120;
constexpr double kSwatch = 150;
constexpr double kGap = 60;
constexpr double kPointHit = 75;

struct Hit {
    QPainterPath shape;
    ChartPart part;
};

QString numberText(double v);

// The chart is laid out and drawn in twips: a font given in points is taken
// at its size in twips (20 to the point), so that its texts are measured and
// drawn at the size they are given on any device.
inline QFont twipsFont(QFont f)
{
    if (f.pixelSize() <= 0 && f.pointSizeF() > 0)
        f.setPixelSize(qRound(f.pointSizeF() * 20));
    return f;
}

inline bool isBar(int t) { return t == VtChSeriesType2dBar || t == VtChSeriesType3dBar; }
inline bool isArea(int t) { return t == VtChSeriesType2dArea || t == VtChSeriesType3dArea; }

class Painter {
public:
    Painter(const ChartModel& m, QPainter* p, QSizeF size, std::vector<Hit>* hits)
        : m(m), p(p), size(size), hits(hits), font(twipsFont(m.baseFont())), fm(font)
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
    // Charts on axes (ChartRenderer_Cartesian.cpp): measured, then grid
    // lines, series and axes drawn in that order.
    struct Cartesian;
    struct SeriesPass;
    void cartesian(QRectF area);
    bool measureCartesian(const QRectF& area, Cartesian& c) const;
    void gridlines(const Cartesian& c);
    void axes(const Cartesian& c);
    void cartesianSeries(const Cartesian& c);
    void barSeries(const Cartesian& c, SeriesPass& pass);
    void lineSeries(const Cartesian& c, SeriesPass& pass);

    const ChartModel& m;
    QPainter* p;
    QSizeF size;
    std::vector<Hit>* hits;
    QFont font;
    QFontMetricsF fm;
    std::vector<SeriesInfo> series;
    std::vector<QPainterPath> selectedShapes;
};

} // namespace chart::renderer
