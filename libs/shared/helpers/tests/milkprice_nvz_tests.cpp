// Members that read a data set: milk prices, NVZ years, and the fixed
// in-memory lists beside them, against a small fixture data set.
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/tests/ScratchDataSet.h"

#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <gtest/gtest.h>

namespace milkprice_nvz_tests {

namespace {

// Runs the milk price, NVZ year and fixed list calls of PublicFunctions against tables that the
// fixture creates in a scratch data set. Tests add rows, call through pf and compare prices or the
// codes read from the returned recordset. Prices stay as loaded until a reset is asked for, while
// the NVZ years follow the table and g_dtmToday at each call.
vb::Date D(int y, int m, int d) { return vb::DateSerial(y, m, d); }

struct MilkPriceNvz : ulvtest::ScratchDataSet {
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        run("CREATE TABLE MilkPrice (MPDate DATETIME, MPPrice DOUBLE, MPFat DOUBLE, "
            "MPProt DOUBLE, MPTP DOUBLE, MPSA DOUBLE, MPTBC DOUBLE)");
        run("CREATE TABLE NVZData (NVZDYear LONG)");
    }
    // The date is month first, so 10/01/2010 is 1 October; values fills the other six columns in
    // table order.
    void addPrice(const QString& date, const QString& values)
    {
        run(QStringLiteral("INSERT INTO MilkPrice VALUES (#") + date + QStringLiteral("#, ") + values
            + QStringLiteral(")"));
    }
};

TEST_F(MilkPriceNvz, MilkPriceAtADate)
{
    addPrice(QStringLiteral("04/01/2010"), QStringLiteral("25, 0, 0, 0, 0, 0"));
    addPrice(QStringLiteral("10/01/2010"), QStringLiteral("0, 2.5, 3.5, 0.25, -0.5, 0.1"));
    addPrice(QStringLiteral("11/01/2010"), QStringLiteral("0.0000005, 1, 1, 0, 0, 0"));

    struct Case { vb::Date date; float fat, prot; double price; };
    // A date before the first row takes that first row, and a row counts from its own day. A set
    // MPPrice is used whatever the fat and protein. The October price is 0, so it is built up: 4 x
    // 2.5 + 3.2 x 3.5 + 0.25 - 0.5 + 0.1 = 21.05. November's 0.0000005 counts as zero too, giving
    // 4 + 3 = 7.
    const Case cases[] = {
        {D(2010, 3, 15), 4.0f, 3.2f, 25.0},  {D(2010, 4, 1), 0, 0, 25.0},
        {D(2010, 9, 30), 4.0f, 3.2f, 25.0},  {D(2010, 10, 1), 4.0f, 3.2f, 21.05},
        {D(2010, 11, 2), 4.0f, 3.0f, 7.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(pf->MilkPriceAt(c.date, c.fat, c.prot).ToDouble(), c.price, 0.0002) << c.date.serial;

    // Rows written after the load are seen only after a reset.
    addPrice(QStringLiteral("03/01/2010"), QStringLiteral("30, 0, 0, 0, 0, 0"));
    EXPECT_DOUBLE_EQ(pf->MilkPriceAt(D(2010, 3, 15), 0, 0).ToDouble(), 25.0);
    EXPECT_DOUBLE_EQ(pf->MilkPriceAt(D(2010, 3, 15), 0, 0, true).ToDouble(), 30.0);
}

TEST_F(MilkPriceNvz, MilkPriceWithoutRowsIsZeroAndNullFails)
{
    EXPECT_EQ(pf->MilkPriceAt(D(2010, 3, 15), 4.0f, 3.0f).ToDouble(), 0.0);
    // Only the date is filled, so the price columns are Null and the reload raises error 94.
    g->DBDll->Execute(QStringLiteral("INSERT INTO MilkPrice (MPDate) VALUES (#04/01/2010#)"));
    try { pf->MilkPriceAt(D(2010, 3, 15), 0, 0, true); FAIL(); } catch (const vb::Error& e) { EXPECT_EQ(e.Number(), 94); }
}

QStringList codes(jet::ado::Recordset& rs)
{
    QStringList out;
    // MoveFirst fails on an empty recordset, hence the early return. The loop leaves the cursor
    // past the last row.
    if (rs.RecordCount() == 0) return out;
    rs.MoveFirst();
    for (; !rs.EOF_(); rs.MoveNext()) out << vb::Trim(rs.Fields(QStringLiteral("Code")).Value().ToString());
    return out;
}

TEST_F(MilkPriceNvz, NvzYears)
{
    g->g_dtmToday = D(2011, 6, 1);
    // The list starts at 2009 and runs to three years after today's; in 2005 it still reaches
    // 2012. A later year in NVZData extends it.
    EXPECT_EQ(codes(*pf->GetNVZYears()), (QStringList{"2009", "2010", "2011", "2012", "2013", "2014"}));
    g->DBDll->Execute(QStringLiteral("INSERT INTO NVZData VALUES (2016)"));
    EXPECT_EQ(codes(*pf->GetNVZYears()).last(), QStringLiteral("2016"));
    g->DBDll->Execute(QStringLiteral("DELETE FROM NVZData"));
    g->g_dtmToday = D(2005, 6, 1);
    EXPECT_EQ(codes(*pf->GetNVZYears()), (QStringList{"2009", "2010", "2011", "2012"}));
}

TEST_F(MilkPriceNvz, FixedLists)
{
    EXPECT_EQ(codes(*pf->GetNVZManureClassification(true)), (QStringList{"CD", "CO", "P"}));
    EXPECT_EQ(codes(*pf->GetNVZManureClassification()).size(), 6);
    EXPECT_EQ(codes(*pf->XavGetImportSourceADO(true)).size(), 9);
    auto all = pf->XavGetImportSourceADO();
    EXPECT_EQ(codes(*all).size(), 12);
    // codes() left the cursor at the end, so without this the loop would check no row.
    all->MoveFirst();
    for (int row = 1; !all->EOF_(); ++row, all->MoveNext()) {
        EXPECT_EQ(all->Fields(QStringLiteral("ImportSourceView")).Value().ToLong(), row == 4 ? 2 : 1);
        if (row == 4) {
            EXPECT_TRUE(all->Fields(QStringLiteral("WebsiteURL")).Value().ToString().startsWith(QStringLiteral("Visit NMR Site|")));
        }
    }
}

} // namespace

} // namespace milkprice_nvz_tests
