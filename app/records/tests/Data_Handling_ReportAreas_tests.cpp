// The report areas by the modules in use and the flags asked.
#include "app/records/Data_Handling.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/state/Declarations.h"

#include <gtest/gtest.h>

namespace {

class Data_HandlingReportAreas : public xavtest::ScratchDataSetTest {
protected:
    // Turns the areas into "code description" texts in the recordset's own order, so a comparison
    // checks the order as well. It goes back to the first row before reading.
    static QStringList rows(const std::shared_ptr<jet::ado::Recordset>& rs)
    {
        QStringList out;
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            out << vb::CStr(rs->Fields("Code").Value()) + QLatin1Char(' ') + vb::CStr(rs->Fields("FullDescription").Value());
        return out;
    }
};

} // namespace

TEST_F(Data_HandlingReportAreas, AreasByModulesAndFlags)
{
    Run("CREATE TABLE StockTypes (STType TEXT(2), STName TEXT(30), STUseType TEXT(10), STBNoFlag YESNO)");
    Run("INSERT INTO StockTypes VALUES ('B1', 'Dairy Herd', '', True)");
    Run("INSERT INTO StockTypes VALUES ('B2', 'Beef Herd', '', True)");
    Run("INSERT INTO StockTypes VALUES ('S1', 'Ewes', '', True)");
    struct Case {
        const char* what;
        int acc, bm, sm, fm;
        bool noLStock, stockTypes, accDeadstock, payroll, deadstock, quota;
        QStringList expected;
    };
    // Payroll and quota each replace the whole list, and payroll wins when both are asked. Without
    // livestock both deadstock rows drop out, although both flags are set. The accounts deadstock
    // row appears only while accounts itself is off. Stock types run by letter and then by name,
    // so B2 Beef comes before B1 Dairy.
    const std::vector<Case> cases = {
        {"every module", 1, 1, 1, 1, false, false, false, false, true, false,
         {"AC Accounts", "BM Bovine", "SM Sheep", "FM Arable", "ST Deadstock"}},
        {"payroll first", 1, 1, 1, 1, false, false, false, true, true, true, {"PR Payroll"}},
        {"quota only", 1, 1, 1, 1, false, false, false, false, true, true, {"QM Quota"}},
        {"no livestock, no deadstock", 0, 1, 0, 0, true, false, true, false, true, false, {"BM Bovine"}},
        {"accounts deadstock without accounts", 0, 1, 0, 0, false, false, true, false, false, false,
         {"BM Bovine", "AC Deadstock"}},
        {"accounts deadstock with accounts", 1, 0, 0, 0, false, false, true, false, false, false, {"AC Accounts"}},
        {"one row per stock type", 0, 1, 1, 0, false, true, false, false, false, false,
         {"B2 Beef Herd", "B1 Dairy Herd", "S1 Ewes"}},
    };
    auto& g = *xavora::g;
    // The module levels are program-wide, so each case sets all five and none leans on the one
    // before.
    for (const Case& c : cases) {
        g.g_intACCLevel = static_cast<std::int16_t>(c.acc);
        g.g_intBMLevel = static_cast<std::int16_t>(c.bm);
        g.g_intSMLevel = static_cast<std::int16_t>(c.sm);
        g.g_intFMLevel = static_cast<std::int16_t>(c.fm);
        g.g_blnNoLStock = c.noLStock;
        // Starts out empty for each case, so the check after the call proves that a recordset was
        // made.
        std::shared_ptr<jet::ado::Recordset> rs;
        Data_Handling::LoadReportAreasRS(rs, c.stockTypes, c.accDeadstock, c.payroll, c.deadstock, c.quota);
        ASSERT_TRUE(rs) << c.what;
        EXPECT_EQ(rows(rs), c.expected) << c.what;
    }
}
