// Profit records of stocked items, animals and fields sold or returned
// through an invoice line, their values, and the check of the records linked
// to a line before it is deleted, on a copy of the reference data set.
#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/records/DataBase_Update_Functions.h"
#include "app/records/ProfitRecords.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/jet/Database.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace ProfitRecords_tests {

// Builds invoice lines with their animals, fields and movements, passes them to AAPRofitRec or
// ULSProfit and reads the resulting Usage rows of type P. Such a row is tied to its line through
// UseLSSize, which holds the InvID, so every check finds its record by the line's number. Values
// are cost minus proceeds, which makes a gain negative. The derived fixture further down uses the
// same row makers to test whether a line may be deleted.
class ProfitRecordWriters : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::TradeDataSetTest::SetUp();
        // Dates up to 31 December 2020 count as closed. Most lines below are dated 2021; the
        // closed-year test uses 2020 on purpose.
        xavora::g->g_dtmLastYE = D(2020, 12, 31);
        xavora::g->g_dtmThisYE = D(2021, 12, 31);
        // Gives nominal S30 the stock type FA, which the field tests use for both their lines and
        // their Livestock rows.
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) VALUES ('S', 'A', 30, 'FA', "
            "'Fields')");
        Run("INSERT INTO StockTypes (STType, STName) VALUES ('FA', 'Arable')");
    }

    // An invoice line in the table and as the writers' array.
    vb::VariantArray Line(long id, const char* type, const char* nominal, long stk, vb::Date date, double net,
                          double qty, const char* batch = "")
    {
        // The same values go to the table and to the array because both are read: a later
        // valuation can start from the line's number alone and must then find the amounts in
        // Invoice.
        Run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvType, InvNom, InvStkID, InvDate, InvNet, InvQty, "
                           "InvBatchNo) VALUES (%1, 5, '%2', '%3', %4, %5, %6, %7, %8)")
                .arg(id)
                .arg(QLatin1String(type), QLatin1String(nominal))
                .arg(stk)
                .arg(ulvshared::SqlDate(date))
                .arg(net)
                .arg(qty)
                .arg(ulvshared::SqlQuote(QString::fromLatin1(batch))));
        // Read by position: 1 the line, 3 the date, 5 the nominal, 7 the type, 9 the net amount,
        // 12 the item or animal, 14 the batch and 18 the quantity. The rest stay empty.
        vb::VariantArray l(27);
        l[1] = id;
        l[2] = 5;
        l[3] = date;
        l[5] = QString::fromLatin1(nominal);
        l[7] = QString::fromLatin1(type);
        l[9] = net;
        l[12] = stk;
        l[14] = QString::fromLatin1(batch);
        l[18] = qty;
        return l;
    }
    // Fields are kept in Livestock too: for them dam is the field they were split from and area
    // decides their share of the cost.
    void Animal(long lsid, const char* type, long dam = 0, double area = 0, const char* deleted = "")
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSDamID, LSIACSArea, LSDeleteInd) "
                           "VALUES ('%1', %2, 'T%2', %3, %4, '%5')")
                .arg(QLatin1String(type))
                .arg(lsid)
                .arg(dam)
                .arg(area)
                .arg(QLatin1String(deleted)));
    }
    // The tests use sub-type P for a purchase, Y for a sale, Z for a death and M for a plain move.
    // An inv of 0 means that no invoice line belongs to the movement.
    void Move(long lsid, long inv, vb::Date date, const char* sub)
    {
        Run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveInvID) "
                           "VALUES ('B1', %1, 'M', '%2', %3, %4)")
                .arg(lsid)
                .arg(QLatin1String(sub), ulvshared::SqlDate(date))
                .arg(inv));
    }
    // Gives an empty string when the line has no profit record, which the cases without a row rely
    // on.
    QString Profit(long inv, const char* fields)
    {
        return Text(QStringLiteral("SELECT %1 FROM Usage WHERE UseType = 'P' AND UseLSSize = %2")
                        .arg(QLatin1String(fields))
                        .arg(inv));
    }
    double ProfitValue(long inv)
    {
        return Num(QStringLiteral("SELECT UseValue FROM Usage WHERE UseType = 'P' AND UseLSSize = %1").arg(inv));
    }
    // Count places its text after FROM, so a WHERE clause can go along with the table name.
    long Profits() { return Count(QStringLiteral("Usage WHERE UseType = 'P'")); }
    // A cow bought on 1 February for 900.
    void BoughtCow(long lsid = 700)
    {
        // Animal, purchase line and movement belong together: the movement carries both numbers
        // and so links the cow to what she cost.
        Animal(lsid, "B1");
        Line(9001, "P", "S2", lsid, D(2021, 2, 1), 900, 1);
        Move(lsid, 9001, D(2021, 2, 1), "P");
    }
};

TEST_F(ProfitRecordWriters, StockedItemLinesGetAProfitRecordOnlyWhenStockLeaves)
{
    // For ZM a record appears when stock goes out, by a sale of a positive quantity or a purchase
    // of a negative one. ZR also gets one on an ordinary purchase, with S9 on the positive asset
    // side. As an example, "P|ZM40||0|R3|M1||||S9" has nominal R3 and cost centre M1 on the
    // positive side and S9 as the negative asset; a sale moves R3 and M1 to the negative side.
    const struct { const char* itemType; const char* invType; double qty; bool row; const char* sides; } cases[] = {
        // sub-type|item|animal type|animal|UseTradNom|UseCCNo|UseNegTrad|UseAssetNom|UseNegCC|UseNegAsset
        {"ZM", "S", 5, true, "S|ZM40||0|||R3||M1|S9"},
        {"ZM", "P", 5, false, ""},
        {"ZM", "P", -2, true, "P|ZM40||0|R3|M1||||S9"},
        {"ZM", "S", -1, false, ""},
        {"ZR", "P", 3, true, "P|ZR40||0|R3|M1||S9||"},
        {"ZR", "S", 3, true, "S|ZR40||0|||R3||M1|S9"},
        {"ZM", "D", 3, false, ""},
    };
    long inv = 100;
    // Every case takes a new line number, so its lookup cannot meet the record of an earlier case.
    for (const auto& c : cases) {
        const vb::VariantArray l = Line(++inv, c.invType, "S9", 40, D(2021, 3, 1), 50, c.qty, "B7");
        std::int32_t useID = 0;
        DataBase_Update_Functions::AAPRofitRec(useID, l, QString::fromLatin1(c.itemType), QStringLiteral("R3"), false,
                                               QStringLiteral("M1"));
        EXPECT_EQ(Profit(inv, "UseSubType & '|' & UseDSIDType & UseDSID & '|' & UseLSIDType & '|' & UseLSID & '|' & "
                              "UseTradNom & '|' & UseCCNo & '|' & UseNegTrad & '|' & UseAssetNom & '|' & UseNegCC & "
                              "'|' & UseNegAsset"),
                  QString::fromLatin1(c.sides))
            << c.itemType << c.invType << c.qty;
        // useID starts at 0 and is changed only when a record is stored.
        EXPECT_EQ(useID != 0, c.row);
        // The quantity keeps its sign, so the returned purchase reads -2.
        if (c.row) EXPECT_EQ(Profit(inv, "UseQtyPerDay & '|' & UseDays & '|' & UseBatchNo"),
                             QStringLiteral("%1|1|B7").arg(c.qty));
    }
}

TEST_F(ProfitRecordWriters, AnExpenseNominalGoesOnThePositiveSideOfASale)
{
    const vb::VariantArray l = Line(120, "S", "S9", 40, D(2021, 3, 1), 50, 5);
    std::int32_t useID = 0;
    DataBase_Update_Functions::AAPRofitRec(useID, l, QStringLiteral("ZM"), QStringLiteral("E4"), false, QString());
    // R3 went to UseNegTrad on a sale in the cases above; E4 takes UseTradNom instead, and
    // UseNegTrad stays empty.
    EXPECT_EQ(Profit(120, "UseTradNom & '|' & UseNegTrad & '|' & UseCCNo"), "E4||");
}

TEST_F(ProfitRecordWriters, AmendingALineWhoseProfitIsNoLongerWantedRemovesIt)
{
    vb::VariantArray l = Line(130, "S", "S9", 40, D(2021, 3, 1), 50, 5);
    std::int32_t useID = 0;
    DataBase_Update_Functions::AAPRofitRec(useID, l, QStringLiteral("ZM"), QStringLiteral("R3"));
    ASSERT_EQ(Profits(), 1);
    l[18] = 7;
    // useID still holds the record of the first call, which is how the amended quantity reaches
    // the existing row.
    DataBase_Update_Functions::AAPRofitRec(useID, l, QStringLiteral("ZM"), QStringLiteral("R3"));
    EXPECT_EQ(Profit(130, "UseQtyPerDay"), "7");
    l[18] = -1;  // now brings stock back in
    DataBase_Update_Functions::AAPRofitRec(useID, l, QStringLiteral("ZM"), QStringLiteral("R3"));
    // A quantity of -1 on a sale gets no record, as in the cases above, so the one already there
    // is deleted and not merely left unchanged.
    EXPECT_EQ(Profits(), 0);
}

TEST_F(ProfitRecordWriters, AnimalSaleIsValuedAtCostMinusProceeds)
{
    BoughtCow();
    const vb::VariantArray sale = Line(9002, "S", "S2", 700, D(2021, 5, 1), 1200, 1);
    Move(700, 9002, D(2021, 5, 1), "Y");
    std::int32_t useID = 0;
    DataBase_Update_Functions::AAPRofitRec(useID, sale, QStringLiteral("B1"), QStringLiteral("R1"), false,
                                           QStringLiteral("M2"));
    EXPECT_EQ(Profit(9002, "UseLSIDType & UseLSID & '|' & UseNegTrad & '|' & UseNegCC & '|' & UseNegAsset"),
              "B1700|R1|M2|S2");
    // Bought for 900 and sold for 1200: 900 - 1200 = -300.
    EXPECT_DOUBLE_EQ(ProfitValue(9002), -300);

    // The purchase amended to 1000 values the later sale again.
    Run("UPDATE Invoice SET InvNet = 1000 WHERE InvID = 9001");
    // The first argument is the sale and the second the purchase. Given only the purchase, the
    // call finds the sale that depends on it and works out 1000 - 1200 = -200.
    DataBase_Update_Functions::ULSProfit(0, 9001, false);
    EXPECT_DOUBLE_EQ(ProfitValue(9002), -200);
    // A purchase line adds no profit record of its own.
    std::int32_t none = 0;
    Animal(701, "B1");
    const vb::VariantArray purchase = Line(9003, "P", "S2", 701, D(2021, 2, 1), 500, 1);
    Move(701, 9003, D(2021, 2, 1), "P");
    DataBase_Update_Functions::AAPRofitRec(none, purchase,
                                           QStringLiteral("B1"), QStringLiteral("R1"));
    EXPECT_EQ(none, 0);
    // The one record is that of the sale; the purchase of cow 701 added none.
    EXPECT_EQ(Profits(), 1);
}

TEST_F(ProfitRecordWriters, AnAnimalBredOnTheFarmCostsNothing)
{
    Animal(710, "B1");
    const vb::VariantArray sale = Line(9010, "S", "S2", 710, D(2021, 5, 1), 800, 1);
    Move(710, 9010, D(2021, 5, 1), "Y");
    std::int32_t useID = 0;
    DataBase_Update_Functions::AAPRofitRec(useID, sale, QStringLiteral("B1"), QStringLiteral("R1"));
    // No purchase line exists, so the cost is 0 and 0 - 800 = -800. A field in the same position
    // is refused, as a later test shows.
    EXPECT_DOUBLE_EQ(ProfitValue(9010), -800);
}

TEST_F(ProfitRecordWriters, AGroupKeptAnimalSaleTakesTheValueGivenNegated)
{
    // STBNoFlag False marks a type kept as a group and not animal by animal, so no single purchase
    // can give the cost.
    Run("INSERT INTO StockTypes (STType, STName, STBNoFlag) VALUES ('SX', 'Store lambs', False)");
    Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) VALUES ('S', 'A', 31, 'SX', "
        "'Lambs')");
    Animal(730, "SX");
    const vb::VariantArray sale = Line(9501, "S", "S31", 730, D(2021, 5, 1), 1400, 20);
    Move(730, 9501, D(2021, 5, 1), "Y");
    std::int32_t useID = 0;
    // The cost centre comes sixth and the value seventh, as the trade
    // writers pass them.
    DataBase_Update_Functions::AAPRofitRec(useID, sale, QStringLiteral("SX"), QStringLiteral("R1"), false,
                                           QStringLiteral("M4"), 600);
    EXPECT_EQ(Profit(9501, "UseNegCC & '|' & UseQtyPerDay"), "M4|20");
    // The 600 passed in is stored negated; the line's net amount of 1400 plays no part.
    EXPECT_DOUBLE_EQ(ProfitValue(9501), -600);
}

TEST_F(ProfitRecordWriters, SoldFieldCarriesItsShareOfTheRootFieldsCost)
{
    Animal(800, "FA", 0, 40);
    // Field 801 was split from 800 and has 10 of its 40 units of area.
    Animal(801, "FA", 800, 10);
    Line(9101, "P", "S30", 800, D(2021, 1, 10), 8000, 1);
    const vb::VariantArray sale = Line(9102, "S", "S30", 801, D(2021, 4, 1), 3000, 1);
    std::int32_t useID = 0;
    DataBase_Update_Functions::AAPRofitRec(useID, sale, QStringLiteral("FA"), QStringLiteral("R1"));
    // The share of the cost is 8000 * 10 / 40 = 2000, and 2000 - 3000 = -1000.
    EXPECT_DOUBLE_EQ(ProfitValue(9102), -1000);
}

TEST_F(ProfitRecordWriters, AFieldWithNoPurchaseIsRefusedAndNothingIsWritten)
{
    Animal(810, "FA", 0, 12);
    const vb::VariantArray sale = Line(9110, "S", "S30", 810, D(2021, 4, 1), 3000, 1);
    // The numbers themselves are kept, not just a count, so that a row replaced by another would
    // show as well.
    const QStringList before = Column("SELECT UseID FROM Usage ORDER BY UseID");
    std::int32_t useID = 0;
    try {
        DataBase_Update_Functions::AAPRofitRec(useID, sale, QStringLiteral("FA"), QStringLiteral("R1"));
        // Reached only if the call returned without raising the error.
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 22424);
        EXPECT_EQ(e.Description(), "Cannot Locate Purchase Record of Ani/Field");
    }
    // The caller's number must stay 0, or it would point to a record that was never stored.
    EXPECT_EQ(useID, 0);
    EXPECT_EQ(Column("SELECT UseID FROM Usage ORDER BY UseID"), before);
}

TEST_F(ProfitRecordWriters, AClosedYearLineKeepsItsNominalsAndValueUnlessForced)
{
    Animal(720, "B1");
    Line(9201, "P", "S2", 720, D(2020, 2, 1), 900, 1);
    Move(720, 9201, D(2020, 2, 1), "P");
    vb::VariantArray sale = Line(9202, "S", "S2", 720, D(2020, 6, 1), 1000, 1);
    Move(720, 9202, D(2020, 6, 1), "Y");
    std::int32_t useID = 0;
    DataBase_Update_Functions::AAPRofitRec(useID, sale, QStringLiteral("B1"), QStringLiteral("R1"));
    // The first write is valued as usual even in a closed year: 900 - 1000 = -100.
    EXPECT_DOUBLE_EQ(ProfitValue(9202), -100);
    Run("UPDATE Invoice SET InvNet = 1500 WHERE InvID = 9202");
    // The record now exists and its year is closed, so the new nominal R7, the cost centre M3 and
    // the changed amount are all ignored.
    DataBase_Update_Functions::AAPRofitRec(useID, sale, QStringLiteral("B1"), QStringLiteral("R7"), false,
                                           QStringLiteral("M3"));
    EXPECT_EQ(Profit(9202, "UseNegTrad & '|' & UseNegCC"), "R1|");
    EXPECT_DOUBLE_EQ(ProfitValue(9202), -100);
    // The fifth argument forces a new valuation, but only of the value: the nominal stays R1.
    DataBase_Update_Functions::AAPRofitRec(useID, sale, QStringLiteral("B1"), QStringLiteral("R7"), true);
    EXPECT_EQ(Profit(9202, "UseNegTrad"), "R1");
    // 900 - 1500 = -600. The array still says 1000, so the proceeds must have been read from the
    // Invoice table.
    EXPECT_DOUBLE_EQ(ProfitValue(9202), -600);
}

TEST_F(ProfitRecordWriters, NumberedRefusals)
{
    vb::VariantArray stockless = Line(9301, "S", "S9", 0, D(2021, 3, 1), 50, 5);
    const vb::VariantArray line = Line(9302, "S", "S9", 40, D(2021, 3, 1), 50, 5);
    // Each case lacks one thing: the item number, the item type or the nominal. The other two are
    // given, so the error number shows which test refused it.
    const struct { long number; const vb::VariantArray* l; const char* type; const char* nominal; } cases[] = {
        {44301, &stockless, "ZM", "R3"}, {44302, &line, "", "R3"}, {44303, &line, "ZM", ""}};
    for (const auto& c : cases) {
        std::int32_t useID = 0;
        try {
            DataBase_Update_Functions::AAPRofitRec(useID, *c.l, QString::fromLatin1(c.type),
                                                   QString::fromLatin1(c.nominal));
            ADD_FAILURE() << c.number;
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), c.number);
            // The source names the method, which lets a caller tell where the number came from.
            EXPECT_EQ(e.Source(), "AAPRofitRec");
        }
    }
    try {
        // With neither a sale nor a purchase there is nothing to value, and that is an error, not
        // a silent return.
        DataBase_Update_Functions::ULSProfit(0, 0, false);
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 22423);
        EXPECT_EQ(e.Description(), "Neither Sale or Purchase ID's Suplied");
    }
    EXPECT_EQ(Profits(), 0);
}

// Asks whether an invoice line may be deleted, with the rows made by the helpers of the base
// fixture. A refusal returns false and adds to reasons; a warning leaves the answer true. reasons
// goes in as the caller has it, so each test clears or fills it first.
class ProfitRecordDeleteCheck : public ProfitRecordWriters {
protected:
    bool Check(long inv, QString& reasons, QString* warnings = nullptr)
    {
        // Opened anew on every call, so lines that the test has just added are included.
        jet::RecordsetPtr lines = db->OpenRecordset(QStringLiteral("SELECT * FROM Invoice"), jet::dbOpenDynaset);
        jet::RecordsetPtr payments;
        QString w;
        // Warnings land in a local string unless the test wants to see them.
        const bool ok = Data_Handling::DSIL(lines, payments, inv, warnings ? *warnings : w, reasons);
        lines->Close();
        return ok;
    }
};

TEST_F(ProfitRecordDeleteCheck, ABoughtCowTreatedSinceKeepsHerPurchase)
{
    BoughtCow();
    QString reasons;
    EXPECT_TRUE(Check(9001, reasons));
    EXPECT_EQ(reasons, "");
    Run("INSERT INTO Usage (UseType, UseLSIDType, UseLSID, UseDate) VALUES ('U', 'B1', 700, #03/01/2021#)");
    // Text already present must be kept, with the new reason added after a comma.
    reasons = QStringLiteral("Invoice has been Reconciled");
    EXPECT_FALSE(Check(9001, reasons));
    EXPECT_EQ(reasons, "Invoice has been Reconciled,Animal has Usage Records");

    // Her death, which the service has not finished with, is named after it.
    Line(9002, "S", "S2", 700, D(2021, 5, 1), 300, 1);
    Move(700, 9002, D(2021, 5, 1), "Z");
    reasons.clear();
    // The death alone does not hold the line; it is refused only after the three settings below.
    EXPECT_TRUE(Check(9002, reasons));
    xavora::g->g_strHomeCountry = QStringLiteral("I");
    // ND1 ties the movement to the transaction row inserted next.
    Run("UPDATE Movements SET MoveRegTID2 = 'ND1', MoveRegStatus2 = -1 WHERE MoveInvID = 9002");
    Run("INSERT INTO MoveRegTransactions VALUES ('ND1', 'R2')");
    reasons = QStringLiteral("Invoice has been Reconciled");
    EXPECT_FALSE(Check(9002, reasons));
    EXPECT_EQ(reasons, "Invoice has been Reconciled,APHIS death notification is waiting e-mail confirmation.");
}

TEST_F(ProfitRecordDeleteCheck, LinesOfAnAnimalBoughtAgainOrSold)
{
    // The cow is bought on 1 February, treated on 15 February, sold on 1 March, bought back on 1
    // April and moved on 20 April.
    BoughtCow();
    Line(9002, "S", "S2", 700, D(2021, 3, 1), 1200, 1);
    Move(700, 9002, D(2021, 3, 1), "Y");
    Line(9003, "P", "S2", 700, D(2021, 4, 1), 950, 1);
    Move(700, 9003, D(2021, 4, 1), "P");
    // Treated between the sale and the purchase back, which does not count;
    // moved on since, which does.
    Run("INSERT INTO Usage (UseType, UseLSIDType, UseLSID, UseDate) VALUES ('U', 'B1', 700, #02/15/2021#)");
    Move(700, 0, D(2021, 4, 20), "M");
    // The first two lines are held by the later invoice lines. 9003 is the last of them, so only
    // the move of 20 April holds it.
    const struct { long inv; bool ok; const char* reasons; } cases[] = {
        {9001, false, "Animal has Invoice Records after this one"},
        {9002, false, "Animal has Invoice Records after this one"},
        {9003, false, "Animal has Extra Movement Records On/After this Re-Purchase"},
    };
    for (const auto& c : cases) {
        QString reasons;
        EXPECT_EQ(Check(c.inv, reasons), c.ok) << c.inv;
        EXPECT_EQ(reasons, c.reasons) << c.inv;
    }
}

TEST_F(ProfitRecordDeleteCheck, FieldsStockItemsAndUnknownLines)
{
    Animal(820, "FA", 0, 20);
    // Names 820 as its parent, and that alone keeps the parent's purchase from being deleted.
    Animal(821, "FA", 820, 5);
    Line(9401, "P", "S30", 820, D(2021, 1, 10), 4000, 1);
    QString reasons;
    EXPECT_FALSE(Check(9401, reasons));
    EXPECT_EQ(reasons, "Field has Current/Previous Child Fields");

    // A purchased batch already used: a warning only.  The batch is quoted.
    Line(9402, "P", "S9", 40, D(2021, 2, 1), 60, 4, "O'B1");
    Run("INSERT INTO Usage (UseType, UseDSIDType, UseDSID, UseBatchNo) VALUES ('U', 'ZM', 40, 'O''B1')");
    // Links nominal S9 to type ZM, so that item 40 on the line and ZM 40 on the usage row are the
    // same item.
    Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomStkType, NomDesc) VALUES ('S', 'A', 9, 'ZM', 'Drugs')");
    QString warnings;
    reasons.clear();
    // A used batch does not stop the deletion; the message goes to warnings and the answer stays
    // true.
    EXPECT_TRUE(Check(9402, reasons, &warnings));
    EXPECT_EQ(warnings, "The Batch Number purchased on this Invoice has been used!");

    Line(9403, "X", "S2", 700, D(2021, 2, 1), 10, 1);
    Move(700, 9403, D(2021, 2, 1), "P");
    reasons.clear();
    // An unknown type is refused with a reason like the other cases, while a line missing from the
    // table raises an error, as the next step shows.
    EXPECT_FALSE(Check(9403, reasons));
    EXPECT_EQ(reasons, "Unknown Invoice Type");

    try {
        Check(9999, reasons);
        ADD_FAILURE();
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 89991);
        EXPECT_EQ(e.Description(), "Cannot Locate Required Invoice Line");
    }
}

} // namespace ProfitRecords_tests
