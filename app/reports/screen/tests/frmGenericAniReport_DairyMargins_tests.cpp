// "Dairy Margins" through the report screen's dispatch, on a small scenario
// herd: the cow view lists each cow with her lactation and the screen's
// totals and averages rows; the month view the averages by month of calving.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/startup/HerdFixture.h"
#include "app/tests/RealInput.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "app/ui/ulvGrid.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"

#include <QStringList>

#include <algorithm>

namespace frmGenericAniReport_DairyMargins_tests {

namespace {

using xavtest::ReportScreenFixture;

class DairyMarginsScreen : public ReportScreenFixture {
protected:
    void SetUp() override
    {
        ReportScreenFixture::SetUp();
        const vb::Date today = vb::DateSerial(2024, 4, 10);
        HerdFixture::SetFixtureGlobals(today);
        // Three cows that calved in January and February, one dried off, and
        // a heifer that calved in March; recorded monthly.
        QByteArray text;
        for (int cow = 1; cow <= 4; ++cow)
            text += QStringLiteral("2022-01-10 purchase UK80000%1 sex=C dob=2019-03-01 mgt=%1\n").arg(cow).toLatin1();
        text += "2024-01-05 calving UK800001 calf=UK800011 sex=B\n"
                "2024-01-20 calving UK800002 calf=UK800012 sex=B\n"
                "2024-02-12 calving UK800003 calf=UK800013 sex=H\n"
                "2024-03-30 dryoff UK800002\n";
        for (const char* date : {"2024-02-10", "2024-03-10", "2024-04-08"})
            for (int cow = 1; cow <= 3; ++cow)
                text += QStringLiteral("%1 milk UK80000%2 yield=%3 fat=4.0 protein=3.2 cells=120\n")
                            .arg(QLatin1String(date)).arg(cow).arg(24 + 2 * cow).toLatin1();
        BuildScenarioHerd(text, today);
        form->resize(1280, 1024);
    }
    // Runs "Dairy Margins" through the screen's dispatch on the herd's cows,
    // in the view of the tab key.
    void dispatch(const char* view)
    {
        forms::TabStrip& tabs = *form->tabRptView;
        if (form->TabIndexOf(QString::fromLatin1(view)) < 1) tabs.Add(0, QString::fromLatin1(view), QString::fromLatin1(view));
        tabs.SelectedItem(tabs.Item(QString::fromLatin1(view)));
        Code(QStringLiteral("DCPR"));
        auto selection = std::make_shared<clsAniSelectSQL>();
        selection->SubQueryName = QStringLiteral("TEMP_ANI_SELECT_SUBBASETESTPC");
        selection->Selection->LSIDType = QStringLiteral("B1");
        form->DispatchReport(selection, false);
    }
    QStringList column(const char* key) const
    {
        QStringList cells;
        forms::FlexGrid& grid = *form->msgReport;
        const long c = form->ColOf(QString::fromLatin1(key));
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r) cells << grid.TextMatrix(r, c);
        return cells;
    }
};

TEST_F(DairyMarginsScreen, CowsAndMonthsCalvedReachTheGrid)
{
    dispatch("PERF");
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    forms::FlexGrid& grid = *form->msgReport;
    EXPECT_EQ(grid.FixedRows(), 2);
    EXPECT_EQ(grid.TextMatrix(0, form->ColOf(QStringLiteral("MilkTotKg"))), "Milk Yield");
    EXPECT_EQ(grid.TextMatrix(1, form->ColOf(QStringLiteral("NameOrTag"))), "Name");
    // Four cows and their three calves, then the totals and averages rows
    // the screen adds.
    const QStringList names = column("NameOrTag");
    ASSERT_EQ(names.size(), 9) << names.join(u'|').toStdString();
    EXPECT_EQ(names[0], "UK800001");
    EXPECT_EQ(names[7], "Cows Selected");
    EXPECT_EQ(names[8], "Averages : ");
    EXPECT_EQ(grid.RowData(grid.Rows() - 1), 1);
    EXPECT_EQ(column("Dry").count(QStringLiteral("D")), 1) << column("Dry").join(u'|').toStdString();
    EXPECT_NE(column("MilkTotKg")[0], "0");

    dispatch("BRINK");
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    const QStringList labels = column("LSName"), months = column("CalvedDate");
    EXPECT_TRUE(months.contains(QStringLiteral("Jan"))) << months.join(u'|').toStdString();
    EXPECT_TRUE(months.contains(QStringLiteral("Feb"))) << months.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Cows + Heifers"))) << labels.join(u'|').toStdString();
    EXPECT_EQ(column("LSMgtCode").count(QStringLiteral("Averages For : ")), labels.size() - 1);
    EXPECT_EQ(column("NameOrTag").count(QStringLiteral("Cows Selected")), 0);
}

// A click on a column's heading sorts the cows by it, the totals and
// averages staying below them; a second click turns the order round.
TEST_F(DairyMarginsScreen, AClickOnAColumnHeadingSortsTheCows)
{
    const vb::Variant today(xavora::g->g_dtmToday);
    form->frmGenericAniReportSetUpParams(QStringLiteral("DCPR"), QStringLiteral("B"), today, today, QString(),
                                         vb::Variant(false), 0, 0, QString(), 0, QString(), false, false, QString(),
                                         QString(), QString(), QString(), QString(), QString(), QString());
    form->Show(forms::vbModeless);
    ASSERT_TRUE(xavtest::WaitUntilActive(*form));
    ASSERT_EQ(form->tabRptView->SelectedItem()->Key(), QStringLiteral("PERF"));
    forms::FlexGrid& grid = *form->msgReport;
    const long yield = form->ColOf(QStringLiteral("MilkTotKg"));
    auto yields = [&] {
        QList<double> out;
        const QStringList cells = column("MilkTotKg");
        for (int i = 0; i < cells.size() - 2; ++i) out << vb::Val(QString(cells[i]).remove(u','));
        return out;
    };
    const QList<double> before = yields();
    ASSERT_GE(before.size(), 3);
    ASSERT_NE(before, [&] { auto s = before; std::sort(s.begin(), s.end()); return s; }()) << "not in yield order yet";
    for (bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "first click" : "second click");
        ASSERT_TRUE(xavtest::ClickCell(grid, 1, yield));
        QList<double> sorted = before;
        std::sort(sorted.begin(), sorted.end());
        if (!ascending) std::reverse(sorted.begin(), sorted.end());
        EXPECT_EQ(yields(), sorted);
        const QStringList names = column("NameOrTag");
        EXPECT_EQ(names.value(names.size() - 2), "Cows Selected");
        EXPECT_EQ(names.value(names.size() - 1), "Averages : ");
    }
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

} // namespace

} // namespace frmGenericAniReport_DairyMargins_tests
