// The herd health analysis's chart views on a small screen of the controls
// they use: which view is drawn when, the target line, the rate charts'
// rows, labels, axes and series, the quarterly chart's quarters and seasons,
// the incidence plot and the score graph.
#include "libs/animals/reports/CReports.h"
#include "libs/animals/reports/CReports_HerdHealthViews.h"

#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

namespace CReports_HerdHealthViews_tests {

namespace {

// The screen's side: the enumerations, and the chart drawn from the chart
// array as the screen draws it (one series per value column).
class Events : public CReportsEvents {
public:
    // Creates the dictionary when the caller passes a null pointer, otherwise empties and refills
    // the one it has. Repeated initialisation therefore leaves the same entries and no stale ones.
    static void fill(vb::DictionaryPtr& d, std::initializer_list<std::pair<const char*, int>> e)
    {
        if (!d) d = std::make_shared<vb::Dictionary>();
        d->RemoveAll();
        for (const auto& [k, v] : e) d->SetItem(QString::fromLatin1(k), v);
    }
    // A line has number 3 as a chart type but 6 as a series type in Helper_InitSeriesType. The
    // tests read back the series numbers, 1 for bars and 6 for lines, from SeriesType().
    void Helper_InitChartType(vb::DictionaryPtr& d) override { fill(d, {{"2DBAR", 1}, {"2DLINE", 3}, {"2DCOMBINATION", 9}}); }
    void Helper_InitAxisOrientation(vb::DictionaryPtr& d) override { fill(d, {{"HORIZONTAL", 0}, {"UP", 2}}); }
    void Helper_InitLegendLocation(vb::DictionaryPtr& d) override { fill(d, {{"TOPRIGHT", 2}}); }
    void Helper_InitSeriesType(vb::DictionaryPtr& d) override { fill(d, {{"2DBAR", 1}, {"2DLINE", 6}}); }
    // Stands in for the screen's drawing step. It records the settings for the tests to read and
    // loads the chart array into the real chart control, so that series, fills and drawing order
    // can be checked on the control after a draw.
    void Helper_GenGraph(vb::DictionaryPtr& d) override
    {
        // Stored as a copy, so entries replaced in the caller's dictionary by a later draw do not
        // alter the graphs already recorded.
        graphs.push_back(std::make_shared<vb::Dictionary>(*d));
        const vb::Variant data = *d->Find(QStringLiteral("CHARTDATA"));
        chart::ChartGrid grid;
        size_t width = 0;
        // The widest row sets the grid's width. Shorter rows are padded with empty variants below,
        // because the grid is handed over with rows of equal length.
        for (const vb::Variant& row : data.ArrayRef()) width = std::max(width, row.ArrayRef().size());
        // A heading row of empty texts comes first, so chart array row 1 becomes the second row of
        // the grid.
        grid.emplace_back(width, vb::Variant(QString()));
        for (const vb::Variant& row : data.ArrayRef()) {
            std::vector<vb::Variant> cells(row.ArrayRef().begin(), row.ArrayRef().end());
            cells.resize(width);
            // The first column holds the row labels and is turned into text, so a numeric or null
            // label is not left as a value beside the series columns.
            cells[0] = vb::Variant(vb::NzStr(cells[0]));
            grid.push_back(std::move(cells));
        }
        chart->ChartData(grid);
    }
    void Helper_ResetChart() override { ++resets; }
    void Helper_ScrubGraph(std::int16_t flag) override { scrubs.push_back(flag); }
    // Not owned. It must point at the screen's chart before the first draw, because
    // Helper_GenGraph uses it without a check.
    chart::MSChart* chart = nullptr;
    std::vector<vb::DictionaryPtr> graphs;
    std::vector<int> scrubs;
    int resets = 0;
};

// Holds the controls under the names the views look up. The pointers are shortcuts for the tests
// to controls added to the form, and the tab keys are the same view keys that the tests pass to
// draw.
class Screen : public forms::Form {
public:
    Screen() : forms::Form(QStringLiteral("frmGenericAniReport"))
    {
        tabs = Add<forms::TabStrip>("tabRptView");
        for (const char* k : {"INCIDENTS", "24MONTH", "QUARTERLY", "CLLACT", "30MONTH"})
            tabs->Add(0, QString::fromLatin1(k), QString::fromLatin1(k));
        // The height matters: SelectedTabUnknownKeysAndTheColumnMap expects the chart to be 320
        // lower than this frame, 5680.
        Add<forms::Frame>("fraRptGridHolder")->Height(6000);
        graReport = Add<chart::MSChart>("graReport");
        msgReport = Add<forms::FlexGrid>("msgReport");
        back = Add<forms::CommandButton>("cmdGraphBack");
        forward = Add<forms::CommandButton>("cmdGraphForward");
        target = Add<forms::TextBox>("txtHHATarget");
        // A control array, five labels under one name told apart by index. The target tests for
        // events Z and L set the caption of index 3.
        for (int i = 0; i <= 4; ++i) header[i] = Add<forms::Label>("lblHHAHeader", nullptr, i);
        Add<forms::Label>("lblDUZCriteria", nullptr, 4);
        quarterly = Add<forms::ComboBox>("cboDUZCriteria4");
        monthly = Add<forms::ComboBox>("cboDUZCriteria5");
        // The lists and the two buttons start hidden, so a test that finds one visible knows that
        // a draw showed it.
        for (forms::ComboBox* c : {quarterly, monthly}) c->Visible(false);
        back->Visible(false);
        forward->Visible(false);
    }
    forms::TabStrip* tabs;
    chart::MSChart* graReport;
    forms::FlexGrid* msgReport;
    forms::CommandButton *back, *forward;
    forms::TextBox* target;
    forms::Label* header[5];
    forms::ComboBox *quarterly, *monthly;
};

// A month table of 72 report months, the latest (row 0) labelled with the
// given month, its counts 0, handed to the views as the screen hands it.
class MonthTable {
public:
    // Rows run from 0 to 71 and columns from 1 to 10, both bounds included. Column 10 is the month
    // label and the other nine are numbers.
    MonthTable(int year, int month) : table(0, 71, 1, 10)
    {
        for (int k = 0; k < 72; ++k) {
            for (int c = 1; c <= 9; ++c) table(k, c) = std::int32_t(0);
            // The month argument drops to zero and below as k grows, and DateSerial rolls it back
            // into earlier years. From March 2024, k = 3 gives month 0, which is December 2023,
            // and k = 71 gives April 2018.
            table(k, 10) = vb::Format(vb::Variant(vb::DateSerial(year, month - k, 1)), QStringLiteral("MMM YY"));
        }
    }
    void set(int row, int col, double v) { table(row, col) = v; }
    vb::Variant variant() const { return CReports::HerdHealthTableRows(table); }
    // Columns 2 and 3 are cases and days by report month, 4 and 5 the same by month of age.
    // Columns 6 and 8 are cases and days of this lactation, 7 and 9 of the last. Column 1 is the
    // share of animals by number of incidences, so its row 0 means one incidence and row 9 ten or
    // more.
    HerdHealthTable table;
};

// Gives the views a fixed day, 15 March 2024, and a fresh screen and report for each test. The
// program's shared state is swapped for the test's own and put back afterwards.
class HerdHealthViews : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = std::make_shared<Declarations>();
        pf = std::make_shared<PublicFunctions>();
        // Taken before the two globals are overwritten, since TearDown restores exactly this pair.
        saved = {ulvanimals::g, ulvanimals::pf};
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        // The date texts expected later come from this day, such as "as at 15/03/24" and the two
        // years "15/03/22 - 15/03/24".
        g->g_dtmToday = vb::DateSerial(2024, 3, 15);
        g->SetReportMonthEnd(0, g->g_dtmToday);
        events->chart = screen.graReport;
        // A plain pointer to a member. The screen is declared before the report and so is
        // destroyed after it, which keeps the pointer valid for the report's whole life.
        reports.frmWorking = &screen;
        reports.m_msgReport = screen.msgReport;
        // The target line depends on this code: with another report code the target box is
        // ignored, as the end of the target test shows.
        reports.m_strRpt = QStringLiteral("HHA");
        // Chooses the wording of the axis titles and legends. B gives "Cow" and "Calving", while
        // the lactation test switches to S for "Sheep", "Lambing" and "Season".
        reports.m_strLSType = QStringLiteral("B");
        reports.HelperClass(events);
    }
    void TearDown() override { std::tie(ulvanimals::g, ulvanimals::pf) = saved; }

    // Draws a view of the month table (an empty key: the selected tab).
    void draw(const QString& key, const MonthTable& table, long listOrder = 0, bool force = true,
              bool fromValidate = false, const QString& event = QStringLiteral("X"))
    {
        vb::Variant month = table.variant();
        // The arguments are fixture members, so what a test sets in monthStart1, scores or series
        // takes effect at its next draw, and the drill-down can be read afterwards. The default
        // event X takes its target from the text box.
        reports.FormatHerdHealthAnalysis(false, true, false, event, listOrder, p1, p2, lp2, sp1, scores, month,
                                         series, seriesMin, animals, noTotals, drillDown, monthStart1, monthStart2,
                                         QString(), key, force, fromValidate);
    }
    const vb::Dictionary& last() const { return *events->graphs.back(); }
    QString setting(const char* key) const
    {
        const vb::Variant* v = last().Find(QString::fromLatin1(key));
        return v ? vb::NzStr(*v) : QStringLiteral("<none>");
    }
    // Cell (row, col), both from 1, of the last chart array.
    QString cell(int row, int col) const
    {
        const vb::Variant* data = last().Find(QStringLiteral("CHARTDATA"));
        // Bounds are checked by at(), so a chart with too few rows or columns throws and fails the
        // test instead of reading past the array.
        return vb::NzStr(data->ArrayRef().at(static_cast<size_t>(row - 1)).ArrayRef().at(static_cast<size_t>(col - 1)));
    }
    int rows() const { return static_cast<int>(last().Find(QStringLiteral("CHARTDATA"))->ArrayRef().size()); }
    int cols() const
    {
        return static_cast<int>(last().Find(QStringLiteral("CHARTDATA"))->ArrayRef().at(0).ArrayRef().size());
    }
    chart::ChartSeries& seriesOf(int n) { return screen.graReport->Plot().SeriesCollection().Item(n); }
    // A bar fill as a colour value, red in the low byte.
    int fill(int n)
    {
        // The index -1 addresses the series as a whole, not a single point, so this is the colour
        // shared by its bars.
        const chart::VtColor& c = seriesOf(n).DataPoints(-1).Brush().FillColor();
        return c.Red() | (c.Green() << 8) | (c.Blue() << 16);
    }

    std::shared_ptr<Declarations> g;
    std::shared_ptr<PublicFunctions> pf;
    std::tuple<std::shared_ptr<Declarations>, std::shared_ptr<PublicFunctions>> saved;
    Screen screen;
    std::shared_ptr<Events> events = std::make_shared<Events>();
    CReports reports;
    QString p1, p2;
    long lp2 = 0, series = 0, seriesMin = 0, monthStart1 = 0, monthStart2 = 0;
    float sp1 = 0;
    bool noTotals = false;
    vb::Variant scores;
    // The drill-down starts as a null pointer. The quarterly tests use it straight after a draw
    // and so rely on that draw having created it.
    vb::DictionaryPtr animals = std::make_shared<vb::Dictionary>(), drillDown;
};

// Small values are cut into tenths, so 0.73 gives a top of 0.8 in 8 divisions. Middling ones go up
// to whole units, 3.2 to 4 in 4, and larger ones get five equal divisions, 12.4 to 15 and 21.01 to
// 25. A target above the data lifts the top, 0.5 with target 3 giving 3, and with neither the axis
// still runs to 1.
TEST(HerdHealthScale, RoundsTheLargestValueToWholeDivisions)
{
    struct Case { float max, target, threshold; double top; long divisions; };
    for (const Case& c : {Case{0.73f, 0, 2, 0.8, 8}, Case{3.2f, 0, 2, 4, 4}, Case{12.4f, 0, 2, 15, 5},
                          Case{10, 0, 2, 10, 5}, Case{0.42f, 0, 1, 0.5, 5}, Case{0.75f, 0, 1, 0.8, 8},
                          Case{1, 0, 1, 1, 10}, Case{0, 0, 1, 1, 10}, Case{0, 0, 2, 1, 10},
                          Case{0.5f, 3, 2, 3, 3}, Case{1.5f, 0, 1, 2, 2}, Case{20, 0, 2, 20, 5},
                          Case{21.01f, 0, 2, 25, 5}}) {
        double top = 0;
        long divisions = 0;
        CReports::RoundChartScale(c.max, c.target, c.threshold, top, divisions);
        // The inputs are floats and the top is a double, so this near-exact comparison fails if
        // the float's rounding error leaks into the top, for instance 0.8 widened from a float.
        EXPECT_DOUBLE_EQ(top, c.top) << c.max << " target " << c.target << " threshold " << c.threshold;
        EXPECT_EQ(divisions, c.divisions) << c.max << " target " << c.target << " threshold " << c.threshold;
    }
}

// The rate is cases times 365 over days, to two decimals: 3 cases in 100 days give 1095 / 100 =
// 10.95. Without days there is no division and the text is a bare "0", which sets it apart from
// "0.00" for days without cases.
TEST(HerdHealthRates, NewCasesPerAnimalPerYear)
{
    struct Case { double cases, days; const char* shown; };
    for (const Case& c : {Case{2, 365, "2.00"}, Case{1, 730, "0.50"}, Case{3, 100, "10.95"}, Case{0, 31, "0.00"},
                          Case{5, 0, "0"}}) {
        EXPECT_EQ(vb::NzStr(herdhealthviews::rate(c.cases, c.days)), QString::fromLatin1(c.shown)) << c.cases << "/" << c.days;
    }
}

TEST_F(HerdHealthViews, MonthlyLinearShowsTwentyFourMonthsOldestFirstWithTheRollingAverage)
{
    // The chart runs the other way from the table: table row k lands on chart row 24 - k. March
    // 2024, row 0, is read at chart row 24 and April 2022, row 23, at chart row 1.
    MonthTable t(2024, 3);
    t.set(0, 2, 2);  t.set(0, 3, 365);  // Mar 24: 2.00
    t.set(1, 2, 1);  t.set(1, 3, 730);  // Feb 24: 0.50
    t.set(2, 2, 4);                      // Jan 24: no days, rate 0 whatever the cases
    t.set(23, 2, 1); t.set(23, 3, 365); // Apr 22
    screen.target->Text(QStringLiteral("0.25"));
    // List order 2 asks for the single run of 24 months. Orders 1 and 0 give the year-on-year
    // comparison tested next.
    draw(QStringLiteral("24MONTH"), t, 2);
    ASSERT_EQ(events->graphs.size(), 1u);
    EXPECT_EQ(rows(), 24);
    EXPECT_EQ(cols(), 4);
    EXPECT_EQ(cell(24, 1), "Mar 24");
    EXPECT_EQ(cell(24, 2), "2.00");
    EXPECT_EQ(cell(24, 3), "0.83"); // (2.00 + 0.50 + nothing for the month without days) / 3
    EXPECT_EQ(cell(22, 2), "0");
    EXPECT_EQ(cell(1, 1), "Apr 22");
    // The target is a column of its own, the same value on each row, which makes it a level line.
    // Here it is column 4, after label, rate and average.
    EXPECT_EQ(cell(1, 4), "0.25");
    EXPECT_EQ(setting("CHARTLEGENDTEXT1"), "Rate");
    EXPECT_EQ(setting("CHARTLEGENDTEXT2"), "Rolling 3 Month");
    EXPECT_EQ(setting("CHARTLEGENDTEXT3"), "MAR");
    EXPECT_EQ(setting("CHARTYAXISTITLE"), "Rate/Cow/Year");
    // The largest rate in the window is 2.00, so the axis ends at 2 with 2 divisions.
    EXPECT_EQ(setting("CHARTVALUESCALEMAX"), "2");
    EXPECT_EQ(setting("CHARTVALUESCALEMAJOR"), "2");
    // The drawing order runs against the column order: the target line, series 3, has first place
    // and the rate bars, series 1, the last.
    EXPECT_EQ(seriesOf(1).Position().Order(), 3);
    EXPECT_EQ(seriesOf(1).SeriesType(), 1);
    EXPECT_EQ(seriesOf(2).SeriesType(), 6);
    EXPECT_EQ(seriesOf(3).Position().Order(), 1);
    EXPECT_FALSE(screen.msgReport->Visible());
    // The window starts at the latest month, so there are older months to go back to and nothing
    // newer to go forward to.
    EXPECT_TRUE(screen.back->Visible());
    EXPECT_TRUE(screen.back->Enabled());
    EXPECT_FALSE(screen.forward->Enabled());
    // One draw makes one scrub call, with flag 1.
    EXPECT_EQ(events->scrubs, std::vector<int>{1});

    // Four years back: months 48 to 71, the two oldest without an average.
    monthStart1 = 4;
    draw(QStringLiteral("24MONTH"), t, 2);
    EXPECT_EQ(cell(24, 1), "Mar 20");
    EXPECT_EQ(cell(1, 1), "Apr 18");
    // A month with fewer than two earlier months in the table gets "0.00" as its average, not an
    // average over the months that exist.
    EXPECT_EQ(cell(1, 3), "0.00");
    EXPECT_EQ(cell(2, 3), "0.00");
    // Table row 71 is the oldest month held, so the window cannot move further back.
    EXPECT_FALSE(screen.back->Enabled());
    EXPECT_TRUE(screen.forward->Enabled());
}

TEST_F(HerdHealthViews, MonthlyComparisonSetsTheLastYearAgainstTheYearBefore)
{
    MonthTable t(2024, 3);
    t.set(0, 2, 1);  t.set(0, 3, 365);
    // Row 12 is the same calendar month as row 0 one year earlier, so both rates end up on chart
    // row 12, in columns 2 and 3.
    t.set(12, 2, 3); t.set(12, 3, 365);
    // List order 0, with no layout chosen, must give the same chart as order 1.
    for (long order : {1L, 0L}) {
        draw(QStringLiteral("24MONTH"), t, order);
        EXPECT_EQ(rows(), 12) << order;
        EXPECT_EQ(cols(), 5) << order; // no target
        EXPECT_EQ(cell(12, 1), "Mar");
        EXPECT_EQ(cell(12, 2), "1.00");
        EXPECT_EQ(cell(12, 3), "3.00");
        // The averages follow the two rates in the same order. The months before are empty, so
        // 1.00 / 3 gives 0.33 for the last year and 3.00 / 3 gives 1.00 for the year before.
        EXPECT_EQ(cell(12, 4), "0.33");
        EXPECT_EQ(cell(12, 5), "1.00");
        EXPECT_EQ(cell(1, 1), "Apr");
        EXPECT_EQ(setting("CHARTXAXISTITLE"), "Month");
        EXPECT_EQ(setting("CHARTLEGENDTEXT1"), "Last 12 Months (to Mar 24)");
        EXPECT_EQ(setting("CHARTLEGENDTEXT4"), "Previous Rolling 3 Month");
        EXPECT_EQ(setting("CHARTLEGENDTEXT5"), "");
        EXPECT_EQ(setting("CHARTVALUESCALEMAX"), "3");
        // Order 4 to 1 is again the reverse of the columns: the previous year's average has first
        // place and the last twelve months' bars the last.
        EXPECT_EQ(seriesOf(1).Position().Order(), 4);
        EXPECT_EQ(seriesOf(2).Position().Order(), 3);
        EXPECT_EQ(seriesOf(4).Position().Order(), 1);
        EXPECT_EQ(seriesOf(3).Position().Order(), 2);
    }
}

TEST_F(HerdHealthViews, FromBirthShowsThirtyMonthsOfAgeOrTheLastTwentyFour)
{
    MonthTable t(2024, 3);
    // Rows count months of age here, and the chart keeps their order: table row 5 is age 5 on
    // chart row 6. The rate is 3 * 365 / 1460 = 0.75.
    t.set(5, 4, 3); t.set(5, 5, 1460);  // 0.75
    t.set(6, 4, 2);                      // no days
    draw(QStringLiteral("30MONTH"), t);
    EXPECT_EQ(rows(), 30);
    EXPECT_EQ(cols(), 2);
    // The quotation marks and the leading space are part of the label text itself, so a lookup by
    // label has to include them.
    EXPECT_EQ(cell(1, 1), "\" 0\"");
    EXPECT_EQ(cell(6, 1), "\" 5\"");
    EXPECT_EQ(cell(6, 2), "0.75");
    EXPECT_EQ(cell(7, 2), "0");
    EXPECT_EQ(setting("CHARTSHOWLEGEND"), "False");
    EXPECT_EQ(setting("CHARTXAXISTITLE"), "Month since Birth");
    EXPECT_EQ(setting("CHARTVALUESCALEMAX"), "0.8");
    EXPECT_EQ(setting("CHARTVALUESCALEMAJOR"), "8");
    // The buttons work the other way round from the monthly chart. This window starts at birth, so
    // nothing lies before it and the later ages lie forward.
    EXPECT_FALSE(screen.back->Enabled());
    EXPECT_TRUE(screen.forward->Enabled());

    // Four years on, the window starts at age 48. The table ends at row 71, which leaves 24 rows
    // in place of 30.
    monthStart2 = 4;
    draw(QStringLiteral("30MONTH"), t);
    EXPECT_EQ(rows(), 24);
    EXPECT_EQ(cell(1, 1), "\" 48\"");
    EXPECT_EQ(cell(24, 1), "\" 71\"");
}

TEST_F(HerdHealthViews, LactationSetsThisLactationBesideTheLast)
{
    MonthTable t(2024, 3);
    t.set(0, 6, 1); t.set(0, 8, 365);
    // Cases and days of one lactation are not neighbours: columns 6 and 8 belong to this
    // lactation, 7 and 9 to the last. Swapping a pair would show up as 1.00 and 2.00 changing
    // places.
    t.set(0, 7, 2); t.set(0, 9, 365);
    t.set(11, 6, 5);  // no days: 0
    reports.m_strLSType = QStringLiteral("S");
    draw(QStringLiteral("CLLACT"), t);
    EXPECT_EQ(rows(), 12);
    EXPECT_EQ(cols(), 3);
    EXPECT_EQ(cell(1, 1), "\" 1\"");
    EXPECT_EQ(cell(12, 1), "\" 12+\"");
    EXPECT_EQ(cell(1, 2), "1.00");
    EXPECT_EQ(cell(1, 3), "2.00");
    EXPECT_EQ(cell(12, 2), "0");
    EXPECT_EQ(setting("CHARTXAXISTITLE"), "Month since Lambing");
    EXPECT_EQ(setting("CHARTYAXISTITLE"), "Rate/Sheep/Year");
    EXPECT_EQ(setting("CHARTLEGENDTEXT1"), "This Season (as at 15/03/24)");
    EXPECT_EQ(setting("CHARTLEGENDTEXT2"), "Last Season");
    EXPECT_EQ(setting("CHARTLEGENDTEXT3"), "");
    EXPECT_EQ(setting("CHARTSHOWLEGEND"), "True");
    // Without a target the previous lactation is drawn first.
    EXPECT_EQ(seriesOf(2).Position().Order(), 1);
    EXPECT_EQ(seriesOf(1).Position().Order(), 2);
    // Green for the last lactation and blue for this one, since the low byte is red.
    EXPECT_EQ(fill(2), 0x00FF00);
    EXPECT_EQ(fill(1), 0xFF0000);
}

TEST_F(HerdHealthViews, IncidencePlotRoundsItsAxisToTensOfPercent)
{
    // The top is the largest share rounded up to the next ten, with one division per ten: 23 gives
    // 30 in 3, while 40 stays 40 in 4. Without animals both are 0.
    struct Case { double largest; const char* top; const char* divisions; };
    for (const Case& c : {Case{0, "0", "0"}, Case{40, "40", "4"}, Case{5, "10", "1"}, Case{23, "30", "3"}}) {
        MonthTable t(2024, 3);
        t.set(0, 1, c.largest);
        t.set(9, 1, c.largest > 0 ? 1 : 0);
        // The title travels from the screen to the chart through this property on the form, not
        // through an argument of the draw.
        screen.setProperty("m_strGraphTitle3", QStringLiteral("Total of 2 Animals"));
        draw(QStringLiteral("INCIDENTS"), t);
        EXPECT_EQ(setting("CHARTVALUESCALEMAX"), c.top) << c.largest;
        EXPECT_EQ(setting("CHARTVALUESCALEMAJOR"), c.divisions) << c.largest;
    }
    // These checks read the chart of the loop's last case, largest share 23, whose tenth row was
    // set to 1.
    EXPECT_EQ(rows(), 10);
    EXPECT_EQ(cell(1, 1), "\" 1\"");
    EXPECT_EQ(cell(10, 1), "\" 10+\"");
    EXPECT_EQ(cell(10, 2), "1");
    EXPECT_EQ(setting("CHARTTITLE"), "Total of 2 Animals");
    EXPECT_EQ(setting("CHARTXAXISTITLE"), "No. Incidence (15/03/22 - 15/03/24)");
    EXPECT_EQ(setting("CHARTSHOWLEGEND"), "False");
}

// The quarterly chart from the month table whose latest month is given.
struct QuarterCase {
    int year, month;
    // The layout: 1 is calendar quarters in time order, 2 seasons in time order, 3 quarters
    // grouped by quarter and 4 seasons grouped by season.
    long order;
    // Counts the spacer rows too, so 24 quarters with 5 spacers make 29.
    int rows;
    const char* first;  // label of row 1
    const char* last;   // label of the last quarter row
    // Chart rows, counted from 1, whose label is a single space. They separate years in layouts 1
    // and 2, and the blocks of like periods in layouts 3 and 4.
    std::vector<int> spacers;
};

TEST_F(HerdHealthViews, QuarterlyFoldsTheMonthsIntoQuartersAndSeasons)
{
    // Traced for latest month December 2023 in layout 2: January 2018 belongs to the winter begun
    // in December 2017, so Win-17 stands alone on row 1 with a spacer on row 2. Six years of four
    // seasons follow, rows 3 to 6, 8 to 11 and so on to 28 to 31. That is 25 seasons and 6
    // spacers, 31 rows.
    const std::vector<QuarterCase> cases{
        // Oldest month January: 24 whole calendar quarters.
        {2023, 12, 1, 29, "Q1-18", "Q4-23", {5, 10, 15, 20, 25}},
        // Oldest month April: 24 quarters over seven years.
        {2024, 3, 1, 30, "Q2-18", "Q1-24", {4, 9, 14, 19, 24, 29}},
        // Oldest month February: a partial first and last quarter.
        {2024, 1, 1, 31, "Q1-18", "Q1-24", {5, 10, 15, 20, 25, 30}},
        // Seasons from March: a year ends after its winter.
        {2024, 2, 2, 29, "Spr-18", "Win-23", {5, 10, 15, 20, 25}},
        // Oldest month January: a winter that began in December before it.
        {2023, 12, 2, 31, "Win-17", "Win-23", {2, 7, 12, 17, 22, 27}},
        // Grouped: the same quarter of six years side by side.
        {2023, 12, 3, 27, "Q1-18", "Q4-23", {7, 14, 21}},
        {2024, 1, 3, 28, "Q1-18", "Q4-23", {8, 15, 22}},
        // Oldest month July: the summer block has a seventh period.
        {2024, 6, 4, 28, "Spr-19", "Win-23", {7, 15, 22}},
    };
    for (const QuarterCase& c : cases) {
        // The counts stay 0, so these cases test how the months fold into periods and not the
        // rates.
        MonthTable t(c.year, c.month);
        draw(QStringLiteral("QUARTERLY"), t, c.order);
        const QString what = QStringLiteral("%1/%2 layout %3").arg(c.month).arg(c.year).arg(c.order);
        // Ends the test on a wrong row count, because the checks below read cells up to the
        // expected row.
        ASSERT_EQ(rows(), c.rows) << what.toStdString();
        EXPECT_EQ(cell(1, 1), QString::fromLatin1(c.first)) << what.toStdString();
        // The last quarter row of the time-ordered layouts, the last row of
        // the fourth block of the grouped ones.
        EXPECT_EQ(cell(c.rows, 1), QString::fromLatin1(c.last)) << what.toStdString();
        for (int r = 1; r <= c.rows; ++r) {
            const bool spacer = std::find(c.spacers.begin(), c.spacers.end(), r) != c.spacers.end();
            EXPECT_EQ(cell(r, 1) == QLatin1String(" "), spacer) << what.toStdString() << " row " << r;
            // Every quarter row and none of the spacers is in the drill-down.
            const vb::Variant* item = drillDown->Find(vb::Variant(static_cast<std::int32_t>(r)));
            EXPECT_EQ(item == nullptr, spacer) << what.toStdString() << " row " << r;
            // The drill-down is keyed by chart row number and holds the label in capitals, so code
            // that looks a period up from it must compare with "SPR-19" and not "Spr-19".
            if (item) EXPECT_EQ(vb::NzStr(*item), cell(r, 1).toUpper());
        }
    }
}

TEST_F(HerdHealthViews, QuarterlyRatesAndTheirRollingAverage)
{
    // Latest month March 2024, oldest April 2018; February 2024 lies in
    // "Q1-24" and in "Win-23".
    MonthTable t(2024, 3);
    // Gives the winter 3 * 365 / 219 = 5. The quarter also takes in March's 146 days, 365 in all,
    // so the same 3 cases give it a rate of 3.
    t.set(1, 2, 3); t.set(1, 3, 219);   // Feb 24: the winter's 3 cases in 219 days
    t.set(0, 3, 146);                   // Mar 24: the first quarter's in 365 days
    t.set(4, 2, 1); t.set(4, 3, 365);   // Nov 23
    draw(QStringLiteral("QUARTERLY"), t, 1);
    EXPECT_EQ(cell(30, 1), "Q1-24");
    EXPECT_EQ(cell(30, 2), "3");
    EXPECT_EQ(cell(28, 1), "Q4-23");
    EXPECT_EQ(cell(28, 2), "1");
    EXPECT_EQ(cell(29, 3), cell(28, 3)); // the spacer carries the average on
    EXPECT_EQ(setting("CHARTLEGENDTEXT2"), "Rolling 3 Quarter");
    EXPECT_EQ(setting("CHARTXAXISTITLE"), "Quarter");

    draw(QStringLiteral("QUARTERLY"), t, 2);
    // The winter's row is searched for by its label, and a row of 0 means that it was not found.
    int winter = 0;
    for (int r = 1; r <= rows(); ++r)
        if (cell(r, 1) == QLatin1String("Win-23")) winter = r;
    ASSERT_GT(winter, 0);
    EXPECT_EQ(cell(winter, 2), "5");
    EXPECT_EQ(vb::NzStr(drillDown->Item(vb::Variant(static_cast<std::int32_t>(winter)))), "WIN-23");
    // March 2024 opens a new spring, which is why its 146 days do not lower the winter's rate.
    EXPECT_EQ(cell(rows(), 1), "Spr-24");
    EXPECT_TRUE(screen.graReport->Visible());
}

TEST_F(HerdHealthViews, TargetFromTheBoxOrTheHeaderAndWhenTheViewIsDrawnAgain)
{
    MonthTable t(2024, 3);
    screen.target->Text(QStringLiteral("0.5"));
    // Drawn although nothing forces it, because no view has been drawn before. The next draw
    // changes neither view nor target and is skipped.
    draw(QStringLiteral("30MONTH"), t, 0, false);
    ASSERT_EQ(events->graphs.size(), 1u);
    EXPECT_EQ(cols(), 3);
    EXPECT_EQ(cell(1, 3), "0.5");
    // The same view, target and no force: nothing drawn.
    draw(QStringLiteral("30MONTH"), t, 0, false);
    EXPECT_EQ(events->graphs.size(), 1u);
    // A changed target draws again.
    screen.target->Text(QStringLiteral("0.7"));
    draw(QStringLiteral("30MONTH"), t, 0, false);
    EXPECT_EQ(events->graphs.size(), 2u);
    // A box that holds no number is no target, which redraws as a change.
    screen.target->Text(QStringLiteral("abc"));
    draw(QStringLiteral("30MONTH"), t, 0, false);
    ASSERT_EQ(events->graphs.size(), 3u);
    EXPECT_EQ(cols(), 2);
    // Mastitis and lameness take the header's target; a caption that is not
    // a number is a type mismatch for the screen, and nothing is drawn.
    screen.header[3]->Caption(QStringLiteral("1.5"));
    // The text box still holds "abc" at this point, so the 1.5 can have come only from the header
    // label.
    draw(QStringLiteral("30MONTH"), t, 0, true, false, QStringLiteral("Z"));
    EXPECT_EQ(cell(1, 3), "1.5");
    // Counted before the failing draws, to show that the error arises before a graph is generated
    // and that the last chart stays as it was.
    const std::size_t drawn = events->graphs.size();
    // An empty caption raises the same error as a text one; it is not read as a target of 0 or as
    // no target.
    for (const char* caption : {"Target: none", ""}) {
        SCOPED_TRACE(caption);
        screen.header[3]->Caption(QString::fromLatin1(caption));
        try {
            draw(QStringLiteral("30MONTH"), t, 0, true, false, QStringLiteral("L"));
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 13);
        }
        EXPECT_EQ(events->graphs.size(), drawn);
        EXPECT_EQ(cell(1, 3), "1.5");
    }
    // Another report never has a target.
    reports.m_strRpt = QStringLiteral("LCSR");
    screen.target->Text(QStringLiteral("2"));
    draw(QStringLiteral("30MONTH"), t, 0, true);
    // The box holds a valid 2, and the chart still has just the label and the rate.
    EXPECT_EQ(cols(), 2);
}

TEST_F(HerdHealthViews, LayoutListChangeRedrawsOnlyWhenItsTextChanged)
{
    MonthTable t(2024, 3);
    screen.quarterly->AddItem(QStringLiteral("Linear - Calendar"));
    screen.quarterly->AddItem(QStringLiteral("Quarterly - Calendar"));
    screen.quarterly->ListIndex(0);
    draw(QStringLiteral("QUARTERLY"), t, 1);
    EXPECT_TRUE(screen.quarterly->Visible());
    const size_t drawn = events->graphs.size();
    // The draw comes from the list's validation with its text unchanged. Nothing is drawn even
    // though force is set, so the unchanged text outweighs the force flag.
    draw(QStringLiteral("QUARTERLY"), t, 1, true, true);
    EXPECT_EQ(events->graphs.size(), drawn);
    screen.quarterly->ListIndex(1);
    draw(QStringLiteral("QUARTERLY"), t, 3, true, true);
    EXPECT_EQ(events->graphs.size(), drawn + 1);
    // Layout 3 took effect: 24 quarters in four blocks with 3 spacers between them.
    EXPECT_EQ(rows(), 27);
}

// This screen has no tab strip, target box or header labels, and its layout lists are cboParameter
// and cboParameter1. The draws must cope without the missing controls and find the lists under
// these names.
TEST(HerdHealthOptions, AScreenWithoutTheVetProgramsListsUsesItsOwn)
{
    auto g = std::make_shared<Declarations>();
    // Without the fixture, the test saves the shared state itself and puts it back on its last
    // line. A failed EXPECT does not end the test, so the restore still runs then.
    auto saved = ulvanimals::g;
    ulvanimals::g = g;
    forms::Form screen(QStringLiteral("frmGenericAniReport"));
    screen.Add<forms::Frame>("fraRptGridHolder")->Height(4000);
    auto* chart = screen.Add<chart::MSChart>("graReport");
    for (const char* b : {"cmdGraphBack", "cmdGraphForward"}) screen.Add<forms::CommandButton>(b);
    auto* quarterly = screen.Add<forms::ComboBox>("cboParameter");
    auto* monthly = screen.Add<forms::ComboBox>("cboParameter1");
    quarterly->AddItem(QStringLiteral("Linear - Calendar"));
    quarterly->AddItem(QStringLiteral("Quarterly - Calendar"));
    quarterly->ListIndex(0);
    monthly->Visible(false);
    auto events = std::make_shared<Events>();
    events->chart = chart;
    CReports reports;
    reports.frmWorking = &screen;
    reports.HelperClass(events);
    MonthTable t(2024, 3);
    vb::Variant month = t.variant(), scores;
    QString p1, p2;
    long lp2 = 0, series = 0, lowest = 0, start1 = 0, start2 = 0;
    float sp1 = 0;
    bool noTotals = false;
    vb::DictionaryPtr animals = std::make_shared<vb::Dictionary>(), drillDown;
    auto draw = [&](const char* key, long order, bool fromValidate) {
        reports.FormatHerdHealthAnalysis(false, true, false, QStringLiteral("X"), order, p1, p2, lp2, sp1, scores,
                                         month, series, lowest, animals, noTotals, drillDown, start1, start2,
                                         QString(), QString::fromLatin1(key), true, fromValidate);
    };
    draw("QUARTERLY", 1, false);
    quarterly->ListIndex(1);
    draw("QUARTERLY", 3, true);
    // The second draw comes from validation and happens because the text in cboParameter changed,
    // which shows that this list was the one compared.
    EXPECT_EQ(events->graphs.size(), 2u);
    draw("24MONTH", 1, false);
    // The monthly view shows the monthly layout list, which was hidden above.
    EXPECT_TRUE(monthly->Visible());
    ulvanimals::g = saved;
}

TEST_F(HerdHealthViews, SelectedTabUnknownKeysAndTheColumnMap)
{
    MonthTable t(2024, 3);
    screen.tabs->SelectedItem(screen.tabs->Item(QStringLiteral("CLLACT")));
    // With an empty key the selected tab decides the view, here the lactation chart.
    draw(QString(), t);
    ASSERT_EQ(events->graphs.size(), 1u);
    EXPECT_EQ(setting("CHARTXAXISTITLE"), "Month since Calving");
    EXPECT_DOUBLE_EQ(screen.graReport->Height(), 6000 - 320);

    // A key no view knows draws nothing and leaves the grid shown.
    screen.msgReport->Visible(true);
    draw(QStringLiteral("NOSUCHVIEW"), t);
    EXPECT_EQ(events->graphs.size(), 1u);
    EXPECT_TRUE(screen.msgReport->Visible());
    // The scrub count rises for the unknown key as well, so the previous graph is scrubbed even
    // when no new one follows.
    EXPECT_EQ(events->scrubs.size(), 2u);
    EXPECT_EQ(screen.msgReport->Cols(), 38);
    // The map gives the grid column for each field name, numbered from 0 to 37, so its count has
    // to agree with the grid's 38 columns.
    EXPECT_EQ(reports.m_dicDef->Count(), 38);
    EXPECT_EQ(vb::CLng(reports.m_dicDef->Item(QStringLiteral("LSIDNo"))), 0);
    EXPECT_EQ(vb::CLng(reports.m_dicDef->Item(QStringLiteral("AgeInDays"))), 24);
    EXPECT_EQ(vb::CLng(reports.m_dicDef->Item(QStringLiteral("SubSort2"))), 37);

    // A simulated tab change always draws and remembers nothing.
    const int resets = events->resets;
    reports.m_bTabSimulating = true;
    draw(QStringLiteral("CLLACT"), t, 0, false);
    draw(QStringLiteral("CLLACT"), t, 0, false);
    // One graph from the start of the test and two from here. The second of these repeats the
    // first without force and would normally be skipped.
    EXPECT_EQ(events->graphs.size(), 3u);
    EXPECT_EQ(events->resets, resets);
}

TEST_F(HerdHealthViews, ScoreGraphLegendsAndFillsStopAtTheChartsSeries)
{
    struct Case { const char* event; long bands, lowest; std::vector<const char*> legends; };
    // With event Q the six legend texts are filled from 1 upwards, in halves with 5 bands and in
    // whole steps with 9. With event X the bands are numbered from the lowest score and the legend
    // texts left over are empty.
    for (const Case& c : {Case{"Q", 5, 1, {"1", "1.5", "2", "2.5", "3", "3.5"}},
                          Case{"Q", 9, 1, {"1", "2", "3", "4", "5", "6"}},
                          Case{"X", 5, 0, {"0", "1", "2", "3", "4", ""}},
                          Case{"X", 4, 1, {"1", "2", "3", "4", "", ""}}}) {
        // One date: its label and one share per band.
        HerdHealthTable table(1, 1, 1, static_cast<int>(c.bands) + 1);
        table(1, 1) = QStringLiteral("01 Mar 24");
        for (int b = 1; b <= c.bands; ++b) table(1, b + 1) = b == 1 ? 100.0 : 0.0;
        scores = CReports::HerdHealthTableRows(table);
        series = c.bands;
        seriesMin = c.lowest;
        draw(QStringLiteral("GRAPH"), MonthTable(2024, 3), 0, true, false, QString::fromLatin1(c.event));
        for (int k = 1; k <= 6; ++k)
            EXPECT_EQ(setting(QStringLiteral("CHARTLEGENDTEXT%1").arg(k).toLatin1().constData()),
                      QString::fromLatin1(c.legends[static_cast<size_t>(k - 1)]))
                << c.event << " " << c.bands << " legend " << k;
        // The bands are shares of one date's animals stacked on each other, so the axis ends at
        // 100 whatever the number of bands.
        EXPECT_EQ(setting("CHARTVALUESCALEMAX"), "100");
        EXPECT_EQ(setting("CHARTVALUESCALEMAJORY2"), "10");
        EXPECT_TRUE(screen.graReport->Stacking());
        // Nine bands give nine series although there are six legend texts, so a loop over the
        // legends must not be taken as the count of series.
        EXPECT_EQ(screen.graReport->Plot().SeriesCollection().Count(), c.bands);
        EXPECT_EQ(fill(1), 0xFF477D); // 125, 71, 255 with red in the low byte
    }
    // The event "1" has its own fills; a fifth only with five bands.
    HerdHealthTable table(1, 2, 1, 5);
    for (int r : {1, 2}) {
        table(r, 1) = r == 1 ? QStringLiteral("01 Mar 24") : QStringLiteral("08 Mar 24");
        for (int b = 2; b <= 5; ++b) table(r, b) = 25.0;
    }
    scores = CReports::HerdHealthTableRows(table);
    series = 4;
    draw(QStringLiteral("GRAPH"), MonthTable(2024, 3), 0, true, false, QStringLiteral("1"));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(cols(), 5);
    EXPECT_EQ(cell(2, 1), "08 Mar 24");
    EXPECT_EQ(cell(2, 5), "25");
    // Read with red in the low byte, this is red 235, green 173, blue 197. The fourth band below
    // is red 211, green 0, blue 68.
    EXPECT_EQ(fill(1), 0xC5ADEB);
    EXPECT_EQ(fill(4), 0x4400D3);
}

// From the data to the charts: the analysis of a small herd in a scratch data
// set drawn as the screen draws it.
class HerdHealthRoad : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        // The selection table created below carries this code at the end of its name,
        // TEMP_ANI_SELECT_BASEPC7.
        g->g_strPCID = QStringLiteral("PC7");
        g->g_sngMonthsFactor = 30.4f;
        g->strCurFormat = QStringLiteral("0.00");
        g->g_dtmToday = vb::DateSerial(2024, 3, 15);
        pf->CreateReportMonthEnds(g->g_dtmToday, 73);
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSDOB DATETIME)");
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSDesc TEXT(40), DSFixed TEXT(1), DSUseUoM LONG)");
        run("CREATE TABLE Usage (UseID COUNTER, UseLSID LONG, UseDSID LONG, UseType TEXT(1), UseDate DATETIME, "
            "UseQtyPerDay DOUBLE, UseDays DOUBLE, UseValue CURRENCY, UseDesc TEXT(30), UseNAID LONG, "
            "UseAddInfo1 LONG, UseDSLoc LONG, UseQuarterFL YESNO, UseQuarterFR YESNO, UseQuarterBL YESNO, "
            "UseQuarterBR YESNO)");
        run("CREATE TABLE Customers (NAID LONG, NABusName TEXT(35))");
        run("CREATE TABLE [Parameters] (PRMName TEXT(50), PRMValue TEXT(255))");
        run("CREATE TABLE TEMP_ANI_SELECT_BASEPC7 (XLSIDNo LONG, XLSName TEXT(30), XLSNameSort TEXT(30), "
            "XLSMgtCode TEXT(10), XLSMgtCodeSort TEXT(10), BrdOfficial TEXT(20), Sex TEXT(10), "
            "LastCalvedDate DATETIME, PrevCalvedDate DATETIME)");
        run("INSERT INTO Deadstock VALUES (1, 'ZZ', 'Calving', 'B', 0)");
        // The Z in DSFixed marks the mastitis event. It is the same code that the test passes as
        // the event when it draws.
        run("INSERT INTO Deadstock VALUES (2, 'ZZ', 'Mastitis', 'Z', 0)");
        run("INSERT INTO Deadstock VALUES (3, 'ZZ', 'Lameness', 'L', 0)");
        g->g_dicDaysOnFarm = std::make_shared<vb::Dictionary>();
        // Three cows bought in 2020, each on the farm 30 days of every month.
        for (int cow = 1; cow <= 3; ++cow) {
            run(QStringLiteral("INSERT INTO Livestock VALUES (%1, 'BD', #1/1/2018#)").arg(cow));
            run(QStringLiteral("INSERT INTO TEMP_ANI_SELECT_BASEPC7 VALUES (%1, 'Cow %1', 'C%1', '%1', '%1', "
                               "'Holstein', 'Female', Null, Null)").arg(cow));
            // Element 0 stays empty and elements 1 to 4 each hold 73 monthly day counts of 30.
            // Three cows therefore make 90 cow-days a month, the divisor behind the rates expected
            // in the test.
            vb::VariantArray kinds(5);
            for (int kind = 1; kind <= 4; ++kind)
                kinds[static_cast<size_t>(kind)] = vb::Variant(vb::VariantArray(73, vb::Variant(std::int32_t(30))));
            g->g_dicDaysOnFarm->SetItem(vb::Variant(static_cast<std::int32_t>(cow)), vb::Variant(std::move(kinds)));
        }
        // Mastitis: cow 1 on 1, 5 (a repeat) and 20 February 2024, cow 2 on
        // 10 March 2024.
        for (const auto& [cow, date] : {std::pair{1, "2/1/2024"}, std::pair{1, "2/5/2024"}, std::pair{1, "2/20/2024"},
                                        std::pair{2, "3/10/2024"}})
            run(QStringLiteral("INSERT INTO Usage (UseLSID, UseDSID, UseType, UseDate, UseQtyPerDay, UseDays, "
                               "UseValue, UseDesc, UseNAID, UseAddInfo1, UseDSLoc, UseQuarterFL, UseQuarterFR, "
                               "UseQuarterBL, UseQuarterBR) VALUES (%1, 2, 'U', #%2#, 0, 1, 0, '', 0, 0, 0, False, "
                               "True, False, False)").arg(cow).arg(QLatin1String(date)));
        events->chart = screen.graReport;
        reports.frmWorking = &screen;
        reports.m_msgReport = screen.msgReport;
        reports.m_strRpt = QStringLiteral("HHA");
        reports.m_strLSType = QStringLiteral("B");
        reports.HelperClass(events);
    }
    void TearDown() override
    {
        // The globals are released before the base class tears down its data set, so they do not
        // keep these objects alive beyond it.
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvanimals::DAO_ADO.reset();
        ScratchDataSet::TearDown();
    }
    QString cell(int row, int col) const
    {
        const vb::Variant* data = events->graphs.back()->Find(QStringLiteral("CHARTDATA"));
        return vb::NzStr(data->ArrayRef().at(static_cast<size_t>(row - 1)).ArrayRef().at(static_cast<size_t>(col - 1)));
    }

    Screen screen;
    std::shared_ptr<Events> events = std::make_shared<Events>();
    CReports reports;
};

TEST_F(HerdHealthRoad, MastitisOfThreeCowsByMonthQuarterAndIncidence)
{
    std::shared_ptr<jet::ado::Recordset> rows;
    vb::DictionaryPtr animals;
    HerdHealthTable months;
    QString twoYears, window;
    // Fills the Usage rows found, the affected animals, the title text and the month table in one
    // call. The charts below are drawn from these results without going back to the data set
    // themselves.
    reports.GetHerdHealthAnalysisData(QStringLiteral("TEMP_ANI_SELECT_BASEPC7"), g->g_dtmToday, rows, animals, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, &twoYears, &window, {}, {}, -1, 2, {}, {},
                                      {}, QStringLiteral("HHA"), nullptr, nullptr, nullptr, nullptr, nullptr, -1, 0,
                                      &months);
    ASSERT_EQ(rows->RecordCount(), 4);
    // Does the screen's part: the incidence plot takes its title from this property.
    screen.setProperty("m_strGraphTitle3", twoYears);
    vb::Variant monthRows = CReports::HerdHealthTableRows(months), scores;
    QString p1, p2;
    long lp2 = 0, series = 0, seriesMin = 0, start1 = 0, start2 = 0;
    float sp1 = 0;
    bool noTotals = false;
    vb::DictionaryPtr drillDown;
    // The screen shows the mastitis event's maximum advisable rate.
    screen.header[3]->Caption(QStringLiteral("0.25"));
    auto draw = [&](const char* view, long order) {
        reports.FormatHerdHealthAnalysis(false, true, false, QStringLiteral("Z"), order, p1, p2, lp2, sp1, scores,
                                         monthRows, series, seriesMin, animals, noTotals, drillDown, start1, start2,
                                         QString(), QString::fromLatin1(view), true);
    };
    // Two new cases in February and one in March, each over 90 cow-days.
    draw("24MONTH", 2);
    EXPECT_EQ(cell(23, 1), "Feb 24");
    // Two new cases over 90 cow-days: 2 * 365 / 90 = 8.11. March's single case gives half of that,
    // 4.06.
    EXPECT_EQ(cell(23, 2), "8.11");
    EXPECT_EQ(cell(24, 1), "Mar 24");
    EXPECT_EQ(cell(24, 2), "4.06");
    EXPECT_EQ(cell(24, 3), "4.06"); // (4.06 + 8.11 + 0.00) / 3
    // The first quarter of 2024: three new cases in 270 cow-days.
    draw("QUARTERLY", 1);
    EXPECT_EQ(cell(30, 1), "Q1-24");
    // January adds 90 cow-days and no case, so the quarter's rate is 3 * 365 / 270 = 4.06, the
    // same as March's by coincidence of the numbers.
    EXPECT_EQ(cell(30, 2), "4.06");
    EXPECT_EQ(vb::NzStr(drillDown->Item(vb::Variant(std::int32_t(30)))), "Q1-24");
    // One cow with one new case, one with two.
    draw("INCIDENTS", 0);
    // The shares are taken over the two affected cows, not over the herd of three, so each number
    // of incidences has 50 percent.
    EXPECT_EQ(cell(1, 2), "50");
    EXPECT_EQ(cell(2, 2), "50");
    EXPECT_EQ(vb::NzStr(*events->graphs.back()->Find(QStringLiteral("CHARTTITLE"))), twoYears);
    EXPECT_TRUE(twoYears.startsWith(QLatin1String("Total of 2 Animals with 3 Incidences (4 Occurrences)")));
}

} // namespace

} // namespace CReports_HerdHealthViews_tests
