#pragma once
// The arithmetic of the milk production analysis, apart from any screen: the
// quality indicators per official recording, the scatter plot of one
// recording against days in milk with its moving average and point lists,
// and the rolling yields of the herd yield summary.  The report screen and
// the report object both draw their charts from what these return; each
// keeps its own window rules through the options given here.
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace jet::ado { class Recordset; }

namespace milkanalysis {

// One row of the milk report recordset: one animal at one recording.
// Numbers that the row leaves empty stay unset; a comparison with an unset
// number is false.
struct MilkRecord {
    std::int32_t lsid = 0;
    QString mgtCode;        // trimmed
    QString recordingDate;  // as shown
    QString recordType;     // "R" a milk recording, "Q" inside the quality run
    double day = 0;         // RecordingDateSort
    vb::Variant period, dimText, lactNo;
    std::optional<double> dim, yield, fat, protein, scc;
};

// The rows of the recordset from its first to its end, in its order (none
// when it holds none).  The recordset is left at its end.
std::vector<MilkRecord> ReadMilkRecords(const std::shared_ptr<jet::ado::Recordset>& rs);

// A fixed value axis: from 0 to top with that many major divisions.
struct Axis {
    double top = 1;
    int divisions = 1;
};

// ---- Quality indicators ("FP", "HF", "LF", "PK")

struct QualityIndicator {
    const char* code;
    // 1 the value axis title, 2 to 5 the legends of series 1 to 4, 6 the
    // second value axis title.
    const char* texts[6];
    double startMax;       // the least top of the percentage axis
    bool hasReferences;
    double reference1, reference2;
};
// The indicator of a code (compared exactly); nullptr for any other.
const QualityIndicator* FindQualityIndicator(const QString& code);

// The percentage axis from its largest value: up to a whole number, 0 taken
// as 1; up to 20 one division per unit, up to 100 a multiple of 5, above
// that a multiple of 10.
Axis QualityPrimaryAxis(double dblLargest);
// The count axis (the "PK" average protein kg counted in tenths).
Axis QualitySecondaryAxis(double dblLargest, bool blnProteinKg);

// The finished quality chart: one row per date of the run, cells 1 to 5 (a
// cell is cells[r][c - 1]) as the chart takes them: 1 the date label, then
// the series.  Percentages shown as whole numbers and the "PK" average are
// formatted texts; a value with nothing behind it is the number 0.
struct QualityTable {
    std::vector<std::array<vb::Variant, 5>> rows;
    Axis primary, secondary;
};
// dates: the run's dates in order (a zero serial for a date that is not
// set); the table has one row per date.  Records whose RecordType holds a
// capital "Q" count in the row of their RecordingPeriod.  A counted record
// whose period lies outside the run raises error 9 with
// blnPeriodOutsideRunRaises, else it is left out.
QualityTable BuildQualityTable(const QString& code, const std::vector<vb::Date>& dates,
                               const std::vector<MilkRecord>& records, bool blnPeriodOutsideRunRaises);

// ---- Scatter plot of one recording ("YL", "FT", "PT", "SC", "FP")

struct ScatterIndicator {
    const char* code;
    const char* yTitle;
    const char* legend;
    const char* format;   // of the values in the animal lines
    int marker[3];        // marker pen colour of the points
    int line[3];          // pen colour of the moving average
    const char* heading;  // group heading of the drill-down
    bool logarithmic;
};
// The indicator of a code (compared exactly); nullptr for any other.
const ScatterIndicator* FindScatterIndicator(const QString& code);

// The plotted points (in order of recording date and days in milk), their
// moving average, and for the drill-down the point lists (days in milk to
// the animal lines behind it, joined by "|") and the point index (point
// number from 1 to "days|value").  With no point plotted the chart holds
// 250 points of 0 and both dictionaries are empty.
struct ScatterPlot {
    std::vector<double> dims, values, average;
    vb::DictionaryPtr pointLists, pointIndex;
    long plotted = 0;
};
// chosen, previous and next: the day numbers of the chosen recording and of
// the recordings before and after it (0 for none).
ScatterPlot BuildScatterPlot(const QString& code, const std::vector<MilkRecord>& records, double chosen,
                             double previous, double next);

// The moving average of the scatter plot: the mean of the trailing and the
// leading window of min(9, n) points (points before the first full window
// take its mean, likewise after the last).
std::vector<double> MovingAverage(const std::vector<double>& values);

// ---- Rolling yields of the herd yield summary

struct YieldRow {
    QString label;
    vb::Variant perCow365, yield305, lactation;   // series 1, 2 and 3
};
// 24 months from the first month whose window of lngMonths months is whole
// (dtmFirst plus lngMonths - 1 months); dtmFirst 0: 24 rows "????" of 0.
// cell(row, col) reads the monthly table (rows from 1 to lngLastRow; 1
// litres, 3 cow days, 4 calving interval, 5 lactation length).  With
// blnWindowPastEndRaises a row whose first month is in the table but whose
// window passes its end raises error 9 and a row whose first month is past
// the end shows 0; without it every row whose window is not whole shows 0.
std::vector<YieldRow> BuildYieldSummary(vb::Date dtmFirst, long lngMonths, long lngLastRow,
                                        const std::function<double(long, long)>& cell, bool blnWindowPastEndRaises);

} // namespace milkanalysis
