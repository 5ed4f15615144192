// The chart layouts of the report object: the conception analysis's views
// (reproductive efficiency, in-calf rates, pregnancy by day, performance),
// its drill-down, and the calving monitor's monthly table and drill-down, on a
// small screen of the controls they use.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

namespace CReports_Charts_tests {

namespace {

using jet::ado::Recordset;

// The screen's side as far as the layouts need it: the enumerations filled,
// every chart-settings dictionary and reset counted.
class Events : public CReportsEvents {
public:
    // Creates the dictionary if the caller has none, and otherwise empties and refills the one
    // given, so other holders of it see the new entries too.
    static void fill(vb::DictionaryPtr& d, std::initializer_list<std::pair<const char*, int>> e)
    {
        if (!d) d = std::make_shared<vb::Dictionary>();
        d->RemoveAll();
        for (const auto& [k, v] : e) d->SetItem(QString::fromLatin1(k), v);
    }
    // The numbers in these lists come back in the settings the tests read: a CHARTTYPE of "9" is
    // the 2DCOMBINATION given here. Changing one means changing the expectation that goes with it.
    void Helper_InitChartType(vb::DictionaryPtr& d) override { fill(d, {{"2DBAR", 1}, {"2DLINE", 3}, {"2DCOMBINATION", 9}}); }
    void Helper_InitAxisOrientation(vb::DictionaryPtr& d) override { fill(d, {{"HORIZONTAL", 0}, {"UP", 2}}); }
    void Helper_InitLegendLocation(vb::DictionaryPtr& d) override { fill(d, {{"TOPRIGHT", 2}}); }
    void Helper_InitSeriesType(vb::DictionaryPtr& d) override { fill(d, {{"2DBAR", 1}, {"2DLINE", 6}}); }
    void Helper_InitLabelLocation(vb::DictionaryPtr& d) override { fill(d, {{"BELOWPOINT", 2}}); }
    void Helper_InitFillStyle(vb::DictionaryPtr& d) override { fill(d, {{"NULL", 0}, {"BRUSH", 1}}); }
    void Helper_InitFrameStyle(vb::DictionaryPtr& d) override { fill(d, {{"SINGLELINE", 1}}); }
    void Helper_InitPenType(vb::DictionaryPtr& d) override { fill(d, {{"SOLID", 1}}); }
    void Helper_InitAxisID(vb::DictionaryPtr& d) override { fill(d, {{"X", 0}, {"Y", 1}, {"Y2", 2}}); }
    void Helper_InitChartMousePointer(vb::DictionaryPtr& d) override { fill(d, {{"DEFAULT", 0}, {"HOURGLASS", 11}}); }
    void Helper_GenGraph(vb::DictionaryPtr& d) override
    {
        // A copy, so that each entry keeps the settings of its own drawing even if the caller
        // changes its dictionary for the next one.
        graphs.push_back(std::make_shared<vb::Dictionary>(*d));
        // The screen draws the chart: four series are enough for the styling.
        chart->ChartData(chart::ChartGrid{{vb::Variant(QString()), vb::Variant(QStringLiteral("a")),
                                           vb::Variant(QStringLiteral("b")), vb::Variant(QStringLiteral("c")),
                                           vb::Variant(QStringLiteral("d"))},
                                          {vb::Variant(QStringLiteral("x")), 1.0, 2.0, 3.0, 4.0}});
    }
    void Helper_ResetChart() override { ++resets; }
    // Locks and unlocks cancel out in depth. A value of 0 after a call, whether it ended normally
    // or by an error, means that each lock was given back.
    void Helper_LockWindow() override { ++depth; }
    void Helper_UnLockWindow() override { --depth; }
    void Helper_AddTotals() override { ++totals; }
    // Helper_GenGraph writes through this pointer without testing it, so it must be set before the
    // first chart is drawn; the fixture does that in SetUp.
    chart::MSChart* chart = nullptr;
    // One entry per drawing, oldest first; its size tells whether a call drew anything.
    std::vector<vb::DictionaryPtr> graphs;
    int resets = 0, depth = 0, totals = 0;
};

// Holds the controls under the names by which they are looked up, so a changed name here breaks
// the lookup and not the compilation. The pointers kept as members are shortcuts for the tests.
class Screen : public forms::Form {
public:
    Screen() : forms::Form(QStringLiteral("frmGenericAniReport"))
    {
        Add<forms::TabStrip>("tabRptView");
        Add<forms::Frame>("fraRptGridHolder")->Height(6000);
        graReport = Add<chart::MSChart>("graReport");
        msgReport = Add<forms::FlexGrid>("msgReport");
        for (const char* b : {"cmdDateBack", "cmdDateForward", "cmdGraphBack", "cmdGraphForward"})
            Add<forms::CommandButton>(b);
        toggle = Add<forms::CommandButton>("cmdPMBToggle");
        // The caption names the view the button leads to, not the one on show: with "Empty" the
        // 100-day chart shows the in-calf rate, with "In Calf" the empty rate.
        toggle->Caption("Empty");
        chkUseDate = Add<forms::CheckBox>("chkUseDate");
        chkCriteria = Add<forms::CheckBox>("chkPMBCriteria");
        for (const char* p : {"dtpFrom", "dtpTo", "dtpPMBCriteriaFrom"}) Add<forms::DTPicker>(p);
        dtpEvent1 = Add<forms::DTPicker>("dtpEvent1");
        dtpEvent2 = Add<forms::DTPicker>("dtpEvent2");
        // Both labels have the same name and are told apart by the index, 1 or 2, which Find takes
        // as its second argument.
        Add<forms::Label>("lblPMBCriteria", nullptr, 1);
        Add<forms::Label>("lblPMBCriteria", nullptr, 2);
        for (const char* c : {"cboPMBCriteria1", "cboPMBCriteria2", "cboPMBCriteria3"}) Add<forms::ComboBox>(c);
    }
    chart::MSChart* graReport;
    forms::FlexGrid* msgReport;
    forms::CommandButton* toggle;
    forms::CheckBox *chkUseDate, *chkCriteria;
    forms::DTPicker *dtpEvent1, *dtpEvent2;
};

// The whole day number of a date, so that tests can add and subtract days directly, as in mayEnd -
// 100.
long day(int y, int m, int d) { return static_cast<long>(vb::DateSerial(y, m, d).serial); }

// Builds an open recordset in memory. Values are matched to fields by position, not by name, so
// each row must follow the order of the field list. The fields are nullable and are appended
// before Open, as ADO requires.
std::shared_ptr<Recordset> table(std::initializer_list<std::pair<const char*, jet::ado::DataTypeEnum>> fields,
                                 std::initializer_list<std::vector<vb::Variant>> rows)
{
    auto rs = std::make_shared<Recordset>();
    for (const auto& [name, type] : fields) rs->Fields().Append(QString::fromLatin1(name), type, 20, jet::ado::adFldIsNullable);
    rs->Open();
    for (const auto& row : rows) {
        rs->AddNew();
        int i = 0;
        // A row with fewer values than fields throws out_of_range here instead of leaving fields
        // unset.
        for (const auto& [name, type] : fields) rs->Fields(QString::fromLatin1(name)) = row.at(static_cast<size_t>(i++));
        rs->Update();
    }
    return rs;
}

// Runs the report object against the small screen, with shared objects of its own in place of the
// global ones. Tests put data into the recordsets, call format() and then read the settings and
// chart arrays that the events object kept.
class ReportCharts : public ::testing::Test {
protected:
    void SetUp() override
    {
        g = std::make_shared<Declarations>();
        pf = std::make_shared<PublicFunctions>();
        dao = std::make_shared<DAO_ADO_Functions>();
        // The report object reaches these three through globals. The former values are kept and
        // put back in TearDown, so tests that run later in the same process do not meet this
        // fixture's objects.
        saved = {ulvanimals::g, ulvanimals::pf, ulvanimals::DAO_ADO};
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        ulvanimals::DAO_ADO = dao;
        // A fixed working date keeps the results independent of the clock. It lies in the middle
        // of June 2021, which makes May the last full month, the one the 100-day chart ends on.
        g->g_dtmToday = vb::DateSerial(2021, 6, 15);
        events->chart = screen.graReport;
        reports.frmWorking = &screen;
        reports.m_msgReport = screen.msgReport;
        reports.HelperClass(events);
        screen.dtpEvent1->Value(vb::Variant(vb::DateSerial(2020, 1, 1)));
        screen.dtpEvent2->Value(vb::Variant(vb::DateSerial(2021, 4, 1)));
    }
    void TearDown() override { std::tie(ulvanimals::g, ulvanimals::pf, ulvanimals::DAO_ADO) = saved; }

    // Calls FormatConception with defaults for what a test does not care about. Force is on by
    // default, so a repeated key is drawn again unless a test passes false. The month offset goes
    // through a local variable, so a change the call might make to it does not reach the test.
    void format(const QString& key, bool force = true, const QString& code = QString(), long point = 0,
                const QString& serves = QString(), const QString& rate = QStringLiteral("1"),
                const QString& mode = QStringLiteral("H"), long months = 0)
    {
        long start = months;
        reports.FormatConception(code, calvings, point, animals, behind, window, serves, rate, mode, start, key, force);
    }
    // Reads from the first drawing unless told otherwise; after several calls the index of the
    // wanted one must be given. A missing key gives a null QVariant, whose text is empty, and an
    // index without a drawing throws.
    QVariant setting(const char* key, size_t graph = 0) const
    {
        const vb::Variant* v = events->graphs.at(graph)->Find(QString::fromLatin1(key));
        return v ? QVariant(vb::NzStr(*v)) : QVariant();
    }
    // Cell (row, col) of the last chart array, both from 1.
    vb::Variant cell(int row, int col) const
    {
        // Unlike setting(), this reads the latest drawing. Column 1 holds the label of the point
        // and the columns after it the series. The CHARTDATA entry must exist, as the pointer is
        // used untested.
        const vb::Variant* data = events->graphs.back()->Find(QStringLiteral("CHARTDATA"));
        return data->ArrayRef().at(static_cast<size_t>(row - 1)).ArrayRef().at(static_cast<size_t>(col - 1));
    }

    std::shared_ptr<Declarations> g;
    std::shared_ptr<PublicFunctions> pf;
    std::shared_ptr<DAO_ADO_Functions> dao;
    std::tuple<std::shared_ptr<Declarations>, std::shared_ptr<PublicFunctions>, std::shared_ptr<DAO_ADO_Functions>> saved;
    Screen screen;
    std::shared_ptr<Events> events = std::make_shared<Events>();
    CReports reports;
    long calvings = 0;
    // These are shared between calls. The tests fill animals with the details by LSIDNo and window
    // with dates by event month; the 100-day chart fills behind with the lactations of each point.
    vb::DictionaryPtr animals = std::make_shared<vb::Dictionary>(), behind = std::make_shared<vb::Dictionary>(),
                      window = std::make_shared<vb::Dictionary>();
};

TEST(ReportChartsAxes, ConceptionAndCowAxesRoundToWholeDivisions)
{
    // The value before rounding, the axis end expected and the number of divisions. Up to 20 the
    // conception axis goes up to the next whole number with a division for each unit, and is at
    // least 1 long. Above 20 it goes up to a multiple of 5: 20.5 ends at 25 with 5 divisions, 33
    // at 35 with 7.
    struct Case { double in; double top; long divisions; };
    for (const Case& c : {Case{0, 1, 1}, Case{0.4, 1, 1}, Case{7, 7, 7}, Case{12.2, 13, 13}, Case{20, 20, 20},
                          Case{20.5, 25, 5}, Case{33, 35, 7}, Case{40, 40, 8}, Case{100, 100, 20}}) {
        // Both arguments are changed in place, so the constant case is copied first.
        double m = c.in;
        long d = 0;
        CReports::RoundConceptionAxis(m, d);
        EXPECT_EQ(m, c.top) << c.in;
        EXPECT_EQ(d, c.divisions) << c.in;
    }
    // The cow axis follows the same steps up to 100. Beyond that it keeps 20 divisions and
    // stretches them: 101 ends at 120 with 6 to a division, 150 at 160 with 8.
    for (const Case& c : {Case{0, 1, 1}, Case{20, 20, 20}, Case{23, 25, 5}, Case{100, 100, 20},
                          Case{101, 120, 20}, Case{150, 160, 20}}) {
        double m = c.in;
        long d = 0;
        CReports::RoundCowAxis(m, d);
        EXPECT_EQ(m, c.top) << c.in;
        EXPECT_EQ(d, c.divisions) << c.in;
    }
}

TEST_F(ReportCharts, ReproWithoutDataDrawsZerosUnderTheReferenceLine)
{
    format(QStringLiteral("REPRO"));
    ASSERT_EQ(events->graphs.size(), 1u);
    // With no rates the constant 33 of the reference line is the highest value, and the conception
    // axis rounds it to 35 in 7 divisions. The second axis gets the same end, so the two scales
    // agree.
    EXPECT_EQ(setting("CHARTVALUESCALEMAX").toString(), "35");
    EXPECT_EQ(setting("CHARTVALUESCALEMAJOR").toString(), "7");
    EXPECT_EQ(setting("CHARTVALUESCALEMAXY2").toString(), "35");
    EXPECT_EQ(setting("CHARTTYPE").toString(), "9");
    EXPECT_EQ(vb::NzStr(cell(1, 1)), "Jan-20");
    EXPECT_EQ(vb::NzStr(cell(24, 1)), "Dec-21");
    // Column 2 is the rolling rate, 3 the reference line and 4 the rate of the month. The
    // reference line is there without data as well.
    for (int r : {1, 12, 24}) {
        EXPECT_EQ(vb::CDbl(cell(r, 2)), 0);
        EXPECT_EQ(vb::CDbl(cell(r, 3)), 33);
        EXPECT_EQ(vb::CDbl(cell(r, 4)), 0);
    }
    // A chart without data is disabled.
    EXPECT_FALSE(screen.graReport->Enabled());
    EXPECT_EQ(events->depth, 0);
}

TEST_F(ReportCharts, ReproRatesRoundHalvesToEvenAndCountRepeatsOnlyFrom18To24Days)
{
    // Event months count backwards: 24 is the oldest, January 2020, and 1 the newest, December
    // 2021. Chart rows run the other way, so month 24 is row 1.
    window->SetItem(24, vb::Variant(vb::DateSerial(2020, 1, 1)));
    window->SetItem(1, vb::Variant(vb::DateSerial(2021, 12, 31)));
    // January 2020 (EventMonth 24): 1 of 8 in calf = 12.5 % gives 12;
    // February: 1 of 1.
    auto conception = std::make_shared<Recordset>();
    std::vector<std::vector<vb::Variant>> rows;
    // One in eight is chosen because 12.5 lies exactly halfway: rounding to even gives 12,
    // rounding halves up would give 13.
    for (int i = 0; i < 8; ++i) rows.push_back({"R", i == 0, 24});
    rows.push_back({"R", true, 23});
    // table() takes a list written out in the call, while these rows come from a loop, so the
    // recordset is built by hand.
    conception->Fields().Append("RecordType", jet::ado::adVarChar, 2);
    conception->Fields().Append("InCalf", jet::ado::adBoolean);
    conception->Fields().Append("EventMonth", jet::ado::adInteger);
    conception->Open();
    for (const auto& r : rows) {
        conception->AddNew();
        conception->Fields("RecordType") = r[0];
        conception->Fields("InCalf") = r[1];
        conception->Fields("EventMonth") = r[2];
        conception->Update();
    }
    reports.m_rsADORptData = conception;
    // A first service in January; two failed services repeated in
    // February, one served again 17 days later, one 18 days later.
    const long feb1 = day(2020, 2, 1);
    // 17 days is just under the shortest interval that counts and 18 just on it. The last record
    // differs from the one before it in its RepeatDateSort alone, which lies in 2022, after the
    // end of the window. It is left out altogether; otherwise February would have 2 of 3 instead
    // of 1 of 2.
    reports.m_rsADORptData2 =
        table({{"EventType", jet::ado::adVarChar}, {"Cancelled", jet::ado::adBoolean},
               {"EventDateSort", jet::ado::adInteger}, {"RepeatDateSort", jet::ado::adInteger},
               {"NextServeDateLong", jet::ado::adInteger}, {"SrvNo", jet::ado::adInteger}},
              {{"V", false, static_cast<int>(day(2020, 1, 15)), 0, 0, 1},
               {"SF", true, static_cast<int>(feb1), static_cast<int>(day(2020, 2, 20)), static_cast<int>(feb1 + 17), 1},
               {"SF", true, static_cast<int>(feb1), static_cast<int>(day(2020, 2, 21)), static_cast<int>(feb1 + 18), 1},
               {"SF", true, static_cast<int>(feb1), static_cast<int>(day(2022, 2, 21)), static_cast<int>(feb1 + 18), 1}});
    format(QStringLiteral("REPRO"));
    EXPECT_DOUBLE_EQ(vb::CDbl(cell(1, 4)), 12.0);   // CR 12 x SR 100
    EXPECT_DOUBLE_EQ(vb::CDbl(cell(2, 4)), 50.0);   // CR 100 x SR 1 of 2
    // Rolling: 12 + 50 + 0 = 62 over three months, shown on months 1 to 3.
    for (int r : {1, 2, 3}) EXPECT_DOUBLE_EQ(vb::CDbl(cell(r, 2)), 62.0 / 3.0);
    // The highest value, 50 in February, is now above the reference line's 33 and sets the end of
    // the axis.
    EXPECT_EQ(setting("CHARTVALUESCALEMAX").toString(), "50");
}

// A lactation row of the in-calf rate data.
std::vector<vb::Variant> lactation(int lsid, long calved, long pregnant, long end = 0, long on = 0, long off = 0)
{
    // A date of 0 means that the event has not taken place. The pregnancy date fills all three
    // pregnancy fields, so the result does not depend on which of them is read. The last two
    // values are one serve and lactation number 2.
    return {lsid, static_cast<int>(calved), static_cast<int>(end), static_cast<int>(on), static_cast<int>(off), 0,
            static_cast<int>(pregnant), static_cast<int>(pregnant), static_cast<int>(pregnant), 1, 2};
}

std::shared_ptr<Recordset> lactations(std::initializer_list<std::vector<vb::Variant>> rows)
{
    // The order of these fields must stay that of the values in lactation(), since table() pairs
    // them by position.
    return table({{"LSIDNo", jet::ado::adInteger}, {"CalvedDateLong", jet::ado::adInteger},
                  {"LactationEndLong", jet::ado::adInteger}, {"OnFarmLong", jet::ado::adInteger},
                  {"OffFarmLong", jet::ado::adInteger}, {"CullLong", jet::ado::adInteger},
                  {"PregnantLong", jet::ado::adInteger}, {"PregnantAPDLong", jet::ado::adInteger},
                  {"PregnantNAPDLong", jet::ado::adInteger}, {"NoServes", jet::ado::adInteger},
                  {"LactNo", jet::ado::adInteger}},
                 rows);
}

TEST_F(ReportCharts, HundredDayRateCountsCowsThatReachedTheLimitByMonthEnd)
{
    // The last month is May 2021 (working date in June).  Cow 1 calved 100
    // days before its end and conceived on day 100; cow 2 calved a day later.
    const long mayEnd = day(2021, 5, 31);
    // The calving day counts as day 1: from mayEnd - 100 to mayEnd - 1 are 99 days, which makes
    // day 100, the last that still counts. Cow 2 has not completed the 100 days by the end of May.
    reports.m_rsADORptData1 = lactations({lactation(1, mayEnd - 100, mayEnd - 1), lactation(2, mayEnd - 99, mayEnd - 50)});
    format(QStringLiteral("100D"));
    EXPECT_EQ(vb::NzStr(cell(24, 1)), "May-21");
    EXPECT_EQ(vb::NzStr(cell(24, 3)), "100.00000000");
    // The target for the in-calf rate. The empty rate, drawn further down, has the rest of the
    // hundred as its target, 100 - 35 = 65.
    EXPECT_DOUBLE_EQ(vb::CDbl(cell(24, 2)), 35.0);
    EXPECT_EQ(setting("CHARTVALUESCALEMAX").toString(), "100");
    EXPECT_EQ(setting("CHARTVALUESCALEMAJOR").toString(), "20");
    EXPECT_EQ(setting("CHARTVALUESCALEMAXY2").toString(), "1");
    EXPECT_EQ(setting("CHARTYAXISTITLE").toString(), "In Calf Rate");
    EXPECT_EQ(setting("CHARTLEGENDTEXT2").toString(), "100d Rate");
    ASSERT_EQ(behind->Count(), 1);
    const vb::VariantArray& item = behind->Item(24).ArrayRef();
    // Both cows are pregnant, so the rate would be 100 with or without cow 2. The single entry in
    // this list shows that one cow was counted.
    EXPECT_EQ(item.at(1).ArrayRef().size(), 1u);
    EXPECT_EQ(vb::NzStr(item.at(1).ArrayRef().at(0)), "Y");

    // The toggle shows the empty rate and its target instead.
    screen.toggle->Caption("In Calf");
    format(QStringLiteral("100D"));
    EXPECT_EQ(vb::NzStr(cell(24, 3)), "0.00000000");
    EXPECT_DOUBLE_EQ(vb::CDbl(cell(24, 2)), 65.0);
    // The second drawing, hence index 1. The rate is 0, so the target of 65 is the highest value,
    // and the axis ends 5 above it, at 70.
    EXPECT_EQ(setting("CHARTVALUESCALEMAX", 1).toString(), "70");
}

TEST_F(ReportCharts, HundredDayRateWithoutLactationsKeepsTheAxisMinimum)
{
    format(QStringLiteral("100D"));
    // The target of 35 is the highest value here, and the axis ends 5 above it, at 40, in 8
    // divisions of 5.
    EXPECT_EQ(setting("CHARTVALUESCALEMAX").toString(), "40");
    EXPECT_EQ(setting("CHARTVALUESCALEMAJOR").toString(), "8");
    EXPECT_EQ(setting("CHARTVALUESCALEMAXY2").toString(), "1");
    EXPECT_EQ(behind->Count(), 0);
}

TEST_F(ReportCharts, DrillDownListsTheCalvingsBehindABarWithOneTotalPerAnimal)
{
    const long mayEnd = day(2021, 5, 31);
    // Cow 7 has two lactations, the first in calf after 39 days and the second open; cow 8 has one
    // open lactation. All three calvings are more than 100 days before the end of May.
    reports.m_rsADORptData1 = lactations({lactation(7, mayEnd - 150, mayEnd - 150 + 39), lactation(7, mayEnd - 120, 0),
                                          lactation(8, mayEnd - 130, 0)});
    // The details are read by position: the name from place 1 and the code from place 3, each
    // followed by its sortable form.
    animals->SetItem(7, vb::Variant(vb::VariantArray{0, "Daisy", "DAISY", "12", "000012", "C", "HO", 0}));
    animals->SetItem(8, vb::Variant(vb::VariantArray{0, "Bella", "BELLA", "9", "000009", "C", "FR", 0}));
    // The chart has to be drawn before the drill-down, because drawing it fills behind with the
    // lactations of each point.
    format(QStringLiteral("100D"));
    // Calvings of the month: all three ("C"); in-calf ones with the toggle
    // on "Empty" ("R"): only the first lactation of cow 7.
    format(QStringLiteral("FTCODRILLDOWN"), true, QStringLiteral("C"), 24);
    forms::FlexGrid& grid = *screen.msgReport;
    // The heading and three calvings. The total line counts animals instead of lines, so cow 7
    // with her two calvings makes it 2.
    EXPECT_EQ(grid.Rows(), 4);
    EXPECT_TRUE(reports.m_strTotalLine.startsWith(QStringLiteral("\tTotal of 2 Animals\t")));
    EXPECT_EQ(reports.m_strTotalLine.count(QLatin1Char('\t')), 24);
    format(QStringLiteral("FTCODRILLDOWN"), true, QStringLiteral("R"), 24);
    ASSERT_EQ(grid.Rows(), 2);
    // Finds the column through m_dicDef, so the test holds when columns are moved. It reads row 1,
    // the first line under the headings.
    auto at = [&](const char* key) { return grid.TextMatrix(1, vb::CLng(reports.m_dicDef->Item(QString::fromLatin1(key)))); };
    EXPECT_EQ(at("Name"), "Daisy");
    EXPECT_EQ(at("Code"), "12");
    // Counted with the calving day as day 1, so 39 days later is 40.
    EXPECT_EQ(at("DaysToServe"), "40");
    EXPECT_EQ(at("ServeDate"), vb::Format(vb::Variant(vb::Date(double(mayEnd - 150 + 39))), QStringLiteral("dd/mm/yy")));
    EXPECT_EQ(grid.ColWidth(vb::CLng(reports.m_dicDef->Item(QStringLiteral("PDResult")))), 0);
    EXPECT_TRUE(reports.m_strTotalLine.startsWith(QStringLiteral("\tTotal of 1 Animal\t")));
    // The drill-down takes the place of the chart on the screen.
    EXPECT_TRUE(screen.msgReport->Visible());
    EXPECT_FALSE(screen.graReport->Visible());
}

TEST_F(ReportCharts, ConceptionDrillDownFiltersServesAndFailsOnAnUnknownAnimal)
{
    // Point and event month run in opposite directions over 24 months: point 24 is month 1 and
    // point 23 is month 2. Cow 7 was served twice in month 1, cow 9 once in month 2.
    reports.m_rsADORptData = table({{"LSIDNo", jet::ado::adInteger}, {"EventMonth", jet::ado::adInteger},
                                    {"RecordType", jet::ado::adVarChar}, {"InCalf", jet::ado::adBoolean},
                                    {"NoServes", jet::ado::adInteger}, {"EventDate", jet::ado::adVarChar},
                                    {"EventDateSort", jet::ado::adInteger}, {"LactNoAtCalving", jet::ado::adInteger}},
                                   {{7, 1, "R", true, 1, "03/05/21", static_cast<int>(day(2021, 5, 3)), 2},
                                    {7, 1, "R", true, 2, "24/05/21", static_cast<int>(day(2021, 5, 24)), 2},
                                    {9, 2, "R", true, 1, "02/04/21", static_cast<int>(day(2021, 4, 2)), 1}});
    animals->SetItem(7, vb::Variant(vb::VariantArray{0, "Daisy", "DAISY", "12", "000012", "C", "HO"}));
    // "F" keeps the first serve alone, the record whose NoServes is 1. With an empty text both
    // serves are listed, still as one animal in the total.
    format(QStringLiteral("FTCODRILLDOWN"), true, QStringLiteral("+"), 24, QStringLiteral("F"));
    EXPECT_EQ(screen.msgReport->Rows(), 2);
    format(QStringLiteral("FTCODRILLDOWN"), true, QStringLiteral("+"), 24, QString());
    EXPECT_EQ(screen.msgReport->Rows(), 3);
    EXPECT_TRUE(reports.m_strTotalLine.startsWith(QStringLiteral("\tTotal of 1 Animal\t")));
    // Point 23 is cow 9's month: she has no details.
    try {
        format(QStringLiteral("FTCODRILLDOWN"), true, QStringLiteral("+"), 23);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        // Error 9 is the subscript error: cow 9 has a record in the data but no entry in animals,
        // and the drill-down stops instead of listing her without a name.
        EXPECT_EQ(e.Number(), 9);
    }
    // The pointer and the window lock come back, and the grid draws again.
    EXPECT_EQ(events->depth, 0);
    EXPECT_TRUE(screen.msgReport->Redraw());
}

TEST_F(ReportCharts, SameViewIsDrawnAgainOnlyWhenForcedAndTabSimulationLeavesTheChart)
{
    // The first call draws because no view is remembered yet; the second finds the same key and
    // leaves the chart as it is.
    format(QStringLiteral("REPRO"), false);
    format(QStringLiteral("REPRO"), false);
    EXPECT_EQ(events->graphs.size(), 1u);
    format(QStringLiteral("REPRO"), true);
    EXPECT_EQ(events->graphs.size(), 2u);
    EXPECT_EQ(events->resets, 2);
    // While tabs are simulated a chart is still drawn, so graphs grows to 3, but the screen's
    // chart is not reset and the key is not remembered as the current view.
    reports.m_bTabSimulating = true;
    format(QStringLiteral("100D"), false);
    EXPECT_EQ(events->resets, 2);
    EXPECT_EQ(events->graphs.size(), 3u);
    reports.m_bTabSimulating = false;
    // The remembered view is still "REPRO": "100D" is drawn again unforced.
    format(QStringLiteral("100D"), false);
    EXPECT_EQ(events->graphs.size(), 4u);
    // Other keys only set the controls.
    format(QStringLiteral("CRITERIA"));
    EXPECT_EQ(events->graphs.size(), 4u);
}

TEST_F(ReportCharts, PregnancyPagesAreBoundedAndPerformanceChartOpensNoDrillDown)
{
    auto* back = screen.Find<forms::CommandButton>("cmdGraphBack");
    auto* forward = screen.Find<forms::CommandButton>("cmdGraphForward");
    // One cow, calved on 1 January and pregnant from 1 March, so the share of pregnant cows is
    // either 0 or 100.
    reports.m_rsADORptData1 = lactations({lactation(1, day(2021, 1, 1), day(2021, 3, 1))});
    // Offset 0 is the newest page: there is nothing to go forward to, only back. Offset 5 is the
    // oldest, where the two buttons change roles.
    format(QStringLiteral("PREGNANCY"), true, QString(), 0, QString(), "1", "H", 0);
    EXPECT_FALSE(forward->Enabled());
    EXPECT_TRUE(back->Enabled());
    EXPECT_TRUE(back->Visible());
    // 365 days to the working date; on 1 March she is pregnant.
    EXPECT_DOUBLE_EQ(vb::CDbl(cell(365, 2)), 100.0);
    EXPECT_EQ(setting("CHARTVALUESCALEMAX").toString(), "100");
    format(QStringLiteral("PREGNANCY"), true, QString(), 0, QString(), "1", "H", 5);
    EXPECT_TRUE(forward->Enabled());
    EXPECT_FALSE(back->Enabled());

    format(QStringLiteral("PERFORM"));
    // The tag marks the chart as one whose points open no drill-down.
    EXPECT_EQ(screen.graReport->Tag(), "DISABLED");
    // Index 2, because the two pregnancy pages were drawn before it.
    EXPECT_EQ(setting("CHARTNOSCRUBSERIES", 2).toString(), "3,4");
    // The styling reaches series 3 and 4, which exist because Helper_GenGraph puts four series
    // into the chart. With fewer there would be nothing to style.
    auto& series = screen.graReport->Plot().SeriesCollection();
    EXPECT_FALSE(series.Item(3).ShowLine());
    EXPECT_EQ(series.Item(3).LegendText(), "");
    // Index -1 addresses all points of the series at once. The location 2 is the number the events
    // object gives to BELOWPOINT.
    EXPECT_EQ(series.Item(4).DataPoints(-1).DataPointLabel().LocationType(), 2);
    EXPECT_EQ(screen.graReport->Plot().Axis(0).CategoryScale().DivisionsPerLabel(), 50);
    // The page buttons belong to the pregnancy view and are hidden again on leaving it.
    EXPECT_FALSE(back->Visible());
    EXPECT_EQ(screen.Find<forms::Label>("lblPMBCriteria", 1)->Caption(), "Unrestricted Dates");
}

// The date buttons stand below the filter panel's date box; on the efficiency
// view, where nothing else stands in the panel, they go up to the box's height.
TEST_F(ReportCharts, EfficiencyButtonsStandUpInThePanelAndStopAtTheLastDate)
{
    auto* box = screen.Find<forms::DTPicker>("dtpPMBCriteriaFrom");
    box->Top(500);
    box->Height(300);
    // The same date as the value set in SetUp, so the forward button has nowhere to go until the
    // value moves back to 1 March.
    screen.dtpEvent2->MaxDate(vb::DateSerial(2021, 4, 1));
    auto* forward = screen.Find<forms::CommandButton>("cmdDateForward");
    format(QStringLiteral("CONCEPTION"));
    // 120 below the lower edge of the date box: 500 + 300 + 120.
    EXPECT_EQ(forward->Top(), 920);
    format(QStringLiteral("EFFICIENCY"));
    EXPECT_EQ(forward->Top(), 300);
    EXPECT_EQ(screen.Find<forms::CommandButton>("cmdDateBack")->Top(), 300);
    EXPECT_FALSE(forward->Enabled());
    screen.dtpEvent2->Value(vb::Variant(vb::DateSerial(2021, 3, 1)));
    // The button's state is worked out during formatting, so the view is formatted again after the
    // date has changed.
    format(QStringLiteral("EFFICIENCY"));
    EXPECT_TRUE(forward->Enabled());
}

// ---- Calving monitor

vb::Variant graphDetail()
{
    // The first element is left empty so that months count from 1. Within a month, place 1 is the
    // heading and places 2 to 5 are the figures of the four table rows. The first figure is the
    // month's own number, which shows where each month lands, and month 5 has an empty second
    // figure.
    vb::VariantArray months(1);
    for (int m = 1; m <= 18; ++m)
        months.emplace_back(vb::VariantArray{vb::Variant(), QStringLiteral("M%1").arg(m), m, m == 5 ? vb::Variant() : vb::Variant(2),
                                             0, 1});
    return vb::Variant(months);
}

TEST_F(ReportCharts, CalvingMonthTableHasFourRowsInChartOrder)
{
    // These are passed as variables; the table of months is built from the detail array, with both
    // numbers left at 0.
    long series = 0, point = 0;
    QString kind;
    // More rows than the table needs, to show that leftover ones are removed: 5 remain, the
    // headings and four kinds of event.
    screen.msgReport->Rows(9);
    reports.FormatCalvingMonitor(graphDetail(), {}, series, point, kind, QStringLiteral("CALMDETAIL"), true);
    forms::FlexGrid& grid = *screen.msgReport;
    ASSERT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.Cols(), 19);
    // The keys run against the columns: Month18 is the oldest and stands first, under M1, while
    // Month1 stands last, under M18.
    EXPECT_EQ(grid.TextMatrix(0, vb::CLng(reports.m_dicDef->Item(QStringLiteral("Month18")))), "M1");
    EXPECT_EQ(grid.TextMatrix(0, vb::CLng(reports.m_dicDef->Item(QStringLiteral("Month1")))), "M18");
    EXPECT_EQ(grid.TextMatrix(1, 0), "Cows Calved");
    EXPECT_EQ(grid.TextMatrix(4, 0), "M. Heifers Due");
    EXPECT_EQ(grid.TextMatrix(1, 18), "18");
    EXPECT_EQ(grid.TextMatrix(2, 5), "");   // an empty month cell stays empty
    EXPECT_EQ(grid.TextMatrix(2, 6), "2");
    // The monthly table has no total line, unlike the drill-down.
    EXPECT_TRUE(reports.m_strTotalLine.isEmpty());
}

TEST_F(ReportCharts, CalvingDrillDownListsTheMonthsEventsAndCountsEachAnimalOnce)
{
    reports.m_rsADORptData =
        table({{"LSIDNo", jet::ado::adInteger}, {"Code", jet::ado::adVarChar}, {"CodeSort", jet::ado::adVarChar},
               {"Name", jet::ado::adVarChar}, {"NameSort", jet::ado::adVarChar}, {"Sex", jet::ado::adVarChar},
               {"LactNo", jet::ado::adInteger}, {"EventMonth", jet::ado::adInteger}, {"EventDate", jet::ado::adVarChar},
               {"EventDateSort", jet::ado::adInteger}, {"EventType", jet::ado::adVarChar},
               {"EventDescription", jet::ado::adVarChar}},
              // The dates as the monitor's data leaves them: "dd/mm/yy" texts.
              {{3, "3", "03", "Rosie", "ROSIE", "C", 2, 13, "02/06/21", 0, "C", "Calved"},
               {3, "3", "03", "Rosie", "ROSIE", "C", 2, 13, "20/06/21", 0, "D", "Due"},
               {4, "4", "04", "Lily", "LILY", "H", 0, 13, "09/06/21", 0, "D", "Due"}});
    // Series -1 with the kind "ALL" lists every event of the point. The point is compared directly
    // with EventMonth here, 13 with 13, without the reversal of the conception chart.
    long series = -1, point = 13;
    QString kind = QStringLiteral("ALL");
    reports.FormatCalvingMonitor(vb::Variant(), {}, series, point, kind, QStringLiteral("CALMDRILLDOWN"), true);
    // The heading and three events; Rosie has two of them and is counted once, so the total is 2
    // animals.
    EXPECT_EQ(screen.msgReport->Rows(), 4);
    EXPECT_EQ(screen.msgReport->TextMatrix(1, 8), "02/06/21");
    EXPECT_TRUE(reports.m_strTotalLine.startsWith(QStringLiteral("\tTotal of 2 Animals\t")));
    series = 2;
    kind = QStringLiteral("CD");
    reports.FormatCalvingMonitor(vb::Variant(), {}, series, point, kind, QStringLiteral("CALMDRILLDOWN"), true);
    // Two of the three events have the type "D", but one line is left, so the choice of a series
    // rests on more than the event type.
    EXPECT_EQ(screen.msgReport->Rows(), 2);
    EXPECT_EQ(screen.msgReport->TextMatrix(1, 10), "D");
    point = 1;
    reports.FormatCalvingMonitor(vb::Variant(), {}, series, point, kind, QStringLiteral("CALMDRILLDOWN"), true);
    // A point without events leaves one blank line under the headings, so the row count is the
    // same as for a single event. The empty first cell and the total of 0 tell the two apart.
    EXPECT_EQ(screen.msgReport->Rows(), 2);
    EXPECT_EQ(screen.msgReport->TextMatrix(1, 0), "");
    EXPECT_TRUE(reports.m_strTotalLine.startsWith(QStringLiteral("\tTotal of 0 Animals\t")));
    // Not forced, the same view is left as it is.
    point = 13;
    reports.FormatCalvingMonitor(vb::Variant(), {}, series, point, kind, QStringLiteral("CALMDRILLDOWN"), false);
    EXPECT_EQ(screen.msgReport->Rows(), 2);
}

} // namespace

} // namespace CReports_Charts_tests
