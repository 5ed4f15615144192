// The stock list and stock summaries on a copy of the reference data set.
#include "app/Globals.h"
#include "app/records/StockList.h"
#include "app/tests/ScratchDataSet.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace StockList_tests {

class StockList : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        xavora::pf->SetPreviousYEDates(vb::DateSerial(2024, 3, 31), vb::DateSerial(2023, 3, 31), QStringLiteral("31/03/2022"));
        xavora::g->strQtyFormat = QStringLiteral("0.00");
        xavora::g->strCurFormat = QStringLiteral("0.00");
        for (const char* t : {"StockTake", "Usage", "Invoice"}) Run(QStringLiteral("DELETE FROM ") + t);
        Run("UPDATE Deadstock SET DSStkFlag = False");
        Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag, DSTradNom) VALUES (900, 'ZM', 'Wormer', True, 'E1')");
        // Opening count, a purchase, a sale credit, a use, a count with a loss,
        // and a line of an automatic accrual (never listed).
        Run("INSERT INTO StockTake (STKNo, STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen, STKQtyGain, "
            "STKValueGain, STKYERec, STKAssetNom, STKTradNom) VALUES (1, 900, 'ZM', #3/31/2023#, 1, 4, 8, 0, 0, True, 'A1', 'E1')");
        Run("INSERT INTO StockTake (STKNo, STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen, STKQtyGain, "
            "STKValueGain, STKYERec, STKAssetNom, STKTradNom) VALUES (2, 900, 'ZM', #7/1/2023#, 1, 10, 20, -1, -2, False, 'A1', 'E1')");
        Line(1, "P", "5/1/2023", 10, 20, "");
        Line(2, "S", "5/2/2023", -2, -6, "");
        Line(3, "P", "5/3/2023", 99, 99, "A");
        Run("INSERT INTO Usage (UseID, UseDSID, UseDSIDType, UseType, UseSubType, UseDate, UseQtyPerDay, UseDays, UseValue, "
            "UseAvValue, UseDSLoc, UseLSID, UseLSIDType, UseAssetNom, UseTradNom) VALUES (1, 900, 'ZM', 'U', '', #6/1/2023#, 1.5, 2, "
            "6, 6, 1, 0, '', 'A1', 'E1')");
    }
    void Line(int id, const char* type, const char* date, double qty, double net, const char* mark)
    {
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvStkID, InvType, InvDate, InvOFDate, InvLoc, InvQty, InvNet, InvNom, "
                           "InvPRCreated) VALUES (%1, 900, '%2', #%3#, #%3#, 1, %4, %5, 'A1', '%6')")
                .arg(id).arg(QLatin1String(type), QLatin1String(date)).arg(qty).arg(net).arg(QLatin1String(mark)));
    }
    QStringList Rows(const QString& code, DeadStockTest::StockListFilter f, const QStringList& fields)
    {
        QString sql;
        auto rs = DeadStockTest::StockReportQuery(code, f, sql, true);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (const QString& name : fields) row << vb::NzStr(rs->Fields(name).Value());
            out << row.join('|');
        }
        return out;
    }
};

TEST_F(StockList, EveryMovementOnItsSideInDateOrder)
{
    DeadStockTest::StockListFilter f;
    f.strFrom = "01/04/2023";
    f.strTo = "31/03/2024";
    EXPECT_EQ(Rows("STKLST", f, {"StockDate", "StockInType", "StockInQty", "StockOutType", "StockOutQty", "StockOutValue"}),
              QStringList({"01/04/23|Opening Stock|4.00|||", "01/05/23|Purchase|10.00|||", "02/05/23|Sale Credit|2.00|||",
                           "01/06/23|||Usage|3.00|6.00", "01/07/23|||Stocktake Loss|1.00|2.00"}));
    // From the middle of a year there is no opening row.
    f.strFrom = "02/04/2023";
    EXPECT_EQ(Rows("STKLST", f, {"StockInType"}).value(0), "Purchase");
}

TEST_F(StockList, SummariesTotalTheList)
{
    DeadStockTest::StockListFilter f;
    f.strFrom = "01/04/2023";
    f.strTo = "31/03/2024";
    EXPECT_EQ(Rows("STKSUM", f, {"Item", "InQty", "InValue", "OutQty", "OutValue"}),
              QStringList{"Wormer|16.00|34.00|4.00|8.00"});
    EXPECT_EQ(Rows("STKPSUM", f, {"Sorter", "InType", "InQty", "OutType", "OutQty"}),
              QStringList({"A|Opening Stock|4.00||", "B|Purchase|12.00|Sale|0.00", "C|Harvest|0.00|Usage|3.00",
                           "E|Stocktake Gain|0.00|Stocktake Loss|1.00"}));
    // Again: the summary table is emptied first.
    EXPECT_EQ(Rows("STKPSUM", f, {"Sorter"}).size(), 4);
}

} // namespace StockList_tests
