// Nominal codes added in runs with their bank customers and opening
// balances; cost centres and groups added, renamed and read.
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/NominalCodes.h"
#include "app/records/OpeningBalances.h"
#include "app/records/tests/AccountsRecordsDataSet.h"

#include <gtest/gtest.h>

namespace NominalCodes_tests {

// Adds nominal codes of each type and reads the rows they leave in NominalCodes, Customers,
// Invoice and CostCentre. Tests look at the return value, at the message texts gathered in boxes
// and at ends, which counts how often the program was told to end. SetUp clears the higher code
// numbers first, so a row found afterwards was added by the test itself.
class NominalCodes : public xavtest::AccountsRecordsTest {
protected:
    void SetUp() override
    {
        AccountsRecordsTest::SetUp();
        // Codes numbered 1 and 2 stay; the tests add from 3 upwards, where an old row would
        // otherwise be read in place of the new one.
        Run("DELETE FROM NominalCodes WHERE NomType IN ('B', 'E', 'R', 'C') AND NomNo > 2");
        SetNextInv(700);
    }
    // Joins letter and description with a bar, as in "B|@Empty". A code that does not exist gives
    // an empty string, which the skipped bank code below relies on.
    QString Seq(const char* type, int no)
    {
        return Text(QStringLiteral("SELECT NomSeq & '|' & NomDesc FROM NominalCodes WHERE NomType = '%1' AND NomNo = %2")
                        .arg(QLatin1String(type))
                        .arg(no));
    }
};

TEST_F(NominalCodes, BankCodesComeWithACustomerAndAZeroOpeningBalance)
{
    // The options screen holds the Control lock while it adds codes.
    ASSERT_TRUE(xavora::pf->LockControl(QStringLiteral("Options"), QString(), true));
    // The second argument is the last number in use and the third is how many to add, so 2 and 2
    // give B3 and B4.
    EXPECT_TRUE(DataBase_Update_Functions::AddNominalCodes(QStringLiteral("B"), 2, 2));
    EXPECT_EQ(Seq("B", 3), "B|@Empty");
    EXPECT_EQ(Seq("B", 4), "B|@Empty");
    for (int no : {3, 4}) {
        // The bank code keeps its customer's number in NomNAID; following it proves that the two
        // rows are linked, not just both present.
        const long naid = Long(QStringLiteral("SELECT NomNAID FROM NominalCodes WHERE NomType = 'B' AND NomNo = %1").arg(no));
        EXPECT_EQ(Text(QStringLiteral("SELECT NABusName & '|' & NARecType FROM Customers WHERE NAID = %1").arg(naid)),
                  QStringLiteral("Bank A/c No%1|~").arg(no));
        jet::RecordsetPtr rs;
        // Starts at 1 so that the zero checked below must have been written by the call.
        vb::Currency amount = vb::Currency::FromDouble(1);
        bool locked = false;
        EXPECT_TRUE(Data_Handling::GetOpeningBalance(rs, QStringLiteral("B%1").arg(no), amount, locked));
        EXPECT_EQ(amount, vb::Currency());
    }
    EXPECT_EQ(Text("SELECT InvDesc FROM Invoice WHERE InvType = 'T' AND InvNom = 'B3'"), "B3 Opening Balance");
    EXPECT_EQ(xavora::g->g_strLastAmendedItem, "AddedNominal");

    // A customer of that name already there: that code is skipped, the
    // others are added.
    Run("INSERT INTO Customers (NAID, NARecType, NABusName) VALUES (900, '~', 'Bank A/c No5')");
    // Last number 4 and a count of 2 ask for B5 and B6. The result is still true although B5 is
    // left out.
    EXPECT_TRUE(DataBase_Update_Functions::AddNominalCodes(QStringLiteral("B"), 4, 2));
    EXPECT_TRUE(Seq("B", 5).isEmpty());
    EXPECT_EQ(Seq("B", 6), "B|@Empty");
    EXPECT_TRUE(boxes.contains(QStringLiteral("A Customer already exists with this name!")));
    EXPECT_EQ(ends, 0);
    xavora::pf->UnlockControl();
}

TEST_F(NominalCodes, EachTypeHasItsSequenceLetterAndItsTable)
{
    // The apostrophe in the description must survive the SQL that stores it.
    EXPECT_TRUE(DataBase_Update_Functions::AddNominalCodes(QStringLiteral("E"), 10, 1, 0, QStringLiteral(" "),
                                                           QStringLiteral("Farmer's own")));
    EXPECT_EQ(Seq("E", 11), "E|Farmer's own");
    EXPECT_EQ(Long("SELECT Count(*) FROM Invoice WHERE InvNom = 'E11'"), 0);
    EXPECT_TRUE(DataBase_Update_Functions::AddNominalCodes(QStringLiteral("R"), 10, 1));
    // Type R is the one here whose sequence letter differs from its type: it gets I.
    EXPECT_EQ(Seq("R", 11), "I|@Empty");
    EXPECT_TRUE(DataBase_Update_Functions::AddNominalCodes(QStringLiteral("C"), 10, 1, 3, QStringLiteral("ZC")));
    // Reads as letter C, group 3 and stock type ZC, the last two being the fourth and fifth
    // arguments.
    EXPECT_EQ(Text("SELECT NomSeq & NomPLGroup & NomStkType FROM NominalCodes WHERE NomType = 'C' AND NomNo = 11"), "C3ZC");
    // A C code gets an opening balance line as bank codes do, while the E code above gets none.
    EXPECT_EQ(Long("SELECT Count(*) FROM Invoice WHERE InvNom = 'C11' AND InvVatClaim = -2"), 1);

    Run("DELETE FROM CostCentre");
    // Counted beforehand because type M must go to CostCentre and leave NominalCodes as it was.
    const long nominals = Long("SELECT Count(*) FROM NominalCodes");
    EXPECT_TRUE(DataBase_Update_Functions::AddNominalCodes(QStringLiteral("M"), 0, 2));
    EXPECT_EQ(Column("SELECT CCType & CCNo FROM CostCentre ORDER BY CCNo"), QStringList({"M1", "M2"}));
    EXPECT_EQ(Long("SELECT Count(*) FROM NominalCodes"), nominals);

    // "EE" and the empty string show that a type must match exactly. ends is reset on each pass,
    // so each refusal must end the program once by itself.
    for (const char* bad : {"V", "P", "EE", ""}) {
        ends = 0;
        EXPECT_FALSE(DataBase_Update_Functions::AddNominalCodes(QString::fromLatin1(bad), 0, 1)) << bad;
        EXPECT_EQ(ends, 1) << bad;
        EXPECT_TRUE(boxes.last().contains(QStringLiteral("45340"))) << bad;
    }
}

TEST_F(NominalCodes, CostCentresAreRenamedAndRead)
{
    Run("DELETE FROM CostCentre");
    Run("DELETE FROM CostCentreGroup");
    DataBase_Update_Functions::AddCostCentre(QStringLiteral("M"), 3, QStringLiteral("Dairy"));
    DataBase_Update_Functions::AddCostCentreGroup(2, QStringLiteral("Livestock"));
    // The code M3 is taken apart into type M and number 3, the row added above.
    EXPECT_TRUE(DataBase_Update_Functions::UpdateCostCentreDesc(QStringLiteral("M3"), QStringLiteral("O'Hara's herd")));
    EXPECT_EQ(vb::NzStr(Data_Handling::GetCostCentreField(QStringLiteral("M3"), QStringLiteral("CCDesc"))),
              "O'Hara's herd");
    EXPECT_EQ(Data_Handling::GetCostCentreGroupField(2, QStringLiteral("CCGDesc")), "Livestock");
    EXPECT_EQ(ends, 0);
    // Group 7 was never added, so reading it ends the program instead of returning an empty value.
    Data_Handling::GetCostCentreGroupField(7, QStringLiteral("CCGDesc"));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("34410")));

    DataBase_Update_Functions::AddNominalCodeRecord(QStringLiteral("E"), 40, 0, QStringLiteral(" "),
                                                    QStringLiteral("Fuel"), 0);
    EXPECT_EQ(Data_Handling::NomDetail(QStringLiteral("E40"), QStringLiteral("NomDesc")), "Fuel");
    // E40 exists by now, so the last two rows can fail only on the field. The third starts with a
    // real column name, which shows that the whole text is checked and not just its beginning.
    const struct { const char* code; const char* field; const char* text; } refused[] = {
        {"E41", "NomDesc", "Nominal Not Found"}, {"E40", "NoSuchField", "Invalid Field Request"},
        {"E40", "NomDesc; DROP", "Invalid Field Request"}};
    for (const auto& r : refused) {
        const int before = ends;
        Data_Handling::NomDetail(QString::fromLatin1(r.code), QString::fromLatin1(r.field));
        EXPECT_EQ(ends, before + 1) << r.code;
        EXPECT_TRUE(boxes.last().contains(QString::fromLatin1(r.text))) << boxes.last().toStdString();
    }
    // Gives E40 a second row; the lookup then reports the duplicate instead of picking one of the
    // two.
    DataBase_Update_Functions::AddNominalCodeRecord(QStringLiteral("E"), 40, 0, QStringLiteral(" "),
                                                    QStringLiteral("Fuel again"), 0);
    Data_Handling::NomDetail(QStringLiteral("E40"), QStringLiteral("NomDesc"));
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("Multiple Nominals Returned")));
}

} // namespace NominalCodes_tests
