#pragma once
// The herd production summary's figures: its dates and windows, the walk
// over the herd event stream with the per-recording table and the herd
// accumulators it fills, and the figures made from them, as the page's
// label texts or as benchmarking values.
#include "app/reports/summaries/SummaryEvents.h"

#include <QMap>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace summarydata {

struct Span {
    std::int32_t start = 0, end = 0;   // both included; empty when end < start
    bool Holds(std::int32_t day) const { return end >= start && day >= start && day <= end; }
};

// Dates as day numbers; arrays from 1.
struct ProductionDates {
    std::int32_t RD = 0, R = 0;
    std::array<std::int32_t, 4> H{};        // herd dates H1, H2 and the third
    std::array<std::int32_t, 6> F{};        // fertility snapshots F1..F5
    std::array<Span, 5> C{};                // conception periods C1..C4
    std::array<Span, 5> L{};                // lameness windows L1..L4
    std::array<Span, 6> M{};                // mastitis windows M1..M5
    std::vector<std::int32_t> YearList;     // d1 .. dN (index 0 = d1)
    int N = 0;
    std::int32_t d1 = 0, d2 = 0;
    std::int32_t Srv2PD = 50, DryPLen = 0;
};
// The dates from the report date, the working date, the parameters and the
// enterprise's recording dates (newest first, any date).
ProductionDates MakeProductionDates(vb::Date dtmReport, vb::Date dtmToday, std::int32_t lngSrv2PD,
                                    std::int32_t lngDryPLen, const std::vector<std::int32_t>& recordingDays);

struct ProductionTallies {
    // Per year-list position (index 0 = d1), columns 1..32 (single precision).
    std::vector<std::array<float, 33>> PerRecording;
    // Herd composition at H1 (1) and H2 (2): 1 cows in milk, 2 heifers in
    // milk, 3 cows dry, 4 heifers dry, 5 in-calf replacements, 6 ages in days.
    std::array<std::array<double, 7>, 3> Herd{};
    // Fertility at F1..F5: 1 projected intervals added, 2 their count, 3
    // early-lactation cows, 4 of them not served, 5 cows 100+ days calved, 6
    // in calf within 100, 7 200+ calved, 8 in calf within 200, 9 300+
    // calved, 10 of them served, 11 in calf within 300.
    std::array<std::array<double, 12>, 6> Fertility{};
    // Conception C1..C4: 1 days in milk at conception added, 2 their count.
    std::array<std::array<double, 3>, 5> Conception{};
    // Mastitis M1..M5 and lameness L1..L4: 1 cases, 2 cow-days at risk.
    std::array<std::array<double, 3>, 6> Mastitis{};
    std::array<std::array<double, 3>, 5> Lameness{};
    int AnimalsNotHeld = 0;
};

// Dates of birth by animal (0: not known).
using BirthDays = std::function<std::int32_t(std::int32_t lsid)>;

// Walks the event stream (ordered by animal, day, type) and fills the tallies.
ProductionTallies WalkProductionEvents(const std::vector<SummaryEvent>& events, const ProductionDates& dates,
                                       const AnimalYields& yields, const BirthDays& birthDays);

// The page's value labels: label name to text; the twelve-month chart's
// seven values.
struct ProductionPage {
    QMap<QString, QString> labels;
    std::array<double, 7> rates{};
};
ProductionPage ProductionPageFigures(const ProductionDates& d, const ProductionTallies& t);

// The benchmarking values, in the order they are sent.
std::vector<BenchmarkValue> ProductionBenchmarkValues(const ProductionDates& d, const ProductionTallies& t);

// The yield chart's span: from the first of d1's month less 26 months (day
// of the month 10 or less) or 25, for 26 months.
Span YieldChartSpan(std::int32_t d1);

} // namespace summarydata
