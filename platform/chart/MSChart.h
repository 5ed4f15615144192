#pragma once
// The chart control of the forms: the chart model on a widget, with the
// part lookup in twips, part selection by mouse and the selection events.
#include "platform/chart/ChartModel.h"
#include "platform/forms/Control.h"

#include <functional>

namespace chart {

class MSChart : public forms::Control, public ChartModel {
public:
    MSChart();
    ~MSChart() override;
    QString TypeName() const override { return QStringLiteral("MSChart"); }

    // The part under (x, y), twips from the chart's top left: part type
    // (PartTypeConst) and its indexes: a data point gives the series and the
    // point (1-based), an axis its id and index 1, a legend entry its series.
    void TwipsToChartPart(double x, double y, int& part, int& index1, int& index2, int& index3,
                          int& index4) const;

    // 0 default, 2 cross, 11 hourglass (as the form layer's pointers).
    int MousePointer() const { return m_mousePointer; }
    void MousePointer(int v);

    // Raised when a click selects a part; Cancel = true keeps the old selection.
    std::function<void(int Series, int DataPoint, int MouseFlags, int& Cancel)> PointSelected;
    std::function<void(int Series, int MouseFlags, int& Cancel)> SeriesSelected;
    std::function<void(int AxisId, int AxisIndex, int MouseFlags, int& Cancel)> AxisSelected;

    // A left click at (x, y) in twips, as the widget reports it: finds the
    // part, raises its selection event and selects it unless cancelled.
    void clickAt(double x, double y, int mouseFlags = 0);

protected:
    void changed() override;
    bool clickOnMouseUp() const override { return true; }

private:
    // The drawn size in twips: the widget's, so that lookups match the picture.
    QSizeF sizeTwips() const;
    int m_mousePointer = 0;
};

} // namespace chart
