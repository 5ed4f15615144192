#pragma once
// The herd fertility summary's figures: its dates and windows, the walk over
// the herd event stream animal by animal with the herd tallies it builds, and
// the figures made from them, as the page's label texts or as benchmarking
// values.
#include "app/reports/summaries/SummaryEvents.h"

#include <QMap>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace summarydata {

// Dates as day numbers; arrays from 1 (element 0 unused).
struct FertilityDates {
    std::int32_t RD = 0;                 // the report date
    std::array<std::int32_t, 4> C{};     // composition dates C1..C3
    std::array<std::int32_t, 5> F{};     // snapshot dates F1..F4
    std::array<std::int32_t, 5> WStart{}, WEnd{};   // service windows W1..W4
    std::int32_t L1 = 0, L2 = 0;         // the latest and the previous recording on or before RD
    std::int32_t ThreeStart = 0;         // start of the three-recording window
    std::int32_t E = 0;                  // the earliest recording date used (0: none)
    int N = 0;                           // recording dates counted
    std::vector<std::int32_t> Counted;   // those dates, latest first
    std::int32_t AssumePD = 50;          // "BMAssumePD"
    std::int32_t Srv2PD = 50;            // "BMSrv2PD"
    std::int32_t Vwp = 45;               // the enterprise letter + "MVWP"

    // The service window (1..4) holding a day: W1, W2, W4, then W3; 0 none.
    int WindowOf(std::int32_t day) const;
};

// Works out the dates from the report date, the parameters and the
// enterprise's recording dates (newest first, any date).
FertilityDates MakeFertilityDates(vb::Date dtmReport, std::int32_t lngSrv2PD, std::int32_t lngAssumePD,
                                  std::int32_t lngVwp, const std::vector<std::int32_t>& recordingDays);

struct FertilityTallies {
    // [year 1..2][item 1..9]
    std::array<std::array<double, 10>, 3> HerdComposition{};
    // [snapshot 1..4][item 1..15]
    std::array<std::array<double, 16>, 5> Snapshot{};
    std::array<QString, 5> ProjectedCIList, CurrentCIList;
    // [window 1..4][item 1..10]
    std::array<std::array<double, 11>, 5> Window{};
    std::array<QString, 5> FirstServiceDaysList, ConceptionDaysList;
    // [recording window 1..4][value 1..8]: cow yield, heifer yield, fat x
    // yield, protein x yield, cell count x yield, days in milk, cow
    // recordings, heifer recordings.
    std::array<std::array<float, 9>, 5> Recording{};
    // Per counted recording date (index 0 = L1): items 1..4 (cows' 305-day
    // yields, heifers', number of cows, of heifers); 20 entries when N is 0.
    std::vector<std::array<double, 5>> Yield305;
    // Animals left out of the 305-day figures because the program's animal
    // collection does not hold them.
    int AnimalsNotHeld = 0;
};

// Walks the event stream (ordered by animal, day, type) and builds the tallies.
FertilityTallies WalkFertilityEvents(const std::vector<SummaryEvent>& events, const FertilityDates& dates,
                                     const AnimalYields& yields);

// The Fertex targets and costs.
struct FertexSettings {
    double ciTarget = 380, ciCost = 3.3;
    double scTarget = 2.2, scCost = 20;
    double fccTarget = 10, fccCost = 1000;
};
// Read from the program's settings (their defaults added when missing).
FertexSettings ReadFertexSettings();

// The page's figure labels: label name to text, for every label the run
// writes; chart values 1..3 of the Fertex pie.
struct FertilityPage {
    QMap<QString, QString> labels;
    std::array<double, 4> fertexChart{};
};
FertilityPage FertilityPageFigures(const FertilityDates& d, const FertilityTallies& t, const FertexSettings& fx);

// The benchmarking values, in the order they are sent.
std::vector<BenchmarkValue> FertilityBenchmarkValues(const FertilityDates& d, const FertilityTallies& t,
                                                     const FertexSettings& fx);

// A money text: "£" and the value as "###0.00".
QString MoneyText(double value);
// A label's text as a whole number, halves to the even number.
std::int32_t WholeOf(const QString& text);

} // namespace summarydata
