// The nominal postings query and the stock queries and grids on a copy of
// the blank data set.
#include "app/reports/queries/Report_Functions.h"

#include "app/tests/ScratchDataSet.h"
#include "libs/animals/Identify.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Collections.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with the blank data set open, fills it through the small insert helpers, calls
// a query or grid routine of Report_Functions and compares the whole result as text rows. The
// settings made in SetUp live in the program's global object, so a test that needs another value
// has to set it before its call.
class NominalAndStock : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        // A fatal assertion inside OpenBlankDataSet ends just that call; the wrapper makes SetUp
        // stop as well, so nothing below runs without a data set.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // The expected texts are written with two decimals, such as 15.00 and -5.00, to match
        // these formats.
        xavora::g->strCurFormat = QStringLiteral("0.00");
        xavora::g->strQtyFormat = QStringLiteral("0.00");
        // S and L are among these letters and P and M are not; the VAT claim in NominalPostings
        // lists lines on S901 and L905 and none on P902 or M903.
        xavora::g->g_cnstValidNoms = vb::Variant(QStringLiteral("SERALVW"));
    }
    // Turns each record into one text, the named fields in the given order joined by a bar, and
    // keeps the record order, so one comparison covers content, order and row count. Values are
    // trimmed, so an expected row can't show blanks at either end of a cell.
    std::vector<std::string> Rows(const QString& sql, const QStringList& fields)
    {
        std::vector<std::string> out;
        jet::RecordsetPtr rs = db->OpenRecordset(sql, jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList cells;
            for (const QString& f : fields) cells << vb::NzStr((*rs)(f)).trimmed();
            out.push_back(cells.join(u'|').toStdString());
        }
        return out;
    }
    void Nominal(const char* type, const char* seq, long no, const char* desc)
    {
        // The texts go between single quotes as they stand, so the arguments must not hold a quote
        // themselves.
        Run(QStringLiteral("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc) VALUES ('%1', '%2', %3, '%4')")
                .arg(QLatin1String(type))
                .arg(QLatin1String(seq))
                .arg(no)
                .arg(QLatin1String(desc)));
    }
    void Line(long id, const char* type, const char* nom, double net, double vat, const char* date,
              const char* paid = "N")
    {
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvNom, InvType, InvDesc, InvNet, "
                           "InvVAT, InvVATRate, InvVatClaim, InvPaidInd) VALUES (%1, 0, %2, 'R%1', '%3', '%4', 'Line %1', "
                           "%5, %6, 'VS', 0, '%7')")
                .arg(id)
                .arg(QLatin1String(date), QLatin1String(nom), QLatin1String(type))
                .arg(net)
                .arg(vat)
                .arg(QLatin1String(paid)));
    }
    // Adds one usage posted to nominal P902. The status matters for the F1 rows of
    // NominalPostings: the one with status 1 is missing from the result, the one with status 2 is
    // listed.
    void Use(long id, long item, const char* lsType, const char* date, double value, long status = 2)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseSubType, "
                           "UseDate, UseValue, UseTradNom, UseStatus, UseLSSize, UseBatchNo) VALUES (%1, 'ZF', %2, '%3', "
                           "0, 'U', '', %4, %5, 'P902', %6, 0, '')")
                .arg(id)
                .arg(item)
                .arg(QLatin1String(lsType), QLatin1String(date))
                .arg(value)
                .arg(status));
    }
};

// Builds a small ledger and lists it twice, first as postings with a cut-off date and then as the
// VAT claim. The order of the expected rows counts too: they run nominal by nominal and by date
// within each.
TEST_F(NominalAndStock, NominalPostings)
{
    // The full list is compared, so a line left over on one of these nominals would show up as an
    // extra row.
    Run("DELETE FROM Invoice");   // the blank data set's own lines
    Nominal("S", "W", 901, "Milk Sales");
    Nominal("P", "X", 902, "Feed");
    Nominal("M", "Y", 903, "Memo");
    Nominal("L", "Z", 905, "Bank");
    // Cake is put in this group, and its number 9301 is what the B1 usages and the stock take
    // below refer to.
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZF', 9901, 'Feeds')");
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSStkFlag) VALUES ('ZF', 9301, 'Cake', 9901, True)");
    Line(1, "S", "S901", 100, 5, "#04/10/2024#", "F");   // a sale: negated
    Line(2, "P", "P902", 50, 0, "#04/11/2024#");
    Line(3, "P", "M903", 70, 0, "#04/12/2024#");         // a memo nominal: never listed
    // Two lines with the same nominal, date and amount but different types: F comes out as -30.00
    // and T as 30.00, so the pair adds up to nothing.
    Line(10, "F", "L905", 30, 0, "#04/13/2024#");
    Line(11, "T", "L905", 30, 0, "#04/13/2024#");
    // Two March usages of one item collapse into one row; May and June go
    // by the cut-off; a field's unfinished usage is left out.
    Use(21, 9301, "B1", "#03/10/2024#", 10);
    // 10 and 5 fall in March and give one row of 15.00 dated 31/03/24. The 7 and 8 are dated after
    // the cut-off of 15 May and give one row of 15.00 dated on the cut-off itself.
    Use(22, 9301, "B1", "#03/20/2024#", 5);
    Use(23, 9301, "B1", "#05/20/2024#", 7);
    Use(24, 9301, "B1", "#06/02/2024#", 8);
    Use(25, 0, "F1", "#03/12/2024#", 4, 1);
    // This 6 keeps its own date, 14/03/24, and does not join the item's March row.
    Use(26, 0, "F1", "#03/14/2024#", 6, 2);
    // The stock take gains 5 in quantity but 0 in value, and the expected list has no row for it.
    Run("INSERT INTO StockTake (STKNo, STKDSID, STKDSIDType, STKDate, STKQtyGain, STKValueGain, STKAssetNom, STKTradNom, "
        "STKYERec, STKRevalue) VALUES (31, 9301, 'ZF', #03/31/2024#, 5, 0, 'P902', 'P902', False, 0)");
    Run("INSERT INTO Payments (PayID, PayInvID, PayNom, PayDate, PayAmnt, PayRef) VALUES (41, 1, 'L905', #04/20/2024#, "
        "105, 'CHQ1')");
    Run("INSERT INTO Payments (PayID, PayInvID, PayNom, PayDate, PayAmnt, PayRef) VALUES (42, 10, 'L905', #04/20/2024#, "
        "30, 'CHQ2')");
    std::int16_t cash = 0;
    const QStringList fields{"InvNom", "InvType", "InvDate", "InvNetAdj", "InvVATAdj", "InvGrossAdj", "InvDesc", "InvPaid"};
    // The cut-off is passed as day/month/year text, unlike the literals in the inserted data,
    // which put the month first.
    EXPECT_EQ(Rows(Report_Functions::NominalTransactionsQuery(-1, vb::Date(), QStringLiteral("15/05/2024"), cash, false,
                                                              false),
                   fields),
              (std::vector<std::string>{
                  "S901|S|10/04/24|-100.00|-5.00|-105.00|Line 1|Fully Paid",
                  "P902|U|14/03/24|6.00|0.00|6.00|Usage for Month|",
                  "P902|U|31/03/24|15.00|0.00|15.00|Usage for Month|",
                  "P902|P|11/04/24|50.00|0.00|50.00|Line 2|Not Paid",
                  "P902|U|15/05/24|15.00|0.00|15.00|Usage for Month|",
                  "L905|F|13/04/24|-30.00|0.00|-30.00|Line 10|",
                  "L905|T|13/04/24|30.00|0.00|30.00|Line 11|",
                  "L905|S|20/04/24|-105.00|0.00|-105.00|Against Ref: R1|",
              }));
    // The VAT claim: invoice lines on the claimable account types only.
    EXPECT_EQ(Rows(Report_Functions::NominalTransactionsQuery(0, vb::DateSerial(2024, 4, 30), QString(), cash, false, true),
                   {"InvNom", "InvType", "InvVATRate", "TransID"}),
              (std::vector<std::string>{"S901|S|VS|1", "L905|F|VS|10", "L905|T|VS|11"}));
}

TEST_F(NominalAndStock, StockQuantitiesByLocationAndInTotal)
{
    // Tot holds text, so quantities must become numbers before they can be added: Wheat's 3.00 and
    // -3.00 at location 1 have to cancel out.
    Run("CREATE TABLE Temp_Stock_Qty (TSQDSIDNo LONG, TSQSLGDesc TEXT(30), Loc LONG, Tot TEXT(20))");
    Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZR', 9902, 'Revenue Crops')");
    // The pairs hold each name as a const char pointer, so names of different lengths still share
    // one type and fit in one list.
    for (const auto& [id, desc] : {std::pair{9401, "Barley"}, std::pair{9402, "Oats"}, std::pair{9403, "Wheat"}})
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSStkFlag, DSLTypeUse) VALUES "
                           "('ZR', %1, '%2', 9902, True, 'R')")
                .arg(id)
                .arg(QLatin1String(desc)));
    // Barley adds up to nothing over both locations but holds a quantity at each, so it must stay
    // in the list.
    Run("INSERT INTO Temp_Stock_Qty VALUES (9401, 'Revenue Crops', 1, '5.00')");
    Run("INSERT INTO Temp_Stock_Qty VALUES (9401, 'Revenue Crops', 2, '-5.00')");
    Run("INSERT INTO Temp_Stock_Qty VALUES (9402, 'Revenue Crops', 1, '0.00')");
    Run("INSERT INTO Temp_Stock_Qty VALUES (9403, 'Revenue Crops', 1, '3.00')");
    Run("INSERT INTO Temp_Stock_Qty VALUES (9403, 'Revenue Crops', 1, '-3.00')");
    Run("INSERT INTO Temp_Stock_Qty VALUES (9403, 'Revenue Crops', 2, '2.00')");
    // At 1, an item without stock such as Oats drops out; the total query further down runs with 0
    // and returns Oats with 0.00.
    int leaveOut = 1, rUse = -1;
    QString sql;
    jet::RecordsetPtr rs = Report_Functions::StockQtyByLocationQuery(QStringLiteral("ZR"), 0, 0, &sql, leaveOut, rUse);
    // Location numbers serve as column names, which is why the rows are read through fields called
    // 1 and 2.
    EXPECT_TRUE(sql.contains(QLatin1String(" AS [2]")));
    std::vector<std::string> rows;
    for (; !rs->EOF_(); rs->MoveNext())
        rows.push_back(QStringLiteral("%1|%2|%3")
                           .arg(vb::NzStr((*rs)(QStringLiteral("DSDesc"))), vb::NzStr((*rs)(QStringLiteral("1"))),
                                vb::NzStr((*rs)(QStringLiteral("2"))))
                           .toStdString());
    // Oats hold nothing anywhere; Wheat's first location adds up to nothing.
    EXPECT_EQ(rows, (std::vector<std::string>{"Barley|5.00|-5.00", "Wheat||2.00"}));
    leaveOut = 0;
    // The 9402 picks out one item, so the first row is Oats although Barley was entered first.
    rs = Report_Functions::StockQtyTotalQuery(QStringLiteral("ZR"), 0, 9402, &sql, leaveOut, rUse);
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::NzStr((*rs)(QStringLiteral("XDSDesc"))), QStringLiteral("Oats"));
    EXPECT_EQ(vb::NzStr((*rs)(QStringLiteral("TotQty"))), QStringLiteral("0.00"));
}

// The cases vary the item's type, its fixed code and the livestock type, and the two flags can
// change the answer: ZI on S is refused for an individual animal and allowed otherwise.
TEST_F(NominalAndStock, ItemsUsableForALivestockType)
{
    // Deleting first lets the inserts work whether or not the data set already has these types,
    // and fixes the flag of each.
    Run("DELETE FROM StockTypes WHERE STType IN ('BD', 'BB')");
    Run("INSERT INTO StockTypes (STType, STName, STBNoFlag) VALUES ('BD', 'Dairy', False)");
    // Fixed code D is usable for BD, whose flag is False, and not for BB, whose flag is True.
    Run("INSERT INTO StockTypes (STType, STName, STBNoFlag) VALUES ('BB', 'Beef', True)");
    // The purchase cases lean on these letters: code B is among them and passes, H is not and
    // fails.
    xavora::g->g_cnstValidLSPurchEvents = vb::Variant(QStringLiteral("BM"));
    const struct {
        const char* stock;
        const char* fixed;
        const char* ls;
        bool individual, purchase, usable;
    } cases[] = {
        {"ZZ", "D", "BD", false, false, true},  {"ZZ", "D", "BB", false, false, false},
        {"ZZ", "m", "S", false, false, true},   {"ZZ", "M", "F", false, false, false},
        {"ZZ", "C", "S", true, false, false},   {"ZZ", "C", "F", false, false, true},
        {"ZZ", "B", "B", false, true, true},    {"ZZ", "H", "B", false, true, false},
        {"ZI", "", "S", true, false, false},    {"ZI", "", "S", false, false, true},
        {"ZF", "", "F", false, false, true},    {"ZF", "", "S", false, false, false},
        {"ZZ", "?", "B", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stock) + " " + c.fixed + " " + c.ls);
        EXPECT_EQ(Report_Functions::IsItemUsableForLSType(QString::fromLatin1(c.stock), QString::fromLatin1(c.fixed),
                                                          QString::fromLatin1(c.ls), c.individual, c.purchase),
                  c.usable);
    }
}

// The routine works on the grid in place: four item rows go in and eight rows come out, with
// headings put between them. Row data tells them apart: 5 on a heading, 0 on an ordinary item and
// -1 on Calved, the item with a fixed code, whose number is also cleared.
TEST_F(NominalAndStock, StockItemGridHeadingsAndFlowTypes)
{
    forms::FlexGrid grid;
    // Ten columns make room for the fixed code at index 9. The single row is the heading row, so
    // items start at row 1.
    grid.Cols(10);
    grid.Rows(1);
    // Without tag columns: type, number, heading, description, user ref,
    // other..., group description (6), fixed code (9).
    auto item = [&](const char* type, const char* no, const char* desc, const char* group, const char* fixed) {
        // AddItem splits its text at the tabs, so the empty stretches count: two tabs after the
        // number skip column 2 and put the description in column 3.
        grid.AddItem(QStringLiteral("%1\t%2\t\t%3\t\t\t%4\t\t\t%5")
                         .arg(QLatin1String(type), QLatin1String(no), QLatin1String(desc), QLatin1String(group),
                              QLatin1String(fixed)));
    };
    item("ZZ", "1", "Penicillin", "Livestock Medicines", "");
    item("ZZ", "2", "Calved", "Livestock Medicines", "D");
    item("ZR", "3", "Barley", "Arable Sprays", "");
    item("ZR", "4", "Wheat", "Grain", "");
    std::shared_ptr<vb::Dictionary> columns;
    Report_Functions::FormatStockItemGrid(grid, QStringLiteral("S"), false, false, nullptr, columns);
    EXPECT_EQ(vb::CLng(columns->Item(QStringLiteral("DSFixed"))), 9);
    std::vector<std::string> rows;
    for (long r = 1; r < grid.Rows(); ++r)
        rows.push_back(QStringLiteral("%1 %2 %3").arg(grid.RowData(r)).arg(grid.TextMatrix(r, 3), grid.TextMatrix(r, 1)).toStdString());
    // Livestock Medicines and Arable Sprays lose their first word in the headings, while Grain
    // stays whole. REVENUES stands once, before the first group of the ZR items.
    EXPECT_EQ(rows, (std::vector<std::string>{"5 Medicines ", "0 Penicillin 1", "-1 Calved ", "5 REVENUES ",
                                              "5 Sprays ", "0 Barley 3", "5 Grain ", "0 Wheat 4"}));

    auto types = Report_Functions::GetStockFlowTypesRS();
    std::vector<long> ids;
    for (; !types->EOF_(); types->MoveNext()) ids.push_back(vb::NzLng(types->Fields("TypeID").Value()));
    EXPECT_EQ(ids, (std::vector<long>{1, 100, 101, 102, 103, 104}));
}

TEST_F(NominalAndStock, VATGridGroupsAndSubtotals)
{
    forms::FlexGrid grid, second;
    for (forms::FlexGrid* g : {&grid, &second}) {
        g->Cols(12);
        g->Rows(1);
    }
    // With the heading row this makes two rows, so a count of 2 after the call shows that no group
    // or total row was added.
    second.AddItem(QStringLiteral("Searching..."));
    Report_Functions::FormatVATGrid(grid, &second, true, QStringLiteral("VNC"), QStringLiteral("Q1"));
    EXPECT_EQ(second.Rows(), 2) << "a grid still searching only gets its headings";
    EXPECT_EQ(second.TextMatrix(0, 9), QStringLiteral("Description"));

    auto line = [&](const char* key, const char* desc, const char* net, const char* vat, const char* gross) {
        // Five tabs after the description leave columns 2 to 5 empty and put net, VAT and gross in
        // columns 6, 7 and 8.
        grid.AddItem(QStringLiteral("%1\t%2\t\t\t\t\t%3\t%4\t%5").arg(QLatin1String(key), QLatin1String(desc),
                                                                        QLatin1String(net), QLatin1String(vat),
                                                                        QLatin1String(gross)));
    };
    // The key with a trailing blank must fall in the same group as the plain P, or Purchases would
    // get two headings and two subtotals.
    line("P ", "Purchases", "10.00", "2.00", "12.00");
    line("P", "Purchases", "20.00", "4.00", "24.00");
    line("R", "Receipts", "50.00", "1.00", "51.00");
    Report_Functions::FormatVATGrid(grid, &second, false, QStringLiteral("VNC"), QStringLiteral("Q1"));
    std::vector<std::string> rows;
    for (long r = 1; r < grid.Rows(); ++r)
        rows.push_back(QStringLiteral("%1|%2|%3|%4").arg(grid.RowData(r)).arg(grid.TextMatrix(r, 2), grid.TextMatrix(r, 6),
                                                                             grid.TextMatrix(r, 7)).toStdString());
    // The VAT of P is 2.00 + 4.00 = 6.00 and that of R is 1.00; the closing row shows the
    // difference, 5.00. Row data 5 marks the headings and the closing row, 2 the subtotals, and 0
    // the lines and the blank row after each group.
    EXPECT_EQ(rows, (std::vector<std::string>{"5|P - Purchases|P - Purchases|P - Purchases", "0||10.00|2.00", "0||20.00|4.00", "2|||6.00", "0|||",
                                              "5|R - Receipts|R - Receipts|R - Receipts", "0||50.00|1.00", "2|||1.00", "0|||",
                                              "5|VAT Not Claimed on Q1||5.00"}));
}

} // namespace
