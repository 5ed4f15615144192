// The stock valuation front end on a copy of the reference data set: the
// stock-take gains and year-end counts it rebuilds from an item's movements,
// and the valuation it hands the item to.
#include "app/Globals.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/records/Stock_Valuation.h"
#include "app/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace Stock_Valuation_tests {

class StockValuation : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        Update_DataSet::ResetServices();
        xavora::pf->SetPreviousYEDates(vb::DateSerial(2024, 3, 31), vb::DateSerial(2023, 3, 31),
                                       QStringLiteral("31/03/2022,31/03/2021"));
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            boxes << r.prompt;
            return forms::DialogAnswer{};
        });
        Run("DELETE FROM StockTake");
        Run("DELETE FROM Usage");
        Run("DELETE FROM Invoice");
        // Two locations of a treatment type; the item's average-price
        // valuation starts in a later year.
        Run("DELETE FROM StockLocGroup WHERE SLGType IN ('ZM', 'ZR')");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 1, 'Vet store')");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZM', 2, 'Dairy')");
        Run("INSERT INTO StockLocGroup (SLGType, SLGNo, SLGDesc) VALUES ('ZR', 1, 'Barn')");
        AddItem(900, "ZM", true);
    }
    void TearDown() override
    {
        forms::Dialogs::SetAnswerer({});
        Update_DataSet::ResetServices();
        ScratchDataSetTest::TearDown();
    }
    void AddItem(int id, const char* type, bool stocked)
    {
        Run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag, DSASV, DSAvPDate, DSTradNom) "
                           "VALUES (%1, '%2', 'Item %1', %3, 2, #1/1/2030#, 'E1')")
                .arg(id)
                .arg(QLatin1String(type), stocked ? QStringLiteral("True") : QStringLiteral("False")));
    }
    void Take(int no, int item, const char* date, int loc, double seen)
    {
        Run(QStringLiteral("INSERT INTO StockTake (STKNo, STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, "
                           "STKQtyGain, STKYERec) VALUES (%1, %2, 'ZM', #%3#, %4, %5, 0, False)")
                .arg(no)
                .arg(item)
                .arg(QLatin1String(date))
                .arg(loc)
                .arg(seen));
    }
    void Line(int id, int item, const char* type, const char* date, int loc, double qty)
    {
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvStkID, InvType, InvDate, InvOFDate, InvLoc, InvQty, InvNet) "
                           "VALUES (%1, %2, '%3', #%4#, #%4#, %5, %6, 10)")
                .arg(id)
                .arg(item)
                .arg(QLatin1String(type), QLatin1String(date))
                .arg(loc)
                .arg(qty));
    }
    void Use(int id, int item, const char* date, int loc, double perDay, int days)
    {
        Run(QStringLiteral("INSERT INTO Usage (UseID, UseDSID, UseType, UseDate, UseDSLoc, UseQtyPerDay, UseDays) "
                           "VALUES (%1, %2, 'U', #%3#, %4, %5, %6)")
                .arg(id)
                .arg(item)
                .arg(QLatin1String(date))
                .arg(loc)
                .arg(perDay)
                .arg(days));
    }
    double Gain(int no)
    {
        auto rs = db->OpenRecordset(QStringLiteral("SELECT STKQtyGain FROM StockTake WHERE STKNo = %1").arg(no),
                                    jet::dbOpenSnapshot);
        return rs->EOF_() ? -999 : vb::CDbl(rs->Fields("STKQtyGain").Value());
    }
    QStringList boxes;
};

// Counted minus book stock, movement by movement and location by location;
// a day's purchases, sales and use come before that day's count.
TEST_F(StockValuation, StockTakesCarryWhatTheCountDiffersFromTheBooks)
{
    Take(1, 900, "3/31/2023", 1, 10);   // opening count
    Line(1, 900, "P", "5/1/2023", 1, 5);
    Use(1, 900, "6/1/2023", 1, 1.5, 2);
    Take(2, 900, "6/1/2023", 1, 11);    // books 12
    Line(2, 900, "P", "7/1/2023", 1, 4);
    Line(3, 900, "S", "7/1/2023", 1, 1);
    Take(3, 900, "7/1/2023", 1, 13);    // books 14 (purchase and sale that day first)
    Line(4, 900, "P", "7/1/2023", 2, 6);
    Take(4, 900, "8/1/2023", 2, 6);     // the other location: books 6
    Line(5, 900, "Q", "8/2/2023", 1, 50);  // no stock effect
    Take(5, 900, "9/1/2023", 1, 13);
    Line(6, 901, "P", "5/1/2023", 1, 99);  // another item
    std::vector<double> book;
    Stock_Valuation::RebuildStockTakeGains(900, 0, &book);
    const struct { int no; double gain; } expected[] = {{2, -1}, {3, -1}, {4, 0}, {5, 0}};
    for (const auto& e : expected) EXPECT_DOUBLE_EQ(Gain(e.no), e.gain) << e.no;
    EXPECT_DOUBLE_EQ(Gain(1), 0);  // the opening count is not measured
    ASSERT_EQ(book.size(), 3u);
    EXPECT_DOUBLE_EQ(book[1], 13);
    EXPECT_DOUBLE_EQ(book[2], 6);
    // Without the flag nothing is written.
    Run("UPDATE StockTake SET STKQtyGain = 7");
    Stock_Valuation::RebuildStockTakeGains(900, 0, nullptr, vb::Variant(), vb::Variant(), false);
    EXPECT_DOUBLE_EQ(Gain(2), 7);
}

// Two counts of one place on one day: the second is measured against the first.
TEST_F(StockValuation, SecondCountOfADayIsMeasuredAgainstTheFirst)
{
    Line(1, 900, "P", "5/1/2023", 1, 5);
    Take(1, 900, "6/1/2023", 1, 4);
    Take(2, 900, "6/1/2023", 1, 3);
    Stock_Valuation::RebuildStockTakeGains(900, 0);
    EXPECT_DOUBLE_EQ(Gain(1), -1);
    EXPECT_DOUBLE_EQ(Gain(2), -1);
}

// A closed year leaves a zero year-end count where book stock stood uncounted;
// the current year never does.
TEST_F(StockValuation, ClosedYearGetsZeroCountsWhereStockWasNotCounted)
{
    Line(1, 900, "P", "6/1/2022", 1, 10);
    Line(2, 900, "P", "6/1/2022", 2, 4);
    Take(1, 900, "9/1/2022", 2, 4);
    Line(3, 900, "P", "6/1/2023", 1, 3);
    Stock_Valuation::RebuildStockTakeGains(900, 0);
    auto count = [this](const QString& where) {
        auto rs = db->OpenRecordset("SELECT Count(*) AS N FROM StockTake WHERE " + where, jet::dbOpenSnapshot);
        return vb::CLng(rs->Fields("N").Value());
    };
    EXPECT_EQ(count("STKYERec = True"), 0);
    Stock_Valuation::RebuildStockTakeGains(900, -1);
    ASSERT_EQ(count("STKYERec = True"), 1);
    auto rs = db->OpenRecordset("SELECT * FROM StockTake WHERE STKYERec = True", jet::dbOpenSnapshot);
    EXPECT_EQ(vb::CLng(rs->Fields("STKDSLoc").Value()), 1);
    EXPECT_EQ(vb::CDate(rs->Fields("STKDate").Value()).serial, vb::DateSerial(2023, 3, 31).serial);
    EXPECT_DOUBLE_EQ(vb::CDbl(rs->Fields("STKQtyGain").Value()), -10);
    EXPECT_DOUBLE_EQ(vb::CDbl(rs->Fields("STKQtySeen").Value()), 0);
    EXPECT_EQ(vb::NzStr(rs->Fields("STKTradNom").Value()), "E1");
}

// A harvest item's use adds to its stock.
TEST_F(StockValuation, HarvestUseAddsToStock)
{
    AddItem(905, "ZR", true);
    Use(1, 905, "6/1/2023", 1, 2, 3);
    std::vector<double> book;
    Stock_Valuation::RebuildStockTakeGains(905, 0, &book, vb::Variant(), vb::Variant(), false);
    ASSERT_EQ(book.size(), 2u);
    EXPECT_DOUBLE_EQ(book[1], 6);
    Use(2, 900, "6/1/2023", 1, 2, 3);
    Stock_Valuation::RebuildStockTakeGains(900, 0, &book, vb::Variant(), vb::Variant(), false);
    EXPECT_DOUBLE_EQ(book[1], -6);
}

// The valuation runs through the conversion's services, which default to the
// accounts library: the gains are rebuilt and the item valued in every mode;
// items missing, unstocked or without locations are no error.
TEST_F(StockValuation, RevaluationRunsThroughTheDefaultServices)
{
    Line(1, 900, "P", "5/1/2023", 1, 5);
    Take(1, 900, "6/1/2023", 1, 4);
    for (const char* mode : {"Usage", "INVOICE", "ASV", "CheckReset", "STOCKVALUATION", ""}) {
        Run("UPDATE StockTake SET STKQtyGain = 0");
        bool done = false;
        ASSERT_NO_THROW(Stock_Valuation::SV_UpdateStockVal(done, 900, QString::fromLatin1(mode), 2)) << mode;
        EXPECT_TRUE(done);
        EXPECT_DOUBLE_EQ(Gain(1), -1) << mode;
    }
    bool done = false;
    Stock_Valuation::SV_UpdateStockVal(done, 900, QStringLiteral("STOCKVALUATION"), -1);
    EXPECT_DOUBLE_EQ(Gain(1), -1);  // the year after the past one too
    AddItem(902, "ZM", false);
    AddItem(903, "ZX", true);  // a type without locations
    for (int id : {902, 903, 999}) EXPECT_NO_THROW(Stock_Valuation::SV_UpdateStockVal(done, id, "Usage")) << id;
    vb::Currency value;
    EXPECT_NO_THROW(Stock_Valuation::GetFIFOStockValue(900, 1.0f, vb::DateSerial(2023, 7, 1), value, false));
    Stock_Valuation::RevalueAllStockedItems(0, false);
    EXPECT_EQ(boxes.value(boxes.size() - 1), "Done!");
}

// The movements query's blocks, each limited to the item and its located rows.
TEST_F(StockValuation, MovementsQueryOfOneLocation)
{
    Line(1, 900, "P", "5/1/2023", 1, 5);
    Line(2, 900, "P", "5/1/2023", 0, 5);  // no location: never counts
    Line(3, 900, "P", "5/1/2023", 2, 5);
    Use(1, 900, "4/1/2024", 1, 1, 1);   // after the year
    Take(1, 900, "3/31/2023", 1, 2);
    auto rs = db->OpenRecordset(Stock_Valuation::StockMovementsQuery(900, 1, 0), jet::dbOpenSnapshot);
    QStringList seen;
    for (; !rs->EOF_(); rs->MoveNext())
        seen << vb::NzStr(rs->Fields("Sorter").Value()) + vb::NzStr(rs->Fields("IDField").Value()) +
                    vb::NzStr(rs->Fields("Type").Value());
    EXPECT_EQ(seen.join(','), "A1,B1P");
}

} // namespace Stock_Valuation_tests
