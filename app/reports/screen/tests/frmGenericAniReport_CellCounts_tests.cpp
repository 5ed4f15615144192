// The individual cell-count report on the report screen, run on a small
// herd at its latest recording: the count bands under their headers, the
// cows listed in the total line, and the headers laid again after each sort
// by the count and left out after a sort by any other column.
#include "app/reports/screen/tests/ReportScreenFixture.h"

#include "app/startup/HerdFixture.h"
#include "app/tests/RealInput.h"
#include "app/ui/ulvGrid.h"
#include "platform/forms/grid/FlexGrid.h"

#include <QFile>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using xavtest::ReportScreenFixture;

class CellCountScreen : public ReportScreenFixture {
protected:
    void SetUp() override
    {
        ReportScreenFixture::SetUp();
        const vb::Date today = vb::DateSerial(2024, 4, 20);
        HerdFixture::SetFixtureGlobals(today);
        // Five cows calved on 1 January 2024; on 10 April one count over 200,
        // one under, one cow absent, one sample without a count and one
        // without a count five days after a clinical case.
        QByteArray text;
        for (int cow = 1; cow <= 5; ++cow)
            text += QStringLiteral("2023-01-10 purchase UK70000%1 sex=C dob=2020-03-0%1\n"
                                   "2024-01-01 calving UK70000%1 calf=UK80000%1 sex=H\n"
                                   "2024-02-10 milk UK70000%1 yield=30 fat=4 protein=3.2 cells=100\n"
                                   "2024-03-10 milk UK70000%1 yield=28 fat=4 protein=3.2 cells=120\n")
                        .arg(cow)
                        .toUtf8();
        text += "2024-04-05 mastitis UK700005 quarters=FL severity=mild\n"
                "2024-04-10 milk UK700001 yield=25 fat=4 protein=3.2 cells=350\n"
                "2024-04-10 milk UK700002 yield=25 fat=4 protein=3.2 cells=150\n"
                "2024-04-10 milk UK700004 yield=25 fat=4 protein=3.2 cells=0\n"
                "2024-04-10 milk UK700005 yield=20 fat=4 protein=3.2 cells=0\n";
        BuildScenarioHerd(text, today);
        form->resize(1280, 1024);
    }
    // The animals of the rows below the headings, a header row as its text,
    // the total row as "ALL".
    std::vector<std::string> listed() const
    {
        std::vector<std::string> rows;
        forms::FlexGrid& grid = *form->msgReport;
        const long id = form->ColOf(QStringLiteral("AnimalID"));
        for (long r = grid.FixedRows(); r < grid.Rows(); ++r)
            rows.push_back(grid.RowData(r) == 1 ? std::string("ALL") : grid.TextMatrix(r, id).toStdString());
        return rows;
    }
};

TEST_F(CellCountScreen, TheCountBandsStandUnderTheirHeadersAfterEachSortByTheCount)
{
    const vb::Variant today(xavora::g->g_dtmToday);
    form->frmGenericAniReportSetUpParams(QStringLiteral("ISCC"), QStringLiteral("B"), today, today, QString(),
                                         vb::Variant(false), 0, 0, QString(), 0, QString(), false, false, QString(),
                                         QString(), QString(), QString(), QString(), QString(), QString());
    form->Show(forms::vbModeless);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form->isVisible()) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
    forms::FlexGrid& grid = *form->msgReport;
    const long count = form->ColOf(QStringLiteral("ISCC"));
    EXPECT_EQ(grid.TextMatrix(0, count), "This Month's Test (10/04/24)");
    EXPECT_EQ(listed(), (std::vector<std::string>{"1 Cow Greater than 200,000 cells/ml", "UK700001",
                                                  "1 Cow Less than 200,000 cells/ml", "UK700002",
                                                  "2 Untestable Samples", "UK700004", "UK700005",
                                                  "1 Cow Not Present", "UK700003", "ALL"}));
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, count), "5 Cows Listed");
    xavtest::KeepScreenshot(*form, QStringLiteral("cell_counts.png"));

    // By name: no band headers, the cows still counted.
    form->ulvmsgReport->SortColumn(QString::number(form->ColOf(QStringLiteral("AnimalID"))));
    EXPECT_EQ(listed(), (std::vector<std::string>{"UK700001", "UK700002", "UK700003", "UK700004", "UK700005", "ALL"}));
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, count), "5 Cows Listed");
    // By count, lowest first: the not-present header comes first.
    form->ulvmsgReport->SortColumn(QString::number(count) + QStringLiteral(",ASC"));
    const std::vector<std::string> ascending = listed();
    EXPECT_EQ(ascending.front(), "1 Cow Not Present");
    EXPECT_EQ(ascending.back(), "ALL");
    EXPECT_EQ(std::count(ascending.begin(), ascending.end(), "2 Untestable Samples"), 1);
    EXPECT_EQ(ascending.size(), 10u);
    EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
}

} // namespace
