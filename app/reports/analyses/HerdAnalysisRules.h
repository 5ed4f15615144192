#pragma once
// The arithmetic of the report screen's service and score analyses, apart
// from the screen: the value-axis rules, the monthly rate table of the
// service charts, the first-service timing table, the interval bands and the
// quarter layout of the quarterly score analysis.  The screen's drawing code
// feeds them the rows of the loaded data and puts what they return on its
// charts.  The milk analysis's axes and moving average come from the animal
// library's milk analysis, which the report object draws from too.
#include "libs/animals/milk/MilkProductionAnalysis.h"
#include "platform/vb/Date.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace HerdAnalysisRules {

// A fixed value axis: from 0 to top with that many major divisions.
using Axis = milkanalysis::Axis;

// The service charts' rate axis (the largest rate): 1 when 0, up to the next
// whole number, above 20 up to the next multiple of 5 with top / 5
// divisions, else top divisions.
Axis RateAxis(double dblRateMax);
// The service and timing charts' count axis: 1 when 0, up to the next whole
// number; above 200 the next multiple of 50, above 50 of 10, above 20 of 5
// (divisions top / step), else top divisions.
Axis CountAxis(double dblCountMax);
// The score charts' axis from their largest value m: top = Int(m) + 1; up to
// 19 made even with top / 2 divisions; 20 to 49 up to a multiple of 5 with
// top / 5; from 50 up to a multiple of 10 (upper chart) or 20 (lower chart),
// never above 100, with top / 10 or top / 20.
Axis ScoreAxis(double dblLargest, bool blnLowerChart);
// The milk quality chart's percentage axis and its count axis (the "PK"
// report's average protein kg counts in tenths).
using milkanalysis::QualityPrimaryAxis;
using milkanalysis::QualitySecondaryAxis;

// The service-interval band (1 to 5) of the days from the previous service:
// 0-17, 18-24, 25-35, 36-48, anything else.
int IntervalBand(double dblDays);

// One row counted by a monthly rate chart: its day number and whether it
// counts in the numerator (re-served, or served).
struct RateRow {
    double day = 0;
    bool hit = false;
};
// The 24 months of a rate chart, oldest first.  Rows are 1-based: labels[j],
// rolling[j], monthly[j] and due[j] for j = 1 to 24 (element 0 unused).
struct RateTable {
    std::vector<QString> labels;
    std::vector<double> rolling, monthly, due;
    double start = 0, end = 0;   // the counted window (day numbers, inclusive)
    double rateMax = 0, countMax = 0;
};
// monthDates[k] is the month dictionary's date of month k (1 to 72, a zero
// serial where the dictionary has none); lngOffset the window's whole years back.
RateTable BuildRateTable(const std::vector<vb::Date>& monthDates, long lngOffset, const std::vector<RateRow>& rows);

// One qualifying first service of the timing chart: its days from calving
// (or age) and its outcome letter.
struct TimingRow {
    double days = 0;
    QChar outcome;
};
// The timing chart's 153 day rows (0 to 152) of a page: label, successful,
// uncertain, failed, target marker; the scale maximum covers both pages.
struct TimingTable {
    long startDay = 0;
    std::vector<QString> labels;                     // [0..152]
    std::vector<std::array<double, 4>> bars;         // [0..152]: S, U, F, target
    double scaleMax = 1;
};
// Heifer mode counts days from birth with the target days 430 to 460 and a
// start day 10 before the earliest first service; cows start at day 0 with
// the target days lngVWP to lngVWP + 23.
TimingTable BuildTimingTable(const std::vector<TimingRow>& rows, long lngPage, bool blnHeifers, long lngVWP);

// The scatter plot's moving average over points in their order.
using milkanalysis::MovingAverage;

// The quarterly score analysis: which month rows (72 the oldest to 1 the
// newest) make each quarter and at which chart point it stands.  Points are
// 1-based; spacer points separate the groups and hold no quarter.
struct QuarterSlot {
    int point = 0;
    QString label;
    std::vector<int> rows;   // oldest first
    int lastRow = 0;         // the row the quarter is written at
};
struct QuarterLayout {
    int points = 0;
    std::vector<QuarterSlot> quarters;
    std::vector<int> spacers;
};
// monthEnds[r] is the month-end date of row r (1 to 72); lngMode 1 to 4
// ("Linear - Calendar", "Linear - Seasonal", "Quarterly - Calendar",
// "Quarterly - Seasonal").
QuarterLayout BuildQuarterLayout(const std::vector<vb::Date>& monthEnds, long lngMode);

} // namespace HerdAnalysisRules
