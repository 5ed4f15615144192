// The status walk of an animal over its movements and events, the batch
// head count and the expected claim kind.
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/animals/rules/tests/MovementFixture.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

using IndividualAnimalStatusModule::GetAnimalStatus;

class IndividualAnimalStatus : public xavtest::MovementDataSetTest {};

TEST_F(IndividualAnimalStatus, AnimalsThatNeverArrivedAreRefused)
{
    const std::vector<Refused> cases = AnimalsThatNeverArrived(false);
    for (const Refused& c : cases) {
        try {
            GetAnimalStatus(c.id, D(2021, 1, 1));
            ADD_FAILURE() << c.id;
        } catch (const vb::Error& e) {
            ExpectRefusedAs(e, c);
            EXPECT_TRUE(e.Source().startsWith(QStringLiteral("<3>IndividualAnimalStatusModule: IndividualAnimalStatus|")));
        }
    }
    // A reference animal needs no movement.
    Animal(10, "BD", D(2020, 1, 1), {}, QStringLiteral("R"));
    EXPECT_EQ(GetAnimalStatus(10, D(2021, 1, 1)).strStatus, "R");
}

TEST_F(IndividualAnimalStatus, BoughtAwayAndBack)
{
    Animal(1, "BD", D(2019, 1, 1));
    Invoice(10, "P", 3, 850.0);
    Move(1, "M", "A", D(2020, 3, 10), 1, 10);
    Move(1, "M", "A", D(2020, 4, 1), 3);
    Move(1, "M", "A", D(2020, 5, 1), 1);
    const auto st = GetAnimalStatus(1, D(2020, 6, 1));
    EXPECT_EQ(st.strStatus, "A");
    EXPECT_EQ(st.lngLocation, 1);
    EXPECT_EQ(st.lngAwayAt, 0);
    EXPECT_EQ(st.lngSupplier, 3);
    EXPECT_EQ(st.lngPurchaseInvoice, 10);
    EXPECT_DOUBLE_EQ(st.curPurchaseNet.ToDouble(), 850.0);
    EXPECT_EQ(st.dtmFirstArrival, D(2020, 3, 10));
    EXPECT_EQ(st.lngDaysAtLocation, 31);   // from the return on 1 May
    EXPECT_EQ(st.lngDaysOnFarm, 83);       // from the purchase
    EXPECT_EQ(st.dtmOffDate, D(2020, 6, 1));
    EXPECT_EQ(st.strClaimStatus, " ");

    // Away at an outside business the status is F.
    EXPECT_EQ(GetAnimalStatus(1, D(2020, 4, 2)).strStatus, "A");  // every movement counts, whatever the date
    Move(1, "M", "A", D(2020, 7, 1), 3);
    const auto away = GetAnimalStatus(1, D(2020, 8, 1));
    EXPECT_EQ(away.strStatus, "F");
    EXPECT_EQ(away.lngAwayAt, 3);
}

TEST_F(IndividualAnimalStatus, SoldAnimal)
{
    Animal(1, "BD", D(2019, 1, 1));
    Invoice(10, "P", 3);
    Invoice(11, "S", 4, 1200.0);
    Move(1, "M", "A", D(2020, 3, 10), 1, 10);
    Move(1, "M", "Y", D(2020, 9, 1), 4, 11);
    const auto st = GetAnimalStatus(1, D(2021, 1, 1));
    EXPECT_EQ(st.strStatus, "Y");
    EXPECT_EQ(st.lngAwayAt, 4);
    EXPECT_EQ(st.dtmOffDate, D(2020, 9, 1));
    EXPECT_EQ(st.lngAge, static_cast<std::int32_t>(D(2020, 9, 1) - D(2019, 1, 1)));
    EXPECT_EQ(st.lngDaysOnFarm, static_cast<std::int32_t>(D(2020, 9, 1) - D(2020, 3, 10)));
    EXPECT_DOUBLE_EQ(st.curSaleNet.ToDouble(), 1200.0);
}

TEST_F(IndividualAnimalStatus, DaysOnHoldingCountFromTheArrivalWhenTheFarmHasNoHoldingNumberYet)
{
    // A new farm whose holding number is not filled in yet.
    Run("UPDATE Customers SET NAMAFFHold = '' WHERE NAID = 1");
    Animal(1, "BD", D(2019, 1, 1));
    Invoice(10, "P", 3);
    Invoice(11, "S", 4);
    Move(1, "M", "A", D(2021, 3, 10), 1, 10);
    EXPECT_EQ(GetAnimalStatus(1, D(2021, 3, 17)).lngDaysOnHolding, 7);
    // Sold and bought back: the holding period starts again at her return.
    Move(1, "M", "Y", D(2021, 3, 11), 4, 11);
    Move(1, "M", "A", D(2021, 4, 1), 1, 10);
    EXPECT_EQ(GetAnimalStatus(1, D(2021, 4, 11)).lngDaysOnHolding, 10);
}

TEST_F(IndividualAnimalStatus, ClaimsWithdrawalsWeightsAndCalvings)
{
    // Working date 1 June 2021.
    Animal(1, "BD", D(2018, 1, 1));
    Invoice(10, "P", 3);
    Move(1, "M", "A", D(2019, 3, 10), 1, 10);
    Use(1, "S", "1", D(2021, 3, 1));           // first claim three months ago: retention over
    Use(1, "S", "S", D(2021, 1, 1));           // suckler claim five months ago: retained to 1 July
    Use(1, "U", "", D(2021, 5, 30), 4, 0, 3);  // 28 days' meat withdrawal, given for 3 days
    Use(1, "U", "", D(2021, 2, 1), 2, 400);
    Use(1, "U", "", D(2021, 3, 3), 2, 430);
    Use(1, "U", "", D(2021, 4, 1), 1);         // calving
    Use(1, "U", "", D(2021, 4, 5), 3, 2.5);
    const auto st = GetAnimalStatus(1, D(2021, 6, 1));
    EXPECT_EQ(st.strClaimStatus, "S");
    EXPECT_EQ(st.dtmClaimDate, D(2021, 1, 1));
    EXPECT_TRUE(st.blnUnderRetention);
    EXPECT_EQ(st.dtmRetentionEnd, D(2021, 7, 1));
    EXPECT_TRUE(st.blnInMeatWithdrawal);
    EXPECT_EQ(st.dtmMeatWithdrawalEnd, D(2021, 5, 30) + 29.0);
    EXPECT_EQ(st.dtmMilkWithdrawalEnd, D(2021, 5, 30) + 5.0);
    EXPECT_TRUE(st.blnInMilkWithdrawal);
    EXPECT_EQ(st.lngCurrentTreatment, 4);
    EXPECT_DOUBLE_EQ(st.dblFirstWeight, 400);
    EXPECT_DOUBLE_EQ(st.dblLastWeight, 430);
    EXPECT_DOUBLE_EQ(st.dblWeightGain, 30);
    EXPECT_DOUBLE_EQ(st.dblDailyGain, 1.0);
    EXPECT_EQ(st.lngCalvings, 1);
    EXPECT_EQ(st.dtmLastCalving, D(2021, 4, 1));
    EXPECT_EQ(st.dtmLastEvent, D(2021, 4, 1));
    EXPECT_NEAR(st.dblConditionScore, 2.5, 1e-6);

    // A first claim alone, three months back, keeps no retention.
    Animal(2, "BD", D(2018, 1, 1));
    Move(2, "M", "A", D(2019, 3, 10), 1, 10);
    Use(2, "S", "1", D(2021, 3, 1));
    EXPECT_FALSE(GetAnimalStatus(2, D(2021, 6, 1)).blnUnderRetention);
}

TEST_F(IndividualAnimalStatus, BatchHeadCount)
{
    // Bought as 20 head, 2 deaths and a decrease of 1.
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDOB, LSSex) VALUES (50, 'SG', 'FLOCK', #01/01/2020#, 'E')");
    Invoice(60, "P", 3);
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDestination, MoveInvID, MoveQty) "
        "VALUES ('SG', 50, 'M', 'A', #03/01/2020#, 1, 60, 20)");
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDestination, MoveQty) "
        "VALUES ('SG', 50, 'M', 'Z', #04/01/2020#, 4, 2)");
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDestination, MoveQty) "
        "VALUES ('SG', 50, 'M', '-', #05/01/2020#, 1, 1)");
    EXPECT_EQ(GetAnimalStatus(50, D(2020, 6, 1)).lngDaysOnFarm, 17);
    EXPECT_EQ(GetAnimalStatus(50, D(2020, 3, 15)).lngDaysOnFarm, 20);
    EXPECT_EQ(Temp_Shared_Stuff::CountStockOnHand(QString(), vb::Date(), 0, 1), 17);
}

TEST_F(IndividualAnimalStatus, ExpectedClaimKind)
{
    const vb::Date on = D(2021, 6, 1);
    struct Case { const char* sex; vb::Date dob; const char* kind; } cases[] = {
        {"C", D(2019, 1, 1), "P"},  {"B", D(2021, 1, 1), "P"}, {"B", D(2020, 1, 1), "B"},
        {"M", D(2020, 1, 1), "B"},  {"S", D(2019, 10, 1), "2"}, {"S", D(2019, 10, 2), "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IndividualAnimalStatusModule::ExpectedClaimStatus(QString::fromLatin1(c.sex), c.dob, on, 0), c.kind)
            << c.sex << " " << vb::Year(c.dob) << "-" << vb::Month(c.dob) << "-" << vb::Day(c.dob);
}

} // namespace

namespace {

class AnimalStatusChecks : public xavtest::MovementDataSetTest {};

TEST_F(AnimalStatusChecks, PassportAwaitedAndThirtyMonthsScheme)
{
    // The breeds and transactions the passport question reads besides.
    Run("CREATE TABLE Breed (BrdCode TEXT(4), BrdLiveType TEXT(1), BrdEngEqu TEXT(4))");
    Run("CREATE TABLE MoveRegTransactions (MRTTID TEXT(15), MRTRID TEXT(15))");
    // Born on the farm, birth registration confirmed, no claim event.
    Animal(1, "BD", D(2019, 1, 1));
    Invoice(10, "P", 1);
    const long born = Move(1, "M", "A", D(2019, 1, 1), 1, 10, "B");
    Run(QStringLiteral("UPDATE Movements SET MoveRegStatus = 6 WHERE MoveID = %1").arg(born));
    EXPECT_EQ(GetAnimalStatus(1, D(2021, 6, 1)).strClaimStatus, " ");
    const auto st = GetAnimalStatus(1, D(2021, 6, 1), true);
    EXPECT_EQ(st.strClaimStatus, "W");
    EXPECT_EQ(st.dtmClaimDate, D(2019, 1, 1));
    // Sold at 20 months after more than two months at home: under thirty
    // months while the sale is no more than six months back.
    Invoice(11, "S", 4);
    Move(1, "M", "Y", D(2020, 9, 1), 4, 11, "YI");
    EXPECT_EQ(GetAnimalStatus(1, D(2020, 12, 1)).strSchemeStatus, "U");
    EXPECT_EQ(GetAnimalStatus(1, D(2021, 6, 1)).strSchemeStatus, " ");
    EXPECT_EQ(IndividualAnimalStatusModule::ExpectedClaimStatus(QStringLiteral("C"), D(2019, 1, 1), D(2020, 12, 1), 1), "U");
}

TEST_F(AnimalStatusChecks, EveryAnimalInEarTagOrderWithTheOwnWalksItems)
{
    // Animals in another order than their numbers: the ear-tag sort key is
    // the tag's first eight characters and its last five.
    struct Case { long id; const char* tag; const char* ind; bool moves; };
    const Case herd[] = {
        {1, "UK300000100001", "", true},
        {2, "UK200000200002", "", true},
        {4, "IE123", "", true},                // shorter than the key's parts
        {5, "", "N", false},                   // no ear tag and never moved: no movement needed
        {6, "UK100000100006", "R", true},      // reference animal: left out
        {7, "UK300000999900001", "", true},    // the key of animal 1: by number after it
        {8, "UK250000100008", "D", false},     // deleted, never moved
    };
    Run("INSERT INTO Deadstock VALUES (5, 'ZM', '', 'B', 0, 0, 0, 0)");
    Invoice(10, "P", 3);
    for (const Case& c : herd) {
        Animal(c.id, "BD", D(2019, 1, 1), QString::fromLatin1(c.tag), QString::fromLatin1(c.ind));
        if (c.moves) Move(c.id, "M", "A", D(2020, 1, 1), 1, 10);
    }
    Run("UPDATE Livestock SET LSEarTag = '' WHERE LSIDNo = 5");
    // Two courses of the same day: the later row of the walk is the current
    // treatment, as in the animal's own walk.
    Use(2, "U", "", D(2021, 5, 30), 5, 0, 10);
    Use(2, "U", "", D(2021, 5, 30), 4, 0, 10);
    Use(1, "U", "", D(2021, 5, 30), 4, 0, 10);
    Use(1, "U", "", D(2021, 5, 30), 5, 0, 10);

    const auto all = IndividualAnimalStatusModule::StatusOfEveryAnimal(QStringLiteral("B"), D(2021, 6, 1));
    QStringList order, own;
    for (const auto& [id, st] : all) {
        order << QString::number(id);
        const auto single = GetAnimalStatus(id, D(2021, 6, 1));
        EXPECT_EQ(st.strStatus, single.strStatus) << id;
        EXPECT_EQ(st.lngCurrentTreatment, single.lngCurrentTreatment) << id;
        EXPECT_EQ(st.lngDaysOnFarm, single.lngDaysOnFarm) << id;
        EXPECT_EQ(st.blnNoEarTag, single.blnNoEarTag) << id;
    }
    EXPECT_EQ(order, QStringList({"5", "4", "2", "8", "1", "7"}));
    // The same order as the whole-herd status query's animals.
    QStringList queried;
    for (const QString& id : Column(IndividualAnimalStatusModule::StatusQuerySQL(0, QStringLiteral("B"))))
        if (!queried.contains(id)) queried << id;
    EXPECT_EQ(order, queried);

    // With two animals that never arrived, the error names the first in ear-tag order.
    Animal(20, "BD", D(2019, 1, 1), QStringLiteral("UK900000100020"));
    Use(20, "U", "", D(2020, 2, 1), 4);
    Animal(21, "BD", D(2019, 1, 1), QStringLiteral("UK000000100021"));
    Use(21, "U", "", D(2020, 2, 1), 4);
    try {
        IndividualAnimalStatusModule::StatusOfEveryAnimal(QStringLiteral("B"), D(2021, 6, 1));
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Description(), QStringLiteral("Animal Never Came On-Farm: #21"));
    }
}

TEST_F(AnimalStatusChecks, WholeHerdQueryAndLongForm)
{
    Animal(2, "BD", D(2019, 1, 1), QStringLiteral("UK200000200002"));
    Animal(1, "BD", D(2019, 1, 1), QStringLiteral("UK300000100001"));
    Animal(3, "BD", D(2019, 1, 1), QStringLiteral("UK100000300003"), QStringLiteral("R"));
    Move(1, "M", "A", D(2020, 1, 1), 1);
    Move(2, "M", "A", D(2020, 1, 1), 1);
    EXPECT_EQ(Column(IndividualAnimalStatusModule::StatusQuerySQL(0, QStringLiteral("B"))), QStringList({"2", "1"}));

    // The long form adds a movement and hands the items back.
    Invoice(10, "P", 3);
    QString status, claim, desc = QStringLiteral("In"), scheme;
    std::int32_t location = 0, supplier = 10, onFarm = 0, onHolding = 0, atLocation = 0, awayAt = 0, treatment = 0,
                 op = 3, age = 0, reg = 0, calvings = 0, purchase = 0;
    vb::Currency purchaseNet, saleNet;
    vb::Date first, last, off, claimDate, retention, meat, milk, lastCalving, lastEvent;
    bool retained = false, inMeat = false, inMilk = false, twice = false, noTag = false;
    double lastWeight = 0, daily = 0, gain = 0, firstWeight = 0, score = 0;
    Animal(4, "BD", D(2019, 1, 1));
    EXPECT_TRUE(IndividualAnimalStatusModule::IndividualAnimalStatus(
        4, true, D(2021, 2, 1), status, location, supplier, onFarm, onHolding, atLocation, 1, purchaseNet, first, last,
        claim, QStringLiteral("D1"), awayAt, off, saleNet, claimDate, retained, retention, inMeat, meat, inMilk, milk,
        treatment, desc, twice, scheme, lastWeight, daily, gain, op, age, reg, QString(), QString(), calvings, purchase,
        noTag, QString(), 0, QString(), 0, 0, QString(), false, firstWeight, false, score, lastCalving, lastEvent,
        QString(), 0.0f, false));
    EXPECT_EQ(location, 1);
    EXPECT_EQ(Text("SELECT MoveDesc & '|' & MoveDocNo & '|' & MoveInvID & '|' & MoveOperator FROM Movements WHERE MoveLSID = 4"),
              "In|D1|10|3");
    EXPECT_EQ(GetAnimalStatus(4, D(2021, 3, 1)).strStatus, "A");
}

} // namespace

namespace {

class StockOnHand : public xavtest::MovementDataSetTest {};

TEST_F(StockOnHand, IndividualSheepAndNamedSelections)
{
    // Two recorded ewes: one born, one bought and later sold; a flock of 20.
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDOB) VALUES (11, 'SE', 'E1', #01/01/2020#)");
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDOB) VALUES (12, 'SE', 'E2', #01/01/2019#)");
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDOB) VALUES (50, 'SG', 'FLOCK', #01/01/2020#)");
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType) VALUES ('SE', 11, 'M', 'A', #01/01/2020#, 'B')");
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType) VALUES ('SE', 12, 'M', 'A', #02/01/2020#, 'PE')");
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType) VALUES ('SE', 12, 'M', 'A', #03/01/2020#, 'I')");
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType) VALUES ('SE', 12, 'M', 'Y', #05/01/2020#, 'YE')");
    Invoice(60, "P", 3);
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveInvID, MoveQty) VALUES ('SG', 50, 'M', 'A', #03/01/2020#, 60, 20)");
    using Temp_Shared_Stuff::CountStockOnHand;
    struct Case { vb::Date on; long lsid; int filter; int count; } cases[] = {
        {D(2020, 4, 1), 0, 2, 2}, {D(2020, 6, 1), 0, 2, 1}, {D(2020, 6, 1), 12, 2, 0},
        {D(2020, 6, 1), 0, 1, 20}, {D(2020, 6, 1), 0, 0, 21}, {D(2020, 2, 15), 0, 0, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountStockOnHand(QString(), c.on, c.lsid, c.filter), c.count) << c.lsid << " " << c.filter;
    // Through a named selection of records.
    db->CreateQueryDef(QStringLiteral("TEMP_SEL_PC1"), QStringLiteral("SELECT LSIDNo AS XLSIDNo FROM Livestock WHERE LSIDNo IN (11, 50)"));
    EXPECT_EQ(CountStockOnHand(QStringLiteral("TEMP_SEL_PC1"), D(2020, 6, 1), 0, 0), 21);
}

} // namespace
