// Each chart view of the herd health analysis drawn from a full month table
// (3,000 cows on the farm in each of the 72 report months, with new cases in
// every month of report, age and lactation) and a full score table (goal:
// under 200 ms a view).  The views read only these tables, whose size does
// not grow with the herd.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace CReports_HerdHealthViews_bench {

namespace {

// Scales the month table: 3000 * 30 puts 90000 in column 3, 3000 * 2 puts 6000 in column 5, and
// 3000 * 25 puts 75000 in columns 8 and 9.
constexpr int kCows = 3000;

// The screen's side: enumerations and the chart drawn from the settings' data.
class Events : public CReportsEvents {
public:
    // Creates the dictionary when the caller's pointer is null and empties it otherwise, so
    // repeated calls leave just the listed entries.
    static void fill(vb::DictionaryPtr& d, std::initializer_list<std::pair<const char*, int>> e)
    {
        if (!d) d = std::make_shared<vb::Dictionary>();
        d->RemoveAll();
        for (const auto& [k, v] : e) d->SetItem(QString::fromLatin1(k), v);
    }
    void Helper_InitChartType(vb::DictionaryPtr& d) override { fill(d, {{"2DBAR", 1}, {"2DLINE", 3}, {"2DCOMBINATION", 9}}); }
    // The keys match those of the chart types but the numbers do not: 2DLINE is 3 there and 6
    // here, so one list cannot stand in for the other.
    void Helper_InitSeriesType(vb::DictionaryPtr& d) override { fill(d, {{"2DBAR", 1}, {"2DLINE", 6}}); }
    void Helper_InitAxisOrientation(vb::DictionaryPtr& d) override { fill(d, {{"HORIZONTAL", 0}, {"UP", 2}}); }
    // Turns the CHARTDATA rows into the rectangular grid the chart takes. The rows may differ in
    // length, so the widest is found first. Rows of 3 and 5 cells give a grid of three rows by
    // five columns, the heading row included.
    void Helper_GenGraph(vb::DictionaryPtr& d) override
    {
        chart::ChartGrid grid;
        size_t width = 0;
        for (const vb::Variant& row : d->Item(QStringLiteral("CHARTDATA")).ArrayRef())
            width = std::max(width, row.ArrayRef().size());
        // The heading row holds empty texts and must come first, ahead of the data.
        grid.emplace_back(width, vb::Variant(QString()));
        for (const vb::Variant& row : d->Item(QStringLiteral("CHARTDATA")).ArrayRef()) {
            std::vector<vb::Variant> cells(row.ArrayRef().begin(), row.ArrayRef().end());
            // Shorter rows are filled up with empty values to the common width.
            cells.resize(width);
            // MSChart takes a first column of text as row labels, so a number there is turned into
            // text to keep it from being plotted as a series.
            cells[0] = vb::Variant(vb::NzStr(cells[0]));
            grid.push_back(std::move(cells));
        }
        chart->ChartData(grid);
    }
    // Must be set before a view is drawn, since Helper_GenGraph uses it without a test.
    chart::MSChart* chart = nullptr;
};

class Screen : public forms::Form {
public:
    // Only the chart and the grid are kept as pointers, because the benchmark hands them on
    // itself. The other controls can be reached only through the form.
    Screen() : forms::Form(QStringLiteral("frmGenericAniReport"))
    {
        Add<forms::TabStrip>("tabRptView");
        Add<forms::Frame>("fraRptGridHolder")->Height(6000);
        graReport = Add<chart::MSChart>("graReport");
        msgReport = Add<forms::FlexGrid>("msgReport");
        Add<forms::CommandButton>("cmdGraphBack");
        Add<forms::CommandButton>("cmdGraphForward");
        Add<forms::TextBox>("txtHHATarget")->Text(QStringLiteral("0.25"));
        Add<forms::Label>("lblHHAHeader", nullptr, 3);
        Add<forms::Label>("lblDUZCriteria", nullptr, 4);
        Add<forms::ComboBox>("cboDUZCriteria4");
        Add<forms::ComboBox>("cboDUZCriteria5");
    }
    chart::MSChart* graReport;
    forms::FlexGrid* msgReport;
};

// The screen's controls are widgets: an offscreen application for them.
void ensureApplication()
{
    // Static because the application refers to them long after this call has returned.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
}

// The view and listOrder come from the registrations at the end of the file. The tables are built
// before the loop, so only FormatHerdHealthAnalysis is timed.
void BM_HerdHealthView(benchmark::State& state, const char* view, long listOrder)
{
    ensureApplication();
    auto g = std::make_shared<Declarations>();
    ulvanimals::g = g;
    ulvanimals::pf = std::make_shared<PublicFunctions>();
    g->g_dtmToday = vb::DateSerial(2024, 6, 15);
    g->SetReportMonthEnd(0, g->g_dtmToday);
    // Rows run from 0 to 71 and columns from 1 to 10, both ends included. Row 0 is the latest
    // month and each further row lies one month back.
    HerdHealthTable month(0, 71, 1, 10);
    for (int k = 0; k <= 71; ++k) {
        // Falls from 10 in row 0 to 1 in row 9 and is 0 from row 10 on.
        month(k, 1) = k <= 9 ? std::int32_t(10 - k) : std::int32_t(0);
        month(k, 2) = std::int32_t(40 + k % 7);
        month(k, 3) = std::int32_t(kCows * 30);
        month(k, 4) = std::int32_t(k % 5);
        month(k, 5) = std::int32_t(kCows * 2);
        // Columns 6 to 9 are filled in the first twelve rows only, with 20 to 31 in columns 6 and
        // 7, and are 0 after that.
        for (int c : {6, 7}) month(k, c) = std::int32_t(k <= 11 ? 20 + k : 0);
        for (int c : {8, 9}) month(k, c) = std::int32_t(k <= 11 ? kCows * 25 : 0);
        // DateSerial carries months below 1 into earlier years: row 6 asks for month 0 and gets
        // December 2023, and row 71 gets July 2018.
        month(k, 10) = vb::Format(vb::Variant(vb::DateSerial(2024, 6 - k, 1)), QStringLiteral("MMM YY"));
    }
    HerdHealthTable scores(1, 20, 1, 10);
    for (int r = 1; r <= 20; ++r) {
        // Days past the end of January roll on into later months, so the rows lie a week apart,
        // from 7 January to 19 May 2024.
        scores(r, 1) = vb::Format(vb::Variant(vb::DateSerial(2024, 1, r * 7)), QStringLiteral("DD MMM YY"));
        // Nine columns each hold the text 11.11, an even spread that adds up to 99.99. Their
        // number goes with the bands value of 9 passed below.
        for (int b = 2; b <= 10; ++b) scores(r, b) = vb::Format(vb::Variant(100.0 / 9), QStringLiteral("###0.00"));
    }
    vb::Variant monthRows = CReports::HerdHealthTableRows(month);
    vb::Variant scoreRows = CReports::HerdHealthTableRows(scores);

    Screen screen;
    auto events = std::make_shared<Events>();
    // Has to be the screen's own chart, as the check after the loop looks there for the series
    // drawn.
    events->chart = screen.graReport;
    CReports reports;
    reports.frmWorking = &screen;
    reports.m_msgReport = screen.msgReport;
    reports.m_strRpt = QStringLiteral("HHA");
    reports.m_strLSType = QStringLiteral("B");
    reports.HelperClass(events);
    QString p1, p2;
    long lp2 = 0, bands = 9, lowest = 1, start1 = 0, start2 = 0;
    float sp1 = 0;
    bool noTotals = false;
    vb::DictionaryPtr animals = std::make_shared<vb::Dictionary>(), drillDown;
    for (auto _ : state)
        reports.FormatHerdHealthAnalysis(false, true, false, QStringLiteral("X"), listOrder, p1, p2, lp2, sp1,
                                         scoreRows, monthRows, bands, lowest, animals, noTotals, drillDown, start1,
                                         start2, QString(), QString::fromLatin1(view), true);
    // Without this check a view that drew nothing would pass as a very fast one. It looks at what
    // the last pass left on the chart.
    if (screen.graReport->Plot().SeriesCollection().Count() == 0) state.SkipWithError("no chart drawn");
    // Clears the globals for the next benchmark. The local g still holds the Declarations until
    // the function returns, after the report and the screen are gone.
    ulvanimals::g.reset();
    ulvanimals::pf.reset();
}

// The second argument is just the name shown in the results; the last two become view and
// listOrder. The view 24MONTH is run with list orders 1 and 2, and QUARTERLY with 2 and 4. No pass
// count is set, so the library chooses it.
BENCHMARK_CAPTURE(BM_HerdHealthView, MonthlyComparison, "24MONTH", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HerdHealthView, MonthlyLinear, "24MONTH", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HerdHealthView, FromBirth, "30MONTH", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HerdHealthView, QuarterlyLinear, "QUARTERLY", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HerdHealthView, QuarterlyGrouped, "QUARTERLY", 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HerdHealthView, Lactation, "CLLACT", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HerdHealthView, Incidents, "INCIDENTS", 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_HerdHealthView, ScoreGraph, "GRAPH", 0)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace CReports_HerdHealthViews_bench
