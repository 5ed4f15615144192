// The stage progress bars and the quality gauges of the data-refresh screen.
#include "libs/animals/imports/cImport_Functions.h"
#include "libs/shared/graphs/clsSimpleGraphs.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Draws gauges on boxes of a bare form and measures the two sections that appear there. box()
// makes a picture box, gaugeOn() ties a graph to it, and drawnOn() finds the sections by name and
// returns their shares and colours as a Drawn. The tests cover the colours for a value, the
// skipping of repeated values on progress bars, and the spreading of a result array over the
// gauges.
struct Drawn {
    double size0, size1;
    long colour0, colour1;
};

// The two sections drawn on a picture box: their share of the bar and colours.
Drawn drawnOn(forms::Form& form, forms::PictureBox* pic)
{
    const QString base = ulvshared::ReceptorPrefix(*pic) + QStringLiteral("_Section_");
    auto* first = form.Find<forms::PictureBox>(base + QStringLiteral("0"));
    auto* second = form.Find<forms::PictureBox>(base + QStringLiteral("1"));
    if (!first || !second) {
        // The failure is recorded without stopping the test, and the caller goes on with zeros.
        ADD_FAILURE() << "no sections on " << pic->Name().toStdString();
        return {};
    }
    // The bands stack from the receptor's bottom; a band's share shows in its extent.
    const double whole = first->Height() + second->Height();
    return {first->Height() / whole * 100, second->Height() / whole * 100, first->BackColor(), second->BackColor()};
}

std::shared_ptr<clsSimpleGraphs> gaugeOn(forms::PictureBox* pic)
{
    auto graph = std::make_shared<clsSimpleGraphs>();
    graph->Receptor(pic);
    return graph;
}

forms::PictureBox* box(forms::Form& form, const char* name, int index = -1)
{
    auto* pic = form.Add<forms::PictureBox>(QString::fromLatin1(name), nullptr, index);
    // The box needs a size, because the shares are read from the heights of the sections drawn in
    // it.
    pic->Move(0, 0, 3000, 1000);
    return pic;
}

} // namespace

TEST(cImport_Functions_Gauges, BarsTakeTheirColoursFromTheValue)
{
    const long white = forms::RGB(255, 255, 255), red = forms::RGB(255, 0, 0), green = forms::RGB(0, 255, 0);
    // Without fillAll the colour blends in two halves. At 25 the second colour has reached half of
    // 255, cut to 127; at 50 both are full; at 75 red has lost 127 and stands at 128. With fillAll
    // the first section has one plain colour and the rest is red.
    const struct {
        std::int16_t value;
        bool redToBlue, fillAll;
        long colour0, colour1;
    } cases[] = {
        {25, true, false, forms::RGB(255, 0, 127), white},  {50, true, false, forms::RGB(255, 0, 255), white},
        {75, true, false, forms::RGB(128, 0, 255), white},  {100, true, false, forms::RGB(0, 0, 255), white},
        {25, false, false, forms::RGB(255, 127, 0), white}, {75, false, false, forms::RGB(128, 255, 0), white},
        {0, false, true, white, red},                       {60, false, true, green, red},
        {100, false, true, green, white},                   {60, true, true, forms::RGB(0, 0, 255), red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " redToBlue " << c.redToBlue << " fillAll " << c.fillAll);
        forms::Form form(QStringLiteral("frmVetNewRefresh"));
        auto* pic = box(form, "PicQuality", 0);
        auto gauge = gaugeOn(pic);
        cImport_Functions f;
        bool redToBlue = c.redToBlue, fillAll = c.fillAll;
        f.updateQualityGraph(form, gauge, c.value, redToBlue, fillAll);
        const Drawn d = drawnOn(form, pic);
        // At 0 and 100 one section has no share to show, so only the colours are compared there.
        if (c.value > 0 && c.value < 100) {
            EXPECT_NEAR(d.size0, c.value, 1.5);
            EXPECT_NEAR(d.size1, 100 - c.value, 1.5);
        }
        EXPECT_EQ(d.colour0, c.colour0);
        EXPECT_EQ(d.colour1, c.colour1);
        // The call may put a new graph in the caller's pointer, but it must still refer to the
        // same box.
        EXPECT_EQ(gauge->Receptor(), pic);
    }
}

TEST(cImport_Functions_Gauges, AProgressBarIsNotRedrawnForTheValueItShowsLast)
{
    forms::Form form(QStringLiteral("frmVetNewRefresh"));
    auto* stage2 = box(form, "picProgressBar", 1);
    auto* stage3 = box(form, "picProgressBar", 2);
    auto* quality = box(form, "PicQuality", 0);
    auto bar2 = gaugeOn(stage2), bar3 = gaugeOn(stage3), part = gaugeOn(quality);
    cImport_Functions f;

    f.updateQualityGraph(form, bar2, 40, true, false);
    // A drawing replaces the graph behind the pointer, so comparing pointers tells whether the bar
    // was drawn again.
    const auto drawn = bar2;
    f.updateQualityGraph(form, bar2, 40, true, false);
    EXPECT_EQ(bar2, drawn);                    // same value: not drawn again
    const auto untouched = bar3;
    // bar3 was never drawn, yet 40 is skipped: the helper keeps one last value for all progress
    // bars, not one for each.
    f.updateQualityGraph(form, bar3, 40, true, false);
    EXPECT_EQ(bar3, untouched);                // the value remembered is the object's
    f.updateQualityGraph(form, bar3, 41, true, false);
    EXPECT_NE(bar3, untouched);

    const auto first = part;
    // 41 is also the value just drawn on bar3, so this shows that a PicQuality box ignores the
    // remembered value.
    f.updateQualityGraph(form, part, 41, false, true);
    EXPECT_NE(part, first);                    // other picture boxes draw every time
    f.updateQualityGraph(form, bar2, 120, true, false);
    EXPECT_EQ(drawnOn(form, stage2).colour0, forms::RGB(0, 0, 255)); // above 100: full
    const auto full = bar2;
    // The value kept is 120 and not the 100 it is drawn as; otherwise this call would draw again.
    f.updateQualityGraph(form, bar2, 120, true, false);
    EXPECT_EQ(bar2, full);                     // remembered as given

    std::shared_ptr<clsSimpleGraphs> unset;
    try {
        f.updateQualityGraph(form, unset, 10);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        // 91 is the language's error for an object variable that is not set.
        EXPECT_EQ(e.Number(), 91);
    }
}

TEST(cImport_Functions_Gauges, TheFinalCallDrawsTheResultsExactlyAndLeavesTheSixthGauge)
{
    forms::Form form(QStringLiteral("frmVetNewRefresh"));
    auto* mainBox = box(form, "picQualityGraph");
    std::vector<forms::PictureBox*> parts;
    std::vector<std::shared_ptr<clsSimpleGraphs>> g;
    for (int i = 0; i < 6; ++i) {
        parts.push_back(box(form, "PicQuality", i));
        g.push_back(gaugeOn(parts.back()));
    }
    auto main = gaugeOn(mainBox);
    const auto sixth = g[5];
    // Element 1 goes to the main gauge and elements 2 to 6 to g[0] to g[4]. The last value has no
    // decimal twin among the others, so a shifted index would show.
    const vb::Variant results(vb::VariantArray{vb::Variant(), 62.25, "75.0", "0.0", "100.0", "12.5", "48.8"});
    cImport_Functions f;
    f.UpdateMainQuality(form, results, true, main, g[0], g[1], g[2], g[3], g[4], g[5]);
    EXPECT_NEAR(drawnOn(form, mainBox).size0, 62, 1.5);
    EXPECT_NEAR(drawnOn(form, parts[0]).size0, 75, 1.5);
    EXPECT_EQ(drawnOn(form, parts[1]).colour1, forms::RGB(255, 0, 0)); // 0: red throughout
    EXPECT_EQ(drawnOn(form, parts[1]).colour0, forms::RGB(255, 255, 255));
    EXPECT_EQ(drawnOn(form, parts[2]).colour1, forms::RGB(255, 255, 255)); // 100: green throughout
    EXPECT_NEAR(drawnOn(form, parts[3]).size0, 12, 1.5);               // 12.5 to even
    EXPECT_NEAR(drawnOn(form, parts[4]).size0, 49, 1.5);
    // The sixth gauge is passed in but has no result, so its graph must be the same object as
    // before.
    EXPECT_EQ(g[5], sixth);
    EXPECT_EQ(results.ArrayRef()[2].ToString(), "75.0");

    // Intermediate drawings stay within 2.5 of the values.
    f.UpdateMainQuality(form, results, false, main, g[0], g[1], g[2], g[3], g[4], g[5]);
    // The tolerance of 4 is the 2.5 an intermediate drawing may stray plus the 1.5 allowed for
    // section heights.
    EXPECT_NEAR(drawnOn(form, parts[0]).size0, 75, 4);
}
