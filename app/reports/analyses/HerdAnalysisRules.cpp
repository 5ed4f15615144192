/*
 * Turns the rows and month dates of the service and score charts into ready figures: axis tops
 * with their divisions, monthly and rolling rates, counts per day and quarter positions. The
 * public functions keep no state and do not call one another; the axis rules share the rounding
 * helpers at the top. The tables carry their own maxima so that an axis can be fitted to them
 * afterwards. Monthly tables count from 1, the timing table from 0.
 */
#include "app/reports/analyses/HerdAnalysisRules.h"

#include "platform/vb/Format.h"
#include "platform/vb/Variant.h"

#include <algorithm>
#include <cmath>

namespace HerdAnalysisRules {

namespace {

double wholeUp(double v) { return v == std::floor(v) ? v : std::floor(v) + 1; }

double upToMultiple(double v, double step)
{
    const double r = std::fmod(v, step);
    return r == 0 ? v : v + (step - r);
}

int roundedDivisions(double v) { return static_cast<int>(std::lround(v)); }

} // namespace

Axis RateAxis(double r)
{
    if (r == 0) r = 1;
    r = wholeUp(r);
    if (r > 20) {
        r = upToMultiple(r, 5);
        return {r, roundedDivisions(r / 5)};
    }
    return {r, roundedDivisions(r)};
}

Axis CountAxis(double c)
{
    if (c == 0) c = 1;
    c = wholeUp(c);
    // Largest step first, since a count above 200 is also above 50 and 20. A limit itself stays in
    // the lower rule: 200 gives 200 with 20 divisions, 201 gives 250 with 5.
    for (double step : {50.0, 10.0, 5.0}) {
        const double above = step == 50 ? 200 : (step == 10 ? 50 : 20);
        if (c > above) {
            c = upToMultiple(c, step);
            return {c, roundedDivisions(c / step)};
        }
    }
    return {c, roundedDivisions(c)};
}

Axis ScoreAxis(double m, bool blnLowerChart)
{
    // Int plus 1 keeps the top above the largest value: 18 gives 19, made even as 20 with 10
    // divisions, while 19 gives 20 with 4.
    double top = std::floor(m) + 1;
    if (top <= 19) {
        if (std::fmod(top, 2) != 0) top += 1;
        return {top, roundedDivisions(top / 2)};
    }
    if (top < 50) {
        top = upToMultiple(top, 5);
        return {top, roundedDivisions(top / 5)};
    }
    const double step = blnLowerChart ? 20 : 10;
    top = std::min(100.0, upToMultiple(top, step));
    return {top, roundedDivisions(top / step)};
}

int IntervalBand(double d)
{
    if (d >= 0 && d <= 17) return 1;
    if (d >= 18 && d <= 24) return 2;
    if (d >= 25 && d <= 35) return 3;
    if (d >= 36 && d <= 48) return 4;
    return 5;
}

RateTable BuildRateTable(const std::vector<vb::Date>& monthDates, long lngOffset, const std::vector<RateRow>& rows)
{
    auto dateOf = [&monthDates](long k) {
        return k >= 1 && k < static_cast<long>(monthDates.size()) ? monthDates[size_t(k)] : vb::Date();
    };
    auto has = [&](long k) { return dateOf(k).serial != 0; };
    RateTable t;
    // Month 1 is the newest, so n is the newest month shown and n + 23 the oldest; an offset of 1
    // shows months 13 to 36.
    const long n = 12 * lngOffset + 1;
    vb::Date end = dateOf(n);
    // Day 0 of the following month is the last day of this one, so an earlier window takes in its
    // whole newest month.
    if (lngOffset > 0) end = vb::DateSerial(vb::Year(end), vb::Month(end) + 1, 0);
    // When the dictionary reaches two months further back they are counted too, so that the first
    // rolling rates have three real months; chart month j then sits in bucket j + 2.
    const int extra = has(n + 25) ? 2 : 0;
    const vb::Date start = dateOf(n + 23 + extra);
    t.start = std::floor(start.serial);
    t.end = std::floor(end.serial);
    t.labels.assign(25, QString());
    t.rolling.assign(25, 0);
    t.monthly.assign(25, 0);
    t.due.assign(25, 0);
    for (int j = 1; j <= 24; ++j) t.labels[size_t(j)] = vb::Format(vb::Variant(dateOf(n + 24 - j)), QStringLiteral("mmm yy"));

    std::vector<double> num(27, 0), den(27, 0);
    for (const RateRow& r : rows) {
        const double day = std::floor(r.day);
        if (day < t.start || day > t.end) continue;
        const long b = 1 + vb::DateDiff(QStringLiteral("m"), start, vb::Date(day));
        if (b < 1 || b > 26) continue;
        den[size_t(b)] += 1;
        if (r.hit) num[size_t(b)] += 1;
    }
    for (int j = 1; j <= 24; ++j) {
        const int b = j + extra;
        if (j >= 3 || extra == 2) {
            const double d = den[size_t(b - 2)] + den[size_t(b - 1)] + den[size_t(b)];
            // Pools the counts and does not average the monthly rates: 2, 5 and 3 hits among 10,
            // 20 and 10 rows give 10 / 40, or 25 per cent.
            if (d > 0) t.rolling[size_t(j)] = (num[size_t(b - 2)] + num[size_t(b - 1)] + num[size_t(b)]) / d * 100;
            if (j == 3 && extra == 0) t.rolling[1] = t.rolling[2] = t.rolling[3];
        }
        t.monthly[size_t(j)] = den[size_t(b)] > 0 ? num[size_t(b)] / den[size_t(b)] * 100 : 0;
        t.due[size_t(j)] = den[size_t(b)];
    }
    for (int j = 1; j <= 24; ++j) {
        t.rateMax = std::max({t.rateMax, t.rolling[size_t(j)], t.monthly[size_t(j)]});
        t.countMax = std::max(t.countMax, t.due[size_t(j)]);
    }
    return t;
}

TimingTable BuildTimingTable(const std::vector<TimingRow>& rows, long lngPage, bool blnHeifers, long lngVWP)
{
    TimingTable t;
    long s = 0;
    if (blnHeifers && !rows.empty()) {
        double least = rows.front().days;
        for (const TimingRow& r : rows) least = std::min(least, r.days);
        s = std::max(0L, static_cast<long>(least) - 10);
    }
    t.startDay = s;
    const long first = s + 150 * lngPage;
    t.labels.resize(153);
    t.bars.assign(153, {0, 0, 0, 0});
    for (long r = 0; r <= 152; ++r) t.labels[size_t(r)] = QStringLiteral("\" %1\"").arg(first + r);
    std::vector<double> scale(301, 0);
    for (const TimingRow& r : rows) {
        const double d = r.days;
        // Day first + 150 is the last counted row here and the first row of the next page; rows
        // 151 and 152 get a label but no bars.
        if (d >= first && d <= first + 150) {
            const int col = r.outcome == QLatin1Char('S') ? 0 : r.outcome == QLatin1Char('U') ? 1 : r.outcome == QLatin1Char('F') ? 2 : -1;
            if (col >= 0) t.bars[size_t(d - first)][size_t(col)] += 1;
        }
        // Counts from the start day whatever the page and outcome, so both pages get the same
        // scale.
        if (d >= s && d <= s + 300) scale[size_t(d - s)] += 1;
    }
    t.scaleMax = *std::max_element(scale.begin(), scale.end());
    for (long d = first; d <= first + 150; ++d) {
        const bool target = blnHeifers ? (d >= 430 && d <= 460) : (d >= lngVWP && d <= lngVWP + 23);
        if (target) t.bars[size_t(d - first)][3] = 1;
    }
    return t;
}

QuarterLayout BuildQuarterLayout(const std::vector<vb::Date>& monthEnds, long lngMode)
{
    static const QString kCalendar = QStringLiteral("JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC");
    static const QString kSeasonal = QStringLiteral("MARAPRMAYJUNJULAUGSEPOCTNOVDECJANFEB");
    static const char* const kSeasons[] = {"", "Spr", "Sum", "Aut", "Win"};
    const bool seasonal = lngMode == 2 || lngMode == 4;
    const bool linear = lngMode == 1 || lngMode == 2;
    const QString& order = seasonal ? kSeasonal : kCalendar;
    auto dateOf = [&monthEnds](int r) { return r >= 0 && r < int(monthEnds.size()) ? monthEnds[size_t(r)] : vb::Date(); };
    auto position = [&order](vb::Date d) {
        return order.indexOf(vb::MonthName(vb::Month(d), true).toUpper()) / 3 + 1;
    };
    // The oldest month sets the phase: position 5 of the year gives quarter 2 and, within it,
    // month 2.
    const int p0 = position(dateOf(72));
    const int q0 = (p0 + 2) / 3;
    const int i0 = (p0 + 2) % 3 + 1;

    QuarterLayout l;
    // 24 whole quarters need 5 or 6 spacers; a start inside a quarter makes 25 quarters, partial
    // at both ends, and 31 points. Grouped, four times six years and three spacers make 27, or 28
    // with the extra quarter.
    if (linear) l.points = i0 == 1 ? (q0 == 1 ? 29 : 30) : 31;
    else l.points = i0 == 1 ? 27 : 28;
    if (!linear) {
        int pos = 0;
        for (int g = 1; g <= 4; ++g) {
            const int spacer = pos + 6 + (i0 > 1 && g == q0 ? 1 : 0) + 1;
            if (spacer > l.points) break;
            l.spacers.push_back(spacer);
            pos = spacer;
        }
    }

    int i = i0, q = q0, y = 1, P = 0;
    QuarterSlot slot;
    for (int row = 72; row >= 1; --row) {
        const vb::Date d = dateOf(row);
        if (i == 1 || row == 72) {
            slot = QuarterSlot();
            if (linear) ++P;
            int year = vb::Year(d);
            // A winter first seen in January or February still takes the year of its December.
            if (row == 72 && q == 4 && i > 1) year = vb::Year(vb::DateAdd(QStringLiteral("m"), -(i - 1), d));
            const QString yy = QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
            slot.label = seasonal ? QString::fromLatin1(kSeasons[q]) + QLatin1Char('-') + yy
                                  : QStringLiteral("Q%1-").arg(q) + yy;
        }
        slot.rows.push_back(row);
        if (i == 3 || row == 1) {
            if (linear) {
                slot.point = P;
            } else {
                const int b = 6 - (row - 1) / 12;
                slot.point = (q - 1) * 7 + b;
                // The first quarter's group holds seven points, so its last point and the groups
                // after it move up one.
                if (i0 > 1 && ((y == 7 && q >= q0) || (y < 7 && q > q0))) ++slot.point;
            }
            slot.lastRow = row;
            l.quarters.push_back(slot);
            if (linear && q == 4 && row > 1) l.spacers.push_back(++P);
            if (++q > 4) {
                q = 1;
                ++y;
            }
        }
        if (++i > 3) i = 1;
    }
    return l;
}

} // namespace HerdAnalysisRules
