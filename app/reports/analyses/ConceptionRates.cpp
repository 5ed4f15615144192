/*
 * Turns lists of services and service intervals into the figures of the conception rate charts.
 * PregnancyRows and SummaryRows sort services into the same 24 monthly rows through rowOf and
 * express results as whole per cents, while IntervalBands spreads repeat services over five bands
 * of days. CountAxis and RateAxis take the largest value to be charted and choose an axis top that
 * splits into whole divisions. Nothing is kept between calls.
 */
#include "app/reports/analyses/ConceptionRates.h"

#include <algorithm>
#include <cmath>

namespace conceptionrates {

namespace {

constexpr long kMonths = 24;

// A share as the charts write it ("###0"): a whole per cent, 0 without a divisor.
double wholeShare(double part, double whole) { return whole > 0 ? std::round(100.0 * part / whole) : 0.0; }

// A value already on a step stays put: with a step of 5, 23 gives 25 and 25 gives 25.
double upTo(double value, double step) { return std::ceil(value / step) * step; }

// Month 24 goes to row 1 and month 1 to row 24. Other months give a row outside 1 to 24, which
// callers must reject before using it as an index.
long rowOf(const Service& s) { return 25 - s.month; }

} // namespace

bool Passes(const Service& s, char choice)
{
    if (choice == 'F') return s.serves == 1;
    if (choice == 'R') return s.serves > 1;
    return true;
}

std::vector<PregnancyRow> PregnancyRows(const std::vector<Service>& services, char choice)
{
    std::vector<PregnancyRow> rows(kMonths);
    for (const Service& s : services) {
        const long row = rowOf(s);
        if (!s.counted || row < 1 || row > kMonths || !Passes(s, choice)) continue;
        (s.inCalf ? rows[std::size_t(row - 1)].positive : rows[std::size_t(row - 1)].negative) += 1;
    }
    // The rolling rate pools three months of counts instead of averaging three rates. With 1 of 4,
    // 2 of 4 and 0 of 2 in calf it is 3 of 10, or 30.
    for (long r = 3; r <= kMonths; ++r) {
        double n = 0, p = 0;
        for (long k = r - 2; k <= r; ++k) {
            n += rows[std::size_t(k - 1)].negative;
            p += rows[std::size_t(k - 1)].positive;
        }
        rows[std::size_t(r - 1)].rolling = wholeShare(p, n + p);
    }
    // The first two rows lack two earlier months, so they borrow the rate of row 3.
    rows[0].rolling = rows[1].rolling = rows[2].rolling;
    return rows;
}

std::vector<SummaryRow> SummaryRows(const std::vector<Service>& services)
{
    struct Counts {
        double firstOpen = 0, returnOpen = 0, firstInCalf = 0, returnInCalf = 0;
    };
    std::vector<Counts> counts(kMonths);
    for (const Service& s : services) {
        const long row = rowOf(s);
        // A service number below 1 is neither a first service nor a return, so it is left out
        // here, though PregnancyRows counts it when no choice is made.
        if (!s.counted || row < 1 || row > kMonths || s.serves < 1) continue;
        Counts& c = counts[std::size_t(row - 1)];
        if (s.serves == 1) (s.inCalf ? c.firstInCalf : c.firstOpen) += 1;
        else (s.inCalf ? c.returnInCalf : c.returnOpen) += 1;
    }
    std::vector<SummaryRow> rows(kMonths);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Counts& c = counts[i];
        rows[i].all = wholeShare(c.firstInCalf + c.returnInCalf, c.firstOpen + c.returnOpen + c.firstInCalf + c.returnInCalf);
        rows[i].first = wholeShare(c.firstInCalf, c.firstInCalf + c.firstOpen);
        rows[i].returns = wholeShare(c.returnInCalf, c.returnInCalf + c.returnOpen);
    }
    return rows;
}

// Steps widen with size: 7.2 gives a top of 8 in 8 divisions, 23 gives 25 in 5, and 201 gives 250
// in 5. Zero or less gives 1, so the axis always has a height.
Axis CountAxis(double dblLargest)
{
    Axis a;
    a.top = dblLargest <= 0 ? 1 : std::ceil(dblLargest);
    if (a.top <= 20) {
        a.divisions = long(a.top);
    } else if (a.top <= 50) {
        a.top = upTo(a.top, 5);
        a.divisions = long(a.top / 5);
    } else if (a.top <= 200) {
        a.top = upTo(a.top, 10);
        a.divisions = long(a.top / 10);
    } else {
        a.top = upTo(a.top, 50);
        a.divisions = long(a.top / 50);
    }
    return a;
}

// Steps of 5 run on to 100 here, so 63 gives 65 in 13 divisions where CountAxis would give 70 in
// 7.
Axis RateAxis(double dblLargest)
{
    Axis a;
    a.top = dblLargest <= 0 ? 1 : std::ceil(dblLargest);
    if (a.top <= 20) {
        a.divisions = long(a.top);
    } else if (a.top <= 100) {
        a.top = upTo(a.top, 5);
        a.divisions = long(a.top / 5);
    } else {
        a.top = upTo(a.top, 10);
        a.divisions = long(a.top / 10);
    }
    return a;
}

std::vector<std::pair<QString, double>> IntervalBands(const std::vector<Interval>& intervals, long lngFrom, long lngTo)
{
    std::vector<std::pair<QString, double>> bands{{QStringLiteral("0-17"), 0},
                                                  {QStringLiteral("18-24"), 0},
                                                  {QStringLiteral("25-35"), 0},
                                                  {QStringLiteral("36-48"), 0},
                                                  {QStringLiteral("49+"), 0}};
    double counted = 0;
    for (const Interval& i : intervals) {
        if (!i.repeatService || i.day < lngFrom || i.day > lngTo || i.serviceNumber == 1) continue;
        // An interval that is unknown or negative stays in the last band.
        std::size_t band = 4;
        if (i.known && i.days >= 0) {
            if (i.days <= 17) band = 0;
            else if (i.days <= 24) band = 1;
            else if (i.days <= 35) band = 2;
            else if (i.days <= 48) band = 3;
        }
        bands[band].second += 1;
        ++counted;
    }
    // The bands become unrounded shares of the services counted, so 1 of 8 is 12.5; with none
    // counted they stay 0 and no division takes place.
    if (counted > 0)
        for (auto& b : bands) b.second = b.second / counted * 100.0;
    return bands;
}

} // namespace conceptionrates
