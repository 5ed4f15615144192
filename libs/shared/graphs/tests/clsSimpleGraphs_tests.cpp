// The simple graph object: stacked bands and their axis, bar graphs, the
// gauge, the click-through to the helper object and the busy pie.
#include "libs/shared/graphs/clsSimpleGraphs.h"

#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/Animation.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/LineShape.h"
#include "platform/forms/PictureBox.h"
#include "platform/loader/Loader.h"
#include "platform/vb/Error.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Colours are written as &H00BBGGRR, so the red part is the low byte: kRed is 0x000000FF, and
// kAmber 0x00007EFF reads as red 255, green 126, blue 0.
constexpr long kGreen = 0x0000FF00, kAmber = 0x00007EFF, kRed = 0x000000FF, kGrey = 0x00C0C0C0;

// Builds one section descriptor in slot order: value, caption, colour, tag. A tag left at its
// default goes in as an Empty variant, which the graph replaces by the section's slot number.
vb::Variant Section(double value, const QString& caption, long colour, vb::Variant tag = {},
                    const QString& tip = {})
{
    vb::VariantArray d{value, caption, static_cast<std::int32_t>(colour), tag};
    // The tool tip is the fifth element and is added only when there is one, so the other sections
    // are four elements long and exercise the graph's own choice of tool tip.
    if (!tip.isEmpty())
        d.push_back(tip);
    return vb::Variant(d);
}

// Turns plain numbers into a section list, all white and without tags, so the tags checked later
// are slot numbers.
vb::Variant Sections(const std::vector<double>& values, const QStringList& captions = {})
{
    vb::VariantArray list;
    // QStringList::value gives an empty string past the end of the list, so fewer captions than
    // values, or none at all, is allowed.
    for (std::size_t i = 0; i < values.size(); ++i)
        list.push_back(Section(values[i], captions.value(static_cast<int>(i)), 0xFFFFFF));
    return vb::Variant(list);
}

// Keeps the order it is given, which for a gauge means the current reading comes first and the
// oldest last.
vb::Variant Readings(const std::vector<double>& r)
{
    vb::VariantArray a;
    for (double x : r)
        a.push_back(x);
    return vb::Variant(a);
}

// The thresholds are variants so that a case can pass a number, a "low|high" text or Empty. The
// optional fifth element, the tool tips of the readings, is left out.
vb::Variant Gauge(const vb::Variant& good, const vb::Variant& bad, const std::vector<double>& readings,
                  const QString& title = {})
{
    return vb::Variant(vb::VariantArray{title, good, bad, Readings(readings)});
}

// A helper object answering the click members by name, as the program's does.
class NotingHelper : public vb::Object {
public:
    // This class does not derive from SimpleGraphsHelperCalls, so it reaches the graph through the
    // HelperClass template and its adapter, which finds the RE_ spelling at compile time. The tag
    // arrives as a variant and is noted as text.
    void RE_graphclicked(const vb::Variant& tag) { calls << QStringLiteral("graph ") + vb::CStr(tag); }
    void RE_Titleclicked() { calls << QStringLiteral("title"); }
    void RE_subTitleclicked() { calls << QStringLiteral("subtitle"); }
    void RE_CurrentAnswerclicked() { calls << QStringLiteral("answer"); }
    // Calls in the order they came, so one comparison checks the number, the order and the tags of
    // the double-clicks together.
    QStringList calls;
};

// Each test gets a fresh form of its own, so control names made in one test cannot collide with
// those of another.
class GraphFixture : public ::testing::Test {
protected:
    GraphFixture() : form(QStringLiteral("frmGraphs")) {}

    // The index decides the names to look for afterwards: the default of -1 makes a single
    // control, whose prefix ends in 0 ("picGraph0_Section_0"), while index 2 gives
    // "picGraph3_Section_0".
    forms::PictureBox* receptor(double width, double height, const QString& name = QStringLiteral("picGraph"),
                                int index = -1)
    {
        auto* p = form.Add<forms::PictureBox>(name, nullptr, index);
        p->Move(100, 100, width, height);
        p->BackColor(0xFFFFFF);
        return p;
    }
    forms::Control* find(const QString& name) const { return form.Find(name); }
    template <class T> T* find(const QString& name) const { return form.Find<T>(name); }
    // Lists direct children only. A caption inside a band has the band as its container and is not
    // counted for the receptor, which the counts of two further down depend on.
    std::vector<forms::Control*> inside(const forms::Control* container) const
    {
        std::vector<forms::Control*> out;
        for (forms::Control* c : form.controlList())
            if (c->Container() == container)
                out.push_back(c);
        return out;
    }

    forms::Form form;
};

// ----------------------------------------------------------- stacked bands

struct BandCase {
    const char* what;
    std::vector<double> values;
    double height;
    // Tops are measured from the top of the receptor and listed from the lowest band up. A box is
    // 10 higher than its band's share: 10 of 100 on a height of 1000 gives a band of 100, a top of
    // 900 and a box of 110.
    std::vector<double> tops, boxHeights;
    QStringList captions, expected;
};

TEST_F(GraphFixture, StackedBandsTakeTheirShareFromTheBottomUp)
{
    // Heights are rounded before they are stacked: thirds of 1000 are 333 each, so the tops are
    // 667, 334 and 1 and one unit stays free at the top. Percentages round halves to even, 12.5 to
    // 12 and 87.5 to 88. When all values are zero the total is zero too, and the bands still come
    // out as boxes of 10 with "0%" instead of failing on the division.
    const std::vector<BandCase> cases = {
        {"10 30 60", {10, 30, 60}, 1000, {900, 600, 0}, {110, 310, 610},
         {"1st = %%", "2nd = %%", "3rd = %%"}, {"1st = 10%", "2nd = 30%", "3rd = 60%"}},
        {"thirds", {1, 1, 1}, 1000, {667, 334, 1}, {343, 343, 343}, {"%%", "%%", "%%"}, {"33%", "33%", "33%"}},
        {"halves to even", {1, 7}, 800, {700, 0}, {110, 710}, {"%%", "%%"}, {"12%", "88%"}},
        {"all zero", {0, 0, 0}, 1000, {1000, 1000, 1000}, {10, 10, 10}, {"%%", "%%", "%%"}, {"0%", "0%", "0%"}},
        {"one reading", {5}, 1000, {0}, {1010}, {"%%"}, {"100%"}},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.what);
        forms::Form f(QStringLiteral("frmBands"));
        auto* pic = f.Add<forms::PictureBox>(QStringLiteral("picGraph"), nullptr, 0);
        pic->Move(0, 0, 2000, c.height);
        clsSimpleGraphs graph;
        graph.Receptor(pic);
        graph.createSimpleStackedGraph(Sections(c.values, c.captions));
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            // The receptor has index 0 in a control array, and the prefix uses index + 1, hence
            // "picGraph1".
            const QString name = QStringLiteral("picGraph1_Section_") + QString::number(i);
            auto* band = f.Find<forms::PictureBox>(name);
            ASSERT_NE(band, nullptr) << name.toStdString();
            EXPECT_EQ(band->Container(), pic);
            EXPECT_EQ(band->Top(), c.tops[i]);
            EXPECT_EQ(band->Height(), c.boxHeights[i]);
            EXPECT_EQ(band->Width(), 2000);
            EXPECT_EQ(band->Tag(), QString::number(i));
            auto* caption = f.Find<forms::Label>(name + QStringLiteral("_label"));
            ASSERT_NE(caption, nullptr);
            // A band lower than its caption has it standing out of the band.
            const bool thin = c.boxHeights[i] < caption->Height() && c.boxHeights[i] > 10;
            EXPECT_EQ(caption->Container(), thin ? static_cast<forms::Control*>(pic) : band);
            EXPECT_EQ(caption->Caption(), c.expected[static_cast<int>(i)]);
            EXPECT_EQ(caption->ToolTipText(), c.expected[static_cast<int>(i)]);
        }
    }
}

TEST_F(GraphFixture, ASectionCarriesItsTagToolTipAndContrastingText)
{
    auto* pic = receptor(1000, 600);
    // The first descriptor has all five elements, with a number as its tag; the second ends after
    // the colour, so tag and tool tip must both be filled in by the graph.
    vb::VariantArray list{Section(1, QStringLiteral("a"), 0x00FFFFCC, 5, QStringLiteral("tip a")),
                          vb::Variant(vb::VariantArray{1.0, QStringLiteral("b"), 0x00FF6633})};
    clsSimpleGraphs graph;
    graph.Receptor(pic);
    graph.createSimpleStackedGraph(vb::Variant(list));

    auto* first = find<forms::PictureBox>(QStringLiteral("picGraph0_Section_0"));
    auto* firstLabel = find<forms::Label>(QStringLiteral("picGraph0_Section_0_label"));
    ASSERT_TRUE(first && firstLabel);
    EXPECT_EQ(first->Tag(), "5");
    EXPECT_EQ(firstLabel->Tag(), "5");
    EXPECT_EQ(first->ToolTipText(), "tip a");
    EXPECT_EQ(firstLabel->ToolTipText(), "tip a");
    EXPECT_EQ(first->Height(), 310);             // 300 asked, 10 more
    // The label's top is counted within its band: half of 310 is 155, less 100 gives 55.
    EXPECT_EQ(firstLabel->Top(), 310 / 2 - 100); // centred
    // The contrast works both ways: this pale band gets dark text, and the strong blue of the
    // second band gets light text.
    EXPECT_EQ(firstLabel->ForeColor(), 0x00666655);  // RGB(204,255,255) -> RGB(85,102,102)
    EXPECT_EQ(firstLabel->FontName(), "Arial");
    EXPECT_EQ(firstLabel->Alignment(), 2);

    auto* second = find<forms::PictureBox>(QStringLiteral("picGraph0_Section_1"));
    auto* secondLabel = find<forms::Label>(QStringLiteral("picGraph0_Section_1_label"));
    EXPECT_EQ(second->Tag(), "1");  // no tag: its slot
    // Without a tool tip of its own a section shows its caption there.
    EXPECT_EQ(second->ToolTipText(), "b");
    EXPECT_EQ(secondLabel->ForeColor(), 0x0066FFAA);  // RGB(51,102,255) -> RGB(170,255,102)
}

// A single section takes the whole receptor, so the added 10 carries the box past the receptor's
// height of 300.
TEST_F(GraphFixture, ASectionAskedThreeHundredHighIsThreeHundredAndTenWithItsCaptionCentred)
{
    auto* pic = receptor(1000, 300);
    clsSimpleGraphs graph;
    graph.Receptor(pic);
    graph.createSimpleStackedGraph(Sections({1}, {QStringLiteral("x")}));
    EXPECT_EQ(find(QStringLiteral("picGraph0_Section_0"))->Height(), 310);
    EXPECT_EQ(find(QStringLiteral("picGraph0_Section_0_label"))->Top(), 55);
}

// A band lower than its caption's label would cut the caption: the caption
// stands out of the band instead, centred on it on the band's colour, in
// front of the bands drawn after it and clear of another such caption; a
// band of nothing keeps its caption as its tool tip only.
TEST_F(GraphFixture, ABandLowerThanItsCaptionShowsItWholeOutOfTheBand)
{
    auto* pic = receptor(1000, 1000);
    // QWidget::isVisible is true only when the window and all parents are shown too, so the form
    // must be shown before the captions can be checked with it.
    form.show();
    clsSimpleGraphs graph;
    graph.Receptor(pic);
    // The values add up to 100 on a height of 1000, so each unit is 10 high: bands of 190, 10, 10,
    // 0 and 790, in boxes of 200, 20, 20, 10 and 800. The first box is just high enough for its
    // caption; the two of 20 are not, and the zero band shows no caption at all.
    graph.createSimpleStackedGraph(Sections({19, 1, 1, 0, 79}, {QStringLiteral("L1 = %%"), QStringLiteral("L2 = %%"),
                                                                 QStringLiteral("L3 = %%"), QStringLiteral("L4 = %%"),
                                                                 QStringLiteral("L5 = %%")}));
    QCoreApplication::processEvents();
    const struct {
        const char* band;
        double boxHeight;
        bool shown;
        bool outside;
    } cases[] = {{"picGraph0_Section_0", 200, true, false}, {"picGraph0_Section_1", 20, true, true},
                 {"picGraph0_Section_2", 20, true, true},   {"picGraph0_Section_3", 10, false, false},
                 {"picGraph0_Section_4", 800, true, false}};
    std::vector<const forms::Label*> outside;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.band);
        auto* band = find<forms::PictureBox>(QString::fromLatin1(c.band));
        auto* caption = find<forms::Label>(QString::fromLatin1(c.band) + QStringLiteral("_label"));
        ASSERT_TRUE(band && caption);
        EXPECT_EQ(band->Height(), c.boxHeight);
        EXPECT_EQ(caption->widget()->isVisible(), c.shown);
        // Holds for the zero band as well: its caption is hidden, and the tool tip is then the one
        // place where the text can still be read.
        EXPECT_EQ(band->ToolTipText(), caption->Caption());
        if (!c.outside) continue;
        outside.push_back(caption);
        EXPECT_EQ(caption->Container(), pic);
        EXPECT_EQ(caption->BackColor(), band->BackColor()) << "on the band's colour";
        // The caption must not run past the receptor's top or bottom edge, where it would be cut
        // again.
        EXPECT_GE(caption->Top(), 0);
        EXPECT_LE(caption->Top() + caption->Height(), pic->Height());
        // In front: the window shows the caption at its centre.
        QWidget* w = caption->widget();
        // childAt returns the topmost visible widget at a point of the window, so a band lying
        // over the caption would be returned in its place. It may also return a child of the
        // caption's own widget, which is why an ancestor relation passes as well.
        QWidget* top = w->window()->childAt(w->mapTo(w->window(), w->rect().center()));
        EXPECT_TRUE(top == w || w->isAncestorOf(top));
    }
    ASSERT_EQ(outside.size(), 2u);
    // The two bands start at 800 and 790, so captions centred on them would lie almost on top of
    // each other and one has to give way. Either may be the upper one, and touching edges are
    // allowed.
    EXPECT_TRUE(outside[0]->Top() >= outside[1]->Top() + outside[1]->Height() ||
                outside[1]->Top() >= outside[0]->Top() + outside[0]->Height())
        << "the two captions lie clear of each other";
}

// A thin band's caption standing out of its band never lies over the
// caption of the band beside it: that one moves within its band where the
// band has the room, else it stands out of its band too, clear of the others.
TEST_F(GraphFixture, ACaptionStandingOutOfItsBandLiesClearOfItsNeighboursCaption)
{
    // The last band is thin in each case. With {60, 37, 3} the middle band's box is 380 high and
    // its caption can slide down inside it. With {79, 19, 2} the middle box is 200, leaving no
    // room to slide, so its caption has to leave the band. With {96, 2, 2} two captions stand out
    // over the wide band, whose own caption must keep clear of both.
    const struct {
        const char* what;
        std::vector<double> values;
    } cases[] = {
        {"the neighbour has room", {60, 37, 3}},
        {"the neighbour is as high as its caption", {79, 19, 2}},
        {"two thin bands on a wide one", {96, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        forms::Form host(QStringLiteral("frmGraphs"));
        auto* pic = host.Add<forms::PictureBox>(QStringLiteral("picGraph"));
        pic->Move(100, 100, 1000, 1000);
        host.show();
        clsSimpleGraphs graph;
        graph.Receptor(pic);
        QStringList captions;
        // QString::arg fills in only the %1, so "%%" survives for the graph to replace by the
        // share.
        for (std::size_t i = 0; i < c.values.size(); ++i) captions << QStringLiteral("%1 = %%").arg(i + 1);
        graph.createSimpleStackedGraph(Sections(c.values, captions));
        QCoreApplication::processEvents();
        // Each shown caption's span in the graph.
        std::vector<std::pair<double, double>> spans;
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const QString band = QStringLiteral("picGraph0_Section_%1").arg(i);
            auto* box = host.Find<forms::PictureBox>(band);
            auto* caption = host.Find<forms::Label>(band + QStringLiteral("_label"));
            ASSERT_TRUE(box && caption);
            EXPECT_TRUE(caption->widget()->isVisible()) << band.toStdString();
            // Top is relative to the container. A caption inside its band needs the band's top
            // added before it can be compared with one placed directly in the receptor.
            const double top = caption->Container() == box ? box->Top() + caption->Top() : caption->Top();
            if (caption->Container() == box) {
                EXPECT_GE(caption->Top(), 0);
                EXPECT_LE(caption->Top() + caption->Height(), box->Height()) << "inside its band";
            } else {
                EXPECT_GE(caption->Top(), 0);
                EXPECT_LE(caption->Top() + caption->Height(), pic->Height()) << "inside the graph";
            }
            spans.emplace_back(top, top + caption->Height());
        }
        // Compares each pair, not just neighbours, since a caption moved out of the way of one
        // could land on another further along.
        for (std::size_t i = 0; i < spans.size(); ++i)
            for (std::size_t j = i + 1; j < spans.size(); ++j)
                EXPECT_TRUE(spans[i].second <= spans[j].first || spans[j].second <= spans[i].first)
                    << "captions " << i << " and " << j << " lie over each other";
    }
}

// ----------------------------------------------------------- the axis

struct AxisCase {
    const char* what;
    std::vector<double> values;
    SIMPLEGRAPH_AXIS_MODE mode;
    // Heights within the receptor, from the first section up. When marks is left empty the
    // positions go unchecked and the case is about the captions alone.
    std::vector<double> marks, labelTops;
    QStringList captions;
    // The labels on show; empty: all.  A label that would print over one
    // shown below it is hidden (its mark stays).
    std::vector<bool> shown = {};
};

TEST_F(GraphFixture, TheAxisMarksEachRunningTotal)
{
    // On this receptor a mark rises by 10 for each percent of the running total, and the first
    // mark sits 20 lower than the rule for the others: 25% first gives 1160 - 250 = 910, while 50%
    // second gives 1140 - 500 = 640. In percent mode the first caption is rounded (12.5 to 12,
    // 66.7 to 67) and the later ones are cut off (37.5 to 37). A total of zero counts as one
    // whole, so the marks gather at the top with "1" or "100%".
    const std::vector<AxisCase> cases = {
        {"percent", {25, 25, 50}, percentaGE, {910, 640, 140}, {870, 620, 120}, {"25%", "50%", "100%"}},
        {"incremental", {25, 25, 50}, incremental, {910, 640, 140}, {870, 620, 120}, {"25", "50", "100"}},
        {"incremental fraction", {12.5, 12.5}, incremental, {660, 140}, {620, 120}, {"12.5", "25"}},
        {"first rounded, later down", {1, 2, 5}, percentaGE, {}, {}, {"12%", "37%", "100%"}},
        {"two to one", {2, 1}, percentaGE, {}, {}, {"67%", "100%"}},
        {"all zero", {0, 0, 0}, incremental, {160, 140, 140}, {120, 120, 120}, {"1", "1", "1"},
         {true, false, false}},
        {"all zero percent", {0, 0}, percentaGE, {160, 140}, {120, 120}, {"100%", "100%"}, {true, false}},
        {"a thin band", {45, 10, 45}, percentaGE, {710, 590, 140}, {670, 570, 120}, {"45%", "55%", "100%"},
         {true, false, true}},
        // Weighed against the labels shown, not against one hidden.
        {"two thin bands", {40, 10, 10, 40}, incremental, {760, 640, 540, 140}, {720, 620, 520, 120},
         {"40", "50", "60", "100"}, {true, false, true, true}},
    };
    for (const AxisCase& c : cases) {
        SCOPED_TRACE(c.what);
        forms::Form f(QStringLiteral("frmAxis"));
        auto* pic = f.Add<forms::PictureBox>(QStringLiteral("picGraph"));
        pic->Move(0, 0, 2000, 1020);
        clsSimpleGraphs graph;
        graph.Receptor(pic);
        graph.createSimpleStackedGraph(Sections(c.values), true, c.mode);
        for (std::size_t i = 0; i < c.values.size(); ++i) {
            const QString n = QString::number(i);
            auto* mark = f.Find<forms::Line>(QStringLiteral("picGraph0_Axis_line_") + n);
            auto* label = f.Find<forms::Label>(QStringLiteral("picGraph0_Axis_label_") + n);
            ASSERT_TRUE(mark && label);
            EXPECT_EQ(mark->Container(), pic);
            EXPECT_EQ(label->Container(), pic);
            // The mark runs level from 350 to 450, so it straddles the left edge of the inner box,
            // which stands at 400.
            EXPECT_EQ(mark->X1(), 350);
            EXPECT_EQ(mark->X2(), 450);
            EXPECT_EQ(mark->Y1(), mark->Y2());
            if (!c.marks.empty()) {
                EXPECT_EQ(mark->Y1(), c.marks[i]);
                EXPECT_EQ(label->Top(), c.labelTops[i]);
            }
            EXPECT_EQ(label->Caption(), c.captions[static_cast<int>(i)]);
            // In "two thin bands" the label at 620 is too close to the one at 720 and is hidden.
            // The label at 520 is then weighed against 720, not 620, and stays on show.
            EXPECT_EQ(label->Visible(), c.shown.empty() || c.shown[i]) << "label " << i;
            EXPECT_TRUE(mark->Visible());
            EXPECT_EQ(label->Width(), 400);
            // BackStyle 0 is transparent, so a label does not paint its box over what lies behind
            // it.
            EXPECT_EQ(label->BackStyle(), 0);
        }
    }
}

TEST_F(GraphFixture, AStackedGraphWithAnAxisDrawsItsBandsInAnInnerBox)
{
    std::vector<forms::PictureBox*> elements;
    // Three elements of one control array, with only the last used as receptor, so that a drawing
    // or clearing that strays into the others is noticed.
    for (int i = 0; i < 3; ++i)
        elements.push_back(receptor(2000, 1000, QStringLiteral("picGraph"), i));
    auto* title = form.Add<forms::Label>(QStringLiteral("lblTitle"));
    title->Caption(QStringLiteral("old"));
    clsSimpleGraphs graph;
    graph.Receptor(elements[2]);
    graph.TitleLabel(title);
    graph.createSimpleStackedGraph(Sections({25, 25, 50}), true, percentaGE, QStringLiteral("Herd Profile"));

    // The inner box is named after the receptor with index 2, hence "picGraph3". It is itself a
    // single control, so the names of its bands add a 0 to its own name:
    // "picGraph3_InnerGraph0_Section_0".
    auto* inner = find<forms::PictureBox>(QStringLiteral("picGraph3_InnerGraph"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(graph.InnerGraphHolder(), inner);
    EXPECT_EQ(inner->Container(), elements[2]);
    EXPECT_EQ(inner->Top(), 100);
    EXPECT_EQ(inner->Left(), 400);
    EXPECT_EQ(inner->Height(), 1020);
    EXPECT_EQ(inner->Width(), 1500);
    EXPECT_EQ(inner->BorderStyle(), 1);
    // Shares of the inner box's height of 1020: 25% is 255 and 50% is 510. Stacked from the bottom
    // the tops are 765, 510 and 0, and each box is 10 higher than its share.
    const double tops[] = {765, 510, 0}, heights[] = {265, 265, 520};
    for (int i = 0; i < 3; ++i) {
        auto* band = find(QStringLiteral("picGraph3_InnerGraph0_Section_") + QString::number(i));
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->Container(), inner);
        EXPECT_EQ(band->Top(), tops[i]);
        EXPECT_EQ(band->Height(), heights[i]);
    }
    // The marks are children of the receptor, not of the inner box, so their heights include the
    // inner box's offset of 100 from the top.
    EXPECT_EQ(find<forms::Line>(QStringLiteral("picGraph3_Axis_line_0"))->Y1(), 895);
    EXPECT_EQ(find<forms::Line>(QStringLiteral("picGraph3_Axis_line_1"))->Y1(), 630);
    EXPECT_EQ(find<forms::Line>(QStringLiteral("picGraph3_Axis_line_2"))->Y1(), 140);
    // The bands went into the inner box, yet the receptor must still be the outer control
    // afterwards; otherwise the next drawing would clear and fill the wrong one.
    EXPECT_EQ(graph.Receptor(), elements[2]);
    EXPECT_EQ(title->Caption(), "Herd Profile");
    EXPECT_EQ(title->ToolTipText(), "Herd Profile");

    // No title given: the title stays; drawing again replaces the drawing.
    graph.createSimpleStackedGraph(Sections({30, 70}, {QStringLiteral("%%"), QString()}));
    EXPECT_EQ(title->Caption(), "Herd Profile");
    // Removing the inner box has to take its bands with it. Left on the form, they would keep
    // their names and hold on to a container that is gone.
    EXPECT_EQ(find(QStringLiteral("picGraph3_InnerGraph")), nullptr);
    EXPECT_EQ(find(QStringLiteral("picGraph3_InnerGraph0_Section_0")), nullptr);
    EXPECT_EQ(find(QStringLiteral("picGraph3_Axis_line_0")), nullptr);
    EXPECT_EQ(find(QStringLiteral("picGraph3_Section_2")), nullptr);
    EXPECT_EQ(find(QStringLiteral("picGraph3_Section_0"))->Height(), 310);
    EXPECT_EQ(find<forms::Label>(QStringLiteral("picGraph3_Section_0_label"))->Caption(), "30%");
    EXPECT_EQ(find<forms::Label>(QStringLiteral("picGraph3_Section_1_label"))->Caption(), "");
    // The other elements of the array keep what is in them.
    EXPECT_TRUE(inside(elements[0]).empty());
    // The two bands are 310 and 710 high, enough to hold their captions, so only the bands
    // themselves are direct children of the receptor.
    EXPECT_EQ(inside(elements[2]).size(), 2u);
}

TEST_F(GraphFixture, ClearingKeepsControlsPlacedInTheReceptorAtDesignTimeAndOtherReceptorsDrawings)
{
    auto* a = receptor(1000, 1000, QStringLiteral("picA"));
    auto* b = receptor(1000, 1000, QStringLiteral("picB"));
    auto* own = form.Add<forms::Label>(QStringLiteral("lblDesigned"), a);
    clsSimpleGraphs ga, gb;
    ga.Receptor(a);
    gb.Receptor(b);
    // The other receptor is filled first, so its drawing is already on the same form during both
    // clearings of picA.
    gb.createSimpleStackedGraph(Sections({1, 2}));
    ga.createSimpleStackedGraph(Sections({1, 2}));
    // One section after two: slot 0 is made again under the same name, while slot 1 must disappear
    // and not linger from the drawing before.
    ga.createSimpleStackedGraph(Sections({3}));
    EXPECT_EQ(find(QStringLiteral("lblDesigned")), own);
    EXPECT_EQ(find(QStringLiteral("picA0_Section_1")), nullptr);
    EXPECT_NE(find(QStringLiteral("picB0_Section_1")), nullptr);
}

// ----------------------------------------------------------- bar graphs

TEST_F(GraphFixture, BarsAreScaledToTheLargestValue)
{
    struct Bar { double left, top, width, boxHeight; };
    struct Case {
        const char* what;
        std::vector<double> values;
        bool vertical;
        std::vector<Bar> bars;
    };
    // Standing bars share the width (2100 / 3 = 700) and the largest is 1000 high, 100 less than
    // the receptor: 10 of 40 gives 250, a top of 850 and a box of 260. Lying bars swap the roles:
    // lengths are shares of 2000, heights 1100 / 3 = 367 plus 10. The scale uses the largest value
    // rounded to a whole number, so 2.4 is measured against 2 and rises 1200. Zero and negative
    // values give a bar of no height.
    const std::vector<Case> cases = {
        {"standing", {10, 20, 40}, false, {{0, 850, 700, 260}, {700, 600, 700, 510}, {1400, 100, 700, 1010}}},
        {"lying", {10, 20, 40}, true, {{0, 0, 500, 377}, {0, 367, 1000, 377}, {0, 734, 2000, 377}}},
        {"fractions against the rounded largest", {2.4, 1}, false, {{0, -100, 1050, 1210}, {1050, 600, 1050, 510}}},
        {"all zero", {0, 0}, false, {{0, 1100, 1050, 10}, {1050, 1100, 1050, 10}}},
        {"a single zero", {0}, true, {{0, 0, 0, 1110}}},
        {"negative values", {-5, 10}, false, {{0, 1100, 1050, 10}, {1050, 100, 1050, 1010}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::Form f(QStringLiteral("frmBars"));
        auto* pic = f.Add<forms::PictureBox>(QStringLiteral("picBar"), nullptr, 0);
        pic->Move(0, 0, 2100, 1100);
        clsSimpleGraphs graph;
        graph.Receptor(pic);
        graph.createSimpleBarGraph(Sections(c.values), c.vertical);
        for (std::size_t i = 0; i < c.bars.size(); ++i) {
            auto* bar = f.Find(QStringLiteral("picBar1_Section_") + QString::number(i));
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->Left(), c.bars[i].left);
            EXPECT_EQ(bar->Top(), c.bars[i].top);
            EXPECT_EQ(bar->Width(), c.bars[i].width);
            EXPECT_EQ(bar->Height(), c.bars[i].boxHeight);
        }
        // Painting of the receptor is held back while a graph is drawn. If it were not switched on
        // again the control would stop repainting.
        EXPECT_TRUE(pic->widget()->updatesEnabled());
    }
}

TEST_F(GraphFixture, ABarCarriesItsTagAndItsCaptionAsToolTip)
{
    auto* pic = receptor(2100, 1100, QStringLiteral("picBar"));
    auto helper = std::make_shared<NotingHelper>();
    clsSimpleGraphs graph;
    graph.HelperClass(helper);
    graph.Receptor(pic);
    // Unlike in a stacked graph, "%%" in a bar's caption is not replaced, as the bars are scaled
    // to the largest value and not to a whole.
    vb::VariantArray list{Section(10, QStringLiteral("cows %%"), 0xFF, QStringLiteral("12")),
                          vb::Variant(vb::VariantArray{5.0, QStringLiteral("heifers"), 0xFF})};
    graph.createSimpleBarGraph(vb::Variant(list));
    auto* bar = find(QStringLiteral("picBar0_Section_0"));
    auto* caption = find<forms::Label>(QStringLiteral("picBar0_Section_0_label"));
    ASSERT_TRUE(bar && caption);
    EXPECT_EQ(bar->Tag(), "12");
    EXPECT_EQ(caption->Tag(), "12");
    EXPECT_EQ(caption->Caption(), "cows %%");
    EXPECT_EQ(bar->ToolTipText(), "cows %%");
    EXPECT_EQ(find(QStringLiteral("picBar0_Section_1"))->Tag(), "1");  // no tag: the slot
    // Bar and caption are hooked separately and carry the same tag, so it makes no difference to
    // the helper which of them is hit.
    bar->DblClick();
    caption->DblClick();
    EXPECT_EQ(helper->calls, QStringList({"graph 12", "graph 12"}));
}

// ----------------------------------------------------------- failures

TEST_F(GraphFixture, AFailedDrawingStillReleasesTheFreeze)
{
    auto* pic = receptor(1000, 1000);
    clsSimpleGraphs graph;
    graph.Receptor(pic);
    // The descriptor stops after the caption, so reading its colour goes past the end of the array
    // and raises error 9, the Basic runtime's "Subscript out of range".
    const vb::Variant shortDescriptor(vb::VariantArray{vb::Variant(vb::VariantArray{1.0, QStringLiteral("a")})});
    // Starts at 0 so that a call which throws nothing fails the comparison with 9 as well.
    long number = 0;
    try {
        graph.createSimpleStackedGraph(shortDescriptor);
    } catch (const vb::Error& e) {
        number = e.Number();
    }
    EXPECT_EQ(number, 9);
    EXPECT_TRUE(pic->widget()->updatesEnabled());

    // The same graph object is used for each failure in turn, so a failed drawing must also leave
    // the object fit for the next call.
    EXPECT_THROW(graph.createSimpleBarGraph(vb::Variant(vb::VariantArray{})), vb::Error);
    EXPECT_TRUE(pic->widget()->updatesEnabled());
    // A named variable is needed because the gauge takes its values by non-const reference and may
    // write the thresholds back.
    vb::Variant noReadings = Gauge(0.5, 0.3, {});
    EXPECT_THROW(graph.createSillyArrowGraph(noReadings), vb::Error);
    EXPECT_TRUE(pic->widget()->updatesEnabled());

    vb::VariantArray eleven;
    // There are ten slots for sections, so eleven is the smallest number that must be refused.
    for (int i = 0; i < 11; ++i)
        eleven.push_back(Section(1, {}, 0));
    EXPECT_THROW(graph.createSimpleStackedGraph(vb::Variant(eleven)), vb::Error);
    EXPECT_TRUE(pic->widget()->updatesEnabled());
}

// ----------------------------------------------------------- the gauge

TEST_F(GraphFixture, TheGaugeColoursEachReadingAgainstTheThresholds)
{
    auto* pic = receptor(1500, 1300);
    auto* title = form.Add<forms::Label>(QStringLiteral("lblTitle"));
    title->Caption(QStringLiteral("old"));
    clsSimpleGraphs graph;
    graph.Receptor(pic);
    graph.TitleLabel(title);
    vb::Variant values = Gauge(0.52, 0.32, {0.46, 0.55, 0.30, 0.40, 0.60, 0.33}, QStringLiteral("100 day in calf"));
    // Starts out holding text to show that the gauge replaces whatever the caller's variable held
    // with a new array.
    vb::Variant report = QStringLiteral("earlier");
    graph.createSillyArrowGraph(values, report);

    // The reverse of the readings, since the oldest is drawn at the bottom: 0.33 amber, 0.60
    // green, 0.40 amber, 0.30 red, 0.55 green and the current 0.46 amber. Here higher is better:
    // from 0.52 up is green, down to 0.32 and below is red.
    const long bottomUp[] = {kAmber, kGreen, kAmber, kRed, kGreen, kAmber};
    const vb::VariantArray& r = report.ArrayRef();
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(vb::CDbl(r[0]), 0.46);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(vb::CLng(r[static_cast<std::size_t>(i) + 1]), bottomUp[i]);
        auto* band = find(QStringLiteral("picGraph0_InnerGraph0_Section_") + QString::number(i));
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->BackColor(), bottomUp[i]);
        // A band's tag is the position of its reading in the list passed in, not its slot: the top
        // band, slot 5, has tag 0, the current reading.
        EXPECT_EQ(band->Tag(), QString::number(5 - i));
    }
    EXPECT_FALSE(graph.HasNoData());
    ASSERT_NE(graph.CurrentAnswerLabel(), nullptr);
    EXPECT_EQ(graph.CurrentAnswerLabel()->Caption(), "0.46");
    EXPECT_TRUE(graph.CurrentAnswerLabel()->FontBold());
    EXPECT_EQ(title->Caption(), "100 day in calf");
    EXPECT_EQ(values.ArrayRef()[1].ToDouble(), 0.52);  // numbers stay as given
}

TEST_F(GraphFixture, GaugeThresholdsAndRangesColourReadings)
{
    struct Case {
        const char* what;
        vb::Variant good, bad;
        std::vector<double> readings;  // current first
        std::vector<long> colours;     // in the same order
        bool noData;
        // What values(1) and values(2) must hold after the call, since the gauge writes into the
        // caller's array when a threshold comes in range form.
        double goodAfter, badAfter;
    };
    const QString empty;
    // A good threshold at or below the bad one means that lower is better. Both limits are
    // inclusive and good is tested first, so with 0.3 and 0.3 a reading of 0.3 is green. In range
    // form the good band includes its ends, while the ends of the outer band are already red: 0.20
    // is green, 0.31 is red. A good band reaching beyond the outer one, or a range paired with a
    // number, is not valid. Thresholds that sum to zero mean no data.
    const std::vector<Case> cases = {
        {"lower is better", 0.24, 0.51, {0.20, 0.30, 0.51, 0.60}, {kGreen, kAmber, kRed, kRed}, false, 0.24, 0.51},
        {"equal thresholds", 0.3, 0.3, {0.3, 0.31}, {kGreen, kRed}, false, 0.3, 0.3},
        {"exact boundaries", 0.52, 0.32, {0.52, 0.32}, {kGreen, kRed}, false, 0.52, 0.32},
        {"no thresholds", vb::Variant(), vb::Variant(), {0.1, 0.9}, {kGrey, kGrey}, true, 0, 0},
        {"thresholds adding to nothing", 0.5, -0.5, {0.1, 0.9}, {kGrey, kGrey}, true, 0.5, -0.5},
        {"range", QStringLiteral("0.10|0.20"), QStringLiteral("0.04|0.31"),
         {0.10, 0.15, 0.20, 0.05, 0.25, 0.04, 0.03, 0.31, 0.40},
         {kGreen, kGreen, kGreen, kAmber, kAmber, kRed, kRed, kRed, kRed}, false, 0.2, 0.31},
        {"good band outside the acceptable", QStringLiteral("0.10|0.40"), QStringLiteral("0.04|0.31"), {0.2},
         {kGrey}, true, 0, 0},
        {"range around zero", QStringLiteral("-0.4|0.4"), QStringLiteral("-0.76|0.76"), {0, 0.5, 0.8},
         {kGreen, kAmber, kRed}, false, 0.4, 0.76},
        {"range against a number", QStringLiteral("0.10|0.20"), 0.3, {0.15}, {kGrey}, true, 0, 0},
        {"number against a range", 0.3, QStringLiteral("0.04|0.31"), {0.15}, {kGrey}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::Form f(QStringLiteral("frmGauge"));
        auto* pic = f.Add<forms::PictureBox>(QStringLiteral("picGauge"));
        pic->Move(0, 0, 1500, 1300);
        clsSimpleGraphs graph;
        graph.Receptor(pic);
        vb::Variant values = Gauge(c.good, c.bad, c.readings);
        vb::Variant report;
        graph.createSillyArrowGraph(values, report);
        const vb::VariantArray& r = report.ArrayRef();
        const std::size_t n = c.readings.size() - 1;
        ASSERT_EQ(r.size(), n + 2);
        // Entry 0 of the report is the current answer and the bands follow from the bottom. With
        // four readings n is 3, so the current reading (k = 0) is found in r[4] and the oldest in
        // r[1].
        for (std::size_t k = 0; k <= n; ++k)  // reading k is band n - k
            EXPECT_EQ(vb::CLng(r[n - k + 1]), c.colours[k]) << "reading " << k;
        EXPECT_EQ(graph.HasNoData(), c.noData);
        // Without usable thresholds the text takes the place of the current reading, even though
        // readings were passed in.
        EXPECT_EQ(vb::CStr(r[0]), c.noData ? QStringLiteral("No Data") : vb::CStr(c.readings[0]));
        EXPECT_EQ(graph.CurrentAnswerLabel()->Caption(), vb::CStr(r[0]));
        EXPECT_DOUBLE_EQ(vb::CDbl(values.ArrayRef()[1]), c.goodAfter);
        EXPECT_DOUBLE_EQ(vb::CDbl(values.ArrayRef()[2]), c.badAfter);
    }
}

TEST_F(GraphFixture, TheGaugeNarrowsItsOlderBandsAndCutsTheArrowHead)
{
    std::vector<forms::PictureBox*> elements;
    for (int i = 0; i < 3; ++i)
        elements.push_back(receptor(1500, 1300, QStringLiteral("picGraph"), i));
    clsSimpleGraphs graph;
    graph.Receptor(elements[2]);
    vb::Variant values = Gauge(0.52, 0.32, {0.46, 0.55, 0.30, 0.40, 0.60, 0.33});
    graph.createSillyArrowGraph(values);

    auto* answer = find<forms::Label>(QStringLiteral("picGraph3_CurrentAnswer"));
    auto* inner = find<forms::PictureBox>(QStringLiteral("picGraph3_InnerGraph"));
    ASSERT_TRUE(answer && inner);
    EXPECT_EQ(answer->Top(), 20);
    EXPECT_EQ(answer->Width(), 1500);
    EXPECT_EQ(answer->Height(), 300);
    // The answer label takes the upper 300 of the receptor's 1300, leaving 1000 for the bands.
    EXPECT_EQ(inner->Top(), 300);
    EXPECT_EQ(inner->Height(), 1000);
    EXPECT_EQ(inner->Width(), 1500);
    // With several readings the current one gets 400 of the 1000 and the older ones share the
    // other 600: five bands of 120, the lowest at 880. The current band lies at the top from 0.
    const double tops[] = {880, 760, 640, 520, 400, 0};
    for (int i = 0; i < 6; ++i) {
        auto* band = find(QStringLiteral("picGraph3_InnerGraph0_Section_") + QString::number(i));
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(band->Top(), tops[i]);
        EXPECT_EQ(band->Height(), (i < 5 ? 120 : 400) + 10);
    }
    // The two blocks each cover a quarter of the width (375 of 1500) over the lower three quarters
    // of the box. What stays visible between them is the arrow's shaft, 750 wide.
    auto* left = find(QStringLiteral("picGraph3_ArrowBlockLeft"));
    auto* right = find(QStringLiteral("picGraph3_ArrowBlockRight"));
    ASSERT_TRUE(left && right);
    for (auto* block : {left, right}) {
        EXPECT_EQ(block->Container(), inner);
        EXPECT_EQ(block->Height(), 750);
        EXPECT_EQ(block->Top(), 250);
        EXPECT_EQ(block->Width(), 375);
    }
    EXPECT_EQ(left->Left(), 0);
    EXPECT_EQ(right->Left(), 1125);

    auto* head = find(QStringLiteral("picGraph3_InnerGraph0_Section_5"));
    auto* l0 = find<forms::Line>(QStringLiteral("picGraph3_ArrowLineLeft0"));
    auto* r0 = find<forms::Line>(QStringLiteral("picGraph3_ArrowLineRight0"));
    ASSERT_TRUE(l0 && r0);
    EXPECT_EQ(l0->Container(), head);
    // The lines climb from the band's sides to its middle at 750. Drawn 10 thick in the colour of
    // the box behind, they paint out the corners above the slope and leave the point of the arrow.
    EXPECT_EQ(std::vector<double>({l0->X1(), l0->Y1(), l0->X2(), l0->Y2()}), std::vector<double>({-30, 250, 750, -30}));
    EXPECT_EQ(std::vector<double>({r0->X1(), r0->Y1(), r0->X2(), r0->Y2()}), std::vector<double>({1500, 220, 750, -30}));
    EXPECT_EQ(l0->BorderWidth(), 10);
    EXPECT_EQ(l0->BorderColor(), inner->BackColor());
    // Each side has 38 lines, numbered 0 to 37.
    EXPECT_NE(find(QStringLiteral("picGraph3_ArrowLineLeft37")), nullptr);
    EXPECT_EQ(find(QStringLiteral("picGraph3_ArrowLineLeft38")), nullptr);

    // Drawn again: everything is made afresh under the same names.
    graph.createSillyArrowGraph(values);
    EXPECT_NE(find(QStringLiteral("picGraph3_ArrowLineRight37")), nullptr);
    // The graph's own pointer must have moved on to the new label; the first one was removed from
    // the form.
    EXPECT_EQ(graph.CurrentAnswerLabel(), find(QStringLiteral("picGraph3_CurrentAnswer")));
    EXPECT_EQ(inside(elements[2]).size(), 2u);
}

// With no older readings there is nothing to share the height with, so the 400 to 600 split does
// not apply and the band gets all 1000, plus the usual 10.
TEST_F(GraphFixture, AGaugeOfOneReadingGivesTheWholeBoxToIt)
{
    auto* pic = receptor(1500, 1300);
    clsSimpleGraphs graph;
    graph.Receptor(pic);
    vb::Variant values = Gauge(0.52, 0.32, {0.6});
    vb::Variant report;
    graph.createSillyArrowGraph(values, report);
    auto* band = find(QStringLiteral("picGraph0_InnerGraph0_Section_0"));
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->Top(), 0);
    EXPECT_EQ(band->Height(), 1010);
    EXPECT_EQ(band->BackColor(), kGreen);
    EXPECT_EQ(report.ArrayRef().size(), 2u);
    EXPECT_TRUE(pic->widget()->updatesEnabled());
}

// ----------------------------------------------------------- clicks and the pie

TEST_F(GraphFixture, DoubleClicksReachTheHelperWithThePieShownMeanwhile)
{
    auto* pic = receptor(1500, 1300);
    auto* title = form.Add<forms::Label>(QStringLiteral("lblTitle"));
    auto* subTitle = form.Add<forms::Label>(QStringLiteral("lblSub"));
    title->Move(120, 60, 900, 300);
    title->Caption(QStringLiteral("Mastitis"));
    bool ownHandlerRan = false;
    // Set before the label is handed to the graph, because the hook keeps the handler it finds
    // there and runs it first.
    title->DblClick = [&] { ownHandlerRan = true; };

    auto helper = std::make_shared<NotingHelper>();
    clsSimpleGraphs graph;
    graph.HelperClass(helper);
    graph.Receptor(pic);
    graph.TitleLabel(title);
    graph.SubTitleLabel(subTitle);
    vb::Variant values = Gauge(0.52, 0.32, {0.46, 0.55, 0.30});
    graph.createSillyArrowGraph(values);

    // Three readings, so slot 2 at the top is the current one with tag 0 and slot 1 has tag 1. The
    // second click goes to the caption and not to its band.
    find(QStringLiteral("picGraph0_InnerGraph0_Section_2"))->DblClick();
    find(QStringLiteral("picGraph0_InnerGraph0_Section_1_label"))->DblClick();
    graph.CurrentAnswerLabel()->DblClick();
    title->DblClick();
    subTitle->DblClick();
    EXPECT_EQ(helper->calls, QStringList({"graph 0", "graph 1", "answer", "title", "subtitle"}));
    EXPECT_TRUE(ownHandlerRan);
    EXPECT_FALSE(graph.PieAnimation()->Visible());

    // While the helper works the title is blank and the pie shows.
    class WatchingHelper : public ulvshared::SimpleGraphsHelperCalls {
    public:
        // Derives from the interface itself, so the graph uses it directly without an adapter. The
        // plain pointers hold because title and graph both live until the end of the test.
        WatchingHelper(forms::Label* t, clsSimpleGraphs* g) : title(t), graph(g) {}
        void re_graphclicked(const QString&) override
        {
            caption = title->Caption();
            shown = graph->PieAnimation()->Visible();
        }
        void re_Titleclicked() override {}
        void re_subTitleclicked() override {}
        void re_CurrentAnswerclicked() override {}
        forms::Label* title;
        clsSimpleGraphs* graph;
        // Starts as "unset" so that the later check for an empty caption cannot pass when the
        // helper was not called.
        QString caption = QStringLiteral("unset");
        bool shown = false;
    };
    auto watching = std::make_shared<WatchingHelper>(title, &graph);
    // The helper is exchanged without drawing again: the existing bands must look up the graph's
    // present helper at the moment of the click.
    graph.HelperClass(watching);
    const QString before = title->Caption();
    find(QStringLiteral("picGraph0_InnerGraph0_Section_0"))->DblClick();
    EXPECT_EQ(watching->caption, "");
    EXPECT_TRUE(watching->shown);
    EXPECT_EQ(title->Caption(), before);
    EXPECT_FALSE(graph.PieAnimation()->Visible());
}

TEST_F(GraphFixture, WithoutAHelperOrAfterReleaseDoubleClicksDoNothing)
{
    auto* pic = receptor(1000, 1000);
    auto* title = form.Add<forms::Label>(QStringLiteral("lblTitle"));
    title->Caption(QStringLiteral("Lameness"));
    auto helper = std::make_shared<NotingHelper>();
    {
        // The inner block ends the graph's life while the form and its controls live on.
        clsSimpleGraphs graph;
        graph.Receptor(pic);
        graph.TitleLabel(title);
        graph.createSimpleStackedGraph(Sections({1, 2}));
        find(QStringLiteral("picGraph0_Section_0"))->DblClick();
        title->DblClick();
        // With no helper the title must be neither blanked nor left blank by the busy display.
        EXPECT_EQ(title->Caption(), "Lameness");

        graph.HelperClass(helper);
        find(QStringLiteral("picGraph0_Section_0"))->DblClick();
        EXPECT_EQ(helper->calls.size(), 1);
        // Shows that the pie was there while the graph lived, so that its absence after the block
        // means the graph removed it.
        EXPECT_NE(find(QStringLiteral("picGraph0_Piee")), nullptr);
    }
    // The graph is gone: its pie with it, its sections stay and click nothing.
    EXPECT_EQ(find(QStringLiteral("picGraph0_Piee")), nullptr);
    ASSERT_NE(find(QStringLiteral("picGraph0_Section_0")), nullptr);
    // The hooked handlers still sit on the controls after the graph is gone. They must notice this
    // and do nothing instead of calling into a destroyed object.
    find(QStringLiteral("picGraph0_Section_0"))->DblClick();
    title->DblClick();
    EXPECT_EQ(helper->calls.size(), 1);
}

TEST_F(GraphFixture, ThePieLiesOverTheTitle)
{
    auto decl = std::make_shared<Declarations>();
    decl->g_strRotatePieLocation = QStringLiteral("\\rotate.avi");
    // The shared declarations are global to the program, so the present ones are kept and put back
    // at the end for the tests that follow.
    const auto saved = ulvshared::g;
    ulvshared::g = decl;

    struct Case {
        const char* what;
        double left, top, width, height;
        double pieLeft, pieTop, pieWidth, pieHeight;
    };
    // The pie is inset by 10 at the left and top and is 30 smaller each way: 900 by 300 becomes
    // 870 by 270. Over a wide title it takes only the middle third: a width of 3000 gives a left
    // of 1000 and a width of 1000.
    const std::vector<Case> cases = {
        {"narrow title", 120, 60, 900, 300, 130, 70, 870, 270},
        {"wide title", 0, 60, 3000, 300, 1000, 70, 1000, 270},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        forms::Form f(QStringLiteral("frmPie"));
        std::vector<forms::PictureBox*> elements;
        for (int i = 0; i < 4; ++i)
            elements.push_back(f.Add<forms::PictureBox>(QStringLiteral("picGraph"), nullptr, i));
        auto* frame = f.Add<forms::PictureBox>(QStringLiteral("picTitles"));
        auto* title = f.Add<forms::Label>(QStringLiteral("lblTitle"), frame);
        title->Move(c.left, c.top, c.width, c.height);
        title->Caption(QStringLiteral("Yield"));
        title->BackColor(0x00C0FFC0);
        clsSimpleGraphs graph;
        graph.Receptor(elements[3]);
        EXPECT_EQ(graph.PieAnimation(), nullptr);  // no title yet
        graph.TitleLabel(title);
        auto* pie = f.Find<forms::Animation>(QStringLiteral("picGraph4_Piee"));
        ASSERT_NE(pie, nullptr);
        EXPECT_EQ(graph.PieAnimation(), pie);
        // The pie must share the title's container, here a frame and not the form, because its
        // position is worked out from the title's own coordinates.
        EXPECT_EQ(pie->Container(), frame);
        EXPECT_EQ(pie->Left(), c.pieLeft);
        EXPECT_EQ(pie->Top(), c.pieTop);
        EXPECT_EQ(pie->Width(), c.pieWidth);
        EXPECT_EQ(pie->Height(), c.pieHeight);
        EXPECT_EQ(pie->BackColor(), 0x00C0FFC0);
        // It plays from the start while still hidden, so ShowPie has only to make it visible.
        EXPECT_TRUE(pie->Playing());
        EXPECT_FALSE(pie->Visible());
        // The location was given with a backslash; the file name must come out with a forward
        // slash.
        EXPECT_TRUE(pie->FileName().endsWith(QStringLiteral("/rotate.avi")));

        graph.ShowPie();
        EXPECT_EQ(title->Caption(), "");
        EXPECT_TRUE(pie->Visible());
        graph.HidePie();
        // Hiding twice must do no harm: the caption comes back from the label's Tag, and a second
        // call may not replace it with an empty text.
        graph.HidePie();
        EXPECT_EQ(title->Caption(), "Yield");
        EXPECT_FALSE(pie->Visible());
        graph.Receptor(elements[3]);  // made once only
        EXPECT_EQ(graph.PieAnimation(), pie);
    }
    ulvshared::g = saved;
}

// The pie needs both the receptor, for its name and form, and the title, for its place. Whichever
// of the two is set last has to make it.
TEST_F(GraphFixture, TitleBeforeReceptorMakesThePieWithTheReceptor)
{
    auto* pic = receptor(1000, 1000, QStringLiteral("picQualityGraph"));
    auto* title = form.Add<forms::Label>(QStringLiteral("lblTitle"));
    clsSimpleGraphs graph;
    graph.TitleLabel(title);
    graph.ShowPie();  // no pie: nothing happens
    EXPECT_EQ(graph.PieAnimation(), nullptr);
    graph.Receptor(pic);
    EXPECT_NE(find(QStringLiteral("picQualityGraph0_Piee")), nullptr);
}

TEST_F(GraphFixture, APieThatCannotBeAddedIsReportedAndTriedAgain)
{
    auto* pic = receptor(1000, 1000);
    auto* title = form.Add<forms::Label>(QStringLiteral("lblTitle"));
    // Takes the name the pie will want, so that adding the pie fails with the error for a name
    // already in use.
    auto* squatter = form.Controls().Add(QStringLiteral("VB.label"), QStringLiteral("picGraph0_Piee"));
    forms::ScriptedDialogs dialogs;
    // The answer is queued before the graph is set up, because the message box comes up inside the
    // TitleLabel call and would otherwise have no reply waiting.
    dialogs.Answer(forms::vbOK);
    clsSimpleGraphs graph;
    graph.Receptor(pic);
    graph.TitleLabel(title);
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(
        QStringLiteral("Error occurred creating Animation via MSComCt2.OCX! (Err:727 ")));
    EXPECT_EQ(dialogs.LastAsked().buttons & forms::vbCritical, forms::vbCritical);
    EXPECT_EQ(graph.PieAnimation(), nullptr);
    // Showing a pie that could not be made neither tries again nor reports a second time, so the
    // user is not met by a message on every double-click.
    graph.ShowPie();
    EXPECT_EQ(dialogs.Asked().size(), 1u);

    form.Controls().Remove(squatter->Name());
    // Once the name is free, merely reading the receptor makes the pie, so this getter has a side
    // effect that callers should know of.
    EXPECT_NE(graph.Receptor(), nullptr);  // reading the receptor tries again
    EXPECT_NE(graph.PieAnimation(), nullptr);
}

TEST(clsSimpleGraphs, IsMadeByClassNameFromTheSharedLibrary)
{
    // The loader finds the class by library and class name and hands back a general object; the
    // cast gives null if the name is not registered or stands for another class.
    auto graph = std::dynamic_pointer_cast<clsSimpleGraphs>(
        loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("clsSimpleGraphs")));
    ASSERT_NE(graph, nullptr);
    // The binding object is made on the first read and kept, so two reads must give the same one.
    EXPECT_EQ(graph->identifyClass(), graph->identifyClass());
    // Reading the receptor of a new graph tries for the pie as well, and has to cope with neither
    // receptor nor title being set.
    EXPECT_EQ(graph->Receptor(), nullptr);
    EXPECT_FALSE(graph->HasNoData());
}

} // namespace
