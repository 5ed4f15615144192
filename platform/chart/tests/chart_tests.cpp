/*
 * Tests the chart model's data, series, drawing and hit lookup, and then the control's clicks and
 * events. Most layout checks avoid fixed coordinates: the chart is probed with partAt or rendered
 * to an image, and the positions found are compared with each other. Model sizes are in twips and
 * images in pixels, at 15 twips to the pixel. In both, y grows downwards, so a higher place on the
 * chart has the smaller y. A lookup must be given the same width and height as the probe or
 * picture it is compared with.
 */
#include "platform/chart/MSChart.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <map>

namespace chart_tests {

using namespace chart;
using vb::Variant;

namespace {

// Folder for the rendered PNG files: the environment variable wins, otherwise a folder under the
// system's temp path. It is created with its parents if missing.
QString outputDir()
{
    QString dir = qEnvironmentVariable("XAVORA_TEST_OUTPUT");
    if (dir.isEmpty())
        dir = QDir::tempPath() + QStringLiteral("/xavora-chart-tests");
    QDir().mkpath(dir);
    return dir;
}

// Months down, series across, with a label row and a label column.
ChartGrid monthGrid(const std::vector<std::vector<Variant>>& values, const QStringList& series)
{
    ChartGrid g;
    // The empty corner cell keeps the series names above their values, because every later row
    // starts with its month. Three rows of two values thus give a grid of 4 by 3.
    std::vector<Variant> head{Variant()};
    for (const QString& s : series)
        head.emplace_back(s);
    g.push_back(head);
    // Six names, so values may hold at most six rows; a seventh would read past the array.
    const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
    for (std::size_t r = 0; r < values.size(); ++r) {
        std::vector<Variant> row{Variant(months[r])};
        row.insert(row.end(), values[r].begin(), values[r].end());
        g.push_back(row);
    }
    return g;
}

// The centre of every data point's hit area, found by probing the chart.
std::map<std::pair<int, int>, QPointF> pointCentres(const ChartModel& c, double w, double h, double step = 45)
{
    // Keyed by series and point, each entry holding the sum of the probe positions and their
    // count. An area smaller than the step can fall between probes and then has no key, just like
    // a point that isn't drawn.
    std::map<std::pair<int, int>, std::pair<QPointF, int>> sums;
    for (double y = 0; y < h; y += step)
        for (double x = 0; x < w; x += step) {
            const ChartPart p = c.partAt(x, y, w, h);
            if (p.part != VtChPartTypePoint)
                continue;
            // The first access creates the entry with a zero sum and a zero count, so no setup is
            // needed.
            auto& s = sums[{p.index1, p.index2}];
            s.first += QPointF(x, y);
            ++s.second;
        }
    std::map<std::pair<int, int>, QPointF> out;
    // An entry exists only after at least one hit, so the count is never zero here.
    for (const auto& [k, v] : sums)
        out[k] = v.first / v.second;
    return out;
}

QImage renderToImage(const ChartModel& c, double w, double h)
{
    // A chart of 7500 by 4500 twips becomes an image of 500 by 300 pixels; the same 1/15 is passed
    // to render as the scale.
    QImage img(int(w / 15), int(h / 15), QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    c.render(p, QRectF(0, 0, img.width(), img.height()), 1.0 / 15);
    // Finishes the painting before the image is handed out.
    p.end();
    return img;
}

// Counts pixels whose red, green and blue each differ by less than 8 from the wanted colour, so
// strongly blended edge pixels drop out. Both column bounds are inclusive, and a negative x1 means
// the last column.
int countColour(const QImage& img, QColor colour, int x0 = 0, int x1 = -1)
{
    if (x1 < 0)
        x1 = img.width() - 1;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x <= x1; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 8 && std::abs(c.green() - colour.green()) < 8
                && std::abs(c.blue() - colour.blue()) < 8)
                ++n;
        }
    return n;
}

} // namespace

TEST(ChartData, LabelsValuesAndBlanksRoundTrip)
{
    ChartModel c;
    // Mixes the kinds of input a cell can get: numbers, a number as text, empty text, an Empty
    // value and text that is no number. "7.5" must come back as a value, while the last three must
    // count as blank.
    c.ChartData(monthGrid({{3, Variant("")}, {Variant("7.5"), 0}, {Variant(), Variant("x")}}, {"Calved", "Due"}));
    EXPECT_EQ(c.RowCount(), 3);
    EXPECT_EQ(c.ColumnCount(), 2);
    // Row and Column choose the current cell, which the labels and Data below refer to: row 2,
    // column 1 holds "7.5".
    c.Row(2);
    c.Column(1);
    EXPECT_EQ(c.RowLabel(), "Feb");
    EXPECT_EQ(c.ColumnLabel(), "Calved");
    EXPECT_EQ(c.Data(), "7.5");
    EXPECT_EQ(c.Plot().SeriesCollection(2).LegendText(), "Due");
    EXPECT_TRUE(c.cellIsBlank(1, 2));   // empty text
    EXPECT_TRUE(c.cellIsBlank(3, 1));   // Empty
    EXPECT_TRUE(c.cellIsBlank(3, 2));   // text that is no number

    // Read back: label row and column, blanks as Empty, zero kept.
    const ChartGrid g = c.ChartData();
    // Three data rows plus the label row. With the labels at index 0, the 1-based data cell (2, 2)
    // is g[2][2].
    ASSERT_EQ(g.size(), 4u);
    EXPECT_EQ(g[0][2].ToString(), "Due");
    EXPECT_EQ(g[1][0].ToString(), "Jan");
    EXPECT_TRUE(g[1][2].IsEmpty());
    EXPECT_DOUBLE_EQ(g[2][2].ToDouble(), 0.0);
    c.ChartData(g);   // writing it back changes nothing
    EXPECT_EQ(c.ChartData()[2][1].ToDouble(), 7.5);
    EXPECT_EQ(c.ColumnCount(), 2);

    // Numbers only: no labels taken, the defaults name rows and columns.
    c.ChartData(ChartGrid{{1, 2}, {3, 4}, {5, 6}});
    // The grid stays 3 by 2, so the first row and column were kept as data and not used up as
    // labels.
    EXPECT_EQ(c.RowCount(), 3);
    EXPECT_EQ(c.ColumnCount(), 2);
    c.Row(3);
    c.Column(2);
    EXPECT_EQ(c.Data(), "6");
    EXPECT_EQ(c.RowLabel(), "R3");

    // An array of row arrays in a Variant.
    c.ChartData(Variant(vb::VariantArray{Variant(vb::VariantArray{Variant("A"), 1}),
                                         Variant(vb::VariantArray{Variant("B"), 2})}));
    // Each inner array is one row. Its leading text becomes the row label, which leaves a single
    // data column.
    EXPECT_EQ(c.RowCount(), 2);
    EXPECT_EQ(c.ColumnCount(), 1);
    // The read-back has a label row at index 0 although none was given, so the second data row is
    // at index 2.
    EXPECT_EQ(c.ChartData()[2][0].ToString(), "B");
}

TEST(ChartData, OutOfRangeAndDataGrid)
{
    ChartModel c;
    c.RowCount(3);
    c.ColumnCount(2);
    // Gives the number of the vb::Error thrown, or 0 if nothing was thrown, so a missing error
    // fails the comparison too. Other exceptions pass through and fail the test.
    auto errorOf = [](auto&& f) {
        try {
            f();
        } catch (const vb::Error& e) {
            return e.Number();
        }
        return 0L;
    };
    // With 3 rows and 2 columns, the current row, current column and chart type refuse bad values
    // with 380, while indexes into the series collection and the data grid give 9.
    EXPECT_EQ(errorOf([&] { c.Column(3); }), 380);
    EXPECT_EQ(errorOf([&] { c.Row(0); }), 380);
    EXPECT_EQ(errorOf([&] { c.Plot().SeriesCollection(3); }), 9);
    EXPECT_EQ(errorOf([&] { c.chartType(12); }), 380);
    EXPECT_EQ(errorOf([&] { c.DataGrid().SetData(4, 1, 1, false); }), 9);
    EXPECT_EQ(c.Column(), 1);   // the failed setting left the current column

    // The last argument is the null flag: the first cell must read back as 42, the second as null
    // even though a 9 came with it.
    c.DataGrid().SetData(2, 2, 42, false);
    c.DataGrid().SetData(3, 1, 9, true);
    double v = 0;
    bool isNull = false;
    c.DataGrid().GetData(2, 2, v, isNull);
    EXPECT_EQ(v, 42);
    EXPECT_FALSE(isNull);
    c.DataGrid().GetData(3, 1, v, isNull);
    EXPECT_TRUE(isNull);
}

TEST(ChartSeries, TypesFollowTheChartUnlessCombination)
{
    ChartModel c;
    // One row of three numbers makes three series with one point each, so series 1 to 3 exist
    // below.
    c.ChartData(ChartGrid{{1, 2, 3}});
    c.chartType(VtChChartType2dLine);
    EXPECT_EQ(c.Plot().SeriesCollection(1).SeriesType(), VtChSeriesType2dLine);
    // In a combination chart each series keeps the type it is given.
    c.chartType(VtChChartType2dCombination);
    c.Plot().SeriesCollection(1).SeriesType(VtChSeriesType2dLine);
    c.Plot().SeriesCollection(2).SeriesType(VtChSeriesType2dBar);
    EXPECT_EQ(c.Plot().SeriesCollection(1).SeriesType(), VtChSeriesType2dLine);
    EXPECT_EQ(c.Plot().SeriesCollection(2).SeriesType(), VtChSeriesType2dBar);
    // Setting a plain chart type overrides the series' own types: series 1 was a line and is a bar
    // again.
    c.chartType(VtChChartType2dBar);
    EXPECT_EQ(c.Plot().SeriesCollection(1).SeriesType(), VtChSeriesType2dBar);
    // A line series on a bar chart turns it into a combination.
    c.Plot().SeriesCollection(3).SeriesType(VtChSeriesType2dLine);
    EXPECT_EQ(c.chartType(), VtChChartType2dCombination);
    EXPECT_EQ(c.Plot().SeriesCollection(3).SeriesType(), VtChSeriesType2dLine);

    // Point looks: -1 is every point's default; a point reached alone starts as a copy.
    ChartSeries& s = c.Plot().SeriesCollection(1);
    // The default is set before point 1 is touched. Point 1 then gets its own red of 1, and point
    // 2, never set alone, still shows the default's 10.
    s.DataPoints(-1).Brush().FillColor().Set(10, 20, 30);
    s.DataPoints(1).Brush().FillColor().Set(1, 2, 3);
    EXPECT_EQ(s.pointLook(1).Brush().FillColor().Red(), 1);
    EXPECT_EQ(s.pointLook(2).Brush().FillColor().Red(), 10);
}

// A two-axis combination chart: bars on the first axis, a line on the second.
TEST(ChartRender, TwoAxisCombinationAndPieToPng)
{
    ChartModel c;
    c.chartType(VtChChartType2dCombination);
    c.TitleText("Fertility");
    // The Empty value leaves the second series without a bar in the third month.
    c.ChartData(monthGrid({{20, 10, 45.0}, {25, 12, 48.0}, {18, Variant(), 51.0}, {30, 15, 47.5}},
                          {"No. Eligible", "No. Served", "% Rolling Served"}));
    c.Plot().SeriesCollection(1).DataPoints(-1).Brush().FillColor().Set(0, 78, 155);
    c.Plot().SeriesCollection(2).DataPoints(-1).Brush().FillColor().Set(48, 191, 0);
    ChartSeries& rate = c.Plot().SeriesCollection(3);
    rate.SeriesType(VtChSeriesType2dLine);
    rate.SecondaryAxis(true);
    rate.Pen().VtColor().Set(255, 0, 0);
    // 45 twips make a line three pixels wide at the scale of the image.
    rate.Pen().Width(45);
    rate.DataPoints(-1).Marker().Visible(true);
    rate.DataPoints(-1).Marker().Style(VtMarkerStyleFilledCircle);
    rate.DataPoints(-1).DataPointLabel().LocationType(VtChLabelLocationTypeAbove);
    c.Plot().Axis(VtChAxisIdY).AxisTitle().Text("No.Cows");
    c.Plot().Axis(VtChAxisIdY).AxisTitle().TextLayout().Orientation(VtOrientationUp);
    c.Plot().Axis(VtChAxisIdY2).AxisScale().Hide(false);
    c.Plot().Axis(VtChAxisIdY2).AxisTitle().Text("%");
    c.Plot().Axis(VtChAxisIdY2).ValueScale().Minimum(0);
    c.Plot().Axis(VtChAxisIdY2).ValueScale().Maximum(100);
    c.Plot().Axis(VtChAxisIdY2).ValueScale().MajorDivision(5);
    c.ShowLegend(true);
    c.Legend().Location().LocationType(VtChLocationTypeTop);

    const double w = 7500, h = 4500;
    const QImage img = renderToImage(c, w, h);
    ASSERT_TRUE(img.save(outputDir() + "/chart_combination_two_axes.png"));
    // Lower bounds instead of exact counts, so small shifts in the layout don't break the test.
    EXPECT_GT(countColour(img, QColor(0, 78, 155)), 200);
    EXPECT_GT(countColour(img, QColor(48, 191, 0)), 200);
    EXPECT_GT(countColour(img, QColor(255, 0, 0)), 50);

    // The line's 45 to 51 on a 0-100 second axis sits mid-height, while the
    // bars of 18-30 on their own automatic axis reach near the top.
    const auto centres = pointCentres(c, w, h);
    // Keys are {series, point}. These asserts stop the test with a clear message before at() would
    // throw on a missing key.
    ASSERT_TRUE(centres.count({3, 1}));
    ASSERT_TRUE(centres.count({1, 4}));
    EXPECT_FALSE(centres.count({2, 3}));   // a blank cell has no bar
    EXPECT_LT(centres.at({3, 3}).y(), centres.at({3, 1}).y());   // 51 above 45
    // Bars of one month stand side by side, series 1 left of series 2.
    EXPECT_LT(centres.at({1, 2}).x(), centres.at({2, 2}).x());

    ChartModel pie;
    pie.chartType(VtChChartType2dPie);
    // Each column is one slice. The single row of 5, 3 and 12 adds up to 20, giving slices of 25
    // %, 15 % and 60 %.
    pie.ChartData(ChartGrid{{Variant(), Variant("Clinical"), Variant("Sub-clinical"), Variant("Cured")},
                            {Variant("Herd"), 5, 3, 12}});
    pie.Plot().SeriesCollection(1).DataPoints(-1).Brush().FillColor().Set(250, 112, 139);
    pie.ShowLegend(true);
    const QImage pimg = renderToImage(pie, 4500, 3600);
    ASSERT_TRUE(pimg.save(outputDir() + "/chart_pie.png"));
    EXPECT_GT(countColour(pimg, QColor(250, 112, 139)), 300);
    // The largest slice (Cured, 60 %) covers more probes than the smallest.
    int counts[4] = {};
    for (double y = 0; y < 3600; y += 60)
        for (double x = 0; x < 4500; x += 60) {
            const ChartPart p = pie.partAt(x, y, 4500, 3600);
            // A slice is reported as point 1 of its own series, so index1 tells the slices apart.
            if (p.part == VtChPartTypePoint && p.index2 == 1)
                ++counts[p.index1];
        }
    EXPECT_GT(counts[3], counts[1]);
    EXPECT_GT(counts[1], counts[2]);
    EXPECT_GT(counts[2], 0);
}

TEST(ChartParts, LookupFindsSeriesPointAxisLegendAndTitle)
{
    ChartModel c;
    c.TitleText("Calved and due");
    c.ChartData(monthGrid({{4, 2}, {6, 3}, {8, 5}}, {"Cows Calved", "Cows Due"}));
    c.Plot().SeriesCollection(2).DataPoints(-1).Brush().FillColor().Set(111, 183, 255);
    c.ShowLegend(true);
    c.Legend().Location().LocationType(VtChLocationTypeRight);
    const double w = 6000, h = 3600;

    // The bar of series 2, point 3, found from its pixels, maps back to itself.
    const QImage img = renderToImage(c, w, h);
    QPointF sum;
    int n = 0;
    // Point 3 is the last of three, so the right half of the image is enough. The colour alone
    // would also match the series' other bars; the lookup keeps only the pixels that belong to
    // point 3.
    for (int y = 0; y < img.height(); ++y)
        for (int x = img.width() / 2; x < img.width(); ++x)
            if (img.pixelColor(x, y) == QColor(111, 183, 255) && c.partAt(x * 15.0, y * 15.0, w, h).index2 == 3) {
                sum += QPointF(x, y);
                ++n;
            }
    ASSERT_GT(n, 20);
    // The mean is in pixels and is turned back into twips for the lookup.
    const QPointF centre = sum / n * 15.0;
    EXPECT_EQ(c.partAt(centre.x(), centre.y(), w, h), (ChartPart{VtChPartTypePoint, 2, 3, 0, 0}));

    const auto centres = pointCentres(c, w, h);
    EXPECT_EQ(centres.size(), 6u);
    // Taller values have taller bars: the centre of a bar of 8 is higher than one of 4.
    EXPECT_LT(centres.at({1, 3}).y(), centres.at({1, 1}).y());

    EXPECT_EQ(c.partAt(20, 20, w, h).part, VtChPartTypeChart);
    EXPECT_EQ(c.partAt(w / 3, 200, w, h).part, VtChPartTypeTitle);
    // A position left of the chart is no error; it gives the chart part.
    EXPECT_EQ(c.partAt(-5, 100, w, h).part, VtChPartTypeChart);
    // Probing across the middle: axis, then plot, then the legend with its entries.
    bool sawAxis = false, sawPlot = false, sawLegendEntry = false;
    // Walks from left to right at mid-height. The check inside the loop fails if the Y axis turns
    // up after the plot has been seen.
    for (double x = 0; x < w; x += 30) {
        const ChartPart p = c.partAt(x, h / 2, w, h);
        if (p.part == VtChPartTypeAxis && p.index1 == VtChAxisIdY) {
            EXPECT_FALSE(sawPlot);
            sawAxis = true;
        }
        if (p.part == VtChPartTypePlot)
            sawPlot = true;
    }
    for (double y = 0; y < h; y += 30) {
        const ChartPart p = c.partAt(w - 400, y, w, h);
        if (p.part == VtChPartTypeLegend && p.index1 >= 1)
            sawLegendEntry = true;
    }
    EXPECT_TRUE(sawAxis);
    EXPECT_TRUE(sawPlot);
    EXPECT_TRUE(sawLegendEntry);
    bool sawXAxis = false;
    // Goes down from mid-height below the second month's bar to the bottom edge; once found, the
    // result stays true.
    for (double y = h / 2; y < h; y += 30)
        sawXAxis = sawXAxis || c.partAt(centres.at({1, 2}).x(), y, w, h).part == VtChPartTypeAxis;
    EXPECT_TRUE(sawXAxis);
}

TEST(ChartLayout, StackingLogScaleGapsAndFixedScale)
{
    const double w = 6000, h = 4000;
    ChartModel c;
    c.ChartData(monthGrid({{4, 2}, {6, 3}}, {"A", "B"}));
    c.Stacking(true);
    auto centres = pointCentres(c, w, h);
    // Stacked: series 2 sits on top of series 1 in one column.
    EXPECT_NEAR(centres.at({1, 1}).x(), centres.at({2, 1}).x(), 60);
    EXPECT_LT(centres.at({2, 1}).y(), centres.at({1, 1}).y());

    // Log scale: 1, 10, 100, 1000 climb in equal steps.
    ChartModel lg;
    lg.chartType(VtChChartType2dLine);
    lg.ChartData(monthGrid({{1}, {10}, {100}, {1000}}, {"SCC"}));
    lg.Plot().Axis(VtChAxisIdY).AxisScale().Type(VtChScaleTypeLogarithmic);
    // The finer step of 30 gives more exact centres for comparing the distances below.
    centres = pointCentres(lg, w, h, 30);
    ASSERT_EQ(centres.size(), 4u);
    // Upper minus lower point would be negative, so the earlier, lower point comes first. Each
    // difference covers one factor of ten: 1 to 10, 10 to 100 and 100 to 1000.
    const double d1 = centres.at({1, 1}).y() - centres.at({1, 2}).y();
    const double d2 = centres.at({1, 2}).y() - centres.at({1, 3}).y();
    const double d3 = centres.at({1, 3}).y() - centres.at({1, 4}).y();
    // Rules out a flat line, whose differences of zero would also be equal.
    EXPECT_GT(d1, 300);
    EXPECT_NEAR(d1, d2, 60);
    EXPECT_NEAR(d2, d3, 60);

    // A blank cell in a line series breaks the line: no line pixels at its place.
    ChartModel gap;
    gap.chartType(VtChChartType2dLine);
    gap.ChartData(monthGrid({{5}, {Variant()}, {5}}, {"Yield"}));
    gap.Plot().SeriesCollection(1).Pen().VtColor().Set(255, 0, 0);
    gap.Plot().SeriesCollection(1).Pen().Width(45);
    centres = pointCentres(gap, w, h, 30);
    // The blank cell has no hit area, so only points 1 and 3 are found.
    ASSERT_EQ(centres.size(), 2u);
    const QImage img = renderToImage(gap, w, h);
    // The middle between points 1 and 3 is where point 2 would be, here in pixels. The checks
    // count red in the seven columns around it.
    const int midX = int((centres.at({1, 1}).x() + centres.at({1, 3}).x()) / 2 / 15);
    EXPECT_EQ(countColour(img, QColor(255, 0, 0), midX - 3, midX + 3), 0);
    // The counter-check: with 5 filled in, the line must cross the same columns, which shows that
    // the zero before came from the blank and not from looking in the wrong place.
    gap.DataGrid().SetData(2, 1, 5, false);
    EXPECT_GT(countColour(renderToImage(gap, w, h), QColor(255, 0, 0), midX - 3, midX + 3), 0);

    // A fixed scale of 0 to 0 still draws (values clipped to the axis).
    ChartModel fixed;
    fixed.ChartData(monthGrid({{3}, {0}}, {"A"}));
    fixed.Plot().Axis(VtChAxisIdY).ValueScale().Minimum(0);
    fixed.Plot().Axis(VtChAxisIdY).ValueScale().Maximum(0);
    fixed.Plot().Axis(VtChAxisIdY).ValueScale().MajorDivision(0);
    // After limits and division have been set by hand, the scale no longer counts as automatic,
    // even though all three are 0.
    EXPECT_FALSE(fixed.Plot().Axis(VtChAxisIdY).ValueScale().Auto());
    EXPECT_EQ(fixed.Plot().Axis(VtChAxisIdY).ValueScale().Maximum(), 0);
    // The range has no length to spread the values over, so only drawing without an exception is
    // checked, not the picture.
    EXPECT_NO_THROW(renderToImage(fixed, w, h));
}

TEST(MSChartControl, ClickSelectsPointAndRaisesEvents)
{
    // The control creates a widget in its constructor, so a QApplication must exist before this
    // line.
    MSChart chart;
    // Width and height must match the size given to pointCentres, or the clicks would miss the
    // probed centres.
    chart.Move(0, 0, 6000, 3600);
    chart.ChartData(monthGrid({{4, 2}, {6, 3}, {8, 5}}, {"Cows Calved", "Cows Due"}));
    const auto centres = pointCentres(chart, 6000, 3600);
    const QPointF at = centres.at({2, 3});

    // -1 is none of the expected results, so an output left unwritten is noticed.
    int part = -1, i1 = -1, i2 = -1, i3 = -1, i4 = -1;
    chart.TwipsToChartPart(at.x(), at.y(), part, i1, i2, i3, i4);
    EXPECT_EQ(part, VtChPartTypePoint);
    EXPECT_EQ(i1, 2);
    EXPECT_EQ(i2, 3);

    int gotSeries = 0, gotPoint = 0, cancelNext = 0;
    // Captures by reference, so changing cancelNext later switches the same handler between
    // accepting and cancelling.
    chart.PointSelected = [&](int s, int p, int, int& cancel) {
        gotSeries = s;
        gotPoint = p;
        cancel = cancelNext;
    };
    chart.clickAt(at.x(), at.y());
    EXPECT_EQ(gotSeries, 2);
    EXPECT_EQ(gotPoint, 3);
    chart.GetSelectedPart(part, i1, i2, i3, i4);
    EXPECT_EQ((ChartPart{part, i1, i2, i3, i4}), (ChartPart{VtChPartTypePoint, 2, 3, 0, 0}));

    // A cancelled selection keeps the old one.
    cancelNext = -1;
    const QPointF other = centres.at({1, 1});
    chart.clickAt(other.x(), other.y());
    // The event is raised before the cancel is looked at, so the handler has seen series 1
    // although the selection stays on series 2, point 3.
    EXPECT_EQ(gotSeries, 1);
    EXPECT_EQ(chart.selectedPart(), (ChartPart{VtChPartTypePoint, 2, 3, 0, 0}));

    // A mouse press on the widget goes the same way.
    cancelNext = 0;
    // Mouse events carry pixels, so the centre is converted here and the canvas turns it back into
    // twips.
    const QPointF px = centres.at({1, 2}) / 15.0;
    QMouseEvent press(QEvent::MouseButtonPress, px, chart.widget()->mapToGlobal(px), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers at once, so the new selection can be checked without running an event
    // loop.
    QApplication::sendEvent(chart.widget(), &press);
    EXPECT_EQ(chart.selectedPart(), (ChartPart{VtChPartTypePoint, 1, 2, 0, 0}));

    // A click on the background selects the chart as a whole.
    chart.clickAt(10, 10);
    EXPECT_EQ(chart.selectedPart(), ChartPart{});

    int axisId = -1;
    chart.AxisSelected = [&](int id, int, int, int&) { axisId = id; };
    // Clicks its way in from the left edge at mid-height and stops as soon as the handler reports
    // an axis. No later click follows, so the axis is still the selected part below.
    for (double x = 0; x < 3000 && axisId < 0; x += 30)
        chart.clickAt(x, 1800);
    EXPECT_EQ(axisId, VtChAxisIdY);
    EXPECT_EQ(chart.selectedPart().part, VtChPartTypeAxis);

    chart.MousePointer(11);
    EXPECT_EQ(chart.widget()->cursor().shape(), Qt::WaitCursor);
    chart.Tag("DISABLED");
    EXPECT_EQ(chart.Tag(), "DISABLED");
}

} // namespace chart_tests
