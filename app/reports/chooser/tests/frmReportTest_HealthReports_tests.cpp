// The chooser's health and feed lists on a small herd, as a user reaches
// them by real clicks: the health treatment list (grouped and plain views, a
// withdrawal still running in red, the total row, a special search), the
// medicine record book under its two heading rows and the feed report with
// the herd's group feed shared out, each laid out in the report screen,
// checked by the layout check and kept as a picture.
#include "app/reports/chooser/frmReportTest.h"

#include "app/Globals.h"
#include "app/reports/screen/frmGenericAniReport.h"
#include "app/reports/chooser/tests/ChooserReportScreenFixture.h"
#include "app/startup/tests/ScenarioDataSet.h"
#include "app/tests/FormLayoutCheck.h"
#include "app/tests/RealInput.h"
#include "app/tests/Screenshots.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/reports/CReports.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Database.h"
#include "platform/vb/Collections.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace frmReportTest_HealthReports_tests {

namespace {

// Three cows: cow 1 treated twice (the second treatment's withdrawal still
// running) and a mastitis case in her front left quarter, cow 2 treated once,
// cow 3 never; the milking group fed silage for thirty days.
const char* const kHealthReportsHerd = R"(
2026-01-10 purchase UK500001 sex=C dob=2020-03-01 mgt=1
2026-01-10 purchase UK500002 sex=C dob=2020-04-01 mgt=2
2026-01-10 purchase UK500003 sex=C dob=2021-05-01 mgt=3
2026-06-01 treatment UK500001 medicine=Penicillin qty=2 days=3
2026-07-15 mastitis UK500001 quarters=FL severity=mild
2026-08-01 treatment UK500002 medicine=Anti-inflammatory qty=1 days=1
2026-12-20 treatment UK500001 medicine=Penicillin qty=2 days=1
2026-11-01 groupfeed Milking feed=Silage qty=90 days=30 value=300
)";

class frmReportTest_HealthReports : public xavtest::ChooserReportScreenTest {
protected:
    // "Growth & Sales" and the report chosen in the chooser.
    frmGenericAniReport* run(const QString& code) { return runFrom(QStringLiteral("GAS"), code); }
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(kHealthReportsHerd, QStringLiteral("HR.VDF")));
        xavora::g->g_dtmToday = vb::DateSerial(2026, 12, 30);
        // Penicillin keeps meat off the market for 28 days, milk for 4.
        xavora::g_dbDataSet->Execute(
            QStringLiteral("UPDATE Deadstock SET DSMeatQDays = 28, DSMilkQDays = 4 WHERE DSDesc = 'Penicillin'"));
    }
    // The data rows (no total rows): the cells of the keys given, joined by "|".
    static QStringList rows(frmGenericAniReport& r, std::initializer_list<const char*> keys)
    {
        const forms::FlexGrid& g = *r.flexReport;
        QStringList out;
        for (long row = g.FixedRows(); row < g.Rows(); ++row) {
            if (g.RowData(row) == 1) continue;
            QStringList cells;
            for (const char* k : keys) cells << g.TextMatrix(row, col(r, k)).trimmed();
            out << cells.join('|');
        }
        return out;
    }
    static QString dayText(int y, int m, int d) { return vb::Format(vb::Variant(vb::DateSerial(y, m, d)), QStringLiteral("dd/mm/yy")); }
};

TEST_F(frmReportTest_HealthReports, TheHealthTreatmentListGroupedPlainAndSearched)
{
    frmGenericAniReport* r = run(QStringLiteral("MED"));
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& g = *r->flexReport;
    // Each cow's actions in date order; her identity shows on her first row
    // only (the grouped view); the later Penicillin's meat withdrawal still
    // runs on the working date and stands in red.
    EXPECT_EQ(rows(*r, {"DLSEarTag", "ActionDesc", "UseDate", "QuarEndDateMeat"}),
              (QStringList{"UK500001|Penicillin|" + dayText(2026, 6, 1) + "|" + dayText(2026, 6, 30),
                           "|Mastitis: FL|" + dayText(2026, 7, 15) + "|",
                           "|Penicillin|" + dayText(2026, 12, 20) + "|" + dayText(2027, 1, 16),
                           "UK500002|Anti-inflammatory|" + dayText(2026, 8, 1) + "|"}))
        << shown.join('|').toStdString();
    EXPECT_EQ(g.ColWidth(col(*r, "LSEarTag")), 0);
    EXPECT_GT(g.ColWidth(col(*r, "DLSEarTag")), 0);
    const long meat = col(*r, "QuarEndDateMeat");
    EXPECT_NE(g.cellFormat(1, meat).foreColor, 255L);
    EXPECT_EQ(g.cellFormat(3, meat).foreColor, 255L);
    // The total row: actions, animals and the cost.
    ASSERT_EQ(g.RowData(g.Rows() - 1), 1);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, col(*r, "LSEarTag")), "4 Actions");
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, col(*r, "DLSEarTag")), "2 Animals");
    lookAt(*r, QStringLiteral("health_reports_1_treatments_grouped.png"));

    // F6 switches the ages between months and days; the grouped view stays.
    const long ageDays = col(*r, "AgeAtTreatmentInDays"), ageMonths = col(*r, "AgeAtTreatmentInMonths");
    const bool days = xavora::g->g_blnDaysView;
    EXPECT_EQ(g.ColWidth(days ? ageDays : ageMonths) > 0, true);
    ASSERT_TRUE(xavtest::ClickCell(g, 2, col(*r, "ActionDesc")));
    xavtest::Press(g.widget(), Qt::Key_F6);
    EXPECT_EQ(xavora::g->g_blnDaysView, !days);
    EXPECT_GT(g.ColWidth(days ? ageMonths : ageDays), 0);
    EXPECT_EQ(g.ColWidth(days ? ageDays : ageMonths), 0);
    EXPECT_GT(g.ColWidth(col(*r, "DLSEarTag")), 0);

    // A click on the action heading sorts by it: the plain view, every row
    // with its cow, the total row back last.
    shown.clear();
    ASSERT_TRUE(xavtest::ClickCell(g, 0, col(*r, "ActionDesc")));
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_GT(g.ColWidth(col(*r, "LSEarTag")), 0);
    EXPECT_EQ(g.ColWidth(col(*r, "DLSEarTag")), 0);
    EXPECT_EQ(rows(*r, {"LSEarTag", "ActionDesc"}),
              (QStringList{"UK500002|Anti-inflammatory", "UK500001|Mastitis: FL", "UK500001|Penicillin",
                           "UK500001|Penicillin"}));
    EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, col(*r, "LSEarTag")), "4 Actions");
    lookAt(*r, QStringLiteral("health_reports_1_treatments_plain.png"));

    // A special search typed into the criteria: the front-left quarter finds
    // the mastitis case alone.
    ASSERT_TRUE(xavtest::ClickTab(*r->tabRptView, QStringLiteral("CRITERIA")));
    ASSERT_TRUE(r->txtEvent3->Visible());
    lookAt(*r, QStringLiteral("health_reports_1_treatments_criteria.png"));
    ASSERT_TRUE(xavtest::Click(r->txtEvent3));
    xavtest::Type(r->txtEvent3, QStringLiteral("FL"));
    xavtest::Press(r->txtEvent3->widget(), Qt::Key_Tab);
    // "View Comment" ticked as well: the comment shows in place of the
    // batch number and the operator.
    // A click on its box.
    ASSERT_TRUE(xavtest::Click(r->chkEvent1->widget(), QPoint(7, r->chkEvent1->widget()->height() / 2)));
    EXPECT_EQ(r->chkEvent1->Value(), 1);
    ASSERT_TRUE(xavtest::Click(r->cmdCommit));
    EXPECT_EQ(rows(*r, {"DLSEarTag", "ActionDesc"}), QStringList{"UK500001|Mastitis: FL"}) << shown.join('|').toStdString();
    // Still sorted by the action: the plain view.
    EXPECT_GT(g.ColWidth(col(*r, "LSEarTag")), 0);
    EXPECT_EQ(g.ColWidth(col(*r, "DLSEarTag")), 0);
    EXPECT_GT(g.ColWidth(col(*r, "UseDesc")), 0);
    EXPECT_EQ(g.ColWidth(col(*r, "BatchNo")), 0);
    EXPECT_EQ(g.TextMatrix(0, col(*r, "OpName")), "Operator*");
    lookAt(*r, QStringLiteral("health_reports_1_treatments_searched.png"));
    EXPECT_EQ(ends, 0);
}

// A data set opened after another shows ages in the unit its own options
// hold (the first figure of its view modes), not the one F6 left behind on
// the data set before.
TEST_F(frmReportTest_HealthReports, AgesShowInTheDataSetsOwnUnitWhateverF6LeftBefore)
{
    jet::RecordsetPtr control =
        db->OpenRecordset(QStringLiteral("SELECT CFViewModes FROM Control"), jet::dbOpenSnapshot);
    const bool ownDays = vb::Val(vb::NzStr(control->Fields(0L).Value()).section(QLatin1Char(','), 0, 0)) != 0;
    control->Close();
    // The unit switched on the data set before, then another data set opened.
    xavora::g->g_blnDaysView = !ownDays;
    ASSERT_NO_FATAL_FAILURE(MakeChooserDataSet(kHealthReportsHerd, QStringLiteral("HR2.VDF")));
    xavora::g->g_dtmToday = vb::DateSerial(2026, 12, 30);
    EXPECT_EQ(xavora::g->g_blnDaysView, ownDays);
    frmGenericAniReport* r = run(QStringLiteral("MED"));
    ASSERT_NE(r, nullptr);
    const forms::FlexGrid& g = *r->flexReport;
    const long ageDays = col(*r, "AgeAtTreatmentInDays"), ageMonths = col(*r, "AgeAtTreatmentInMonths");
    EXPECT_GT(g.ColWidth(ownDays ? ageDays : ageMonths), 0);
    EXPECT_EQ(g.ColWidth(ownDays ? ageMonths : ageDays), 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_HealthReports, TheMedicineRecordBook)
{
    // A group treatment kept in the diary: the calves wormed on 10 March.
    xavora::g_dbDataSet->Execute(QStringLiteral(
        "INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('NR', 120, 'Group Treatments (NOAH)')"));
    xavora::g_dbDataSet->Execute(QStringLiteral(
        "INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone) VALUES (#03/10/2026#, 120, "
        "'Penicillin,Calves,Vet,5,ml,B77,Vet Supplies', True)"));
    frmGenericAniReport* r = run(QStringLiteral("NOAHH"));
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& g = *r->flexReport;
    ASSERT_EQ(g.FixedRows(), 2);
    EXPECT_EQ(g.TextMatrix(1, col(*r, "ActionDesc")), "Name of\rveterinary\rmedicine");
    EXPECT_EQ(g.TextMatrix(0, col(*r, "QuarEndDateMeat")), "Date withdrawal period ended");
    // The medicine's name is the first column shown.
    EXPECT_EQ(g.LeftCol(), 0);
    EXPECT_GT(g.ColWidth(col(*r, "ActionDesc")), 0);
    // The medicines given, each with its finishing day and withdrawal ends;
    // the mastitis case is no medicine.
    QStringList uses = rows(*r, {"ActionDesc", "LSEarTag", "DateTreatmentFinished", "QuarEndDateMeat", "QuarEndDateMilk"});
    // The diary's row comes last, marked as the diary's, its withdrawals
    // worked out from the medicine's days.
    ASSERT_FALSE(uses.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(uses.takeLast(), "Penicillin|Calves|" + dayText(2026, 3, 10) + "|" + dayText(2026, 4, 6) + "|" +
                                   dayText(2026, 3, 13));
    EXPECT_TRUE(g.TextMatrix(g.Rows() - 1, col(*r, "UseID")).startsWith("NR|"));
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, col(*r, "BatchNo")), "B77");
    uses.sort();
    EXPECT_EQ(uses, (QStringList{"Anti-inflammatory|UK500002|" + dayText(2026, 8, 1) + "||",
                                 "Penicillin|UK500001|" + dayText(2026, 6, 3) + "|" + dayText(2026, 6, 30) + "|" +
                                     dayText(2026, 6, 6),
                                 "Penicillin|UK500001|" + dayText(2026, 12, 20) + "|" + dayText(2027, 1, 16) + "|" +
                                     dayText(2026, 12, 23)}))
        << uses.join(" / ").toStdString() << " asked: " << shown.join('|').toStdString();
    EXPECT_EQ(ends, 0);
    lookAt(*r, QStringLiteral("health_reports_2_medicine_book.png"));
}

// A book with no uses and no group treatment its criteria take has nothing
// to print: Print Preview stays greyed over "No Animals Found", though the
// diary holds a group treatment the book cannot show.
TEST_F(frmReportTest_HealthReports, TheMedicineRecordBookWithNothingToShowHasNothingToPrint)
{
    xavora::g_dbDataSet->Execute(QStringLiteral("DELETE FROM Usage"));
    xavora::g_dbDataSet->Execute(QStringLiteral(
        "INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('NR', 120, 'Group Treatments (NOAH)')"));
    xavora::g_dbDataSet->Execute(QStringLiteral(
        "INSERT INTO XavSchedule (SchDate, SchGroup, SchDesc, SchDone) VALUES (#03/10/2026#, 120, ' ', True)"));
    frmGenericAniReport* r = run(QStringLiteral("NOAHH"));
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& g = *r->flexReport;
    ASSERT_GT(g.Rows(), g.FixedRows());
    EXPECT_EQ(g.TextMatrix(g.FixedRows(), col(*r, "ActionDesc")), "No Animals Found");
    EXPECT_FALSE(r->cmdPrint->Enabled()) << "nothing to print";
    EXPECT_EQ(ends, 0);
}

TEST_F(frmReportTest_HealthReports, TheFeedReportSharesTheGroupFeed)
{
    frmGenericAniReport* r = run(QStringLiteral("FEED"));
    ASSERT_NE(r, nullptr);
    forms::FlexGrid& g = *r->flexReport;
    // Each cow of the milking group gets her share of the silage.
    const QStringList feeds = rows(*r, {"LSEarTag", "Feed", "FeedStartDate"});
    ASSERT_EQ(feeds.size(), 3) << feeds.join(" / ").toStdString() << " asked: " << shown.join('|').toStdString();
    for (const QString& f : feeds) EXPECT_TRUE(f.contains("|Silage|" + dayText(2026, 11, 1))) << f.toStdString();
    // The totals and the averages per head per day close the report.
    ASSERT_GE(g.Rows(), g.FixedRows() + 5);
    EXPECT_EQ(g.RowData(g.Rows() - 2), 1);
    EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 2, col(*r, "Feed")), "Total");
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, col(*r, "Feed")), "Average");
    EXPECT_EQ(g.TextMatrix(g.Rows() - 2, col(*r, "LSEarTag")), "3 Animals Listed");
    lookAt(*r, QStringLiteral("health_reports_3_feed.png"));
    // Sorted by the start, then by ear tag again: both total lines stay last.
    ASSERT_TRUE(xavtest::ClickCell(g, 0, col(*r, "FeedStartDate")));
    ASSERT_TRUE(xavtest::ClickCell(g, 0, col(*r, "LSEarTag")));
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, col(*r, "Feed")), "Average");
    EXPECT_EQ(g.TextMatrix(g.Rows() - 2, col(*r, "Feed")), "Total");
    EXPECT_EQ(rows(*r, {"LSEarTag"}).size(), 3);
    // F6: the age at the start in the other unit.
    const long ageDays = col(*r, "AgeAtTreatmentInDays"), ageMonths = col(*r, "AgeAtTreatmentInMonths");
    const bool days = xavora::g->g_blnDaysView;
    ASSERT_TRUE(xavtest::ClickCell(g, 1, col(*r, "Feed")));
    xavtest::Press(g.widget(), Qt::Key_F6);
    EXPECT_GT(g.ColWidth(days ? ageMonths : ageDays), 0);
    EXPECT_EQ(g.ColWidth(days ? ageDays : ageMonths), 0);
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, col(*r, "Feed")), "Average");
    EXPECT_EQ(ends, 0);
}

// Two recorded ewes, one of them wormed twice.
const char* const kHealthReportsFlock = R"(
2026-02-01 sheep UK0123460001 sex=E dob=2023-03-01 breed=TEX seller="Hill Farm" price=150
2026-02-01 sheep UK0123460002 sex=E dob=2023-03-01 breed=TEX seller="Hill Farm" price=150
2026-05-01 treatment UK0123460001 medicine=Penicillin qty=1 days=1
2026-09-01 treatment UK0123460001 medicine=Penicillin qty=1 days=1
)";

class frmReportTest_SheepHealthReport : public frmReportTest_HealthReports {
protected:
    void SetUp() override {}
    void makeFlock()
    {
        ASSERT_NO_FATAL_FAILURE(MakeFromScenario(kHealthReportsFlock, QStringLiteral("HS.VDF")));
        ulvanimals::g = xavora::g;
        xavora::g->g_intBMLevel = 1;
        xavora::g->g_dtmToday = vb::DateSerial(2026, 12, 30);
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
    }
};

TEST_F(frmReportTest_SheepHealthReport, TheRecordedEwesHealthEventsInThePlainGrid)
{
    ASSERT_NO_FATAL_FAILURE(makeFlock());
    chooser = std::make_unique<frmReportTest>();
    forms::Load(*chooser);
    chooser->frmReportTestSetUpParams(QStringLiteral("RPT"));
    chooser->Move(0, 0, chooser->Width(), chooser->Height());
    chooser->Show(forms::vbModeless);
    xavtest::WaitUntilActive(*chooser);
    ASSERT_TRUE(xavtest::ClickNode(*chooser->tvTreeView, QStringLiteral("SHP")));
    ASSERT_TRUE(xavtest::ClickListItem(*chooser->lvListView, QStringLiteral("SMED")));
    ASSERT_TRUE(xavtest::Click(chooser->cmdGoReport));
    frmGenericAniReport* r = report();
    ASSERT_NE(r, nullptr) << shown.join('|').toStdString();
    r->Move(0, 0, 1280 * 15, 1000 * 15);
    QCoreApplication::processEvents();
    forms::FlexGrid& g = *r->msgReport;
    auto cell = [&](long row, const char* key) { return g.TextMatrix(row, col(*r, key)).trimmed(); };
    ASSERT_GE(g.Rows(), 4) << shown.join('|').toStdString();
    EXPECT_EQ(cell(1, "DLSEarTag"), "UK0123460001");
    EXPECT_EQ(cell(1, "ActionDesc"), "Penicillin");
    EXPECT_EQ(cell(2, "DLSEarTag"), "");
    EXPECT_EQ(g.RowData(3), 1);
    EXPECT_EQ(cell(3, "LSEarTag"), "2 Actions");
    EXPECT_EQ(cell(3, "DLSEarTag"), "1 Animals");
    EXPECT_EQ(g.ColWidth(col(*r, "Checked")), 500);
    lookAt(*r, QStringLiteral("health_reports_4_sheep.png"));
    // Sorted by date by a click on its heading: every row with its ewe, the
    // total row still last.
    shown.clear();
    ASSERT_TRUE(xavtest::ClickCell(g, 0, col(*r, "UseDate")));
    EXPECT_TRUE(shown.isEmpty()) << shown.join('|').toStdString();
    EXPECT_EQ(cell(2, "LSEarTag"), "UK0123460001");
    EXPECT_EQ(g.RowData(g.Rows() - 1), 1);
    EXPECT_EQ(ends, 0);
}

} // namespace

} // namespace frmReportTest_HealthReports_tests
