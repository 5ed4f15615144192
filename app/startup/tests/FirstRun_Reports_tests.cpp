// A newcomer's herd reports from the first start on a mixed farm: dairy
// cows recorded monthly, beef stores bought, weighed, group-fed and sold,
// and sheep kept one by one and as a flock.  Each report is chosen in the
// chooser by mouse, laid out in the report screen, worked by clicks and
// keys, checked by the layout check and kept as a picture.
#include "app/startup/tests/FirstRunFixture.h"

#include "app/Globals.h"
#include "app/main/Dashboard.h"
#include "app/main/frmIntro.h"
#include "app/reports/chooser/frmReportTest.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "libs/animals/reports/CReports.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace FirstRun_Reports_tests {

using FirstRun = xavtest::FirstRunTest;

namespace {

// Three dairy cows recorded monthly through the autumn (one calved in
// September and served in November, one calved in October, one on
// 30 November); two beef stores bought into "Stores", weighed, fed as a
// group, the first sold with its carcass graded; two sheep bought one by
// one, the ewe lambing twins, her ewe lamb weighed and sold; and a flock of
// fifty ewes bought, thirty lambs born (the day after the twins) and ten
// sold.
const char kFirstRunReportsHerd[] =
    "2023-01-10 purchase UK300001 sex=C dob=2020-03-01 mgt=1\n"
    "2023-01-10 purchase UK300002 sex=C dob=2020-04-01 mgt=2\n"
    "2023-01-10 purchase UK300003 sex=C dob=2021-05-01 mgt=3\n"
    "2023-09-01 sheep UK0123450001 sex=E dob=2021-03-01 breed=TEX seller=\"Hill Farm\" price=150\n"
    "2023-09-01 sheep UK0123450009 sex=R dob=2020-03-01 breed=SUF seller=\"Ram Breeders\" price=400\n"
    "2024-03-01 purchase UK700001 sex=S dob=2023-03-01 type=B2 group=Stores price=600 seller=\"Hill Farm\"\n"
    "2024-03-01 purchase UK700002 sex=S dob=2023-04-01 type=B2 group=Stores price=500 seller=\"Hill Farm\"\n"
    "2024-03-01 weight UK700001 value=300\n"
    "2024-03-01 weight UK700002 value=250\n"
    "2024-03-01 flock S1 move=bought sex=E breed=TEX count=50 seller=\"Hill Farm\" mark=UK0123\n"
    "2024-03-02 groupfeed Stores feed=\"Beef Nuts\" qty=10 days=100 value=500\n"
    "2024-04-01 lambing UK0123450001 lambs=UK0123450101,UK0123450102 sexes=L,M\n"
    "2024-04-02 flock S1 move=born sex=L breed=TEX count=30\n"
    "2024-05-01 weight UK0123450101 value=18\n"
    "2024-06-01 flock S1 move=sold sex=L breed=TEX count=10 buyer=\"County Market\" price=900\n"
    "2024-07-01 weight UK0123450101 value=32.5\n"
    "2024-08-01 sale UK0123450101 buyer=\"County Market\" price=95\n"
    "2024-09-01 weight UK700001 value=600\n"
    "2024-09-01 weight UK700002 value=500\n"
    "2024-09-01 calving UK300003 calf=UK400003 sex=H\n"
    "2024-10-01 calving UK300001 calf=UK400001 sex=H\n"
    "2024-10-01 sale UK700001 buyer=\"County Market\" price=1500 weight=610\n"
    "2024-10-02 weight UK700001 value=330 dead=Y grade=R4L\n"
    "2024-10-10 milk UK300001 yield=32 fat=4.0 protein=3.2 cells=100\n"
    "2024-10-10 milk UK300003 yield=30 fat=4.1 protein=3.3 cells=140\n"
    "2024-11-01 service UK300003\n"
    "2024-11-10 milk UK300001 yield=30 fat=4.1 protein=3.3 cells=110\n"
    "2024-11-10 milk UK300003 yield=28 fat=2.2 protein=3.2 cells=150\n"
    "2024-11-30 calving UK300002 calf=UK400002 sex=B\n"
    "2024-12-10 milk UK300001 yield=28 fat=4.2 protein=3.4 cells=120\n"
    "2024-12-10 milk UK300002 yield=34 fat=3.9 protein=3.1 cells=90\n"
    "2024-12-10 milk UK300003 yield=26 fat=4.3 protein=3.4 cells=160\n";

// The report screen the chooser opened, shown.
frmGenericAniReport* firstRunReportsScreen()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* r = dynamic_cast<frmGenericAniReport*>(w); r && r->Loaded() && r->isVisible()) return r;
    return nullptr;
}

// The trimmed texts of a grid's shown, non-empty cells of one row.
QString firstRunReportsRow(const forms::FlexGrid& g, long row)
{
    QStringList cells;
    for (long c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) > 0 && !g.TextMatrix(row, c).trimmed().isEmpty()) cells << g.TextMatrix(row, c).trimmed();
    return cells.join('|');
}

QStringList firstRunReportsRows(const forms::FlexGrid& g)
{
    QStringList rows;
    for (long row = g.FixedRows(); row < g.Rows(); ++row) rows << firstRunReportsRow(g, row);
    return rows;
}

std::vector<long> firstRunReportsWidths(const forms::FlexGrid& g)
{
    std::vector<long> widths;
    for (long c = 0; c < g.Cols(); ++c) widths.push_back(g.ColWidth(c));
    return widths;
}

// The criteria page's stock type chosen by typing it over, then "Show Report".
void firstRunReportsShowFor(frmGenericAniReport& r, const QString& stockType)
{
    ASSERT_TRUE(xavtest::Click(r.cboType));
    if (QWidget* w = xavtest::FocusIn(r.cboType->widget())) QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    xavtest::Type(r.cboType, stockType);
    xavtest::Press(r.cboType->widget(), Qt::Key_Tab);
    ASSERT_TRUE(xavtest::Click(r.cmdCommit));
    QCoreApplication::processEvents();
}

// F6 on the grid: the age columns turn from months to days and back (a
// report without ages keeps its columns).
void firstRunReportsToggleAges(frmGenericAniReport& r, const char* code, bool ages)
{
    SCOPED_TRACE(code);
    forms::FlexGrid& g = *r.msgReport;
    const std::vector<long> months = firstRunReportsWidths(g);
    const QStringList rows = firstRunReportsRows(g);
    ASSERT_TRUE(xavtest::Click(g.widget()));
    xavtest::Press(g.widget(), Qt::Key_F6);
    if (ages) EXPECT_NE(firstRunReportsWidths(g), months) << "the ages are shown in days";
    else EXPECT_EQ(firstRunReportsWidths(g), months) << "no ages to show in days";
    EXPECT_EQ(g.RowData(g.Rows() - 1), 1) << "the totals row stays last";
    xavtest::Press(g.widget(), Qt::Key_F6);
    EXPECT_EQ(firstRunReportsWidths(g), months) << "and in months again";
    EXPECT_EQ(firstRunReportsRows(g), rows) << "the rows unchanged, no second totals row";
}

} // namespace

// From the first start on a mixed farm (working date 31/12/2024), each from
// the chooser's "Reports" area: the beef cost, sales, margin and profit
// performance on the beef stock type, each with its totals row and its ages
// switched to days and back; "Dairy Margins" by cow and by month; the
// fertility action table; "Milk Production" in its quality and scatter
// views; the lambing details of the ewes; the flock movement book in date
// order with its running total; and the genetics summary of the ewes
// against the rams.  A picture of each is kept.
TEST_F(FirstRun, ANewcomerRunsTheHerdPerformanceReports)
{
    using namespace xavtest;
    HerdFixture::Options options = ScenarioFarm(kFirstRunReportsHerd);
    options.randomHerd = false;
    options.endDate = vb::DateSerial(2024, 12, 31);
    std::vector<forms::DialogRequest> startAsked;
    ASSERT_NO_FATAL_FAILURE(MakeTheFarmAndStartOnIt(options, &startAsked));
    EXPECT_TRUE(startAsked.empty());
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(xavora::g->g_dtmToday, vb::DateSerial(2024, 12, 31));
    if (intro->windowHandle()) (void)QTest::qWaitForWindowExposed(intro->windowHandle(), 2000);

    // Whatever the reports say on the way is noted and answered OK.
    NotedBoxes boxes;
    QStringList& said = boxes.said;

    // The main screen's "Reports", the group and the report clicked, then
    // its run button (or its criteria button): the report screen it opens.
    auto open = [&](const char* group, const char* code, bool criteria) -> frmGenericAniReport* {
        {
            forms::ScriptedDialogs dialogs;
            dialogs.WhileModal([&](forms::Form& form) {
                auto& c = dynamic_cast<frmReportTest&>(form);
                EXPECT_TRUE(ClickNode(*c.tvTreeView, QString::fromLatin1(group)));
                EXPECT_TRUE(ClickListItem(*c.lvListView, QString::fromLatin1(code)));
                EXPECT_TRUE(Click(criteria ? c.cmdReportCriteria : c.cmdGoReport));
            });
            EXPECT_TRUE(Click(intro->cmdAdvancedReports));
            EXPECT_EQ(dialogs.Pending(), 0) << code;
        }
        frmGenericAniReport* r = firstRunReportsScreen();
        EXPECT_NE(r, nullptr) << code << ": " << said.join('|').toStdString();
        if (r) {
            forms::Control::Raise(r->Activate);
            EXPECT_TRUE(WaitUntilActive(*r)) << code;
            // Grown to the screen, as a user with a report to read does.
            r->Move(0, 0, 1280 * 15, 1000 * 15);
            QCoreApplication::processEvents();
            EXPECT_EQ(r->m_Reports->m_strRpt, code);
        }
        return r;
    };
    auto lookAt = [&](frmGenericAniReport& r, const char* picture, const std::vector<IntendedOverlap>& allowed = {}) {
        for (const QString& f : LayoutFaults(r, allowed)) ADD_FAILURE() << picture << ": " << f.toStdString();
        KeepScreenPicture(r, QString::fromLatin1(picture));
    };
    // The report abandoned, the chooser it comes back to closed.
    auto close = [&](frmGenericAniReport& r) {
        forms::ScriptedDialogs dialogs;
        dialogs.WhileModal([](forms::Form& form) { Click(dynamic_cast<frmReportTest&>(form).cmdExit); });
        ASSERT_TRUE(Click(r.cmdAbandon));
        EXPECT_EQ(firstRunReportsScreen(), nullptr);
        intro->Show();
        QCoreApplication::processEvents();
    };

    // 1. The beef performance reports, on the criteria page for the beef
    // stock type: the group feed shared out, each with its totals row.
    struct BeefCase {
        const char* code;
        const char* lastTag;   // the last row's count (column 3) or averages line (column 8)
        long lastCol;
        bool ages;             // age columns, in days or months
        const char* picture;
    };
    const BeefCase beef[] = {
        {"COST", "2 Animals", 3, true, "reports_1_beef_cost.png"},
        {"SALE", "1 Animals", 3, true, "reports_1_beef_sales.png"},
        {"MARG", "1 Animals ", 3, false, "reports_1_beef_margin.png"},
        {"PPR", "Averages At Destination", 8, true, "reports_1_beef_profit.png"},
    };
    for (const BeefCase& c : beef) {
        SCOPED_TRACE(c.code);
        said.clear();
        frmGenericAniReport* r = open("GAS", c.code, true);
        ASSERT_NE(r, nullptr);
        ASSERT_NO_FATAL_FAILURE(firstRunReportsShowFor(*r, QStringLiteral("Beef Cattle")));
        forms::FlexGrid& g = *r->msgReport;
        ASSERT_TRUE(g.Visible()) << said.join('|').toStdString();
        ASSERT_GT(g.Rows(), g.FixedRows() + 1) << said.join('|').toStdString();
        const QStringList rows = firstRunReportsRows(g);
        EXPECT_TRUE(rows.join('/').contains(QLatin1String("UK700001"))) << rows.join(" / ").toStdString();
        EXPECT_EQ(g.TextMatrix(g.Rows() - 1, c.lastCol), c.lastTag);
        if (std::string(c.code) != "PPR") EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
        // Each store had half of the group's feed.
        if (std::string(c.code) == "COST") EXPECT_TRUE(rows.first().contains(QLatin1String("250.00"))) << rows.first().toStdString();
        lookAt(*r, c.picture);
        ASSERT_NO_FATAL_FAILURE(firstRunReportsToggleAges(*r, c.code, c.ages));
        EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        ASSERT_NO_FATAL_FAILURE(close(*r));
    }

    // 2. "Dairy Margins": the cows with their totals, then the months.
    {
        said.clear();
        frmGenericAniReport* r = open("DPF", "DCPR", false);
        ASSERT_NE(r, nullptr);
        forms::TabStrip& tabs = *r->tabRptView;
        ASSERT_NE(tabs.SelectedItem(), nullptr);
        EXPECT_EQ(tabs.SelectedItem()->Key(), "PERF");
        forms::FlexGrid& g = *r->msgReport;
        const QStringList cows = firstRunReportsRows(g);
        ASSERT_GE(cows.size(), 4) << cows.join(" / ").toStdString() << " said: " << said.join('|').toStdString();
        EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
        lookAt(*r, "reports_2_dairy_margins_cows.png");
        ASSERT_TRUE(ClickTab(tabs, QStringLiteral("BRINK")));
        const QStringList months = firstRunReportsRows(g);
        EXPECT_FALSE(months.isEmpty());
        EXPECT_NE(months, cows);
        lookAt(*r, "reports_2_dairy_margins_months.png");
        ASSERT_TRUE(ClickTab(tabs, QStringLiteral("PERF")));
        EXPECT_EQ(firstRunReportsRows(g), cows) << "the cows and one totals row again";
        EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        ASSERT_NO_FATAL_FAILURE(close(*r));
    }

    // 3. The fertility action table: cow 2, calved on 30 November, is due
    // her first heat in the fortnight shown.
    {
        said.clear();
        frmGenericAniReport* r = open("DPF", "FTAT", false);
        ASSERT_NE(r, nullptr);
        forms::FlexGrid& g = *r->flexReport;
        EXPECT_EQ(g.Cols(), 60);
        EXPECT_EQ(g.TextMatrix(0, 0), "Event");
        EXPECT_EQ(g.TextMatrix(0, 15), "Tue 31 Dec");
        QString codes;
        for (long row = 1; row < g.Rows(); ++row)
            for (long c = 15; c < g.Cols(); ++c) codes += g.TextMatrix(row, c);
        EXPECT_TRUE(codes.contains('2')) << codes.toStdString();
        lookAt(*r, "reports_3_fertility_action_table.png");
        EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        ASSERT_NO_FATAL_FAILURE(close(*r));
    }

    // 4. "Milk Production": the quality chart, then the scatter plot of the
    // latest recording.
    {
        said.clear();
        frmGenericAniReport* r = open("NAP", "MMP", false);
        ASSERT_NE(r, nullptr);
        ASSERT_TRUE(ClickTab(*r->tabRptView, QStringLiteral("QUALITY")));
        QCoreApplication::processEvents();
        chart::MSChart& chart = *r->graReport;
        ASSERT_TRUE(chart.Visible());
        EXPECT_FALSE(r->msgReport->Visible());
        EXPECT_GT(chart.RowCount(), 0);
        lookAt(*r, "reports_4_milk_quality.png",
               {{"frmGenericAniReport", "lblPMBCriteria(1)", "cboPMBCriteria*",
                 "the quality view's \"Report\" label keeps its width, its box laid over its empty right end"}});
        // "Low Fat", two down the list: cow 3 of the two recorded on
        // 10 November had 2.2 % fat.
        // (each choice redraws the chart and leaves the focus on "Date -").
        for (int step = 0; step < 2; ++step) {
            ASSERT_TRUE(Click(r->cboPMBCriteria1));
            Press(r->cboPMBCriteria1->widget(), Qt::Key_Down);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(r->cboPMBCriteria1->Text(), "Low Fat (< 2.5%)");
        ASSERT_EQ(chart.RowCount(), 3);
        EXPECT_EQ(chart.cellIsBlank(2, 3) ? 0.0 : chart.cell(2, 3), 50.0);
        EXPECT_EQ(chart.cellIsBlank(1, 3) ? 0.0 : chart.cell(1, 3), 0.0);
        lookAt(*r, "reports_4_milk_low_fat.png",
               {{"frmGenericAniReport", "lblPMBCriteria(1)", "cboPMBCriteria*",
                 "the quality view's \"Report\" label keeps its width, its box laid over its empty right end"}});
        ASSERT_TRUE(ClickTab(*r->tabRptView, QStringLiteral("SCATTERPLOT")));
        QCoreApplication::processEvents();
        ASSERT_TRUE(chart.Visible());
        EXPECT_EQ(chart.chartType(), chart::VtChChartType2dXY);
        // The three cows recorded on 10 December.
        EXPECT_EQ(chart.RowCount(), 3);
        lookAt(*r, "reports_4_milk_scatter.png");
        EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        ASSERT_NO_FATAL_FAILURE(close(*r));
    }

    // 5. The lambing details: the ewe's block with her twins, the ewe lamb
    // sold, and the ewes counted.
    {
        said.clear();
        frmGenericAniReport* r = open("SHP", "SLDT", false);
        ASSERT_NE(r, nullptr);
        forms::FlexGrid& g = *r->flexReport;
        ASSERT_TRUE(g.Visible());
        EXPECT_EQ(g.FixedRows(), 2);
        ASSERT_GT(g.Rows(), 3) << said.join('|').toStdString();
        const QString first = firstRunReportsRow(g, 2);
        EXPECT_TRUE(first.startsWith(QLatin1String("UK0123450001|"))) << first.toStdString();
        EXPECT_TRUE(first.contains(QLatin1String("UK0123450101"))) << first.toStdString();
        EXPECT_TRUE(first.contains(QLatin1String("County Market"))) << first.toStdString();
        EXPECT_TRUE(firstRunReportsRow(g, g.Rows() - 1).startsWith(QLatin1String("Total Ewes:|")))
            << firstRunReportsRow(g, g.Rows() - 1).toStdString();
        lookAt(*r, "reports_5_lambing_details.png");
        EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        ASSERT_NO_FATAL_FAILURE(close(*r));
    }

    // 6. The flock movement book in date order, the running total beside
    // it; sorted by the head moved on it goes, back in date order it returns.
    {
        said.clear();
        frmGenericAniReport* r = open("SHP", "SMVT", false);
        ASSERT_NE(r, nullptr);
        forms::FlexGrid& g = *r->msgReport;
        ASSERT_TRUE(g.Visible());
        EXPECT_EQ(g.FixedRows(), 2);
        const long total = vb::CLng(r->m_Reports->m_dicDef->Item(QStringLiteral("RunningTotal")));
        const long on = vb::CLng(r->m_Reports->m_dicDef->Item(QStringLiteral("NoOn")));
        const long date = vb::CLng(r->m_Reports->m_dicDef->Item(QStringLiteral("MovementDate")));
        EXPECT_EQ(g.TextMatrix(0, total), "Running");
        EXPECT_EQ(g.TextMatrix(1, total), "Total");
        ASSERT_GE(g.Rows(), 7) << said.join('|').toStdString();
        // Every sheep of the farm: the ewe and the ram bought, the flock's
        // fifty ewes bought, her twins born, the flock's thirty lambs born
        // and ten sold, the ewe lamb sold.
        QStringList running;
        for (long row = 2; row < g.Rows(); ++row)
            if (g.RowData(row) != 1) running << g.TextMatrix(row, total).trimmed();
        EXPECT_EQ(running, (QStringList{"1", "2", "52", "53", "54", "84", "74", "73"})) << running.join('|').toStdString();
        EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
        const QStringList byDate = firstRunReportsRows(g);
        lookAt(*r, "reports_6_flock_movement_book.png");
        ASSERT_TRUE(ClickCell(g, 1, on));
        EXPECT_EQ(g.ColWidth(total), 0);
        EXPECT_EQ(g.RowData(g.Rows() - 1), 1) << "the summary lines stay last";
        ASSERT_TRUE(ClickCell(g, 1, date));
        EXPECT_GT(g.ColWidth(total), 0);
        EXPECT_EQ(firstRunReportsRows(g), byDate);
        lookAt(*r, "reports_6_flock_movement_book_by_date_again.png");
        EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        ASSERT_NO_FATAL_FAILURE(close(*r));
    }

    // 7. The genetics summary: each ewe of the recorded sheep against each
    // ram, the share of ancestry the pair has in common.
    {
        said.clear();
        frmGenericAniReport* r = open("SHP", "SFGN", false);
        ASSERT_NE(r, nullptr);
        forms::FlexGrid& g = *r->msgReport;
        ASSERT_TRUE(g.Visible());
        ASSERT_GT(g.Rows(), 2) << said.join('|').toStdString();
        EXPECT_EQ(firstRunReportsRow(g, 0), "Ewe|Ewe|Ewe|Ram");
        EXPECT_EQ(firstRunReportsRow(g, 1), "EarTag|Code|Sex|UK0123450009");
        EXPECT_EQ(firstRunReportsRows(g), (QStringList{"UK0123450001|UK0123450001|Ewe|0 %"}))
            << firstRunReportsRows(g).join(" / ").toStdString();
        lookAt(*r, "reports_7_genetics_summary.png");
        EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
        ASSERT_NO_FATAL_FAILURE(close(*r));
    }
    EXPECT_EQ(ends, 0);
}

// The main screen over a herd of 120 cows: the texts of the stacked
// graphs' segments each show whole where they are shown, inside their graph
// and clear of the other segments (a thin segment's text stands out of its
// segment on its own colour); the tile of the lactation profile names the
// statistic it shows.
TEST_F(FirstRun, TheDashboardsSegmentTextsShowWhole)
{
    using namespace xavtest;
    HerdFixture::Options options;
    options.cows = 120;
    options.years = 3;
    options.johnesTests = false;
    options.mobilityScores = false;
    options.endDate = vb::DateSerial(2025, 12, 31);
    ASSERT_NO_FATAL_FAILURE(MakeTheFarmAndStartOnIt(options));
    frmIntro* intro = xavora::MainScreen();
    ASSERT_NE(intro, nullptr);
    ASSERT_TRUE(WaitUntilActive(*intro));
    QCoreApplication::processEvents();
    KeepScreenPicture(*intro, QStringLiteral("dashboard_segment_texts.png"));
    QWidget* window = intro->window();
    int seen = 0;
    for (int receptor : {0, 1, 9}) {
        auto* graph = intro->Find<forms::Control>(QStringLiteral("picGraph"), receptor);
        ASSERT_NE(graph, nullptr);
        const QRect area(graph->widget()->mapTo(window, QPoint(0, 0)), graph->widget()->size());
        static const QRegularExpression none(QStringLiteral("= ?0%?$"));   // a segment of nothing
        for (QLabel* l : graph->widget()->findChildren<QLabel*>()) {
            if (!l->objectName().contains(QLatin1String("_Section_")) || l->text().isEmpty() ||
                none.match(l->text()).hasMatch())
                continue;
            ++seen;
            SCOPED_TRACE(l->objectName().toStdString() + " \"" + l->text().toStdString() + "\"");
            EXPECT_TRUE(l->isVisible()) << "shown";
            if (!l->isVisible()) continue;
            const QFontMetrics fm(l->font());
            const QRect shown = l->visibleRegion().boundingRect();
            EXPECT_GE(shown.width(), fm.horizontalAdvance(l->text())) << "cut across";
            EXPECT_GE(shown.height(), fm.height() - 2) << "cut top or bottom";
            const QRect at(l->mapTo(window, QPoint(0, 0)), l->size());
            EXPECT_TRUE(area.contains(at)) << "inside its graph";
            QWidget* top = window->childAt(at.center());
            EXPECT_TRUE(top == l || l->isAncestorOf(top)) << "covered by " << WidgetName(top);
        }
    }
    EXPECT_GT(seen, 6);
    auto* title = intro->Find<forms::Label>(QStringLiteral("lblsgMlk2"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Caption(), xavora::DashboardLactationProfileShown() == 10 ? QStringLiteral("Lactation Profile (Median)")
                                                                              : QStringLiteral("Lactation Profile (Mean)"));
    EXPECT_EQ(ends, 0);
}

} // namespace FirstRun_Reports_tests
