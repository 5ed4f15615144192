#pragma once
// The figures of the main screen's dashboard, gathered in one pass over the
// herd-summary month records, and the description of each graph drawn from
// them: the sections of the stacked graphs, the gauges' values, thresholds
// and tool tips, the cache keys and the benchmark fields.
#include "platform/vb/Variant.h"

#include <QString>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace xavora::dashboard {

// Everything one build gathers (all starting at zero).
struct Figures {
    std::array<std::int32_t, 6> profile{};      // non-dairy, in-calf maiden heifers, L1, L2, L3, L4+
    std::array<std::int32_t, 6> services{};     // 1, 2, 3, 4, 5, 6+ services to conception
    std::array<std::int32_t, 6> inCalf{}, inCalfCounted{};
    std::array<std::int32_t, 6> sccHigh{}, sccRecorded{};
    std::array<std::int32_t, 6> bcsCows{};
    std::array<double, 6> bcsCalving{}, bcsLatest{};
    std::array<std::int32_t, 6> yieldCows{};
    std::array<double, 6> yieldSum{};
    std::array<double, 8> cowDays{}, mastitis{}, lameness{};
    std::array<std::int32_t, 4> intervalCount{};
    std::array<double, 4> intervalSum{};
    std::array<std::vector<std::int32_t>, 4> intervalList;
    std::array<std::array<std::int32_t, 8>, 6> serviceBands{};   // [band 1..5][month 0..7]
    std::array<double, 6> yieldFactor{};
    bool bulkTank = false;
};

// One pass over g_dicMonthlyAnimalRecords (and, in a full build, over
// g_dicAnimalServices).  A profile-only build gathers only the intervals.
Figures GatherFigures(bool blnProfileOnly);

// The description of one graph of the dashboard.
struct SlotGraph {
    int slot = 0;                 // 1..10 (11: the lactation profile's mean, in the cache)
    QString title;
    bool stacked = false;
    int axisMode = 0;             // stacked graphs: 0 incremental, 1 percentage
    vb::Variant sections;         // stacked: array of (value, caption, colour, tag, tool tip)
    vb::Variant gauge;            // gauge: (title, good, bad, values, tool tips)
    QString titleToolTip;
    // The benchmark fields of section "HS": (field code, value).
    std::vector<std::pair<QString, vb::Variant>> benchmarkFields;
    QString CacheKey() const;     // "n|title|SG" or "n|title|AG"
};

// Slots 1 to 9 in the order the full build draws them: 1, 2, 3, 4, 5, 7, 6, 8, 9.
std::vector<SlotGraph> BuildSlotGraphs(const Figures& f);
// Slot 10, the lactation profile by mean or by median (the cache number is
// 11 for the mean, 10 for the median).
SlotGraph LactationProfile(const Figures& f, bool blnMean);

// The four intervals' means and medians (values below 0 as 0).
std::array<QString, 4> IntervalMeans(const Figures& f);
std::array<QString, 4> IntervalMedians(const Figures& f);

// The slots' picture boxes and title labels on the main screen, by slot
// (index 0 = slot 1): picGraph(n) and the title label's name.
int ReceptorIndexOfSlot(int slot);
QString TitleLabelOfSlot(int slot);
// The slot a receptor or title label of the main screen belongs to ("picGraph(4)",
// "picGraph4", "lblsgMas1"); 0 when none.
int SlotOfControl(const QString& strName);

} // namespace xavora::dashboard
