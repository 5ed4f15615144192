#pragma once
// The figures of the mobility analysis's charts, worked out from the score
// records of the loaded report: the window of scoring occasions a chart
// shows, the scored and missing shares of each occasion, the single and
// rolling rates of the five rate charts with the cows behind them, and the
// two value axes of a rate chart.
#include <QChar>
#include <QString>

#include <vector>

namespace mobilityrates {

// One occasion record of a cow ("S" records only; treatment records play
// no part in the charts).
struct OccasionRecord {
    long period = 0;        // 1 the latest occasion
    bool missing = false;   // present but not scored
    QChar status;           // "S", "N", "L", "C" or "U"
    bool cured = false;
};

// The occasions a chart shows: first to last (first the newest of them).
// data is False when no occasion of the window is known; the chart then
// has one position labelled "????".
struct Window {
    long first = 0;
    long last = 0;
    bool data = false;
};
// lngMonthStart: the chart period offset (0 to 4); lngKnown: the number of
// occasions known.
Window OccasionWindow(long lngMonthStart, long lngKnown);
// Whether the period buttons may move the window back ("&<<") and forward.
bool CanGoBack(long lngMonthStart, long lngKnown);
bool CanGoForward(long lngMonthStart);

// Chart rows, oldest occasion first (row i shows occasion last - i + 1).
struct IntegrityRow {
    double scored = 0;    // per cent of the records of the occasion
    double missing = 0;
};
std::vector<IntegrityRow> IntegrityRows(const std::vector<OccasionRecord>& records, const Window& w);

struct RateRow {
    double rolling = 0;   // over the occasion and the two before it
    double single = 0;    // the occasion alone
    double cows = 0;      // the cows behind the rate
};
// strKey: "NEWLAME", "LAMERATES", "SOUNDRATES", "CHRONICRATES" or
// "CURERATES"; any other key gives rows of zeros.
std::vector<RateRow> RateRows(const QString& strKey, const std::vector<OccasionRecord>& records, const Window& w);

// A value axis from 0 to top with that many major divisions.
struct Axis {
    double top = 1;
    long divisions = 1;
};
// The rate axis of the largest rate: whole numbers, above 20 multiples of 5.
Axis RateAxis(double dblLargest);
// The count axis of the largest count: above 20 multiples of 5, above 50
// of 10, above 200 of 50.
Axis CountAxis(double dblLargest);

} // namespace mobilityrates
