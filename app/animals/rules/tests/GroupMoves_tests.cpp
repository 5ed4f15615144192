// Adding, amending and deleting group moves on a small data set holding the
// GroupMove table and the groups.
#include "app/tests/ScratchDataSet.h"
#include "app/animals/rules/GroupMoves.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

class GroupMoves : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        Update_DataSet::CreateTableGroupMove(*db);
        Run("CREATE TABLE StockLocGroup (SLGNo LONG, SLGType TEXT(2), SLGDesc TEXT(30))");
        Run("INSERT INTO StockLocGroup VALUES (5, 'BD', 'Milkers')");
        Run("INSERT INTO StockLocGroup VALUES (6, 'BD', 'Dry Cows')");
    }
    // Inserts a move; gives its GPMID.
    long Move(long lsid, vb::Date date, long group, vb::Date leave = vb::DateSerial(1961, 1, 1), bool primary = false,
              bool sysDel = false)
    {
        Run(QStringLiteral("INSERT INTO GroupMove (GPMLSID, GPMDate, GPMLDate, GPMPrimary, GPMSysDel, GPMGroup, "
                           "GPMOperator, GPMDesc) VALUES (%1, %2, %3, %4, %5, %6, 1, '')")
                .arg(lsid)
                .arg(ulvshared::SqlDate(date))
                .arg(ulvshared::SqlDate(leave))
                .arg(primary ? "True" : "False")
                .arg(sysDel ? -1 : 0)
                .arg(group));
        return Long("SELECT MAX(GPMID) FROM GroupMove");
    }
    // "group@dd/mm/yyyy-leave" of the animal's moves in date order.
    QStringList Moves(long lsid)
    {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT * FROM GroupMove WHERE GPMLSID = %1 ORDER BY GPMDate, GPMID").arg(lsid),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out << QStringLiteral("%1@%2-%3%4")
                       .arg(vb::NzLng((*rs)("GPMGroup")))
                       .arg(vb::CDate((*rs)("GPMDate")).serial)
                       .arg(vb::CDate((*rs)("GPMLDate")).serial)
                       .arg(vb::NzLng((*rs)("GPMSysDel")) ? "x" : "");
        return out;
    }
    static QString M(long group, vb::Date from, vb::Date leave = vb::DateSerial(1961, 1, 1), bool sysDel = false)
    {
        return QStringLiteral("%1@%2-%3%4").arg(group).arg(from.serial).arg(leave.serial).arg(sysDel ? "x" : "");
    }
    bool Add(long lsid, vb::Date date, long group, QString& msg)
    {
        return Temp_Shared_Stuff::AddGroupMove(Temp_Shared_Stuff::NewGroupMoveArray(lsid, date, group, 1), nullptr,
                                               false, msg);
    }
};

TEST_F(GroupMoves, AddToTheGroupOfAnOpenStayIsRefusedWithTheMessage)
{
    Move(7, D(2021, 3, 1), 5);
    QString msg;
    EXPECT_FALSE(Add(7, D(2021, 3, 10), 5, msg));
    EXPECT_EQ(msg, "Already In Group Milkers at this date - no record added.");
    EXPECT_EQ(Moves(7), QStringList{M(5, D(2021, 3, 1))});
    // Another group starts a new stay.
    EXPECT_TRUE(Add(7, D(2021, 3, 10), 6, msg));
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(Moves(7), (QStringList{M(5, D(2021, 3, 1)), M(6, D(2021, 3, 10))}));
}

// An animal with no group move gets its first stay open; one whose only
// moves come later, or are set aside, is searched as before.
TEST_F(GroupMoves, AFirstMoveAndAnAnimalWhoseMovesComeLater)
{
    QString msg;
    EXPECT_TRUE(Add(7, D(2021, 3, 10), 5, msg));
    EXPECT_EQ(Moves(7), QStringList{M(5, D(2021, 3, 10))});
    Move(8, D(2021, 4, 1), 6);
    EXPECT_TRUE(Add(8, D(2021, 3, 10), 5, msg));
    EXPECT_EQ(Moves(8), (QStringList{M(5, D(2021, 3, 10)), M(6, D(2021, 4, 1))}));
    Move(9, D(2021, 3, 10), 5, vb::DateSerial(1961, 1, 1), false, true);
    EXPECT_TRUE(Add(9, D(2021, 3, 10), 5, msg));
    EXPECT_EQ(Moves(9), QStringList{M(5, D(2021, 3, 10))}) << "the move of the same date is replaced";
}

TEST_F(GroupMoves, AddOnADateWithAMoveReplacesItEvenToTheSameGroup)
{
    Move(7, D(2021, 3, 1), 5);
    Move(7, D(2021, 3, 10), 6);
    QString msg;
    // Same date, other group: the old move goes, the new one is written.
    EXPECT_TRUE(Add(7, D(2021, 3, 10), 6, msg));
    EXPECT_EQ(Moves(7), (QStringList{M(5, D(2021, 3, 1)), M(6, D(2021, 3, 10))}));
    // Same date, the group in force before it: the old move is deleted, nothing added, no message.
    EXPECT_FALSE(Add(7, D(2021, 3, 10), 5, msg));
    EXPECT_TRUE(msg.isEmpty());
    EXPECT_EQ(Moves(7), QStringList{M(5, D(2021, 3, 1))});
}

TEST_F(GroupMoves, AddMergesWithTheNextNonPrimaryMoveToTheSameGroup)
{
    // A stay in 5 ending 09/03, then group 6 from 10/03 to 20/03.
    Move(7, D(2021, 2, 1), 5, D(2021, 3, 9));
    Move(7, D(2021, 3, 10), 6, D(2021, 3, 20));
    QString msg;
    EXPECT_TRUE(Add(7, D(2021, 3, 5), 6, msg));
    EXPECT_EQ(Moves(7), (QStringList{M(5, D(2021, 2, 1), D(2021, 3, 9)), M(6, D(2021, 3, 5), D(2021, 3, 20))}));
}

TEST_F(GroupMoves, APrimaryNextMoveIsNeverMerged)
{
    Move(7, D(2021, 2, 1), 5, D(2021, 3, 9));
    Move(7, D(2021, 3, 10), 6, D(2021, 3, 20), true);
    QString msg;
    EXPECT_TRUE(Add(7, D(2021, 3, 5), 6, msg));
    EXPECT_EQ(Moves(7).size(), 3);
}

TEST_F(GroupMoves, ABatchAddsTheSameMovesThroughOneRecordset)
{
    Move(7, D(2021, 2, 1), 5, D(2021, 3, 9));
    Move(7, D(2021, 3, 10), 6, D(2021, 3, 20));
    Move(8, D(2021, 3, 1), 5);
    QString msg;
    {
        const Temp_Shared_Stuff::GroupMoveBatch batch;
        EXPECT_TRUE(Add(9, D(2021, 1, 1), 5, msg));
        EXPECT_TRUE(Add(7, D(2021, 3, 5), 6, msg));    // merges with the next move
        EXPECT_FALSE(Add(8, D(2021, 3, 10), 5, msg));  // refused, nothing written
        EXPECT_EQ(msg, "Already In Group Milkers at this date - no record added.");
        EXPECT_TRUE(Add(9, D(2021, 2, 1), 6, msg));
        // A move just added is on file for the next add of the same animal.
        EXPECT_FALSE(Add(9, D(2021, 2, 1), 5, msg));
    }
    EXPECT_EQ(Moves(7), (QStringList{M(5, D(2021, 2, 1), D(2021, 3, 9)), M(6, D(2021, 3, 5), D(2021, 3, 20))}));
    EXPECT_EQ(Moves(8), QStringList{M(5, D(2021, 3, 1))});
    EXPECT_EQ(Moves(9), QStringList{M(5, D(2021, 1, 1))});
    // After the batch, adds open their own recordset again.
    EXPECT_TRUE(Add(9, D(2021, 4, 1), 6, msg));
    EXPECT_EQ(Moves(9), (QStringList{M(5, D(2021, 1, 1)), M(6, D(2021, 4, 1))}));
    // Every row, batched or not, carries the operator and the empty text.
    EXPECT_EQ(Long("SELECT COUNT(*) FROM GroupMove WHERE GPMOperator = 1 AND GPMDesc = ''"), 5);
    EXPECT_EQ(Long("SELECT COUNT(*) FROM GroupMove"), 5);
}

// Inside a transaction a batch adds its rows through one prepared insert:
// every row, its number included, is the one the recordset adds, whatever
// else writes the table in between (a row added or the highest deleted by
// a statement, whose number is not given again, a move merged away, a row
// that leaves a field to its default and so goes through the recordset).
// Each run's numbers are shown from the first its table gives.
TEST_F(GroupMoves, InATransactionABatchNumbersAndWritesItsRowsAsTheRecordsetDoes)
{
    auto run = [&](bool batched) {
        Run("DELETE FROM GroupMove");
        const std::int64_t first = db->NextCounterValue(QStringLiteral("GroupMove"), QStringLiteral("GPMID"));
        Move(7, D(2021, 2, 1), 5, D(2021, 3, 9));
        Move(7, D(2021, 3, 10), 6, D(2021, 3, 20));
        QString msg;
        db->BeginTrans();
        {
            std::optional<Temp_Shared_Stuff::GroupMoveBatch> batch;
            if (batched) batch.emplace();
            EXPECT_TRUE(Temp_Shared_Stuff::AddNewAnimalsGroupMove(
                Temp_Shared_Stuff::NewGroupMoveArray(20, D(2021, 1, 1), 5, 1, QStringLiteral("first")), msg));
            EXPECT_TRUE(Add(21, D(2021, 1, 2), 6, msg));
            Run("DELETE FROM GroupMove WHERE GPMLSID = 21");   // the highest number goes
            EXPECT_TRUE(Add(22, D(2021, 1, 3), 5, msg));
            Move(23, D(2021, 1, 4), 5);                         // a row written another way
            EXPECT_TRUE(Add(24, D(2021, 1, 5), 6, msg));
            EXPECT_TRUE(Add(7, D(2021, 3, 5), 6, msg));        // merges with (deletes) the next move
            vb::VariantArray noDesc = Temp_Shared_Stuff::NewGroupMoveArray(25, D(2021, 1, 6), 5, 1);
            noDesc[8] = vb::Variant();                          // the description left to its default
            EXPECT_TRUE(Temp_Shared_Stuff::AddNewAnimalsGroupMove(noDesc, msg));
            vb::VariantArray setAside = Temp_Shared_Stuff::NewGroupMoveArray(26, D(2021, 1, 7), 6, 1, QString(40, 'd'));
            setAside[5] = -1;
            EXPECT_TRUE(Temp_Shared_Stuff::AddNewAnimalsGroupMove(setAside, msg));
        }
        db->CommitTrans();
        QStringList rows;
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM GroupMove ORDER BY GPMID"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList line;
            for (long i = 0; i < rs->Fields().Count(); ++i) {
                vb::Variant v = rs->Fields(i).Value();
                if (rs->Fields(i).Name() == QLatin1String("GPMID")) v = vb::Variant(std::int32_t(vb::CLng(v) - first + 1));
                line << v.TypeName() + QLatin1Char(':') + (v.IsNull() ? QString() : v.ToString());
            }
            rows << line.join(QLatin1Char('|'));
        }
        return rows;
    };
    const QStringList plain = run(false);
    EXPECT_EQ(run(true), plain);
    EXPECT_EQ(plain.size(), 8);
}

TEST_F(GroupMoves, AmendRewritesAPrimaryMoveAndRemovesAContinuingOne)
{
    Move(7, D(2021, 3, 1), 5);
    const long second = Move(7, D(2021, 3, 10), 6);
    vb::VariantArray a = Temp_Shared_Stuff::NewGroupMoveArray(7, D(2021, 3, 12), 5, 1);
    a[4] = true;   // primary: always written
    Temp_Shared_Stuff::AmendGroupMove(second, a, false, false);
    EXPECT_EQ(Moves(7), (QStringList{M(5, D(2021, 3, 1)), M(5, D(2021, 3, 12))}));
    a[4] = false;  // not primary, continues the stay in group 5: removed
    Temp_Shared_Stuff::AmendGroupMove(second, a, false, false);
    EXPECT_EQ(Moves(7), QStringList{M(5, D(2021, 3, 1))});
}

TEST_F(GroupMoves, AmendWithSetAsideMarksOtherSameDateMovesInsteadOfDeleting)
{
    Move(7, D(2021, 3, 1), 5);
    const long moved = Move(7, D(2021, 3, 5), 6);
    Move(7, D(2021, 3, 10), 5);
    vb::VariantArray a = Temp_Shared_Stuff::NewGroupMoveArray(7, D(2021, 3, 10), 6, 1);
    Temp_Shared_Stuff::AmendGroupMove(moved, a, false, true);
    EXPECT_EQ(Moves(7), (QStringList{M(5, D(2021, 3, 1)), M(6, D(2021, 3, 10)),
                                     M(5, D(2021, 3, 10), vb::DateSerial(1961, 1, 1), true)}));
    // Without the flag the other same-date move is deleted.
    Temp_Shared_Stuff::AmendGroupMove(moved, a, false, false);
    EXPECT_EQ(Moves(7), (QStringList{M(5, D(2021, 3, 1)), M(6, D(2021, 3, 10))}));
}

TEST_F(GroupMoves, LoadAndDeleteOfAMoveNotOnFile)
{
    const long id = Move(7, D(2021, 3, 1), 5);
    jet::RecordsetPtr rs;
    vb::VariantArray a;
    EXPECT_TRUE(Temp_Shared_Stuff::LoadGroupMove(id, rs, a));
    EXPECT_EQ(vb::NzLng(a[6]), 5);
    EXPECT_FALSE(Temp_Shared_Stuff::LoadGroupMove(id + 100, rs, a));
    EXPECT_EQ(vb::NzLng(a[1]), 0);
    EXPECT_EQ(a[8].ToString(), "");
    Temp_Shared_Stuff::DeleteGroupMove(id + 100, false);
    EXPECT_EQ(Moves(7).size(), 1);
    Temp_Shared_Stuff::DeleteGroupMove(id, false);
    EXPECT_TRUE(Moves(7).isEmpty());
}

TEST_F(GroupMoves, AnAnimalListThatIsNotNumbersIsRefused)
{
    try {
        Temp_Shared_Stuff::OpenGroupMovesRS(QStringLiteral("1) OR (1=1"), D(2021, 3, 1));
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 5);
    }
    EXPECT_EQ(Temp_Shared_Stuff::OpenGroupMovesRS(QStringLiteral("1, 2,3"), D(2021, 3, 1))->RecordCount(), 0);
}

} // namespace
