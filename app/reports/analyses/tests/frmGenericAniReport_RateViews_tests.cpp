// The cell-count and pregnancy-rate analyses on the report screen, drawn from
// data laid in by hand: the cell-count chart's months and axes (a monthly
// spike left above the axis), and the pregnancy-rate charts, their "Report"
// choice, the services behind a point, the CuSum's date label and the
// service-interval bands.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/tests/RealInput.h"
#include "app/ui/ulvCombo.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"

namespace {

using xavtest::ReportScreenFixture;

std::vector<std::string> chartRows(const chart::MSChart& c)
{
    std::vector<std::string> out;
    const chart::ChartGrid grid = c.ChartData();
    for (std::size_t r = 1; r < grid.size(); ++r) {
        QStringList cells{vb::NzStr(grid[r][0])};
        for (std::size_t s = 1; s < grid[r].size(); ++s)
            // The chart's tidying blanks zeros or fills blanks by series type: both read 0.
            cells << (grid[r][s].IsEmpty() ? QStringLiteral("0") : QString::number(vb::CDbl(grid[r][s]), 'g', 4));
        out.push_back(cells.join(u'|').toStdString());
    }
    return out;
}

// A month table of 18 rows (index 0 unused), cells from column 1; rows
// before firstLabelled have no data.
vb::Variant monthTable(int firstLabelled, const std::function<vb::VariantArray(int)>& row)
{
    vb::VariantArray rows(19);
    for (int i = 1; i <= 18; ++i) {
        vb::VariantArray cells = i < firstLabelled ? vb::VariantArray(7) : row(i);
        if (i >= firstLabelled) cells[1] = vb::Variant(QStringLiteral("%1-Jan-23").arg(i, 2, 10, QLatin1Char('0')));
        rows[std::size_t(i)] = vb::Variant(std::move(cells));
    }
    return vb::Variant(std::move(rows));
}

class RateViews : public ReportScreenFixture {
protected:
    void SetUp() override
    {
        ReportScreenFixture::SetUp();
        form->resize(1280, 1024);
        for (const char* key : {"LNIR", "CONCEPTION", "FTPRDRILLDOWN"})
            form->tabRptView->Add(0, QString::fromLatin1(key), QString::fromLatin1(key));
    }
    // The view's tab selected, as the user would see the view.
    void showTab(const char* key)
    {
        form->tabRptView->SelectedItem(form->tabRptView->Item(QString::fromLatin1(key)));
        form->Show(forms::vbModeless);
    }
    double yMax(int axis = chart::VtChAxisIdY) const
    {
        return form->graReport->Plot().Axis(axis).ValueScale().Maximum();
    }
    long yDivisions(int axis = chart::VtChAxisIdY) const
    {
        return form->graReport->Plot().Axis(axis).ValueScale().MajorDivision();
    }
};

TEST_F(RateViews, CellCountChartStartsAtTheFirstLabelledMonthWithRoundAxes)
{
    Code(QStringLiteral("HPSCC"));
    // New infection rate 37.2 every month, the rolling rate 5, 3 new infections.
    form->m_varAnalysisCells = monthTable(2, [](int) {
        return vb::VariantArray{vb::Variant(), vb::Variant(), vb::Variant(QStringLiteral("37.20")),
                                vb::Variant(QStringLiteral("5.00")), vb::Variant(3), vb::Variant(5), vb::Variant()};
    });
    form->FormatSCCAnalysis(QStringLiteral("LNIR"), true);
    const auto rows = chartRows(*form->graReport);
    ASSERT_EQ(rows.size(), 17u);   // months 17 to 1
    EXPECT_EQ(rows.front().substr(0, 9), "02-Jan-23");
    EXPECT_EQ(yMax(), 40);         // 37.2 becomes 38, then 40 in fives
    EXPECT_EQ(yDivisions(), 8);
    EXPECT_EQ(yMax(chart::VtChAxisIdY2), 3);
    EXPECT_EQ(yDivisions(chart::VtChAxisIdY2), 3);
    EXPECT_EQ(rows.front(), "02-Jan-23|37.2|5|40|5");   // 3 counts drawn at 40 on the rate axis
    showTab("LNIR");
    form->FormatSCCAnalysis(QStringLiteral("LNIR"), true);
    xavtest::KeepScreenPicture(*form, QStringLiteral("cell_count_new_infection.png"));

    // One month far above the others does not set the axis: it only raises
    // the maximum by a tenth of itself.
    form->m_varAnalysisCells = monthTable(1, [](int i) {
        return vb::VariantArray{vb::Variant(), vb::Variant(), vb::Variant(i == 9 ? 100.0 : 10.0), vb::Variant(5.0),
                                vb::Variant(0), vb::Variant(5), vb::Variant()};
    });
    form->FormatSCCAnalysis(QStringLiteral("LNIR"), true);
    EXPECT_EQ(chartRows(*form->graReport).size(), 18u);
    EXPECT_EQ(yMax(), 11);
    EXPECT_EQ(yDivisions(), 11);
    // No count above 0: the counts stay unscaled.
    EXPECT_EQ(chartRows(*form->graReport).front(), "01-Jan-23|10|5|0|5");
}

class PregnancyRateScreen : public RateViews {
protected:
    void SetUp() override
    {
        RateViews::SetUp();
        Code(QStringLiteral("FTPR"));
        form->dtpEvent1->Value(vb::Variant(vb::DateSerial(2023, 1, 1)));
        form->ulvcboPMBCriteria1->EXTRA_FIRST_ITEM(QStringLiteral("ALL"));
        form->cboPMBCriteria1->AddItem(QStringLiteral("First Serves"));
        form->cboPMBCriteria1->AddItem(QStringLiteral("Return Serves"));
        form->cboPMBCriteria1->ListIndex(0);
        using namespace jet::ado;
        // Services of January (month 24) and March (month 22): animal, in
        // calf, service number, month.
        std::vector<std::vector<vb::Variant>> rows;
        const struct {
            int lsid;
            bool inCalf;
            int serves, month;
        } services[] = {{1, true, 1, 24}, {2, false, 1, 24}, {3, false, 2, 24}, {3, true, 3, 22}, {4, true, 1, 22},
                        {4, true, 1, 22}};
        for (const auto& s : services)
            rows.push_back({vb::Variant(s.lsid), vb::Variant(QStringLiteral("R")), vb::Variant(s.inCalf),
                            vb::Variant(s.serves), vb::Variant(s.month),
                            vb::Variant(vb::DateSerial(2023, 25 - s.month, 10)),
                            vb::Variant(std::int32_t(vb::DateSerial(2023, 25 - s.month, 10).serial)), vb::Variant(2),
                            vb::Variant(QStringLiteral("S")), vb::Variant(2), vb::Variant(20)});
        form->m_Reports->m_rsADORptData = Recordset::FromRows({{QStringLiteral("LSIDNo"), adBigInt},
                                                               {QStringLiteral("RecordType"), adVarWChar, 5},
                                                               {QStringLiteral("InCalf"), adBoolean},
                                                               {QStringLiteral("NoServes"), adBigInt},
                                                               {QStringLiteral("EventMonth"), adBigInt},
                                                               {QStringLiteral("EventDate"), adDate},
                                                               {QStringLiteral("EventDateSort"), adBigInt},
                                                               {QStringLiteral("LactNoAtCalving"), adBigInt},
                                                               {QStringLiteral("EventType"), adVarWChar, 2},
                                                               {QStringLiteral("BullSrvNo"), adBigInt},
                                                               {QStringLiteral("DaysPrevBullSrvCalve"), adBigInt}},
                                                              std::move(rows));
    }
    std::vector<QString> legends() const
    {
        std::vector<QString> out;
        auto& series = form->graReport->Plot().SeriesCollection();
        for (int s = 1; s <= series.Count(); ++s) out.push_back(series.Item(s).LegendText());
        return out;
    }
};

TEST_F(PregnancyRateScreen, RatesChartFollowsTheReportChoice)
{
    form->FormatConceptionAnalysis(QStringLiteral("CONCEPTION"), true, false);
    auto rows = chartRows(*form->graReport);
    ASSERT_EQ(rows.size(), 24u);
    // January: 2 negative, 1 positive; March: 3 positive.  The rolling rate
    // of March (4 of 6, 67) stands in January and February too; April's is
    // 100.  Count axis 3, rate axis 100: the rates drawn at 3 / 100 of themselves.
    EXPECT_EQ(rows[0], "Jan-23|2|1|2.01");
    EXPECT_EQ(rows[2], "Mar-23|0|3|2.01");
    EXPECT_EQ(rows[3], "Apr-23|0|0|3");
    EXPECT_EQ(rows[5], "Jun-23|0|0|0");
    EXPECT_EQ(yMax(), 3);
    EXPECT_EQ(yDivisions(), 3);
    EXPECT_EQ(yMax(chart::VtChAxisIdY2), 100);
    EXPECT_EQ(yDivisions(chart::VtChAxisIdY2), 20);
    EXPECT_EQ(legends()[0], QStringLiteral("No. All Services PD-ve"));
    showTab("CONCEPTION");
    form->FormatConceptionAnalysis(QStringLiteral("CONCEPTION"), true, false);
    xavtest::KeepScreenPicture(*form, QStringLiteral("pregnancy_rates.png"));

    // The same choice again draws nothing; another choice draws even on the same tab.
    form->graReport->TitleText(QStringLiteral("kept"));
    form->FormatConceptionAnalysis(QStringLiteral("CONCEPTION"), true, true);
    EXPECT_EQ(form->graReport->TitleText(), QStringLiteral("kept"));
    form->cboPMBCriteria1->ListIndex(2);
    form->FormatConceptionAnalysis(QStringLiteral("CONCEPTION"), true, true);
    EXPECT_EQ(legends()[1], QStringLiteral("No. Return Services PD+ve"));
    rows = chartRows(*form->graReport);
    EXPECT_EQ(rows[0].substr(0, 10), "Jan-23|1|0");   // only the return service
    EXPECT_EQ(rows[2].substr(0, 10), "Mar-23|0|1");
}

TEST_F(PregnancyRateScreen, SummaryDrillDownCuSumLabelAndIntervalBands)
{
    form->FormatConceptionAnalysis(QStringLiteral("RATESUMMARY"), true, false);
    const auto rows = chartRows(*form->graReport);
    EXPECT_EQ(rows[0], "Jan-23|33|50|0");    // all 1 of 3, first 1 of 2, returns 0 of 1
    EXPECT_EQ(rows[2], "Mar-23|100|100|100");

    // The positive services of March (the third point).
    form->m_strDrillDownKind = QStringLiteral("+");
    form->m_lngDrillDownPeriod = 3;
    form->FormatConceptionAnalysis(QStringLiteral("FTPRDRILLDOWN"), true, false);
    forms::FlexGrid& g = *form->msgReport;
    EXPECT_EQ(g.Rows() - g.FixedRows(), 3);
    EXPECT_EQ(g.TextMatrix(1, form->ColOf(QStringLiteral("PDResult"))), QStringLiteral("+"));
    EXPECT_EQ(g.TextMatrix(1, form->ColOf(QStringLiteral("ServeDate"))), QStringLiteral("10/03/23"));
    EXPECT_TRUE(form->m_Reports->m_strTotalLine.endsWith(QStringLiteral("Total of 2 Animals")));
    showTab("FTPRDRILLDOWN");
    form->FormatConceptionAnalysis(QStringLiteral("FTPRDRILLDOWN"), true, false);
    xavtest::KeepScreenPicture(*form, QStringLiteral("pregnancy_drilldown.png"));

    // The CuSum's label tells the served dates or their absence.
    form->chkUseDate->Value(1);
    form->dtpFrom->Value(vb::Variant(vb::DateSerial(2023, 2, 1)));
    form->dtpTo->Value(vb::Variant(vb::DateSerial(2023, 12, 31)));
    form->ArrangeConceptionCriteria(QStringLiteral("SHCUSUM"));
    EXPECT_EQ(form->PMBLabel(1)->Caption(), QStringLiteral("Served 01/02/2023 To 31/12/2023"));
    form->chkUseDate->Value(0);
    form->ArrangeConceptionCriteria(QStringLiteral("SHCUSUM"));
    EXPECT_EQ(form->PMBLabel(1)->Caption(), QStringLiteral("Unrestricted Dates"));

    // Every record is a repeat service 20 days after the one before.
    form->CountServiceIntervals();
    const vb::VariantArray& bands = form->m_arrIntervalBands.ArrayRef();
    ASSERT_EQ(bands.size(), 6u);
    EXPECT_EQ(bands[2].ArrayRef()[1].ToString(), QStringLiteral("18-24"));
    EXPECT_EQ(vb::CDbl(bands[2].ArrayRef()[2]), 100);
    EXPECT_EQ(vb::CDbl(bands[1].ArrayRef()[2]), 0);
}

} // namespace
