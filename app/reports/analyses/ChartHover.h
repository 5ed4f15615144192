#pragma once
// What the report screen does while the mouse moves over its charts: the
// crosshairs, the highlight of a point that opens a drill-down list, the
// pointer shape, and on the milk analysis's scatter plot the tip naming the
// cow behind the point.
#include "platform/vb/Collections.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace chart { class MSChart; }
class clsGraphCrosshairs;

namespace chart_hover {

// The screen's state a mouse move reads.
struct HoverState {
    QString strRpt;             // the report code ("HPMA", "MOLA", "MMP" ...)
    QString strTab;             // key of the selected view tab
    bool blnBuildingDrillDown = false;   // hourglass while a drill-down is built
};

// The mouse moved to (x, y) twips over the screen's second chart
// (graReport1): crosshairs, then the point highlight and pointer.
void MouseMoveSecondChart(chart::MSChart& chart, clsGraphCrosshairs& crosshairs, const HoverState& state, double x,
                          double y);

// The same over the main chart (graReport).  For the scatter plot the tip of
// the one cow behind the point comes from scatterTip (point number -> tip,
// empty for none); the chart's tool tip is cleared at every move.
void MouseMoveMainChart(chart::MSChart& chart, clsGraphCrosshairs& crosshairs, const HoverState& state, double x,
                        double y, const std::function<QString(long lngPoint)>& scatterTip);

// The cows plotted near scatter point lngPoint.  dicPoints: point number ->
// "x|y" (days in milk and plotted value); dicCows: days in milk -> cow records
// joined by "|", each ten comma-separated fields (0 the cow's number); the
// keys of both are Longs.  A cow counts when its current value lies within a thirtieth of dblAxisMax of
// the point's value and its x within 5 days.  dicOut: cow number (Long) ->
// the record's fields (an array of texts); lngLastCow the last cow added, 0 for none.
void FindScatterPointCows(const vb::Dictionary& dicPoints, const vb::Dictionary& dicCows, double dblAxisMax,
                          long lngPoint, vb::DictionaryPtr& dicOut, long& lngLastCow);

// The tip of one cow record (fields 0 to 9) for the milk indicator code
// ("YL", "FT", "PT", "SC", "FP").
QString GetScatterPointTipText(const QString& strIndicatorCode, const QStringList& fields);

} // namespace chart_hover
