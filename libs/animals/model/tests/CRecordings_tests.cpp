// Milk recordings: one a day, replaced by date unless asked to keep, the day's
// total yield, and a laboratory analysis put on a day.
#include "libs/animals/model/CRecordingsMain.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(CRecordings, SecondRecordingOfADayReplacesTheFirstAtTheEnd)
{
    CRecordingsMain holder;
    const auto recs = holder.Recordings();
    EXPECT_EQ(holder.Recordings(), recs);
    const auto first = recs->Create(vb::Date(40179.0), 10);
    recs->Create(vb::Date(40186.0), 12);
    const auto second = recs->Create(vb::Date(40179.3), 11);
    EXPECT_EQ(recs->count(), 2);
    EXPECT_EQ(recs->Item("40179"), second);
    EXPECT_EQ(recs->Item(2), second);
    EXPECT_NE(first, second);

    // kept on request: the new recording is returned but not stored
    const auto unstored = recs->Create(vb::Date(40179.0), 99, 0, 0, 0, 0, 0, 0, {}, 0, false);
    EXPECT_EQ(unstored->Qty1, 99.0f);
    EXPECT_EQ(recs->Item("40179"), second);

    // after noon: the next day's number; Item(1) is a position, not a day
    recs->Create(vb::Date(40199.6), 8);
    EXPECT_TRUE(recs->Exists("40200"));
    EXPECT_EQ(recs->Item(1)->RecordingDate.serial, 40186.0);
}

TEST(CRecordings, TotalYieldInSinglePrecision)
{
    CRecording r;
    EXPECT_EQ(r.TotQty(), 0.0f);
    r.Init(vb::Date(40179.0), 10.5f, 11.25f, 0);
    EXPECT_EQ(r.TotQty(), 21.75f);
    r.Qty1 = r.Qty2 = std::numeric_limits<float>::max();
    try {
        r.TotQty();
        FAIL() << "an overflowing total";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 6);
    }
}

TEST(CRecordings, AnalysisGoesOnTheDaysRecordingOrAddsOne)
{
    CRecordings recs;
    const auto day = recs.Create(vb::Date(40179.0), 10, 11, 0, 0, 0, 0, 0, {}, 77);
    day->LSIDNo = 5;
    day->RecordedDays = 30;
    recs.Create(vb::Date(40186.0), 9);
    recs.AddAnalysis(vb::Date(40179.0), 4.1f, 4.6f, 3.3f, 150, QStringLiteral("S1"));
    EXPECT_EQ(recs.Item(1), day);
    EXPECT_EQ(day->Fat, 4.1f);
    EXPECT_EQ(day->Lactose, 4.6f);
    EXPECT_EQ(day->Protein, 3.3f);
    EXPECT_EQ(day->CellCount, 150);
    EXPECT_EQ(day->SampleID, QStringLiteral("S1"));
    EXPECT_EQ(day->TotQty(), 21.0f);
    EXPECT_EQ(day->MAID, 77);
    EXPECT_EQ(day->LSIDNo, 5);
    EXPECT_EQ(day->RecordedDays, 30);

    recs.AddAnalysis(vb::Date(40193.0), 3.9f, 0, 0, 90);
    ASSERT_EQ(recs.count(), 3);
    const auto added = recs.Item(3);
    EXPECT_EQ(recs.Item("40193"), added);
    EXPECT_EQ(added->TotQty(), 0.0f);
    EXPECT_EQ(added->CellCount, 90);
    EXPECT_EQ(added->Fat, 3.9f);
}

} // namespace
