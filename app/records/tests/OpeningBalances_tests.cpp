// Opening balances, year ends, budgets and their planner lines.
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/OpeningBalances.h"
#include "app/records/tests/AccountsRecordsDataSet.h"

#include <gtest/gtest.h>

namespace OpeningBalances_tests {

// Runs the writers of opening balances, budgets, planner lines and year ends against the accounts
// data set and reads the tables back. Numbers come from the Control row, so the budget test notes
// the counter before the first call and compares against it later. Several calls choose between
// adding, changing and merely checking by an id of 0 or a flag, and the tests pin down which case
// each combination selects.
class OpeningBalances : public xavtest::AccountsRecordsTest {
protected:
    long NextBudget() { return Long("SELECT CFNextBUID FROM Control"); }
};

TEST_F(OpeningBalances, TheOpeningBalanceIsTheSecondLineOfThePairFromP0)
{
    Line(100, 0, D(1961, 1, 1), QStringLiteral("Profit"), QStringLiteral("F"), QStringLiteral("P0"), -1500, 0,
         QStringLiteral("Y"), -2);
    Line(101, 0, D(1961, 1, 1), QStringLiteral("Profit"), QStringLiteral("T"), QStringLiteral("B2"), 1500, 0,
         QStringLiteral("Y"), -2);
    Payment(1, 100, QStringLiteral("P0"), D(1961, 1, 1), -1500);
    Payment(2, 101, QStringLiteral("B2"), D(1961, 1, 1), 1500);
    jet::RecordsetPtr rs;
    vb::Currency amount;
    bool locked = false;
    EXPECT_TRUE(Data_Handling::GetOpeningBalance(rs, QStringLiteral("B2"), amount, locked));
    // The positive amount shows that the B2 line was read and not its partner, which holds -1500.
    EXPECT_DOUBLE_EQ(amount.ToDouble(), 1500);
    // locked went in as false, so the call itself set it.
    EXPECT_TRUE(locked);
    EXPECT_EQ(ends, 0);

    // None for another nominal: 12201 in the error box, and the program goes on.
    EXPECT_FALSE(Data_Handling::GetOpeningBalance(rs, QStringLiteral("B3"), amount, locked));
    EXPECT_EQ(ends, 0);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("12201"))) << boxes.last().toStdString();

    // The array of a new opening balance.
    vb::VariantArray transfer;
    Data_Handling::MakeProfitOpeningBalanceLine(transfer, QStringLiteral("C4"), vb::Currency::FromDouble(25));
    // Eleven elements, 0 to 10. Those checked are 3 the date, 4 and 5 the source "Profit" and
    // "P0", 7 the nominal, 9 the description and 10 the amount.
    ASSERT_EQ(transfer.size(), 11u);
    EXPECT_EQ(vb::CDate(transfer[3]), D(1961, 1, 1));
    EXPECT_EQ(transfer[4].ToString() + transfer[5].ToString() + transfer[7].ToString(), "ProfitP0C4");
    EXPECT_EQ(transfer[9].ToString(), "C4 Opening Balance");
    EXPECT_DOUBLE_EQ(vb::CDbl(transfer[10]), 25);
}

TEST_F(OpeningBalances, BudgetsAreNumberedFromTheControlRowAndNamedOnce)
{
    Run("DELETE FROM Budgets");
    // Read before the first budget is added, because this value becomes its BUID and is used to
    // find it later.
    const long next = NextBudget();
    // With the last flag true the call fills in name, type and dates itself. The flag before it is
    // true as well, yet BUNet is stored as 0.
    EXPECT_EQ(DataBase_Update_Functions::AddBudget(QString(), QString(), vb::Variant(), vb::Variant(), QString(),
                                                   QString(), true, true),
              1);
    EXPECT_EQ(NextBudget(), next + 1);
    EXPECT_EQ(Text(QStringLiteral("SELECT BUName & '|' & BUType & '|' & BUNet FROM Budgets WHERE BUID = %1").arg(next)),
              "Basic|CF|0");
    EXPECT_EQ(vb::CDate(Value("SELECT BUStart FROM Budgets")), D(2021, 4, 1));
    EXPECT_EQ(vb::CDate(Value("SELECT BUEnd FROM Budgets")), D(2022, 3, 31));

    // A name in use adds nothing and keeps the counter.
    EXPECT_EQ(DataBase_Update_Functions::AddBudget(QStringLiteral("basic"), QStringLiteral("CF"), vb::Variant(D(2021, 4, 1)),
                                                   vb::Variant(D(2022, 3, 31)), QString(), QString(), false, false),
              -1);
    // Still one step on: "basic" matched "Basic" without regard to case, and the refused call used
    // up no number.
    EXPECT_EQ(NextBudget(), next + 1);
    EXPECT_EQ(DataBase_Update_Functions::AddBudget(QStringLiteral("O'Brien's"), QStringLiteral("CF"),
                                                   vb::Variant(D(2021, 4, 1)), vb::Variant(D(2022, 3, 31)),
                                                   QStringLiteral("B1"), QStringLiteral("M1"), true, false),
              1);
    // The joined text is nominal B1, cost centre M1 and -1, which is how Jet stores True in BUNet.
    EXPECT_EQ(Text("SELECT BUPayNom & BUCC & BUNet FROM Budgets WHERE BUName = 'O''Brien''s'"), "B1M1-1");

    // With BUID 0 and the last flag true the answer turns on the name alone: -1 for Basic, which
    // is taken, and 1 for Spare, which is free.
    EXPECT_EQ(DataBase_Update_Functions::UpdateBudget(0, QStringLiteral("Basic"), QString(), vb::Variant(), vb::Variant(),
                                                      QString(), QString(), false, true),
              -1);
    EXPECT_EQ(DataBase_Update_Functions::UpdateBudget(0, QStringLiteral("Spare"), QString(), vb::Variant(), vb::Variant(),
                                                      QString(), QString(), false, true),
              1);
    EXPECT_EQ(DataBase_Update_Functions::UpdateBudget(next, QStringLiteral("Main"), QStringLiteral("CF"),
                                                      vb::Variant(D(2021, 4, 1)), vb::Variant(D(2022, 3, 31)),
                                                      QString(), QString(), false, false),
              1);
    EXPECT_EQ(Text(QStringLiteral("SELECT BUName FROM Budgets WHERE BUID = %1").arg(next)), "Main");
    jet::RecordsetPtr rs;
    Data_Handling::LoadBudgetsRS(rs, QStringLiteral("CF"));
    // A DAO dynaset counts only the rows visited so far, so RecordCount is complete only after
    // MoveLast.
    rs->MoveLast();
    // Main and O'Brien's: neither the refused name nor the check on Spare left a row.
    EXPECT_EQ(rs->RecordCount(), 2);
}

TEST_F(OpeningBalances, EmptyBudgetLinesGoAndLinesWithAValueOrACommentStay)
{
    Run("DELETE FROM Planner");
    DataBase_Update_Functions::PlannerTable table(28, std::vector<vb::Variant>(4));
    for (int col = 1; col <= 3; ++col) {
        table[1][size_t(col)] = QStringLiteral("B");
        table[2][size_t(col)] = QStringLiteral("Basic");
        table[3][size_t(col)] = QStringLiteral("E%1").arg(col);
        // Twelve month values sit in fields 4 to 15 and twelve comments in 16 to 27. Zero values
        // and blank comments make a line count as empty.
        for (int m = 0; m < 12; ++m) {
            table[size_t(4 + m)][size_t(col)] = 0;
            table[size_t(16 + m)][size_t(col)] = QString();
        }
    }
    // April is month 3 counted from 0, so its value is in field 4 + 3 = 7; December's comment is
    // in 16 + 11 = 27.
    table[7][2] = 15;                                     // April's value of E2
    table[27][3] = QStringLiteral("December's note");     // December's comment of E3
    DataBase_Update_Functions::AddPlannerRows(table);
    EXPECT_EQ(Long("SELECT Count(*) FROM Planner WHERE PLNName = 'Basic'"), 3);
    DataBase_Update_Functions::DeleteEmptyBudgetPlannerRows(QStringLiteral("Basic"));
    EXPECT_EQ(Column("SELECT PLNKey FROM Planner WHERE PLNName = 'Basic' ORDER BY PLNKey"),
              QStringList({"E2", "E3"}));
}

TEST_F(OpeningBalances, YearEndRowsByTheNewestOrByNumber)
{
    Run("DELETE FROM YearEnds");
    // The table is empty, so number 0 has no row to change and one is added.
    EXPECT_TRUE(DataBase_Update_Functions::SaveYearEnd(vb::Variant(D(2020, 3, 31)), 0, 10, 0, true));
    EXPECT_EQ(Long("SELECT Count(*) FROM YearEnds"), 1);
    EXPECT_EQ(Text("SELECT YEStampBy & '|' & YELastInv FROM YearEnds"), "2|10");
    Run(QStringLiteral("INSERT INTO YearEnds (YEDate, YEStampBy) VALUES (%1, 1)").arg(Lit(D(2021, 3, 31))));
    // The row inserted by hand has no YELastInv, so the value 10 picks out the first one.
    const long older = Long("SELECT YEID FROM YearEnds WHERE YELastInv = 10");
    // Given a number, the call changes that row although a newer one exists. The 0 passed for the
    // last invoice leaves the stored 10 alone, while 7 is written for the last payment.
    EXPECT_TRUE(DataBase_Update_Functions::SaveYearEnd(vb::Variant(D(2020, 4, 5)), older, 0, 7, false));
    EXPECT_EQ(vb::CDate(Value(QStringLiteral("SELECT YEDate FROM YearEnds WHERE YEID = %1").arg(older))),
              D(2020, 4, 5));
    EXPECT_EQ(Text(QStringLiteral("SELECT YELastInv & '|' & YELastPay FROM YearEnds WHERE YEID = %1").arg(older)),
              "10|7");
    // Number 0 with rows present changes the newest: 31 March 2021 becomes 30 April and the count
    // stays at 2.
    EXPECT_TRUE(DataBase_Update_Functions::SaveYearEnd(vb::Variant(D(2021, 4, 30)), 0, 0, 0, true));
    EXPECT_EQ(Long("SELECT Count(*) FROM YearEnds"), 2);
    EXPECT_EQ(Long(QStringLiteral("SELECT Count(*) FROM YearEnds WHERE YEDate = %1").arg(Lit(D(2021, 4, 30)))), 1);
}

TEST_F(OpeningBalances, TheWorkTableIsCreated)
{
    DataBase_Update_Functions::CreateTempTable();
    // Filling the columns by name proves that the table was made with them.
    Run(QStringLiteral("INSERT INTO TempTable (TempNomType, TempNomNo, TempDate, TempNet, TempType) VALUES ('E', 3, %1, "
                       "12.5, 'P')")
            .arg(Lit(D(2021, 5, 1))));
    EXPECT_EQ(Text("SELECT TempNomType & TempNomNo & '|' & TempNet FROM TempTable"), "E3|12.5");
    EXPECT_TRUE(DataBase_Update_Functions::AmendOpeningBalance() == false);
    EXPECT_EQ(boxes.last(), "AmendOpeningBalance - Not Implemented");
}

} // namespace OpeningBalances_tests
