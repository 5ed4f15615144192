/*
 * Works out the mobility charts' figures in two stages: a window of occasions is chosen first,
 * then the records are tallied by occasion and turned into percentages for that window. Occasions
 * are numbered backwards, 1 being the latest, while the rows run oldest first, so indexes are
 * counted down from the window's last occasion. The axis functions stand apart and need only a
 * largest value.
 */
#include "app/reports/analyses/MobilityRates.h"

#include <algorithm>
#include <cmath>

namespace mobilityrates {

namespace {

bool lame(QChar s) { return s == QLatin1Char('N') || s == QLatin1Char('L') || s == QLatin1Char('C'); }

double share(double part, double whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

// Raised to the next multiple of step (a multiple stays).
double upTo(double value, double step) { return std::ceil(value / step) * step; }

} // namespace

Window OccasionWindow(long lngMonthStart, long lngKnown)
{
    Window w;
    w.first = lngMonthStart * 12 + 1;
    w.last = lngMonthStart * 12 + 24;
    // With 30 occasions known, offset 1 asks for 13 to 36 and is cut to 13 to 30; with 12 known
    // there is no data and the window keeps its full bounds.
    w.data = lngKnown >= 1 && lngKnown >= w.first;
    if (w.data && lngKnown < w.last) w.last = lngKnown;
    return w;
}

// The next window back would start at occasion (offset + 1) * 12 + 1, which must be known.
bool CanGoBack(long lngMonthStart, long lngKnown) { return lngMonthStart < 4 && lngKnown >= lngMonthStart * 12 + 13; }

bool CanGoForward(long lngMonthStart) { return lngMonthStart > 0; }

std::vector<IntegrityRow> IntegrityRows(const std::vector<OccasionRecord>& records, const Window& w)
{
    if (!w.data) return {IntegrityRow{}};
    std::vector<IntegrityRow> rows(std::size_t(w.last - w.first + 1));
    for (const OccasionRecord& r : records) {
        if (r.period < w.first || r.period > w.last) continue;
        IntegrityRow& row = rows[std::size_t(w.last - r.period)];
        (r.missing ? row.missing : row.scored) += 1;
    }
    for (IntegrityRow& row : rows) {
        // Taken before either count is overwritten by its share: 8 scored and 2 missing become 80
        // and 20.
        const double n = row.scored + row.missing;
        if (n < 1) {
            row = IntegrityRow{};
        } else {
            row.scored = 100.0 * row.scored / n;
            row.missing = 100.0 * row.missing / n;
        }
    }
    return rows;
}

std::vector<RateRow> RateRows(const QString& strKey, const std::vector<OccasionRecord>& records, const Window& w)
{
    if (!w.data) return {RateRow{}};
    // The two occasions older than the window feed the rolling rate of its oldest rows.
    const long lastPlus = w.last + 2;
    // Tallies by occasion, index period - first; three spare places past
    // the extended window read as 0.
    std::vector<double> a(std::size_t(lastPlus - w.first + 4), 0.0), b(a.size(), 0.0);
    const bool newLame = strKey == QLatin1String("NEWLAME");
    const bool cure = strKey == QLatin1String("CURERATES");
    for (const OccasionRecord& r : records) {
        if (r.period < w.first || r.period > lastPlus) continue;
        const std::size_t i = std::size_t(r.period - w.first);
        bool inA = false, inB = false;
        if (newLame) {
            // New lame cows are divided by the cows sound at the occasion before, hence the two
            // different statuses here.
            inA = r.status == QLatin1Char('N');
            inB = r.status == QLatin1Char('S');
        } else if (strKey == QLatin1String("LAMERATES")) {
            inA = lame(r.status);
            inB = true;
        } else if (strKey == QLatin1String("SOUNDRATES")) {
            inA = r.status == QLatin1Char('S');
            inB = true;
        } else if (strKey == QLatin1String("CHRONICRATES")) {
            inA = r.status == QLatin1Char('C');
            inB = true;
        } else if (cure) {
            inA = r.cured;
            inB = lame(r.status);
        }
        if (inA) a[i] += 1;
        if (inB) b[i] += 1;
    }
    // Against the occasion before (new lame, cure) or the same occasions.
    const long shift = newLame || cure ? 1 : 0;
    const long rows = w.last - w.first + 1;
    std::vector<RateRow> out(static_cast<std::size_t>(rows));
    for (long row = 1; row <= rows; ++row) {
        const std::size_t p = std::size_t(w.last - row + 1 - w.first);
        RateRow& r = out[std::size_t(row - 1)];
        r.cows = a[p];
        // The oldest row keeps its cow count, but its rates stay 0 because the occasion it is
        // compared with lies outside the window.
        if (shift && row == 1) continue;
        r.single = share(a[p], b[p + shift]);
        // A higher index is an older occasion. The counts are pooled: 3, 2 and 1 cows over 40, 35
        // and 45 give 6 / 120, or 5 per cent.
        r.rolling = share(a[p] + a[p + 1] + a[p + 2], b[p + shift] + b[p + shift + 1] + b[p + shift + 2]);
    }
    return out;
}

Axis RateAxis(double dblLargest)
{
    Axis x;
    x.top = std::max(1.0, std::ceil(dblLargest));
    if (x.top > 20) x.top = upTo(x.top, 5);
    x.divisions = long(x.top <= 20 ? x.top : x.top / 5);
    return x;
}

Axis CountAxis(double dblLargest)
{
    Axis x;
    x.top = dblLargest <= 0 ? 1 : std::ceil(dblLargest);
    // The limits are tested after rounding up, so 50.2 counts as 51 and gives 60 with 6 divisions.
    if (x.top <= 20) {
        x.divisions = long(x.top);
    } else if (x.top <= 50) {
        x.top = upTo(x.top, 5);
        x.divisions = long(x.top / 5);
    } else if (x.top <= 200) {
        x.top = upTo(x.top, 10);
        x.divisions = long(x.top / 10);
    } else {
        x.top = upTo(x.top, 50);
        x.divisions = long(x.top / 50);
    }
    return x;
}

} // namespace mobilityrates
