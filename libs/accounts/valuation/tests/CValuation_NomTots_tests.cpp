// The rebuild of the monthly nominal totals on a small ledger around the
// year 01/04/2023 - 31/03/2024 (last year end 31/03/2023, the one before
// 31/03/2022).
#include "libs/accounts/valuation/CValuation.h"
#include "libs/accounts/valuation/tests/ValuationDataSet.h"

#include "platform/vb/Error.h"

#include <map>
#include <tuple>

namespace CValuation_NomTots_tests {

using valuationtest::dmy;
using valuationtest::money;

// MonthID is (year - 1961) * 12 + month - 1, so the day plays no part: 15/03/2011 gives 50 * 12 +
// 2 = 602, and the first and last days of January 1961 both give 0.
TEST(NomTotsMonthID, CountsWholeMonthsFromJanuary1961)
{
    const struct {
        vb::Date date;
        std::int32_t id;
    } cases[] = {{dmy(1, 1, 1961), 0}, {dmy(31, 1, 1961), 0}, {dmy(1, 12, 1961), 11}, {dmy(15, 3, 2011), 602},
                 {dmy(31, 3, 2024), 758}};
    for (const auto& c : cases) EXPECT_EQ(CValuation::MonthID(c.date), c.id);
}

using TotsKey = std::tuple<QString, QString, std::int32_t, std::int32_t>;   // nominal, type, month, year id

// Puts one line or payment for each kind of movement on top of the base data set. The closings
// expected in the tests are sums over this ledger, so a line added here changes them.
class NomTotsRebuild : public valuationtest::ValuationDataSet {
protected:
    void SetUp() override
    {
        ValuationDataSet::SetUp();
        // The base creates Control without this field but with its one row, so the field comes
        // first and the update needs no WHERE. A9 is also the nominal of the type T line below.
        run("ALTER TABLE Control ADD COLUMN CFDepNom TEXT(4)");
        run("UPDATE Control SET CFDepNom = 'A9'");
        run("CREATE TABLE CostCentreGroupContents (CCGCCCGNo LONG, CCGCCostCentreNo LONG, CCGCCostProportion DOUBLE)");
        run("INSERT INTO CostCentreGroupContents VALUES (1, 3, 0.5)");
        invoiceLine(1, 0, "P", dmy(1, 6, 2023), 1, 100, "E1");    // an expense this year
        invoiceLine(2, 0, "S", dmy(1, 6, 2021), 1, 50, "R1");     // a sale before the previous year end
        invoiceLine(3, 0, "P", dmy(1, 6, 2021), 1, 200, "A1");    // an asset bought long ago
        invoiceLine(4, 0, "S", dmy(1, 7, 2023), 1, 30, "A1");     // part of it sold this year
        invoiceLine(5, 0, "F", dmy(1, 8, 2023), 1, 40, "A1");     // depreciation charged
        invoiceLine(6, 0, "T", dmy(1, 8, 2023), 1, 40, "A9");
        invoiceLine(7, 0, "P", dmy(1, 6, 2024), 1, 999, "E1");    // after this year end
        run("UPDATE Invoice SET InvCC = 'M3' WHERE InvID = 1");
        // Two payments on the same invoice line, to different kinds of nominal: the one on B1
        // comes out as type D and takes its closing to -100, the one on L5 as type A.
        run("INSERT INTO Payments (PayInvID, PayNom, PayDate, PayAmnt) VALUES (1, 'B1', #06/15/2023#, 100)");
        run("INSERT INTO Payments (PayInvID, PayNom, PayDate, PayAmnt) VALUES (1, 'L5', #06/16/2023#, 10)");
        // A revaluation at last year end on a stock nominal.
        stockTake(1, 1, dmy(31, 3, 2023), 5, 25, 0, true);
        // The stockTake helper writes a zero revaluation and no asset nominal, so both are set
        // afterwards. The S1 code below carries stock type AA, the type the helper gives a take by
        // default.
        run("UPDATE StockTake SET STKRevalue = 4, STKAssetNom = 'S1' WHERE STKNo = 1");
        run("INSERT INTO NominalCodes (NomType, NomNo, NomStkType) VALUES ('S', 1, 'AA')");
    }

    // Reads the whole totals table, adding up rows that share a key. An absent key means no row
    // was written, which the tests tell apart from a row holding zero.
    std::map<TotsKey, double> totals()
    {
        std::map<TotsKey, double> out;
        auto rs = g->DBDll->OpenRecordset(QStringLiteral("SELECT * FROM NomTotsMonthly"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out[{vb::NzStr(rs->Fields(QStringLiteral("NomTotNom")).Value()),
                 vb::NzStr(rs->Fields(QStringLiteral("NomTotType")).Value()),
                 vb::NzLng(rs->Fields(QStringLiteral("NomTotMonth")).Value()),
                 vb::NzLng(rs->Fields(QStringLiteral("NomTotYearID")).Value())}] +=
                vb::CDbl(rs->Fields(QStringLiteral("NomTotVal")).Value());
        rs->Close();
        return out;
    }

    // Runs with the first three switches on and no filters. A new CValuation each time means that
    // only the database and the globals carry over from one rebuild to the next.
    bool rebuild(bool other = false)
    {
        return CValuation().UpdateNomTotsMonthlyTable(true, true, true, other);
    }
};

TEST_F(NomTotsRebuild, MovementsClosingsAndOpeningsOfEachKindOfNominal)
{
    EXPECT_TRUE(rebuild());
    const auto t = totals();
    // June 2023 is 62 * 12 + 5 = 749. The ids 734, 746 and 758 are March 2022, 2023 and 2024, so
    // prev + 1 and last + 1 are the Aprils that hold the openings.
    const std::int32_t june23 = CValuation::MonthID(dmy(1, 6, 2023)), prev = 734, last = 746, now = 758;
    // Year id 2 is this year, 1 last year and 0 everything up to 31/03/2022. Movements of year 0
    // are gathered under month 0, so the R1 sale of June 2021 is not found under 725. Types D and
    // L lower a closing: A1 ends at 200 - 30 - 40 = 130. E1 and R1 start each year from zero, so
    // R1 closes at 0 in spite of its earlier 50.
    const struct {
        const char* nom;
        const char* type;
        std::int32_t month, year;
        double value;
    } want[] = {
        {"E1", "A", june23, 2, 100},   {"E1", "C", last, 1, 0},       {"E1", "C", now, 2, 100},
        {"R1", "A", 0, 0, 50},         {"R1", "C", last, 1, 0},       {"R1", "C", now, 2, 0},
        {"A1", "A", 0, 0, 200},        {"A1", "D", june23 + 1, 2, 30}, {"A1", "L", june23 + 2, 2, 40},
        {"A1", "C", prev, 0, 200},     {"A1", "C", last, 1, 200},     {"A1", "C", now, 2, 130},
        {"A1", "O", prev + 1, 1, 200}, {"A1", "O", last + 1, 2, 200}, {"A9", "A", june23 + 2, 2, 40},
        {"B1", "D", june23, 2, 100},   {"B1", "C", now, 2, -100},     {"L5", "A", june23, 2, 10},
        {"W1", "A", last, 1, 4},       {"S1", "D", last, 1, 4},       {"S1", "C", last, 1, 21},   // the stock take 25 and the closing -4
        {"S1", "C", now, 2, -4},       {"W1", "C", last, 1, 4},
    };
    for (const auto& w : want) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(w.nom), QLatin1String(w.type)).arg(w.month).arg(w.year).toStdString());
        // A lookup by find tells a missing row from a zero one, which matters for the closings
        // expected to be 0. The ASSERT below leaves the test before the end iterator could be
        // read.
        const auto it = t.find({QLatin1String(w.nom), QLatin1String(w.type), w.month, w.year});
        ASSERT_NE(it, t.end());
        EXPECT_DOUBLE_EQ(it->second, w.value);
    }
    // No closing of a profit-and-loss nominal for the earliest years, none of
    // anything after this year end, no openings of W nominals.
    EXPECT_EQ(t.count({QStringLiteral("R1"), QStringLiteral("C"), prev, 0}), 0u);
    // The 999 line of June 2024 would arrive as month 761, above the limit of 758.
    for (const auto& [key, value] : t) {
        EXPECT_LE(std::get<2>(key), now);
        EXPECT_FALSE(std::get<0>(key).startsWith(QLatin1Char('W')) && std::get<1>(key) == QLatin1String("O"));
    }
    // The name ends in the g_strPCID that the base fixture sets. The working table has to be gone
    // once the rebuild succeeds.
    EXPECT_FALSE(ulvshared::DAO_ADO->TempTableExists(QStringLiteral("TEMP_NOM_TOTS_MONTHLYPC0001")));
}

TEST_F(NomTotsRebuild, FiltersNarrowTheSources)
{
    CValuation v;
    // A pattern selects invoice and payment rows only.
    EXPECT_TRUE(v.UpdateNomTotsMonthlyTable(true, true, true, false, QStringLiteral("A*")));
    // W1 comes from the revaluation on the stock take, so the pattern does not remove it, while
    // rows such as E1 or B1 must be absent.
    for (const auto& [key, value] : totals())
        EXPECT_TRUE(std::get<0>(key).startsWith(QLatin1Char('A')) || std::get<0>(key) == QLatin1String("W1"))
            << std::get<0>(key).toStdString();
    // A cost-centre group shares the values out by proportion.
    EXPECT_TRUE(v.UpdateNomTotsMonthlyTable(true, false, false, false, QString(), vb::Variant(), vb::Variant(),
                                            vb::Variant(), 0, 1));
    const auto t = totals();
    const auto it = t.find({QStringLiteral("E1"), QStringLiteral("A"), CValuation::MonthID(dmy(1, 6, 2023)), 2});
    ASSERT_NE(it, t.end());
    EXPECT_DOUBLE_EQ(it->second, 50);
    // The A1 purchase has no cost centre. It must be neither gathered for the group nor left
    // behind by the rebuild before.
    EXPECT_EQ(t.count({QStringLiteral("A1"), QStringLiteral("A"), 0, 0}), 0u);
}

TEST_F(NomTotsRebuild, AFailurePartWayKeepsTheOldTotals)
{
    ASSERT_TRUE(rebuild());
    const auto before = totals();
    // Comparing two empty maps at the end would prove nothing, so the first rebuild must have
    // written rows.
    ASSERT_FALSE(before.empty());
    // A further expense makes the totals of a completed rebuild differ from the old ones, so
    // equality below shows that nothing new was written.
    run("INSERT INTO Invoice (InvID, InvDate, InvNom, InvType, InvNet) VALUES (90, #06/01/2023#, 'E2', 'P', 5)");
    // The closing of the "Z" stock nominals reads NominalCodes: without it the
    // rebuild fails after the sources have been gathered.
    run("DROP TABLE NominalCodes");
    EXPECT_THROW(rebuild(), vb::Error);
    // The old rows must survive as they were, so they may not be cleared for good before the new
    // ones are ready. The working table must go on this path too.
    EXPECT_EQ(totals(), before);
    EXPECT_FALSE(ulvshared::DAO_ADO->TempTableExists(QStringLiteral("TEMP_NOM_TOTS_MONTHLYPC0001")));
}

TEST_F(NomTotsRebuild, BadSelectorsAreRefused)
{
    CValuation v;
    const vb::Date y = dmy(31, 3, 2024);
    const struct {
        // The calls are held as closures so that one loop can run both. They refer to v and y,
        // which outlive the array.
        std::function<void()> call;
        const char* source;
        const char* text;
    } cases[] = {
        {[&] { v.strQueryNomTotsMonthlyBToE(5, y, y, y, QString(), 0, 0, 0); }, "strQueryNomTotsMonthlyBToE",
         "Invalid lngUseNomIn: 5"},
        {[&] { v.strQueryNomTotsMonthlyFtoG(0, y, y, y, QString(), 0, 0, 0); }, "strQueryNomTotsMonthlyFtoG",
         "Invalid lngStkNomIn: 0"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached only when the call returns without throwing. An exception of another type
            // passes the catch and fails the test.
            ADD_FAILURE() << c.source;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 2097);
            EXPECT_EQ(e.Source(), QLatin1String(c.source));
            EXPECT_EQ(e.Description(), QLatin1String(c.text));
        }
    }
}

TEST_F(NomTotsRebuild, VATAndProfitRowsOfTheWorkingTable)
{
    CValuation v;
    run("UPDATE Invoice SET InvVAT = 20 WHERE InvID = 1");
    run("UPDATE Invoice SET InvVAT = 6, InvVATRate = 'VX' WHERE InvID = 4");
    // Stands in for the rebuild's working table, so the VAT query and the profit step can be
    // checked by themselves. The query yields the five columns in the order the INSERT lists them.
    run("CREATE TABLE [W] (InvNom TEXT(4), InvType TEXT(1), InvMonth LONG, InvYearID LONG, InvVal CURRENCY)");
    run(QStringLiteral("INSERT INTO [W] (InvNom, InvType, InvMonth, InvYearID, InvVal) ")
        + v.strQueryNomTotsMonthlyVAT(dmy(31, 3, 2024), dmy(31, 3, 2023), dmy(31, 3, 2022), 0, 0));
    EXPECT_EQ(vb::CCur(value("W", "Sum(InvVal)", QStringLiteral("InvNom = 'V0' AND InvType = 'A'"))), money(20));
    EXPECT_EQ(vb::NzLng(value("W", "Count(*)", QStringLiteral("InvType = 'D'"))), 0);   // the VX sale gives none

    // Profit: revenue 50 earlier, expense 100 this year; the expense's group
    // has a heading of type "N".
    run("INSERT INTO NominalCodes (NomType, NomNo, NomPLGroup) VALUES ('E', 1, 7)");
    // The link runs in three steps: E1 belongs to group 7, group 7 points to heading 3, and
    // heading 3 has type N.
    run("INSERT INTO PLGroups VALUES (7, 3)");
    run("INSERT INTO PLBSRptHeadings VALUES (3, 'N')");
    // Month 749 with year id 2 is June 2023. The revenue row uses month 0 and year id 0, the form
    // in which the earliest movements are kept.
    run("INSERT INTO [W] VALUES ('E1', 'A', 749, 2, 100)");
    run("INSERT INTO [W] VALUES ('R1', 'A', 0, 0, 50)");
    v.AddNomTotsMonthlyProfitBF(2, vb::Variant(dmy(1, 4, 2023)), dmy(31, 3, 2024), QStringLiteral("W"));
    EXPECT_EQ(vb::CCur(value("W", "InvVal", QStringLiteral("InvNom = 'P0'"))), money(50));
    // Profit is revenue less expense, so the 100 counts as -100. The heading of type N takes it to
    // P2, and no value may appear under P1.
    EXPECT_EQ(vb::CCur(value("W", "InvVal", QStringLiteral("InvNom = 'P2'"))), money(-100));
    EXPECT_TRUE(value("W", "InvVal", QStringLiteral("InvNom = 'P1'")).IsNull());
    // 747 is April 2023, 62 * 12 + 3, the month of the start date passed in: earlier profit is
    // brought forward into the first month of the year.
    EXPECT_EQ(vb::NzLng(value("W", "InvMonth", QStringLiteral("InvNom = 'P0'"))), 747);
}

} // namespace CValuation_NomTots_tests
