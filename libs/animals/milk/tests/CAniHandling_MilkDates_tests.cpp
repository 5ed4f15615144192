// The herd's valid milk-recording dates: which cows count for which
// enterprise, the head-count threshold, cell-count-only days, the fallback to
// every date, the object's cache, and the picker lists.
#include "libs/animals/milk/tests/MilkHerd.h"

#include "libs/shared/state/Declarations.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

namespace {

class CAniHandlingMilkDates : public milk_test::MilkHerd {
protected:
    static QStringList dates(const std::shared_ptr<jet::ado::Recordset>& rs)
    {
        QStringList out;
        if (!rs || rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            out << vb::Format(rs->Fields(QStringLiteral("MADate")).Value(), QStringLiteral("dd/mm/yy"));
        return out;
    }
    static QStringList picker(const std::shared_ptr<jet::ado::Recordset>& rs)
    {
        QStringList out;
        if (rs->RecordCount() == 0) return out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
            const long code = static_cast<long>(rs->Fields(QStringLiteral("Code")).Value().ToDouble());
            const QString text = rs->Fields(QStringLiteral("FullDescription")).Value().ToString().trimmed();
            EXPECT_EQ(vb::Format(vb::Variant(vb::Date(double(code))), QStringLiteral("dd/mm/yy")), text.right(8));
            out << text;
        }
        return out;
    }
    // A complete recording (a yield and a fat percentage).
    void complete(int id, vb::Date when) { rec(id, when, 20, 0, 0, 4.0); }
};

TEST_F(CAniHandlingMilkDates, CowsCountForTheirEnterpriseAtTheRecording)
{
    for (int id : {1, 2, 3, 4, 5, 6}) animal(id);
    for (int id : {1, 2, 3, 4, 5}) move(id, day(2020, 1, 1));
    move(4, day(2022, 2, 1), "B2");            // moved to another stock type
    move(5, day(2022, 1, 15), "B1", "Y");      // sold
    complete(1, day(2022, 3, 1));
    complete(2, day(2022, 3, 1));
    complete(4, day(2022, 3, 1));
    complete(1, day(2022, 3, 8));
    complete(5, day(2022, 3, 8));
    complete(6, day(2022, 3, 8));              // no management movement
    for (int id : {1, 2, 3}) rec(id, day(2022, 3, 15), 0, 0, 0, 0, 0, 0, 120);   // cell counts only

    CAniHandling h;
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), (QStringList{"08/03/22", "01/03/22"}));
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", true)), (QStringList{"15/03/22", "08/03/22", "01/03/22"}));
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B2", false)), QStringList{"01/03/22"});
    EXPECT_TRUE(dates(h.GetMilkRecordingDatesRS("b1", false)).isEmpty());   // codes compared exactly

    // More cows than the head count: one complete recording is no longer enough.
    parameter("BMHdForValidRec", "1");
    g->g_rsRecordingsByEnterprise = nullptr;
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), QStringList{"01/03/22"});
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", true)), (QStringList{"15/03/22", "01/03/22"}));
    EXPECT_TRUE(dates(h.GetMilkRecordingDatesRS("B2", false)).isEmpty());
}

TEST_F(CAniHandlingMilkDates, TheListIsKeptUntilTheSharedTableIsDropped)
{
    animal(1);
    move(1, day(2020, 1, 1));
    complete(1, day(2022, 3, 1));
    CAniHandling h;
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), QStringList{"01/03/22"});
    complete(1, day(2022, 3, 8));
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), QStringList{"01/03/22"});
    EXPECT_EQ(h.GetMilkRecordingDatesRS("B1", false, true), nullptr);
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), QStringList{"01/03/22"});   // from the shared table
    g->g_rsRecordingsByEnterprise = nullptr;
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), (QStringList{"08/03/22", "01/03/22"}));
    // An empty data set: no dates, and no second pass.
    run("DELETE FROM MilkAn");
    g->g_rsRecordingsByEnterprise = nullptr;
    EXPECT_TRUE(dates(h.GetMilkRecordingDatesRS("B1", false, false, true)).isEmpty());
}

TEST_F(CAniHandlingMilkDates, OldAnalysesBringInEveryRecordingDate)
{
    animal(1);
    move(1, day(2020, 1, 1));
    complete(1, day(2022, 1, 3));
    rec(1, day(2022, 3, 21), 20);   // a yield alone, eleven weeks after the last analysis
    CAniHandling h;
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false)), QStringList{"03/01/22"});
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false, false, true)), (QStringList{"21/03/22", "03/01/22"}));
    // Ten weeks: the yield-only day is not in the shared table at all.
    run("UPDATE MilkAn SET MADate = #03/14/2022# WHERE MAFat = 0");
    g->g_rsRecordingsByEnterprise = nullptr;
    EXPECT_EQ(dates(h.GetMilkRecordingDatesRS("B1", false, false, true)), QStringList{"03/01/22"});
}

TEST_F(CAniHandlingMilkDates, PickerLists)
{
    animal(1);
    move(1, day(2020, 1, 1));
    for (const vb::Date d : {day(2021, 3, 20), day(2021, 3, 5), day(2021, 3, 1), day(2021, 2, 25), day(2021, 2, 10),
                             day(2021, 1, 15)})
        complete(1, d);
    CAniHandling h;
    std::shared_ptr<jet::ado::Recordset> these, all;
    h.GetRecordingDatesRS1("B1", these, all);
    EXPECT_EQ(picker(these).size(), 6);
    EXPECT_EQ(dates(all).size(), 6);
    EXPECT_EQ(picker(these).first(), QStringLiteral("To 20/03/21"));
    h.GetRecordingDatesRS1("B1", these, all, false, false, 3);   // one more than asked
    EXPECT_EQ(picker(these), (QStringList{"To 20/03/21", "To 05/03/21", "To 01/03/21", "To 25/02/21"}));
    EXPECT_EQ(dates(all).size(), 6);
    h.GetRecordingDatesRS1("B1", these, all, false, false, 0, "01/03/2021", "20/03/2021", true);
    EXPECT_EQ(picker(these), (QStringList{"20/03/21", "05/03/21", "01/03/21"}));
    h.GetRecordingDatesRS1("B1", these, all, false, false, 0, "not a date", "28/02/2021");
    EXPECT_EQ(picker(these), (QStringList{"To 25/02/21", "To 10/02/21", "To 15/01/21"}));
    h.GetRecordingDatesRS1("B1", these, all, true);
    EXPECT_EQ(picker(these), (QStringList{"To 20/03/21", "To 05/03/21", "To 01/03/21", "To 28/02/21", "To 31/01/21"}));
    h.GetRecordingDatesRS1("B1", these, all, true, true, 0, "", "", true);
    EXPECT_EQ(picker(these), (QStringList{"To 20/03/21", "To 28/02/21", "To 31/01/21"}));
    h.GetRecordingDatesRS1("B2", these, all);
    EXPECT_TRUE(picker(these).isEmpty());
    EXPECT_TRUE(dates(all).isEmpty());
}

} // namespace
