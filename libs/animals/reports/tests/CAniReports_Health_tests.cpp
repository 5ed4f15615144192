// The usage rows of the animals of the fertility table, as the vet-action
// lines read them, run on the engine against a small herd.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

class CAniReports_Health : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        ReportGridFixture::SetUp();
        eventTables();
        animal(1, "UK1");
        animal(2, "UK2");
        run("CREATE TABLE TEMP_FERTILITYPC7 (T00 TEXT(20), T01 TEXT(20))");
        run("INSERT INTO TEMP_FERTILITYPC7 VALUES ('1', 'UK1')");
        usage(10, 1, 2, "3/10/2026", "Check");          // vet action
        usage(11, 1, 1, "1/1/2026", "Heifer calf");     // calving
        usage(12, 1, 3, "1/1/2026");                     // service on the calving day
        usage(13, 1, 6, "2/1/2026");                     // weighing
        usage(14, 1, 4, "2/2/2026", "", false, 0, "P");  // a purchase, not a usage
        usage(20, 2, 2, "3/1/2026");                     // an animal not on the list
    }
};

TEST_F(CAniReports_Health, TheFertilityTablesAnimalsEventsComeInDateOrderCalvingsFirst)
{
    CAniReports data;
    const QString sql = data.HealthQuery(false, {}, {}, 0, QStringLiteral("TEMP_FERTILITYPC7"), false, {}, 0, 0, {},
                                         {}, 0, false, false, false, false, nullptr, true, true);
    auto rs = g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    QStringList rows;
    for (; !rs->EOF_(); rs->MoveNext())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(vb::CStr(rs->Fields(QStringLiteral("LSIDNo")).Value()),
                         vb::CStr(rs->Fields(QStringLiteral("UseID")).Value()),
                         vb::CStr(rs->Fields(QStringLiteral("UseDate")).Value()),
                         vb::CStr(rs->Fields(QStringLiteral("DSFixed")).Value()),
                         vb::CStr(rs->Fields(QStringLiteral("DeadstockDescription")).Value()),
                         vb::CStr(rs->Fields(QStringLiteral("UseDesc")).Value()));
    EXPECT_EQ(rows, (QStringList{"1 11 01/01/2026 B Calving Heifer calf", "1 12 01/01/2026  Bull AI ",
                                 "1 10 10/03/2026 2 Vet Action Check"}));

    // Weighings come with their flag; one animal by its number.
    const QString one = data.HealthQuery(false, {}, {}, 2, {}, true, {}, 0, 0, {}, {}, 0, false, false, false,
                                         false, nullptr, false, true);
    auto rs2 = g->DBDll->OpenRecordset(one, jet::dbOpenSnapshot);
    ASSERT_FALSE(rs2->EOF_());
    EXPECT_EQ(vb::CLng(rs2->Fields(QStringLiteral("UseID")).Value()), 20);
}

TEST_F(CAniReports_Health, TheEventsListTakesNoReportOptionsAndUnsafeNamesAreRefused)
{
    CAniReports data;
    auto refused = [&](auto call, long number) {
        try {
            call();
            ADD_FAILURE() << "taken";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), number);
        }
    };
    refused([&] { data.HealthQuery(false, {}, {}, 0, {}, false, QStringLiteral("ZM"), 0, 0, {}, {}, 0, false, false,
                                   false, false, nullptr, false, true); }, 5);
    refused([&] { data.HealthQuery(false, {}, {}, 0, QStringLiteral("X] UNION SELECT ["), false, {}, 0, 0, {}, {}, 0,
                                   false, false, false, false, nullptr, true, true); }, 5);
}

TEST_F(CAniReports_Health, TheReportFormQuotesItsTextFiltersAndNamesItsColumns)
{
    CAniReports data;
    vb::Dictionary fields;
    const QString sql = data.HealthQuery(true, {}, {}, 1, {}, false, QStringLiteral("Z'M"), 87, 0,
                                         QStringLiteral("B'1"), QStringLiteral("left' OR 'a'='a"), 0, false, false,
                                         true, false, &fields);
    EXPECT_TRUE(sql.contains(QStringLiteral("Usage.UseDSIDType = 'Z''M'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("Usage.UseBatchNo LIKE '*B''1*'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("Usage.UseDesc LIKE '*left'' OR ''a''=''a*'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("Deadstock.DSGroup = 87")));
    for (const char* f : {"ActionDesc", "OPName", "FeedMethodDesc", "FeedDaysLeft", "SLGDesc"})
        EXPECT_TRUE(fields.Exists(vb::Variant(QString::fromLatin1(f)))) << f;
}

} // namespace
