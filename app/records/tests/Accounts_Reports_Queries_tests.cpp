// The accounts report queries over the monthly nominal totals: the
// depreciation basis's companions, the capital flow and the cost units.
#include "app/records/Accounts_Functions.h"
#include "app/records/Accounts_Reports.h"
#include "app/records/tests/AccountsRecordsDataSet.h"

#include "platform/jet/ado/Recordset.h"

#include <gtest/gtest.h>

namespace Accounts_Reports_Queries_tests {

// Checks two report queries by turning their recordsets into lists of text and comparing them
// whole, so order and formatting count too. SetUp replaces the asset, stock and liability codes
// with two assets and a loan, and posts one purchase to the first asset. The cost-unit test
// ignores these and fills its own tables.
class AccountsReportQueries : public xavtest::AccountsRecordsTest {
protected:
    void SetUp() override
    {
        AccountsRecordsTest::SetUp();
        Run("DELETE FROM NominalCodes WHERE NomType IN ('A', 'S', 'L')");
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc, NomDepType, NomDepRate) VALUES ('A', 'P', 1, "
            "'Tractor', 'SL', 5)");
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc, NomDepType, NomDepRate) VALUES ('A', 'P', 2, "
            "'@Empty', 'NO', 0)");
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc) VALUES ('L', 'W', 1, 'Loan')");
        // Dated inside the current year, so the 12,000 appears under additions and closing while
        // opening stays 0.00.
        Line(10, 5, D(2021, 5, 1), QStringLiteral("T1"), QStringLiteral("P"), QStringLiteral("A1"), 12000);
    }
};

TEST_F(AccountsReportQueries, CapitalFlowOfTheYearsAssetStockAndLiabilityCodes)
{
    QString sql;
    auto rs = Accounts_Reports::LoadCapitalFlowRS(vb::Variant(), vb::Variant(), false, sql, true);
    ASSERT_TRUE(rs);
    QStringList rows;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
        rows << vb::NzStr(rs->Fields("FullNomCode").Value()) + "|" + vb::NzStr(rs->Fields("Opening").Value()) + "|"
                    + vb::NzStr(rs->Fields("Additions").Value()) + "|" + vb::NzStr(rs->Fields("Closing").Value()) + "|"
                    + vb::NzStr(rs->Fields("Type").Value());
    EXPECT_EQ(rows, QStringList({"A1 - Tractor|0.00|12,000.00|12,000.00|SL", "L1 - Loan|0.00|0.00|0.00|"}));
    EXPECT_FALSE(sql.isEmpty());

    // Codes not in use too when asked; no rows without the open flag.
    rs = Accounts_Reports::LoadCapitalFlowRS(vb::Variant(), vb::Variant(), true, sql, true);
    // The two rows above plus A2, whose description starts with @ and which has no postings: 3.
    long count = 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) ++count;
    EXPECT_EQ(count, 3);
    // The result is a null pointer here, not an empty recordset, so callers have to test it before
    // moving through it.
    EXPECT_FALSE(Accounts_Reports::LoadCapitalFlowRS(vb::Variant(), vb::Variant(), true, sql, false));
}

TEST_F(AccountsReportQueries, CostUnitsOnceEach)
{
    // Units are gathered from both tables, so both are emptied first. Cow stands in a centre and
    // in a group but is listed once, and the blank unit of Beef gives no row.
    Run("DELETE FROM CostCentre");
    Run("DELETE FROM CostCentreGroup");
    Run("INSERT INTO CostCentre (CCType, CCNo, CCDesc, CCCostUnit) VALUES ('M', 1, 'Dairy', 'Cow')");
    Run("INSERT INTO CostCentre (CCType, CCNo, CCDesc, CCCostUnit) VALUES ('M', 2, 'Beef', '')");
    Run("INSERT INTO CostCentreGroup (CCGNo, CCGDesc, CCGCostUnit) VALUES (1, 'Cattle', 'Cow')");
    Run("INSERT INTO CostCentreGroup (CCGNo, CCGDesc, CCGCostUnit) VALUES (2, 'Crops', 'Hectare')");
    jet::RecordsetPtr rs = Accounts_Functions::LoadCostUnitsRS();
    QStringList units;
    // Reads from the position the recordset opens at, without MoveFirst; an empty one would simply
    // skip the loop.
    for (; !rs->EOF_(); rs->MoveNext()) units << vb::NzStr(rs->Fields(0L).Value());
    EXPECT_EQ(units, QStringList({"Cow", "Hectare"}));
    EXPECT_FALSE(Accounts_Functions::ContractorsLedgerOrdersExist(3));
}

} // namespace Accounts_Reports_Queries_tests
