// The mobility overview print: quadrant titles and axis captions from the
// grid, the cows' codes eight to a row, a quadrant ending at its first empty
// cell, and the grid's drawing and the pointer put back.
#include "app/reports/output/designers/rptMobilityOverview.h"

#include "app/Globals.h"
#include "app/reports/output/designers/tests/DesignerPages.h"
#include "app/tests/PaintedTexts.h"
#include "app/tests/ProgramFolder.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/grid/FlexGridModel.h"
#include "platform/report/Controls.h"
#include "platform/report/ReportPreview.h"
#include "platform/report/Section.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class rptMobilityOverviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        xavora::CreateGlobalObjects();
        g.Rows(37);
        g.Cols(34);
        g.FixedRows(0);
        g.FixedCols(0);
        g.TextMatrix(1, 1, QStringLiteral("Cured"));
        g.TextMatrix(1, 18, QStringLiteral("Chronic Cases"));
        g.TextMatrix(19, 1, QStringLiteral("Sound Cows"));
        g.TextMatrix(19, 18, QStringLiteral("New Cases"));
        g.TextMatrix(19, 0, QStringLiteral("01/05/24"));
        g.TextMatrix(36, 13, QStringLiteral("Last Score 01/02/24"));
    }
    // count codes into the quadrant starting at (r0, c0), eight to a row.
    void codes(long r0, long c0, int count, const QString& prefix)
    {
        for (int i = 0; i < count; ++i) g.TextMatrix(r0 + i / 8, c0 + 2 * (i % 8), prefix + QString::number(i + 1));
    }
    forms::FlexGridModel g;
};

TEST_F(rptMobilityOverviewTest, QuadrantsTakeTheirCodesEightToARowUpToTheFirstEmptyCell)
{
    codes(2, 2, 10, QStringLiteral("C"));     // upper left: 10 cows
    codes(20, 19, 136, QStringLiteral("N"));  // lower right: more than fit
    codes(2, 19, 3, QStringLiteral("X"));     // upper right: 3 cows
    g.TextMatrix(2, 19, QString());           // ... but its first cell is empty
    rptMobilityOverview rpt;
    rpt.HeaderLines({QStringLiteral("Herd Overview (of Cows Scored on both occasions)")});
    rpt.hgrid(&g);
    const report::Section& d = rpt.Rpt().Detail();
    auto label = [&](const char* n) { return static_cast<report::Label*>(d.Item(QString::fromLatin1(n)))->Caption; };
    EXPECT_EQ(label("lblCure"), QStringLiteral("Cured"));
    EXPECT_EQ(label("lblChronic"), QStringLiteral("Chronic Cases"));
    EXPECT_EQ(label("lblSound"), QStringLiteral("Sound Cows"));
    EXPECT_EQ(label("lblNew"), QStringLiteral("New Cases"));
    EXPECT_EQ(label("lblThisScore"), QStringLiteral("This Score 01/05/24"));
    EXPECT_EQ(label("lblLastScore"), QStringLiteral("Last Score 01/02/24"));
    EXPECT_EQ(rpt.CodesPlaced(), 10 + 128);
    forms::Load(rpt);
    const report::Report& r = rpt.Rpt();
    // Upper left: from 100 left of the title, 10 below it, 860 apart, rows 210 apart.
    const int left = 720;   // the page's left margin
    const int top = xavtest::ItemWithText(r, QStringLiteral("Cured")).rect.top();
    const auto first = xavtest::ItemWithText(r, QStringLiteral("C1"));
    EXPECT_EQ(first.rect, QRect(left + 1176, top + 293, 850, 200));
    EXPECT_EQ(xavtest::ItemWithText(r, QStringLiteral("C8")).rect.left(), left + 1176 + 7 * 860);
    EXPECT_EQ(xavtest::ItemWithText(r, QStringLiteral("C10")).rect.topLeft(), QPoint(left + 1176 + 860, top + 293 + 210));
    EXPECT_TRUE(first.font.bold());
    EXPECT_EQ(first.alignment, 2);
    // Lower right starts at its title's left.
    EXPECT_EQ(xavtest::ItemWithText(r, QStringLiteral("N1")).rect.left(), left + 8220);
    EXPECT_EQ(xavtest::CountText(r, QStringLiteral("N128")), 1);
    EXPECT_EQ(xavtest::CountText(r, QStringLiteral("N129")), 0);
    EXPECT_EQ(xavtest::CountText(r, QStringLiteral("X2")), 0);
    EXPECT_EQ(r.Printer.Orientation, report::ddOLandscape);
    EXPECT_EQ(r.Pages().size(), 1u);
    for (const QString& f : xavtest::TextsCutOff(r.Pages())) ADD_FAILURE() << f.toStdString();
}

TEST_F(rptMobilityOverviewTest, TheGridDrawsAgainAndThePointerIsBackAfterTheLayoutAndTheRun)
{
    codes(2, 2, 3, QStringLiteral("C"));
    g.Redraw(true);
    rptMobilityOverview rpt;
    rpt.HeaderLines({QStringLiteral("Herd Overview (of Cows Scored on both occasions)")});
    rpt.hgrid(&g);
    EXPECT_TRUE(g.Redraw());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    forms::Load(rpt);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(rpt.ToolEnabled(QStringLiteral("Export")));
    EXPECT_TRUE(rpt.ToolEnabled(QStringLiteral("Email")));
}

// "Email" of a report that cannot be mailed (its caption holds a line break)
// is told in the error box; the preview stays and nothing escapes.
TEST_F(rptMobilityOverviewTest, AnEmailThatCannotBeSentIsToldInTheErrorBox)
{
    xavtest::ProgramFolder home;
    codes(2, 2, 3, QStringLiteral("C"));
    rptMobilityOverview rpt;
    rpt.HeaderLines({QStringLiteral("Herd Overview")});
    rpt.hgrid(&g);
    forms::Load(rpt);
    rpt.Caption(QStringLiteral("Herd\r\nOverview"));
    ASSERT_NE(rpt.Preview(), nullptr);
    const int email = rpt.Preview()->ToolIndex(QStringLiteral("Email"));
    ASSERT_GE(email, 0);
    // Every box answered OK (without a data set the mail hand-off also tells
    // of the sender it cannot read).
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    EXPECT_NO_THROW(rpt.ClickTool(email));
    ASSERT_FALSE(dialogs.Asked().empty());
    EXPECT_TRUE(dialogs.LastAsked().prompt.startsWith(QStringLiteral("Error - 5\r\rError Source - ActiveReport_ToolbarClick")))
        << dialogs.LastAsked().prompt.toStdString();
    EXPECT_TRUE(rpt.Loaded());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
