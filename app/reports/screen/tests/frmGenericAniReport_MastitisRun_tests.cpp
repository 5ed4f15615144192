// The herd mastitis analysis on the report screen, run on a small herd: the
// run lays out its first chart, a bar of the monthly cow cases lists the cow
// behind it, the way back shows the chart again, and the detail table counts
// the month's cases.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/reports/screen/GenericAnimalReportsHelper.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/RealInput.h"
#include "platform/chart/MSChart.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QFile>

namespace {

using xavtest::ReportScreenFixture;

class MastitisRunScreen : public ReportScreenFixture {
protected:
    void SetUp() override
    {
        ReportScreenFixture::SetUp();
        const vb::Date today = vb::DateSerial(2024, 3, 15);
        HerdFixture::SetFixtureGlobals(today);
        // Three cows calved in October 2023; cow 1 has a case on 1 February
        // 2024, cow 2 one on 10 March.
        const QByteArray scenario("2020-01-10 purchase UK600001 sex=C dob=2017-03-01\n"
                "2020-01-10 purchase UK600002 sex=C dob=2017-04-01\n"
                "2020-01-10 purchase UK600003 sex=C dob=2017-05-01\n"
                "2023-10-01 calving UK600001 calf=UK600011 sex=H\n"
                "2023-10-05 calving UK600002 calf=UK600012 sex=B\n"
                "2023-10-09 calving UK600003 calf=UK600013 sex=H\n"
                "2024-02-01 mastitis UK600001 quarters=FL severity=mild\n"
                "2024-03-10 mastitis UK600002 quarters=BR\n");
        BuildScenarioHerd(scenario, today);
        form->resize(1280, 1024);
    }
    QString selectedTab() const
    {
        return form->tabRptView->SelectedItem() ? form->tabRptView->SelectedItem()->Key() : QString();
    }
    long rowOf(const QString& caption) const
    {
        forms::FlexGrid& grid = *form->msgReport;
        for (long r = 0; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, 0) == caption) return r;
        return -1;
    }
};

TEST_F(MastitisRunScreen, TheMonthlyCowCasesOpenTheCowsBehindABar)
{
    const vb::Variant today(xavora::g->g_dtmToday);
    form->frmGenericAniReportSetUpParams(QStringLiteral("HPMA"), QStringLiteral("B"), today, today, QString(),
                                         vb::Variant(false), 0, 0, QString(), 0, QString(), false, false, QString(),
                                         QString(), QString(), QString(), QString(),
                                         QStringLiteral("Herd Mastitis Analysis"), QStringLiteral("CMAC"));
    form->Show(forms::vbModeless);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->isVisible()) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    ASSERT_EQ(selectedTab(), "CMAC");
    EXPECT_TRUE(form->graReport->Visible());
    ASSERT_EQ(form->graReport->RowCount(), 18);
    xavtest::KeepScreenshot(*form, QStringLiteral("herd_mastitis_monthly.png"));

    // February is the second latest month: bar 17; cow 1's case is of
    // lactation origin, her first.
    form->m_ReportsHelper->ChartPointClicked(3, 17);
    EXPECT_EQ(selectedTab(), "MADRILLDOWN");
    forms::FlexGrid& grid = *form->msgReport;
    EXPECT_TRUE(grid.Visible());
    EXPECT_EQ(grid.TextMatrix(1, form->ColOf(QStringLiteral("Name"))), "UK600001");
    EXPECT_EQ(grid.TextMatrix(1, form->ColOf(QStringLiteral("Level"))), "Lactation Period Origin (1st)");
    EXPECT_EQ(form->m_Reports->m_strTotalLine.split(u'\t').value(1), "Total of 1 Animal (1 Case)");
    xavtest::KeepScreenshot(*form, QStringLiteral("herd_mastitis_drilldown.png"));

    EXPECT_FALSE(form->ReturnFromDrillDown());
    EXPECT_EQ(selectedTab(), "CMAC");

    ASSERT_TRUE(xavtest::ClickTab(*form->tabRptView, QStringLiteral("MADETAIL")));
    EXPECT_TRUE(grid.Visible());
    const long cows = rowOf(QStringLiteral("Total Cow Cases"));
    ASSERT_GT(cows, 0);
    EXPECT_EQ(grid.TextMatrix(cows, 17), "1");
    EXPECT_EQ(grid.TextMatrix(cows, 18), "1");
    xavtest::KeepScreenshot(*form, QStringLiteral("herd_mastitis_detail.png"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

} // namespace
