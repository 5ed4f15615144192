// The dashboard's print and the canvas text drawer.
#include "app/Globals.h"
#include "app/main/DashboardData.h"
#include "app/reports/summaries/HerdSummaryData.h"
#include "app/reports/summaries/clsCanvasTextDrawer.h"
#include "app/reports/summaries/rptHerdSummaryFS.h"
#include "app/tests/Screenshots.h"
#include "platform/forms/Colors.h"
#include "platform/report/Controls.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "platform/report/Twips.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// One segment of a stacked graph as the array the report reads: value, text, colour, in that
// order. The value is a Variant so that a test can also pass something that is no number.
vb::Variant segment(const vb::Variant& value, const char* text, long colour)
{
    return vb::Variant(vb::VariantArray{value, vb::Variant(QString::fromLatin1(text)), vb::Variant(std::int32_t(colour))});
}

// An indicator as an array of seven: the value at index 0, five box colours at 1 to 5 and the
// arrow's colour at 6. The index is also the number in the control names, so the arrow lands in
// imgICR6 or imgSI6.
vb::Variant indicator(const char* value, long arrowColour)
{
    vb::VariantArray a{vb::Variant(QString::fromLatin1(value))};
    for (int i = 1; i <= 5; ++i) a.push_back(vb::Variant(std::int32_t(forms::RGB(0, 128, 0))));
    a.push_back(vb::Variant(std::int32_t(arrowColour)));
    return vb::Variant(a);
}

// The report takes its graphs from the global dictionary g_dicDashboardGraphs and not from a
// parameter. The fixture therefore gives every test a fresh one, and a test must add its graphs
// before it runs the report.
class rptHerdSummaryFSTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        xavora::CreateGlobalObjects();
        xavora::g_dicDashboardGraphs = std::make_shared<vb::Dictionary>();
    }
    // The dictionary is global and outlives the test, so an empty one is left behind for whatever
    // runs next.
    void TearDown() override { xavora::g_dicDashboardGraphs = std::make_shared<vb::Dictionary>(); }
    // Keys have the form "number|title|kind", with SG for the stacked graphs and AG for the
    // indicators.
    void add(const char* key, const vb::Variant& items)
    {
        xavora::g_dicDashboardGraphs->Add(vb::Variant(QString::fromLatin1(key)), items);
    }
};

TEST_F(rptHerdSummaryFSTest, StackedGraphsAreDrawnBottomUpInProportion)
{
    const long blue = forms::RGB(0, 0, 255);
    // 30 and 10 make a total of 40. The "n/a" between them adds nothing but keeps its place, so
    // "Dry" is still drawn by the controls numbered 3.
    add("1|Herd Profile|SG", vb::Variant(vb::VariantArray{segment(vb::Variant(30), "Milking", blue),
                                                          segment(vb::Variant(QStringLiteral("n/a")), "skip", blue),
                                                          segment(vb::Variant(10), "Dry", blue)}));
    add("2|No. Serves --> Conception|SG",
        vb::Variant(vb::VariantArray{segment(vb::Variant(25), "1st %%", blue), segment(vb::Variant(75), "2nd", blue)}));
    add("10|Lactation Profile (Median)|SG",
        vb::Variant(vb::VariantArray{segment(vb::Variant(0), "C -> 1S", blue), segment(vb::Variant(0), "1S -> LS", blue)}));
    rptHerdSummaryFS rpt;
    rpt.HeaderLines({QStringLiteral("Herd Summary"), QStringLiteral("Data Source : X")});
    rpt.RunUnseen();
    ASSERT_EQ(rpt.Rpt().Pages().size(), 1u);
    EXPECT_EQ(rpt.Rpt().Printer.Orientation, report::ddOLandscape);

    const report::Control* frame = rpt.Item(QStringLiteral("shpHerdGraph"));
    // Top grows down the page, so the bottom of the frame is Top + Height. The stack is built
    // upwards from there.
    const int baseline = frame->Top + frame->Height;
    const report::Control* first = rpt.Item(QStringLiteral("imgHerd1"));
    // 30 of 40 is three quarters of the frame. Multiplying before dividing keeps the integer
    // rounding to a single step.
    EXPECT_EQ(first->Height, frame->Height * 3 / 4);
    EXPECT_EQ(first->Top, baseline - first->Height);
    // A value that is no number is skipped: the third segment sits on the first, 20 twips over it.
    const report::Control* third = rpt.Item(QStringLiteral("imgHerd3"));
    // 10 of 40 is a quarter. The top sits exactly a quarter above the first segment, and the 20
    // extra twips reach down over that segment, so rounding leaves no gap between the two.
    EXPECT_EQ(third->Top, first->Top - frame->Height / 4);
    EXPECT_EQ(third->Height, frame->Height / 4 + 20);
    EXPECT_FALSE(rpt.Item(QStringLiteral("imgHerd2"))->Visible);
    // The axis shows the running total, not the segment's own value: 30 + 10 = 40.
    EXPECT_EQ(rpt.LabelOf(QStringLiteral("lblHerdAxis3"))->Caption, QStringLiteral("40"));
    // The text colour is the segment's colour with each byte XORed with 0x99, so it differs from
    // its background. Blue (0, 0, 255) gives (153, 153, 102).
    EXPECT_EQ(rpt.LabelOf(QStringLiteral("lblHerd3"))->ForeColor, blue ^ 0x999999);

    // The conception graph: shares in place of "%%", running shares as values.
    EXPECT_EQ(rpt.LabelOf(QStringLiteral("lblStoC1"))->Caption, QStringLiteral("1st 25%"));
    // Running shares of the total 100: 25 gives "25 %", then 25 + 75 gives "100 %".
    EXPECT_EQ(rpt.LabelOf(QStringLiteral("lblStoCAxis1"))->Caption, QStringLiteral("25 %"));
    EXPECT_EQ(rpt.LabelOf(QStringLiteral("lblStoCAxis2"))->Caption, QStringLiteral("100 %"));
    // Segments adding up to 0 draw nothing useful.
    EXPECT_FALSE(rpt.Item(QStringLiteral("imgLPMed1"))->Visible);
    // The total here is 0, so no share can be worked out by dividing by it. The segments are
    // hidden and the running figure stays at 0.
    EXPECT_EQ(rpt.LabelOf(QStringLiteral("lblLPMedAxis2"))->Caption, QStringLiteral("0"));
    // A graph's caption shows only when its graph is in the dictionary: the median profile was
    // added, the mean one was not.
    EXPECT_TRUE(rpt.Item(QStringLiteral("lblLPMed"))->Visible);
    EXPECT_FALSE(rpt.Item(QStringLiteral("lblLPMean"))->Visible);
}

// The dashboard's stacked graphs of a herd with small shares side by side:
// 3 cows above lactation 3 over 180 others, and one cow in 25 held to her
// third service with none after.  Every segment text and value label lies in
// its graph's area, shows its text whole and covers no other label.
TEST_F(rptHerdSummaryFSTest, SmallSharesSideBySideKeepTheirLabelsApart)
{
    // The first five profile figures add up to 180 and the last brings 183, so the top segment is
    // 3 / 183, about 1.6 %, printed as 2%. The services add up to 100, which makes each figure its
    // own percentage.
    xavora::dashboard::Figures f;
    f.profile = {40, 20, 50, 40, 30, 3};
    f.services = {60, 36, 4, 0, 0, 0};
    // The graphs come from the dashboard's own builder, so the test covers the keys and texts the
    // screen really uses. Only the stacked ones are put in the dictionary.
    for (const xavora::dashboard::SlotGraph& g : xavora::dashboard::BuildSlotGraphs(f))
        if (g.stacked) add(g.CacheKey().toLatin1().constData(), g.sections);
    rptHerdSummaryFS rpt;
    rpt.HeaderLines({QStringLiteral("Herd Summary"), QStringLiteral("Data Source : Milk recording")});
    rpt.RunUnseen();
    ASSERT_EQ(rpt.Rpt().Pages().size(), 1u);
    const report::Page& page = rpt.Rpt().Pages().front();

    std::map<QString, QRect> area;      // graph prefix: its frame's height, its caption's width
    std::map<QString, QRect> captions;
    // These point into the page's own item list, so the report must not be run again while they
    // are in use.
    std::vector<const report::PageItem*> labels;
    // Group 1 is the graph's prefix and group 2 marks a value label. The digit at the end is
    // required, which keeps the captions lblHerd and lblStoC out.
    static const QRegularExpression segmentLabel(QStringLiteral("^lbl(Herd|StoC)(Axis)?[1-6]$"));
    for (const report::PageItem& it : page.items()) {
        // The prefix is what remains without "shp" and "Graph", 8 characters in all:
        // "shpHerdGraph" has 12, which leaves the 4 of "Herd".
        if (it.name == QLatin1String("shpHerdGraph") || it.name == QLatin1String("shpStoCGraph"))
            area[it.name.mid(3, it.name.size() - 8)] = it.rect;
        else if (it.name == QLatin1String("lblHerd") || it.name == QLatin1String("lblStoC"))
            captions[it.name.mid(3)] = it.rect;
        else if (it.kind == report::ItemKind::Text && segmentLabel.match(it.name).hasMatch() && !it.text.isEmpty())
            labels.push_back(&it);
    }
    ASSERT_EQ(area.size(), 2u);
    // (The three services segments of nothing print no text and no figure.)
    ASSERT_EQ(labels.size(), 18u);
    // Gives an empty string when no collected label has the name, which is how a segment that
    // prints nothing is recognised below.
    auto text = [&](const char* name) {
        for (const report::PageItem* it : labels)
            if (it->name == QLatin1String(name)) return it->text;
        return QString();
    };
    // The texts stay as the dashboard gave them.
    EXPECT_EQ(text("lblHerd6"), QStringLiteral("L4+ = 2%"));
    // 40 + 20 + 50 + 40 + 30 = 180, and the last 3 cows make 183. The two value labels are
    // therefore only 3 cows apart on the axis, the tight case this test is after.
    EXPECT_EQ(text("lblHerdAxis5"), QStringLiteral("180"));
    EXPECT_EQ(text("lblHerdAxis6"), QStringLiteral("183"));
    EXPECT_EQ(text("lblStoC3"), QStringLiteral("3rd = 4%"));
    EXPECT_EQ(text("lblStoC6"), QString());

    const QRect pageRect(QPoint(0, 0), page.size());
    for (const report::PageItem* it : labels) {
        const QString graph = segmentLabel.match(it->name).captured(1);
        // A graph's area comes from two items: top and height from its frame, left and width from
        // its caption, as the labels may stand beside the frame.
        const QRect chart(captions[graph].left(), area[graph].top(), captions[graph].width(), area[graph].height());
        EXPECT_TRUE(pageRect.contains(it->rect)) << qPrintable(it->name);
        EXPECT_TRUE(chart.contains(it->rect)) << qPrintable(it->name) << " lies outside its graph";
        EXPECT_LE(report::TextWidth(it->text, it->font), it->rect.width()) << qPrintable(it->name) << " is cut";
        // The height is measured at the label's own width and with its wrap setting, so a text
        // that wraps onto more lines than fit is caught as well.
        EXPECT_LE(report::TextHeight(it->text, it->font, it->rect.width(), it->wordWrap), it->rect.height())
            << qPrintable(it->name) << " is cut";
    }
    // Starting k at i + 1 compares each pair once and never a label with itself. Labels that
    // merely touch edge to edge do not intersect.
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t k = i + 1; k < labels.size(); ++k)
            EXPECT_FALSE(labels[i]->rect.intersects(labels[k]->rect))
                << qPrintable(labels[i]->name + QStringLiteral(" \"") + labels[i]->text + QStringLiteral("\" over ") +
                              labels[k]->name + QStringLiteral(" \"") + labels[k]->text + QLatin1Char('"'));

    // A segment thinner than its text ("L4+ = 2%" on 3 cows in 183): the
    // text stands on a patch of the segment's colour, and every text prints
    // after every segment's picture, so that no picture covers one.
    size_t lastPicture = 0, firstText = page.items().size();
    // Finds the highest index of a herd picture and the lowest index of a segment text. The texts
    // of both graphs count, so the herd pictures must also come before the services labels.
    for (size_t i = 0; i < page.items().size(); ++i) {
        const report::PageItem& it = page.items()[i];
        if (it.kind == report::ItemKind::Image && it.name.startsWith(QLatin1String("imgHerd"))) lastPicture = i;
        if (it.kind == report::ItemKind::Text && segmentLabel.match(it.name).hasMatch() && !it.text.isEmpty())
            firstText = std::min(firstText, i);
        if (it.name == QLatin1String("lblHerd6")) {
            EXPECT_TRUE(it.opaque) << "the text of a thin segment is on its own patch";
            EXPECT_EQ(it.backColor, QColor(204, 153, 255)) << "in its segment's colour";
        }
        // 20 cows of 183 are about 11 % of the height, enough for the text to lie on the segment
        // without a patch.
        if (it.name == QLatin1String("lblHerd2")) EXPECT_FALSE(it.opaque) << "a text that fits its segment lies on it";
    }
    EXPECT_LT(lastPicture, firstText) << "the texts print over the pictures";

    // The page as printed (150 dots an inch), kept with the test's pictures.
    const QString dir = xavtest::ArtefactsFolder();
    // Without an artefacts folder no picture is made. The checks above do not depend on it.
    if (!dir.isEmpty()) {
        // Page sizes are in twips, 1440 to the inch, so 1440 twips become 150 pixels. The painter
        // is scaled by the same ratio, which lets the page paint itself in its own units.
        QImage image(page.Width() * 150 / 1440, page.Height() * 150 / 1440, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(150.0 / 1440, 150.0 / 1440);
        page.paint(painter);
        // Painting has to be finished before the image is written out.
        painter.end();
        image.save(QDir(dir).filePath(QStringLiteral("herd_summary_print_small_shares.png")));
    }
}

// A segment of nothing in the lactation profile prints as the screen shows
// it: no segment, no text, and no figure of its own beside the axis (the
// figure below stands for it).
TEST_F(rptHerdSummaryFSTest, ASegmentOfNothingPrintsNoTextAndNoFigureOfItsOwn)
{
    const long blue = forms::RGB(0, 0, 255);
    // The running totals are 50, 50, 80 and 100. The second 50 belongs to the segment of nothing
    // and would repeat the first, so it is left out.
    add("10|Lactation Profile (Median)|SG",
        vb::Variant(vb::VariantArray{segment(vb::Variant(50), "C->1S=50", blue), segment(vb::Variant(0), "1S->LS=0", blue),
                                     segment(vb::Variant(30), "LS->Dry=30", blue), segment(vb::Variant(20), "Dry->Due=20", blue)}));
    rptHerdSummaryFS rpt;
    rpt.HeaderLines({QStringLiteral("Herd Summary")});
    rpt.RunUnseen();
    ASSERT_EQ(rpt.Rpt().Pages().size(), 1u);
    QStringList texts, figures;
    // Both patterns are anchored and end in a digit, so a value label is not taken for a text and
    // the caption lblLPMed matches neither.
    static const QRegularExpression axis(QStringLiteral("^lblLPMedAxis[1-4]$")), text(QStringLiteral("^lblLPMed[1-4]$"));
    for (const report::PageItem& it : rpt.Rpt().Pages().front().items()) {
        if (axis.match(it.name).hasMatch()) figures << it.text;
        if (text.match(it.name).hasMatch()) texts << it.text;
    }
    // Items are gathered in page order, so this also checks that the segments' texts are printed
    // from first to last.
    EXPECT_EQ(texts, (QStringList{"C->1S=50", "LS->Dry=30", "Dry->Due=20"}));
    EXPECT_EQ(figures, (QStringList{"50", "80", "100"}));
    // The control still exists on the report and is only hidden, so it can be looked up by name.
    EXPECT_FALSE(rpt.Item(QStringLiteral("imgLPMed2"))->Visible);
}

TEST_F(rptHerdSummaryFSTest, IndicatorsShowTheirValueAndTrendArrow)
{
    add("3|100d In-Calf Rate|AG", indicator("45%", forms::RGB(255, 126, 0)));
    // This colour matches none of the known arrow colours, which leads to the grey arrow.
    add("4|Service Interval|AG", indicator("21", forms::RGB(12, 34, 56)));
    // One segment of 0 makes the graph's total 0. Its axis must still read "0 %".
    add("2|No. Serves --> Conception|SG", vb::Variant(vb::VariantArray{segment(vb::Variant(0), "1st %%", 0)}));
    rptHerdSummaryFS rpt;
    rpt.HeaderLines({QStringLiteral("Herd Summary")});
    rpt.RunUnseen();
    EXPECT_EQ(rpt.LabelOf(QStringLiteral("lblICRValue"))->Caption, QStringLiteral("45%"));
    // The Tag holds the key of the picture chosen for the arrow, so the choice can be tested
    // without comparing images.
    EXPECT_EQ(vb::CStr(rpt.Item(QStringLiteral("imgICR6"))->Tag), QStringLiteral("ORANGEARROW"));
    EXPECT_EQ(vb::CStr(rpt.Item(QStringLiteral("imgSI6"))->Tag), QStringLiteral("GREYARROW"));
    const report::Control* herd = rpt.Item(QStringLiteral("shpHerdGraph"));
    const report::Control* box1 = rpt.Item(QStringLiteral("imgICR1"));
    // Box 1 is lined up with the foot of the herd graph, although the two belong to different
    // graphs.
    EXPECT_EQ(box1->Top + box1->Height, herd->Top + herd->Height);
    EXPECT_EQ(rpt.Item(QStringLiteral("imgICR6"))->Height, 930 + 20);
    EXPECT_EQ(rpt.LabelOf(QStringLiteral("lblStoCAxis1"))->Caption, QStringLiteral("0 %"));

    struct Case {
        long colour;
        const char* key;
    };
    // The match is exact: (255, 126, 0) is orange, while (255, 128, 0), only 2 away in green,
    // falls back to grey.
    for (const Case& c : {Case{forms::RGB(255, 0, 0), "REDARROW"}, Case{forms::RGB(0, 255, 0), "GREENARROW"},
                          Case{forms::RGB(255, 126, 0), "ORANGEARROW"}, Case{forms::RGB(255, 128, 0), "GREYARROW"}})
        EXPECT_EQ(rptHerdSummaryFS::TrendArrowKey(c.colour), QString::fromLatin1(c.key));
}

// The print run again over graphs of fewer segments (and an indicator with
// fewer boxes) shows only what the second run gives.
TEST_F(rptHerdSummaryFSTest, ARunAgainOverFewerSegmentsShowsOnlyThose)
{
    const long blue = forms::RGB(0, 0, 255);
    add("1|Herd Profile|SG",
        vb::Variant(vb::VariantArray{segment(vb::Variant(30), "Milking", blue), segment(vb::Variant(10), "Dry", blue),
                                     segment(vb::Variant(5), "Heifers", blue)}));
    add("3|100d In-Calf Rate|AG", indicator("45%", forms::RGB(255, 0, 0)));
    rptHerdSummaryFS rpt;
    rpt.HeaderLines({QStringLiteral("Herd Summary")});
    rpt.RunUnseen();
    // These must be visible after the first run, or finding them hidden after the second would
    // prove nothing.
    ASSERT_TRUE(rpt.Item(QStringLiteral("imgHerd3"))->Visible);
    ASSERT_TRUE(rpt.Item(QStringLiteral("imgICR6"))->Visible);

    // The dictionary is replaced while the report object stays the same, so the second run has to
    // read the global again and also clear what the first run left in its controls.
    xavora::g_dicDashboardGraphs = std::make_shared<vb::Dictionary>();
    add("1|Herd Profile|SG", vb::Variant(vb::VariantArray{segment(vb::Variant(20), "Milking", blue)}));
    // Three elements instead of seven: value, one box, arrow. The arrow is the last element
    // whatever the length, so here it belongs in imgICR2, which was a plain box in the first run.
    add("3|100d In-Calf Rate|AG",
        vb::Variant(vb::VariantArray{vb::Variant(QStringLiteral("40%")), vb::Variant(std::int32_t(blue)),
                                     vb::Variant(std::int32_t(forms::RGB(0, 255, 0)))}));
    // As the report screen runs the print it is handed.
    rpt.Rpt().Run();
    EXPECT_TRUE(rpt.Item(QStringLiteral("imgHerd1"))->Visible);
    EXPECT_EQ(rpt.LabelOf(QStringLiteral("lblHerdAxis1"))->Caption, QStringLiteral("20"));
    // Picture, text and value label of segments 2 and 3 were all filled by the first run, and each
    // has to be hidden on its own.
    for (const char* n : {"imgHerd2", "lblHerd2", "lblHerdAxis2", "imgHerd3", "lblHerd3", "lblHerdAxis3"})
        EXPECT_FALSE(rpt.Item(QString::fromLatin1(n))->Visible) << n;
    EXPECT_EQ(rpt.LabelOf(QStringLiteral("lblICRValue"))->Caption, QStringLiteral("40%"));
    EXPECT_EQ(vb::CStr(rpt.Item(QStringLiteral("imgICR2"))->Tag), QStringLiteral("GREENARROW"));
    for (const char* n : {"imgICR3", "imgICR4", "imgICR5", "imgICR6"})
        EXPECT_FALSE(rpt.Item(QString::fromLatin1(n))->Visible) << n;
    // Nothing hidden is drawn on the page.
    ASSERT_EQ(rpt.Rpt().Pages().size(), 1u);
    // Looks at the printed page itself, not only at the Visible flags: neither text of the dropped
    // segments may be on it.
    int texts = 0;
    for (const report::PageItem& item : rpt.Rpt().Pages().front().items())
        if (item.text == QLatin1String("Dry") || item.text == QLatin1String("Heifers")) ++texts;
    EXPECT_EQ(texts, 0);
}

TEST(clsCanvasTextDrawer, RowMarkupDrawsCellsWithBordersAndStyles)
{
    clsCanvasTextDrawer d;
    long row = 2;
    // A "|" separates cells. In a cell the characters before the first backslash ask for borders,
    // then come text, width in columns, alignment and style, each after a backslash. As the bar is
    // the separator, a bar within a text is written [pIpE].
    d.PrintRow(QStringLiteral("<^\\Total [pIpE] sum\\10\\R\\B| \\x\\3"), row, false);
    // PrintRow moves the caller's row on by one, so calls in sequence print one below the other.
    EXPECT_EQ(row, 3);
    const auto& items = d.c()->items();
    ASSERT_EQ(items.size(), 4u);   // left and top border, two texts
    const int lh = 240;
    // Row 2 begins five line heights down, at 5 x 240 = 1200 twips. A column is 144 twips wide,
    // and the first cell starts at 288.
    EXPECT_EQ(items[0].line, QLine(288, 5 * lh, 288, 6 * lh));          // "<": one row high at column 0's line
    EXPECT_EQ(items[1].line, QLine(288, 5 * lh, 10 * 144 + 288, 5 * lh));   // "^": over ten columns
    EXPECT_EQ(items[2].text, QStringLiteral("Total | sum"));
    // Alignment 1 comes from "\R". The second cell gives none and gets 2, centred.
    EXPECT_EQ(items[2].alignment, 1);
    EXPECT_TRUE(items[2].font.bold());
    EXPECT_EQ(items[2].rect, QRect(144 + 144, 5 * lh, 1440, lh));
    // Only three fields: centred, starting after the first cell's ten columns.
    EXPECT_EQ(items[3].alignment, 2);
    EXPECT_FALSE(items[3].font.bold());
    // 11 x 144 + 144 = 1728 is where the first cell's top border ends, and the text begins 20
    // twips further in.
    EXPECT_EQ(items[3].rect.left(), 11 * 144 + 144 + 20);

    // A text wider than its cell: widened past the text, or two lines high.
    clsCanvasTextDrawer wide;
    long r = 0;
    const QString text = QStringLiteral("A rather long text for a narrow cell");
    // The cell is 2 columns, 288 twips, far narrower than the text. With false as the last
    // argument the text stays on one line and its box grows to the measured width plus 15.
    wide.PrintRow(QStringLiteral("\\") + text + QStringLiteral("\\2\\L"), r, false);
    const report::PageItem& widened = wide.c()->items().back();
    EXPECT_EQ(widened.rect.width(), wide.c()->TextWidth(text) + 15);
    EXPECT_EQ(widened.rect.height(), lh);
    // With true the box keeps to the cell and becomes two lines high, 480 twips, while its width
    // is the cell's 288 less 40, or 248.
    wide.PrintRow(QStringLiteral("\\") + text + QStringLiteral("\\2\\L"), r, true);
    EXPECT_EQ(wide.c()->items().back().rect.height(), 2 * lh);
    EXPECT_EQ(wide.c()->items().back().rect.width(), 2 * 144 - 40);
}

} // namespace
