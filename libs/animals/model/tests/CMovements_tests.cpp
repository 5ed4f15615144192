// An animal's movements: their key, replacement of a movement of the same day
// and type, and the added-event reaching a listener through the holder.
#include "libs/animals/model/CMovementsMain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Heard {
    double date;
    QString key;
    QString type;
};

TEST(CMovements, KeyIsDayNumberFollowedByType)
{
    const struct {
        double date;
        const char* type;
        const char* key;
    } cases[] = {
        {40179.0, "P", "40179P"},     // a purchase on 1 January 2010
        {40179.0, "B", "40179B"},
        {40179.5417, "Y", "40180Y"},  // after noon: the next day
        {40179.5, "Z", "40180Z"},     // noon: the even day number
        {40180.5, "Z", "40180Z"},
    };
    for (const auto& c : cases) {
        CMovements moves;
        const auto made = moves.Create(vb::Date(c.date), QString::fromLatin1(c.type), QStringLiteral("UK123"));
        EXPECT_EQ(CMovements::MovementKey(vb::Date(c.date), QString::fromLatin1(c.type)), QString::fromLatin1(c.key));
        EXPECT_EQ(moves.Item(QString::fromLatin1(c.key)), made) << c.key;
    }
}

TEST(CMovements, SameDayAndTypeReplacesAtTheEndOtherTypesStay)
{
    CMovementsMain holder;
    std::vector<Heard> heard;
    holder.SetMovementAddedListener([&](vb::Date d, const QString& k, const QString& t) {
        // the movement is already stored when the listener hears of it
        EXPECT_TRUE(holder.Movements()->Exists(k));
        heard.push_back({d.serial, k, t});
    });
    const auto moves = holder.Movements();
    const auto birth = moves->Create(vb::Date(40179.0), QStringLiteral("B"), QStringLiteral("HOME"));
    const auto first = moves->Create(vb::Date(40179.0), QStringLiteral("P"), QStringLiteral("A"));
    const auto second = moves->Create(vb::Date(40179.2), QStringLiteral("P"), QStringLiteral("B"));

    ASSERT_EQ(moves->count(), 2);
    EXPECT_EQ(moves->Item(1), birth);
    EXPECT_EQ(moves->Item(2), second);
    EXPECT_EQ(moves->Item("40179p"), second);   // keys ignore letter case
    EXPECT_NE(first, second);

    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].key, QStringLiteral("40179P"));
    EXPECT_EQ(heard[2].type, QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(heard[2].date, 40179.2);   // the date as given, time and all
    EXPECT_EQ(holder.Movements(), moves);       // one collection for the holder's life

    // Add under a taken key replaces and is heard with the key as given.
    auto copy = std::make_shared<CMovement>();
    copy->MoveDate = vb::Date(40179.0);
    copy->MoveType = QStringLiteral("B");
    moves->Add(copy, QStringLiteral("40179b"));
    EXPECT_EQ(moves->count(), 2);
    EXPECT_EQ(moves->Item(2), copy);
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[3].key, QStringLiteral("40179b"));
    EXPECT_EQ(heard[3].type, QStringLiteral("B"));
}

TEST(CMovements, InitSetsAllButTheDescription)
{
    CMovement m;
    m.MoveDesc = QStringLiteral("kept");
    m.Init(vb::Date(40179.0), QStringLiteral("P"), QStringLiteral("UK123"));
    EXPECT_EQ(m.MoveDesc, QStringLiteral("kept"));
    EXPECT_EQ(m.MoveSorDestType, QStringLiteral("B"));
    EXPECT_EQ(m.MoveFirstHoldingType, QStringLiteral("B"));
    EXPECT_EQ(m.MoveValue.raw, 0);
    EXPECT_EQ(m.MoveID, 0);
    EXPECT_EQ(m.MoveLiveWeight, 0);

    m.Init(vb::Date(40179.0), QStringLiteral("Y"), QStringLiteral("MART"), 7, vb::Currency::FromRaw(12500000), 9,
           550.5, 300.25, QStringLiteral("M"), vb::Currency::FromRaw(10000), QStringLiteral("UK1"), 3,
           QStringLiteral("F"), QStringLiteral("R3"));
    EXPECT_EQ(m.MoveSorDestNAID, 7);
    EXPECT_EQ(m.MoveValue.raw, 12500000);
    EXPECT_EQ(m.MoveID, 9);
    EXPECT_DOUBLE_EQ(m.MoveDeadWeight, 300.25);
    EXPECT_EQ(m.MoveSorDestType, QStringLiteral("M"));
    EXPECT_EQ(m.MoveFirstHoldingNAID, 3);
    EXPECT_EQ(m.MoveFirstHoldingType, QStringLiteral("F"));
    EXPECT_EQ(m.MoveGrade, QStringLiteral("R3"));
}

TEST(CMovements, CollectionKeptByACallerOutlivesItsHolder)
{
    std::shared_ptr<CMovements> kept;
    {
        CMovementsMain holder;
        holder.SetMovementAddedListener([](vb::Date, const QString&, const QString&) {});
        kept = holder.Movements();
    }
    kept->Create(vb::Date(40179.0), QStringLiteral("P"), QString());
    EXPECT_EQ(kept->count(), 1);
}

} // namespace
