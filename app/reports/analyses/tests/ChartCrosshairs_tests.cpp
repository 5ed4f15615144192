// Crosshairs and hover over the report screen's charts: the two lines made
// once per chart, following the pointer inside the plot area and hiding
// outside it, their extent worked out again after a resize; the point
// highlight rules; the scatter plot's cows near a point and their tip.
#include "app/reports/analyses/ChartHover.h"
#include "app/reports/analyses/clsGraphCrosshairs.h"

#include "platform/chart/MSChart.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <map>
#include <memory>

namespace {

// Gives each test a new form holding one bar chart with two series of eight points, a title and a
// legend. Tests find places on it by probing, so they do not depend on the exact layout of the
// drawing.
class ChartCrosshairs : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<forms::Form>(QStringLiteral("frmChartTest"));
        // The form is sized in pixels but the chart below in twips; at 15 to the pixel the chart
        // is 600 by 400 pixels.
        form->resize(900, 700);
        graph = form->Add<chart::MSChart>(QStringLiteral("graReport"));
        graph->Move(300, 450, 9000, 6000);
        graph->chartType(chart::VtChChartType2dBar);
        chart::ChartGrid data;
        // The first row holds the series names behind an empty corner cell; each later row is a
        // point's label and its two values. Row 3 is "M3" with 9 for A and 6 for B.
        data.push_back({vb::Variant(), vb::Variant("A"), vb::Variant("B")});
        for (int r = 1; r <= 8; ++r)
            data.push_back({vb::Variant(QStringLiteral("M%1").arg(r)), vb::Variant(r * 3.0), vb::Variant(r * 2.0)});
        graph->ChartData(data);
        // The legend and the title are shown because the tests need places on the chart that lie
        // outside the plot.
        graph->ShowLegend(true);
        graph->TitleText(QStringLiteral("Rates"));
    }

    // Where on the chart a part of that kind is found (twips from its top
    // left), probing a grid of points and taking the one nearest the chart's
    // middle; false when there is none.
    bool findPart(int part, QPointF& at, int series = 0, int point = 0) const
    {
        const QPointF middle(graph->Width() / 2, graph->Height() / 2);
        double best = -1;
        // Steps of 60 from 30 give 150 by 100 probes on the chart of 9000 by 6000 twips. A part
        // narrower than 60 twips can fall between them and count as not found.
        for (double y = 30; y < graph->Height(); y += 60)
            for (double x = 30; x < graph->Width(); x += 60) {
                int p = 0, i1 = 0, i2 = 0, i3 = 0, i4 = 0;
                graph->TwipsToChartPart(x, y, p, i1, i2, i3, i4);
                // For a chart point i1 is the series and i2 the point, both counted from 1, so 0
                // in the arguments can stand for any.
                if (p != part || (series && i1 != series) || (point && i2 != point)) continue;
                const double d = QLineF(middle, QPointF(x, y)).length();
                if (best < 0 || d < best) {
                    best = d;
                    at = QPointF(x, y);
                }
            }
        return best >= 0;
    }
    // Counts the controls on the form itself, which shows both that the lines were added and that
    // they were taken away again.
    int controlsNamed(const QString& prefix) const
    {
        int n = 0;
        for (forms::Control* c : form->controlList())
            if (c->Name().startsWith(prefix)) ++n;
        return n;
    }

    std::unique_ptr<forms::Form> form;
    chart::MSChart* graph = nullptr;
};

TEST_F(ChartCrosshairs, TheLinesAreMadeOnceWhenChartAndFormAreBothKnownAndGoWithTheObject)
{
    {
        // The inner block ends the crosshair object's life before the last check, which expects
        // both lines to be gone from the form.
        clsGraphCrosshairs cross;
        cross.MyGraph(graph);
        EXPECT_EQ(cross.LineX(), nullptr);   // no form yet
        cross.MyForm(form.get());
        // The chart is handed over again now that the form is known; the first time no lines could
        // be made.
        cross.MyGraph(graph);
        ASSERT_NE(cross.LineX(), nullptr);
        // Two calls with the chart must still leave two lines, not four.
        EXPECT_EQ(controlsNamed(QStringLiteral("graReport_Crosshair")), 2);
        EXPECT_EQ(cross.LineX()->Name(), QStringLiteral("graReport_Crosshair_X"));
        EXPECT_EQ(cross.LineY()->Name(), QStringLiteral("graReport_Crosshair_y"));
        for (forms::PictureBox* line : {cross.LineX(), cross.LineY()}) {
            EXPECT_EQ(line->BackColor(), forms::RGB(200, 200, 200));
            EXPECT_EQ(line->BorderStyle(), 0);
            EXPECT_FALSE(line->Visible());
        }
        // The line across is 5 twips high and the line down 5 wide; their lengths come only with
        // the first drawing.
        EXPECT_EQ(cross.LineX()->Height(), 5);
        EXPECT_EQ(cross.LineY()->Width(), 5);
    }
    EXPECT_EQ(controlsNamed(QStringLiteral("graReport_Crosshair")), 0);
}

TEST_F(ChartCrosshairs, TheLinesFollowThePointerInsideThePlotAndHideOutsideIt)
{
    clsGraphCrosshairs cross;
    cross.MyForm(form.get());
    cross.MyGraph(graph);
    QPointF inPlot, overTitle, overLegend;
    ASSERT_TRUE(findPart(chart::VtChPartTypePlot, inPlot));
    ASSERT_TRUE(findPart(chart::VtChPartTypeTitle, overTitle));
    ASSERT_TRUE(findPart(chart::VtChPartTypeLegend, overLegend));

    const struct {
        const char* where;
        QPointF at;
        bool shown;
    } cases[] = {{"plot", inPlot, true}, {"title", overTitle, false}, {"legend", overLegend, false},
                 {"plot again", inPlot, true}};
    // The plot is visited again at the end to see that lines hidden over the title and the legend
    // come back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // The position is cut to whole twips, and the expected values below are cut the same way
        // so that fractions cannot make them differ.
        cross.drawCrosshairs(long(c.at.x()), long(c.at.y()));
        EXPECT_EQ(cross.LineX()->Visible(), c.shown);
        EXPECT_EQ(cross.LineY()->Visible(), c.shown);
        // Just beside the pointer, in the chart's container.
        EXPECT_EQ(cross.LineX()->Top(), long(c.at.y()) + graph->Top() + 5);
        EXPECT_EQ(cross.LineY()->Left(), long(c.at.x()) + graph->Left() + 5);
    }
    // The lines span the plot, not the whole chart.
    EXPECT_GT(cross.LineX()->Left(), graph->Left());
    // Allows the line to end up to 150 twips beyond the chart's right edge.
    EXPECT_LT(cross.LineX()->Left() + cross.LineX()->Width(), graph->Left() + graph->Width() + 150);
    EXPECT_GT(cross.LineY()->Top(), graph->Top());
    EXPECT_LT(cross.LineY()->Top() + cross.LineY()->Height(), graph->Top() + graph->Height());
}

TEST_F(ChartCrosshairs, AResizeOrAForcedRecalculationWorksTheExtentOutAgain)
{
    clsGraphCrosshairs cross;
    cross.MyForm(form.get());
    cross.MyGraph(graph);
    QPointF inPlot;
    ASSERT_TRUE(findPart(chart::VtChPartTypePlot, inPlot));
    cross.drawCrosshairs(long(inPlot.x()), long(inPlot.y()));
    // Kept to compare with: the forced recalculation must give the same width, and the larger
    // chart a greater width and height.
    const double width = cross.LineX()->Width(), height = cross.LineY()->Height();

    cross.ForceCrossHairBoundsRecalc();
    EXPECT_FALSE(cross.LineX()->Visible());
    EXPECT_FALSE(cross.LineY()->Visible());
    // The forced call hides the lines and puts this one far off the form; the extent is worked out
    // by the next drawing.
    EXPECT_EQ(cross.LineX()->Left(), -2000000);
    cross.drawCrosshairs(long(inPlot.x()), long(inPlot.y()));
    EXPECT_EQ(cross.LineX()->Width(), width);
    EXPECT_TRUE(cross.LineX()->Visible());

    graph->Move(300, 450, 12000, 7500);
    // The plot's place has changed with the size, so a point inside it is looked up again.
    ASSERT_TRUE(findPart(chart::VtChPartTypePlot, inPlot));
    cross.drawCrosshairs(long(inPlot.x()), long(inPlot.y()));
    // The chart grew by 3000 twips across and 1500 down, and most of that must go to the plot. No
    // recalculation was forced here: drawing has to notice the new size by itself.
    EXPECT_GT(cross.LineX()->Width(), width + 2000);
    EXPECT_GT(cross.LineY()->Height(), height + 1000);
}

// ---- the hover rules

TEST_F(ChartCrosshairs, APointIsHighlightedOnlyWhereItOpensADrillDown)
{
    clsGraphCrosshairs cross;
    cross.MyForm(form.get());
    cross.MyGraph(graph);
    const struct {
        const char* rpt;
        const char* tab;
        int series, point;
        bool mainChart;
        bool highlighted;
    } cases[] = {
        {"HHA", "24MONTH", 1, 3, true, true},
        {"HPMA", "MAS", 1, 7, true, false},
        {"HPMA", "MAS", 1, 7, false, false},
        {"HPMA", "MAS", 1, 6, false, true},
        {"HPMA", "LOCM", 1, 2, true, false},
        {"HPMA", "LOCM", 1, 2, false, true},
        {"FTSH", "TIMING", 2, 4, true, true},
        {"MOLA", "LAMERATES", 2, 4, true, false},
        {"MOLA", "LAMERATES", 1, 4, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3/%4 %5").arg(c.rpt, c.tab).arg(c.series).arg(c.point)
                         .arg(c.mainChart ? "main" : "second").toStdString());
        QPointF at;
        ASSERT_TRUE(findPart(chart::VtChPartTypePoint, at, c.series, c.point));
        // The highlight and the pointer are reset for each row, so a highlight left from the row
        // before cannot pass as this one's.
        graph->SelectPart(0, 0, 0, 0, 0);
        graph->MousePointer(0);
        const chart_hover::HoverState state{QString::fromLatin1(c.rpt), QString::fromLatin1(c.tab), false};
        // One chart plays both parts; only the function called decides whether the rules of the
        // main or the second chart apply.
        if (c.mainChart)
            chart_hover::MouseMoveMainChart(*graph, cross, state, at.x(), at.y(), {});
        else
            chart_hover::MouseMoveSecondChart(*graph, cross, state, at.x(), at.y());
        EXPECT_EQ(graph->selectedPart().part == chart::VtChPartTypePoint, c.highlighted);
        // The pointer must agree with the highlight: 2 over a point that opens a drill-down, 0
        // over one that does not.
        EXPECT_EQ(graph->MousePointer(), c.highlighted ? 2 : 0);
    }
    // Off the points the highlight goes and the pointer is the default.
    QPointF title;
    ASSERT_TRUE(findPart(chart::VtChPartTypeTitle, title));
    chart_hover::MouseMoveMainChart(*graph, cross, {QStringLiteral("HHA"), QStringLiteral("24MONTH"), true},
                                    title.x(), title.y(), {});
    // Away from the points the whole chart is the selected part, which is how a highlight is taken
    // off.
    EXPECT_EQ(graph->selectedPart().part, chart::VtChPartTypeChart);
    EXPECT_EQ(graph->MousePointer(), 0);
}

TEST_F(ChartCrosshairs, TheScatterTipShowsEvenWhereTheChartIsDisabled)
{
    clsGraphCrosshairs cross;
    cross.MyForm(form.get());
    cross.MyGraph(graph);
    graph->chartType(chart::VtChChartType2dXY);
    chart::ChartGrid data;
    // For the scatter type each row gives a label and then the two coordinates, so row 2 lies at
    // 60 days with a yield of 22.
    data.push_back({vb::Variant(), vb::Variant("DiM"), vb::Variant("Yield")});
    for (int r = 1; r <= 6; ++r)
        data.push_back({vb::Variant(QString::number(r)), vb::Variant(r * 30.0), vb::Variant(20.0 + r)});
    graph->ChartData(data);
    QPointF at;
    ASSERT_TRUE(findPart(chart::VtChPartTypePoint, at));
    const chart_hover::HoverState scatter{QStringLiteral("MMP"), QStringLiteral("SCATTERPLOT"), true};
    auto tip = [](long point) { return QStringLiteral("Cow %1").arg(point); };

    // This is the tag the report screen sets on a chart it has to enable again. The tip must
    // appear, but the point must not be highlighted.
    graph->Tag(QStringLiteral("DISABLED"));
    chart_hover::MouseMoveMainChart(*graph, cross, scatter, at.x(), at.y(), tip);
    EXPECT_TRUE(graph->ToolTipText().startsWith(QStringLiteral("Cow ")));
    EXPECT_NE(graph->selectedPart().part, chart::VtChPartTypePoint);

    graph->Tag(QString());
    // A tip function that returns nothing must also clear the tip left by the call before. Without
    // the tag the same point is now highlighted.
    chart_hover::MouseMoveMainChart(*graph, cross, scatter, at.x(), at.y(), [](long) { return QString(); });
    EXPECT_EQ(graph->ToolTipText(), QString());
    EXPECT_EQ(graph->selectedPart().part, chart::VtChPartTypePoint);
    EXPECT_EQ(graph->MousePointer(), 11);   // a drill-down is being built
}

// ---- the scatter plot's cows

class ScatterPoints : public ::testing::Test {
protected:
    // Stores a point under its number as text with a bar between the two coordinates: "44|30" is
    // 44 days and a yield of 30.
    void point(long p, const QString& xy) { points.Add(vb::Variant(std::int32_t(p)), vb::Variant(xy)); }
    void cowsAt(long dim, const QStringList& records)
    {
        // Cows are kept by day, not by point. The records of one day are joined by bars, and the
        // fields within a record by commas.
        cows.Add(vb::Variant(std::int32_t(dim)), vb::Variant(records.join(QLatin1Char('|'))));
    }
    // Runs the search and boils the result down to cow number and name. The default axis top of 60
    // gives the tolerance of 2 that the test reckons with.
    std::map<long, QString> found(long p, double axisMax = 60)
    {
        vb::DictionaryPtr out;
        // Starts at a value the search is not expected to leave, so a 0 afterwards shows that the
        // search wrote it.
        long last = -1;
        chart_hover::FindScatterPointCows(points, cows, axisMax, p, out, last);
        // The map sorts by cow number, so comparisons do not depend on the order of finding;
        // lastCow is what shows that order.
        std::map<long, QString> m;
        for (const vb::Variant& k : out->Keys()) {
            const vb::VariantArray& fields = out->Item(k).ArrayRef();
            m[vb::CLng(k)] = vb::CStr(fields[1]);
        }
        lastCow = last;
        return m;
    }
    vb::Dictionary points, cows;
    long lastCow = 0;
};

TEST_F(ScatterPoints, TheCowsNearAPointAreThoseWithinFiveDaysAndAThirtiethOfTheAxis)
{
    // Axis top 60: tolerance 2 litres either side of the point's 30.
    point(1, QStringLiteral("40|28"));
    point(2, QStringLiteral("44|30"));
    point(3, QStringLiteral("47|30.5"));
    point(4, QStringLiteral("52|31"));   // beyond 5 days: the walk stops
    // The band runs from 28 to 32 litres: 28.5 is inside and 27.9 just outside. The cow's own
    // yield decides, not the yield of the point she is filed near.
    cowsAt(40, {QStringLiteral("11,Daisy,2,40,,,1/3,28.5,,"), QStringLiteral("12,Mabel,3,40,,,1/3,27.9,,")});
    // Lily's yield of 30 would fit, but the date field before it holds only a blank.
    cowsAt(44, {QStringLiteral("13,Rose,1,44,,,1/3,30,,"), QStringLiteral("14,Lily,1,44,, ,  ,30,,")});
    // Rose is listed on two days within reach, and a cow already found must not be added again.
    cowsAt(47, {QStringLiteral("13,Rose,1,47,,,1/3,30.2,,"), QStringLiteral("15,Bess,4,47,,,1/3,32.1,,")});
    cowsAt(52, {QStringLiteral("16,Fern,2,52,,,1/3,31,,")});

    // Mabel lies outside the band, Lily has no current recording, Rose comes
    // once, Bess above the band, Fern too far along.
    EXPECT_EQ(found(2), (std::map<long, QString>{{11, "Daisy"}, {13, "Rose"}}));
    // The upward walk meets Rose first and Daisy comes on the way down, so Daisy's 11 is the last
    // cow.
    EXPECT_EQ(lastCow, 11);   // up from the point first, then down
    // There is no point 9 yet: an unknown number gives an empty result and a last cow of 0.
    EXPECT_TRUE(found(9).empty());
    EXPECT_EQ(lastCow, 0);
    // Now point 9 exists, but its day is not a number, which has to end in an empty result as
    // well.
    point(9, QStringLiteral("x|30"));
    EXPECT_TRUE(found(9).empty());
}

// The ten fields are the cow's number, name, LC and DiM, then a date and a value each for the
// previous, current and next recording. A pair that is empty or blank adds nothing to the tip.
TEST(ScatterTip, NamesTheCowAndEachRecordingItHas)
{
    const struct {
        const char* code;
        QStringList fields;
        const char* tip;
    } cases[] = {
        {"YL", {"17", "Daisy", "3", "45", "", "", "12/03/2010", "31.5", " ", ""},
         "Cow: Daisy; LC: 3; DiM: 45; Curr Yield (12/03/2010): 31.5"},
        {"FP", {"17", " Daisy ", "3", "45", "01/02/2010", "1.1", "12/03/2010", "1.2", "09/04/2010", "1.3"},
         "Cow: Daisy; LC: 3; DiM: 45; Prev Fat % to Protein % Ratio (01/02/2010): 1.1; "
         "Curr Fat % to Protein % Ratio (12/03/2010): 1.2; Next Fat % to Protein % Ratio (09/04/2010): 1.3"},
        {"SC", {"17", "Daisy", "3", "45", "01/02/2010", "150", "", "", "", ""},
         "Cow: Daisy; LC: 3; DiM: 45; Prev SCC (01/02/2010): 150"},
        {"ZZ", {"17", "Daisy", "3", "45", "", "", "12/03/2010", "31.5", "", ""},
         "Cow: Daisy; LC: 3; DiM: 45; Curr  (12/03/2010): 31.5"},
        {"YL", {"17", "Daisy", "3", "45", "", "", "", "", "", ""}, "Cow: Daisy; LC: 3; DiM: 45"},
    };
    // The rows also check that blanks round the name are trimmed, and that the unknown code ZZ
    // leaves the measure's name empty, which is why two blanks follow "Curr". With no recordings
    // the tip ends after DiM.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tip);
        EXPECT_EQ(chart_hover::GetScatterPointTipText(QString::fromLatin1(c.code), c.fields),
                  QString::fromLatin1(c.tip));
    }
}

} // namespace
