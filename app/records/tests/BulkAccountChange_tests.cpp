// Past records following a new trading or profit account, and postings moved
// from one nominal or cost centre to another.
#include "app/records/BulkAccountChange.h"
#include "app/records/tests/AccountsRecordsDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace BulkAccountChange_tests {

using Block_Update_Delete::AccountChangeKind;

// Runs account changes over small sets of usage, stock-take and invoice rows and checks which rows
// took the new code. The rows differ in date, type, item or animal so that each one shows whether
// a single condition is applied. An answer given as text decides how far back a change reaches,
// measured against the accounting years the base fixture sets. SetUp empties the tables concerned,
// because results are compared as complete lists.
class BulkAccountChange : public xavtest::AccountsRecordsTest {
protected:
    void SetUp() override
    {
        AccountsRecordsTest::SetUp();
        Run("DELETE FROM Usage");
        Run("DELETE FROM StockTake");
        Run("DELETE FROM Livestock");
        // The two animals differ in group only, 201 and 202. Their type is BD, while the usage
        // rows below carry just B.
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSGroup) VALUES ('BD', 1, 'ONE', 201)");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSGroup) VALUES ('BD', 2, 'TWO', 202)");
    }
    void Use(long id, const char* type, long item, long animal, vb::Date date, const char* trad, const char* neg = "",
             const char* cc = "")
    {
        // The cost centre fills both the normal and the contra field, since %8 appears twice.
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseType, UseDSID, UseLSID, UseLSIDType, UseDate, UseTradNom, "
                           "UseNegTrad, UseCCNo, UseNegCC, UseAssetNom, UseNegAsset) VALUES (%1, '%2', %3, %4, 'B', %5, "
                           "'%6', '%7', '%8', '%8', 'S1', 'S1')")
                .arg(id)
                .arg(QLatin1String(type))
                .arg(item)
                .arg(animal)
                .arg(Lit(date), QLatin1String(trad), QLatin1String(neg), QLatin1String(cc)));
    }
    // Gives "id code/contra code" for each row, so "2 R9/" means that the contra side is empty.
    QStringList Trading() { return Column("SELECT UseID & ' ' & UseTradNom & '/' & UseNegTrad FROM Usage ORDER BY UseID"); }
};

TEST_F(BulkAccountChange, ProfitRecordsFollowFromTheYearAnswered)
{
    // Record 1 lies in the year before and has both sides filled; 2 and 3 are in the current year
    // with one side each. Record 4 is a use, not a profit, so it has to keep R1 under every
    // answer.
    Use(1, "P", 0, 1, D(2020, 5, 1), "R1", "R1");
    Use(2, "P", 0, 1, D(2021, 5, 1), "R1");
    Use(3, "P", 0, 2, D(2021, 6, 1), "", "R1");
    Use(4, "U", 0, 1, D(2021, 6, 1), "R1");
    // ALL reaches every profit record, 0 only those of the current year, NONE none of them. With
    // 0, record 1 of 1 May 2020 falls before 1 April 2021 and keeps R1.
    const struct { const char* answer; QStringList after; } cases[] = {
        {"ALL", {"1 R9/R9", "2 R9/", "3 /R9", "4 R1/"}},
        {"0", {"1 R1/R1", "2 R9/", "3 /R9", "4 R1/"}},
        {"NONE", {"1 R1/R1", "2 R1/", "3 /R1", "4 R1/"}},
    };
    for (const auto& c : cases) {
        // Puts R1 back before each case, but only where a code was present: an empty side has to
        // stay empty for the expected lists to hold.
        Run("UPDATE Usage SET UseTradNom = IIf(UseTradNom = '', '', 'R1'), UseNegTrad = IIf(UseNegTrad = '', '', 'R1')");
        Block_Update_Delete::ChangeAccountsSince(AccountChangeKind::Enterprise, QStringLiteral("B"), 0,
                                                 QStringLiteral("R9"), QString::fromLatin1(c.answer));
        EXPECT_EQ(Trading(), c.after) << c.answer;
    }

    // The groups of the type take the code whatever the answer.
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc, SLGRevNom) VALUES ('B', 201, 'Heifers', 'R1')");
    Block_Update_Delete::ChangeAccountsSince(AccountChangeKind::GroupType, QStringLiteral("B"), 0, QStringLiteral("R7"),
                                             QStringLiteral("NONE"));
    EXPECT_EQ(Text("SELECT SLGRevNom FROM StockLocGroup WHERE SLGType = 'B' AND SLGNo = 201"), "R7");
    EXPECT_EQ(Trading(), cases[2].after);

    // An answer the year list does not hold changes nothing.
    Block_Update_Delete::ChangeAccountsSince(AccountChangeKind::Enterprise, QStringLiteral("B"), 0,
                                             QStringLiteral("R9"), QStringLiteral("-40"));
    // An unusable answer is reported in a box and raises no error, so the caller gets control back
    // normally.
    EXPECT_EQ(boxes.last(), "Error Translating Date! - Unable to Update Profit Records");
    EXPECT_EQ(Trading(), cases[2].after);
}

TEST_F(BulkAccountChange, TheGroupAnAnimalIsInNowDecides)
{
    // The usage rows hold no group. The choice goes through the animal: animal 2 stands in 202, so
    // its record takes R5, while that of animal 1 stays.
    Use(1, "P", 0, 1, D(2021, 5, 1), "R1");
    Use(2, "P", 0, 2, D(2021, 5, 1), "R1");
    Block_Update_Delete::ChangeAccountsSince(AccountChangeKind::Group, QStringLiteral("B"), 202, QStringLiteral("R5"),
                                             QStringLiteral("ALL"));
    EXPECT_EQ(Trading(), QStringList({"1 R1/", "2 R5/"}));
}

TEST_F(BulkAccountChange, AStockItemsUsagesProfitsAndStockTakesFollowItsTradingAccount)
{
    // Only record 1 meets both conditions, item 42 and the current year, and it changes on both
    // sides. Record 2 is a year too early and record 3 belongs to item 43.
    Use(1, "U", 42, 1, D(2021, 5, 1), "E1", "E1");
    Use(2, "P", 42, 1, D(2020, 5, 1), "E1");
    Use(3, "U", 43, 1, D(2021, 5, 1), "E1");
    // The two stock takes lie either side of 1 April 2021, so only this later one takes E4.
    Run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKTradNom) VALUES (42, 'ZC', %1, 'E1')").arg(Lit(D(2021, 6, 1))));
    Run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKTradNom) VALUES (42, 'ZC', %1, 'E1')").arg(Lit(D(2020, 6, 1))));
    Block_Update_Delete::ChangeAccountsSince(AccountChangeKind::StockItem, QString(), 42, QStringLiteral("E4"),
                                             QStringLiteral("0"));
    EXPECT_EQ(Trading(), QStringList({"1 E4/E4", "2 E1/", "3 E1/"}));
    EXPECT_EQ(Column("SELECT STKTradNom FROM StockTake ORDER BY STKDate"), QStringList({"E1", "E4"}));
}

TEST_F(BulkAccountChange, NominalTransferMovesEveryPostingButTheOpeningBalance)
{
    Line(10, 0, D(1961, 1, 1), QStringLiteral("Profit"), QStringLiteral("T"), QStringLiteral("E3"), 0, 0,
         QStringLiteral("Y"), -2);
    // Line always writes its own description, so the opening-balance text is set afterwards.
    Run("UPDATE Invoice SET InvDesc = 'E3 Opening Balance' WHERE InvID = 10");
    Line(11, 5, D(2021, 5, 1), QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("E3"), 10);
    Use(1, "U", 42, 1, D(2021, 5, 1), "E3", "E3", "M2");
    Run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKTradNom, STKNegCC) VALUES (42, 'ZC', %1, 'E3', 'M2')")
            .arg(Lit(D(2020, 6, 1))));

    Block_Update_Delete::NominalTransfer(QStringLiteral("E3"), QStringLiteral("E7"), QStringLiteral("NONE"));
    EXPECT_EQ(Text("SELECT InvNom FROM Invoice WHERE InvID = 11"), "E3");
    // The answer is accepted in lower case and with spaces around it.
    Block_Update_Delete::NominalTransfer(QStringLiteral("E3"), QStringLiteral("E7"), QStringLiteral(" all "));
    EXPECT_EQ(Column("SELECT InvNom FROM Invoice WHERE InvID IN (10, 11) ORDER BY InvID"), QStringList({"E3", "E7"}));
    EXPECT_EQ(Trading(), QStringList({"1 E7/E7"}));
    EXPECT_EQ(Text("SELECT STKTradNom FROM StockTake"), "E7");

    // Cost centres from a date only.
    Block_Update_Delete::NominalTransfer(QStringLiteral("M2"), QStringLiteral("M5"), QStringLiteral("01/01/2021"));
    // The usage of 1 May 2021 moves on both cost-centre fields; the stock take of 1 June 2020 lies
    // before the given date and keeps M2.
    EXPECT_EQ(Text("SELECT UseCCNo & UseNegCC FROM Usage"), "M5M5");
    EXPECT_EQ(Text("SELECT STKNegCC FROM StockTake"), "M2");

    // A bank code: its lines move, then the error.
    Line(12, 5, D(2021, 5, 1), QStringLiteral("B"), QStringLiteral("P"), QStringLiteral("B1"), 10);
    try {
        Block_Update_Delete::NominalTransfer(QStringLiteral("B1"), QStringLiteral("B2"), QStringLiteral("ALL"));
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 43535);
        EXPECT_EQ(e.Description(), "Unknown Nominal Type");
    }
    // The error does not undo the move: the invoice line already carries B2 when the exception
    // reaches the caller.
    EXPECT_EQ(Text("SELECT InvNom FROM Invoice WHERE InvID = 12"), "B2");
}

} // namespace BulkAccountChange_tests
