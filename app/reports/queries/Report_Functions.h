#pragma once
// Chart helpers of the report screens: reset a chart, load a data array with
// its titles, legend and scale, and clean its data grid.
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace chart { class MSChart; }

namespace Report_Functions {

// A data array: rows from 1, column 1 the row's label and each further column
// one series (index 0 of either dimension unused).
using ChartArray = std::vector<std::vector<vb::Variant>>;

// Puts the chart back to its defaults: one empty bar series, no titles,
// automatic scale, legend hidden.
void ResetChart(chart::MSChart& chart);

// Cleans the data grid: blank cells of bar series become 0, zero cells of
// line series blank; series intSeriesToLeave (1-based, 0 none) is not touched.
void ScrubChartData(chart::MSChart& chart, int intSeriesToLeave = 0);

// Sets the chart type, titles, legend (up to five texts) and value scale and
// loads the data array.  False when the array holds no rows.
bool SetUpChart(chart::MSChart& chart, const ChartArray& data, int intChartType, const QString& strTitle,
                const QString& strXTitle, const QString& strYTitle, bool blnForReport, bool blnLegend,
                const QStringList& legendTexts, bool blnAutoScale, double dblMin = 0, double dblMax = 0,
                int intMinorDivisions = 0, int intMajorDivisions = 0);

} // namespace Report_Functions
