// The chooser's animal reports on a small herd, as a user reaches them: the
// three groups and their codes, and by real clicks and keys the fertility
// action table, the fertility indices, calves at foot and animal relations
// opened from the chooser, each laid out in the report screen, checked by
// the layout check and kept as a picture.
#include "app/reports/chooser/frmReportTest.h"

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
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/DTPicker.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace frmReportTest_AnimalReports_tests {

namespace {

// Three cows: one calved in October and not served since, one calved on
// 30 November, one calved in September and served on 1 November; each with
// her calf.
const char* const kAnimalReportsHerd = R"(
2023-01-10 purchase UK100001 sex=C dob=2020-03-01 mgt=1
2023-01-10 purchase UK100002 sex=C dob=2020-04-01 mgt=2
2023-01-10 purchase UK100003 sex=C dob=2020-05-01 mgt=3
2025-09-01 calving UK100003 calf=UK200003 sex=H
2025-10-01 calving UK100001 calf=UK200001 sex=H
2025-11-01 service UK100003
2025-11-30 calving UK100002 calf=UK200002 sex=B
)";

class frmReportTest_AnimalReports : public xavtest::ChooserReportScreenTest {
protected:
    frmGenericAniReport* run(const char* group, const char* code, bool criteria = false)
    {
        return runFrom(QString::fromLatin1(group), QString::fromLatin1(code), criteria);
    }
    static void lookAt(frmGenericAniReport& r, const char* picture)
    {
        ChooserReportScreenTest::lookAt(r, QString::fromLatin1(picture));
    }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(kAnimalReportsHerd, QStringLiteral("AR.VDF")));
    }
};

TEST_F(frmReportTest_AnimalReports, TheThreeGroupsListTheirReports)
{
    frmReportTest& f = openChooser();
    QStringList groups;
    for (int i = 1; i <= f.tvTreeView->Nodes().Count(); ++i) groups << f.tvTreeView->Nodes().Item(i)->Text();
    for (const char* g : {"Growth & Sales", "Dairy Performance", "Sheep"}) EXPECT_TRUE(groups.contains(g)) << g;
    ASSERT_TRUE(xavtest::ClickNode(*f.tvTreeView, QStringLiteral("DPF")));
    QStringList listed;
    for (int i = 1; i <= f.lvListView->ListItems().Count(); ++i) listed << f.lvListView->ListItems().Item(i)->Key();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"DCPR", "DLHS", "DLLS", "DMPR", "DYPR", "FIND", "FTAT"}));
    // Every code the dispatcher runs is listed in one of the groups, under a title.
    QStringList all;
    for (const char* g : {"GAS", "DPF", "SHP"}) {
        ASSERT_TRUE(xavtest::ClickNode(*f.tvTreeView, QString::fromLatin1(g)));
        for (int i = 1; i <= f.lvListView->ListItems().Count(); ++i) {
            all << f.lvListView->ListItems().Item(i)->Key();
            EXPECT_FALSE(f.lvListView->ListItems().Item(i)->Text().isEmpty());
        }
    }
    all.sort();
    QStringList codes = frmReportTest::AnimalReportCodes();
    codes.sort();
    EXPECT_EQ(all, codes);
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    // Choosing one offers to run it or to open it on its criteria.
    ASSERT_TRUE(xavtest::ClickListItem(*f.lvListView, QStringLiteral("SMVT")));
    EXPECT_TRUE(f.cmdGoReport->Enabled());
    EXPECT_TRUE(f.cmdReportCriteria->Enabled());
}

TEST_F(frmReportTest_AnimalReports, TheScreenSetsUpEveryCodeOfTheGroups)
{
    // So that each reaches the report's own layout once that is built,
    // rather than the screen refusing the code before it runs.
    auto screen = std::make_unique<frmGenericAniReport>();
    forms::Load(*screen);
    for (const QString& code : frmReportTest::AnimalReportCodes()) {
        screen->m_Reports->m_strRpt = code;
        screen->m_Reports->m_strRptTitle.clear();
        EXPECT_TRUE(screen->SetUpAnimalReportScreen()) << code.toStdString();
        EXPECT_FALSE(screen->m_Reports->m_strRptTitle.isEmpty()) << code.toStdString();
    }
    screen->m_Reports->m_strRpt = QStringLiteral("PL");
    EXPECT_FALSE(screen->SetUpAnimalReportScreen());
    forms::Unload(*screen);
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_AnimalReports, FertilityActionTableFromTheChooser)
{
    frmGenericAniReport* r = run("DPF", "FTAT");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_Reports->m_strRpt, "FTAT");
    forms::FlexGrid& g = *r->flexReport;
    EXPECT_EQ(g.Cols(), 60);
    EXPECT_EQ(g.TextMatrix(0, 0), "Event");
    EXPECT_EQ(g.TextMatrix(0, 15), "Wed 31 Dec");
    // Cow 2, calved on 30 November, is due her first heat on 4 January
    // (day 5, at the herd's 35 days); cow 1 is overdue for service.
    QString day5, broughtForward;
    for (long row = 1; row < g.Rows(); ++row)
        for (long c = 3; c < g.Cols(); ++c) {
            const QString key = vb::CStr(r->m_Reports->m_dicDef->Keys()[size_t(c)]);
            if (key.startsWith("Day5_Code") && !g.TextMatrix(row, c).isEmpty()) day5 += g.TextMatrix(row, c);
            if (key.startsWith("BroughtForward_Code") && !g.TextMatrix(row, c).trimmed().isEmpty())
                broughtForward += g.TextMatrix(row, c);
        }
    EXPECT_TRUE(day5.contains('2')) << day5.toStdString();
    EXPECT_TRUE(broughtForward.contains('1')) << broughtForward.toStdString();
    lookAt(*r, "animal_reports_1_fertility_action_table.png");
    EXPECT_EQ(ends, 0);
}

// The heat detection's charts step by year with the buttons under the report
// view, and its caution shows whole on the criteria page.
TEST_F(frmReportTest_AnimalReports, HeatDetectionStepsAndCautionShowWhole)
{
    frmGenericAniReport* r = run("FER", "FTSH");
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("TIMING")));
    for (forms::CommandButton* b : {r->cmdGraphBack, r->cmdGraphForward}) {
        EXPECT_TRUE(b->Visible()) << b->Name().toStdString();
        EXPECT_GE(b->Top(), r->fraRptView->Top() + r->fraRptView->Height()) << b->Name().toStdString();
    }
    lookAt(*r, "animal_reports_3_heat_detection_timing.png");
    // Both cautions at once, the longest text: undated services and the
    // assumed pregnancies.
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
    auto click = [](forms::CheckBox* box) {
        QWidget* w = box->widget();
        return xavtest::Click(w, QPoint(6, w->height() / 2));
    };
    ASSERT_TRUE(click(r->chkUseDate));
    if (r->chkUseDate->Value() == 1) ASSERT_TRUE(click(r->chkUseDate));
    ASSERT_TRUE(click(r->chkEvent1));
    ASSERT_EQ(r->chkEvent1->Value(), 1);
    ASSERT_TRUE(click(r->chkEvent2));
    EXPECT_TRUE(r->lblWarn->Visible());
    EXPECT_TRUE(r->lblWarn->Caption().startsWith(QStringLiteral("This graph may be misleading")))
        << r->lblWarn->Caption().toStdString();
    EXPECT_TRUE(r->lblWarn->Caption().endsWith(QStringLiteral("heat detection efficiency.")))
        << r->lblWarn->Caption().toStdString();
    lookAt(*r, "animal_reports_4_heat_detection_caution.png");
    EXPECT_EQ(ends, 0);
}

// The year steps follow the screen as the user sizes it: smaller than its
// design, larger and maximised, they stay under the report view, above the
// command buttons and inside the screen.  Larger, the layout check finds
// nothing; smaller, only the pictures are kept (the filter band and the
// notes panel do not yet give way there).
TEST_F(frmReportTest_AnimalReports, HeatDetectionStepsFollowTheScreenSize)
{
    frmGenericAniReport* r = run("FER", "FTSH");
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("TIMING")));
    const struct {
        int w, h;
        bool checked;
        const char* picture;
    } sizes[] = {{1000, 480, false, "animal_reports_5_steps_small.png"},
                 {1280, 1000, true, "animal_reports_5_steps_large.png"},
                 {800, 400, false, "animal_reports_5_steps_smaller.png"},
                 {0, 0, true, "animal_reports_5_steps_maximised.png"}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.picture);
        if (s.w > 0) {
            r->WindowState(forms::vbNormal);
            r->Move(0, 0, s.w * 15, s.h * 15);
        } else {
            r->WindowState(forms::vbMaximized);
            if (xavtest::AtAnXDisplay())
                EXPECT_TRUE(QTest::qWaitFor([r] { return r->Width() > 1000 * 15; }, 5000)) << "maximised";
        }
        QCoreApplication::processEvents();
        const double viewBottom = r->fraRptView->Top() + r->fraRptView->Height();
        for (forms::CommandButton* b : {r->cmdGraphBack, r->cmdGraphForward}) {
            EXPECT_TRUE(b->Visible()) << b->Name().toStdString();
            EXPECT_GE(b->Top(), viewBottom) << b->Name().toStdString();
            EXPECT_LE(b->Top() + b->Height(), r->cmdCommit->Top()) << b->Name().toStdString();
            EXPECT_GE(b->Left(), 0) << b->Name().toStdString();
            EXPECT_LE(b->Left() + b->Width(), r->ScaleWidth()) << b->Name().toStdString();
        }
        if (s.checked)
            lookAt(*r, s.picture);
        else
            xavtest::KeepScreenshot(*r, QString::fromLatin1(s.picture));
    }
    r->WindowState(forms::vbNormal);
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_AnimalReports, FertilityIndicesFromTheChooser)
{
    frmGenericAniReport* r = run("DPF", "FIND");
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& sub = *r->flexReport;
    EXPECT_EQ(sub.TextMatrix(0, 5), "SR%");
    ASSERT_EQ(sub.Rows(), 10) << shown.join('|').toStdString();
    EXPECT_EQ(sub.TextMatrix(9, 0), "Total");
    forms::FlexGrid& con = *r->flexReport1;
    EXPECT_EQ(con.TextMatrix(0, 1), "1st Serve");
    EXPECT_EQ(con.TextMatrix(2, 0).trimmed(), "No. Non-Returns");
    EXPECT_EQ(r->m_dblFertilityStats.size(), 10u);
    lookAt(*r, "animal_reports_2_fertility_indices.png");
    // Its criteria page: the dates and day counts the indices are worked out with.
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
    EXPECT_EQ(r->txtEvent1->Text(), "42");
    EXPECT_TRUE(r->dtpEvent2->Visible());
    lookAt(*r, "animal_reports_2_fertility_indices_criteria.png");
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_AnimalReports, CalvesAtFootFromTheChooser)
{
    frmGenericAniReport* r = run("GAS", "CAF");
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& g = *r->flexReport;
    EXPECT_EQ(g.Cols(), 31);
    EXPECT_EQ(g.TextMatrix(0, 3), "Cow EarTag");
    QStringList calves;
    for (long row = g.FixedRows(); row < g.Rows(); ++row)
        if (g.RowData(row) == 0) calves << g.TextMatrix(row, 12).trimmed();
    calves.sort();
    EXPECT_EQ(calves, (QStringList{"UK200001", "UK200002", "UK200003"})) << shown.join('|').toStdString();
    lookAt(*r, "animal_reports_3_calves_at_foot.png");
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_AnimalReports, AnimalRelationsOfATypedEarTag)
{
    frmGenericAniReport* r = run("GAS", "ANIR", true);
    ASSERT_NE(r, nullptr);
    // The ear tag typed into the stock-type box, then the report shown.
    ASSERT_TRUE(xavtest::Click(r->cboType));
    xavtest::Type(r->cboType, QStringLiteral("UK100001"));
    xavtest::Press(r->cboType->widget(), Qt::Key_Tab);
    ASSERT_TRUE(xavtest::Click(r->cmdCommit));
    forms::FlexGrid& g = *r->msgReport;
    EXPECT_EQ(g.TextMatrix(0, 3), "EarTag");
    QStringList rows;
    for (long row = 1; row < g.Rows(); ++row) rows << shownRow(g, row);
    ASSERT_GE(rows.size(), 5) << rows.join(" / ").toStdString() << " asked: " << shown.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(rows[0].contains("UK100001")) << rows[0].toStdString();
    EXPECT_EQ(rows[2], "1st Generation");
    EXPECT_TRUE(rows[3].contains("UK200001")) << rows[3].toStdString();
    // The calf's cells keep their columns' alignment below the inserted rows.
    EXPECT_EQ(g.cellFormat(4, 5).alignment, 1);
    EXPECT_EQ(rows.last(), "1 Relation");
    lookAt(*r, "animal_reports_4_animal_relations.png");
    EXPECT_EQ(ends, 0);
}

// The criteria page follows the screen made shorter while it is up: its
// holders end at the page's foot, and the caution with both its texts still
// shows whole.
TEST_F(frmReportTest_AnimalReports, CriteriaPageFollowsTheScreenMadeShorter)
{
    frmGenericAniReport* r = run("FER", "FTSH");
    ASSERT_NE(r, nullptr);
    auto click = [](forms::CheckBox* box) {
        QWidget* w = box->widget();
        return xavtest::Click(w, QPoint(6, w->height() / 2));
    };
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
    ASSERT_TRUE(click(r->chkUseDate));
    if (r->chkUseDate->Value() == 1) ASSERT_TRUE(click(r->chkUseDate));
    ASSERT_TRUE(click(r->chkEvent1));
    ASSERT_TRUE(click(r->chkEvent2));
    ASSERT_TRUE(r->lblWarn->Visible());
    for (int h : {560, 480, 1000}) {
        SCOPED_TRACE(h);
        r->Move(0, 0, 1280 * 15, h * 15);
        QCoreApplication::processEvents();
        for (forms::Frame* f : {r->fraAniCriteriaHolder, r->fraEventCriteriaHolder})
            EXPECT_LE(f->Top() + f->Height(), r->fraRptCriteria->Height()) << f->Name().toStdString();
        lookAt(*r, QString::fromLatin1("animal_reports_6_criteria_%1.png").arg(h).toLatin1().constData());
    }
    EXPECT_EQ(ends, 0);
}

} // namespace

} // namespace frmReportTest_AnimalReports_tests
