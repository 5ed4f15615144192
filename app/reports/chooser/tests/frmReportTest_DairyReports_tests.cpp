// The chooser's dairy reports on a small recorded herd, as a user reaches
// them by real clicks: dairy margins in the cow and the month view, milk
// quality on the latest recordings and the two lactation summaries, each
// laid out in the report screen, checked by the layout check and kept as a
// picture.
#include "app/reports/chooser/frmReportTest.h"

#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/chooser/tests/ChooserReportScreenFixture.h"
#include "app/startup/tests/ScenarioDataSet.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace frmReportTest_DairyReports_tests {

namespace {

// Three cows recorded monthly through the autumn: cow 1 in her second
// lactation after one dried off in 2024, cow 2 calved in February, cow 3 a
// heifer calved in March.
const char* const kDairyReportsHerd = R"(
2023-01-10 purchase UK300001 sex=C dob=2020-03-01 mgt=1
2023-01-10 purchase UK300002 sex=C dob=2020-04-01 mgt=2
2023-01-10 purchase UK300003 sex=C dob=2022-05-01 mgt=3
2024-01-10 calving UK300001 calf=UK400001 sex=B
2024-03-10 milk UK300001 yield=32 fat=4.0 protein=3.2 cells=100
2024-04-05 service UK300001
2024-06-10 milk UK300001 yield=26 fat=4.2 protein=3.3 cells=120
2024-10-20 dryoff UK300001
2025-01-05 calving UK300001 calf=UK400002 sex=H
2025-02-01 calving UK300002 calf=UK400003 sex=B
2025-03-15 calving UK300003 calf=UK400004 sex=H
2025-10-10 milk UK300001 yield=28 fat=4.1 protein=3.3 cells=110
2025-10-10 milk UK300002 yield=30 fat=4.0 protein=3.2 cells=90
2025-10-10 milk UK300003 yield=22 fat=4.3 protein=3.4 cells=140
2025-11-10 milk UK300001 yield=26 fat=4.2 protein=3.4 cells=120
2025-11-10 milk UK300002 yield=28 fat=4.1 protein=3.3 cells=95
2025-11-10 milk UK300003 yield=21 fat=4.4 protein=3.5 cells=150
2025-12-10 milk UK300001 yield=24 fat=4.3 protein=3.5 cells=130
2025-12-10 milk UK300002 yield=27 fat=4.2 protein=3.4 cells=100
2025-12-10 milk UK300003 yield=20 fat=4.5 protein=3.6 cells=160
)";

class frmReportTest_DairyReports : public xavtest::ChooserReportScreenTest {
protected:
    // "Dairy Performance" and the report chosen in the chooser.
    frmGenericAniReport* run(const QString& code, bool criteria = false)
    {
        return runFrom(QStringLiteral("DPF"), code, criteria);
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(kDairyReportsHerd, QStringLiteral("DR.VDF")));
    }
    static QStringList shownRows(const forms::FlexGrid& g)
    {
        QStringList rows;
        for (long row = g.FixedRows(); row < g.Rows(); ++row) rows << shownRow(g, row);
        return rows;
    }
};

TEST_F(frmReportTest_DairyReports, DairyMarginsInTheCowAndTheMonthView)
{
    frmGenericAniReport* r = run(QStringLiteral("DCPR"));
    ASSERT_NE(r, nullptr);
    forms::TabStrip& tabs = *r->tabRptView;
    ASSERT_NE(tabs.SelectedItem(), nullptr);
    EXPECT_EQ(tabs.SelectedItem()->Key(), "PERF");
    EXPECT_EQ(tabs.Item(QStringLiteral("PERF"))->Caption(), "Cows");
    EXPECT_EQ(tabs.Item(QStringLiteral("BRINK"))->Caption(), "Months");
    forms::FlexGrid& g = *r->msgReport;
    EXPECT_EQ(g.FixedRows(), 2);
    // One row per cow, then the screen's totals and averages lines.
    const QStringList cows = shownRows(g);
    ASSERT_GE(cows.size(), 5) << cows.join(" / ").toStdString() << " asked: " << shown.join('|').toStdString();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(cows[i].startsWith(QString::number(i + 1))) << cows[i].toStdString();
    EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
    lookAt(*r, QStringLiteral("dairy_reports_1_margins_cows.png"));

    // The month view by a click on its tab: averages only, no totals rows.
    ASSERT_TRUE(xavtest::ClickTab(tabs, QStringLiteral("BRINK")));
    const QStringList months = shownRows(g);
    ASSERT_FALSE(months.isEmpty()) << shown.join('|').toStdString();
    for (long row = g.FixedRows(); row < g.Rows(); ++row) EXPECT_NE(g.RowData(row), 1) << row;
    EXPECT_NE(months, cows);
    lookAt(*r, QStringLiteral("dairy_reports_1_margins_months.png"));

    // Back on the cows the totals come back once.
    ASSERT_TRUE(xavtest::ClickTab(tabs, QStringLiteral("PERF")));
    EXPECT_EQ(shownRows(g), cows);
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_DairyReports, MilkQualityOfTheLatestThreeRecordings)
{
    frmGenericAniReport* r = run(QStringLiteral("DMPR"));
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& g = *r->flexReport;
    ASSERT_EQ(g.FixedRows(), 2);
    const long yield = vb::CLng(r->m_Reports->m_dicDef->Item(QStringLiteral("CRYield")));
    const long lastYield = vb::CLng(r->m_Reports->m_dicDef->Item(QStringLiteral("LRYield")));
    EXPECT_EQ(g.TextMatrix(0, yield), "Current Recording 10/12/25");
    EXPECT_EQ(g.TextMatrix(0, lastYield), "Last Recording 10/11/25");
    EXPECT_EQ(g.TextMatrix(1, yield), "Yield");
    // Three cows with their December yields, then the totals and averages.
    QStringList yields;
    for (long row = g.FixedRows(); row < g.Rows(); ++row)
        if (g.RowData(row) != 1) yields << g.TextMatrix(row, yield).trimmed();
    yields.sort();
    ASSERT_EQ(yields.size(), 3) << shownRows(g).join(" / ").toStdString() << " asked: " << shown.join('|').toStdString();
    EXPECT_TRUE(yields[0].startsWith("20")) << yields.join(',').toStdString();
    EXPECT_TRUE(yields[2].startsWith("27")) << yields.join(',').toStdString();
    EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
    lookAt(*r, QStringLiteral("dairy_reports_2_milk_quality.png"));
    // Sorted by a click on the yield heading: the cows in yield order, the
    // totals and averages still last.
    ASSERT_TRUE(xavtest::ClickCell(g, 1, yield));
    EXPECT_EQ(g.TextMatrix(g.FixedRows(), yield).trimmed().left(2), "20") << shown.join('|').toStdString();
    EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
    EXPECT_EQ(g.RowData(g.Rows() - 2), 1);
    EXPECT_EQ(g.RowData(g.Rows() - 3), 0);

    // The criteria offer the herd's recordings; an earlier one moves the report.
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
    ASSERT_TRUE(r->cboADOEvent1->Visible());
    EXPECT_EQ(r->cboADOEvent1->Text(), "10/12/25");
    lookAt(*r, QStringLiteral("dairy_reports_2_milk_quality_criteria.png"));
    ASSERT_TRUE(xavtest::Click(r->cboADOEvent1));
    xavtest::Press(r->cboADOEvent1->widget(), Qt::Key_Down);
    EXPECT_EQ(r->cboADOEvent1->Text(), "10/11/25");
    xavtest::Press(r->cboADOEvent1->widget(), Qt::Key_Tab);
    ASSERT_TRUE(xavtest::Click(r->cmdCommit));
    // Not the herd's latest recording: the dates stand without their words.
    EXPECT_EQ(g.TextMatrix(0, yield), "10/11/25") << shown.join('|').toStdString();
    EXPECT_EQ(g.TextMatrix(0, lastYield), "10/10/25");
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_DairyReports, TheLactationSummaries)
{
    struct Case {
        const char* code;
        const char* lactationHeading;
        bool dateShown;
        const char* picture;
    };
    for (const Case& c : {Case{"DLLS", "LC", true, "dairy_reports_3_last_lactation.png"},
                          Case{"DLHS", "No. Lacts", false, "dairy_reports_4_lactation_history.png"}}) {
        SCOPED_TRACE(c.code);
        frmGenericAniReport* r = run(QString::fromLatin1(c.code));
        ASSERT_NE(r, nullptr);
        forms::FlexGrid& g = *r->flexReport;
        EXPECT_EQ(g.Cols(), 19);
        EXPECT_EQ(g.TextMatrix(0, 1), "Code");
        EXPECT_EQ(g.TextMatrix(0, 2), c.lactationHeading);
        EXPECT_EQ(g.ColWidth(3) > 0, c.dateShown);
        // Only cow 1 has closed a lactation; her line, then the total line.
        const QStringList rows = shownRows(g);
        ASSERT_EQ(rows.size(), 2) << rows.join(" / ").toStdString() << " asked: " << shown.join('|').toStdString();
        EXPECT_TRUE(rows[0].startsWith("1|")) << rows[0].toStdString();
        EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
        EXPECT_TRUE(rows[1].contains("1 Cows")) << rows[1].toStdString();
        lookAt(*r, QString::fromLatin1(c.picture));
        // A click on a heading sorts the list and keeps its total line last.
        shown.clear();
        ASSERT_TRUE(xavtest::ClickCell(g, 0, 5));
        EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
        EXPECT_EQ(shownRows(g), rows);
        EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
        forms::Unload(*r);
        forms::Unload(*chooser);
        EXPECT_EQ(ends, 0);
    }
}

// The fertility action table's "Print Preview" opens the preview of its
// table.
TEST_F(frmReportTest_DairyReports, TheFertilityActionTablePrintsItsTable)
{
    frmGenericAniReport* r = run(QStringLiteral("FTAT"));
    ASSERT_NE(r, nullptr);
    ASSERT_GT(r->flexReport->Rows(), r->flexReport->FixedRows());
    ASSERT_TRUE(xavtest::Click(r->cmdPrint));
    forms::Form* preview = nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QLatin1String("rptGenericFlexReport") && f->Loaded()) preview = f;
    ASSERT_NE(preview, nullptr) << shown.join('|').toStdString();
    xavtest::KeepScreenshot(*preview, QStringLiteral("fertility_action_table_preview.png"));
    forms::Unload(*preview);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(ends, 0);
}

} // namespace

} // namespace frmReportTest_DairyReports_tests
