// The report screen's callback object: charts drawn from the chart settings,
// tidied and reset, the calving monitor's chart, and chart clicks that open
// the "&Details" drill-down tab of the conception analysis and the calving
// monitor.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "app/ui/ulvGrid.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"

namespace {

using xavtest::ReportScreenFixture;

// Shortcuts to the form that the fixture holds. helper() and chart() follow the form's own
// pointers at each call instead of keeping copies, so the form must exist before either is used.
class GenericAnimalReportsHelperTest : public ReportScreenFixture {
protected:
    GenericAnimalReportsHelper& helper() { return *form->m_ReportsHelper; }
    chart::MSChart& chart() { return *form->graReport; }
    vb::DictionaryPtr settings(std::initializer_list<std::pair<const char*, vb::Variant>> entries)
    {
        auto d = std::make_shared<vb::Dictionary>();
        for (const auto& [k, v] : entries) d->SetItem(QString::fromLatin1(k), v);
        return d;
    }
    // Packs rows the way the chart settings carry them: one Variant holding an array whose
    // elements are arrays themselves. Within a row the first element is the label and the rest are
    // the values of series 1, 2, 3 and so on.
    static vb::Variant rows(std::initializer_list<vb::VariantArray> r)
    {
        vb::VariantArray out;
        for (const auto& row : r) out.emplace_back(row);
        return vb::Variant(out);
    }
    // The keys in strip order, so a comparison with an expected list checks the order of the tabs
    // as well as their presence. The tab collection counts from 1, hence the loop up to and
    // including Count().
    QStringList tabKeys() const
    {
        QStringList keys;
        for (int i = 1; i <= form->tabRptView->Count(); ++i) keys << form->tabRptView->Item(i)->Key();
        return keys;
    }
};

TEST_F(GenericAnimalReportsHelperTest, GenGraphDrawsDataLegendAndFixedScalesAndScrubKeepsNamedSeries)
{
    // The two rows mix a zero, real values, empty cells and a number given as text, so that the
    // scrub below has one of each to work on. CHARTNOSCRUBSERIES names a series by its number,
    // counted from 1 after the label.
    auto dic = settings({{"CHARTDATA", rows({{"Jan", 0.0, vb::Variant(), "12.5"}, {"Feb", 4.0, 2.0, vb::Variant()}})},
                         {"CHARTTYPE", 3},
                         {"CHARTSHOWLEGEND", true},
                         {"CHARTLEGENDTEXT1", "In Calf"},
                         {"CHARTLEGENDTEXT2", "Served"},
                         {"CHARTYAXISTITLE", "%"},
                         {"CHARTVALUESCALEAUTO", false},
                         {"CHARTVALUESCALEMAX", 35.0},
                         {"CHARTVALUESCALEMAJOR", 7},
                         {"CHARTNOSCRUBSERIES", "3"}});
    helper().Helper_GenGraph(dic);
    ASSERT_EQ(chart().RowCount(), 2);
    // Each row has four entries, but the first is the label, which leaves three series.
    ASSERT_EQ(chart().ColumnCount(), 3);
    EXPECT_EQ(chart().chartType(), chart::VtChChartType2dLine);
    EXPECT_EQ(chart().Plot().SeriesCollection().Item(1).LegendText(), "In Calf");
    EXPECT_TRUE(chart().ShowLegend());
    EXPECT_EQ(chart().Plot().Axis(chart::VtChAxisIdY).AxisTitle().Text(), "%");
    const auto& scale = chart().Plot().Axis(chart::VtChAxisIdY).ValueScale();
    EXPECT_FALSE(scale.Auto());
    EXPECT_EQ(scale.Maximum(), 35);
    EXPECT_EQ(scale.MajorDivision(), 7);
    // The text "12.5" must reach the chart as a number. Cells are addressed by row, then series,
    // both from 1, so this is January's third series.
    EXPECT_EQ(chart().cell(1, 3), 12.5);

    // A line chart's zeros go blank; series 3 is left as it is.
    helper().Helper_ScrubGraph(1);
    // Cell (1, 1) held 0 and is now blank, while (1, 2) and (2, 3) were empty in the data and must
    // stay so. The scrub is handed no settings, so the list of exempt series has to be remembered
    // from Helper_GenGraph.
    EXPECT_TRUE(chart().cellIsBlank(1, 1));
    EXPECT_TRUE(chart().cellIsBlank(1, 2));
    EXPECT_TRUE(chart().cellIsBlank(2, 3));
    // Bars: blank cells become 0.
    chart().chartType(chart::VtChChartType2dBar);
    // This works on the cells the first scrub left behind. The chart type must change before the
    // call, because it decides the direction: zeros to blanks for a line, blanks to zeros for
    // bars. Cell (2, 3) is still blank afterwards because series 3 is exempt in both directions.
    helper().Helper_ScrubGraph(0);
    EXPECT_FALSE(chart().cellIsBlank(1, 2));
    EXPECT_TRUE(chart().cellIsBlank(2, 3));
}

TEST_F(GenericAnimalReportsHelperTest, ResetChartBlanksItAndTakesClicksAgain)
{
    Code(QStringLiteral("HHA"));
    // The same mark that the performance chart carries to refuse clicks. The chart also gets one
    // row of data here, so the empty tag and the row count of 0 below can come from nothing but
    // the reset.
    chart().Tag(QStringLiteral("DISABLED"));
    chart().ChartData(chart::ChartGrid{{vb::Variant("a"), 1.0}});
    form->fraRptGridHolder->Width(9000);
    helper().Helper_ResetChart();
    EXPECT_EQ(chart().Tag(), "");
    EXPECT_EQ(chart().RowCount(), 0);
    // The chart is fitted to its holder again: 9000 less 240 gives 8760.
    EXPECT_EQ(chart().Width(), 8760);
}

TEST_F(GenericAnimalReportsHelperTest, CalvedDueChartScalesToTheBusiestMonth)
{
    // The array starts with one empty element, so that month m sits at index m and the 18 months
    // run from 1 to 18. Each month's own array also begins with an empty element, which puts the
    // label at 1 and the four counts after it.
    vb::VariantArray months(1);
    for (int m = 1; m <= 18; ++m)
        months.emplace_back(vb::VariantArray{vb::Variant(), QStringLiteral("M%1").arg(m), m == 4 ? 20 : 1, 2, 0, 0});
    vb::Variant detail(months);
    helper().Helper_SetCowsHeifersCalvedDueGraph(&chart(), detail);
    EXPECT_EQ(chart().RowCount(), 18);
    EXPECT_EQ(chart().Plot().SeriesCollection().Item(2).LegendText(), "Cows Due");
    // 22 + 1 rounds up to 25 in fives.
    EXPECT_EQ(chart().Plot().Axis(chart::VtChAxisIdY).ValueScale().Maximum(), 25);
    // The scale is set by the month's total, not by its largest single count: month 4 has 20 + 2 =
    // 22, the others 1 + 2 = 3. With a maximum of 25, five divisions make steps of 5.
    EXPECT_EQ(chart().Plot().Axis(chart::VtChAxisIdY).ValueScale().MajorDivision(), 5);
}

TEST_F(GenericAnimalReportsHelperTest, ConceptionDrillCodesByViewAndSeries)
{
    // The series counts from 1 and is the same number that ChartPointClicked takes first, so the
    // clicks on series 2 of "100D" in the tests below belong to code "R". An empty code is a
    // proper answer for some pairs, not a failure.
    struct Case { const char* view; long series; const char* code; };
    for (const Case& c : {Case{"EFFICIENCY", 1, "E"}, Case{"EFFICIENCY", 3, "P"}, Case{"EFFICIENCY", 4, ""},
                          Case{"100D", 1, ""}, Case{"100D", 2, "R"}, Case{"100D", 3, "C"},
                          Case{"CONCEPTION", 1, "-"}, Case{"CONCEPTION", 2, "+"}, Case{"REPRO", 1, ""},
                          Case{"PERFORM", 1, ""}})
        EXPECT_EQ(GenericAnimalReportsHelper::ConceptionDrillCode(QString::fromLatin1(c.view), c.series),
                  QString::fromLatin1(c.code))
            << c.view << c.series;
}

TEST_F(GenericAnimalReportsHelperTest, ClickOnAnInCalfBarOpensTheDetailsTabListingItsCows)
{
    Code(QStringLiteral("FTCO"));
    // The tabs depend on the report code, so Code() has to come first.
    form->BuildReportTabs();
    EXPECT_EQ(tabKeys(), (QStringList{"CRITERIA", "EFFICIENCY", "PERFORM", "100D", "REPRO"}));
    // One lactation: calved 100 days before the end of February 2021 and
    // in calf on day 60.
    const long febEnd = static_cast<long>(vb::DateSerial(2021, 2, 28).serial);
    auto rs = std::make_shared<jet::ado::Recordset>();
    for (const char* f : {"LSIDNo", "CalvedDateLong", "LactationEndLong", "OnFarmLong", "OffFarmLong", "CullLong",
                          "PregnantLong", "PregnantAPDLong", "PregnantNAPDLong", "NoServes", "LactNo"})
        rs->Fields().Append(QString::fromLatin1(f), jet::ado::adInteger);
    rs->Open();
    rs->AddNew();
    // Every column gets a 0 first, so dates this cow does not have are 0 rather than null. The
    // lines after it overwrite just the columns that matter.
    for (const char* f : {"LSIDNo", "CalvedDateLong", "LactationEndLong", "OnFarmLong", "OffFarmLong", "CullLong",
                          "PregnantLong", "PregnantAPDLong", "PregnantNAPDLong", "NoServes", "LactNo"})
        rs->Fields(QString::fromLatin1(f)) = 0;
    rs->Fields("LSIDNo") = 5;
    rs->Fields("CalvedDateLong") = static_cast<int>(febEnd - 100);
    // Calving at 100 days and pregnancy at 41 days before the month's end lie 59 days apart. The
    // list is expected to say 60, as the day of calving counts as day 1.
    rs->Fields("PregnantLong") = static_cast<int>(febEnd - 41);
    rs->Fields("NoServes") = 2;
    rs->Fields("LactNo") = 3;
    rs->Update();
    form->m_Reports->m_rsADORptData1 = rs;
    form->m_dicReportData = std::make_shared<vb::Dictionary>();
    // The animal's details are found by the same number as LSIDNo in the recordset. Position 1 is
    // the name and 2 its sort key, position 3 is the code and 4 its sort key, padded with zeros.
    form->m_dicReportData->SetItem(5, vb::Variant(vb::VariantArray{0, "Meg", "MEG", "5", "000005", "C", "HO", 0}));
    // No report run has filled the recordset, so the flag that marks the conception data as
    // present is set by hand.
    helper().m_blnConceptionData = true;
    form->cmdPMBToggle->Caption(QStringLiteral("Empty"));   // in-calf rates shown
    // The selected tab decides which view a click is read against, so it must be chosen before
    // ChartPointClicked.
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("100D")));
    // The working date is 20 March 2021: the last month is February.
    helper().ChartPointClicked(2, 24);
    EXPECT_EQ(tabKeys().last(), "FTCODRILLDOWN");
    EXPECT_EQ(form->tabRptView->Item(QStringLiteral("FTCODRILLDOWN"))->Caption(), "&Details");
    EXPECT_EQ(form->tabRptView->SelectedItem()->Key(), "FTCODRILLDOWN");
    forms::FlexGrid& grid = *form->msgReport;
    // This one must stop the test on failure: row 0 holds the headings, and the checks below read
    // row 1.
    ASSERT_GE(grid.Rows(), 2);
    EXPECT_EQ(grid.TextMatrix(1, form->ColOf(QStringLiteral("Name"))), "Meg");
    EXPECT_EQ(grid.TextMatrix(1, form->ColOf(QStringLiteral("LSID"))), "5");
    EXPECT_EQ(grid.TextMatrix(1, form->ColOf(QStringLiteral("DaysToServe"))), "60");
    EXPECT_TRUE(form->m_Reports->m_strTotalLine.contains(QStringLiteral("Total of 1 Animal")));
    // The drill-down tab stands alone and "&Return" leads back to the rates.
    EXPECT_EQ(tabKeys(), (QStringList{"FTCODRILLDOWN"}));
    EXPECT_EQ(form->cmdAbandon->Caption(), "&Return");
    // False is the expected result even though the return does take place: the tabs, the selection
    // and the button's caption are all back afterwards.
    EXPECT_FALSE(form->ReturnFromDrillDown());
    EXPECT_EQ(tabKeys(), (QStringList{"CRITERIA", "EFFICIENCY", "PERFORM", "100D", "REPRO"}));
    EXPECT_EQ(form->tabRptView->SelectedItem()->Key(), "100D");
    EXPECT_EQ(form->cmdAbandon->Caption(), "&Exit");

    // The performance chart opens nothing.
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("PERFORM")));
    EXPECT_EQ(chart().Tag(), "DISABLED");
    // The earlier click left its kind here. Without clearing it, the check below could not tell a
    // leftover from something this click had set.
    form->m_strDrillDownKind.clear();
    helper().ChartPointClicked(1, 10);
    EXPECT_EQ(form->m_strDrillDownKind, "");
}

// The cows behind a bar are listed by their codes, and the list's headings
// sort by the columns' sort keys: the report's sort settings reach the grid.
TEST_F(GenericAnimalReportsHelperTest, TheCowsBehindABarAreListedByCodeAndSortByTheirKeys)
{
    Code(QStringLiteral("FTCO"));
    form->BuildReportTabs();
    const long febEnd = static_cast<long>(vb::DateSerial(2021, 2, 28).serial);
    auto rs = std::make_shared<jet::ado::Recordset>();
    // One list serves both for creating the columns and for zeroing them in each row, so the two
    // cannot drift apart.
    const char* const fields[] = {"LSIDNo", "CalvedDateLong", "LactationEndLong", "OnFarmLong", "OffFarmLong",
                                  "CullLong", "PregnantLong", "PregnantAPDLong", "PregnantNAPDLong", "NoServes",
                                  "LactNo"};
    for (const char* f : fields) rs->Fields().Append(QString::fromLatin1(f), jet::ado::adInteger);
    rs->Open();
    // Read in the order 5, 6, 7; their codes sort 7, 6, 5 ("10" after "9"
    // by its key), their names 6, 5, 7.
    for (int id : {5, 6, 7}) {
        rs->AddNew();
        for (const char* f : fields) rs->Fields(QString::fromLatin1(f)) = 0;
        rs->Fields("LSIDNo") = id;
        // All three cows get the same figures, so they fall behind the same bar and their order in
        // the list can come from nothing but their details.
        rs->Fields("CalvedDateLong") = static_cast<int>(febEnd - 100);
        rs->Fields("PregnantLong") = static_cast<int>(febEnd - 41);
        rs->Fields("NoServes") = 2;
        rs->Fields("LactNo") = 3;
        rs->Update();
    }
    form->m_Reports->m_rsADORptData1 = rs;
    form->m_dicReportData = std::make_shared<vb::Dictionary>();
    // The codes are chosen so that the sort key matters. Compared as plain text they would run
    // "10", "2", "9" and list cows 5, 7, 6; by the padded keys they run 2, 9, 10 and list 7, 6, 5.
    form->m_dicReportData->SetItem(5, vb::Variant(vb::VariantArray{0, "Meg", "MEG", "10", "000010", "C", "HO", 0}));
    form->m_dicReportData->SetItem(6, vb::Variant(vb::VariantArray{0, "Ada", "ADA", "9", "000009", "C", "HO", 0}));
    form->m_dicReportData->SetItem(7, vb::Variant(vb::VariantArray{0, "Zoe", "ZOE", "2", "000002", "C", "HO", 0}));
    helper().m_blnConceptionData = true;
    form->cmdPMBToggle->Caption(QStringLiteral("Empty"));
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("100D")));
    helper().ChartPointClicked(2, 24);
    ASSERT_EQ(form->tabRptView->SelectedItem()->Key(), "FTCODRILLDOWN");
    forms::FlexGrid& grid = *form->msgReport;
    // Reads the ids from top to bottom afresh at each call, since sorting rearranges the grid's
    // rows. It starts below the fixed rows and passes over total rows and rows without an id.
    auto ids = [&] {
        QStringList out;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
            if (!grid.TextMatrix(r, form->ColOf(QStringLiteral("Name"))).startsWith(QLatin1String("Total")) &&
                !grid.TextMatrix(r, form->ColOf(QStringLiteral("LSID"))).isEmpty())
                out << grid.TextMatrix(r, form->ColOf(QStringLiteral("LSID")));
        return out;
    };
    EXPECT_EQ(ids(), (QStringList{"7", "6", "5"})) << "listed by code";
    // SortColumn() gives text with parts separated by commas. The first part is the index of the
    // leading sort column, which must be "Code" before any heading is clicked.
    EXPECT_EQ(form->ulvmsgReport->SortColumn().section(QLatin1Char(','), 0, 0),
              QString::number(form->ColOf(QStringLiteral("Code"))));
    // A click on the "Name" heading sorts by the name's key.
    form->ulvmsgReport->CellClicked(form->ulvmsgReport->SortRow(), form->ColOf(QStringLiteral("Name")));
    EXPECT_EQ(ids(), (QStringList{"6", "5", "7"})) << "sorted by name";
}

TEST_F(GenericAnimalReportsHelperTest, CalvingPatternClickNamesTheSeriesKind)
{
    Code(QStringLiteral("CALM"));
    form->BuildReportTabs();
    EXPECT_EQ(tabKeys(), (QStringList{"CRITERIA", "CALMDETAIL", "CALVPATTERN", "DUEDETAIL"}));
    form->m_Reports->m_blnSetUpScreen = true;   // no run for the tab change
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("CALVPATTERN")));
    // The flag is held just for the tab change and put back before the click, so that the click is
    // handled as on a screen in normal use.
    form->m_Reports->m_blnSetUpScreen = false;
    helper().m_blnCalvingData = true;
    helper().ChartPointClicked(2, 13);
    EXPECT_EQ(form->m_strDrillDownKind, "CD");
    // The point goes through unchanged as the period, 13, and the series is kept in
    // m_lngParameter1. This differs from the herd health months, where the point is turned into a
    // count of months back.
    EXPECT_EQ(form->m_lngDrillDownPeriod, 13);
    EXPECT_EQ(form->m_lngParameter1, 2);
    EXPECT_EQ(tabKeys().last(), "CALMDRILLDOWN");
}

TEST_F(GenericAnimalReportsHelperTest, HerdHealthChartPointsNameTheirEvents)
{
    auto quarters = std::make_shared<vb::Dictionary>();
    // Just point 3 has a name. Point 4 is therefore the case of a missing entry: the call still
    // succeeds and gives an empty label.
    quarters->SetItem(3, QStringLiteral("Q1-24"));
    struct Case {
        const char* view;
        long series, point, monthLayout, start1, start2;
        const char* kind;
        // For "24MONTH" this counts months back from the latest. In the comparison, point 1 is 11
        // months back and a start1 of 1 adds 12, giving 23; series 2 adds 12 as well. In the
        // linear layout, point 1 is 23 back and a start1 of 2 adds 24, giving 47. "CLLACT" gives
        // the point less 1, while "QUARTERLY" and "INCIDENTS" give the point itself.
        long period;
        const char* label;
    } cases[] = {
        // Comparison: the last bar is the latest month, series 2 a year earlier.
        {"24MONTH", 1, 12, 1, 0, 0, "M", 0, ""},
        {"24MONTH", 2, 12, 1, 0, 0, "M", 12, ""},
        {"24MONTH", 1, 1, 1, 1, 0, "M", 23, ""},
        // Linear: 24 bars, the last the latest month.
        {"24MONTH", 1, 24, 2, 0, 0, "M", 0, ""},
        {"24MONTH", 1, 1, 2, 2, 0, "M", 47, ""},
        {"QUARTERLY", 1, 3, 0, 0, 0, "Q", 3, "Q1-24"},
        {"QUARTERLY", 1, 4, 0, 0, 0, "Q", 4, ""},
        {"30MONTH", 1, 1, 0, 0, 1, "B", 12, ""},
        {"CLLACT", 1, 1, 0, 0, 0, "TL", 0, ""},
        {"CLLACT", 2, 5, 0, 0, 0, "PL", 4, ""},
        {"INCIDENTS", 1, 2, 0, 0, 0, "I", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.view) + " " + std::to_string(c.series) + "/" + std::to_string(c.point));
        QString kind, label;
        // Starts at a value that no case expects, so a period the call failed to set shows up as a
        // mismatch.
        long period = -1;
        // A refusal leaves nothing worth comparing, so it ends the whole test, and the trace above
        // names the case that caused it.
        ASSERT_TRUE(GenericAnimalReportsHelper::HerdHealthDrillDown(QString::fromLatin1(c.view), c.series, c.point,
                                                                    c.monthLayout, c.start1, c.start2, quarters,
                                                                    kind, period, label));
        EXPECT_EQ(kind, QString::fromLatin1(c.kind));
        EXPECT_EQ(period, c.period);
        EXPECT_EQ(label, QString::fromLatin1(c.label));
    }
    QString kind, label;
    long period = 0;
    EXPECT_FALSE(GenericAnimalReportsHelper::HerdHealthDrillDown(QStringLiteral("CRITERIA"), 1, 1, 1, 0, 0, quarters,
                                                                 kind, period, label));
    // Points count from 1, so point 0 is refused even for a view that has a chart. "CRITERIA"
    // above is refused although its series and point are in range.
    EXPECT_FALSE(GenericAnimalReportsHelper::HerdHealthDrillDown(QStringLiteral("INCIDENTS"), 1, 0, 1, 0, 0, quarters,
                                                                 kind, period, label));
}

TEST_F(GenericAnimalReportsHelperTest, HerdHealthBarClickListsItsEventsAndFetchesTreatmentsTickedAfterTheRun)
{
    Code(QStringLiteral("HHA"));
    form->BuildReportTabs();
    EXPECT_EQ(tabKeys(), (QStringList{"CRITERIA", "INCIDENTS", "24MONTH", "QUARTERLY", "CLLACT", "30MONTH"}));
    EXPECT_EQ(form->tabRptView->Item(QStringLiteral("CLLACT"))->Caption(), "Lactation Analysis");
    form->m_Reports->m_blnSetUpScreen = true;   // no run for the tab change
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("24MONTH")));
    form->m_Reports->m_blnSetUpScreen = false;
    // A run found one case of cow 7 in the latest month.
    auto events = std::make_shared<jet::ado::Recordset>();
    for (const char* f : {"LSIDNo", "EventDateSort", "EventMonth", "Incidences", "ThisLactMonth", "LastLactMonth",
                          "BirthMonth", "LactNo", "DaysCalvedSort", "AgeDays", "AgeMonths", "UseID", "UseDSID",
                          "UseDSLoc"})
        events->Fields().Append(QString::fromLatin1(f), jet::ado::adInteger);
    events->Fields().Append(QStringLiteral("NewIncidence"), jet::ado::adBoolean);
    events->Fields().Append(QStringLiteral("Score"), jet::ado::adDouble);
    events->Fields().Append(QStringLiteral("CostSort"), jet::ado::adCurrency);
    // These columns may be null, and the single event below fills just EventDate among them, so
    // the listing has to cope with the rest being unset.
    for (const char* f : {"EventDate", "Quarter", "Season", "Quarters", "SeverityLesion", "DayOfWeek",
                          "DayOfWeekSort", "LCDate", "Operator", "QuarterText", "DaysCalved", "Cost", "Comment",
                          "LastCalved", "PrevCalved"})
        events->Fields().Append(QString::fromLatin1(f), jet::ado::adVarWChar, 20, jet::ado::adFldIsNullable);
    events->Open();
    events->AddNew();
    events->Fields("LSIDNo") = 7;
    events->Fields("EventDate") = QStringLiteral("02/03/21");
    events->Fields("EventDateSort") = static_cast<int>(vb::DateSerial(2021, 3, 2).serial);
    // Month 0 is the latest month. It must agree with the period that the click on point 12 of
    // series 1 works out, or the event would not be listed.
    events->Fields("EventMonth") = 0;
    events->Fields("NewIncidence") = true;
    events->Update();
    form->m_Reports->m_rsADORptData = events;
    form->m_dicReportData = std::make_shared<vb::Dictionary>();
    form->m_dicReportData->SetItem(
        7, vb::Variant(vb::VariantArray{0, "Daisy", "DAISY", "7", "000007", "F", "HO", "C", "01/01/17", 0}));
    helper().m_blnHerdHealthData = true;
    // The flag and the missing second recordset together describe a run made without treatments.
    // The box is ticked after that, so the click itself has to notice the difference.
    helper().m_blnHerdHealthTreatments = false;
    form->m_Reports->m_rsRptData2.reset();
    form->chkEvent1->Value(1);   // "Report Treatments", ticked after the run

    helper().ChartPointClicked(1, 12);   // the latest month of the comparison
    EXPECT_EQ(form->m_strDrillDownKind, "M");
    EXPECT_EQ(form->m_lngDrillDownPeriod, 0);
    EXPECT_EQ(tabKeys().last(), "DETAILS");
    EXPECT_EQ(form->tabRptView->SelectedItem()->Key(), "DETAILS");
    EXPECT_TRUE(helper().m_blnHerdHealthTreatments);
    // The click fetched the treatments and recorded it in the flag. The check is for the
    // recordset's presence, not for rows in it.
    EXPECT_TRUE(form->m_Reports->m_rsRptData2);
    // The total counts animals, new incidences and occurrences separately. The one event has
    // NewIncidence set, so all three come to 1.
    EXPECT_EQ(form->m_Reports->m_strTotalLine, "Total of 1 animal with 1 incidence (1 occurance)");
    forms::FlexGrid& grid = *form->msgReport;
    EXPECT_EQ(grid.TextMatrix(1, form->ColOf(QStringLiteral("XLSName"))), "Daisy");
    EXPECT_EQ(grid.TextMatrix(1, form->ColOf(QStringLiteral("EventDate"))), "02/03/21");
}

} // namespace
