// Registration fields of movements, service results and whether a record
// has gone to the service.
#include "app/animals/rules/MovementRegistration.h"
#include "app/animals/rules/tests/MovementFixture.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Temp_Shared_Stuff::MoveRegValues;
using Temp_Shared_Stuff::UpdateMoveRegStatus;

class MovementRegistration : public xavtest::MovementDataSetTest {
protected:
    void SetUp() override
    {
        MovementDataSetTest::SetUp();
        Run("CREATE TABLE MoveRegTransactions (MRTTID TEXT(15), MRTRID TEXT(15))");
        Animal(1, "BD", D(2020, 1, 1));
        // A birth on the main address, a move to the associated holding, a death.
        birth = Move(1, "M", "A", D(2020, 1, 1), 1, 0, "B");
        own = Move(1, "M", "A", D(2020, 2, 1), 2, 0, "I");
        death = Move(1, "M", "Z", D(2020, 3, 1), 4, 0, "ZI");
        Run(QStringLiteral("UPDATE Movements SET MovePrevID = %1 WHERE MoveID = %2").arg(birth).arg(own));
        Run(QStringLiteral("UPDATE Movements SET MovePrevID = %1 WHERE MoveID = %2").arg(own).arg(death));
    }
    QString Reg(long id)
    {
        return Text(QStringLiteral("SELECT MoveRegRow & '|' & MoveRegTID & '|' & MoveRegStatus & '|' & MoveRegRow2 & '|' "
                                   "& MoveRegTID2 & '|' & MoveRegStatus2 FROM Movements WHERE MoveID = %1").arg(id));
    }
    long birth = 0, own = 0, death = 0;
};

TEST_F(MovementRegistration, StateAloneAndStateLimit)
{
    UpdateMoveRegStatus(own, false, false, false, std::nullopt, QString(), MRS_NONE_SET, false, false);
    EXPECT_EQ(Reg(own), "0||2|0||2");
    UpdateMoveRegStatus(own, false, false, true, std::nullopt, QString(), MRS_NONE_SET, false, true);
    EXPECT_EQ(Reg(own), "0||2|0||0");
    // Only rows at or below the limit change.
    UpdateMoveRegStatus(own, false, false, false, MoveRegValues::All(4, QStringLiteral("T'1"), 6), QString(), 1, false, false);
    EXPECT_EQ(Reg(own), "0||2|4|T'1|6");
    // Values asking for nothing run nothing; the death takes its second set only.
    UpdateMoveRegStatus(own, false, false, false, MoveRegValues(), QString(), MRS_NONE_SET, false, false);
    EXPECT_EQ(Reg(own), "0||2|4|T'1|6");
    UpdateMoveRegStatus(death, false, false, false, MoveRegValues::All(1, QStringLiteral("D1"), 6), QString(),
                        MRS_NONE_SET, false, false);
    EXPECT_EQ(Reg(death), "0||0|1|D1|6");
}

TEST_F(MovementRegistration, ListedMovementsAndFirstRegistration)
{
    // No list table and not all: nothing.
    UpdateMoveRegStatus(0, false, false, false, std::nullopt, QString(), MRS_NONE_SET, false, false);
    EXPECT_EQ(Reg(birth), "0||0|0||0");
    Vorlen::CreateMoveRegMoveIDsTable();
    Run(QStringLiteral("INSERT INTO TEMP_MoveRegMoveIDs (MRMID) VALUES (%1)").arg(birth));
    EXPECT_THROW(Run(QStringLiteral("INSERT INTO TEMP_MoveRegMoveIDs (MRMID) VALUES (%1)").arg(birth)), vb::Error);
    UpdateMoveRegStatus(0, false, false, true, MoveRegValues::All(2, QStringLiteral("B1"), 5), QString(), MRS_NONE_SET,
                        false, false);
    EXPECT_EQ(Reg(birth), "2|B1|5|0||0");
    EXPECT_EQ(Reg(own), "0||0|0||0");

    // First registrations: a living calf's first movement only.
    Animal(2, "BD", D(2020, 5, 1));
    const long calf = Move(2, "M", "A", D(2020, 5, 1), 1, 0, "B");
    UpdateMoveRegStatus(0, true, true, false, std::nullopt, QStringLiteral("Movements.MoveLSID > 0"), MRS_NONE_SET,
                        false, false);
    EXPECT_EQ(Reg(calf), "0||2|0||0");
    EXPECT_EQ(Reg(birth), "2|B1|5|0||0");  // animal 1 died
}

TEST_F(MovementRegistration, NewMovementsWaitForTheBatch)
{
    using Temp_Shared_Stuff::UpdateNewMoveRegStatus;
    // Without a batch the fields are stored at once.
    UpdateNewMoveRegStatus(1, death, MoveRegValues::All(1, QStringLiteral("Z1"), 3), false, false);
    EXPECT_EQ(Reg(death), "0||0|1|Z1|3");
    {
        Temp_Shared_Stuff::MoveRegStatusBatch batch;
        UpdateNewMoveRegStatus(1, birth, MoveRegValues::All(2, QStringLiteral("B1"), 5), false, false);
        UpdateNewMoveRegStatus(1, own, MoveRegValues::All(2, QStringLiteral("B1"), 5), false, false);
        UpdateNewMoveRegStatus(1, death, MoveRegValues::All(3, QStringLiteral("D1"), 6), false, false);
        // A later value for a movement already waiting is the one kept.
        UpdateNewMoveRegStatus(1, own, MoveRegValues::All(4, QStringLiteral("O1"), 7), true, false);
        // An identifier too long for the field is refused when given.
        EXPECT_THROW(UpdateNewMoveRegStatus(1, own, MoveRegValues::All(1, QString(20, QLatin1Char('x')), 1), false, false),
                     vb::Error);
        EXPECT_EQ(Reg(birth), "0||0|0||0");
        batch.Write();
        // Each set only where its rules choose the movement, as one by one.
        EXPECT_EQ(Reg(birth), "2|B1|5|0||0");
        EXPECT_EQ(Reg(own), "4|O1|7|2|B1|5");
        EXPECT_EQ(Reg(death), "0||0|3|D1|6");

        // A status walk of another animal leaves them waiting; of the animal, stores them.
        UpdateNewMoveRegStatus(1, birth, MoveRegValues::All(9, QStringLiteral("S9"), 9), false, false);
        Temp_Shared_Stuff::SettleMoveRegStatusOf(2);
        EXPECT_EQ(Reg(birth), "2|B1|5|0||0");
        Temp_Shared_Stuff::SettleMoveRegStatusOf(1);
        EXPECT_EQ(Reg(birth), "9|S9|9|0||0");

        // More movements than one statement takes.
        Animal(3, "BD", D(2021, 1, 1));
        std::vector<long> many;
        for (int i = 0; i < 205; ++i) many.push_back(Move(3, "M", "A", D(2021, 1, 1) + i, 2, 0, "I"));
        for (long id : many) UpdateNewMoveRegStatus(3, id, MoveRegValues::All(1, QStringLiteral("M1"), 4), false, false);
        // What is left waiting when the batch ends unwritten is dropped.
        UpdateNewMoveRegStatus(1, birth, MoveRegValues::All(8, QStringLiteral("L8"), 8), false, false);
        Temp_Shared_Stuff::SettleMoveRegStatusOf(3);
        for (long id : {many.front(), many[99], many[100], many.back()}) EXPECT_EQ(Reg(id), "1|M1|4|0||0") << id;
        EXPECT_EQ(Reg(birth), "8|L8|8|0||0");
        UpdateNewMoveRegStatus(1, birth, MoveRegValues::All(7, QStringLiteral("L7"), 7), false, false);
    }
    EXPECT_EQ(Reg(birth), "8|L8|8|0||0");
}

// The batch reads once which of its movements each set's rules choose and
// stores both sets of a movement together: every movement ends as its own
// updates one by one leave it.  Movements of cattle onto and off the farm,
// to a business marked N, from a source marked N, with no movement before
// them; sheep; a kind with no sex codes; values that change part-way (each
// run of one values' movements written together) and a set left out.
TEST_F(MovementRegistration, TheBatchChoosesTheRowsOfOneByOne)
{
    using Temp_Shared_Stuff::UpdateNewMoveRegStatus;
    Run("INSERT INTO Customers VALUES (5, 'HN', '77/777/7777', 'Hired N')");
    Run("INSERT INTO Customers VALUES (6, 'H', '', 'Hired')");
    Run("INSERT INTO Sex VALUES ('S', 'S', 'Shearling', 'M')");
    Run("INSERT INTO Sex VALUES ('S', 'E', 'Ewe', 'F')");
    Animal(2, "SE", D(2020, 1, 1));
    Animal(3, "GT", D(2020, 1, 1));
    struct Step {
        long lsid;
        const char* sub;
        long dest;
        int prev;   // the step whose movement comes before, -1 none (0: the birth)
    };
    const Step steps[] = {
        {1, "A", 5, 2}, {1, "A", 6, 3}, {1, "Y", 3, 4}, {1, "A", 1, 4}, {2, "A", 2, -1}, {2, "A", 3, 5},
        {2, "Z", 4, 6}, {3, "A", 1, -1}, {3, "Y", 4, 8},
    };
    std::vector<long> ids = {birth, own, death};
    for (const Step& st : steps) {
        const long id = Move(st.lsid, "M", QString::fromLatin1(st.sub), D(2020, 4, 1), st.dest);
        if (st.prev >= 0)
            Run(QStringLiteral("UPDATE Movements SET MovePrevID = %1 WHERE MoveID = %2").arg(ids[st.prev]).arg(id));
        ids.push_back(id);
    }
    auto lsidOf = [&](std::size_t i) { return i < 3 ? 1L : steps[i - 3].lsid; };
    auto wait = [&] {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const MoveRegValues values = i < 6 ? MoveRegValues::All(3, QStringLiteral("T1"), 5)
                                               : MoveRegValues::All(4, QStringLiteral("T2"), 6);
            UpdateNewMoveRegStatus(lsidOf(i), ids[i], values, i == 7, false);
        }
    };
    auto regs = [&] {
        QStringList out;
        for (long id : ids) out << Reg(id);
        return out;
    };
    jet::Database& db = *xavora::g_dbDataSet;
    db.BeginTrans();
    wait();
    const QStringList singly = regs();
    db.Rollback();
    db.BeginTrans();
    {
        Temp_Shared_Stuff::MoveRegStatusBatch batch;
        wait();
        batch.Write();
    }
    EXPECT_EQ(regs(), singly);
    db.Rollback();
    // Each kind of choice is met: both sets, one of them, neither.
    EXPECT_EQ(singly[1], "3|T1|5|3|T1|5");
    EXPECT_EQ(singly[0], "3|T1|5|0||0");
    EXPECT_EQ(singly[2], "0||0|3|T1|5");
    EXPECT_EQ(singly[3], "0||0|0||0");
    EXPECT_EQ(singly[10], "0||0|0||0");
}

TEST_F(MovementRegistration, ServiceResults)
{
    Animal_Functions::SetRegResultForRecords(6, QStringLiteral("TX"), QStringLiteral("%1,%2,%3").arg(birth).arg(own).arg(death),
                                             false, QStringLiteral("15/02/2020"));
    EXPECT_EQ(Reg(birth), "0|TX|6|0||0");
    EXPECT_EQ(Reg(own), "0||0|0||0");
    EXPECT_EQ(Reg(death), "0||0|0||0");  // after the date limit
    Animal_Functions::SetRegResultForRecords(6, QStringLiteral("TY"), QString::number(death), false, QString());
    EXPECT_EQ(Reg(death), "0||0|0|TY|6");
    EXPECT_THROW(Animal_Functions::SetRegResultForRecords(6, QStringLiteral("TZ"), QStringLiteral("1) OR (1=1"), false,
                                                          QString()),
                 vb::Error);
    // Transaction identifiers are checked before they are stored.
    for (const QString& bad : {QStringLiteral("TOO-LONG-IDENTIFIER"), QStringLiteral("T\nX")}) {
        EXPECT_THROW(Animal_Functions::SetRegResultForRecords(6, bad, QString::number(birth), false, QString()), vb::Error);
        EXPECT_THROW(UpdateMoveRegStatus(own, false, false, false, MoveRegValues::All(1, bad, 6), QString(), MRS_NONE_SET,
                                         false, false),
                     vb::Error);
    }
    EXPECT_EQ(Reg(birth), "0|TX|6|0||0");
}

TEST_F(MovementRegistration, NorthernIrelandNotifications)
{
    xavora::g->g_strHomeCountry = QStringLiteral("I");
    Run(QStringLiteral("UPDATE Movements SET MoveRegTID = 'NB1', MoveRegStatus = 4 WHERE MoveID = %1").arg(birth));
    Run("INSERT INTO MoveRegTransactions VALUES ('NB1', 'R1')");
    QString code, message;
    // A confirmed birth and no death notification: the death query finds nothing.
    EXPECT_TRUE(Temp_Shared_Stuff::CheckMovementReported(QString::number(birth), code, message, false, false));
    EXPECT_EQ(code, "");
    EXPECT_EQ(message, "");
    EXPECT_TRUE(Temp_Shared_Stuff::GetAPHISNotificationState(QStringLiteral("B"), QString(), code, message));
    EXPECT_EQ(message, "The birth notification has been uploaded and confirmed with APHIS.");
    Run(QStringLiteral("UPDATE Movements SET MoveRegTID2 = 'ND1', MoveRegStatus2 = -1 WHERE MoveID = %1").arg(death));
    Run("INSERT INTO MoveRegTransactions VALUES ('ND1', 'R2')");
    EXPECT_FALSE(Temp_Shared_Stuff::CheckMovementReported(QString::number(death), code, message, false, false));
    EXPECT_EQ(code, "U");
    EXPECT_EQ(message, "APHIS death notification is waiting e-mail confirmation.");
    Run("UPDATE MoveRegTransactions SET MRTRID = '' WHERE MRTTID = 'ND1'");
    EXPECT_FALSE(Temp_Shared_Stuff::GetAPHISNotificationState(QStringLiteral("D"), QString(), code, message));
    EXPECT_EQ(message, "APHIS upload of this death notification is incomplete.");
}

TEST_F(MovementRegistration, CattleMovementService)
{
    QString code, message;
    EXPECT_TRUE(Temp_Shared_Stuff::CheckMovementReported(QString::number(own), code, message, false, false));
    xavora::g->g_blnCTSWS = true;
    EXPECT_TRUE(Temp_Shared_Stuff::CheckMovementReported(QString::number(own), code, message, false, false));
    EXPECT_EQ(code, "");
    // Sent in transaction W1, whose receipt has come back.
    Run(QStringLiteral("UPDATE Movements SET MoveRegTID = 'W1', MoveRegStatus = 0 WHERE MoveID = %1").arg(own));
    Run("INSERT INTO MoveRegTransactions VALUES ('W1', 'RW1')");
    EXPECT_FALSE(Temp_Shared_Stuff::CheckMovementReported(QStringLiteral("%1, %2").arg(birth).arg(own), code, message,
                                                          false, false));
    EXPECT_EQ(code, "U");
    EXPECT_EQ(message, "CTS Web-Services processing is incomplete for the movement record.");
    Run(QStringLiteral("UPDATE Movements SET MoveRegStatus = 6 WHERE MoveID = %1").arg(own));
    EXPECT_TRUE(Temp_Shared_Stuff::CheckMovementReported(QString::number(own), code, message, false, false));
    EXPECT_EQ(code, "C");
    EXPECT_EQ(message, "The movement record has been submitted and confirmed with CTS Web-Services.");
    EXPECT_THROW(Temp_Shared_Stuff::CheckMovementReported(QStringLiteral("1 OR 1=1"), code, message, false, false),
                 vb::Error);
}

} // namespace
