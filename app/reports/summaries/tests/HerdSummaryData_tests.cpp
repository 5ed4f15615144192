// The data-set caption and the herd data built when a data set opens.
#include "app/Globals.h"
#include "app/animals/HerdList.h"
#include "app/main/tests/MainScreenFixture.h"
#include "app/reports/summaries/HerdSummaryData.h"

#include <gtest/gtest.h>

namespace {

// Checks how a data set's name becomes a caption and how opening a data set rebuilds the herd
// data, both through global objects. The caption test and the clearing test set the globals
// themselves and call the functions directly. The last test runs on the main screen fixture, where
// rows put into Livestock must come back through the herd list.
TEST(HerdSummaryData, DataSetCaption)
{
    xavora::CreateGlobalObjects();
    struct Case {
        const char* userNo;
        const char* dataSet;
        const char* caption;
    };
    // The prefix goes when the name starts with the whole user number and a hyphen: 1234-Hill Top
    // loses five characters, while 12345-Moor has a digit where the hyphen should be. An empty
    // user number strips nothing, even before a leading hyphen.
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
    // Left-over values are planted first, so the empty results below prove that the build cleared
    // them.
    xavora::g_dicMonthlyAnimalRecords[7] = xavora::MonthlyAnimalRecords(10);
    xavora::g_dicAnimalServices[7].emplace_back();
    xavora::g_sngBulkTankMilk4Month[3] = 12.5f;
    Xav_Functions_Vorlen::BuildDaysOnFarmData();
    EXPECT_TRUE(xavora::g_dicMonthlyAnimalRecords.empty());
    EXPECT_TRUE(xavora::g_dicAnimalServices.empty());
    EXPECT_EQ(xavora::g_sngBulkTankMilk4Month[3], 0.0f);
}

class HerdSummaryDataSet : public xavtest::MainScreenFixture {};

TEST_F(HerdSummaryDataSet, TheHerdDataBuildMakesTheHerdListAfresh)
{
    xavora::g->g_strPCID = QStringLiteral("TESTPC");
    xavora::g->g_dtmToday = vb::DateSerial(2021, 3, 20);
    Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSDeleteInd, LSSex, LSDOB) "
                       "VALUES ('BD', 7, 'UK123456100099', '99', '', 'F', #2019-03-01#)"));
    Xav_Functions_Vorlen::ClearHerdListRS();
    Xav_Functions_Vorlen::BuildDaysOnFarmData(QStringLiteral("BD"));
    jet::RecordsetPtr rs = Xav_Functions_Vorlen::HerdListRS();
    ASSERT_TRUE(rs);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::NzLng(rs->Fields(QStringLiteral("LSIDNo")).Value()), 7);

    // A later build sees the animals added since.
    Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSMgtCode, LSDeleteInd, LSSex, LSDOB) "
                       "VALUES ('BD', 8, 'UK123456100100', '100', '', 'F', #2019-03-01#)"));
    // The list is not cleared before this build, so a count of 2 shows that the build itself
    // replaces the old one.
    Xav_Functions_Vorlen::BuildDaysOnFarmData(QStringLiteral("BD"));
    rs = Xav_Functions_Vorlen::HerdListRS();
    ASSERT_TRUE(rs);
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 2);
    // The list is held outside the test, so it is dropped here for the tests that follow.
    Xav_Functions_Vorlen::ClearHerdListRS();
}

} // namespace
