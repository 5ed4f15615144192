// The service, milk and condition-score analyses of the report screen, run
// for small herds: the views drawn from the loaded data, and the lists of
// the animals behind a chart point.
#include "app/tests/ChartPoints.h"
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/reports/analyses/frmGenericAniReport_HerdAnalyses.h"
#include "app/Globals.h"
#include "app/startup/modDLLCore.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/ui/ulvCombo.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/ado/Recordset.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using xavtest::ReportScreenFixture;

using xavtest::PointOnChart;

class HerdAnalysesScreen : public ReportScreenFixture {
protected:
    // Opens the screen for the code on its criteria tab, then runs the
    // selection and the analysis' data loading as a run does.
    void Open(const QString& code, const QByteArray& scenario, vb::Date today,
              const std::function<void(clsAniSelectSQL&)>& load)
    {
        BuildScenarioHerd(scenario, today);
        form->resize(1280, 1024);
        const vb::Variant day(today);
        form->frmGenericAniReportSetUpParams(code, QStringLiteral("B"), day, day, QString(), vb::Variant(false), 305,
                                             600, QString(), 0, QString(), false, true);
        ASSERT_TRUE(form->Loaded());
        auto selection = std::dynamic_pointer_cast<clsAniSelectSQL>(
            modDLLCore::CreateDLLObject(QStringLiteral("UlvAnimals.dll"), QStringLiteral("clsAniSelectSQL")));
        ASSERT_TRUE(selection);
        selection->SubQueryName = frmGenericAniReport::TempName(QStringLiteral("TEMP_ANI_SELECT_SUBBASE"));
        std::int32_t id = 0;
        form->LoadRptData(selection, id, QString(), 0);
        load(*selection);
        ShowTab("REPORT");
    }
    // Selects a view tab (added when the strip has none of that key) as the
    // screen's tab handling will: the analysis frame shown, nothing run.
    void ShowTab(const char* key)
    {
        const QString k = QString::fromLatin1(key);
        if (form->TabIndexOf(k) < 0) form->tabRptView->Add(0, k, k);
        const bool setUp = form->m_Reports->m_blnSetUpScreen;
        form->m_Reports->m_blnSetUpScreen = true;
        form->tabRptView->SelectedItem(form->tabRptView->Item(k));
        form->m_Reports->m_blnSetUpScreen = setUp;
    }
    // The texts of a grid column by its name in the column map, data rows only.
    QStringList Column(const char* name) const
    {
        QStringList out;
        const long c = form->ColOf(QString::fromLatin1(name));
        for (long r = form->msgReport->FixedRows(); r < form->msgReport->Rows(); ++r)
            out << form->msgReport->TextMatrix(r, c);
        return out;
    }
    // Keeps a picture of the screen as the view left it (a test artefact).
    void Picture(const char* name)
    {
        form->Show(forms::vbModeless);
        QCoreApplication::processEvents();
        xavtest::KeepScreenshot(*form, QString::fromLatin1(name));
    }
    // Opens the report as the chooser does and shows the screen.
    void OpenAsUser(const QString& code, const QByteArray& scenario, vb::Date today)
    {
        BuildScenarioHerd(scenario, today);
        const vb::Variant day(today);
        form->frmGenericAniReportSetUpParams(code, QStringLiteral("B"), day, day, QString());
        ASSERT_TRUE(form->Loaded());
        form->resize(1280, 1024);
        form->Show(forms::vbModeless);
        QCoreApplication::processEvents();
    }
    QStringList TabKeys() const
    {
        QStringList keys;
        for (int i = 1; i <= form->tabRptView->Count(); ++i) keys << form->tabRptView->Item(i)->Key();
        return keys;
    }
    double ChartCell(chart::MSChart& c, int row, int col) const { return c.cellIsBlank(row, col) ? 0 : c.cell(row, col); }
    QString FirstTotalCell() const
    {
        for (const QString& cell : form->m_Reports->m_strTotalLine.split(QLatin1Char('\t')))
            if (!cell.isEmpty()) return cell;
        return QString();
    }
};

// ---- Service and heat detection ------------------------------------------

const QByteArray kServiceHerd("2020-01-10 purchase UK700001 sex=C dob=2017-03-01 mgt=101\n"
                              "2020-01-10 purchase UK700002 sex=C dob=2017-04-01 mgt=102\n"
                              "2020-01-10 purchase UK700003 sex=C dob=2017-05-01 mgt=103\n"
                              "2023-10-01 calving UK700001 calf=UK700011 sex=H\n"
                              "2023-10-01 calving UK700002 calf=UK700012 sex=B\n"
                              "2023-10-01 calving UK700003 calf=UK700013 sex=H\n"
                              "2023-11-20 service UK700001\n"
                              "2023-12-10 service UK700001\n"
                              "2023-11-20 service UK700002\n"
                              "2024-01-15 service UK700002\n"
                              "2024-02-20 pd UK700001 result=+\n");

TEST_F(HerdAnalysesScreen, ServiceTimingIntervalsAndTheirDrillDowns)
{
    Open(QStringLiteral("FTSH"), kServiceHerd, vb::DateSerial(2024, 3, 15),
         [this](clsAniSelectSQL& s) { form->LoadServiceAnalysis(s); });

    // Both first services fell on day 50 in milk; the timing chart's rows
    // run from day 0 and the target band is the waiting period's 24 days.
    form->FormatServiceAnalysis(QStringLiteral("TIMING"), true);
    chart::MSChart& g = *form->graReport;
    ASSERT_EQ(g.RowCount(), 153);
    g.Row(1);
    EXPECT_EQ(g.RowLabel(), QStringLiteral("\" 0\""));
    EXPECT_EQ(ChartCell(g, 51, 1) + ChartCell(g, 51, 2) + ChartCell(g, 51, 3), 2);
    const long vwp = vb::CLng(vb::Val(xavora::pf->GetParameterField(QStringLiteral("BMVWP"), true, false, QStringLiteral("45"))));
    EXPECT_EQ(ChartCell(g, vwp + 1, 4), 1);
    EXPECT_EQ(ChartCell(g, vwp + 24, 4), 1);
    EXPECT_EQ(ChartCell(g, vwp, 4), 0);
    EXPECT_EQ(ChartCell(g, vwp + 25, 4), 0);
    EXPECT_TRUE(g.Visible());
    Picture("analysis-service-timing.png");

    // The bar of day 50, all outcomes: both cows.
    form->m_strDrillDownKind = QStringLiteral("SS");
    form->m_lngParameter1 = -1;
    form->m_lngDrillDownPeriod = 50;
    form->FormatServiceAnalysis(QStringLiteral("FTSHDRILLDOWN"), true);
    EXPECT_EQ(Column("Code"), (QStringList{QStringLiteral("101"), QStringLiteral("102")}));
    EXPECT_EQ(Column("ServeDate"), (QStringList{QStringLiteral("20/11/23"), QStringLiteral("20/11/23")}));
    EXPECT_EQ(FirstTotalCell(), QStringLiteral("Total of 2 Animals"));
    EXPECT_GT(form->msgReport->ColWidth(form->ColOf(QStringLiteral("ServeOutcome"))), 0);
    Picture("analysis-service-drilldown.png");
    EXPECT_EQ(form->msgReport->ColWidth(form->ColOf(QStringLiteral("RepeatDate"))), 0);

    // Band 2 (18 to 24 days): cow 101's return after 20 days, counted as serves.
    form->m_strDrillDownKind = QStringLiteral("I");
    form->m_lngDrillDownPeriod = 2;
    form->FormatServiceAnalysis(QStringLiteral("FTSHDRILLDOWN"), true);
    EXPECT_EQ(Column("Code"), QStringList{QStringLiteral("101")});
    EXPECT_EQ(FirstTotalCell(), QStringLiteral("Total of 1 Animal with 1 serve"));
    // An empty band: headings, one empty row and the total for 0 animals.
    form->m_lngDrillDownPeriod = 3;
    form->FormatServiceAnalysis(QStringLiteral("FTSHDRILLDOWN"), true);
    EXPECT_EQ(Column("Code"), QStringList{QString()});
    EXPECT_EQ(FirstTotalCell(), QStringLiteral("Total of 0 Animals"));

    // The interval chart shows the bands as per cent of the serves counted.
    form->FormatServiceAnalysis(QStringLiteral("INTERVALS"), true);
    ASSERT_EQ(g.RowCount(), 5);
    double total = 0;
    for (int r = 1; r <= 5; ++r) total += ChartCell(g, r, 1);
    EXPECT_NEAR(total, 100, 1e-6);
}

TEST_F(HerdAnalysesScreen, ServiceRateChartsWindowAndUnforcedRepeat)
{
    Open(QStringLiteral("FTSH"), kServiceHerd, vb::DateSerial(2024, 3, 15),
         [this](clsAniSelectSQL& s) { form->LoadServiceAnalysis(s); });
    form->FormatServiceAnalysis(QStringLiteral("SUBRATE"), true);
    chart::MSChart& g = *form->graReport;
    ASSERT_EQ(g.RowCount(), 24);
    g.Row(24);
    EXPECT_EQ(g.RowLabel(), QStringLiteral("Mar 24"));
    EXPECT_TRUE(form->cmdGraphBack->Enabled());
    EXPECT_FALSE(form->cmdGraphForward->Enabled());
    EXPECT_FALSE(g.Plot().Axis(chart::VtChAxisIdY2).AxisScale().Hide());
    Picture("analysis-service-subrate.png");

    // The same view again without force leaves the chart alone.
    g.TitleText(QStringLiteral("untouched"));
    form->FormatServiceAnalysis(QStringLiteral("SUBRATE"), false);
    EXPECT_EQ(g.TitleText(), QStringLiteral("untouched"));

    // A year back: the window ends with March of the year before.
    form->m_lngMonthStart[2] = 1;
    form->FormatServiceAnalysis(QStringLiteral("SUBRATE"), true);
    g.Row(24);
    EXPECT_EQ(g.RowLabel(), QStringLiteral("Mar 23"));
    EXPECT_TRUE(form->cmdGraphForward->Enabled());
}

TEST_F(HerdAnalysesScreen, AUserOpensTheTimingChartDrillsIntoABarAndReturns)
{
    OpenAsUser(QStringLiteral("FTSH"), kServiceHerd, vb::DateSerial(2024, 3, 15));
    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("TIMING")));
    QCoreApplication::processEvents();
    chart::MSChart& g = *form->graReport;
    ASSERT_EQ(g.RowCount(), 153);
    ASSERT_TRUE(g.Visible());
    xavtest::KeepScreenPicture(*form, QStringLiteral("analysis-service-timing-user.png"));

    // The bar of day 50 (row 51), double-clicked.
    int series = 0;
    for (int s = 1; s <= 3 && !series; ++s)
        if (ChartCell(g, 51, s) > 0) series = s;
    ASSERT_GT(series, 0);
    const QPoint at = PointOnChart(g, series, 51);
    ASSERT_GE(at.x(), 0);
    ASSERT_TRUE(xavtest::Click(g.widget(), at, true));
    QCoreApplication::processEvents();
    EXPECT_EQ(TabKeys(), QStringList{QStringLiteral("FTSHDRILLDOWN")});
    EXPECT_TRUE(form->msgReport->Visible());
    EXPECT_TRUE(Column("Code").contains(QStringLiteral("101")));
    EXPECT_EQ(form->cmdAbandon->Caption(), QStringLiteral("&Return"));
    xavtest::KeepScreenPicture(*form, QStringLiteral("analysis-service-drilldown-user.png"));

    // "&Return" goes back to the chart.
    ASSERT_TRUE(xavtest::Click(form->cmdAbandon));
    QCoreApplication::processEvents();
    EXPECT_TRUE(TabKeys().contains(QStringLiteral("TIMING")));
    EXPECT_TRUE(form->Loaded());
}

// ---- Milk production -------------------------------------------------------

const QByteArray kMilkHerd("2020-01-10 purchase UK710001 sex=C dob=2017-03-01 mgt=201\n"
                           "2020-01-10 purchase UK710002 sex=C dob=2017-04-01 mgt=202\n"
                           "2020-01-10 purchase UK710003 sex=C dob=2017-05-01 mgt=203\n"
                           "2023-10-01 calving UK710001 calf=UK710011 sex=H\n"
                           "2023-10-01 calving UK710002 calf=UK710012 sex=B\n"
                           "2023-10-01 calving UK710003 calf=UK710013 sex=H\n"
                           "2023-12-01 milk UK710001 yield=30 fat=4.0 protein=3.2 cells=100\n"
                           "2023-12-01 milk UK710002 yield=28 fat=2.0 protein=3.1 cells=150\n"
                           "2024-01-05 milk UK710001 yield=29 fat=4.1 protein=3.3 cells=120\n"
                           "2024-01-05 milk UK710002 yield=27 fat=3.9 protein=3.2 cells=90\n"
                           "2024-01-05 milk UK710003 yield=25 fat=4.4 protein=3.4 cells=200\n"
                           "2024-02-02 milk UK710001 yield=27 fat=4.2 protein=3.3 cells=110\n");

TEST_F(HerdAnalysesScreen, MilkQualityScatterAndDrillDowns)
{
    Open(QStringLiteral("MMP"), kMilkHerd, vb::DateSerial(2024, 3, 15),
         [this](clsAniSelectSQL& s) { form->LoadMilkAnalysis(s, false); });

    // Low fat: the quality window starts with the oldest recording; one cow
    // of two had fat below 2.5 at the first recording.
    ASSERT_TRUE(xavora::DAO_ADO->AlignADORS(form->m_rsQualityReports, QStringLiteral("LF"), QStringLiteral("Code")));
    form->FormatMilkAnalysis(QStringLiteral("QUALITY"), true, false);
    chart::MSChart& g = *form->graReport;
    ASSERT_EQ(g.RowCount(), 3);
    EXPECT_EQ(ChartCell(g, 1, 3), 50);
    EXPECT_EQ(ChartCell(g, 2, 3), 0);
    EXPECT_EQ(ChartCell(g, 1, 1), 2.5);   // the band values stay
    EXPECT_EQ(ChartCell(g, 1, 2), 5);
    Picture("analysis-milk-quality.png");

    // A quality point lists the rows of its recording period only.
    form->m_strDrillDownKind = QStringLiteral("Q");
    form->m_lngDrillDownPeriod = 2;
    form->FormatMilkAnalysis(QStringLiteral("MMPDRILLDOWN"), true, false);
    EXPECT_EQ(Column("Code"), (QStringList{QStringLiteral("201"), QStringLiteral("202"), QStringLiteral("203")}));
    EXPECT_EQ(Column("RecordingDate"), QStringList(3, QStringLiteral("05/01/24")));
    EXPECT_EQ(FirstTotalCell(), QStringLiteral("Total of 3 Animals"));

    // The middle recording's scatter plot: three cows, each with the values
    // of the recordings either side (cow 203 was not recorded before).
    form->m_strDrillDownKind.clear();
    ASSERT_TRUE(xavora::DAO_ADO->AlignADORS(form->m_rsRecordingDates, QStringLiteral("05/01/2024"),
                                            QStringLiteral("FullDescription")));
    ASSERT_TRUE(xavora::DAO_ADO->AlignADORS(form->m_rsScatterIndicators, QStringLiteral("YL"), QStringLiteral("Code")));
    form->FormatMilkAnalysis(QStringLiteral("SCATTERPLOT"), true, false);
    EXPECT_EQ(form->m_dicScatterPoints->Count(), 3);
    EXPECT_EQ(g.chartType(), chart::VtChChartType2dXY);
    const QString entries = vb::NzStr(*form->m_dicScatterByDiM->Find(vb::Variant(std::int32_t(97))));
    const QStringList cows = entries.split(QLatin1Char('|'));
    ASSERT_EQ(cows.size(), 3);   // all calved the same day: one entry per day in milk
    QStringList parts203;
    for (const QString& c : cows)
        if (c.split(QLatin1Char(','))[1] == QLatin1String("203")) parts203 = c.split(QLatin1Char(','));
    ASSERT_EQ(parts203.size(), 10);
    EXPECT_TRUE(parts203[4].isEmpty());
    EXPECT_TRUE(parts203[5].isEmpty());
    EXPECT_EQ(parts203[7], QStringLiteral("25.0"));
    EXPECT_TRUE(parts203[8].isEmpty());   // no newer recording of this cow
    // Three points: every point's moving average is the mean of all three.
    for (int r = 1; r <= 3; ++r) EXPECT_NEAR(ChartCell(g, r, 4), 27, 1e-9);
    Picture("analysis-milk-scatter.png");

    // A scatter point behind which one cow lies opens her record at once.
    QList<long> opened;
    frmGenericAniReport::AnimalRecordOpener() = [&opened](frmGenericAniReport&, long id, const QString&,
                                                          const QString&, const vb::Variant&) { opened << id; };
    ShowTab("MMPDRILLDOWN");
    form->m_strDrillDownKind = QStringLiteral("S");
    form->m_dicDrillAnimals = std::make_shared<vb::Dictionary>();
    const QStringList first = cows.first().split(QLatin1Char(','));
    form->m_dicDrillAnimals->Add(vb::Variant(first[0].toInt()), vb::Variant(first.join(QLatin1Char(','))));
    form->FormatMilkAnalysis(QStringLiteral("MMPDRILLDOWN"), true, false);
    EXPECT_EQ(Column("Code").first(), first[1]);   // her row first (the totals follow it)
    EXPECT_EQ(form->msgReport->TextMatrix(0, form->ColOf(QStringLiteral("CurrValue"))), QStringLiteral("Yield"));
    EXPECT_EQ(opened, QList<long>{first[0].toLong()});
    frmGenericAniReport::AnimalRecordOpener() = {};
}

// The report boxes list the reports and indicators in their own words and
// order, and start on the fat to protein ratio and the daily yield.
TEST_F(HerdAnalysesScreen, TheMilkBoxesListTheirChoicesInTheirOwnWords)
{
    auto listed = [](const std::shared_ptr<jet::ado::Recordset>& rs) {
        QStringList out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            out << vb::NzStr(rs->Fields(QStringLiteral("FullDescription")).Value());
        return out;
    };
    OpenAsUser(QStringLiteral("MMP"), kMilkHerd, vb::DateSerial(2024, 3, 15));
    EXPECT_EQ(form->cboPMBCriteria1->Text(), QStringLiteral("Fat/Protein Ratio > 1.4"));
    EXPECT_EQ(form->cboPMBCriteria3->Text(), QStringLiteral("Daily Yield"));
    EXPECT_TRUE(form->cboPMBCriteria2->Enabled());
    EXPECT_EQ(listed(form->m_rsQualityReports),
              (QStringList{"Fat/Protein Ratio > 1.4", "High Fat (> 5.5%)", "Low Fat (< 2.5%)", "Protein Kg in First 50 DiM"}));
    EXPECT_EQ(listed(form->m_rsScatterIndicators),
              (QStringList{"Daily Yield", "Fat %", "Protein %", "Fat % to Protein % Ratio", "SCC"}));
}

TEST_F(HerdAnalysesScreen, AHerdWithoutRecordingsHasNoRecordingDateToChoose)
{
    OpenAsUser(QStringLiteral("MMP"), QByteArray("2020-01-10 purchase UK710001 sex=C dob=2017-03-01 mgt=201\n"),
               vb::DateSerial(2024, 3, 15));
    ASSERT_TRUE(form->m_rsRecordingDates);
    EXPECT_FALSE(form->cboPMBCriteria2->Enabled());
    EXPECT_TRUE(form->cboPMBCriteria2->Text().isEmpty());
}

TEST_F(HerdAnalysesScreen, AUserOpensTheMilkQualityAndScatterViews)
{
    OpenAsUser(QStringLiteral("MMP"), kMilkHerd, vb::DateSerial(2024, 3, 15));
    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("QUALITY")));
    QCoreApplication::processEvents();
    chart::MSChart& g = *form->graReport;
    ASSERT_TRUE(g.Visible());
    EXPECT_FALSE(form->msgReport->Visible());
    EXPECT_GT(g.RowCount(), 0);
    xavtest::KeepScreenPicture(*form, QStringLiteral("analysis-milk-quality-user.png"));

    // The report box holds the focus; leaving it for the scatter plot
    // checks its text against the list it shows.
    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("SCATTERPLOT")));
    QCoreApplication::processEvents();
    EXPECT_EQ(form->tabRptView->SelectedItem()->Key(), "SCATTERPLOT");
    ASSERT_TRUE(g.Visible());
    EXPECT_EQ(g.chartType(), chart::VtChChartType2dXY);
    ASSERT_TRUE(form->m_dicScatterPoints);
    EXPECT_GT(form->m_dicScatterPoints->Count(), 0);
    xavtest::KeepScreenPicture(*form, QStringLiteral("analysis-milk-scatter-user.png"));

    // The latest recording: one cow at 125 days in milk, her yield of 27.
    ASSERT_EQ(g.RowCount(), 1);
    EXPECT_EQ(ChartCell(g, 1, 1), 125);
    EXPECT_EQ(ChartCell(g, 1, 2), 27);
}

// ---- Condition scores -------------------------------------------------------

const QByteArray kScoreHerd("2020-01-10 purchase UK720001 sex=C dob=2017-03-01 mgt=301\n"
                            "2020-01-10 purchase UK720002 sex=C dob=2017-04-01 mgt=302\n"
                            "2023-10-01 calving UK720001 calf=UK720011 sex=H\n"
                            "2023-10-01 calving UK720002 calf=UK720012 sex=B\n"
                            "2023-12-05 score UK720001 value=2.5\n"
                            "2023-12-05 score UK720002 value=4.5\n"
                            "2024-02-05 score UK720001 value=3\n"
                            "2024-02-05 score UK720002 value=4\n");

TEST_F(HerdAnalysesScreen, ConditionScorePlotTrendAndDetail)
{
    Open(QStringLiteral("MBCS"), kScoreHerd, vb::DateSerial(2024, 3, 15),
         [this](clsAniSelectSQL& s) { form->LoadScoreAnalysis(s); });
    EXPECT_EQ(form->m_lngScaleMin, 1);
    EXPECT_EQ(form->m_lngScaleMax, 5);

    // Two months with scores, oldest left, in nine half-point classes.
    form->FormatScoreAnalysis(QStringLiteral("SCOREPLOT"), true, false);
    chart::MSChart& g = *form->graReport;
    ASSERT_EQ(g.RowCount(), 2);
    ASSERT_EQ(g.ColumnCount(), 9);
    g.Row(1);
    EXPECT_EQ(g.RowLabel(), QStringLiteral("Dec-23 (2)"));
    EXPECT_EQ(ChartCell(g, 1, 4), 50);   // 2.5
    EXPECT_EQ(ChartCell(g, 1, 8), 50);   // 4.5
    EXPECT_EQ(g.Plot().SeriesCollection(8).LegendText(), QStringLiteral("4.5"));
    EXPECT_TRUE(g.Stacking());
    Picture("analysis-score-plot.png");

    // The right bar's top class lists the scores at or above the maximum
    // only; all classes list both cows' scores of February.
    form->m_strDrillDownKind = QStringLiteral("P");
    form->m_lngDrillDownPeriod = 2;
    form->m_sngParameter1 = -1;
    form->FormatScoreAnalysis(QStringLiteral("SCOREDETAIL"), true, false);
    EXPECT_EQ(Column("Code"), (QStringList{QStringLiteral("301"), QStringLiteral("302")}));
    EXPECT_EQ(Column("Score"), (QStringList{QStringLiteral("3.0"), QStringLiteral("4.0")}));
    EXPECT_EQ(FirstTotalCell(), QStringLiteral("Total of 2 Animals"));
    form->m_sngParameter1 = 4;
    form->FormatScoreAnalysis(QStringLiteral("SCOREDETAIL"), true, false);
    EXPECT_EQ(Column("Code"), QStringList{QStringLiteral("302")});

    // The trend: of February's two scores one rose and one fell.
    form->FormatScoreAnalysis(QStringLiteral("SCORETREND"), true, false);
    ASSERT_EQ(g.RowCount(), 24);
    EXPECT_EQ(ChartCell(g, 23, 3), 50);   // increases of Feb-24
    EXPECT_EQ(ChartCell(g, 23, 4), 50);   // decreases
    g.Row(24);
    EXPECT_EQ(g.RowLabel(), QStringLiteral("Mar-24"));

    // The trend's decrease series of February lists cow 302.
    form->m_strDrillDownKind = QStringLiteral("ST");
    form->m_lngDrillDownPeriod = 23;
    form->m_sngParameter1 = -1;
    form->FormatScoreAnalysis(QStringLiteral("SCOREDETAIL"), true, false);
    EXPECT_EQ(Column("Code"), QStringList{QStringLiteral("302")});

    // The monthly analysis shows two charts, the lower one under the upper.
    form->FormatScoreAnalysis(QStringLiteral("SCOREMONTHLY"), true, false);
    EXPECT_TRUE(form->graReport1->Visible());
    EXPECT_GT(form->graReport1->Top(), form->graReport->Top());
    EXPECT_EQ(g.RowCount(), 24);
    Picture("analysis-score-monthly.png");
    form->FormatScoreAnalysis(QStringLiteral("SCORELACTATION"), true, false);
    EXPECT_EQ(g.RowCount(), 12);
    Picture("analysis-score-lactation.png");
    form->m_rsGraphModes->MoveFirst();
    form->FormatScoreAnalysis(QStringLiteral("SCOREQUARTERLY"), true, false);
    EXPECT_GE(g.RowCount(), 29);
    Picture("analysis-score-quarterly.png");
}

TEST_F(HerdAnalysesScreen, ConditionScoresAboveFiveUseTheNinePointScale)
{
    Open(QStringLiteral("MBCS"), kScoreHerd + QByteArray("2024-03-01 score UK720002 value=7\n"),
         vb::DateSerial(2024, 3, 15), [this](clsAniSelectSQL& s) { form->LoadScoreAnalysis(s); });
    EXPECT_EQ(form->m_lngScaleMax, 9);
    form->FormatScoreAnalysis(QStringLiteral("SCOREPLOT"), true, false);
    chart::MSChart& g = *form->graReport;
    EXPECT_EQ(g.Plot().SeriesCollection(9).LegendText(), QStringLiteral("9"));
    EXPECT_EQ(g.Plot().SeriesCollection(2).LegendText(), QStringLiteral("2"));
}

TEST_F(HerdAnalysesScreen, AUserDrillsIntoAScorePlotBar)
{
    OpenAsUser(QStringLiteral("MBCS"), kScoreHerd, vb::DateSerial(2024, 3, 15));
    if (form->tabRptView->SelectedItem()->Key() != QLatin1String("SCOREPLOT"))
        ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("SCOREPLOT")));
    QCoreApplication::processEvents();
    chart::MSChart& g = *form->graReport;
    ASSERT_EQ(g.RowCount(), 2);
    xavtest::KeepScreenPicture(*form, QStringLiteral("analysis-score-plot-user.png"));
    // The 4.5 class of December: cow 302.
    const QPoint at = PointOnChart(g, 8, 1);
    ASSERT_GE(at.x(), 0);
    ASSERT_TRUE(xavtest::Click(g.widget(), at, true));
    QCoreApplication::processEvents();
    EXPECT_EQ(TabKeys(), QStringList{QStringLiteral("SCOREDETAIL")});
    // Her row, then the screen's total row.
    EXPECT_EQ(Column("Code").first(), QStringLiteral("302"));
    EXPECT_EQ(Column("Score").first(), QStringLiteral("4.5"));
    EXPECT_EQ(Column("Code").last(), QStringLiteral("Total of 1 Animal"));
    ASSERT_TRUE(xavtest::Click(form->cmdAbandon));
    QCoreApplication::processEvents();
    EXPECT_TRUE(TabKeys().contains(QStringLiteral("SCOREPLOT")));
}

} // namespace

// Whatever view drew the charts last, the shared reset starts the next one
// plain: the value scale a cow score chart hid shows again, a second axis
// goes away, the lower chart is hidden, and both take the report frame's size.
TEST_F(HerdAnalysesScreen, ChartResetUndoesWhatTheLastViewChanged)
{
    chart::MSChart& upper = *form->graReport;
    chart::MSChart& lower = *form->graReport1;
    for (chart::MSChart* c : {&upper, &lower}) {
        c->Plot().Axis(chart::VtChAxisIdY).AxisScale().Hide(true);
        c->Plot().Axis(chart::VtChAxisIdY2).AxisScale().Hide(false);
        c->Visible(true);
    }
    analyses::ResetCharts(*form);
    for (chart::MSChart* c : {&upper, &lower}) {
        EXPECT_FALSE(c->Plot().Axis(chart::VtChAxisIdY).AxisScale().Hide());
        EXPECT_TRUE(c->Plot().Axis(chart::VtChAxisIdY2).AxisScale().Hide());
        EXPECT_FALSE(c->ShowLegend());
        EXPECT_DOUBLE_EQ(c->Height(), form->fraRptGridHolder->Height() - 320);
    }
    EXPECT_FALSE(lower.Visible());
}

namespace {

// ---- The same figures on every run -------------------------------------------

// Three cows recorded from December to April: the charts' months before the
// first recording have no figures, one cow's count goes over 200K in March;
// services, diagnoses, scores, mobility, lameness and a mastitis case for
// the other analyses.
const QByteArray kRecordedHerd("2020-01-10 purchase UK730001 sex=C dob=2017-03-01 mgt=401\n"
                               "2020-01-10 purchase UK730002 sex=C dob=2017-04-01 mgt=402\n"
                               "2020-01-10 purchase UK730003 sex=C dob=2017-05-01 mgt=403\n"
                               "2023-10-01 calving UK730001 calf=UK730011 sex=H\n"
                               "2023-10-01 calving UK730002 calf=UK730012 sex=B\n"
                               "2023-10-01 calving UK730003 calf=UK730013 sex=H\n"
                               "2023-12-01 milk UK730001 yield=30 fat=4.0 protein=3.2 cells=100\n"
                               "2023-12-01 milk UK730002 yield=28 fat=3.8 protein=3.1 cells=150\n"
                               "2023-12-01 milk UK730003 yield=26 fat=4.2 protein=3.3 cells=120\n"
                               "2024-01-05 milk UK730001 yield=29 fat=4.1 protein=3.3 cells=120\n"
                               "2024-01-05 milk UK730002 yield=27 fat=3.9 protein=3.2 cells=90\n"
                               "2024-01-05 milk UK730003 yield=25 fat=4.4 protein=3.4 cells=140\n"
                               "2024-02-02 milk UK730001 yield=27 fat=4.2 protein=3.3 cells=110\n"
                               "2024-02-02 milk UK730002 yield=26 fat=4.0 protein=3.2 cells=130\n"
                               "2024-02-02 milk UK730003 yield=24 fat=4.3 protein=3.4 cells=160\n"
                               "2024-03-04 milk UK730001 yield=26 fat=4.2 protein=3.3 cells=450\n"
                               "2024-03-04 milk UK730002 yield=25 fat=4.0 protein=3.2 cells=120\n"
                               "2024-03-04 milk UK730003 yield=23 fat=4.3 protein=3.4 cells=150\n"
                               "2024-04-02 milk UK730001 yield=25 fat=4.2 protein=3.3 cells=380\n"
                               "2024-04-02 milk UK730002 yield=24 fat=4.0 protein=3.2 cells=110\n"
                               "2024-04-02 milk UK730003 yield=22 fat=4.3 protein=3.4 cells=130\n"
                               "2023-11-20 service UK730001\n"
                               "2023-11-25 service UK730002\n"
                               "2023-12-20 service UK730002\n"
                               "2024-01-20 pd UK730001 result=+\n"
                               "2024-02-10 pd UK730002 result=-\n"
                               "2023-12-05 score UK730001 value=2.5\n"
                               "2024-02-05 score UK730001 value=3\n"
                               "2024-02-05 score UK730002 value=3.5\n"
                               "2024-01-10 mobility UK730001 value=0\n"
                               "2024-03-10 mobility UK730001 value=2\n"
                               "2024-03-10 mobility UK730002 value=1\n"
                               "2024-03-12 lameness UK730001 lesion=DD\n"
                               "2024-02-20 mastitis UK730003 quarters=FL severity=mild\n");

class SameFiguresEveryRun : public HerdAnalysesScreen {
protected:
    // What the chart shows: a line a month, its label and its cells.
    static QStringList figures(const chart::MSChart& c)
    {
        QStringList out;
        for (const auto& row : c.ChartData()) {
            QStringList cells;
            for (const vb::Variant& v : row) cells << vb::NzStr(v);
            out << cells.join(u',');
        }
        return out;
    }
    // The view's tab clicked: what its charts and grids show.
    QStringList view(const QString& key)
    {
        [&] { ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, key)); }();
        QCoreApplication::processEvents();
        EXPECT_EQ(form->tabRptView->SelectedItem()->Key(), key);
        QStringList out;
        for (chart::MSChart* c : {form->graReport, form->graReport1})
            if (c && c->Visible()) out << figures(*c);
        for (forms::FlexGrid* g : {form->msgReport, form->flexReport})
            if (g && g->Visible())
                for (long row = 0; row < g->Rows(); ++row) {
                    QStringList cells;
                    for (long col = 0; col < g->Cols(); ++col) cells << g->TextMatrix(row, col);
                    out << cells.join(u'|');
                }
        return out;
    }
    // The report run again from its criteria tab with the criteria as they are.
    void runAgain()
    {
        ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("CRITERIA")));
        ASSERT_TRUE(xavtest::Click(form->cmdCommit));
        QCoreApplication::processEvents();
    }
};

struct MonthCharts {
    const char* code;
    std::vector<const char*> views;
    bool blankMonths = false;   // its months without figures are blank
};

class SameFiguresEveryRunOf : public SameFiguresEveryRun, public ::testing::WithParamInterface<MonthCharts> {};

// Every chart view of the screen's analyses shows the same figures on the run
// the screen opened with, on a later run and after the other views were
// drawn; the yield and cell count month charts keep their months without
// figures blank whatever view drew the chart before.
TEST_P(SameFiguresEveryRunOf, AMonthChartShowsTheSameFiguresWhateverRanBefore)
{
    const MonthCharts& a = GetParam();
    ASSERT_NO_FATAL_FAILURE(OpenAsUser(QString::fromLatin1(a.code), kRecordedHerd, vb::DateSerial(2024, 4, 20)));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    std::map<std::string, QStringList> first;
    for (const char* key : a.views) first[key] = view(QString::fromLatin1(key));
    ASSERT_NO_FATAL_FAILURE(runAgain());
    // The views in the other order on the later run, each twice.
    for (auto it = a.views.rbegin(); it != a.views.rend(); ++it)
        for (int time = 1; time <= 2; ++time) {
            SCOPED_TRACE(std::string(*it) + " " + std::to_string(time));
            const QStringList again = view(QString::fromLatin1(*it));
            EXPECT_EQ(again.join(u'\n').toStdString(), first[*it].join(u'\n').toStdString());
        }
    for (const char* key : a.blankMonths ? a.views : std::vector<const char*>{}) {
        SCOPED_TRACE(key);
        const QStringList& lines = first[key];
        ASSERT_GT(lines.size(), 1);
        // The months without figures are blank, not 0.
        for (const QString& line : lines.mid(1))
            EXPECT_FALSE(line.split(u',').mid(1).contains(QStringLiteral("0"))) << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Analyses, SameFiguresEveryRunOf,
                         ::testing::Values(MonthCharts{"MMP", {"YIELDSUM", "COWYIELD", "QUALITY"}, true},
                                           MonthCharts{"HPSCC", {"LNIR", "HSCC", "DPIR", "DPNIR", "DPCR"}, true},
                                           MonthCharts{"FTSH", {"HEAT", "SUBRATE", "FAILED", "TIMING", "INTERVALS"}},
                                           MonthCharts{"FTCO", {"EFFICIENCY", "PERFORM", "100D", "REPRO"}},
                                           MonthCharts{"FTPR", {"CONCEPTION", "RATESUMMARY", "SHCUSUM"}},
                                           MonthCharts{"MBCS", {"SCOREPLOT", "SCORETREND", "SCOREMONTHLY", "SCOREQUARTERLY", "SCORELACTATION"}},
                                           MonthCharts{"HLMOB", {"SCOREPLOT", "SCORETREND", "SCOREMONTHLY", "SCOREQUARTERLY", "SCORELACTATION"}},
                                           MonthCharts{"MOLA", {"DATAINTEGRITY", "MOBOVERVIEW", "NEWLAME", "LAMERATES", "SOUNDRATES", "CHRONICRATES", "CURERATES"}},
                                           MonthCharts{"HHA", {"INCIDENTS", "24MONTH", "QUARTERLY", "CLLACT", "30MONTH"}},
                                           MonthCharts{"HPMA", {"CMAC", "MAS", "LOCM", "DOCM", "OOCM"}},
                                           MonthCharts{"CALM", {"CALVPATTERN"}},
                                           MonthCharts{"MACON", {"CLINICAL", "SUBCLINICAL", "SCC"}}),
                         [](const ::testing::TestParamInfo<MonthCharts>& info) { return std::string(info.param.code); });

} // namespace
