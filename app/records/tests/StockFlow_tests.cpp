// The stock flow, use by stock nominal, book stock takes and a year's average
// price, on a copy of the reference data set.
#include "app/Globals.h"
#include "app/records/StockFlow.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace StockFlow_tests {

// Checks what the stock queries return and what the book counts write, on a blank data set filled
// by hand. The fixture fixes the year ends and number formats, clears earlier movements and
// creates two stocked items, 900 and 901, with two locations. Tests add invoice lines through Line
// and usage or counts with SQL, then compare recordsets flattened by Rows. Sign matters
// throughout, because sales and usage reduce a stock that purchases and receipts raise.
class StockFlow : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // With these year ends the year tested by the average price runs from 1 April 2023 to 31
        // March 2024.
        xavora::pf->SetPreviousYEDates(vb::DateSerial(2024, 3, 31), vb::DateSerial(2023, 3, 31), QStringLiteral("31/03/2022"));
        // Quantities and money come back as formatted text, so the formats must be set for "10.00"
        // and the like to match.
        xavora::g->strQtyFormat = QStringLiteral("0.00");
        xavora::g->strCurFormat = QStringLiteral("0.00");
        for (const char* t : {"StockTake", "Usage", "Invoice"}) Run(QStringLiteral("DELETE FROM ") + t);
        // With every older item's stock flag off, the listings hold only the items added below.
        Run("UPDATE Deadstock SET DSStkFlag = False");
        Run("DELETE FROM StockLocGroup WHERE SLGType = 'ZM'");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 1, 'Vet store')");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 2, 'Dairy')");
        for (int id : {900, 901})
            Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag, DSQtyFlag, DSTradNom) "
                               "VALUES (%1, 'ZM', 'Item %1', True, True, 'E1')").arg(id));
    }
    // Dates are given month first, as Jet reads them between # signs: "5/1/2023" is 1 May. The
    // same date serves for InvDate and InvOFDate.
    void Line(int id, int item, const char* type, const char* date, int loc, double qty, double net, int vatClaim = 0)
    {
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvStkID, InvType, InvDate, InvOFDate, InvLoc, InvQty, InvNet, "
                           "InvVatClaim) VALUES (%1, %2, '%3', #%4#, #%4#, %5, %6, %7, %8)")
                .arg(id).arg(item).arg(QLatin1String(type), QLatin1String(date)).arg(loc).arg(qty).arg(net).arg(vatClaim));
    }
    // Reads from the current row to the end and leaves the recordset there, so a recordset gives
    // its rows once. Null fields appear as empty text.
    QStringList Rows(const jet::RecordsetPtr& rs, const QStringList& fields)
    {
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (const QString& f : fields) row << vb::NzStr(rs->Fields(f).Value());
            out << row.join('|');
        }
        return out;
    }
};

// The summary: each line of an item, then its usage total; an item without
// lines still has its empty line row and a zero usage.
TEST_F(StockFlow, SummaryListsLinesThenTheUsageTotal)
{
    Line(1, 900, "P", "5/1/2023", 1, 10, 20);
    Line(2, 900, "R", "5/2/2023", 2, 4, 8, -9);
    Line(3, 900, "S", "5/3/2023", 1, 3, 9);
    // Usage is days times quantity per day, and subtype '-' takes away: 2 x 3 - 1 x 1 = 5, the
    // total expected for item 900.
    Run("INSERT INTO Usage (UseID, UseDSID, UseType, UseSubType, UseDate, UseQtyPerDay, UseDays) VALUES (1, 900, 'U', '', "
        "#6/1/2023#, 2, 3)");
    Run("INSERT INTO Usage (UseID, UseDSID, UseType, UseSubType, UseDate, UseQtyPerDay, UseDays) VALUES (2, 900, 'U', '-', "
        "#6/2/2023#, 1, 1)");
    DeadStockTest::StockFlowRequest request;
    QString sql;
    auto rs = DeadStockTest::GetStock(request, sql, true);
    // Sales show as negative quantity and value. The receipt of 2 May follows the sale of 3 May,
    // so lines are not ordered by date alone.
    EXPECT_EQ(Rows(rs, {"DSIDNo", "RowType", "RowTypeDesc", "InvQty", "InvNet", "SLGDesc"}),
              QStringList({"900|I|Purchase :|10.00|20.00|Vet store", "900|I|Sold :|-3.00|-9.00|Vet store",
                           "900|T|Received :|4.00|8.00|Dairy", "900|U|Used :|5.00||", "901|I||||",
                           "901|U|Used :|0.00||"}));
    // The sales view in the detail form: sales positive, purchases negative.
    request.blnSalesView = true;
    rs = DeadStockTest::GetStock(request, sql, true);
    // The view turns the quantity signs round but not the values: the sale is 3.00 with -9.00, as
    // against -3.00 with -9.00 before.
    EXPECT_EQ(Rows(rs, {"InvID", "InvQty", "InvNet"}), QStringList({"1|-10.00|20.00", "2|-4.00|8.00", "3|3.00|-9.00"}));
    // A batch is matched as typed, wildcards being plain characters.
    Run("UPDATE Invoice SET InvBatchNo = 'B17' WHERE InvID = 1");
    // Starts from a fresh request to drop the sales view, and leaves usage out so that the rows
    // are invoice lines only.
    request = {};
    request.blnUsage = false;
    // "b1" finds B17, so case is ignored and part of the number is enough. As wildcards "*" and
    // "B?" could match, and a bare quote would break the SQL if not escaped.
    for (const auto& [batch, ids] : {std::pair{"b1", "1"}, {"*", ""}, {"B?", ""}, {"'", ""}}) {
        request.strBatch = QString::fromLatin1(batch);
        EXPECT_EQ(Rows(DeadStockTest::GetStock(request, sql, true), {"InvID"}).join(','), ids) << batch;
    }
    // The last argument decides whether the query is opened; without it there is no recordset.
    EXPECT_EQ(DeadStockTest::GetStock(request, sql, false), nullptr);
}

TEST_F(StockFlow, UsageByNominalOpens)
{
    Run("INSERT INTO Usage (UseID, UseDSID, UseDSIDType, UseType, UseSubType, UseDate, UseQtyPerDay, UseDays, UseValue, "
        "UseAssetNom, UseTradNom, UseLSIDType, UseLSID) VALUES (1, 900, 'ZM', 'U', '', #6/1/2023#, 2, 3, 4, 'A1', 'E1', 'BD', 0)");
    QString sql;
    auto rs = DeadStockTest::StockUsageByNominalQuery("", "", "A1", "", "O'Neil", "", 0, 0, sql, true);
    EXPECT_TRUE(rs->EOF_());  // no such cost centre, and the quote is harmless
    // Here the dates are day-first text, unlike the SQL literals: "31/12/2023" would not work
    // month first. The quantity is 2 x 3 = 6.
    rs = DeadStockTest::StockUsageByNominalQuery("01/01/2023", "31/12/2023", "A1", "", "", "ZM", 0, 900, sql, true);
    EXPECT_EQ(Rows(rs, {"StockNom", "Item", "Qty"}), QStringList{"A1|Item 900|6.00"});
}

// Book counts at a date: kept where there, negative ones cleared; an item
// short overall gets one zero count.
TEST_F(StockFlow, BookStockTakesFromTheBooks)
{
    Line(1, 900, "P", "5/1/2023", 1, 10, 20);
    Line(2, 900, "P", "5/1/2023", 2, 5, 10);
    Line(3, 901, "S", "5/1/2023", 1, 2, 4);  // short
    // A count already standing at the date for location 2, and a negative one, although the books
    // hold 5 there.
    Run("INSERT INTO StockTake (STKNo, STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen) VALUES "
        "(50, 900, 'ZM', #6/30/2023#, 2, -1)");
    DeadStockTest::CreateBookStockTakes(vb::DateSerial(2023, 6, 30), vb::DateSerial(2023, 3, 31));
    // Location 1 gets its book quantity of 10. The standing count at location 2 is raised to 0,
    // not replaced by 5, and item 901, at -2, gets its single zero.
    EXPECT_EQ(Column("SELECT STKDSID & ':' & STKDSLoc & ':' & STKQtySeen FROM StockTake ORDER BY STKDSID, STKDSLoc"),
              QStringList({"900:1:10", "900:2:0", "901:1:0"}));
    // Again: nothing new.
    DeadStockTest::CreateBookStockTakes(vb::DateSerial(2023, 6, 30), vb::DateSerial(2023, 3, 31));
    EXPECT_EQ(Long("SELECT Count(*) FROM StockTake"), 3);
}

TEST_F(StockFlow, YearAveragePriceOfOpeningAndLines)
{
    // With neither opening stock nor purchases the price is 0, so an empty year must not end in a
    // division by zero.
    EXPECT_EQ(DeadStockTest::GetYearAveragePrice(900, 0).ToDouble(), 0.0);
    Run("INSERT INTO StockTake (STKNo, STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen) VALUES "
        "(1, 900, 'ZM', #3/31/2023#, 1, 5, 5)");
    Line(1, 900, "P", "5/1/2023", 1, 10, 25);
    Line(2, 900, "P", "5/1/2024", 1, 10, 99);  // next year
    // Opening stock and the year's purchase are pooled: (5 + 25) / (5 + 10) = 2. Counting the line
    // of May 2024 would give 129 / 25 = 5.16.
    EXPECT_DOUBLE_EQ(DeadStockTest::GetYearAveragePrice(900, 0).ToDouble(), 2.0);
}

} // namespace StockFlow_tests
