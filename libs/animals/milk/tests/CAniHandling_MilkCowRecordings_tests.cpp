// A cow object's recordings per lactation: her own and the herd's valid
// days, filled in, each with the days it stands for, and the closing
// recording; a herd walked through one shared recordset.
#include "libs/animals/milk/tests/MilkHerd.h"

#include "libs/animals/milk/MilkCommon.h"
#include "libs/animals/model/CLivestock.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

class CAniHandlingMilkCowRecordings : public milk_test::MilkHerd {
protected:
    const vb::Date S = day(2022, 1, 1);
    vb::Date at(int offset) const { return S + double(offset); }

    std::shared_ptr<CLivestock> cow(int id, const char* type = "B1")
    {
        auto c = std::make_shared<CLivestock>();
        c->LSIDType = QString::fromLatin1(type);
        c->Init(QStringLiteral("UK%1").arg(id), QString(), QString::number(id), id);
        c->SetLactations = true;
        return c;
    }
    static void calve(CLivestock& c, vb::Date d) { c.Calvings()->Usages()->Create(d, 11); }
    static void dryOff(CLivestock& c, vb::Date d) { c.Usages()->Usages()->Create(d, 12, QStringLiteral("D")); }
    static std::shared_ptr<jet::ado::Recordset> herdDates(std::initializer_list<vb::Date> days)
    {
        auto rs = std::make_shared<jet::ado::Recordset>();
        rs->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
        rs->setCursorLocation(jet::ado::adUseClient);
        rs->Open(jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
        for (const vb::Date d : days) {
            rs->AddNew();
            rs->Fields(QStringLiteral("MADate")) = vb::Variant(d);
            rs->Update();
        }
        return rs;
    }
    // Day offset from S -> (days it stands for, yield).
    std::map<int, std::pair<int, float>> held(CLivestock& c) const
    {
        std::map<int, std::pair<int, float>> out;
        for (const auto& r : c.MilkRecordings()->Recordings()->NewEnum())
            out[int(r->RecordingDate - S)] = {r->RecordedDays, r->Qty1};
        return out;
    }
};

TEST_F(CAniHandlingMilkCowRecordings, EachRecordingStandsForItsDays)
{
    animal(1);
    for (int d : {110, 140, 170}) rec(1, at(d), 20 + d / 10, 0, 0, 4.0);
    auto days = herdDates({at(110), at(140), at(170)});
    for (const bool icar : {false, true}) {
        auto c = cow(1);
        calve(*c, at(100));
        dryOff(*c, at(200));
        CAniHandling h;
        h.SetCowLactationMilkDetails(*c, nullptr, days, vb::Date(), false, false, icar);
        const auto got = held(*c);
        const std::map<int, std::pair<int, float>> want =
            icar ? std::map<int, std::pair<int, float>>{{110, {25, 31}}, {140, {30, 34}}, {170, {15, 37}}, {200, {30, 37}}}
                 : std::map<int, std::pair<int, float>>{{110, {10, 31}}, {140, {30, 34}}, {170, {30, 37}}, {200, {30, 37}}};
        EXPECT_EQ(got, want) << (icar ? "ICAR" : "plain");
    }
    // Herd dates held in another order, shared by cows and re-sorted by
    // someone else between them, are walked in date order each time.
    auto shuffled = herdDates({at(170), at(110), at(140)});
    for (const char* otherOrder : {"", "", "MADate DESC"}) {
        if (*otherOrder) shuffled->setSort(QString::fromLatin1(otherOrder));
        auto c = cow(1);
        calve(*c, at(100));
        dryOff(*c, at(200));
        CAniHandling h;
        h.SetCowLactationMilkDetails(*c, nullptr, shuffled);
        EXPECT_EQ(held(*c), (std::map<int, std::pair<int, float>>{{110, {10, 31}}, {140, {30, 34}}, {170, {30, 37}},
                                                                  {200, {30, 37}}}))
            << otherOrder;
    }
    // A herd date she was not recorded on is filled between her recordings;
    // an open lactation ends on the date given.
    auto c = cow(1);
    calve(*c, at(100));
    CAniHandling h;
    h.SetCowLactationMilkDetails(*c, nullptr, herdDates({at(110), at(125), at(140), at(170)}), at(180));
    const auto got = held(*c);
    ASSERT_TRUE(got.count(125));
    EXPECT_FLOAT_EQ(got.at(125).second, 32.5f);
    EXPECT_EQ(got.at(180), (std::pair<int, float>{10, 37}));
    auto r125 = c->MilkRecordings()->Recordings()->Item(vb::Variant(QString::number(milk::DayNumber(at(125)))));
    ASSERT_TRUE(r125);
    EXPECT_FLOAT_EQ(r125->Fat, 4.0f);
    EXPECT_EQ(r125->CellCount, 0);
}

TEST_F(CAniHandlingMilkCowRecordings, AHerdIsWalkedInStockTypeAndNumberOrder)
{
    animal(5);
    animal(7);
    animal(3, "B2");
    rec(5, at(20), 20, 0, 0, 4.0);
    rec(7, at(20), 30, 0, 0, 4.0);
    rec(7, at(400), 30, 0, 0, 4.0);   // after her lactation
    rec(3, at(20), 40, 0, 0, 4.0);
    auto all = db->OpenRecordset(QStringLiteral("SELECT MilkAn.*, ") + QString::fromLatin1(milk::kRecordingFlags) +
                                     QStringLiteral(", Livestock.LSIDType FROM MilkAn LEFT JOIN Livestock ON "
                                                    "MilkAn.MALSID = Livestock.LSIDNo ORDER BY Livestock.LSIDType, "
                                                    "MilkAn.MALSID, MilkAn.MADate"),
                                 jet::dbOpenSnapshot);
    auto days = herdDates({at(20)});
    CAniHandling h;
    std::map<int, float> yields;
    for (auto [id, type] : {std::pair{5, "B1"}, std::pair{7, "B1"}, std::pair{3, "B2"}}) {
        auto c = cow(id, type);
        calve(*c, at(10));
        dryOff(*c, at(300));
        h.SetCowLactationMilkDetails(*c, all, days);
        const auto got = held(*c);
        yields[id] = got.count(20) ? got.at(20).second : -1.0f;
    }
    EXPECT_EQ(yields, (std::map<int, float>{{5, 20.0f}, {7, 30.0f}, {3, 40.0f}}));
    EXPECT_TRUE(all->EOF_());
}

TEST_F(CAniHandlingMilkCowRecordings, WhatWritesNothing)
{
    animal(1);
    rec(1, at(20), 20, 0, 0, 4.0);
    auto c = cow(1);
    calve(*c, at(10));
    dryOff(*c, at(100));
    CAniHandling h;
    // No herd dates for her stock type (none valid in the data set).
    h.SetCowLactationMilkDetails(*c, nullptr);
    EXPECT_TRUE(held(*c).empty());
    // A caller's recordset already at its end: not even the herd dates.
    auto spent = db->OpenRecordset(QStringLiteral("SELECT MilkAn.*, 1 AS IORD, 0 AS QORD, 'B1' AS LSIDType FROM MilkAn"),
                                   jet::dbOpenSnapshot);
    spent->MoveNext();
    h.SetCowLactationMilkDetails(*c, spent, herdDates({at(20), at(50)}));
    EXPECT_TRUE(held(*c).empty());
    // A cow whose lactations are not kept.
    auto plain = cow(1);
    plain->SetLactations = false;
    calve(*plain, at(10));
    h.SetCowLactationMilkDetails(*plain, nullptr, herdDates({at(20)}));
    EXPECT_TRUE(held(*plain).empty());
}

TEST_F(CAniHandlingMilkCowRecordings, NonOfficialRecordingsOnlyCarryNoPercentages)
{
    animal(1);
    rec(1, at(20), 20, 0, 0, 0, 0, 0, 150);   // cell count only
    auto c = cow(1);
    calve(*c, at(10));
    dryOff(*c, at(100));
    CAniHandling h;
    h.SetCowLactationMilkDetails(*c, nullptr, herdDates({at(60)}), vb::Date(), false, true);
    // With only official yields the cell-count day gives no row; the herd day does.
    auto got = held(*c);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_TRUE(got.count(60) && got.count(100));
    h.SetCowLactationMilkDetails(*c, nullptr, herdDates({at(60)}), vb::Date(), true, true);
    got = held(*c);
    ASSERT_TRUE(got.count(20));
    EXPECT_EQ(got.at(20).first, 10);
    auto r20 = c->MilkRecordings()->Recordings()->Item(vb::Variant(QString::number(milk::DayNumber(at(20)))));
    EXPECT_EQ(r20->CellCount, 150);
    EXPECT_EQ(r20->Fat, 0.0f);
}

} // namespace

// A herd's recordings read without the official flags: each row's flags
// from its values are the query's, for a yield above 99, a cell count
// alone, one figure besides the yield and quantities of parts; a sum of
// the quantities of 99 is left to the query.
TEST_F(CAniHandlingMilkCowRecordings, OfficialFlagsFromTheValuesAreTheQuerys)
{
    animal(1);
    rec(1, at(20), 20, 0, 0, 4.0);                // yield and fat
    rec(1, at(40), 20);                           // yield alone
    rec(1, at(60), 120, 0, 0, 4.0);               // above 99, with fat
    rec(1, at(80), 0, 0, 0, 0, 0, 0, 150);        // a cell count alone
    rec(1, at(100), 0, 0, 0, 4.1, 0, 0, 150);     // fat and a cell count
    rec(1, at(120), 10.5, 5.25, 0.1, 0, 3.3);     // three quantities and protein
    rec(1, at(140), 0, 0, 0, 0, 3.1, 4.6, 90);    // protein and lactose
    const QString from = QStringLiteral(", Livestock.LSIDType FROM MilkAn LEFT JOIN Livestock ON MilkAn.MALSID = "
                                        "Livestock.LSIDNo ORDER BY MilkAn.MALSID, MilkAn.MADate");
    const QString flagged = QStringLiteral("SELECT MilkAn.*, ") + QString::fromLatin1(milk::kRecordingFlags) + from;
    const QString plain = QStringLiteral("SELECT MilkAn.*") + from;
    const auto days = CAniHandling::ReadHerdRecordingDays(herdDates({at(20), at(60), at(100), at(140), at(180)}));
    using Row = std::tuple<int, float, float, float, int>;
    auto walk = [&](const QString& sql, bool fromValues, bool qord, bool officialOnly) {
        auto all = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        if (fromValues) {
            EXPECT_TRUE(CAniHandling::RecordingValuesGiveFlags(*all));
        }
        auto c = cow(1);
        calve(*c, at(10));
        dryOff(*c, at(200));
        CAniHandling h;
        h.SetCowLactationMilkDetails(*c, all, days, vb::Date(), qord, officialOnly, false, fromValues);
        std::map<int, Row> out;
        for (const auto& r : c->MilkRecordings()->Recordings()->NewEnum())
            out[int(r->RecordingDate - S)] = {r->RecordedDays, r->Qty1, r->Fat, r->Protein, r->CellCount};
        return out;
    };
    for (const bool qord : {false, true})
        for (const bool officialOnly : {false, true}) {
            SCOPED_TRACE(testing::Message() << "QORD " << qord << ", official only " << officialOnly);
            const auto want = walk(flagged, false, qord, officialOnly);
            EXPECT_FALSE(want.empty());
            EXPECT_EQ(walk(plain, true, qord, officialOnly), want);
        }
    // The cell count alone is official only with the cell-count rows.
    EXPECT_EQ(walk(flagged, false, false, true).count(80), 0u);
    EXPECT_EQ(walk(flagged, false, true, true).count(80), 1u);

    rec(1, at(160), 33.3, 33.3, 32.4, 4.0);
    auto all = db->OpenRecordset(plain, jet::dbOpenSnapshot);
    all->MoveLast();
    EXPECT_FALSE(CAniHandling::RecordingValuesGiveFlags(*all));
    EXPECT_EQ(vb::CDate(all->Fields(QStringLiteral("MADate")).Value()), at(20));   // left on the first row
}

// The herd's days read once and walked by cow after cow, lactations before
// the first herd day, between two and after the last among them: each cow
// gets what a walk of the dates' own cursor gives her.
TEST_F(CAniHandlingMilkCowRecordings, HerdDaysReadOnceGiveEachCowWhatTheDatesGive)
{
    animal(1);
    animal(2);
    for (int d : {110, 140, 310, 350}) rec(1, at(d), 20 + d / 10, 0, 0, 4.0);
    for (int d : {55, 60, 140}) rec(2, at(d), 10 + d / 10, 0, 0, 3.5);
    const std::initializer_list<vb::Date> herd = {at(60), at(110), at(140), at(310), at(350), at(500)};
    auto lactations = [&](int id) {
        auto c = cow(id);
        if (id == 1) {
            calve(*c, at(100));
            dryOff(*c, at(200));
            calve(*c, at(300));
        } else {
            calve(*c, at(50));
            dryOff(*c, at(150));
        }
        return c;
    };
    const QString sql = QStringLiteral("SELECT MilkAn.*, ") + QString::fromLatin1(milk::kRecordingFlags) +
                        QStringLiteral(", Livestock.LSIDType FROM MilkAn LEFT JOIN Livestock ON MilkAn.MALSID = "
                                       "Livestock.LSIDNo ORDER BY MilkAn.MALSID, MilkAn.MADate");
    CAniHandling h;
    std::map<int, std::map<int, std::pair<int, float>>> want, got;
    auto all = db->OpenRecordset(sql, jet::dbOpenSnapshot);
    for (int id : {1, 2}) {
        auto c = lactations(id);
        h.SetCowLactationMilkDetails(*c, all, herdDates(herd), at(400));
        want[id] = held(*c);
    }
    all = db->OpenRecordset(sql, jet::dbOpenSnapshot);
    const CAniHandling::HerdRecordingDays days = CAniHandling::ReadHerdRecordingDays(herdDates(herd));
    for (int id : {1, 2}) {
        auto c = lactations(id);
        h.SetCowLactationMilkDetails(*c, all, days, at(400), false, false, false);
        got[id] = held(*c);
    }
    EXPECT_EQ(got, want);
    // Her second lactation's days after the first's; the other cow's herd
    // day before her first recording and one between filled in.
    EXPECT_EQ(want[1], (std::map<int, std::pair<int, float>>{
                           {110, {10, 31}}, {140, {30, 34}}, {200, {60, 34}}, {310, {10, 51}}, {350, {40, 55}}, {400, {50, 55}}}));
    EXPECT_EQ(want[2], (std::map<int, std::pair<int, float>>{
                           {55, {5, 15}}, {60, {5, 16}}, {110, {50, 21}}, {140, {30, 24}}, {150, {10, 24}}}));
    // No days at all: nothing is written.
    auto c = lactations(1);
    h.SetCowLactationMilkDetails(*c, nullptr, CAniHandling::HerdRecordingDays{}, vb::Date(), false, false, false);
    EXPECT_TRUE(held(*c).empty());
}

// Lactations walked before the first asked: the cow gets none of their
// recordings and those of the lactations from it on as a walk of them all
// gives them, a herd day on her later calving day included (the dates'
// cursor, left past it by her first lactation, passes it by); the next cow
// in the shared recordset gets hers as before.
TEST_F(CAniHandlingMilkCowRecordings, LactationsBeforeTheFirstAskedGiveNoRecordings)
{
    animal(1);
    animal(2);
    for (int d : {110, 140, 310, 350}) rec(1, at(d), 20 + d / 10, 0, 0, 4.0);
    for (int d : {55, 60, 140}) rec(2, at(d), 10 + d / 10, 0, 0, 3.5);
    const CAniHandling::HerdRecordingDays days =
        CAniHandling::ReadHerdRecordingDays(herdDates({at(60), at(110), at(140), at(300), at(310), at(350)}));
    const QString sql = QStringLiteral("SELECT MilkAn.*, ") + QString::fromLatin1(milk::kRecordingFlags) +
                        QStringLiteral(", Livestock.LSIDType FROM MilkAn LEFT JOIN Livestock ON MilkAn.MALSID = "
                                       "Livestock.LSIDNo ORDER BY MilkAn.MALSID, MilkAn.MADate");
    auto walk = [&](std::int32_t first, bool icar) {
        auto all = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        CAniHandling h;
        auto c1 = cow(1);
        calve(*c1, at(100));
        dryOff(*c1, at(200));
        calve(*c1, at(300));
        h.SetCowLactationMilkDetails(*c1, all, days, at(400), false, false, icar, false, first);
        auto c2 = cow(2);
        calve(*c2, at(50));
        dryOff(*c2, at(150));
        h.SetCowLactationMilkDetails(*c2, all, days, at(400), false, false, icar, false, 1);
        return std::pair{held(*c1), held(*c2)};
    };
    for (const bool icar : {false, true}) {
        SCOPED_TRACE(icar ? "ICAR" : "plain");
        const auto every = walk(1, icar);
        auto want = every.first;
        want.erase(want.begin(), want.lower_bound(300));
        ASSERT_FALSE(want.empty());
        EXPECT_EQ(want.count(300), 0u);
        for (const std::int32_t first : {2, 3}) {
            const auto got = walk(first, icar);
            EXPECT_EQ(got.first, first == 2 ? want : decltype(want){}) << first;
            EXPECT_EQ(got.second, every.second) << first;
        }
    }
}
