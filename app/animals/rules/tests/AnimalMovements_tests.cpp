// Recording movements through the one entry point, claim events and the
// small sex-code rules.
#include "app/animals/rules/AnimalMovements.h"
#include "app/animals/rules/AnimalTrade.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/animals/rules/MovementRegistration.h"
#include "app/animals/rules/tests/MovementFixture.h"
#include "app/tests/StatementPlans.h"
#include "app/Globals.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>

namespace {

using IndividualAnimalStatusModule::RecordAnimalMovement;

// The import's three batches of movement writes, written as the import
// writes them when it ends.
struct ImportBatches {
    ToolKit::ChainRebuildQueue chains;
    Temp_Shared_Stuff::MoveRegStatusBatch registrations;
    IndividualAnimalStatusModule::NewMovementBatch movements;
    ~ImportBatches()
    {
        chains.Write();
        registrations.Write();
    }
};

class AnimalMovements : public xavtest::MovementDataSetTest {
protected:
    void SetUp() override
    {
        MovementDataSetTest::SetUp();
        // Cow 1 bought from the neighbour on 10 March 2021.
        Animal(1, "BD", D(2019, 1, 1), QStringLiteral("UK123456100099"));
        Invoice(10, "P", 3);
        ASSERT_TRUE(RecordAnimalMovement(1, D(2021, 3, 10), 0, 1, 10, QString(), QString(), QString(), false, 0, 0));
    }
    // Each row of a statement as its values' types and texts.
    static QStringList TableRows(jet::Database& db, const QString& sql)
    {
        QStringList out;
        jet::RecordsetPtr rs = db.OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QString row;
            for (long k = 0; k < rs->Fields().Count(); ++k) {
                const vb::Variant v = rs->Fields().Item(k).Value();
                row += QString::number(static_cast<int>(v.Type())) + QLatin1Char(':')
                       + (v.IsNull() ? QStringLiteral("Null") : v.ToString()) + QLatin1Char('|');
            }
            out << row;
        }
        rs->Close();
        return out;
    }
    // The rows write() leaves (added of them) are the same through a Batch
    // as one by one, inside a transaction and outside one (where the batch
    // does nothing); each undone afterwards leaves the rows as before.
    template <class Batch>
    static void ExpectTheRowsOfOneByOne(jet::Database& db, const std::function<QStringList()>& rows,
                                        const std::function<void()>& write, int added)
    {
        const QStringList before = rows();
        db.BeginTrans();
        write();
        const QStringList singly = rows();
        db.Rollback();
        ASSERT_EQ(rows(), before);
        ASSERT_EQ(singly.size(), before.size() + added);

        db.BeginTrans();
        // (Shown a row to a line where they differ.)
        auto text = [](const QStringList& r) { return r.join(QLatin1Char('\n')).toStdString(); };
        {
            const Batch batch;
            write();
        }
        EXPECT_EQ(text(rows()), text(singly));
        db.Rollback();
        EXPECT_EQ(rows(), before);

        {
            const Batch batch;
            EXPECT_EQ(db.TransactionLevel(), 0);
            write();
        }
        EXPECT_EQ(text(rows()), text(singly));
    }
    // A move between holdings on the day, worked out from the status first.
    bool MoveTo(long dest, vb::Date day, const QString& code = {}, const QString& time = {})
    {
        return RecordAnimalMovement(1, day, 1, dest, 0, code, QString(), QString(), false, 0, 0, 0, QString(),
                                    QString(), time);
    }
};

TEST_F(AnimalMovements, OrderLettersOfOneDay)
{
    EXPECT_EQ(Moves("MoveType", 1), QStringList({"M"}));
    EXPECT_EQ(Moves("MoveIDType", 1), QStringList({"PE"}));  // the chain was rebuilt
    const vb::Date day = D(2021, 4, 1);
    ASSERT_TRUE(MoveTo(2, day));
    ASSERT_TRUE(MoveTo(1, day));
    ASSERT_TRUE(MoveTo(2, day));
    EXPECT_EQ(Moves("MoveSubType", 1), QStringList({"A", "A", "B", "C"}));
    // A movement with a time of day does not count towards the letters of its day.
    ASSERT_TRUE(MoveTo(1, day, QString(), QStringLiteral("14:30")));
    EXPECT_EQ(Moves("MoveSubType", 1).last(), "D");
    EXPECT_NEAR(Num("SELECT Max(MoveDate) FROM Movements") - day.serial, 14.5 / 24.0, 1e-6);
    ASSERT_TRUE(MoveTo(2, day));
    EXPECT_EQ(Moves("MoveSubType", 1).last(), "D");
    // Without a source the status is not worked out: always A.
    ASSERT_TRUE(RecordAnimalMovement(1, day, 0, 1, 0, QString(), QString(), QString(), false, 0, 0));
    EXPECT_EQ(Moves("MoveSubType", 1).last(), "A");
}

// Without a source the animal's own row is all that is read: a missing
// animal is refused as the walk refuses it, and an animal with no movement
// yet (one just created) gets its first, of its own kind.
TEST_F(AnimalMovements, WithoutASourceTheAnimalsOwnRowIsRead)
{
    const long before = Long("SELECT Count(*) FROM Movements");
    try {
        RecordAnimalMovement(99, D(2021, 4, 1), 0, 1, 0, QString(), QString(), QString(), false, 0, 0);
        ADD_FAILURE() << "a movement of a missing animal was written";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 2003);
        EXPECT_TRUE(e.Source().endsWith(QStringLiteral("Animal Not Found: 99"))) << e.Source().toStdString();
    }
    EXPECT_EQ(Long("SELECT Count(*) FROM Movements"), before);

    Animal(2, "BF", D(2021, 4, 1), QStringLiteral("UK123456100100"));
    ASSERT_TRUE(RecordAnimalMovement(2, D(2021, 4, 1), 0, 1, 0, QString(), QString(), QString(), false, 0, 0));
    EXPECT_EQ(Moves("MoveSubType", 2), QStringList({"A"}));
    EXPECT_EQ(Text("SELECT MoveLSIDType FROM Movements WHERE MoveLSID = 2"), "BF");
}

// A cattle animal's movement refreshes its days on the farm, another kind's
// does not: the kind is the one the animal's row gives.
TEST_F(AnimalMovements, OnlyACattleAnimalsMovementRefreshesItsDaysOnTheFarm)
{
    Animal(2, "BF", D(2021, 1, 1), QStringLiteral("UK123456100100"));
    Animal(3, "SE", D(2021, 1, 1), QStringLiteral("UK123456100101"));
    auto& days = xavora::g->g_dicDaysOnFarm;
    days = std::make_shared<vb::Dictionary>();
    for (long id : {2L, 3L}) days->SetItem(vb::Variant(std::int32_t(id)), vb::Variant(QStringLiteral("stale")));
    for (long id : {2L, 3L})
        ASSERT_TRUE(RecordAnimalMovement(id, D(2021, 4, 1), 0, 1, 0, QString(), QString(), QString(), false, 0, 0)) << id;
    const vb::Variant* cattle = days->Find(vb::Variant(std::int32_t(2)));
    EXPECT_TRUE(!cattle || !cattle->IsString()) << "the cattle animal's days were worked out again";
    const vb::Variant* sheep = days->Find(vb::Variant(std::int32_t(3)));
    ASSERT_TRUE(sheep);
    EXPECT_EQ(sheep->ToString(), QStringLiteral("stale"));
    days = std::shared_ptr<vb::Dictionary>();
}

TEST_F(AnimalMovements, TwentyFifthMovementOfADayIsWarnedAndStoredWithBracket)
{
    const vb::Date day = D(2021, 4, 1);
    for (int i = 0; i < 24; ++i) ASSERT_TRUE(MoveTo(i % 2 ? 1 : 2, day));
    EXPECT_EQ(Moves("MoveSubType", 1).last(), "X");
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(MoveTo(2, day));
    ASSERT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(dialogs.LastAsked().prompt,
              "Max No of Movements per day exceeded for UK123456100099. Please contact Ulvor for further details.\r\r"
              "Message from IAS Function");
    EXPECT_EQ(Moves("MoveSubType", 1).last(), "[");
    // A coded move past the limit is warned the same way.
    dialogs.Answer(forms::vbOK);
    ASSERT_TRUE(MoveTo(1, day, QStringLiteral("m")));
    EXPECT_EQ(Moves("MoveSubType", 1).last(), "[");
}

TEST_F(AnimalMovements, CodesGiveKindsAndSubtypes)
{
    struct Case { const char* code; const char* type; const char* sub; } cases[] = {
        {"a", "N", "A"}, {" s", "M", "Y"}, {"Y", "M", "Y"}, {"d", "M", "Z"}, {"Z", "M", "Z"}, {"+", "M", "+"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(RecordAnimalMovement(1, D(2021, 5, 1), 1, 4, 0, QString::fromLatin1(c.code), QStringLiteral("Desc"),
                                         QStringLiteral("DOC1"), true, 7, 0)) << c.code;
        EXPECT_EQ(Text("SELECT MoveType FROM Movements WHERE MoveID = (SELECT Max(MoveID) FROM Movements)"), c.type) << c.code;
        EXPECT_EQ(Text("SELECT MoveSubType FROM Movements WHERE MoveID = (SELECT Max(MoveID) FROM Movements)"), c.sub) << c.code;
    }
    EXPECT_EQ(Long("SELECT MoveQty FROM Movements WHERE MoveID = (SELECT Max(MoveID) FROM Movements)"), 2);
    EXPECT_EQ(Long("SELECT MoveOperator FROM Movements WHERE MoveID = (SELECT Max(MoveID) FROM Movements)"), 7);
    EXPECT_EQ(Text("SELECT MoveDocNo FROM Movements WHERE MoveID = (SELECT Max(MoveID) FROM Movements)"), "DOC1");
}

// A movement worked out from the status reads only the animal's movements
// for the walk: it refuses what the whole walk refuses, with the same words
// (events standing before the first movement, or the only rows there are,
// included), and its day's letters follow the movements whatever events
// that day holds.
TEST_F(AnimalMovements, MovementWalkRefusesAsTheWholeWalk)
{
    const std::vector<Refused> cases = AnimalsThatNeverArrived(true);
    const long before = Long("SELECT Count(*) FROM Movements");
    for (const Refused& c : cases) {
        for (const char* code : {"", "S"}) {
            try {
                RecordAnimalMovement(c.id, D(2021, 1, 1), 1, 2, 0, QString::fromLatin1(code), QString(), QString(),
                                     false, 0, 0);
                ADD_FAILURE() << c.id << code;
            } catch (const vb::Error& e) {
                ExpectRefusedAs(e, c);
            }
        }
    }
    EXPECT_EQ(Long("SELECT Count(*) FROM Movements"), before);

    // Cow 1 (bought on 10 March) with events before her purchase and on the
    // day she moves: the move is taken, lettered after the day's movements.
    Use(1, "S", "P", D(2021, 1, 5));
    Use(1, "U", "", D(2021, 4, 1), 2, 100);
    Use(1, "U", "", D(2021, 4, 1), 2, 100);
    ASSERT_TRUE(MoveTo(2, D(2021, 4, 1)));
    ASSERT_TRUE(MoveTo(1, D(2021, 4, 1)));
    EXPECT_EQ(Moves("MoveSubType", 1), QStringList({"A", "A", "B"}));
    // A reference animal needs no movement to be moved.
    Animal(10, "BD", D(2020, 1, 1), {}, QStringLiteral("R"));
    Use(10, "U", "", D(2020, 2, 1), 2, 100);
    EXPECT_TRUE(RecordAnimalMovement(10, D(2021, 1, 1), 1, 2, 0, QString(), QString(), QString(), false, 0, 0));
}

TEST_F(AnimalMovements, SaleToAnUnknownBusinessWritesNothing)
{
    const long before = Long("SELECT Count(*) FROM Movements");
    for (const char* code : {"S", ""}) {
        try {
            RecordAnimalMovement(1, D(2021, 5, 1), 1, 77, 0, QString::fromLatin1(code), QString(), QString(), false, 0, 0);
            ADD_FAILURE() << code;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 3021);
        }
    }
    EXPECT_EQ(Long("SELECT Count(*) FROM Movements"), before);
}

TEST_F(AnimalMovements, ABatchAsksAgainForABusinessNotFound)
{
    // A trade batch remembers the businesses it found, not those it missed:
    // one put on file meanwhile is found.
    const Temp_Shared_Stuff::TradeBatch batch;
    try {
        RecordAnimalMovement(1, D(2021, 5, 1), 1, 77, 0, QStringLiteral("S"), QString(), QString(), false, 0, 0);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 3021);
    }
    Run("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (77, 'B', 'Buyer')");
    EXPECT_TRUE(RecordAnimalMovement(1, D(2021, 5, 1), 1, 77, 0, QStringLiteral("S"), QString(), QString(), false, 0, 0));
    EXPECT_EQ(Long("SELECT Count(*) FROM Movements WHERE MoveLSID = 1 AND MoveDestination = 77"), 1);
}

TEST_F(AnimalMovements, RegistrationSetsFollowWhereTheMoveGoes)
{
    // The purchase (outside to the main address) took its first set only.
    auto regOf = [&](long moveID) {
        return Text(QStringLiteral("SELECT MoveRegTID & '|' & MoveRegStatus & '|' & MoveRegTID2 & '|' & MoveRegStatus2 "
                                   "FROM Movements WHERE MoveID = %1").arg(moveID));
    };
    auto record = [&](long dest, const QString& code, vb::Date day) {
        EXPECT_TRUE(RecordAnimalMovement(1, day, 1, dest, 0, code, QString(), QString(), false, 0, 6, 0, QString(),
                                         QString(), QString(), 3, QStringLiteral("T1")));
        return Long("SELECT Max(MoveID) FROM Movements");
    };
    const long own = record(2, QString(), D(2021, 4, 1));      // main address to associated holding: both sets
    EXPECT_EQ(regOf(own), "T1|6|T1|6");
    const long back = record(1, QString(), D(2021, 4, 2));
    EXPECT_EQ(regOf(back), "T1|6|T1|6");
    Invoice(11, "S", 4);
    const long sale = record(4, QStringLiteral("S"), D(2021, 4, 3));  // a sale from the main address: second set only
    EXPECT_EQ(regOf(sale), "|0|T1|6");
    // A move from outside on to the main address: first set only.
    Animal(2, "BD", D(2019, 1, 1));
    Move(2, "M", "A", D(2021, 1, 1), 3, 10);
    ASSERT_TRUE(RecordAnimalMovement(2, D(2021, 4, 1), 1, 1, 0, QString(), QString(), QString(), false, 0, 6, 0,
                                     QString(), QString(), QString(), 3, QStringLiteral("T2")));
    EXPECT_EQ(regOf(Long("SELECT Max(MoveID) FROM Movements")), "T2|6||0");
    // Both sets given apart.
    ASSERT_TRUE(RecordAnimalMovement(2, D(2021, 4, 5), 1, 2, 0, QString(), QString(), QString(), false, 0, 5, 0,
                                     QString(), QString(), QString(), 1, QStringLiteral("TA"), 7, 2,
                                     QStringLiteral("TB"), true));
    EXPECT_EQ(regOf(Long("SELECT Max(MoveID) FROM Movements")), "TA|5|TB|7");
}

TEST_F(AnimalMovements, ClaimEvents)
{
    EXPECT_TRUE(IndividualAnimalStatusModule::CreateBSPSClaim(1, QStringLiteral(" suckler"), D(2021, 5, 1), 3));
    EXPECT_EQ(Text("SELECT UseType & UseSubType & UseNAID & UseStatus FROM Usage WHERE UseLSID = 1"), "SS32");
    EXPECT_EQ(IndividualAnimalStatusModule::GetAnimalStatus(1, D(2021, 6, 1)).strClaimStatus, "S");
    try {
        IndividualAnimalStatusModule::CreateBSPSClaim(5, QStringLiteral("P"), D(2021, 5, 1), 3);
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 2003);
        EXPECT_EQ(e.Source(), "<3> CreateBSPSClaim|Animal not found - 5");
    }
}

// The claim events a ClaimBatch writes are those written one by one, every
// field alike; outside a transaction the batch does nothing, and inside one
// the caller's rollback undoes its rows.
TEST_F(AnimalMovements, ClaimEventsThroughTheBatch)
{
    using IndividualAnimalStatusModule::ClaimBatch;
    using IndividualAnimalStatusModule::CreateBSPSClaim;
    Animal(2, "SD", D(2020, 2, 1), QStringLiteral("UK123456100100"));
    jet::Database& db = *xavora::g_dbDataSet;
    auto rows = [&db] { return TableRows(db, QStringLiteral("SELECT * FROM Usage ORDER BY UseID")); };
    auto write = [&] {
        EXPECT_TRUE(CreateBSPSClaim(1, QStringLiteral(" suckler"), D(2021, 5, 1), 3));
        EXPECT_TRUE(CreateBSPSClaim(2, QStringLiteral("p"), vb::Date(), 0));
        // A claim after the animal's arrival, and one of another animal after it.
        EXPECT_TRUE(RecordAnimalMovement(2, D(2021, 5, 2), 0, 1, 0, QString(), QString(), QString(), false, 0, 0));
        EXPECT_TRUE(CreateBSPSClaim(2, QStringLiteral("P"), D(2021, 5, 2), 0));
        EXPECT_TRUE(RecordAnimalMovement(2, D(2021, 5, 3), 0, 1, 0, QString(), QString(), QString(), false, 0, 0));
        EXPECT_TRUE(CreateBSPSClaim(1, QStringLiteral("P"), D(2021, 5, 3), 0));
        EXPECT_TRUE(CreateBSPSClaim(2, QStringLiteral("S"), D(2021, 5, 3), 0));
        try {
            CreateBSPSClaim(5, QStringLiteral("P"), D(2021, 5, 1), 3);
            ADD_FAILURE();
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 2003);
            EXPECT_EQ(e.Source(), "<3> CreateBSPSClaim|Animal not found - 5");
        }
    };
    ExpectTheRowsOfOneByOne<ClaimBatch>(db, rows, write, 5);
}

// Movements written through the batch's prepared insert are the rows a
// recordset of new rows writes, field for field and number for number: with
// and without an invoice, a time of day, the registration and transport
// details, a double head count, an appearance; a batch animal's movement and
// a refused one as before.
TEST_F(AnimalMovements, MovementsThroughTheBatch)
{
    using IndividualAnimalStatusModule::NewMovementBatch;
    Animal(2, "BF", D(2021, 4, 1), QStringLiteral("UK123456100100"));
    jet::Database& db = *xavora::g_dbDataSet;
    auto rows = [&db] { return TableRows(db, QStringLiteral("SELECT * FROM Movements ORDER BY MoveID")); };
    auto write = [&] {
        EXPECT_TRUE(MoveTo(2, D(2021, 4, 1)));
        EXPECT_TRUE(RecordAnimalMovement(1, D(2021, 4, 1), 1, 1, 10, QString(), QStringLiteral("Back home"),
                                         QStringLiteral("DOC7"), true, 7, 3, 0, QStringLiteral("MARK"),
                                         QStringLiteral("Haulier"), QStringLiteral("14:30"), 0, QString(), 0, 0,
                                         QString(), false, QStringLiteral("AB12 CDE"), 2.5f, true));
        EXPECT_TRUE(RecordAnimalMovement(2, D(2021, 4, 1), 0, 1, 0, QStringLiteral("A"), QString(), QString(), false,
                                         0, 0));
        try {
            RecordAnimalMovement(99, D(2021, 4, 1), 0, 1, 0, QString(), QString(), QString(), false, 0, 0);
            ADD_FAILURE();
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 2003);
        }
    };
    ExpectTheRowsOfOneByOne<NewMovementBatch>(db, rows, write, 3);
}

// The import writes its animals' movements through the batch with their
// chains waiting: a cattle beast's departure after a movement of the batch,
// and a purchase the caller announces, are written with the chain fields
// their rebuild is expected to give, and the rows end as one by one whether
// that guess holds or not: a sale after a purchase onto the farm, a death
// after a move off it announced as her last movement, a calf born at home,
// the sale of a cow whose arrival came before the batch, a bought-in animal
// of another kind.
TEST_F(AnimalMovements, DeparturesThroughTheBatchWithTheirChainsWaiting)
{
    using IndividualAnimalStatusModule::ExpectedArrival;
    using IndividualAnimalStatusModule::NewMovementBatch;
    Animal(3, "BD", D(2020, 2, 1), QStringLiteral("UK123456100103"));
    Animal(4, "BD", D(2020, 3, 1), QStringLiteral("UK123456100104"));
    Animal(5, "SE", D(2020, 4, 1), QStringLiteral("UK123456100105"));
    Animal(6, "BD", D(2021, 4, 5), QStringLiteral("UK123456100106"));
    Invoice(11, "P", 3);
    Invoice(12, "P", 3);
    Invoice(13, "P", 3);
    Invoice(14, "P", 1);
    jet::Database& db = *xavora::g_dbDataSet;
    auto rows = [&db] { return TableRows(db, QStringLiteral("SELECT * FROM Movements ORDER BY MoveID")); };
    auto write = [&] {
        {
            const ExpectedArrival bought(3, true);
            EXPECT_TRUE(RecordAnimalMovement(3, D(2021, 4, 1), 0, 1, 11, QString(), QString(), QString(), false, 0, 0));
        }
        EXPECT_TRUE(RecordAnimalMovement(3, D(2021, 6, 1), 1, 3, 0, QStringLiteral("S"), QString(), QString(), false, 0, 0));
        {
            const ExpectedArrival bought(3, false);
            EXPECT_TRUE(RecordAnimalMovement(4, D(2021, 4, 2), 0, 2, 12, QString(), QString(), QString(), false, 0, 0));
        }
        EXPECT_TRUE(RecordAnimalMovement(4, D(2021, 5, 2), 2, 3, 0, QString(), QString(), QString(), false, 0, 0));
        EXPECT_TRUE(RecordAnimalMovement(4, D(2021, 7, 2), 3, 4, 0, QStringLiteral("D"), QString(), QString(), false, 0, 0));
        EXPECT_TRUE(RecordAnimalMovement(1, D(2021, 8, 1), 1, 4, 0, QStringLiteral("S"), QString(), QString(), false, 0, 0));
        {
            const ExpectedArrival bought(3, false);
            EXPECT_TRUE(RecordAnimalMovement(5, D(2021, 4, 3), 0, 1, 13, QString(), QString(), QString(), false, 0, 0));
        }
        EXPECT_TRUE(RecordAnimalMovement(5, D(2021, 6, 3), 1, 3, 0, QStringLiteral("S"), QString(), QString(), false, 0, 0));
        const ExpectedArrival born(1, false);
        EXPECT_TRUE(RecordAnimalMovement(6, D(2021, 4, 5), 0, 1, 14, QString(), QString(), QString(), false, 0, 0));
    };
    ExpectTheRowsOfOneByOne<ImportBatches>(db, rows, write, 9);
    EXPECT_EQ(Moves("MoveIDType", 3), QStringList({"PE", "YI"}));
    EXPECT_EQ(Moves("MoveLastType", 4), QStringList({"P", "", "SM"}));
    EXPECT_EQ(Moves("MoveIDType", 6), QStringList({"B"}));
    EXPECT_EQ(Moves("MoveLastType", 6), QStringList({"PM"}));
}

// The chains of the batch's own animals, queued, end as each animal's own
// rebuild leaves them, whether their rows were written as that rebuild
// leaves them (then checked on what the queue holds) or not: a table of
// movement and group-move shapes, each written right and spoilt one way.
// An animal whose every row was written right is not read again; one whose
// movement was written another way since is rebuilt.
struct ChainShape {
    const char* what;
    bool leaves;          // the purchase announces a later departure
    int saleDays;         // days after the purchase of her sale (0: none; -1: her death on that day)
    bool bornHere;        // bought from the farm's own holding on her birth day
    // Her group moves: days after the purchase, leave days after it (-1 open), primary.
    std::vector<std::array<int, 3>> stays;
    int group;            // her current group as written
};

TEST_F(AnimalMovements, QueuedChainsOfTheBatchsOwnAnimalsEndAsTheirRebuilds)
{
    using IndividualAnimalStatusModule::ExpectedArrival;
    const std::vector<ChainShape> shapes = {
        {"bought, sold, her stay closed on the sale", true, 60, false, {{0, 60, 1}}, 5},
        {"bought, still here", false, 0, false, {{0, -1, 1}}, 5},
        {"bought, died", true, -30, false, {{0, 30, 1}}, 5},
        {"born here", false, 0, true, {{0, -1, 1}}, 5},
        {"two stays", false, 0, false, {{0, 29, 1}, {30, -1, 0}}, 6},
        {"no group move", false, 0, false, {}, 0},
        {"sold, her stay left open", true, 60, false, {{0, -1, 1}}, 5},
        {"stay not primary", false, 0, false, {{0, -1, 0}}, 5},
        {"current group not her stay's", false, 0, false, {{0, -1, 1}}, 0},
        {"sold though announced as staying", false, 60, false, {{0, 60, 1}}, 5},
        {"sold on her purchase day", true, -1000, false, {{0, 0, 1}}, 5},
        {"a stay after her sale", true, 60, false, {{0, 60, 1}, {70, -1, 0}}, 6},
        {"first stay before her purchase", false, 0, false, {{-5, -1, 1}}, 5},
    };
    jet::Database& db = *xavora::g_dbDataSet;
    long added = 0;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const long id = 20 + static_cast<long>(i);
        Animal(id, "BD", shapes[i].bornHere ? D(2021, 4, 1) : D(2020, 1, 1));
        Invoice(100 + id, "P", shapes[i].bornHere ? 1 : 3);
        if (shapes[i].saleDays != 0) Invoice(200 + id, "S", 4);
        added += 1 + (shapes[i].saleDays != 0 ? 1 : 0) + static_cast<long>(shapes[i].stays.size());
    }
    auto rows = [&] {
        QStringList out;
        for (const char* sql : {"SELECT * FROM Movements ORDER BY MoveID", "SELECT * FROM GroupMove ORDER BY GPMID",
                                "SELECT LSIDNo, LSGroup FROM Livestock ORDER BY LSIDNo"})
            out += TableRows(db, QString::fromLatin1(sql));
        return out;
    };
    // The first `count` shapes.
    auto writeSome = [&](std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            const ChainShape& c = shapes[i];
            const long id = 20 + static_cast<long>(i);
            const vb::Date bought = D(2021, 4, 1);
            Run(QStringLiteral("UPDATE Livestock SET LSGroup = %1 WHERE LSIDNo = %2").arg(c.group).arg(id));
            for (std::size_t k = 0; k < c.stays.size(); ++k) {
                const auto& stay = c.stays[k];
                Run(QStringLiteral("INSERT INTO GroupMove (GPMLSID, GPMDate, GPMLDate, GPMPrimary, GPMSysDel, GPMGroup) "
                                   "VALUES (%1, %2, %3, %4, False, %5)")
                        .arg(id)
                        .arg(Lit(bought + stay[0]), stay[1] < 0 ? Lit(D(1961, 1, 1)) : Lit(bought + stay[1]),
                             stay[2] ? QStringLiteral("True") : QStringLiteral("False"))
                        .arg(k == 0 ? 5 : 6));
            }
            {
                const ExpectedArrival arrival(c.bornHere ? 1 : 3, c.leaves);
                EXPECT_TRUE(RecordAnimalMovement(id, bought, 0, 1, 100 + id, QString(), QString(), QString(), false, 0, 0))
                    << c.what;
            }
            if (c.saleDays != 0) {
                const bool sameDay = c.saleDays == -1000, death = c.saleDays < 0 && !sameDay;
                EXPECT_TRUE(RecordAnimalMovement(id, bought + (sameDay ? 0 : std::abs(c.saleDays)), 1, 4, 200 + id,
                                                 death ? QStringLiteral("D") : QStringLiteral("S"), QString(), QString(),
                                                 false, 0, 0))
                    << c.what;
            }
        }
    };
    ExpectTheRowsOfOneByOne<ImportBatches>(db, rows, [&] { writeSome(shapes.size()); }, static_cast<int>(added));

    // Written right, the queue's animals' movements are not read again.
    Run("DELETE FROM Movements WHERE MoveLSID >= 20");
    Run("DELETE FROM GroupMove WHERE GPMLSID >= 20");
    const std::size_t rightOnes = 6;
    db.BeginTrans();
    const auto statements = xavtest::StatementsRunBy(db, [&] {
        ImportBatches batches;
        writeSome(rightOnes);
    });
    db.Rollback();
    int rebuildReads = 0;
    for (const xavtest::PlannedStatement& st : statements)
        if (st.sql.startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive) && st.sql.contains(QStringLiteral("MoveLastType")))
            ++rebuildReads;
    EXPECT_EQ(rebuildReads, 0);

    // A movement written another way in between: her chain is rebuilt.
    db.BeginTrans();
    {
        ImportBatches batches;
        writeSome(rightOnes);
        Run("UPDATE Movements SET MoveIDType = '--', MoveLastType = 'X' WHERE MoveLSID = 20");
    }
    EXPECT_EQ(Moves("MoveIDType", 20), QStringList({"PE", "YI"}));
    EXPECT_EQ(Moves("MoveLastType", 20), QStringList({"P", "SM"}));
    db.Rollback();
}

// Through the import's batches an animal whose movements the batch wrote
// from her first is walked from what the batch holds, not read again: her
// refusals, the day's letters and the rows written are those of a walk that
// reads them.  A cow bought and moved twice on one day and once later (with
// a time of day), then sold; one arriving on a sale's invoice and one with
// no invoice, both refused at their next movement; a reference animal,
// never refused; one bought in twice with a sale between; one whose sale is
// dated before her purchase (refused after it); one with a movement before
// the batch.
TEST_F(AnimalMovements, WalksOfTheBatchsOwnAnimalsAreTheWalksOfTheirRows)
{
    using IndividualAnimalStatusModule::ExpectedArrival;
    Animal(3, "BD", D(2020, 2, 1), QStringLiteral("UK123456100103"));
    Animal(4, "BD", D(2020, 3, 1), QStringLiteral("UK123456100104"));
    Animal(5, "BD", D(2020, 4, 1), QStringLiteral("UK123456100105"));
    Animal(6, "BD", D(2020, 5, 1), QStringLiteral("UK123456100106"), QStringLiteral("R"));
    Animal(7, "BD", D(2020, 6, 1), QStringLiteral("UK123456100107"));
    Animal(8, "BD", D(2020, 7, 1), QStringLiteral("UK123456100108"));
    Invoice(21, "P", 3);
    Invoice(22, "S", 3);
    Invoice(23, "R", 3);
    Invoice(24, "P", 3);
    Invoice(25, "P", 3);
    jet::Database& db = *xavora::g_dbDataSet;
    auto rows = [&db] { return TableRows(db, QStringLiteral("SELECT * FROM Movements ORDER BY MoveID")); };
    auto buy = [](long lsid, vb::Date day, long inv) {
        const ExpectedArrival bought(3, true);
        return RecordAnimalMovement(lsid, day, 0, 1, inv, QString(), QString(), QString(), false, 0, 0);
    };
    auto move = [](long lsid, vb::Date day, long dest, const QString& code = {}, const QString& time = {}) {
        return RecordAnimalMovement(lsid, day, 1, dest, 0, code, QString(), QString(), false, 0, 0, 0, QString(),
                                    QString(), time);
    };
    auto refused = [&](long lsid, vb::Date day, const char* words) {
        try {
            move(lsid, day, 2);
            ADD_FAILURE() << "animal " << lsid << " was moved";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 2003) << lsid;
            EXPECT_EQ(e.Description(), QString::fromLatin1(words)) << lsid;
        }
    };
    auto write = [&] {
        EXPECT_TRUE(buy(3, D(2021, 4, 1), 21));
        EXPECT_TRUE(move(3, D(2021, 4, 1), 2));
        EXPECT_TRUE(move(3, D(2021, 4, 1), 1));
        EXPECT_TRUE(move(3, D(2021, 4, 1), 2, QString(), QStringLiteral("16:00")));
        EXPECT_TRUE(move(3, D(2021, 5, 1), 1));
        EXPECT_TRUE(move(3, D(2021, 6, 1), 4, QStringLiteral("S")));
        EXPECT_TRUE(buy(4, D(2021, 4, 2), 22));
        refused(4, D(2021, 5, 2), "Animal Never Came On-Farm: #4");
        EXPECT_TRUE(buy(5, D(2021, 4, 3), 0));
        refused(5, D(2021, 5, 3), "Animal Never Came On-Farm: #5");
        EXPECT_TRUE(buy(6, D(2021, 4, 4), 0));
        EXPECT_TRUE(move(6, D(2021, 5, 4), 2));
        EXPECT_TRUE(buy(7, D(2021, 4, 5), 23));
        EXPECT_TRUE(move(7, D(2021, 5, 5), 4, QStringLiteral("S")));
        EXPECT_TRUE(buy(7, D(2021, 6, 5), 24));
        EXPECT_TRUE(move(7, D(2021, 7, 5), 4, QStringLiteral("D")));
        EXPECT_TRUE(buy(8, D(2021, 4, 6), 25));
        EXPECT_TRUE(move(8, D(2021, 3, 6), 4, QStringLiteral("S")));
        refused(8, D(2021, 5, 6), "Animal Never Came On-Farm: #8");
        EXPECT_TRUE(move(1, D(2021, 4, 7), 2));
        EXPECT_TRUE(move(1, D(2021, 4, 7), 1));
    };
    ExpectTheRowsOfOneByOne<ImportBatches>(db, rows, write, 18);
    EXPECT_EQ(Moves("MoveSubType", 3), QStringList({"A", "B", "C", "D", "A", "Y"}));
    EXPECT_EQ(Moves("MoveSubType", 1), QStringList({"A", "A", "B"}));
}

// Where the registration fields default to the values of a set not taken
// (as in a data set made from the blank), the import's batch writes them
// with each movement's insert, worked out by the rules from what the batch
// holds, and the rows end as the registration's own updates leave them: a
// purchase onto the main address, a move between the farm's holdings, a
// sale, a move to an outside business written after a later move and then
// a sale from there (the chain the batch guessed for the sale is wrong, and
// the rebuild's chain decides), a death, a business marked N.  A business
// changed before the batch stores what waits, or before a walk reads the
// fields, has the movements chosen again.
TEST_F(AnimalMovements, RegistrationFieldsWithTheInsertAreTheUpdatesOwn)
{
    using IndividualAnimalStatusModule::ExpectedArrival;
    jet::Database& db = *xavora::g_dbDataSet;
    for (const char* field : {"MoveRegTID", "MoveRegTID2"}) {
        jet::ColumnDef def = *db.FieldSchema(QStringLiteral("Movements"), QString::fromLatin1(field));
        def.defaultValue = QStringLiteral("\"\"");
        db.AlterColumn(QStringLiteral("Movements"), def.name, def);
    }
    Run("UPDATE Movements SET MoveRegTID = '', MoveRegTID2 = ''");
    Run("INSERT INTO Customers VALUES (5, 'HN', '77/777/7777', 'Hired N')");
    Animal(3, "BD", D(2020, 2, 1), QStringLiteral("UK123456100103"));
    Animal(4, "BD", D(2020, 3, 1), QStringLiteral("UK123456100104"));
    Animal(5, "BD", D(2020, 4, 1), QStringLiteral("UK123456100105"));
    Invoice(11, "P", 3);
    Invoice(12, "P", 3);
    Invoice(13, "P", 3);
    auto rows = [&db] { return TableRows(db, QStringLiteral("SELECT * FROM Movements ORDER BY MoveID")); };
    auto buy = [](long lsid, vb::Date day, long dest, long inv, bool leaves) {
        const ExpectedArrival bought(3, leaves);
        return RecordAnimalMovement(lsid, day, 0, dest, inv, QString(), QString(), QString(), false, 0, 6, 0, QString(),
                                    QString(), QString(), 3, QStringLiteral("T1"));
    };
    auto move = [](long lsid, vb::Date day, long dest, const QString& code = {}) {
        return RecordAnimalMovement(lsid, day, 1, dest, 0, code, QString(), QString(), false, 0, 7, 0, QString(),
                                    QString(), QString(), 4, QStringLiteral("T2"));
    };
    auto write = [&] {
        EXPECT_TRUE(buy(3, D(2021, 4, 1), 1, 11, true));
        EXPECT_TRUE(move(3, D(2021, 4, 20), 2));
        EXPECT_TRUE(move(3, D(2021, 6, 1), 4, QStringLiteral("S")));
        EXPECT_TRUE(buy(4, D(2021, 4, 2), 2, 12, true));
        EXPECT_TRUE(move(4, D(2021, 5, 2), 3));
        EXPECT_TRUE(move(4, D(2021, 4, 20), 1));
        EXPECT_TRUE(move(4, D(2021, 6, 2), 4, QStringLiteral("S")));
        EXPECT_TRUE(buy(5, D(2021, 4, 3), 5, 13, true));
        EXPECT_TRUE(move(5, D(2021, 6, 3), 4, QStringLiteral("D")));
    };
    ExpectTheRowsOfOneByOne<ImportBatches>(db, rows, write, 9);
    auto regs = [&](long lsid) {
        QStringList out;
        jet::RecordsetPtr rs = db.OpenRecordset(
            QStringLiteral("SELECT MoveRegRow & '|' & MoveRegTID & '|' & MoveRegStatus & '|' & MoveRegRow2 & '|' & "
                           "MoveRegTID2 & '|' & MoveRegStatus2 FROM Movements WHERE MoveLSID = %1 ORDER BY MoveID")
                .arg(lsid),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields(0L).Value());
        rs->Close();
        return out;
    };
    EXPECT_EQ(regs(3), QStringList({"3|T1|6|0||0", "4|T2|7|4|T2|7", "0||0|4|T2|7"}));
    EXPECT_EQ(regs(4).last(), "0||0|0||0");   // sold from the neighbour's
    EXPECT_EQ(regs(5), QStringList({"0||0|0||0", "0||0|0||0"}));

    // The market marked N once its sale is written: no off report.
    Animal(6, "BD", D(2020, 5, 1), QStringLiteral("UK123456100106"));
    Invoice(14, "P", 3);
    // (The tables the passport look-up reads.)
    Run("CREATE TABLE Breed (BrdCode TEXT(4), BrdLiveType TEXT(1), BrdEngEqu TEXT(4))");
    Run("CREATE TABLE MoveRegTransactions (MRTTID TEXT(15), MRTRID TEXT(15))");
    db.BeginTrans();
    {
        const ImportBatches batches;
        EXPECT_TRUE(buy(6, D(2021, 4, 4), 1, 14, true));
        EXPECT_TRUE(move(6, D(2021, 6, 4), 4, QStringLiteral("S")));
        Run("UPDATE Customers SET NARecType = 'SN' WHERE NAID = 4");
        // A walk that reads the fields has them set right first.
        IndividualAnimalStatusModule::GetAnimalStatus(6, D(2021, 7, 1), true);
        EXPECT_EQ(regs(6).last(), "0||0|0||0");
    }
    EXPECT_EQ(regs(6), QStringList({"3|T1|6|0||0", "0||0|0||0"}));
    db.Rollback();
}

// A purchase that hands over the animal's row and its invoice's kind as it
// wrote them has the movement read neither: the rows are those the reads
// give.  What is handed over for another animal or another invoice line is
// not taken.
TEST_F(AnimalMovements, APurchaseHandsOverWhatItWrote)
{
    using IndividualAnimalStatusModule::ArrivalAsWritten;
    using IndividualAnimalStatusModule::ExpectedArrival;
    Animal(3, "BD", D(2020, 2, 1), QStringLiteral("UK123456100103"));
    Animal(4, "BF", D(2021, 4, 2), QStringLiteral("UK123456100104"));
    Invoice(11, "P", 3);
    Invoice(12, "S", 3);
    jet::Database& db = *xavora::g_dbDataSet;
    auto rows = [&db] { return TableRows(db, QStringLiteral("SELECT * FROM Movements ORDER BY MoveID")); };
    auto write = [&] {
        {
            const ExpectedArrival bought(3, true);
            const ArrivalAsWritten written(3, QStringLiteral("BD"), QStringLiteral("UK123456100103"), QString(),
                                           vb::Variant(D(2020, 2, 1)), 11, true);
            EXPECT_TRUE(RecordAnimalMovement(3, D(2021, 4, 1), 0, 1, 11, QString(), QString(), QString(), false, 0, 0));
        }
        EXPECT_TRUE(RecordAnimalMovement(3, D(2021, 6, 1), 1, 4, 0, QStringLiteral("S"), QString(), QString(), false, 0, 0));
        {
            // Handed over for another line: her row and line are read (a sale's line: she never came).
            const ExpectedArrival bought(3, false);
            const ArrivalAsWritten other(4, QStringLiteral("BX"), QString(), QString(), vb::Variant(), 11, true);
            EXPECT_TRUE(RecordAnimalMovement(4, D(2021, 4, 2), 0, 1, 12, QString(), QString(), QString(), false, 0, 0));
        }
        try {
            RecordAnimalMovement(4, D(2021, 6, 2), 1, 4, 0, QStringLiteral("S"), QString(), QString(), false, 0, 0);
            ADD_FAILURE() << "animal 4 was sold";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Description(), "Animal Never Came On-Farm: #4");
        }
    };
    ExpectTheRowsOfOneByOne<ImportBatches>(db, rows, write, 3);
    EXPECT_EQ(Text("SELECT MoveLSIDType FROM Movements WHERE MoveLSID = 4"), "BF");
}

TEST_F(AnimalMovements, SexCodeRules)
{
    using IndividualAnimalStatusModule::AskCalvedDate;
    using IndividualAnimalStatusModule::IsYoungOrMaleSex;
    const vb::Date on = D(2021, 6, 1);
    EXPECT_TRUE(AskCalvedDate(QStringLiteral("C"), on, on));
    EXPECT_FALSE(AskCalvedDate(QStringLiteral("H"), D(2000, 1, 1), on));
    EXPECT_FALSE(AskCalvedDate(QStringLiteral("F"), D(2019, 4, 1), on));  // exactly 26 months
    EXPECT_TRUE(AskCalvedDate(QStringLiteral("F"), D(2019, 3, 31), on));
    struct Case { const char* sex; const char* type; bool young; } cases[] = {
        {"H", "BD", true}, {"S", "BB", true}, {"C", "BD", false}, {"L", "SE", true}, {"U", "SG", true},
        {"E", "SE", false}, {"H", "GT", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsYoungOrMaleSex(QString::fromLatin1(c.sex), QString::fromLatin1(c.type)), c.young) << c.sex << c.type;
}

} // namespace

namespace {

class MovementLookups : public xavtest::MovementDataSetTest {};

TEST_F(MovementLookups, StandstillArrivalCattleFirstThenLaterBatch)
{
    const vb::Date today = D(2021, 6, 20);
    Run("CREATE TABLE Breed (BrdCode TEXT(5), BrdLiveType TEXT(1), BrdDesc TEXT(30))");   // the flock lines name the breed
    Animal(1, "BD", D(2019, 1, 1));
    Animal(2, "SE", D(2019, 1, 1), QStringLiteral("UK0123450001"), QString(), QStringLiteral("E"));
    const long cattle = Move(1, "M", "A", D(2021, 6, 10), 1, 0, "PE");
    Move(2, "M", "A", D(2021, 6, 10), 1, 0, "PE");  // a sheep recorded after it on the same day
    Move(1, "M", "A", D(2021, 5, 1), 1, 0, "PE");    // too early
    vb::Date when;
    QString type;
    EXPECT_EQ(Animal_Functions::GetLastStandstillMovement(today, when, QStringLiteral("B,S"), type), cattle);
    EXPECT_EQ(when, D(2021, 6, 10));
    EXPECT_EQ(type, "BD");
    // A batch bought two days later wins over both.
    Run("INSERT INTO Livestock (LSIDNo, LSIDType, LSEarTag, LSDOB, LSDeleteInd) VALUES (50, 'SG', 'FLOCK', #01/01/2020#, '')");
    Invoice(60, "P", 3);
    Run("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveDestination, MoveInvID, MoveQty) "
        "VALUES ('SG', 50, 'M', 'A', #06/12/2021#, 1, 60, 20)");
    const long batch = Long("SELECT Max(MoveID) FROM Movements");
    EXPECT_EQ(Animal_Functions::GetLastStandstillMovement(today, when, QStringLiteral("B,S"), type), batch);
    EXPECT_EQ(type, "SG");
    EXPECT_EQ(Animal_Functions::GetLastStandstillMovement(D(2022, 1, 1), when, QStringLiteral("B,S"), type), 0);
}

TEST_F(MovementLookups, BirthParentsAndInvoiceLookups)
{
    Animal(1, "BD", D(2019, 1, 1), QStringLiteral("UK123456300011"));
    Animal(2, "BD", D(2021, 3, 1));
    Run("UPDATE Livestock SET LSDamID = 1, LSSireID = 77 WHERE LSIDNo = 2");
    const long born = Move(2, "M", "A", D(2021, 3, 1), 1, 0, "B");
    Run(QStringLiteral("UPDATE Movements SET MoveRegStatus = 6 WHERE MoveID = %1").arg(born));
    EXPECT_EQ(Animal_Functions::GetBirthMovementID(2), born);
    EXPECT_EQ(Animal_Functions::GetBirthMovementID(1), 0);
    EXPECT_EQ(Temp_Shared_Stuff::GetBirthMoveRegStatus(2), 6);
    jet::RecordsetPtr rs;
    Temp_Shared_Stuff::OpenAnimalWithParentsRS(rs, 2);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::NzStr((*rs)(QStringLiteral("LSDamEarTag"))), "UK123456300011");
    EXPECT_EQ(vb::NzStr((*rs)(QStringLiteral("LSSireEarTag"))), "");
    rs->Close();

    Invoice(30, "S", 4);
    const long sold = Move(2, "M", "Y", D(2021, 5, 1), 4, 30, "YI");
    vb::Date when;
    std::int32_t dest = 0;
    EXPECT_TRUE(Temp_Shared_Stuff::GetAniDestByInvoice(30, dest, when));
    EXPECT_EQ(dest, 4);
    EXPECT_EQ(when, D(2021, 5, 1));
    EXPECT_TRUE(Temp_Shared_Stuff::GetAniMoveDateByInvoice(30, 2, when));
    try {
        Temp_Shared_Stuff::GetAniDestByInvoice(31, dest, when);
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 23423);
        EXPECT_EQ(e.Description(), "No or Multiple movements Off Farm Returned");
    }
    jet::RecordsetPtr rsOff = Temp_Shared_Stuff::OpenDepartureMovementsRS(QStringLiteral("30, 31"), false);
    EXPECT_EQ(Animal_Functions::JoinRecordIDs(rsOff, false), QString::number(sold));
    rsOff->Close();
    EXPECT_THROW(Temp_Shared_Stuff::OpenDepartureMovementsRS(QStringLiteral("30) OR (1=1"), false), vb::Error);

    // A live weight on the sale day.
    Use(2, "U", "L", D(2021, 5, 1), 2, 512);
    Use(2, "U", "L", D(2021, 4, 1), 2, 480);
    jet::RecordsetPtr rsW = Temp_Shared_Stuff::OpenSaleWeightsRS(QStringLiteral("30"), QStringLiteral("2"), false);
    ASSERT_FALSE(rsW->EOF_());
    EXPECT_EQ(vb::NzLng((*rsW)(QStringLiteral("UseQtyPerDay"))), 512);
    rsW->MoveNext();
    EXPECT_TRUE(rsW->EOF_());
    rsW->Close();

    // Passport claim events go, other claims stay.
    IndividualAnimalStatusModule::CreateBSPSClaim(2, QStringLiteral("P"), D(2021, 3, 5), 0);
    IndividualAnimalStatusModule::CreateBSPSClaim(2, QStringLiteral("1"), D(2021, 3, 6), 0);
    Animal_Functions::DeletePassportClaimEvents(2);
    EXPECT_EQ(Column("SELECT UseSubType FROM Usage WHERE UseType = 'S'"), QStringList({"1"}));
    EXPECT_EQ(Temp_Shared_Stuff::MovementReportOrderBy(),
              "ORDER BY MovementDateSort, MoveTypeSort, MoveLSIDSort, MoveIDSort, MoveSubTypeSort, SourceDisplay, "
              "DestDisplay, SexDesc, BrdDesc");
}

} // namespace

namespace {

class MovementAmendment : public xavtest::MovementDataSetTest {
protected:
    jet::RecordsetPtr Load(long moveID)
    {
        jet::RecordsetPtr rs;
        Animal_Functions::LoadMovementRecord(rs, moveID, QString());
        return rs;
    }
    bool Amend(long moveID, const char* kind, vb::Date day, bool registered, long supplier = 0, long dest = 0)
    {
        bool out = true;
        jet::RecordsetPtr rs = Load(moveID);
        const bool done = Animal_Functions::AmendMovementRecord(1, QStringLiteral("Amend"), rs, QString::fromLatin1(kind),
                                                                supplier, dest, day, QStringLiteral("Amended"),
                                                                registered, QStringLiteral("DOC"), QString(), 5, false,
                                                                QString(), nullptr, false, out);
        rs->Close();
        EXPECT_FALSE(out);
        return done;
    }
};

TEST_F(MovementAmendment, PurchaseCannotBecomeASale)
{
    Animal(1, "BD", D(2019, 1, 1));
    Invoice(10, "P", 3);
    ASSERT_TRUE(RecordAnimalMovement(1, D(2021, 3, 10), 0, 1, 10, QString(), QString(), QString(), false, 0, 0));
    const long bought = Long("SELECT Max(MoveID) FROM Movements");
    try {
        Amend(bought, "Y", D(2021, 3, 11), true);
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 50663);
        EXPECT_EQ(e.Description(), "Cannot amend to requested type!");
    }
    // Into another purchase: a new supplier and date, the movement numbered anew.
    ASSERT_TRUE(Amend(bought, "P", D(2021, 3, 12), true, 4));
    EXPECT_EQ(Long("SELECT InvSorDestID FROM Invoice WHERE InvID = 10"), 4);
    EXPECT_EQ(Moves("MoveID", 1), QStringList({QString::number(bought + 1)}));
    EXPECT_EQ(Num("SELECT MoveDate FROM Movements"), D(2021, 3, 12).serial);
    EXPECT_EQ(Long("SELECT MoveRegStatus FROM Movements"), 2);
}

TEST_F(MovementAmendment, BirthMovesDateOfBirthInvoiceAndGroup)
{
    Animal(1, "BD", D(2021, 3, 1));
    Invoice(10, "P", 1);
    Run("UPDATE Invoice SET InvDate = #03/01/2021# WHERE InvID = 10");
    const long born = Move(1, "M", "A", D(2021, 3, 1), 1, 10, "B");
    Run("INSERT INTO GroupMove (GPMID, GPMLSID, GPMDate, GPMLDate, GPMPrimary, GPMSysDel, GPMGroup, GPMOperator, GPMDesc) "
        "VALUES (1, 1, #03/01/2021#, #01/01/1961#, True, 0, 101, 0, '')");
    ASSERT_TRUE(Amend(born, "B", D(2021, 3, 3), true));
    EXPECT_EQ(Num("SELECT LSDOB FROM Livestock WHERE LSIDNo = 1"), D(2021, 3, 3).serial);
    EXPECT_EQ(Num("SELECT InvDate FROM Invoice WHERE InvID = 10"), D(2021, 3, 3).serial);
    EXPECT_EQ(Num("SELECT Min(GPMDate) FROM GroupMove WHERE GPMLSID = 1"), D(2021, 3, 3).serial);
    const QStringList ids = Moves("MoveID", 1);
    ASSERT_EQ(ids.size(), 1);
    EXPECT_NE(ids.first().toLong(), born);
    EXPECT_TRUE(xavora::g->g_blnSchUp);
}

// A birth moved onto the day of another of the calf's group moves sets that
// move aside (it stays, marked system-deleted) rather than deleting it; once
// the birth moves off that day again, the rebuild brings it back and the
// calf is in its group.
TEST_F(MovementAmendment, ABirthMovedOntoAnotherGroupMoveSetsItAsideUntilTheRebuild)
{
    Animal(1, "BD", D(2021, 3, 1));
    Invoice(10, "P", 1);
    Run("UPDATE Invoice SET InvDate = #03/01/2021# WHERE InvID = 10");
    const long born = Move(1, "M", "A", D(2021, 3, 1), 1, 10, "B");
    Run("INSERT INTO GroupMove (GPMID, GPMLSID, GPMDate, GPMLDate, GPMPrimary, GPMSysDel, GPMGroup, GPMOperator, GPMDesc) "
        "VALUES (1, 1, #03/01/2021#, #03/02/2021#, True, 0, 101, 0, '')");
    Run("INSERT INTO GroupMove (GPMID, GPMLSID, GPMDate, GPMLDate, GPMPrimary, GPMSysDel, GPMGroup, GPMOperator, GPMDesc) "
        "VALUES (2, 1, #03/03/2021#, #01/01/1961#, False, 0, 102, 0, 'Weaned')");
    const auto moves = [&] {
        return Column("SELECT GPMID & '|' & Format(GPMDate, 'dd/mm/yy') & '|' & IIf(GPMSysDel, 'aside', 'in') & '|' & GPMGroup "
                      "FROM GroupMove WHERE GPMLSID = 1 ORDER BY GPMID");
    };
    ASSERT_TRUE(Amend(born, "B", D(2021, 3, 3), true));
    EXPECT_EQ(moves(), QStringList({"1|03/03/21|in|101", "2|03/03/21|aside|102"}));

    const long again = Long("SELECT Max(MoveID) FROM Movements");
    ASSERT_TRUE(Amend(again, "B", D(2021, 3, 2), true));
    EXPECT_EQ(moves(), QStringList({"1|02/03/21|in|101", "2|03/03/21|in|102"}));
    EXPECT_EQ(Long("SELECT LSGroup FROM Livestock WHERE LSIDNo = 1"), 102);
}

TEST_F(MovementAmendment, SaleWithRegistrationClearIsLeftUnregistered)
{
    Animal(1, "BD", D(2019, 1, 1));
    Invoice(10, "P", 3);
    Invoice(11, "S", 4);
    ASSERT_TRUE(RecordAnimalMovement(1, D(2021, 3, 10), 0, 1, 10, QString(), QString(), QString(), false, 0, 0));
    ASSERT_TRUE(RecordAnimalMovement(1, D(2021, 5, 1), 1, 4, 11, QStringLiteral("S"), QString(), QString(), false, 0, 6,
                                     0, QString(), QString(), QString(), 9, QStringLiteral("TS")));
    const long sold = Long("SELECT Max(MoveID) FROM Movements");
    EXPECT_EQ(Text(QStringLiteral("SELECT MoveRegTID2 & '|' & MoveRegStatus2 FROM Movements WHERE MoveID = %1").arg(sold)), "TS|6");
    ASSERT_TRUE(Amend(sold, "Y", D(2021, 5, 2), false));
    EXPECT_EQ(Text("SELECT MoveSubType & '|' & MoveRegTID & '|' & MoveRegStatus & '|' & MoveRegTID2 & '|' & MoveRegStatus2 "
                   "FROM Movements WHERE MoveID = (SELECT Max(MoveID) FROM Movements)"),
              "Y||0||0");
    EXPECT_EQ(IndividualAnimalStatusModule::GetAnimalStatus(1, D(2021, 6, 1)).dtmOffDate, D(2021, 5, 2));
}

} // namespace
