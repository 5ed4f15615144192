// The data-set caption and the printed herd summary's reading of the
// dashboard's graphs.
#include "app/Globals.h"
#include "app/reports/herdsummary/HerdSummaryData.h"
#include "app/reports/herdsummary/rptHerdSummaryFS.h"

#include <gtest/gtest.h>

namespace {

TEST(HerdSummaryData, DataSetCaption)
{
    // The caption reads the user number and the data-set name from the global object, so it must
    // exist before the loop writes to it.
    xavora::CreateGlobalObjects();
    struct Case {
        const char* userNo;
        const char* dataSet;
        const char* caption;
    };
    // The prefix counts only whole and at the start: "12345-Moor" begins with 1234 but not with
    // "1234-", and "Moor-1234-" has it at the end, so both stay as they are.
    const Case cases[] = {
        {"1234", "1234-Hill Top", "Hill Top"},
        {"1234", "Smith & Sons", "Smith && Sons"},
        {"1234", "12345-Moor", "12345-Moor"},
        {"1234", "Moor-1234-", "Moor-1234-"},
        {"", "-Moor", "-Moor"},
    };
    for (const Case& c : cases) {
        xavora::g->MY_USER_NO = QLatin1String(c.userNo);
        xavora::g->g_strCurrentDataSet = QLatin1String(c.dataSet);
        EXPECT_EQ(Xav_Functions_Vorlen::GetDataSetCaption(), QLatin1String(c.caption)) << c.dataSet;
    }
}

TEST(HerdSummaryData, TheOpenedDataSetHasNoMonthRecordsYet)
{
    // One entry is put into each container first, so that the checks prove a reset and not merely
    // a fresh start.
    xavora::g_dicMonthlyAnimalRecords[7] = xavora::MonthlyAnimalRecords(10);
    xavora::g_dicAnimalServices[7].push_back({});
    xavora::g_sngBulkTankMilk4Month[3] = 12.5f;
    Xav_Functions_Vorlen::BuildDaysOnFarmData();
    EXPECT_TRUE(xavora::g_dicMonthlyAnimalRecords.empty());
    EXPECT_TRUE(xavora::g_dicAnimalServices.empty());
    EXPECT_EQ(xavora::g_sngBulkTankMilk4Month[3], 0.0f);
}

TEST(rptHerdSummaryFS, ReadsEveryGraphOfTheDashboard)
{
    xavora::g_dicDashboardGraphs = std::make_shared<vb::Dictionary>();
    // A key reads slot, title and kind, parted by bars: "3|100d In-Calf Rate|AG" must come back as
    // slot 3 and not stacked, while an "SG" key is stacked.
    xavora::g_dicDashboardGraphs->Add(vb::Variant(QStringLiteral("1|Herd Profile|SG")), vb::Variant(vb::VariantArray{}));
    xavora::g_dicDashboardGraphs->Add(vb::Variant(QStringLiteral("3|100d In-Calf Rate|AG")),
                                      vb::Variant(vb::VariantArray{vb::Variant(QStringLiteral("No Data"))}));
    xavora::g_dicDashboardGraphs->Add(vb::Variant(QStringLiteral("11|Lactation Profile (Mean)|SG")), vb::Variant(vb::VariantArray{}));
    rptHerdSummaryFS rpt;
    rpt.HeaderLines({QStringLiteral("Herd Summary")});
    rpt.Run();
    ASSERT_EQ(rpt.Graphs().size(), 3u);
    EXPECT_EQ(rpt.Graphs()[1].intSlot, 3);
    EXPECT_EQ(rpt.Graphs()[1].strTitle, QStringLiteral("100d In-Calf Rate"));
    EXPECT_FALSE(rpt.Graphs()[1].blnStacked);
    EXPECT_EQ(vb::CStr(rpt.Graphs()[1].vntData.ArrayRef()[0]), QStringLiteral("No Data"));
    EXPECT_TRUE(rpt.Graphs()[2].blnStacked);
    EXPECT_EQ(rpt.Graphs()[2].intSlot, 11);
    // The dictionary is a global, so an empty one is put back to keep these three graphs out of
    // later tests.
    xavora::g_dicDashboardGraphs = std::make_shared<vb::Dictionary>();
}

} // namespace
