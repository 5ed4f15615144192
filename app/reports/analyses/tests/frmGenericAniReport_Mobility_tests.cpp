// The mobility analysis on the report screen, run on four cows scored on five
// occasions: the data-integrity and rate charts over the occasions, the herd
// overview of the latest two occasions, the cows behind a chart point, and a
// cow's score chart opened from the overview by a right double-click.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/Globals.h"
#include "app/reports/output/designers/rptGraph.h"
#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Label.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"

namespace {

using xavtest::ReportScreenFixture;

class MobilityScreen : public ReportScreenFixture {
protected:
    void SetUp() override
    {
        ReportScreenFixture::SetUp();
        const vb::Date today = vb::DateSerial(2024, 7, 31);
        HerdFixture::SetFixtureGlobals(today);
        // Cow 1: lame, chronic, cured, sound, newly lame, with two lameness
        // cases; cow 2 sound but missed on 1 April; cow 3 lame throughout;
        // cow 4 never scored and sold in May.
        BuildScenarioHerd("2023-01-10 purchase UK700001 sex=C dob=2020-03-01 mgt=1\n"
                          "2023-01-10 purchase UK700002 sex=C dob=2020-03-02 mgt=2\n"
                          "2023-01-10 purchase UK700003 sex=C dob=2020-03-03 mgt=3\n"
                          "2023-01-10 purchase UK700004 sex=C dob=2020-03-04 mgt=4\n"
                          "2023-02-01 lameness UK700001 lesion=SU\n"
                          "2024-01-01 calving UK700001 calf=UK800001 sex=H\n"
                          "2024-01-01 calving UK700002 calf=UK800002 sex=H\n"
                          "2024-01-01 calving UK700003 calf=UK800003 sex=H\n"
                          "2024-01-01 calving UK700004 calf=UK800004 sex=H\n"
                          "2024-02-01 score UK700001 value=3 kind=\"Mobility Score\"\n"
                          "2024-02-01 score UK700002 value=0 kind=\"Mobility Score\"\n"
                          "2024-02-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                          "2024-03-01 score UK700001 value=3 kind=\"Mobility Score\"\n"
                          "2024-03-01 score UK700002 value=0 kind=\"Mobility Score\"\n"
                          "2024-03-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                          "2024-03-15 lameness UK700001 lesion=DD\n"
                          "2024-04-01 score UK700001 value=0 kind=\"Mobility Score\"\n"
                          "2024-04-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                          "2024-05-01 score UK700001 value=1 kind=\"Mobility Score\"\n"
                          "2024-05-01 score UK700002 value=1 kind=\"Mobility Score\"\n"
                          "2024-05-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                          "2024-06-01 score UK700001 value=3 kind=\"Mobility Score\"\n"
                          "2024-06-01 score UK700002 value=0 kind=\"Mobility Score\"\n"
                          "2024-06-01 score UK700003 value=2 kind=\"Mobility Score\"\n"
                          "2024-05-15 sale UK700004\n",
                          today);
        xavora::g_dbDataSet->Execute(QStringLiteral("UPDATE Deadstock SET DSFixed = '1' WHERE DSDesc = 'Mobility Score'"));
    }
    // The screen set up for the report as its entry sets it up (on the herd
    // as it then is), its criteria filled as the user finds them.
    void setUpScreen()
    {
        const vb::Variant day(xavora::g->g_dtmToday);
        form->frmGenericAniReportSetUpParams(QStringLiteral("MOLA"), QStringLiteral("B"), day, day, QString(), vb::Variant(),
                                             305, 600, QString(), 0, QString(), false, false, QString(), QString(),
                                             QString(), QString(), QString(), QString());
        form->resize(1280, 1024);
        for (const char* key : {"DATAINTEGRITY", "MOBOVERVIEW", "NEWLAME", "LAMERATES", "CURERATES", "MOLADRILLDOWN"})
            if (!hasTab(QString::fromLatin1(key))) form->tabRptView->Add(0, QString::fromLatin1(key), QString::fromLatin1(key));
    }
    bool hasTab(const QString& key) const
    {
        for (int i = 1; i <= form->tabRptView->Count(); ++i)
            if (form->tabRptView->Item(i)->Key() == key) return true;
        return false;
    }
    // The run of the report for the cows of the herd.
    void run()
    {
        clsAniSelectSQL sel;
        sel.SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASETESTPC");
        sel.Selection->LSIDType = QStringLiteral("B1");
        sel.Selection->RealSex = QStringLiteral("F");
        sel.Selection->LactRange(QStringLiteral(">=1"));   // the cows, as the screen's criteria ask
        form->LoadMobilityAnalysis(sel);
    }
    // A chart's rows: label, then the values of each series.
    static std::vector<std::string> rows(const chart::ChartModel& c)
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
    std::int32_t lsid(const char* tag)
    {
        auto rs = xavora::g_dbDataSet->OpenRecordset(
            QStringLiteral("SELECT LSIDNo FROM Livestock WHERE LSEarTag = '%1'").arg(QLatin1String(tag)));
        return vb::CLng((*rs)(QStringLiteral("LSIDNo")));
    }
    std::vector<std::string> listed(const char* column)
    {
        std::vector<std::string> out;
        forms::FlexGrid& g = *form->msgReport;
        const long c = form->ColOf(QString::fromLatin1(column));
        // The data rows (the screen puts its total lines below them).
        for (long r = g.FixedRows(); r < g.Rows(); ++r)
            if (g.RowData(r) == 0) out.push_back(g.TextMatrix(r, c).toStdString());
        return out;
    }
};

TEST_F(MobilityScreen, IntegrityAndRateChartsOverTheOccasions)
{
    setUpScreen();
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("DATAINTEGRITY")));
    run();
    chart::MSChart& c = *form->graReport;
    EXPECT_TRUE(c.Visible());
    EXPECT_TRUE(c.Stacking());
    // Oldest left; on 1 April two of four cows were missed; cow 4 had left by June.
    EXPECT_EQ(rows(c), (std::vector<std::string>{"01 Feb 24|75|25", "01 Mar 24|75|25", "01 Apr 24|50|50",
                                                  "01 May 24|75|25", "01 Jun 24|100|0"}));
    EXPECT_EQ(c.Plot().Axis(chart::VtChAxisIdY).ValueScale().Maximum(), 100);
    EXPECT_EQ(c.Plot().Axis(chart::VtChAxisIdY).ValueScale().MajorDivision(), 20);
    // Five occasions: neither period button can move the window.
    EXPECT_TRUE(form->cmdGraphBack->Visible());
    EXPECT_FALSE(form->cmdGraphBack->Enabled());
    EXPECT_FALSE(form->cmdGraphForward->Enabled());
    EXPECT_EQ(form->ColOf(QStringLiteral("SubSort2")), 19);

    // All lame: 2 of the 4 present on 1 February and 1 March, the missed
    // cows among the present; rolling over the occasion and the two before
    // it; the counts (2, 2, 1, 1, 2) drawn against the rate axis (x 70 / 2).
    form->FormatMobilityAnalysis(QStringLiteral("LAMERATES"), false);
    EXPECT_EQ(rows(c), (std::vector<std::string>{"01 Feb 24|50|50|70", "01 Mar 24|50|50|70", "01 Apr 24|41.67|25|35",
                                                  "01 May 24|33.33|25|35", "01 Jun 24|36.36|66.67|70"}));
    const auto& y = c.Plot().Axis(chart::VtChAxisIdY).ValueScale();
    const auto& y2 = c.Plot().Axis(chart::VtChAxisIdY2).ValueScale();
    EXPECT_EQ(y.Maximum(), 70);
    EXPECT_EQ(y.MajorDivision(), 14);
    EXPECT_EQ(y2.Maximum(), 2);
    EXPECT_EQ(y2.MajorDivision(), 2);
    EXPECT_EQ(c.Plot().SeriesCollection().Item(1).SeriesType(), chart::VtChSeriesType2dLine);
    form->Show(forms::vbModeless);
    xavtest::KeepScreenPicture(*form, QStringLiteral("mobility_lame_rates.png"));

    // The same view again without force changes nothing.
    c.TitleText(QStringLiteral("kept"));
    form->FormatMobilityAnalysis(QStringLiteral("LAMERATES"), false);
    EXPECT_EQ(c.TitleText(), QStringLiteral("kept"));

    // Cures: cow 1 cured on 1 April, of the 2 lame on 1 March; the leftmost
    // occasion has no rate.
    form->FormatMobilityAnalysis(QStringLiteral("CURERATES"), false);
    EXPECT_EQ(rows(c), (std::vector<std::string>{"01 Feb 24|0|0|0", "01 Mar 24|0|0|0", "01 Apr 24|25|50|50",
                                                  "01 May 24|20|0|0", "01 Jun 24|25|0|0"}));
}

TEST_F(MobilityScreen, NoOccasionKnownShowsOnePositionOfZeros)
{
    xavora::g_dbDataSet->Execute(QStringLiteral("DELETE FROM Usage WHERE UseDSID IN (SELECT DSIDNo FROM Deadstock "
                                                "WHERE DSFixed = '1')"));
    setUpScreen();
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("NEWLAME")));
    run();
    EXPECT_EQ(rows(*form->graReport), (std::vector<std::string>{"????|0|0|0"}));
    EXPECT_EQ(form->graReport->Plot().Axis(chart::VtChAxisIdY).ValueScale().Maximum(), 1);
}

TEST_F(MobilityScreen, OverviewQuadrantsAndTheCowChartFromARightDoubleClick)
{
    setUpScreen();
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("MOBOVERVIEW")));
    form->Show(forms::vbModeless);
    run();
    forms::FlexGrid& g = *form->msgReport;
    ASSERT_TRUE(g.Visible());
    EXPECT_FALSE(form->graReport->Visible());
    EXPECT_EQ(g.Rows(), 37);
    // The diagram shows from its top left corner.
    EXPECT_TRUE(g.RowIsVisible(0));
    EXPECT_TRUE(g.ColIsVisible(0));
    EXPECT_EQ(g.Cols(), 34);
    // Compared on 1 May and 1 June: cow 1 newly lame, cow 2 sound, cow 3 chronic.
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("Apparent Cure (0%)"));
    EXPECT_EQ(g.TextMatrix(1, 18), QStringLiteral("Apparent Chronic (33%)"));
    EXPECT_EQ(g.TextMatrix(19, 1), QStringLiteral("Apparent Sound (33%)"));
    EXPECT_EQ(g.TextMatrix(19, 18), QStringLiteral("Apparent New Lame (50%)"));
    EXPECT_EQ(g.TextMatrix(19, 0), QStringLiteral("01/05/24"));
    EXPECT_EQ(g.TextMatrix(36, 13), QStringLiteral("This Score 01/06/24"));
    EXPECT_EQ(g.TextMatrix(2, 18), QString::number(lsid("UK700003")));
    EXPECT_EQ(g.TextMatrix(2, 19), QStringLiteral("3"));
    EXPECT_EQ(g.TextMatrix(20, 1), QString::number(lsid("UK700002")));
    EXPECT_EQ(g.TextMatrix(20, 2), QStringLiteral("2"));
    EXPECT_EQ(g.TextMatrix(20, 19), QStringLiteral("1"));
    EXPECT_EQ(g.ColWidth(18), 0);
    xavtest::KeepScreenPicture(*form, QStringLiteral("mobility_overview.png"));

    // A right-button double-click on cow 1's code (the button last released
    // over the grid was the right one): her scores in the chart preview.
    form->AttachReviewHandlers();
    forms::ScriptedDialogs dialogs;
    QString heading;
    std::vector<std::string> printed;
    dialogs.WhileModal([&](forms::Form& preview) {
        heading = preview.Caption();
        if (auto* graph = dynamic_cast<rptGraph*>(&preview)) printed = rows(graph->graOne());
        forms::Unload(preview);
    });
    ASSERT_TRUE(xavtest::ClickCell(g, 20, 19));
    form->m_intLastButton = 2;
    form->msgReport_DblClick();
    EXPECT_TRUE(heading.endsWith(QStringLiteral("Individual Cow Scores"))) << heading.toStdString();
    // Treatments stand left of the scores of their day; the newest is rightmost.
    EXPECT_EQ(rows(*form->graReport1),
              (std::vector<std::string>{"01 Feb 23 (SU)|0|0|0|0|0|2", "01 Feb 24|0|0|0|2|0|0", "01 Mar 24|0|0|0|2|0|0",
                                        "15 Mar 24 (DD)|0|0|0|0|0|2", "01 Apr 24|2|0|0|0|0|0",
                                        "01 May 24|0|1|0|0|0|0", "01 Jun 24|0|0|0|2|0|0"}));
    EXPECT_EQ(printed, rows(*form->graReport1));   // the preview prints the chart drawn
    EXPECT_FALSE(form->graReport1->Visible());
}

TEST_F(MobilityScreen, TheCowsBehindAChartPoint)
{
    setUpScreen();
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("LAMERATES")));
    run();
    // The rightmost point of the lame chart: the latest occasion.
    form->m_strDrillDownKind = QStringLiteral("L");
    form->m_lngDrillDownPeriod = 5;
    form->tabRptView->SelectedItem(form->tabRptView->Item(QStringLiteral("MOLADRILLDOWN")));
    form->FormatMobilityAnalysis(QStringLiteral("MOLADRILLDOWN"), true);
    EXPECT_EQ(listed("Code"), (std::vector<std::string>{"1", "3"}));
    EXPECT_EQ(listed("Score"), (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(listed("LastScore"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(listed("ScoreStatus"), (std::vector<std::string>{"New Lame", "Chronic Lame"}));
    EXPECT_EQ(listed("DaysInMilk"), (std::vector<std::string>{"153", "153"}));
    EXPECT_EQ(form->msgReport->TextMatrix(0, form->ColOf(QStringLiteral("Score"))), QStringLiteral("This Score"));
    const QStringList total = form->m_Reports->m_strTotalLine.split(u'\t');
    ASSERT_EQ(total.size(), 20);
    EXPECT_EQ(total[0], QString());
    EXPECT_EQ(total[1], QStringLiteral("Total of 2 Animals"));

    // A double-click on cow 3's score: her chart up to the occasion listed.
    form->Show(forms::vbModeless);
    form->AttachReviewHandlers();
    forms::ScriptedDialogs dialogs;
    QString heading;
    std::vector<std::string> printed;
    dialogs.WhileModal([&](forms::Form& preview) {
        heading = preview.Caption();
        if (auto* graph = dynamic_cast<rptGraph*>(&preview)) printed = rows(graph->graOne());
        forms::Unload(preview);
    });
    ASSERT_TRUE(xavtest::ClickCell(*form->msgReport, 2, form->ColOf(QStringLiteral("Score")), true));
    EXPECT_TRUE(heading.endsWith(QStringLiteral("Individual Cow Scores"))) << heading.toStdString();
    EXPECT_EQ(printed, rows(*form->graReport1));
    EXPECT_EQ(rows(*form->graReport1).size(), 5u);
    EXPECT_EQ(rows(*form->graReport1).back(), "01 Jun 24|0|0|1|0|0|0");
    xavtest::KeepScreenPicture(*form, QStringLiteral("mobility_drilldown.png"));

    // The missing cows of 1 April (the third point) from the integrity chart.
    form->m_strDrillDownKind = QStringLiteral("I");
    form->m_lngParameter1 = 2;
    form->m_lngDrillDownPeriod = 3;
    form->FormatMobilityAnalysis(QStringLiteral("MOLADRILLDOWN"), true);
    EXPECT_EQ(listed("Code"), (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(listed("Score"), (std::vector<std::string>{"Missing", "Missing"}));
    EXPECT_EQ(listed("DaysInMilk"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(listed("DaysInMilkSort"), (std::vector<std::string>{"0", "0"}));

    // A code that selects nothing: the empty row and a count of none.
    form->m_strDrillDownKind = QStringLiteral("X");
    form->FormatMobilityAnalysis(QStringLiteral("MOLADRILLDOWN"), true);
    EXPECT_EQ(listed("Code"), (std::vector<std::string>{""}));
    EXPECT_TRUE(form->m_Reports->m_strTotalLine.endsWith(QStringLiteral("Total of 0 Animals")));
}

} // namespace
