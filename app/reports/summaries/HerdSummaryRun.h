#pragma once
// A national benchmarking run's work on one data set: the herd, fertility
// and production summaries run unseen (each adds its own figures), then the
// fertility rates, the culling rate, the heifer statistics and the mobility
// scoring figures collected here, every figure under the data set's
// benchmarking user reference.  And the installing of the unattended runs'
// handlers that the main screen hands each data set's work to.
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Xav_Functions_Vorlen {

// Runs the summaries and collects the figures (reportDate: the working date,
// recordingDate: the last recording on or before the benchmark date).
// Every step after its text is skipped once the run is abandoned.
void RunHerdSummaries(vb::Date reportDate, vb::Date recordingDate);

// The main screen's benchmarking and block-reporting work and the
// diagnostic herd counts' month records go to the herd summaries.
void InstallUnattendedRunHandlers();

// ---- The steps' rules ------------------------------------------------------------

// Periods 0 to 7: periods 1 to 7 end at the last action date less 0 days,
// 50 days, 3, 6, 12, 24 and 36 months, each starting a year before its end
// plus a day; period 0 spans them all.
struct Period {
    vb::Date start, end;
    bool Holds(double day) const { return day >= start.serial && day <= end.serial; }
};
std::array<Period, 8> BenchmarkPeriods(vb::Date dtmLastAction);

// Minimum, maximum, mean and median of a heifer measure: YS fields 4m-3 to 4m.
struct HeiferMeasure {
    bool blnSet = false;
    long lngMin = 0, lngMax = 0;
    double dblTally = 0;
    long lngCount = 0;
    QStringList values;
    void Add(long value);
    // min, max, mean ("###0", 0 without values), median (0 without values).
    std::array<vb::Variant, 4> Fields() const;
};

// The heifer wastage of five birth cohorts (born in periods 3 to 7, age
// limits 3, 6, 12, 24 and 36 months) from the movement detail rows.
struct WastageRow {
    long lngLSIDNo = 0;
    double dblDateOfBirth = 0, dblOffFarm = 0, dblCullDate = 0;
    QString strOffFarmType;
};
struct Wastage {
    std::array<long, 5> culled{}, died{}, sold{}, born{};
};
Wastage HeiferWastage(const std::vector<WastageRow>& rows, const std::array<Period, 8>& periods);
// YS 20+c, 30+c, 40+c as "###0.0" (0 when none was born).
std::array<vb::Variant, 3> WastageFields(const Wastage& w, int cohort);

// HD "40": cows that left / average cows on the farm x 100 over rows 1 to
// 12 of the head-count table, "###0.00"; 0 when the average is not above 0.
vb::Variant CullingRate(const std::array<std::array<long, 4>, 13>& months);

// Percentages of the score counts that add up to 100 after being reduced to
// one decimal place ("###0.0" texts).
QStringList ScorePercentages(const std::vector<long>& counts);

// HP 185 onwards: the count of scoring days in the year to the benchmark
// date (the latest counts 1) and the latest day first, then the earlier
// ones, newest first.
struct ScoringDays {
    long lngCount = 0;
    std::vector<std::int32_t> days;
};
ScoringDays CollectScoringDays(std::int32_t lngLatest, const std::vector<std::int32_t>& sessionDays,
                               vb::Date dtmBenchmarkDate);

} // namespace Xav_Functions_Vorlen
