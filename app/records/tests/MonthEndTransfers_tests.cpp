// Month-end stock transfers on a copy of the reference data set.
#include "app/Globals.h"
#include "app/records/MonthEndTransfers.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace MonthEndTransfers_tests {

// Runs the month-end transfer and the single-line transfer against a small, fully known set of
// stock, then reads the results back from the Invoice table. SetUp clears the copied data and
// seeds it through Item and Line, so the expected quantities follow from four invoice lines.
// Prompts raised along the way collect in boxes, which both tests check.
class MonthEndTransfers : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        // A failed open returns from SetUp here, so none of the statements below run without a
        // data set.
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        xavora::pf->SetPreviousYEDates(vb::DateSerial(2024, 3, 31), vb::DateSerial(2023, 3, 31), QStringLiteral("31/03/2022"));
        xavora::g->strQtyFormat = QStringLiteral("0.00");
        xavora::g->strCurFormat = QStringLiteral("0.00");
        // The callback captures this fixture and answers each dialog with a default answer, so a
        // test doesn't wait for a user.
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            boxes << r.prompt;
            return forms::DialogAnswer{};
        });
        for (const char* t : {"StockTake", "Usage", "Invoice", "Payments"}) Run(QStringLiteral("DELETE FROM ") + t);
        // Clearing the flag on existing items leaves just the three added below flagged, as Item
        // inserts with True.
        Run("UPDATE Deadstock SET DSStkFlag = False");
        // Existing locations of both types go first, so the inserts below can't duplicate numbers
        // 1 to 3.
        Run("DELETE FROM StockLocGroup WHERE SLGType IN ('ZR', 'ZM')");
        for (int loc = 1; loc <= 3; ++loc)
            for (const char* type : {"ZR", "ZM"})
                Run(QStringLiteral("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('%1', %2, 'Store %2')")
                        .arg(QLatin1String(type)).arg(loc));
        Item(900, "ZR", "Milk", "R");
        // The description differs from item 900's only in case, yet the first test expects the two
        // to pair.
        Item(901, "ZM", "MILK", "B");
        Item(902, "ZR", "Eggs", "R");  // no source item
        Line(1, 900, "S", 1, 3);
        Line(2, 900, "S", 2, 4);
        Line(3, 900, "P", 3, 2);
        Line(4, 902, "S", 1, 1);
    }
    void TearDown() override
    {
        // Replaces the callback that points at this fixture before the fixture is destroyed.
        forms::Dialogs::SetAnswerer({});
        ScratchDataSetTest::TearDown();
    }
    void Item(int id, const char* type, const char* desc, const char* use)
    {
        // The cost of 2 drives the expected net values: 3 units give 6.
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag, DSLTypeUse, DSUseUoM, DSCost, DSASV, "
                           "DSTradNom) VALUES (%1, '%2', '%3', True, '%4', 1, 2, 3, 'E1')")
                .arg(id).arg(QLatin1String(type), QLatin1String(desc), QLatin1String(use)));
    }
    void Line(int id, int item, const char* type, int loc, double qty)
    {
        // Jet reads the date literal as month first, so it is 1 May 2023, between the 31 March
        // 2023 year end and the 31 May run.
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvStkID, InvType, InvDate, InvOFDate, InvLoc, InvQty, InvNet, InvNom, "
                           "InvNAID, InvRef) VALUES (%1, %2, '%3', #5/1/2023#, #5/1/2023#, %4, %5, 1, 'S1', 2, 'X')")
                .arg(id).arg(item).arg(QLatin1String(type)).arg(loc).arg(qty));
    }
    QStringList boxes;
};

TEST_F(MonthEndTransfers, ShortRetailStockIsToppedUpFromTheSourceItem)
{
    // Milk sold 3 at location 1 and 4 at location 2, with 2 bought at location 3, so it is 5 short
    // overall. Location 1 gets its full 3 and location 2 the remaining 2.
    DeadStockTest::MonthEndStockTransfers(vb::DateSerial(2023, 5, 31));
    // The source line names its item only on a stock nominal, at its type's
    // default location.
    const bool stockNominal = vb::NzStr(xavora::pf->GetSTField("ZM", "STAssetNom")).contains('S');
    // One sale line balances both purchases: quantity 3 + 2 = 5, net 5 x 2 = 10.
    const QString sourceLine = QStringLiteral("MEST901 1|S|%1|%2|5|10|-9")
                                   .arg(stockNominal ? QStringLiteral("901") : QStringLiteral("0"))
                                   .arg(xavora::pf->GetDefaultStockLoc("ZM"));
    // The seeded lines leave InvPRCreated unset, so the filter returns only what the transfer
    // wrote.
    EXPECT_EQ(Column("SELECT InvRef & '|' & InvType & '|' & InvStkID & '|' & InvLoc & '|' & InvQty & '|' & InvNet & '|' & "
                     "InvVatClaim FROM Invoice WHERE InvPRCreated = 'M' ORDER BY InvID"),
              QStringList({"MEST901 1|P|900|1|3|6|-9", "MEST901 1|P|900|2|2|4|-9", sourceLine}))
        << Column("SELECT InvRef & '|' & InvType & '|' & InvStkID & '|' & InvLoc & '|' & InvQty & '|' & InvNet FROM Invoice WHERE "
                  "InvPRCreated = 'M' ORDER BY InvID").join(" ; ").toStdString();
    // Stops the test before boxes[0] is read from an empty list. The single box is for Eggs, which
    // has no source item.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains("\tEggs")) << boxes[0].toStdString();
    // A second run the same day takes the next reference.
    std::int32_t counter = 1;
    EXPECT_EQ(DeadStockTest::NextMESTReference(901, counter, 1, vb::DateSerial(2023, 5, 31), "S"), "MEST901 2");
}

// A line that cannot be written is reported; the caller's lock stays the
// caller's, and a call's own lock and transaction go.
TEST_F(MonthEndTransfers, AFailedLineLeavesTheCallersLockHeld)
{
    DeadStockTest::ProductTransferLine line;
    line.strMode = "T";
    line.lngNAID = 1;
    line.dtmDate = vb::DateSerial(2023, 5, 31);
    line.strRef = "MEST900 1";
    line.strIntoNom = "S1";
    line.strDesc = "MEST(T)- 1.00 Milk";
    line.strVATRate = "VO";
    line.lngVATClaim = -9;
    line.lngDSIDNo = 900;
    line.lngLoc = 1;
    line.sngQty = 1;
    line.strPRCreated = "M";
    // Counts the locks now held, treating a dictionary that hasn't been created as zero.
    const auto held = [] {
        auto& g = *xavora::g;
        return g.g_dicControlLocked.isSet() ? g.g_dicControlLocked->Count() : 0;
    };
    // An invoice table that has lost its columns cannot take the line.
    Run("DROP TABLE Invoice");
    // The table must still exist so that the row counts before and after can run.
    Run("CREATE TABLE Invoice (InvID LONG)");
    const long before = Long("SELECT Count(*) FROM Invoice");
    vb::Currency running;
    ASSERT_TRUE(xavora::pf->LockControl("Caller", QString()));
    EXPECT_FALSE(DeadStockTest::ProductTransfer(line, running, nullptr, nullptr, true));
    // The invoice-line writer shows its own error first; the transfer's box follows.
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(boxes.last().startsWith("Unable to Commit To Data Base\nError number ")) << boxes.last().toStdString();
    EXPECT_EQ(held(), 1);
    // Released first, so the zero expected below shows that the next call dropped the lock it took
    // itself.
    xavora::pf->UnlockControl();
    EXPECT_FALSE(DeadStockTest::ProductTransfer(line, running, nullptr, nullptr, false));
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(Long("SELECT Count(*) FROM Invoice"), before);
}

} // namespace MonthEndTransfers_tests
