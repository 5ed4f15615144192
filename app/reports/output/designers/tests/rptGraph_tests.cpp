// The chart print: copying a screen chart (type, data, series look, axes,
// legend, title), filling a chart from data, the one- and two-chart pages,
// the button-face grey printing white, and the page frame's switches.
#include "app/reports/output/designers/rptGraph.h"

#include "app/Globals.h"
#include "app/reports/output/designers/tests/DesignerPages.h"
#include "platform/forms/Colors.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"

#include <gtest/gtest.h>

namespace {

// Checks what rptGraph makes of one combination chart, screen, which SetUp builds afresh before
// each test. The tests set the report's switches first and then hand the chart over with Graph1,
// which fills graOne at once, so the copying tests read graOne without loading the report. The
// generating calls then put new data and titles into a chart that has already taken the screen's
// look. The page tests go on to forms::Load, and only then look at the orientation, the control
// positions and the printed items in Rpt().
class rptGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        xavora::CreateGlobalObjects();
        screen.chartType(chart::VtChChartType2dCombination);
        // The first row holds the series names and the first column the month labels, with the
        // corner left empty. This gives two series, Served and Rate, of two points each.
        screen.ChartData(chart::ChartGrid{{vb::Variant(), vb::Variant(QStringLiteral("Served")), vb::Variant(QStringLiteral("Rate"))},
                                          {vb::Variant(QStringLiteral("Jan")), vb::Variant(10), vb::Variant(40)},
                                          {vb::Variant(QStringLiteral("Feb")), vb::Variant(12), vb::Variant(55)}});
        // The two series differ in type, colour, width and axis, so a copy that mixed them up or
        // fell back to defaults would fail the comparisons.
        screen.Plot().SeriesCollection(1).SeriesType(chart::VtChSeriesType2dBar);
        screen.Plot().SeriesCollection(1).DataPoints(-1).Brush().FillColor().Set(0, 128, 0);
        screen.Plot().SeriesCollection(2).SeriesType(chart::VtChSeriesType2dLine);
        screen.Plot().SeriesCollection(2).Pen().VtColor().Set(200, 0, 0);
        screen.Plot().SeriesCollection(2).Pen().Width(45);
        screen.Plot().SeriesCollection(2).SecondaryAxis(true);
        screen.Plot().Axis(chart::VtChAxisIdX).AxisTitle().Text(QStringLiteral("Month"));
        screen.Legend().Location().LocationType(chart::VtChLocationTypeBottom);
        screen.ShowLegend(true);
    }
    chart::ChartModel screen;
};

TEST_F(rptGraphTest, ACopiedChartKeepsTheScreensLookAndTheLegendFollowsTheSwitch)
{
    // The screen's legend is on in both passes, so the pass with false shows that ShowLegend1, set
    // before the copy, overrides the screen.
    for (bool legend : {false, true}) {
        SCOPED_TRACE(legend);
        rptGraph rpt;
        rpt.ShowLegend1(legend);
        rpt.Graph1(screen);
        chart::ChartModel& one = rpt.graOne();
        EXPECT_EQ(one.chartType(), chart::VtChChartType2dCombination);
        EXPECT_EQ(one.ChartData(), screen.ChartData());
        EXPECT_EQ(one.Plot().SeriesCollection(1).SeriesType(), chart::VtChSeriesType2dBar);
        EXPECT_EQ(one.Plot().SeriesCollection(1).DataPoints(-1).Brush().FillColor().qcolor(), QColor(0, 128, 0));
        EXPECT_EQ(one.Plot().SeriesCollection(2).SeriesType(), chart::VtChSeriesType2dLine);
        EXPECT_EQ(one.Plot().SeriesCollection(2).Pen().VtColor().qcolor(), QColor(200, 0, 0));
        EXPECT_EQ(one.Plot().SeriesCollection(2).Pen().Width(), 45);
        EXPECT_TRUE(one.Plot().SeriesCollection(2).SecondaryAxis());
        EXPECT_EQ(one.Plot().Axis(chart::VtChAxisIdX).AxisTitle().Text(), QStringLiteral("Month"));
        EXPECT_EQ(one.ShowLegend(), legend);
        // The location is compared only when the legend is shown; with the switch off, nothing is
        // expected of it.
        if (legend) EXPECT_EQ(one.Legend().Location().LocationType(), chart::VtChLocationTypeBottom);
        EXPECT_EQ(rpt.NoGraphs(), 1);
        EXPECT_EQ(rpt.ZoomSetting(), -1);
    }
}

TEST_F(rptGraphTest, TitlesAndValueScalesAreCopiedOnlyWhenTheScreenSetsThem)
{
    // The screen has neither a title nor a fixed scale yet, so the title given beforehand stays
    // and the Y axis scales itself.
    rptGraph automatic;
    automatic.Graph1_Title(QStringLiteral("Own Title"));
    automatic.Graph1(screen);
    EXPECT_EQ(automatic.graOne().TitleText(), QStringLiteral("Own Title"));
    EXPECT_TRUE(automatic.graOne().Plot().Axis(chart::VtChAxisIdY).ValueScale().Auto());

    screen.TitleText(QStringLiteral("Submission Rate"));
    // This is a reference into screen, so the four settings change the chart that the next Graph1
    // call copies.
    auto& scale = screen.Plot().Axis(chart::VtChAxisIdY).ValueScale();
    scale.Minimum(0);
    scale.Maximum(100);
    scale.MajorDivision(10);
    scale.MinorDivision(2);
    rptGraph fixed;
    // The same own title is given again, but now the screen has one, and the screen's title wins.
    fixed.Graph1_Title(QStringLiteral("Own Title"));
    fixed.Graph1(screen);
    EXPECT_EQ(fixed.graOne().TitleText(), QStringLiteral("Submission Rate"));
    const auto& copied = fixed.graOne().Plot().Axis(chart::VtChAxisIdY).ValueScale();
    // No call in this test sets Auto, so false has to follow from the limits and divisions having
    // been given.
    EXPECT_FALSE(copied.Auto());
    EXPECT_EQ(copied.Maximum(), 100);
    EXPECT_EQ(copied.MajorDivision(), 10);
    EXPECT_EQ(copied.MinorDivision(), 2);
}

TEST_F(rptGraphTest, TheButtonFaceGreyPrintsWhite)
{
    // The top bit of the value marks a system colour, so the low part is an index (15, the button
    // face) and not red, green and blue. ToQColor resolves it to real components, which Set needs,
    // and the test holds whatever grey is in use.
    const QColor face = forms::ToQColor(long(0x8000000F));
    screen.Plot().SeriesCollection(2).Pen().VtColor().Set(face.red(), face.green(), face.blue());
    auto& fill = screen.Plot().SeriesCollection(1).DataPoints(-1).DataPointLabel().Backdrop().Fill().Brush().FillColor();
    fill.Set(face.red(), face.green(), face.blue());
    // An ordinary colour as the counter-check: it has to come through unchanged, so a copy that
    // turned every colour white would fail.
    screen.Plot().SeriesCollection(1).Pen().VtColor().Set(10, 20, 30);
    rptGraph rpt;
    rpt.Graph1(screen);
    auto& one = rpt.graOne().Plot();
    EXPECT_EQ(one.SeriesCollection(2).Pen().VtColor().qcolor(), QColor(255, 255, 255));
    EXPECT_EQ(one.SeriesCollection(1).DataPoints(-1).DataPointLabel().Backdrop().Fill().Brush().FillColor().qcolor(),
              QColor(255, 255, 255));
    EXPECT_EQ(one.SeriesCollection(1).Pen().VtColor().qcolor(), QColor(10, 20, 30));
}

TEST_F(rptGraphTest, TwoChartsPrintOneAboveTheOtherOnAPortraitPage)
{
    rptGraph rpt;
    rpt.HeaderLines({QStringLiteral("Service Performance")});
    rpt.lngGraphOneTopAdjust(200);
    // Both charts take the screen's look before the generating calls replace their contents; the
    // green bar checked further down can only come from this copy.
    rpt.Graph1(screen);
    rpt.Graph2(screen);
    const chart::ChartGrid first{{vb::Variant(), vb::Variant(QStringLiteral("A"))}, {vb::Variant(QStringLiteral("x")), vb::Variant(1)}};
    const chart::ChartGrid second{{vb::Variant(), vb::Variant(QStringLiteral("B"))}, {vb::Variant(QStringLiteral("y")), vb::Variant(2)}};
    rpt.rptGraphGenGraphOne(first, chart::VtChChartType2dCombination, QStringLiteral("One"), QStringLiteral("X1"),
                            QStringLiteral("Y1"), 0, 2);
    rpt.rptGraphGenGraphTwo(second, chart::VtChChartType2dCombination, QStringLiteral("Two"), QStringLiteral("X2"),
                            QStringLiteral("Y2"), 0, 2);
    // The generated data and titles; the copied look stays.
    EXPECT_EQ(rpt.graOne().TitleText(), QStringLiteral("One"));
    EXPECT_EQ(rpt.graTwo().TitleText(), QStringLiteral("Two"));
    // The 2 where row y meets column B of the second grid, which shows that each chart got its own
    // data.
    EXPECT_EQ(rpt.graTwo().cell(1, 1), 2);
    // The expected orientation equals the 2 passed last to rptGraphGenGraphTwo.
    EXPECT_EQ(rpt.graTwo().Plot().Axis(chart::VtChAxisIdY).AxisTitle().TextLayout().Orientation(), 2);
    EXPECT_EQ(rpt.graOne().Plot().SeriesCollection(1).DataPoints(-1).Brush().FillColor().qcolor(), QColor(0, 128, 0));
    forms::Load(rpt);
    const report::Report& r = rpt.Rpt();
    EXPECT_EQ(r.Printer.Orientation, report::ddOPortrait);
    EXPECT_EQ(r.PrintWidth, 10808);
    // The adjustment of 200 set above does not move the first chart when two are printed; compare
    // the single chart in the next test, where it does count.
    EXPECT_EQ(rpt.graOneControl().Top, 0);
    EXPECT_EQ(rpt.graTwoControl().Top, 5800);
    EXPECT_EQ(rpt.graTwoControl().Width, 11000);
    EXPECT_EQ(xavtest::ItemsNamed(r, QStringLiteral("graTwo")).size(), 1u);
}

TEST_F(rptGraphTest, TheLastCallDecidesTheNumberOfCharts)
{
    const chart::ChartGrid data{{vb::Variant(), vb::Variant(QStringLiteral("A"))}, {vb::Variant(QStringLiteral("x")), vb::Variant(1)}};
    rptGraph rpt;
    rpt.HeaderLines({QStringLiteral("Chart")});
    // A negative adjustment moves the single chart up: 71 - 50 puts its top at 21.
    rpt.lngGraphOneTopAdjust(-50);
    rpt.Graph1(screen);
    // Chart two is filled first and chart one last. The later call sets the count back to 1, so
    // the page is laid out for a single chart, landscape and wider.
    rpt.rptGraphGenGraphTwo(data, chart::VtChChartType2dBar, {}, {}, {}, 0, 0);
    rpt.rptGraphGenGraphOne(data, chart::VtChChartType2dBar, {}, {}, {}, 0, 0);
    EXPECT_EQ(rpt.NoGraphs(), 1);
    forms::Load(rpt);
    const report::Report& r = rpt.Rpt();
    EXPECT_EQ(r.Printer.Orientation, report::ddOLandscape);
    EXPECT_EQ(r.PrintWidth, 15500);
    EXPECT_EQ(rpt.graOneControl().Top, 71 - 50);
    EXPECT_EQ(rpt.graOneControl().Width, 15000);
    // Chart two was given data, yet it must not print, because the count and not the data decides.
    EXPECT_TRUE(xavtest::ItemsNamed(r, QStringLiteral("graTwo")).empty());
}

TEST_F(rptGraphTest, TheFooterDropsPageNumbersOnlyInTheOtherFormat)
{
    for (bool fnc : {false, true}) {
        SCOPED_TRACE(fnc);
        rptGraph rpt;
        rpt.HeaderLines({QStringLiteral("Chart")});
        rpt.FNCFormat(fnc);
        rpt.Graph1(screen);
        forms::Load(rpt);
        // With fnc false the PageTo item must print, with true it must be missing, so emptiness
        // equals the switch itself.
        EXPECT_EQ(xavtest::ItemsNamed(rpt.Rpt(), QStringLiteral("PageTo")).empty(), fnc);
        EXPECT_TRUE(rpt.ToolEnabled(QStringLiteral("Export")));
        EXPECT_TRUE(rpt.ToolEnabled(QStringLiteral("Email")));
    }
}

TEST_F(rptGraphTest, AModalPreviewDoesNotShowTheCallingFormOnClosing)
{
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal);
        forms::Form caller(QStringLiteral("frmCaller"));
        forms::Load(caller);
        // The caller starts hidden, so if it is visible at the end, closing the report has shown
        // it.
        caller.Hide();
        {
            // The inner block destroys the report before the caller is checked and unloaded, so
            // the pointer given to FormToReturnTo stays valid for the report's whole life.
            rptGraph rpt;
            rpt.FormToReturnTo(&caller);
            rpt.ShowModal(modal);
            rpt.HeaderLines({QStringLiteral("Chart")});
            rpt.Graph1(screen);
            forms::Load(rpt);
            forms::Unload(rpt);
        }
        // A normal preview brings the caller back on unloading; a modal one leaves it hidden.
        EXPECT_EQ(caller.Visible(), !modal);
        forms::Unload(caller);
    }
}

} // namespace
