// The budget report object made by the class loader, the planner queries and
// the nominal lists the budget reports are built from.
#include "libs/accounts/budgets/tests/BudgetDataSet.h"

#include <gtest/gtest.h>

namespace clsBudgetReports_tests {

// Checks the planner queries and nominal lists against a handful of rows written for each test.
// The planner fixture holds two budget lines of one name for E12 and a line of another type for
// R1; its tests open the SQL text the report object returns and compare column names and formatted
// cells. BudgetQueryBasic is tried with different first months, BudgetQueryMain with different
// year spans, and LoadPlannerLines with an edit written back. A second fixture serves the cash
// flow and profit and loss lists, whose tests write their own nominals first.
class clsBudgetReportsPlanner : public budgettest::BudgetDataSet {
protected:
    void SetUp() override
    {
        BudgetDataSet::SetUp();
        nominal("E", 12, "Feed");
        nominal("R", 1, "Milk");
        // Budget "Main" for E12: 1000 in January, 0 in February, 250.5 in April.
        run("INSERT INTO Planner (PLNType, PLNName, PLNKey, PLNIndex, PLNJan, PLNFeb, PLNApr, PLNAprComment, "
            "PLNDecComment) VALUES ('B', 'Main', 'E12', 1, 1000, 0, 250.5, 'spring', 'winter')");
        // A second line for the same nominal with PLNIndex 2. The basic query gives it a row of
        // its own, while the main query puts it into the columns of the second year.
        run("INSERT INTO Planner (PLNType, PLNName, PLNKey, PLNIndex, PLNJan) VALUES ('B', 'Main', 'E12', 2, 7)");
        // Another kind of line under the same name is no budget line.
        run("INSERT INTO Planner (PLNType, PLNName, PLNKey, PLNIndex, PLNJan) VALUES ('X', 'Main', 'R1', 1, 5)");
    }
    QStringList columns(jet::Recordset& rs)
    {
        QStringList out;
        for (long i = 0; i < rs.Fields().Count(); ++i) out << rs.Fields(static_cast<int>(i)).Name();
        return out;
    }
};

TEST_F(clsBudgetReportsPlanner, LoaderMakesTheObjectAndItsBindingStays)
{
    EXPECT_EQ(reports().identifyClass(), reports().identifyClass());
    // G() is asked on the class itself, with no object in hand, and must still give the fixture's
    // own globals.
    EXPECT_EQ(&clsBudgetReports::G(), g.get());
}

TEST_F(clsBudgetReportsPlanner, BasicQueryRotatesMonthsFromTheYearStart)
{
    struct Case {
        std::int32_t firstMonth;
        bool values, comments;
        const char* firstColumns;   // after Code and FullNomCode
        // The counts are the two code columns, plus 12 for the month values, plus 12 more for the
        // comments: 2, 14 or 26.
        int count;
    } cases[] = {
        {1, false, false, "", 2},
        {1, true, false, "Jan,Feb,Mar", 14},
        {12, true, false, "Dec,Jan,Feb", 14},
        {4, true, true, "Apr,May,Jun", 26},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.firstMonth);
        jet::RecordsetPtr rs = open(reports().BudgetQueryBasic(QStringLiteral("Main"), c.values,
                                                               QStringLiteral("#,##0.00"), c.comments, c.firstMonth));
        QStringList cols = columns(*rs);
        ASSERT_EQ(cols.size(), c.count);
        EXPECT_EQ(cols.mid(0, 2), (QStringList{"Code", "FullNomCode"}));
        if (c.values) {
            EXPECT_EQ(cols.mid(2, 3).join(','), QLatin1String(c.firstColumns));
        }
        if (c.comments) {
            // The comments follow all the month values, so they start at 2 + 12 = 14. They turn
            // with the first month as the values do: from April, position 14 is April and position
            // 25 is March.
            EXPECT_EQ(cols.at(14), QStringLiteral("PLNAprComment"));
            EXPECT_EQ(cols.at(25), QStringLiteral("PLNMarComment"));
        }
    }
    std::int32_t april = 4;
    // The cells are read by column name, so the rotation does not matter here. The first line
    // shows 1000 as 1,000.00 and 250.5 as 250.50 under the format given, and the 0 of February as
    // nothing.
    jet::RecordsetPtr rs = open(reports().BudgetQueryBasic(QStringLiteral("Main"), true, QStringLiteral("#,##0.00"),
                                                           true, april));
    // Every nominal is listed (once per budget line of the name, whatever its
    // year); zero and missing figures read as empty text.
    EXPECT_EQ(budgettest::budgetRows(*rs, {"Code", "FullNomCode", "Jan", "Feb", "Apr", "PLNAprComment"}),
              (QStringList{"E12|E12 - Feed|1,000.00||250.50|spring", "E12|E12 - Feed|7.00|||", "R1|R1 - Milk||||"}));
}

TEST_F(clsBudgetReportsPlanner, MainQueryLaysYearsSideBySide)
{
    jet::RecordsetPtr rs = open(reports().BudgetQueryMain(QStringLiteral("Main"), 1999, 2000, true,
                                                          QStringLiteral("0"), true));
    QStringList cols = columns(*rs);
    // Two code columns, then 12 values for each of two years, then 12 comments for each. January
    // of the second year at position 14 shows that the values of both years come before the
    // comments.
    ASSERT_EQ(cols.size(), 2 + 24 + 24);
    EXPECT_EQ(cols.at(2), QStringLiteral("Jan '99"));
    EXPECT_EQ(cols.at(14), QStringLiteral("Jan '00"));
    EXPECT_EQ(budgettest::budgetRows(*rs, {"Code", "Jan '99", "Apr '99", "Jan '00", "Feb '00"}),
              (QStringList{"E12|1000|251|7|", "R1||||"}));

    rs = open(reports().BudgetQueryMain(QStringLiteral("Main"), 2009, 2009, true, QStringLiteral("0"), false));
    // One year without comments leaves 2 + 12 = 14 columns, and the year is written with two
    // digits, '09 and not '9.
    EXPECT_EQ(columns(*rs).size(), 14);
    EXPECT_EQ(columns(*rs).at(13), QStringLiteral("Dec '09"));
    // An end before the start joins no planner copy.
    rs = open(reports().BudgetQueryMain(QStringLiteral("Main"), 2010, 2009, true, QStringLiteral("0"), true));
    EXPECT_EQ(columns(*rs), (QStringList{"Code", "FullNomCode"}));
    // With no year to show, both nominals are still listed, so the rows come from the nominals and
    // not from the planner.
    EXPECT_EQ(rs->RecordCount(), 2);
}

TEST_F(clsBudgetReportsPlanner, CallerTextStaysAValue)
{
    std::int32_t jan = 1;
    // A name or format with an apostrophe matches nothing and breaks nothing.
    jet::RecordsetPtr rs = open(reports().BudgetQueryBasic(QStringLiteral("Main' OR 'a'='a"), true,
                                                           QStringLiteral("0'"), false, jan));
    EXPECT_EQ(budgettest::budgetRows(*rs, {"Code", "Jan"}), (QStringList{"E12|", "R1|"}));
    jet::RecordsetPtr lines;
    // When nothing matches, the call returns an empty text and still hands back an open recordset
    // without records, so a caller can go on to use it.
    EXPECT_TRUE(reports().LoadPlannerLines(lines, QStringLiteral("Main' OR ''='"), QStringLiteral("B")).IsEmpty());
    ASSERT_TRUE(lines);
    EXPECT_EQ(lines->RecordCount(), 0);
    reports().LoadPlannerLines(lines, QStringLiteral("Main"), QStringLiteral("B"));
    // The line of type X under the same name must not appear, and the lines come in the order of
    // PLNIndex.
    EXPECT_EQ(budgettest::budgetRows(*lines, {"PLNKey", "PLNIndex"}), (QStringList{"E12|1", "E12|2"}));
    // The lines come back for editing.
    lines->MoveFirst();
    // Reading the rows has run the recordset to its end, hence the rewind before the edit. The new
    // value reaches the table only with Update.
    lines->Edit();
    lines->Fields("PLNJan").SetValue(vb::Variant(5.0));
    lines->Update();
    // Read back through a fresh query, so the value comes from the table and not from the edited
    // recordset. The type is part of the condition because the line of type X has PLNIndex 1 as
    // well.
    EXPECT_EQ(budgettest::budgetRows(*open("SELECT PLNJan FROM Planner WHERE PLNIndex = 1 AND PLNType = 'B'"), {"PLNJan"}),
              QStringList{"5"});
}

class clsBudgetReportsLists : public budgettest::BudgetDataSet {};

TEST_F(clsBudgetReportsLists, CashFlowListInReportOrder)
{
    // The nominals are written in a mixed order, so the order expected below has to come from the
    // list itself: R, V0, E, W0, S, A, L, and by number within a letter. B1 and W1 are written too
    // and must be left out.
    nominal("L", 1, "Loan");
    nominal("A", 2, "Tractor");
    nominal("S", 3, "Feed stock", "FD");
    nominal("S", 4, "Fertiliser", "ZF");   // a trading stock type: left out
    nominal("S", 5, "Seed", "NULL");       // no stock type written: listed
    nominal("E", 12, "Feed");
    nominal("E", 13, "@Empty");
    nominal("V", 0, "VAT");
    nominal("R", 2, "Calves");
    nominal("R", 1, "Milk");
    nominal("B", 1, "Bank");
    nominal("W", 1, "Revaluation");

    const QStringList fields{"NomCode", "FullNomCode", "OF"};
    // Two VAT rows are expected, V0 for refunds and W0 for payments, although only V0 is written
    // as a nominal. The first letter in OF moves on with each group, from A for R to G for L; W0
    // alone carries a single letter, D.
    EXPECT_EQ(budgettest::budgetRows(*reports().BU_GetCFNoms(), fields),
              (QStringList{"R1|R1 - Milk|ABCDEFG", "R2|R2 - Calves|ABCDEFG", "V0|V0 - VAT Refunds|BCDEFG",
                           "E12|E12 - Feed|CDEFG", "W0|W0 - VAT Payments|D", "S3|S3 - Feed stock|EFG",
                           "S5|S5 - Seed|EFG", "A2|A2 - Tractor|FG", "L1|L1 - Loan|G"}));
    // With both flags set the list also takes in the @Empty nominal and ends with the T0 transfer
    // row, neither of which the plain call returns.
    QStringList all = budgettest::budgetRows(*reports().BU_GetCFNoms(true, true), {"NomCode", "NomDesc"});
    EXPECT_TRUE(all.contains(QStringLiteral("E13|@Empty")));
    EXPECT_EQ(all.last(), QStringLiteral("T0|Inter Pay A/c Transfers"));
}

TEST_F(clsBudgetReportsLists, ProfitAndLossLists)
{
    nominal("R", 1, "Milk", "", 10);
    nominal("R", 0, "Sundry", "", 10);
    nominal("E", 12, "Feed", "", 20);
    nominal("E", 13, "@Empty", "", 20);
    // A stock nominal placed in the same group as the income ones; neither list may show it.
    nominal("S", 1, "Stock", "", 10);
    run("INSERT INTO PLBSRptHeadings VALUES (1, 'P', 'INCOME', 'S', 'Y', '1')");
    run("INSERT INTO PLBSRptHeadings VALUES (2, 'P', 'COSTS', 'S', 'Y', '2')");
    run("INSERT INTO PLBSRptHeadings VALUES (3, 'P', 'NOTES', 'N', 'Y', '3')");
    run("INSERT INTO PLBSRptHeadings VALUES (4, 'B', 'ASSETS', 'S', 'Y', '0')");
    run("INSERT INTO PLGroups VALUES (10, 'Sales', 'R', '1', 1)");
    run("INSERT INTO PLGroups VALUES (20, 'Bought', 'E', '1', 2)");
    run("INSERT INTO PLGroups VALUES (30, 'Nothing', 'E', '2', 2)");

    // The flat list includes R0 and needs no heading order; the grouped one below drops R0. There
    // the group without nominals gives no row, the heading of type B is left out, and NOTES, which
    // has no group, still appears with empty cells.
    EXPECT_EQ(budgettest::budgetRows(*reports().BU_GetPLNoms(true), {"NomCode", "FullNomCode"}),
              (QStringList{"R0|R0 - Sundry", "R1|R1 - Milk", "E12|E12 - Feed"}));
    EXPECT_EQ(budgettest::budgetRows(*reports().BU_GetPLNoms(), {"RHDesc", "PLDesc", "NomCode", "FullNomCode"}),
              (QStringList{"INCOME|Sales|R1|R1 - Milk", "COSTS|Bought|E12|E12 - Feed", "NOTES|||"}));
}

} // namespace clsBudgetReports_tests
