// The herd health analysis on the report screen, driven as a user drives it:
// opened for mastitis on a small herd, its views chosen by their tabs, a bar
// of the monthly chart clicked for the cases behind it, and the treatments
// listed under the cases once "Report Treatments" is ticked.
#include "app/tests/ChartPoints.h"
#include "app/reports/screen/tests/ReportScreenFixture.h"
#include "platform/forms/CommandButton.h"

#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/RealInput.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/CheckBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QFile>
#include "app/Globals.h"
#include "libs/shared/helpers/PublicFunctions.h"

namespace {

using xavtest::ReportScreenFixture;

using xavtest::PointOnChart;

class HerdHealthScreen : public ReportScreenFixture {
protected:
    void SetUp() override
    {
        ReportScreenFixture::SetUp();
        const vb::Date today = vb::DateSerial(2024, 3, 15);
        HerdFixture::SetFixtureGlobals(today);
        // Three cows bought in 2020 and calved in October 2023: cow 1 has a case on 1 February 2024, its
        // repeat on the 5th and a new case on the 20th, cow 2 a case on 10
        // March; cow 1 is treated for her first case over three days.
        const QByteArray scenario("2020-01-10 purchase UK600001 sex=C dob=2017-03-01\n"
                "2020-01-10 purchase UK600002 sex=C dob=2017-04-01\n"
                "2020-01-10 purchase UK600003 sex=C dob=2017-05-01\n"
                "2023-10-01 calving UK600001 calf=UK600011 sex=H\n"
                "2023-10-05 calving UK600002 calf=UK600012 sex=B\n"
                "2023-10-09 calving UK600003 calf=UK600013 sex=H\n"
                "2024-02-01 mastitis UK600001 quarters=FL severity=mild\n"
                "2024-02-01 treatment UK600001 medicine=\"Tube A\" qty=1 days=3\n"
                "2024-02-05 mastitis UK600001\n"
                "2024-02-20 mastitis UK600001 quarters=BR\n"
                "2024-03-10 mastitis UK600002\n");
        BuildScenarioHerd(scenario, today);
        form->resize(1280, 1024);
    }
    void open()
    {
        const vb::Variant today(xavora::g->g_dtmToday);
        // As the dashboard opens it: the mastitis item's name as the second criterion.
        const QString mastitis = vb::NzStr(xavora::pf->GetDSField(xavora::pf->GetDSFixedNo(QStringLiteral("Z")),
                                                                  QStringLiteral("DSDesc")));
        form->frmGenericAniReportSetUpParams(QStringLiteral("HHAZ"), QStringLiteral("B"), today, today, QString(),
                                             vb::Variant(false), 305, 600, QString(), 0, QString(), false, false,
                                             QString(), mastitis, QString(), QString(), QString(),
                                             QStringLiteral("Mastitis Incidence"), QStringLiteral("24MONTH"));
        form->Show(forms::vbModeless);
        QCoreApplication::processEvents();
    }
    QStringList tabKeys() const
    {
        QStringList keys;
        for (int i = 1; i <= form->tabRptView->Count(); ++i) keys << form->tabRptView->Item(i)->Key();
        return keys;
    }
    QString selectedTab() const
    {
        return form->tabRptView->SelectedItem() ? form->tabRptView->SelectedItem()->Key() : QString();
    }
    // Moves a layout list one entry on with the arrow keys, as a user does
    // after clicking into it and closing its list.
    void chooseLayout(forms::ComboBox* c, Qt::Key key)
    {
        ASSERT_TRUE(xavtest::Click(c->widget()));
        if (QWidget* popup = QApplication::activePopupWidget()) {
            QTest::keyClick(popup, Qt::Key_Escape);
            QCoreApplication::processEvents();
        }
        xavtest::Press(c->widget(), key);
    }
    // Clicks the bar of February 2024 on the monthly chart (the current year
    // is series 1, its last bar the latest month, March).
    void clickFebruary()
    {
        const QPoint at = PointOnChart(*form->graReport, 1, 11);
        ASSERT_NE(at, QPoint(-1, -1)) << "no bar for February";
        ASSERT_TRUE(xavtest::Click(form->graReport->widget(), at, true));
    }
    // The cases listed, row by row: the animal's name, or the medicine of a
    // treatment row.
    QStringList listed() const
    {
        QStringList rows;
        forms::FlexGrid& grid = *form->msgReport;
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) {
            if (grid.RowData(r) == 1) continue;   // the total line
            const QString name = grid.TextMatrix(r, form->ColOf(QStringLiteral("XLSName")));
            rows << (name.isEmpty() ? QStringLiteral("+ ") + grid.TextMatrix(r, form->ColOf(QStringLiteral("Breed")))
                                    : name);
        }
        return rows;
    }
};

TEST_F(HerdHealthScreen, AMonthlyBarListsTheCasesBehindItWithTheirTotalAndTreatments)
{
    open();
    ASSERT_TRUE(form->isVisible()) << shown.join(u'|').toStdString();
    EXPECT_EQ(tabKeys(), (QStringList{"CRITERIA", "INCIDENTS", "24MONTH", "QUARTERLY", "CLLACT", "30MONTH"}));
    EXPECT_EQ(selectedTab(), "24MONTH");
    EXPECT_TRUE(form->graReport->Visible());
    EXPECT_FALSE(form->msgReport->Visible());
    xavtest::KeepScreenshot(*form, QStringLiteral("herd_health_monthly.png"));

    // The monthly layout chosen under the chart: a year against the one
    // before, or two years in a line.
    ASSERT_TRUE(form->cboParameter1->Visible());
    EXPECT_EQ(form->cboParameter1->Text(), "Comparison");
    EXPECT_EQ(form->graReport->RowCount(), 12);
    chooseLayout(form->cboParameter1, Qt::Key_Down);
    EXPECT_EQ(form->cboParameter1->Text(), "Linear");
    EXPECT_EQ(form->graReport->RowCount(), 24);
    xavtest::KeepScreenshot(*form, QStringLiteral("herd_health_monthly_linear.png"));
    chooseLayout(form->cboParameter1, Qt::Key_Up);
    EXPECT_EQ(form->graReport->RowCount(), 12);

    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("QUARTERLY")));
    EXPECT_EQ(selectedTab(), "QUARTERLY");
    EXPECT_TRUE(form->graReport->Visible());
    xavtest::KeepScreenshot(*form, QStringLiteral("herd_health_quarterly.png"));

    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("24MONTH")));
    clickFebruary();
    EXPECT_EQ(selectedTab(), "DETAILS");
    EXPECT_EQ(form->tabRptView->SelectedItem()->Caption(), "&Details");
    EXPECT_TRUE(form->msgReport->Visible());
    EXPECT_EQ(listed(), (QStringList{"UK600001", "UK600001", "UK600001"}));
    EXPECT_EQ(form->m_Reports->m_strTotalLine, "Total of 1 animal with 2 incidences (3 occurances)");
    xavtest::KeepScreenshot(*form, QStringLiteral("herd_health_details.png"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    // The list stands alone on its tab; "&Return" brings the analysis back.
    EXPECT_EQ(tabKeys(), (QStringList{"DETAILS"}));
    EXPECT_EQ(form->cmdAbandon->Caption(), "&Return");
    ASSERT_TRUE(xavtest::Click(form->cmdAbandon));
    EXPECT_EQ(tabKeys(), (QStringList{"CRITERIA", "INCIDENTS", "24MONTH", "QUARTERLY", "CLLACT", "30MONTH"}));
    EXPECT_EQ(selectedTab(), "24MONTH");
    EXPECT_EQ(form->cmdAbandon->Caption(), "&Exit");
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->graReport->Visible());

    // "Report Treatments" ticked: the cases of the bar, each date's
    // treatments under its cases.
    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("CRITERIA")));
    xavtest::KeepScreenshot(*form, QStringLiteral("herd_health_criteria.png"));
    ASSERT_TRUE(form->chkEvent1->Enabled());
    QWidget* box = form->chkEvent1->widget();
    ASSERT_TRUE(xavtest::Click(box, QPoint(8, box->height() / 2)));   // on its tick box
    EXPECT_EQ(form->chkEvent1->Value(), 1);
    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("24MONTH")));
    clickFebruary();
    EXPECT_EQ(selectedTab(), "DETAILS");
    EXPECT_EQ(listed(), (QStringList{"UK600001", "+ Tube A", "UK600001", "UK600001"}));
    xavtest::KeepScreenshot(*form, QStringLiteral("herd_health_details_treatments.png"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

} // namespace

namespace {

// The year buttons under the monthly chart step a year back at a time, four
// at most, and forward again.
TEST_F(HerdHealthScreen, TheDaysOnFarmBuiltForTheRunGoWhenTheReportCloses)
{
    open();
    ASSERT_TRUE(form->isVisible()) << shown.join(u'|').toStdString();
    ASSERT_TRUE(xavora::g->g_dicDaysOnFarm.isSet());
    EXPECT_GT(xavora::g->g_dicDaysOnFarm->Count(), 0) << "the run keeps them while the report is open";
    ASSERT_TRUE(xavtest::Click(form->cmdAbandon));
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->Loaded());
    EXPECT_EQ(xavora::g->g_dicDaysOnFarm->Count(), 0);
    // A second run builds them again.
    form = std::make_unique<frmGenericAniReport>();
    forms::Load(*form);
    form->resize(1280, 1024);
    open();
    EXPECT_GT(xavora::g->g_dicDaysOnFarm->Count(), 0);
}

TEST_F(HerdHealthScreen, TheYearButtonsStepTheMonthlyChartWithinFourYears)
{
    open();
    ASSERT_TRUE(form->isVisible()) << shown.join(u'|').toStdString();
    ASSERT_EQ(selectedTab(), "24MONTH");
    ASSERT_TRUE(form->cmdGraphBack->Visible());
    EXPECT_FALSE(form->cmdGraphForward->Enabled());
    for (int year = 1; year <= 4; ++year) {
        ASSERT_TRUE(xavtest::Click(form->cmdGraphBack));
        EXPECT_EQ(form->m_lngMonthStart[1], year);
    }
    EXPECT_FALSE(form->cmdGraphBack->Enabled());
    EXPECT_TRUE(form->cmdGraphForward->Enabled());
    ASSERT_TRUE(xavtest::Click(form->cmdGraphForward));
    EXPECT_EQ(form->m_lngMonthStart[1], 3);
    EXPECT_TRUE(form->cmdGraphBack->Enabled());
    EXPECT_EQ(form->graReport->RowCount(), 12);
    // Another view keeps the monthly chart's year.
    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("QUARTERLY")));
    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("24MONTH")));
    EXPECT_EQ(form->m_lngMonthStart[1], 3);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

} // namespace
