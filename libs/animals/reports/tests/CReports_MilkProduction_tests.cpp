// The milk production analysis of the report object on a small screen of the
// controls it uses: when a view is drawn again, the criteria area, the
// column map, the quality, scatter and yield charts and the drill-down list.
#include "libs/animals/reports/CReports.h"

#include "libs/animals/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace CReports_MilkProduction_tests {

namespace {

using jet::ado::Recordset;

// Plays the host's side of the report object: it hands out enumeration values by name, records
// what the report asks for and fills the chart. SetUp points chart at the screen's control before
// any view is drawn, because Helper_GenGraph uses the pointer directly.
class Events : public CReportsEvents {
public:
    // A null dictionary is created and an existing one is emptied first, so a repeated call leaves
    // the same entries and never a mixture of two enumerations.
    static void fill(vb::DictionaryPtr& d, std::initializer_list<std::pair<const char*, int>> e)
    {
        if (!d) d = std::make_shared<vb::Dictionary>();
        d->RemoveAll();
        for (const auto& [k, v] : e) d->SetItem(QString::fromLatin1(k), v);
    }
    void Helper_InitChartType(vb::DictionaryPtr& d) override
    {
        // Only this initialiser counts, so inits tells how often the report fetched the chart
        // types. The tests read these numbers back later, for example 9 for a combination chart
        // and 16 for a scatter.
        ++inits;
        fill(d, {{"2DBAR", 1}, {"2DCOMBINATION", 9}, {"2DXY", 16}});
    }
    void Helper_InitSeriesType(vb::DictionaryPtr& d) override { fill(d, {{"2DBAR", 1}, {"2DLINE", 6}}); }
    void Helper_InitPenType(vb::DictionaryPtr& d) override { fill(d, {{"NULL", 0}, {"SOLID", 1}}); }
    void Helper_InitAxisID(vb::DictionaryPtr& d) override { fill(d, {{"X", 0}, {"Y", 1}, {"Y2", 2}}); }
    void Helper_InitAxisScaleType(vb::DictionaryPtr& d) override { fill(d, {{"LINEAR", 0}, {"LOGARITHMIC", 1}}); }
    void Helper_InitSeriesMarkerStyle(vb::DictionaryPtr& d) override { fill(d, {{"FILLEDCIRCLE", 9}}); }
    void Helper_InitChartMousePointer(vb::DictionaryPtr& d) override { fill(d, {{"DEFAULT", 0}, {"HOURGLASS", 11}}); }
    void Helper_InitAxisOrientation(vb::DictionaryPtr& d) override { fill(d, {{"HORIZONTAL", 0}, {"UP", 2}}); }
    // The screen draws the chart from the table: one series per column after the label.
    void Helper_GenGraph(vb::DictionaryPtr& d) override
    {
        // Keeps a copy of the dictionary, not the pointer, so a report that refills its own
        // dictionary for the next view doesn't change what was recorded for this one.
        graphs.push_back(std::make_shared<vb::Dictionary>(*d));
        const vb::VariantArray& rows = d->Find(QStringLiteral("CHARTDATA"))->ArrayRef();
        // The width comes from the first table row. An empty table still gets a heading row of two
        // cells, so the chart receives a valid grid.
        const size_t cols = rows.empty() ? 2 : rows.front().ArrayRef().size();
        // The grid starts with a row of empty strings because MSChart takes text in the first row
        // as column labels. Without it the first data row could be taken for the headings.
        chart::ChartGrid grid(1, std::vector<vb::Variant>(cols, vb::Variant(QString())));
        for (const vb::Variant& r : rows) {
            std::vector<vb::Variant> cells;
            // Only the first cell of a row is turned into text, as cells is still empty at that
            // moment; it becomes the row label. The rest keep their type, so numbers are plotted
            // as numbers.
            for (const vb::Variant& c : r.ArrayRef()) cells.push_back(cells.empty() ? vb::Variant(vb::NzStr(c)) : c);
            grid.push_back(cells);
        }
        chart->ChartData(grid);
        // Remembers how many window locks were open while drawing: 1 shows that the chart was
        // filled behind a locked window.
        depthAtGraph = depth;
    }
    void Helper_ResetChart() override { ++resets; }
    // Lock and unlock move one counter up and down. A depth of 0 after a call proves that they
    // were balanced, also when the call ended in an error.
    void Helper_LockWindow() override { ++depth; }
    void Helper_UnLockWindow() override { --depth; }
    void Helper_ScrubGraph(std::int16_t f) override { scrubs.push_back(f); }
    void Helper_GenerateHerdYieldSummaryGraph(vb::Variant& a1, vb::Variant&, vb::Variant& a3) override
    {
        // Joins the first and third arguments into one text that a test can compare, such as
        // "graReport 01/01/2022"; the second is ignored.
        cowYield = vb::NzStr(a1) + QLatin1Char(' ') + vb::CStr(a3);
    }
    // The same recorder is returned whatever grid name is asked for, so it holds the values of the
    // last grid that was formatted.
    CReportsGridWrapper* Helper_GridWrapper(const QString&) override { return &wrapper; }

    class Wrapper : public CReportsGridWrapper {
    public:
        void SortLinks(const QString& s) override { links = s; }
        void SortColumn(const QString& s) override { sortColumn = s; }
        void SortRow(long r) override { sortRow = r; }
        QString links, sortColumn;
        // Starts at -1, so that a sort row of 0 can be told from no call at all.
        long sortRow = -1;
    } wrapper;
    chart::MSChart* chart = nullptr;
    std::vector<vb::DictionaryPtr> graphs;
    std::vector<int> scrubs;
    QString cowYield;
    int resets = 0, depth = 0, depthAtGraph = 0, inits = 0;
};

// A form carrying the controls under the names the analysis works with. The raw pointers give the
// tests direct access to the same controls.
class Screen : public forms::Form {
public:
    Screen() : forms::Form(QStringLiteral("frmGenericAniReport"))
    {
        tabs = Add<forms::TabStrip>("tabRptView");
        // Key and caption are the same text, and the keys are also the view keys passed to format,
        // so a selected tab can stand for a view.
        for (const char* k : {"QUALITY", "SCATTERPLOT", "YIELDSUM", "COWYIELD", "MMPDRILLDOWN"})
            tabs->Add(0, QString::fromLatin1(k), QString::fromLatin1(k));
        graReport = Add<chart::MSChart>("graReport");
        graReport1 = Add<chart::MSChart>("graReport1");
        msgReport = Add<forms::FlexGrid>("msgReport");
        back = Add<forms::CommandButton>("cmdDateBack");
        forward = Add<forms::CommandButton>("cmdDateForward");
        // The labels are one control array, a single name with index 1 to 4, while the combo boxes
        // below are four controls whose names end in the number. Slot 0 of both pointer arrays
        // stays null so that the subscripts match the controls.
        for (int i = 1; i <= 4; ++i) labels[i] = Add<forms::Label>("lblPMBCriteria", nullptr, i);
        for (int i = 1; i <= 4; ++i) combos[i] = Add<forms::ComboBox>(QStringLiteral("cboPMBCriteria%1").arg(i).toLatin1());
        groupLabel = Add<forms::Label>("lblPMBCriteriaGrp");
        groups = Add<forms::ListView>("lvPMBCriteriaGrp");
    }
    forms::TabStrip* tabs;
    chart::MSChart *graReport, *graReport1;
    forms::FlexGrid* msgReport;
    forms::CommandButton *back, *forward;
    forms::Label* labels[5] = {};
    forms::ComboBox* combos[5] = {};
    forms::Label* groupLabel;
    forms::ListView* groups;
};

// Builds a recordset in memory, without a connection, from a field list and rows matched to it by
// position. A row shorter than the field list throws from at(); surplus values are ignored.
std::shared_ptr<Recordset> table(std::initializer_list<std::pair<const char*, jet::ado::DataTypeEnum>> fields,
                                 std::initializer_list<std::vector<vb::Variant>> rows)
{
    auto rs = std::make_shared<Recordset>();
    for (const auto& [name, type] : fields) rs->Fields().Append(QString::fromLatin1(name), type, 20, jet::ado::adFldIsNullable);
    // The client cursor has to be chosen before Open: a recordset without a connection lives in
    // it, and it makes RecordCount available for the test at the end.
    rs->setCursorLocation(jet::ado::adUseClient);
    rs->Open();
    for (const auto& row : rows) {
        rs->AddNew();
        int i = 0;
        for (const auto& [name, type] : fields) rs->Fields(QString::fromLatin1(name)) = row.at(static_cast<size_t>(i++));
        rs->Update();
    }
    // The cursor is left on the first row as after a fresh query. MoveFirst on an empty recordset
    // is an error, hence the test.
    if (rs->RecordCount() > 0) rs->MoveFirst();
    return rs;
}

// Day number of a date, counted as in VB from 30/12/1899: 05/01/2024 gives 45296. It links the
// milk rows to the Code column of the dates table.
long dayOf(int y, int m, int d) { return static_cast<long>(vb::DateSerial(y, m, d).serial); }

// One milk report row: animal, period, type, recording day, DiM, yield, fat, protein, cells.
std::vector<vb::Variant> milkRow(std::int32_t lsid, std::int32_t period, const char* type, long day, double dim,
                                 double yield, double fat, double protein, double scc)
{
    // The values must stay in the order of the field list in SetUp. The recording day goes in
    // twice, as dd/mm/yy text to show and as a day number to sort by, since such text doesn't sort
    // by date. The management code is the animal number plus 100, so animal 1 shows as 101.
    return {vb::Variant(lsid), vb::Variant(QString::number(lsid + 100)), vb::Variant(period),
            vb::Variant(QString::fromLatin1(type)), vb::Variant(vb::Format(vb::Variant(vb::Date(day)), QStringLiteral("dd/mm/yy"))),
            vb::Variant(std::int32_t(day)), vb::Variant(dim), vb::Variant(std::int32_t(2)), vb::Variant(yield),
            vb::Variant(fat), vb::Variant(protein), vb::Variant(scc)};
}

// Holds everything one call of the analysis takes, so a test changes a member and calls format
// again. State therefore carries over from one call to the next within a test, but not between
// tests, as each gets a new fixture.
class MilkProduction : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared objects are saved before they are replaced; TearDown puts them back, so tests
        // that run later in the same program see the earlier ones.
        saved = {ulvanimals::g, ulvanimals::pf, ulvanimals::DAO_ADO};
        ulvanimals::g = std::make_shared<Declarations>();
        ulvanimals::pf = std::make_shared<PublicFunctions>();
        ulvanimals::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        events->chart = screen.graReport;
        reports.frmWorking = &screen;
        reports.m_msgReport = screen.msgReport;
        reports.HelperClass(events);
        // The newest day is d1, while the recording periods count upwards in time: period 0 is d3,
        // 1 is d2 and 2 is d1.
        const long d1 = dayOf(2024, 2, 2), d2 = dayOf(2024, 1, 5), d3 = dayOf(2023, 12, 1);
        // Cow 1 has all three recordings, cow 2 the first two and cow 3 only the middle one, so
        // earlier and later values exist for some cows and not for others. The days in milk follow
        // the calendar: 62 + 35 = 97 on 05/01/2024 and 97 + 28 = 125 on 02/02/2024.
        reports.m_rsADORptData = table(
            {{"LSIDNo", jet::ado::adInteger}, {"LSMgtCode", jet::ado::adVarChar}, {"RecordingPeriod", jet::ado::adInteger},
             {"RecordType", jet::ado::adVarChar}, {"RecordingDate", jet::ado::adVarChar},
             {"RecordingDateSort", jet::ado::adInteger}, {"DiM", jet::ado::adDouble}, {"LactNoAtDate", jet::ado::adInteger},
             {"Yield", jet::ado::adDouble}, {"Fat", jet::ado::adDouble}, {"Protein", jet::ado::adDouble},
             {"SCC", jet::ado::adDouble}},
            {milkRow(1, 0, "R", d3, 62, 30, 4.0, 3.2, 100), milkRow(2, 0, "R", d3, 62, 28, 2.0, 3.1, 150),
             milkRow(1, 1, "QR", d2, 97, 29, 4.1, 3.3, 120), milkRow(2, 1, "QR", d2, 97, 27, 3.9, 3.2, 90),
             milkRow(3, 1, "QR", d2, 97, 25, 2.2, 3.4, 200), milkRow(1, 2, "QR", d1, 125, 27, 4.2, 3.3, 110)});
        // Newest first. The newest description ends in a blank, yet the drill-down heading is
        // expected as "02/02/2024" without it.
        dates = table({{"Code", jet::ado::adInteger}, {"FullDescription", jet::ado::adVarChar}},
                      {{vb::Variant(std::int32_t(d1)), vb::Variant(QStringLiteral("02/02/2024 "))},
                       {vb::Variant(std::int32_t(d2)), vb::Variant(QStringLiteral("05/01/2024"))},
                       {vb::Variant(std::int32_t(d3)), vb::Variant(QStringLiteral("01/12/2023"))}});
        official = table({{"MADate", jet::ado::adDate}},
                         {{vb::Variant(vb::Date(d1))}, {vb::Variant(vb::Date(d2))}, {vb::Variant(vb::Date(d3))}});
        for (std::int32_t id : {1, 2, 3}) {
            // The details start at slot 1, with slot 0 left empty. Slot 1 is the text that the
            // drill-down lists under Name.
            vb::VariantArray details = {vb::Variant(), vb::Variant(QStringLiteral("Cow %1").arg(id)),
                                        vb::Variant(QStringLiteral("cow %1").arg(id)), vb::Variant(QString::number(id + 100)),
                                        vb::Variant(QStringLiteral("0%1").arg(id + 100)), vb::Variant(QStringLiteral("F")),
                                        vb::Variant(QStringLiteral("HOL"))};
            animals->SetItem(vb::Variant(id), vb::Variant(details));
        }
    }
    void TearDown() override { std::tie(ulvanimals::g, ulvanimals::pf, ulvanimals::DAO_ADO) = saved; }

    // Runs the analysis on the fixture's members. The scatter view hands points and index back
    // through them. By default the call forces a redraw and doesn't come from validation.
    void format(const QString& key, bool force = true, bool fromValidate = false)
    {
        reports.FormatMilkProduction(first, animals, points, index, behind, next, period, kind, latest, recording,
                                     months, quality, scatter, dates, official, yields, key, force, fromValidate);
    }
    QString setting(const char* key) const
    {
        // Reads the most recent graph, so at least one must have been drawn. A key that wasn't set
        // gives an empty text.
        const vb::Variant* v = events->graphs.back()->Find(QString::fromLatin1(key));
        return v ? vb::NzStr(*v) : QString();
    }
    // Row and column count from 1 and column 1 is the label, so cell(1, 4) is the third value of
    // the first row. A position outside the table throws.
    vb::Variant cell(int row, int col) const
    {
        const vb::Variant* data = events->graphs.back()->Find(QStringLiteral("CHARTDATA"));
        return data->ArrayRef().at(size_t(row - 1)).ArrayRef().at(size_t(col - 1));
    }
    // Positions come from the column map of the view formatted last, so the same key can give
    // another column after a change of view. The key must be in the map.
    long col(const char* key) const { return vb::CLng(*reports.m_dicDef->Find(QString::fromLatin1(key))); }
    QStringList column(const char* key) const
    {
        QStringList out;
        // Starts below the fixed rows, which leaves out one or two heading lines depending on the
        // drill-down.
        for (long r = screen.msgReport->FixedRows(); r < screen.msgReport->Rows(); ++r)
            out << screen.msgReport->TextMatrix(r, col(key));
        return out;
    }

    std::tuple<std::shared_ptr<Declarations>, std::shared_ptr<PublicFunctions>, std::shared_ptr<DAO_ADO_Functions>> saved;
    Screen screen;
    std::shared_ptr<Events> events = std::make_shared<Events>();
    // Declared after the screen and the events, and so destroyed before them: the form that
    // frmWorking points to outlives the report object.
    CReports reports;
    std::shared_ptr<Recordset> dates, official;
    vb::Date first, latest, recording = vb::DateSerial(2024, 1, 5);
    // Only animals exists from the start. The others stay null until the analysis or a test
    // creates them, which the scatter test relies on when it checks behind and next.
    vb::DictionaryPtr animals = std::make_shared<vb::Dictionary>(), points, index, behind, next;
    long period = 0, months = 3;
    QString kind, quality = QStringLiteral("LF"), scatter = QStringLiteral("YL");
    vb::Variant yields;
};

TEST_F(MilkProduction, FrameRedrawsOnlyWhenAskedAndRemembersCriteria)
{
    // The trailing blank is there on purpose: the criterion is expected to be remembered without
    // it.
    screen.combos[1]->Text(QStringLiteral("Low Fat "));
    format(QStringLiteral("QUALITY"));
    EXPECT_EQ(reports.MilkTabMemory().strMilkLastTab, "QUALITY");
    EXPECT_EQ(reports.MilkTabMemory().strMilkQualityReport, "Low Fat");
    EXPECT_EQ(events->graphs.size(), 1u);
    EXPECT_EQ(events->depth, 0);
    EXPECT_EQ(events->depthAtGraph, 1);
    EXPECT_EQ(reports.m_dicDef->Count(), 15);
    EXPECT_TRUE(screen.back->Visible() && screen.back->Enabled());
    EXPECT_TRUE(screen.combos[1]->Visible());
    EXPECT_EQ(screen.labels[1]->Caption(), "Report");
    EXPECT_EQ(screen.back->Top(), screen.labels[1]->Top() + 390);

    // The same view again: only the enumerations are refilled.
    const int inits = events->inits;
    // Unforced, and the last tab remembered is already QUALITY, so the call ends before anything
    // is drawn.
    format(QStringLiteral("QUALITY"), false);
    EXPECT_EQ(events->inits, inits + 1);
    EXPECT_EQ(events->graphs.size(), 1u);
    // From validation with the same report: nothing; with another: drawn.
    format(QStringLiteral("QUALITY"), true, true);
    EXPECT_EQ(events->graphs.size(), 1u);
    // The box now differs from the remembered "Low Fat", and that difference is what makes a call
    // from validation draw.
    screen.combos[1]->Text(QStringLiteral("High Fat"));
    format(QStringLiteral("QUALITY"), true, true);
    EXPECT_EQ(events->graphs.size(), 2u);

    // Simulating a tab change: drawn twice, nothing remembered, no reset.
    reports.m_bTabSimulating = true;
    const int resets = events->resets;
    // Shown by hand so the test can see that a simulated change leaves the second chart alone; the
    // ordinary scatter call further down hides it.
    screen.graReport1->Visible(true);
    // Neither call is forced. Had the first one been remembered as the last tab, the second would
    // have been skipped and the count would stop at 3 instead of 4.
    format(QStringLiteral("YIELDSUM"), false);
    format(QStringLiteral("YIELDSUM"), false);
    EXPECT_EQ(events->graphs.size(), 4u);
    EXPECT_EQ(events->resets, resets);
    EXPECT_EQ(reports.MilkTabMemory().strMilkLastTab, "QUALITY");
    EXPECT_TRUE(screen.graReport1->Visible());
    reports.m_bTabSimulating = false;

    // Scatter: both date buttons hidden, three criteria boxes; the scatter
    // drill-down's column map.
    kind = QStringLiteral("S");
    format(QStringLiteral("SCATTERPLOT"));
    EXPECT_FALSE(screen.back->Visible());
    EXPECT_TRUE(screen.combos[4]->Visible());
    EXPECT_EQ(screen.labels[3]->Caption(), "Lact. No @ Recording");
    EXPECT_EQ(reports.m_dicDef->Count(), 17);
    EXPECT_FALSE(screen.graReport1->Visible());
    // A view key of no view: nothing drawn, pointers and window restored.
    const size_t drawn = events->graphs.size();
    // The lock depth has to return to 0 on this path too, although no view matched the key.
    format(QStringLiteral("NOSUCH"));
    EXPECT_EQ(events->graphs.size(), drawn);
    EXPECT_EQ(events->depth, 0);
}

TEST_F(MilkProduction, YieldViewsDateButtonsAndGroupList)
{
    format(QStringLiteral("YIELDSUM"));
    EXPECT_FALSE(screen.back->Enabled());   // no yield data
    EXPECT_FALSE(screen.forward->Enabled());
    EXPECT_EQ(vb::NzStr(cell(1, 1)), "????");
    // The 3 in the legend is the months argument of the fixture.
    EXPECT_EQ(setting("CHARTLEGENDTEXT2"), "Rolling 3 Month 305 Day Yield");
    // The chart is marked through its Tag while its Enabled property stays true, so code that asks
    // whether it is disabled must look at the Tag.
    EXPECT_EQ(screen.graReport->Tag(), "DISABLED");
    EXPECT_TRUE(screen.graReport->Enabled());
    // The tab strip shows the quality tab: the group list stays.
    EXPECT_TRUE(screen.groups->Visible());

    // 26 months of 10,000 litres over 1,000/3 cow days a month.
    vb::VariantArray rows(1);
    // Slot 0 of the table and of each row is unused. Any three months in a row hold one 334 and
    // two 333, so their cow days are exactly 1,000: 30,000 / 1,000 = 30 litres a day, and 30 x 305
    // = 9150, the value expected in column 3. The 400 in slot 4 is the divisor of the last check.
    for (int r = 1; r <= 26; ++r)
        rows.emplace_back(vb::VariantArray{vb::Variant(), vb::Variant(10000.0), vb::Variant(0.0),
                                           vb::Variant(r % 3 == 0 ? 334.0 : 333.0), vb::Variant(400.0), vb::Variant(335.0)});
    yields = vb::Variant(rows);
    first = vb::DateSerial(2022, 1, 1);
    latest = vb::DateSerial(2022, 6, 1);
    // With an empty key the view is taken from the selected tab. The same selection decides about
    // the group list, which is now hidden.
    screen.tabs->SelectedItem(screen.tabs->Item(QStringLiteral("YIELDSUM")));
    format(QString());
    EXPECT_TRUE(screen.back->Enabled());
    EXPECT_TRUE(screen.forward->Enabled());
    EXPECT_FALSE(screen.groups->Visible());
    EXPECT_EQ(vb::NzStr(cell(1, 1)), "Mar-22");
    EXPECT_EQ(vb::NzStr(cell(1, 3)), "9150");
    EXPECT_EQ(vb::NzStr(cell(1, 4)), "9735");
    EXPECT_EQ(vb::NzStr(cell(1, 2)), "8883");   // 9735 x 365 / 400 = 8883.19

    // A table too short for its windows stops with the error; the window
    // and pointers come back.
    rows.resize(21);
    yields = vb::Variant(rows);
    EXPECT_THROW(format(QStringLiteral("YIELDSUM")), vb::Error);
    EXPECT_EQ(events->depth, 0);

    // This view goes through its own helper and doesn't need the yield table, so it works although
    // the table is still too short.
    format(QStringLiteral("COWYIELD"));
    EXPECT_EQ(events->cowYield, "graReport 01/01/2022");
    EXPECT_EQ(screen.graReport->Tag(), "DISABLED");
}

TEST_F(MilkProduction, QualityChartOfTheRunOfRecordings)
{
    format(QStringLiteral("QUALITY"));
    // From 05/01/2024 towards the newer recordings: two rows.
    ASSERT_EQ(events->graphs.size(), 1u);
    // The run starts at the chosen recording and goes forward in time, so 01/12/2023 isn't among
    // the rows.
    EXPECT_EQ(vb::NzStr(cell(1, 1)), "05-Jan-24");
    EXPECT_EQ(vb::NzStr(cell(2, 1)), "02-Feb-24");
    EXPECT_EQ(vb::NzStr(cell(1, 4)), "33");   // cow 3 of three had fat below 2.5
    EXPECT_EQ(setting("CHARTYAXISTITLE"), "% Cows With Low Fat");
    EXPECT_EQ(setting("CHARTY2AXISTITLE"), "No. Cows");
    // The largest share is 33, so a scale ending at 35 keeps it inside the chart.
    EXPECT_EQ(setting("CHARTVALUESCALEMAX"), "35");
    EXPECT_EQ(setting("CHARTTYPE"), "9");
    // The reference is used again after the next draw, so it relies on the plot keeping the same
    // collection.
    auto& series = screen.graReport->Plot().SeriesCollection();
    EXPECT_EQ(series.Item(4).SeriesType(), 1);
    EXPECT_EQ(series.Item(1).Pen().VtColor().Green(), 255);
    EXPECT_EQ(events->scrubs.back(), 1);
    EXPECT_TRUE(screen.graReport->Visible());
    EXPECT_FALSE(screen.msgReport->Visible());

    // Protein kg: stacked bars, the average on the second axis.
    quality = QStringLiteral("PK");
    format(QStringLiteral("QUALITY"));
    // The setting is what the helper was given, 1 for bars. The control ends at 9, which
    // Helper_GenGraph never sets, so the report changes the type on the control itself to let a
    // line stand beside the bars.
    EXPECT_EQ(setting("CHARTTYPE"), "1");
    EXPECT_TRUE(screen.graReport->Stacking());
    EXPECT_TRUE(series.Item(1).SecondaryAxis());
    EXPECT_EQ(screen.graReport->chartType(), 9);

    // A date not among the recordings: 24 unlabelled rows, the records of
    // periods 1 and 2 still counted.
    recording = vb::DateSerial(2020, 1, 1);
    quality = QStringLiteral("LF");
    format(QStringLiteral("QUALITY"));
    const vb::Variant* data = events->graphs.back()->Find(QStringLiteral("CHARTDATA"));
    EXPECT_EQ(data->ArrayRef().size(), 24u);
    EXPECT_EQ(vb::NzStr(cell(1, 1)), "");
}

TEST_F(MilkProduction, ScatterPlotAndItsDrillDown)
{
    // The scatter takes its recording from the current row of dates, so the cursor must stand on
    // it first. A later check makes sure that the call leaves it there.
    ASSERT_TRUE(ulvanimals::DAO_ADO->AlignADORS(dates, QStringLiteral("05/01/2024"), QStringLiteral("FullDescription")));
    format(QStringLiteral("SCATTERPLOT"));
    ASSERT_TRUE(points && index);
    EXPECT_EQ(index->Count(), 3);
    EXPECT_FALSE(behind);
    EXPECT_FALSE(next);
    // Keyed by days in milk: all three cows were at day 97, so their lines share one entry, parted
    // by bars, with commas between the fields.
    const QStringList lines = vb::NzStr(*points->Find(vb::Variant(std::int32_t(97)))).split(QLatin1Char('|'));
    ASSERT_EQ(lines.size(), 3);
    // From field 4 on come three pairs of date and yield: the recording before, the chosen one and
    // the one after.
    EXPECT_EQ(lines[0].split(QLatin1Char(',')).mid(4), (QStringList{"01/12/23", "30.0", "05/01/24", "29.0", "02/02/24", "27.0"}));
    EXPECT_EQ(setting("CHARTTYPE"), "16");
    EXPECT_EQ(setting("CHARTLEGENDTEXT3"), "Moving Average");
    EXPECT_EQ(screen.graReport->RowCount(), 3);
    double average = 0;
    bool isNull = false;
    // A scatter chart takes its columns in pairs of x and y, so column 4 holds the y values of the
    // second pair, the average. At day 97 the yields are 29, 27 and 25, and (29 + 27 + 25) / 3 =
    // 27.
    screen.graReport->DataGrid().GetData(1, 4, average, isNull);
    EXPECT_DOUBLE_EQ(average, 27);
    EXPECT_EQ(vb::NzStr(dates->Fields(QStringLiteral("FullDescription")).Value()), "05/01/2024");
    EXPECT_EQ(screen.graReport->Plot().SeriesCollection().Item(3).Pen().Width(), 30);

    // The drill-down of the point: one animal, her row opened after the call.
    int enters = 0;
    // Counts the Enter key, code 13. The handler refers to a local variable, so the queued key
    // must be delivered before the test ends.
    screen.msgReport->KeyDown = [&enters](int& key, int) { if (key == 13) ++enters; };
    kind = QStringLiteral("S");
    behind = std::make_shared<vb::Dictionary>();
    vb::VariantArray line;
    // The drill-down takes a point's fields as an array, in the same order as the line in points.
    for (const QString& f : lines[0].split(QLatin1Char(','))) line.emplace_back(f);
    behind->SetItem(vb::Variant(std::int32_t(1)), vb::Variant(line));
    format(QStringLiteral("MMPDRILLDOWN"));
    // The key is queued, not sent during the call, so it arrives only when the event loop runs and
    // the grid is complete.
    EXPECT_EQ(enters, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(enters, 1);
    // Two heading rows: the upper names the value and the lower gives the recording date. Sorting
    // is tied to the lower one, row 1.
    EXPECT_EQ(screen.msgReport->FixedRows(), 2);
    EXPECT_EQ(screen.msgReport->TextMatrix(0, col("CurrValue")), "Yield");
    EXPECT_EQ(screen.msgReport->TextMatrix(1, col("LastValue")), "01/12/2023");
    EXPECT_EQ(screen.msgReport->TextMatrix(1, col("NextValue")), "02/02/2024");
    EXPECT_EQ(column("CurrValue"), QStringList{"29.0"});
    EXPECT_EQ(column("Name"), QStringList{"Cow 1"});
    EXPECT_EQ(reports.m_strTotalLine.split(QLatin1Char('\t')).at(1), "Total of 1 Animal");
    EXPECT_EQ(events->wrapper.links, "1,2,3,4,11,12,13,14,15,16");
    EXPECT_EQ(events->wrapper.sortRow, 1);

    // Two animals: no Enter; the second without an earlier value.
    vb::VariantArray two = line;
    two[0] = vb::Variant(QStringLiteral("2"));
    // Only the date of the earlier recording is blanked; its yield, 30.0, is still in the next
    // field. The missing date alone empties the shown value and puts 0 in the sort column.
    two[4] = vb::Variant(QString());
    behind->SetItem(vb::Variant(std::int32_t(2)), vb::Variant(two));
    format(QStringLiteral("MMPDRILLDOWN"));
    QCoreApplication::processEvents();
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(column("LastValue"), (QStringList{"30.0", ""}));
    EXPECT_EQ(column("LastValueSort"), (QStringList{"30.0", "0"}));
}

TEST_F(MilkProduction, PeriodDrillDownListsTheRecordingsOfThePeriod)
{
    kind = QStringLiteral("Q");
    period = 1;
    // Here the rows come straight from the milk records of period 1, not from the points behind a
    // scatter chart.
    format(QStringLiteral("MMPDRILLDOWN"));
    EXPECT_EQ(screen.msgReport->FixedRows(), 1);
    EXPECT_EQ(column("Code"), (QStringList{"101", "102", "103"}));
    EXPECT_EQ(column("RecordingDate"), QStringList(3, QStringLiteral("05/01/24")));
    EXPECT_EQ(column("Fat"), (QStringList{"4.1", "3.9", "2.2"}));
    const QStringList total = reports.m_strTotalLine.split(QLatin1Char('\t'));
    // One piece for each of the 15 columns, so that the total lines up with the grid.
    ASSERT_EQ(total.size(), 15);
    EXPECT_EQ(total[0], "");
    EXPECT_EQ(total[14], "Total of 3 Animals");
    EXPECT_EQ(events->wrapper.links, "1,2,3,4,7,8");
    EXPECT_EQ(events->wrapper.sortColumn, "3");
    EXPECT_TRUE(screen.msgReport->Visible());
    EXPECT_FALSE(screen.graReport->Visible());

    // Lower case never matches; nothing qualifying gives 0 animals.
    kind = QStringLiteral("q");
    format(QStringLiteral("MMPDRILLDOWN"));
    EXPECT_EQ(reports.m_strTotalLine.split(QLatin1Char('\t')).at(1), "Total of 0 Animals");
    // An animal without details stops the list; the window comes back.
    kind = QStringLiteral("Q");
    // Cow 1 can still be listed, so the error comes in the middle of the fill, when the window is
    // locked and the grid's redraw is off. Both have to be restored on the way out.
    animals->Remove(vb::Variant(std::int32_t(2)));
    EXPECT_THROW(format(QStringLiteral("MMPDRILLDOWN")), vb::Error);
    EXPECT_EQ(events->depth, 0);
    EXPECT_TRUE(screen.msgReport->Redraw());
}

} // namespace

} // namespace CReports_MilkProduction_tests
