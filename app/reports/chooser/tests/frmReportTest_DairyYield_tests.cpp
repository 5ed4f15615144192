// The chooser's milk yield performance on a herd recorded every three days,
// as a user reaches it by real clicks: the seven latest recordings of each
// cow with their changes, the totals and averages lines, a sort by yield,
// and the criteria's weekly interval thinning the earlier recordings; each
// state checked by the layout check and kept as a picture.
#include "app/reports/chooser/frmReportTest.h"

#include "app/reports/output/designers/rptGenericReport.h"

#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/chooser/tests/ChooserReportScreenFixture.h"
#include "app/startup/tests/ScenarioDataSet.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/reports/CReports.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>

#include <iterator>

#include <gtest/gtest.h>

namespace frmReportTest_DairyYield_tests {

namespace {

// Three cows bought in and calved in 2025 (cows 1 and 2 for the second
// time, in February and March; cow 3 a heifer, in April), then recorded
// every three days from 13/11/25 to 10/12/25: cow 1 steady, cow 2 falling
// by a fifth on the last recording, cow 3 rising.
QByteArray dairyYieldHerd()
{
    QByteArray s = "2024-01-10 purchase UK500001 sex=C dob=2020-03-01 mgt=1\n"
                   "2024-01-10 purchase UK500002 sex=C dob=2020-04-01 mgt=2\n"
                   "2024-01-10 purchase UK500003 sex=C dob=2023-05-01 mgt=3\n"
                   "2024-02-05 calving UK500001 calf=UK600011 sex=B\n"
                   "2024-03-05 calving UK500002 calf=UK600012 sex=B\n"
                   "2024-10-20 dryoff UK500001\n"
                   "2024-11-20 dryoff UK500002\n"
                   "2025-02-01 calving UK500001 calf=UK600001 sex=B\n"
                   "2025-03-01 calving UK500002 calf=UK600002 sex=H\n"
                   "2025-04-01 calving UK500003 calf=UK600003 sex=H\n";
    for (int k = 9; k >= 0; --k) {
        const vb::Date d = vb::DateSerial(2025, 12, 10) - 3.0 * k;
        const QByteArray day = vb::Format(vb::Variant(d), QStringLiteral("yyyy-mm-dd")).toLatin1();
        s += day + " milk UK500001 yield=30 fat=4.0 protein=3.2 cells=100\n";
        s += day + " milk UK500002 yield=" + (k == 0 ? "20" : "25") + " fat=4.1 protein=3.3 cells=110\n";
        s += day + " milk UK500003 yield=" + QByteArray::number(16 + (9 - k)) + " fat=4.2 protein=3.4 cells=120\n";
    }
    return s;
}

class frmReportTest_DairyYield : public xavtest::ChooserReportScreenTest {
protected:
    // "Dairy Performance", then the yield performance, chosen by mouse and run.
    frmGenericAniReport* run() { return runFrom(QStringLiteral("DPF"), QStringLiteral("DYPR")); }
    void SetUp() override
    {
        const QByteArray herd = dairyYieldHerd();
        ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(herd.constData(), QStringLiteral("DY.VDF")));
    }
    // The row of a cow by her management code, -1 when not listed.
    static long rowOf(const forms::FlexGrid& g, long codeCol, const QString& code)
    {
        for (long row = g.FixedRows(); row < g.Rows(); ++row)
            if (g.RowData(row) != 1 && g.TextMatrix(row, codeCol).trimmed() == code) return row;
        return -1;
    }

    static long colourAt(forms::FlexGrid& g, long row, long col)
    {
        g.Row(row);
        g.Col(col);
        return g.CellForeColor();
    }
};

TEST_F(frmReportTest_DairyYield, SevenRecordingsWithTheirChangesThenWeekly)
{
    frmGenericAniReport* r = run();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->tabRptView->SelectedItem(), nullptr);
    EXPECT_EQ(r->tabRptView->SelectedItem()->Key(), "PERF");
    forms::FlexGrid& g = *r->flexReport;
    ASSERT_EQ(g.FixedRows(), 2);
    ASSERT_EQ(g.Cols(), 49);
    const long code = col(*r, "LSMgtCode"), y1 = col(*r, "R1Yield"), d1 = col(*r, "R1PctDiff"), y2 = col(*r, "R2Yield"),
               y7 = col(*r, "R7Yield");
    // The recording reported on is the herd's latest with yields.
    EXPECT_EQ(g.TextMatrix(0, y1), "C.Rec 10/12/25");
    EXPECT_EQ(g.TextMatrix(0, y2), "L.Rec 07/12/25");
    EXPECT_EQ(g.TextMatrix(0, y7), "22/11/25");
    EXPECT_EQ(g.TextMatrix(1, y1), "Yield");
    EXPECT_EQ(g.TextMatrix(1, d1), "Diff");
    EXPECT_GT(g.ColWidth(y7), 0);
    const long cow1 = rowOf(g, code, QStringLiteral("1")), cow2 = rowOf(g, code, QStringLiteral("2")),
               cow3 = rowOf(g, code, QStringLiteral("3"));
    ASSERT_GT(cow1, 0) << shown.join('|').toStdString();
    ASSERT_GT(cow2, 0);
    ASSERT_GT(cow3, 0);
    EXPECT_EQ(g.TextMatrix(cow1, y1).trimmed(), "30.0");
    EXPECT_EQ(g.TextMatrix(cow2, y1).trimmed(), "20.0");
    EXPECT_EQ(g.TextMatrix(cow2, d1).trimmed(), "-20%");
    EXPECT_EQ(g.TextMatrix(cow3, y7).trimmed(), "19.0");
    // A fall of a fifth in three days is red; no change keeps the plain colour.
    EXPECT_EQ(colourAt(g, cow2, d1), 0x0000FF);
    EXPECT_NE(colourAt(g, cow1, d1), 0x0000FF);
    // The totals and averages lines of the screen close the list.
    ASSERT_EQ(g.RowData(g.Rows() - 1), 1);
    ASSERT_EQ(g.RowData(g.Rows() - 2), 1);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 2, y1).trimmed(), "75 Kg");
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, y1).trimmed(), "25.0");
    lookAt(*r, QStringLiteral("dairy_yield_1_cows.png"));

    // A click on the yield heading sorts the cows by yield; the lines stay last.
    ASSERT_TRUE(xavtest::ClickCell(g, 1, y1));
    EXPECT_EQ(g.TextMatrix(g.FixedRows(), y1).trimmed(), "20.0") << shown.join('|').toStdString();
    EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
    EXPECT_EQ(g.RowData(g.Rows() - 2), 1);
    EXPECT_EQ(g.RowData(g.Rows() - 3), 0);

    // The criteria: recordings three days apart offer every one, weekly or monthly.
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
    ASSERT_TRUE(r->cboADOEvent1->Visible());
    EXPECT_EQ(r->cboADOEvent1->Text(), "10/12/25");
    ASSERT_TRUE(r->picRecInterval->Visible());
    EXPECT_TRUE(r->optAll->Visible());
    EXPECT_TRUE(r->optWeekly->Visible());
    EXPECT_TRUE(r->optMonthly->Visible());
    EXPECT_FALSE(r->optDaily->Visible());
    ASSERT_TRUE(xavtest::Click(r->optWeekly));
    EXPECT_TRUE(r->optWeekly->Value());
    lookAt(*r, QStringLiteral("dairy_yield_2_criteria_weekly.png"));
    ASSERT_TRUE(xavtest::Click(r->cmdCommit));
    // One recording a week counted back from the newest.
    EXPECT_EQ(g.TextMatrix(0, y1), "C.Rec 10/12/25") << shown.join('|').toStdString();
    EXPECT_EQ(g.TextMatrix(0, y2), "L.Rec 01/12/25");
    EXPECT_EQ(g.TextMatrix(0, col(*r, "R4Yield")), "19/11/25");
    // Ten days of recordings make only four weekly ones: the rest stay hidden.
    EXPECT_EQ(g.ColWidth(col(*r, "R5Yield")), 0);
    EXPECT_EQ(g.TextMatrix(rowOf(g, code, QStringLiteral("3")), y2).trimmed(), "22.0");
    lookAt(*r, QStringLiteral("dairy_yield_3_cows_weekly.png"));
    EXPECT_EQ(ends, 0);
}

// The month view: the recording reported on and the three before it, a
// line per calving month of the cows and of the heifer, the cows', the
// heifers' and the herd's lines styled, and no totals lines of the cow
// view; back on the cows they return, and the month view prints inset.
TEST_F(frmReportTest_DairyYield, TheMonthViewGroupsTheYieldsByCalvingMonth)
{
    frmGenericAniReport* r = run();
    ASSERT_NE(r, nullptr);
    forms::TabStrip& tabs = *r->tabRptView;
    ASSERT_NE(tabs.Item(QStringLiteral("BRINK")), nullptr);
    EXPECT_EQ(tabs.Item(QStringLiteral("BRINK"))->Caption(), "Months");
    forms::FlexGrid& g = *r->flexReport;
    const long cowRows = g.Rows();

    ASSERT_TRUE(xavtest::ClickTab(tabs, QStringLiteral("BRINK")));
    ASSERT_EQ(g.Cols(), 22) << shown.join('|').toStdString();
    ASSERT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.TextMatrix(0, col(*r, "R1Average")), "Current Rec 10/12/25");
    EXPECT_EQ(g.TextMatrix(0, col(*r, "R2Total")), "Last Rec 07/12/25");
    EXPECT_EQ(g.TextMatrix(0, col(*r, "R4TotalPct")), "01/12/25");
    EXPECT_EQ(g.TextMatrix(1, col(*r, "R1Average")), "Kg/Cow");
    EXPECT_GT(g.ColWidth(col(*r, "R4Average")), 0);
    // Kind, month, animals, then kg per cow, kg in all and share of the
    // reported recording and of the fourth.
    struct Line {
        const char* kind;
        const char* month;
        const char* number;
        const char* average1;
        const char* total1;
        const char* share1;
        const char* total4;
    };
    const Line expected[] = {
        {"C", "Feb 25", "1", "30.0", "30", "40.0", "30"}, {"C", "Mar 25", "1", "20.0", "20", "26.7", "25"},
        {"D", "All", "2", "25.0", "50", "66.7", "55"},    {"H", "Apr 25", "1", "25.0", "25", "33.3", "22"},
        {"I", "All", "1", "25.0", "25", "33.3", "22"},    {"Z", "All", "3", "25.0", "75", "100.0", "77"},
    };
    ASSERT_EQ(g.Rows(), g.FixedRows() + long(std::size(expected))) << shown.join('|').toStdString();
    for (long i = 0; i < long(std::size(expected)); ++i) {
        const Line& e = expected[i];
        const long row = g.FixedRows() + i;
        SCOPED_TRACE(row);
        EXPECT_EQ(g.TextMatrix(row, col(*r, "AniTypeSort")), e.kind);
        EXPECT_EQ(g.TextMatrix(row, col(*r, "MonthCalved")), e.month);
        EXPECT_EQ(g.TextMatrix(row, col(*r, "Number")), e.number);
        EXPECT_EQ(g.TextMatrix(row, col(*r, "R1Average")), e.average1);
        EXPECT_EQ(g.TextMatrix(row, col(*r, "R1Total")), e.total1);
        EXPECT_EQ(g.TextMatrix(row, col(*r, "R1TotalPct")), e.share1);
        EXPECT_EQ(g.TextMatrix(row, col(*r, "R4Total")), e.total4);
        const bool styled = QByteArray(e.kind) != "C" && QByteArray(e.kind) != "H";
        EXPECT_EQ(colourAt(g, row, col(*r, "R1Total")) == 0xFF0000, styled);
        EXPECT_EQ(g.RowData(row), styled ? (QByteArray(e.kind) == "Z" ? 1 : 2) : 0);
    }
    EXPECT_EQ(g.TextMatrix(g.FixedRows() + 2, col(*r, "AniType")), "Cows");
    EXPECT_EQ(g.TextMatrix(g.FixedRows() + 5, col(*r, "LineDesc")), "Cows + Heifers");
    lookAt(*r, QStringLiteral("dairy_yield_5_months.png"));

    // Back on the cows: each cow again, with the totals and averages lines.
    ASSERT_TRUE(xavtest::ClickTab(tabs, QStringLiteral("PERF")));
    ASSERT_EQ(g.Cols(), 49);
    EXPECT_EQ(g.Rows(), cowRows);
    EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 2, col(*r, "R1Yield")).trimmed(), "75 Kg");

    // The month view prints landscape with an inset, the widths as shown.
    ASSERT_TRUE(xavtest::ClickTab(tabs, QStringLiteral("BRINK")));
    ASSERT_EQ(g.Rows(), g.FixedRows() + long(std::size(expected)));
    ASSERT_TRUE(r->cmdPrint->Enabled());
    ASSERT_TRUE(xavtest::Click(r->cmdPrint));
    rptGenericFlexReport* preview = nullptr;
    for (forms::Form* f : forms::Form::Forms())
        if (f->Name() == QLatin1String("rptGenericFlexReport") && f->Loaded())
            preview = dynamic_cast<rptGenericFlexReport*>(f);
    ASSERT_NE(preview, nullptr) << shown.join('|').toStdString();
    EXPECT_EQ(preview->Inset(), 400);
    EXPECT_EQ(preview->WidthAdjust(), "");
    EXPECT_EQ(preview->OrientationCode(), 2);
    xavtest::KeepScreenshot(*preview, QStringLiteral("dairy_yield_6_months_printed.png"));
    forms::Unload(*preview);
    EXPECT_EQ(ends, 0);
}

// A herd never milk recorded: there is no recording to report on, so the
// report is not run; the screen is left usable, with no "Calculating"
// frame over the grid and nothing ended.
class frmReportTest_DairyYieldUnrecorded : public frmReportTest_DairyYield {
protected:
    void SetUp() override {}
};

TEST_F(frmReportTest_DairyYieldUnrecorded, AHerdWithoutRecordingsLeavesTheScreenUsable)
{
    ASSERT_NO_FATAL_FAILURE(MakeFromScenario("2025-01-10 purchase UK500001 sex=C dob=2020-03-01 mgt=1\n",
                                             QStringLiteral("DYU.VDF")));
    ulvanimals::g = xavora::g;
    xavora::g->g_intBMLevel = 1;
    xavora::g_strFirstBovineType = QStringLiteral("B1");
    frmReportTest::g_strAreaState.clear();
    forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
        shown << r.prompt;
        if (r.kind == forms::DialogKind::ModalForm && r.form) forms::Unload(*r.form);
        forms::DialogAnswer a;
        a.button = forms::vbOK;
        return a;
    });
    ErrorHandling::SetProgramEndHandler([this] { ++ends; });
    frmGenericAniReport* r = run();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->fraCalculating->Visible());
    EXPECT_EQ(r->flexReport->Rows(), r->flexReport->FixedRows() + 1);
    EXPECT_EQ(r->cboADOEvent1->Text(), "");
    EXPECT_EQ(ends, 0) << shown.join('|').toStdString();
    lookAt(*r, QStringLiteral("dairy_yield_4_unrecorded.png"));
}

} // namespace

} // namespace frmReportTest_DairyYield_tests
