#pragma once
// The report screen's view rules that need no window: the view tabs of each
// report code, which views are analyses and which are lists, the drill-down
// tab of each code, what a chart point stands for, how the chart period
// buttons step, what F6 lays out again, and the fertility cautions' text.
#include "platform/vb/Collections.h"

#include <QString>

#include <optional>
#include <vector>

namespace reportviews {

struct TabDef {
    QString key;
    QString caption;
};

// The tabs of a report code in order; False for a code without its own set
// (the strip then keeps the tabs it has).  animalType is the installation's
// animal type ("S" sheep, "G" goats, "B" both), lsType the report's animal type.
bool TabsForCode(const QString& code, const QString& animalType, const QString& lsType, std::vector<TabDef>& tabs);

// True for the criteria tab and the analyses' views; every other key (the
// report, the detail lists, most drill-down lists) is a list tab.
bool IsAnalysisViewKey(const QString& key);

// The view a tab key belongs to; the first group holding the key decides.
enum class ViewGroup : int {
    None,
    Criteria,
    List,
    HerdHealth,
    CellCount,
    Mastitis,
    CalvingMonitor,
    MastitisContribution,
    Score,
    Service,
    Conception,
    PregnancyRate,
    Milk,
    Mobility,
    // The sheep and goat movement book's registers, movements and numbers.
    MovementBook,
};
ViewGroup GroupOfKey(const QString& key);

// The key of a code's drill-down tab (empty: the code has none).
QString DrillDownTabKey(const QString& code);
// The codes whose "&Return" goes back from a drill-down list.
bool ReturnsFromDrillDown(const QString& code);

// What the chart point selection reads besides the point.
struct DrillContext {
    long listOrder5 = 0;          // Code of the monthly analysis's layout list
    long lMonthStart1 = 0, lMonthStart2 = 0;
    vb::DictionaryPtr dicDrillDown;
    long lngNumberOfSeries = 0, lngSeriesMin = 0;
    QString analysedFixed;        // DSFixed of the analysed event
    long scoreScaleMax = 5;
    long chartSeriesCount = 0;    // series of the chart clicked
    bool scatterHit = false;      // the scatter lookup found animals near the point
};

// The drill-down values a point gives; a value left unset keeps what it held.
struct DrillValues {
    bool drill = false;           // the point opens a drill-down
    bool beep = false;            // the point cannot be drilled and says so
    QString strParameter1;
    std::optional<long> lngParameter1, lngParameter2;
    std::optional<float> sngParameter1;
    std::optional<QString> strParameter2;
};

// A point of the main chart (secondChart False) or of the second chart.
// series and point count from 1; shift is True when Shift was held.
DrillValues SelectChartPoint(const QString& code, const QString& tabKey, bool secondChart, long series, long point,
                             bool shift, const DrillContext& ctx);

// The chart period buttons.
enum class PeriodRedraw { None, HerdHealth, Score, Service, Conception, Mobility };
struct PeriodStep {
    bool handled = false;         // the tab has period buttons
    PeriodRedraw redraw = PeriodRedraw::None;
    bool forwardEnabled = false, backEnabled = false;
};
// Steps lMonthStart1 or lMonthStart2 for a click on "&<<" (back True) or
// ">&>" on the tab key; occasions is the number of the mobility's scoring
// occasions.  redraw is None when nothing changed and the view need not be
// drawn again.
PeriodStep StepChartPeriod(const QString& tabKey, bool back, long& lMonthStart1, long& lMonthStart2,
                           long occasions);

// What F6 lays out again for a report code.
enum class DaysRelayout { Nothing, VetsActionList, EventList, HerdHealth, ServiceDrillDown, ScoreDetail,
                          MastitisContribution, BeefPerformance, HealthLists, Unknown };
DaysRelayout RelayoutForDays(const QString& code);

// The caution label's new text after showing or hiding a caution of kind
// "D" (the time frame) or "P" (assumed pregnancy), from its present text.
QString CautionText(const QString& current, bool show, const QString& kind);
extern const char* const kDateCaution;
extern const char* const kPregnancyCaution;

} // namespace reportviews
