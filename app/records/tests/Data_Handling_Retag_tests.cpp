// Re-tag and ageing movements, and the deletion of an individual animal.
#include "app/records/Data_Handling.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/Globals.h"
#include "app/tests/AnimalRecordTables.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace Data_Handling_Retag_tests {

vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

// Holds one dairy animal, number 1 with the tag UK1, and an empty Movements table, so each
// movement found in a test was written by that test.
class RetagMoves : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        xavtest::CreateAnimalRecordTables(*db);
        Run("CREATE TABLE Movements (MoveID COUNTER, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveSubType TEXT(1), MoveDate DATETIME, MoveOperator LONG, MoveRegStatus SHORT, MoveRegStatus2 SHORT, "
            "MoveDesc TEXT(50), MoveDestination LONG, MoveDocNo TEXT(20), MoveInvID LONG, MoveQty LONG, "
            "MoveTrans TEXT(30), MoveIDMark TEXT(20))");
        // The deletion test puts an animal's number into this column of a semen item, to stand as
        // a reference to that animal.
        Run("ALTER TABLE Deadstock ADD COLUMN DSAddInfo1 LONG");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('BD', 1, 'UK1')");
        // The letters of types that count as animals. F is not among them, which the deletion of a
        // field row below relies on.
        xavora::g->g_cnstValidAniLSTypes = QStringLiteral("B,S,P,G,D,V,O");
    }
    // Re-tags animal 1 with fixed values for the rest, so the tests vary only the date and the
    // tag. The flag reports whether the animal's own tag was changed, while the return value tells
    // whether the movement was stored.
    bool ReTag(vb::Date date, const char* tag, bool& changed)
    {
        return DataBase_Update_Functions::AddReTagMove(1, QStringLiteral("BD"), date, 3, QString::fromLatin1(tag),
                                                       QStringLiteral("D1"), QStringLiteral("Re-tag"), changed);
    }
};

TEST_F(RetagMoves, TheTagFollowsTheLatestReTag)
{
    bool changed = false;
    ASSERT_TRUE(ReTag(D(2021, 5, 1), "UK2", changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(Text("SELECT LSEarTag FROM Livestock WHERE LSIDNo = 1"), QStringLiteral("UK2"));
    EXPECT_EQ(Num("SELECT MoveRegStatus FROM Movements"), 2);
    EXPECT_EQ(Text("SELECT MoveIDMark FROM Movements"), QStringLiteral("UK2"));

    // An earlier re-tag recorded afterwards is stored, the tag stays.
    changed = false;
    // The flag was reset before this call, so the False below is this call's answer and not a
    // leftover. 1 January is before the re-tag of 1 May, so the movement is stored and UK2 stays
    // on the animal.
    ASSERT_TRUE(ReTag(D(2021, 1, 1), "UK0", changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Text("SELECT LSEarTag FROM Livestock WHERE LSIDNo = 1"), QStringLiteral("UK2"));
    EXPECT_EQ(Num("SELECT Count(*) FROM Movements"), 2);

    // Amending the latest to the tag the animal carries changes nothing more.
    jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Movements WHERE MoveIDMark = 'UK2'"),
                                             jet::dbOpenDynaset);
    changed = false;
    // Moved to 2 May, this is still the latest re-tag, and the animal already carries UK2. The
    // flag therefore stays False while the movement itself takes the new document number D2.
    EXPECT_TRUE(DataBase_Update_Functions::AmendReTagMove(rs, 1, QStringLiteral("BD"), D(2021, 5, 2), 3,
                                                          QStringLiteral("UK2"), QStringLiteral("D2"),
                                                          QStringLiteral("Re-tag"), changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Text("SELECT MoveDocNo FROM Movements WHERE MoveIDMark = 'UK2'"), QStringLiteral("D2"));
}

TEST_F(RetagMoves, DiaryTypesAreRefusedWithAWarning)
{
    forms::ScriptedDialogs dialogs;
    // One answer is queued for each of the two refusals.
    dialogs.Answer(forms::vbOK).Answer(forms::vbOK);
    bool changed = false;
    EXPECT_FALSE(DataBase_Update_Functions::AgeISheep(1, QStringLiteral("SG"), D(2021, 5, 1), 3, QStringLiteral("E"),
                                                      QString(), QString(), changed));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Cannot Age Diary Type Animals using this function 'AgeISheep'"));
    EXPECT_FALSE(DataBase_Update_Functions::AddReTagMove(1, QStringLiteral("SG"), D(2021, 5, 1), 3, QStringLiteral("X"),
                                                         QString(), QString(), changed));
    EXPECT_EQ(dialogs.LastAsked().prompt, QStringLiteral("Cannot Re-Tag Diary Type Animals"));
    EXPECT_FALSE(changed);
    // The refusal comes before any write, so neither call leaves a movement behind.
    EXPECT_EQ(Num("SELECT Count(*) FROM Movements"), 0);
}

TEST_F(RetagMoves, AnAnimalIsDeletedOnlyWhenNothingRefersToIt)
{
    // Each animal from here on stands for one case: 2 is the sire of 3, 4 is named by a semen
    // item, 5 has a movement, and 6 is a field held in the same table.
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('BB', 2, 'BULL')");
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSireID) VALUES ('BD', 3, 'CALF', 2)");
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('BB', 4, 'BULL2')");
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSAddInfo1) VALUES ('ZI', 70, True, 4)");
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('BD', 5, 'MOVED')");
    Run("INSERT INTO Movements (MoveLSID, MoveType, MoveDate) VALUES (5, 'M', #1/2/2021#)");
    Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag) VALUES ('F1', 6, 'FIELD')");

    Data_Handling::Delete_INDI_LS_Record(1);   // nothing refers to her
    EXPECT_EQ(Num("SELECT Count(*) FROM Livestock WHERE LSIDNo = 1"), 0);
    Data_Handling::Delete_INDI_LS_Record(2);   // a calf's sire
    Data_Handling::Delete_INDI_LS_Record(4);   // a semen item's source
    // An animal that others refer to keeps its row and is marked "R", so the calf's sire and the
    // semen item's source can still be looked up.
    EXPECT_EQ(Text("SELECT LSDeleteInd FROM Livestock WHERE LSIDNo = 2"), QStringLiteral("R"));
    EXPECT_EQ(Text("SELECT LSDeleteInd FROM Livestock WHERE LSIDNo = 4"), QStringLiteral("R"));
    Data_Handling::Delete_INDI_LS_Record(5);   // still has a movement
    // A movement also holds the deletion back, but this animal does not get the "R" mark.
    EXPECT_EQ(Text("SELECT LSDeleteInd FROM Livestock WHERE LSIDNo = 5"), QString());
    // F1 is no animal type, so the call has to raise an error. Should it return normally, the line
    // after it reports the failure.
    try {
        Data_Handling::Delete_INDI_LS_Record(6);
        ADD_FAILURE() << "a field was deleted as an animal";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 234422);
        EXPECT_EQ(e.Description(), QStringLiteral("Invalid Ani Type"));
    }
}

} // namespace Data_Handling_Retag_tests
