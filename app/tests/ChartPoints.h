#pragma once
// Where a chart draws its points, for the runs that click them.
#include "platform/chart/MSChart.h"
#include "platform/forms/Control.h"

#include <QPoint>
#include <QWidget>

namespace xavtest {

// Where the chart shows a point of a series (pixels from its top left); none
// when the point is not drawn.  The chart is searched every fourth pixel
// first, then every second.
inline QPoint PointOnChart(chart::MSChart& c, int series, int point)
{
    QWidget* w = c.widget();
    for (int step : {4, 2})
        for (int y = 0; y < w->height(); y += step)
            for (int x = 0; x < w->width(); x += step) {
                int part = 0, i1 = 0, i2 = 0, i3 = 0, i4 = 0;
                c.TwipsToChartPart(forms::PixelsToTwips(x), forms::PixelsToTwips(y), part, i1, i2, i3, i4);
                if (part == chart::VtChPartTypePoint && i1 == series && i2 == point) return {x, y};
            }
    return {-1, -1};
}

} // namespace xavtest
