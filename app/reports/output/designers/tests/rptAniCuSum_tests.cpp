// The CuSum print: columns as wide as on screen, the middle column's line,
// merged rows as one wide text, headings per fixed row, printed backgrounds.
#include "app/reports/output/designers/rptAniCuSum.h"

#include "app/Globals.h"
#include "app/reports/output/designers/tests/DesignerPages.h"
#include "app/tests/PaintedTexts.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Controls.h"
#include "platform/report/Section.h"

#include <gtest/gtest.h>

namespace {

class rptAniCuSumTest : public ::testing::Test {
protected:
    void SetUp() override { xavora::CreateGlobalObjects(); }
    // n columns 500 + 100 * j wide; fixed rows with "H<row>.<col>"; data rows "r<row>c<col>".
    static void fill(forms::FlexGridModel& g, long cols, long fixed, long rows)
    {
        g.Rows(rows);
        g.FixedRows(fixed);
        g.FixedCols(0);
        g.Cols(cols);
        for (long c = 0; c < cols; ++c) {
            g.ColWidth(c, 500 + 100 * c);
            for (long r = 0; r < rows; ++r)
                g.TextMatrix(r, c, r < fixed ? QStringLiteral("H%1.%2").arg(r).arg(c) : QStringLiteral("r%1c%2").arg(r).arg(c));
        }
    }
};

TEST_F(rptAniCuSumTest, TheMiddleColumnCarriesTheLineAndMergedRowsPrintOneWideText)
{
    for (long cols : {9L, 8L}) {
        SCOPED_TRACE(cols);
        forms::FlexGridModel g;
        fill(g, cols, 1, 4);
        g.MergeCells(1);
        g.MergeRow(2, true);
        rptAniCuSum rpt;
        rpt.HeaderLines({QStringLiteral("Service CuSum")});
        rpt.Grid(&g);
        EXPECT_EQ(rpt.MiddleColumn(), 4);
        // Column 4's centre: 100 + widths of columns 0-3 (500..800) + half of 900.
        auto* middle = static_cast<report::Line*>(rpt.Rpt().Detail().Item(QStringLiteral("lnMiddle")));
        EXPECT_EQ(middle->X1, 100 + 2600 + 450);
        auto* wide = rpt.Rpt().Detail().Item(QStringLiteral("fldWide"));
        EXPECT_EQ(wide->Left, 100 + 2600 + 900);
        EXPECT_EQ(wide->Width, 3 * 1000);
        forms::Load(rpt);
        const report::Report& r = rpt.Rpt();
        // The merged row: columns 5 to 7 empty, the wide field shows column 5's text.
        EXPECT_EQ(xavtest::ItemWithText(r, QStringLiteral("r2c5")).name, QStringLiteral("fldWide"));
        EXPECT_EQ(xavtest::CountText(r, QStringLiteral("r2c6")), 0);
        EXPECT_EQ(xavtest::CountText(r, QStringLiteral("r2c4")), 1);
        // Other rows print every column, the last row included.
        EXPECT_EQ(xavtest::ItemWithText(r, QStringLiteral("r1c5")).name, QStringLiteral("fldCol5"));
        EXPECT_EQ(xavtest::CountText(r, QStringLiteral("r3c0")), 1);
        for (const QString& f : xavtest::TextsCutOff(r.Pages())) ADD_FAILURE() << f.toStdString();
    }
}

TEST_F(rptAniCuSumTest, EachFixedRowGivesAHeadingAndTheRowsBelowTheFirstPrint)
{
    forms::FlexGridModel g;
    fill(g, 3, 2, 4);
    rptAniCuSum rpt;
    rpt.OrientationLandscape();
    rpt.HeaderLines({QStringLiteral("Service CuSum")});
    rpt.Grid(&g);
    EXPECT_EQ(rpt.Rpt().PageHeader().Item(QStringLiteral("lblHead0_1"))->Top, 0);
    EXPECT_EQ(rpt.Rpt().PageHeader().Item(QStringLiteral("lblHead1_1"))->Top, 200);
    EXPECT_EQ(rpt.Rpt().PrintWidth, 15300);
    forms::Load(rpt);
    // Grid row 1 (a fixed row) is the first detail row.
    const auto first = xavtest::ItemsNamed(rpt.Rpt(), QStringLiteral("fldCol0"));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].text, QStringLiteral("H1.0"));
    EXPECT_EQ(first[2].text, QStringLiteral("r3c0"));
    EXPECT_EQ(rpt.Rpt().Printer.Orientation, report::ddOLandscape);
}

TEST_F(rptAniCuSumTest, OnlyPureColoursAndButtonTextPrintAsBackgrounds)
{
    const struct {
        long colour;
        bool filled;
    } cases[] = {{255, true}, {65280, true}, {16711680, true}, {long(forms::kSysColorButtonText), true},
                 {0xC0E0FF, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.colour);
        forms::FlexGridModel g;
        fill(g, 3, 1, 2);
        g.setCellBackColor(1, 1, k.colour);
        rptAniCuSum rpt;
        rpt.HeaderLines({QStringLiteral("Service CuSum")});
        rpt.Grid(&g);
        forms::Load(rpt);
        EXPECT_EQ(xavtest::ItemWithText(rpt.Rpt(), QStringLiteral("r1c1")).opaque, k.filled);
    }
}

} // namespace
