#pragma once
// The figures behind the rolling fertility chart and the yield-per-cow
// chart, worked out apart from the drawing, and the scaling of their axes.
#include "app/reports/queries/Report_Functions.h"
#include "platform/vb/Date.h"

#include <memory>
#include <vector>

namespace jet::ado { class Recordset; }

namespace Xav_Functions_Vorlen {

// The 19 points (rows 1 to 19, oldest first) of six cells (1 label, 2
// eligible, 3 served, 4 PD+, 5 % rolling served, 6 % rolling PD+) from the
// fertility period records (RecordType, ServePeriod, FirstServeDateSort,
// PDPlusDateSort), before the rates are scaled to the count axis.  The
// largest count and the largest rate come back too.
Report_Functions::ChartArray RollingFertilityData(vb::Date dtmReportDate,
                                                  const std::shared_ptr<jet::ado::Recordset>& rsFertility,
                                                  bool bLimitedSpace, double& dblCountMax, double& dblRateMax);

// The top of an axis and its number of major divisions for a largest value.
struct AxisScale {
    long top = 1;
    long divisions = 1;
};
AxisScale ScaleAxis(double dblMax, bool bWideScaling);

// The 24 rows (1 to 24) of the yield-per-cow chart: label "MMM-YY", rolling
// three-month weighted and actual litres per cow per day, and the month's
// actual litres per cow per day ("###0.0" numbers).  dtmStart 0: "????" rows
// of zeros.
Report_Functions::ChartArray YieldPerCowData(const std::vector<std::vector<double>>& table, vb::Date dtmStart);

} // namespace Xav_Functions_Vorlen
