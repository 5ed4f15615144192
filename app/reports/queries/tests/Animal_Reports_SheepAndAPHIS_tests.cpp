// Sheep counted by sex code (flocks and individually recorded sheep followed
// through their sex changes), the holding form of the sex-change query, and
// the APHIS notifications waiting for confirmation.
#include "app/reports/queries/Animal_Reports.h"
#include "app/reports/queries/ExtensificationReportTest.h"

#include "app/tests/ScratchDataSet.h"
#include "libs/animals/Identify.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {

// Checks counts and lists that depend on the state of records on a given day. Sheep stores a fixed
// flock, from which the tests take numbers by sex code, the sex before the first change and the
// movements of one holding. The last test builds its own cattle, with transactions that link
// movements and usages to receipts, and reads which of them still wait for confirmation. The
// working date is fixed in SetUp, because the sheep counts depend on it.
class SheepAndAPHIS : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        ulvanimals::g = xavora::g;
        xavora::g->g_strPCID = QStringLiteral("PC1");
        // 30 June 2024 lies between the two recorded sex changes, 1 March and 1 September 2024, so
        // one is already made and the other is not.
        xavora::g->g_dtmToday = vb::DateSerial(2024, 6, 30);
    }
    void TearDown() override
    {
        ulvanimals::g.reset();
        xavtest::ScratchDataSetTest::TearDown();
    }
    void Animal(long id, const char* type, const char* tag, const char* sex)
    {
        Run(QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB) VALUES ('%1', %2, '%3', '%4', "
                           "#01/01/2022#)")
                .arg(QLatin1String(type))
                .arg(id)
                .arg(QLatin1String(tag), QLatin1String(sex)));
    }
    // Adds a movement. For a sex change, type Y, sub is the new sex and doc the old one. A sale
    // passes in prev the number of the movement it follows.
    void Move(long id, long lsid, const char* type, const char* moveType, const char* sub, const char* date,
              const char* idType, const char* doc = "", long qty = 1, long dest = 0, long prev = 0)
    {
        Run(QStringLiteral("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, "
                           "MoveIDType, MoveDocNo, MoveQty, MoveDestination, MovePrevID) VALUES (%1, '%2', %3, '%4', "
                           "'%5', %6, '%7', '%8', %9, %10, %11)")
                .arg(id)
                .arg(QLatin1String(type))
                .arg(lsid)
                .arg(QLatin1String(moveType), QLatin1String(sub), QLatin1String(date), QLatin1String(idType),
                     QLatin1String(doc))
                .arg(qty)
                .arg(dest)
                .arg(prev));
    }
    void Sheep()
    {
        // The types are deleted first so that these two rows alone decide how S1 and S2 are
        // treated. STBNoFlag separates sheep recorded one by one from flocks counted by quantity.
        Run("DELETE FROM StockTypes WHERE STType IN ('S1', 'S2')");
        Run("INSERT INTO StockTypes (STType, STName, STBNoFlag) VALUES ('S1', 'Recorded Sheep', True)");
        Run("INSERT INTO StockTypes (STType, STName, STBNoFlag) VALUES ('S2', 'Flock', False)");
        Run("INSERT INTO Customers (NAID, NABusName, NARecType, NAMAFFHold) VALUES (801, 'Home', '^', '12/345/6789')");
        Run("INSERT INTO Customers (NAID, NABusName, NARecType, NAMAFFHold) VALUES (802, 'Mart', 'C', '99/999/9999')");
        // A ewe lamb bought last year and a gimmer this year; a ewe bought
        // and sold; a ewe lamb whose change comes after the working date.
        Animal(301, "S1", "UK0 301", "G");
        Move(1, 301, "S1", "M", "P", "#09/01/2023#", "PE", "", 1, 801);
        // Livestock already has the present sex G, and the document number keeps the earlier L.
        Move(2, 301, "S1", "Y", "G", "#03/01/2024#", "", "L");
        Animal(302, "S1", "UK0 302", "E");
        Move(3, 302, "S1", "M", "P", "#09/01/2023#", "PE", "", 1, 801);
        // The sale names the mart, 802, as its destination. Its tie to the home holding is
        // movement 3, given as the previous one.
        Move(4, 302, "S1", "M", "Y", "#04/01/2024#", "YS", "", 1, 802, 3);
        Animal(303, "S1", "UK0 303", "G");
        Move(5, 303, "S1", "M", "P", "#09/01/2023#", "PE", "", 1, 801);
        // The animal record already says G, but this change is dated 1 September 2024. A count
        // that went by LSSex alone would put the animal under the wrong code.
        Move(6, 303, "S1", "Y", "G", "#09/01/2024#", "", "L");
        // Flocks: one with no sex code, one of ewes.
        Animal(310, "S2", "FLOCK A", "");
        Move(7, 310, "S2", "M", "P", "#09/01/2023#", "PE", "", 20);
        Animal(311, "S2", "FLOCK E", "E");
        Move(8, 311, "S2", "M", "P", "#09/01/2023#", "PE", "", 30);
        // Five of the thirty ewes leave, so this flock counts 25.
        Move(9, 311, "S2", "M", "Y", "#03/01/2024#", "YS", "", 5);
        // The flock purchases carry their invoice line from the mart, as the
        // flock entry writes them.
        Run("INSERT INTO Invoice (InvID, InvSOrDestID) VALUES (950, 802)");
        Run("UPDATE Movements SET MoveInvID = 950 WHERE MoveID IN (7, 8)");
    }
};

// The first checks cover the individual sheep alone, the loop afterwards the figures with the
// flocks added.
TEST_F(SheepAndAPHIS, SheepBySexCode)
{
    Sheep();
    EXPECT_EQ(Animal_Reports::IndividualSheepNumbersBySex(0), 0);
    EXPECT_EQ(Animal_Reports::IndividualSheepNumbersBySex(1), 1) << "the change after today not yet made";
    EXPECT_EQ(Animal_Reports::IndividualSheepNumbersBySex(4), 1) << "the gimmer once, not as a ewe lamb too";
    EXPECT_EQ(Animal_Reports::IndividualSheepNumbersBySex(5), 0) << "the ewe sold";
    std::vector<std::int32_t> cells;
    for (int c = 0; c <= 9; ++c) cells.push_back(ExtensificationReportTest::SheepNumbersBySex(c));
    // Cell 1 is 21: the individual ewe lamb 303 and the 20 of the flock with no sex code. Cell 4
    // is the gimmer 301, cell 5 the 25 flock ewes, and cell 8 the total, 21 + 1 + 25 = 47.
    EXPECT_EQ(cells, (std::vector<std::int32_t>{0, 21, 0, 0, 1, 25, 0, 0, 47, 0}));
}

// Three situations: a recorded change gives its old sex and its date; no change gives the animal's
// own sex and the day before its first movement; no movement at all is an error.
TEST_F(SheepAndAPHIS, SexBeforeTheFirstChange)
{
    Sheep();
    QString sex;
    vb::Date date;
    Animal_Reports::GetFirstAgeingSex(301, sex, date);
    EXPECT_EQ(sex, QStringLiteral("L"));
    EXPECT_EQ(date, vb::DateSerial(2024, 3, 1));
    // Animal 302 has no sex change, so its sex is E from the animal record. Its first movement is
    // on 1 September 2023, which makes the date 31 August.
    Animal_Reports::GetFirstAgeingSex(302, sex, date);
    EXPECT_EQ(sex, QStringLiteral("E"));
    EXPECT_EQ(date, vb::DateSerial(2023, 8, 31)) << "the day before its first movement";
    Animal(399, "S1", "NO MOVES", "E");
    try {
        Animal_Reports::GetFirstAgeingSex(399, sex, date);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        // The cast through 32 bits keeps the number negative, also where long has 64 bits; without
        // it the comparison would fail there.
        EXPECT_EQ(e.Number(), static_cast<long>(static_cast<std::int32_t>(0x80040032u)));
        EXPECT_EQ(e.Description(), QStringLiteral("No Movement Records Returned for NO MOVES"));
    }
}

// The holding number is given with spaces around it and still matches customer 801. Movement 3
// goes to that holding and counts 1; movement 4 leaves it and counts -1.
TEST_F(SheepAndAPHIS, SexChangeQueryByHolding)
{
    Sheep();
    jet::RecordsetPtr rs = db->OpenRecordset(
        Animal_Reports::SexChangeQuery(QStringLiteral(" 12/345/6789 "), QString(), QString(), false, 302),
        jet::dbOpenSnapshot);
    std::vector<long> factors;
    for (; !rs->EOF_(); rs->MoveNext()) factors.push_back(vb::NzLng((*rs)(QStringLiteral("Factor"))));
    EXPECT_EQ(factors, (std::vector<long>{1, -1})) << "onto the holding, then off it";
}

// Births, deaths and still-births keep their transaction in different places: MoveRegTID,
// MoveRegTID2 and the usage's UseBatchNo. A receipt can cover several transactions, as R1 does T1
// and T3.
TEST_F(SheepAndAPHIS, NotificationsWaitingForConfirmation)
{
    Animal(201, "B1", "UK9 000201", "H");
    Animal(202, "B1", "UK9 000202", "H");
    Animal(203, "B1", "UK9 000203", "C");
    Run("INSERT INTO MoveRegTransactions (MRTTID, MRTRID) VALUES ('T1', 'R1')");
    Run("INSERT INTO MoveRegTransactions (MRTTID, MRTRID) VALUES ('T2', 'R2')");
    Run("INSERT INTO MoveRegTransactions (MRTTID, MRTRID) VALUES ('T3', 'R1')");
    Run("INSERT INTO MoveRegTransactions (MRTTID, MRTRID) VALUES ('T4', '')");
    // Births of 201 (waiting) and 202 (confirmed), the death of 203, a
    // still-birth of 203, and a birth sent without a receipt.
    Run("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, MoveRegTID, "
        "MoveRegStatus) VALUES (601, 'B1', 201, 'M', 'B', #01/01/2022#, 'BE', 'T1', 0)");
    Run("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, MoveRegTID, "
        "MoveRegStatus) VALUES (602, 'B1', 202, 'M', 'B', #01/01/2022#, 'BE', 'T2', 1)");
    Run("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, "
        "MoveRegTID2, MoveRegStatus2) VALUES (603, 'B1', 203, 'M', 'Z', #05/01/2024#, 'ZD', 'T3', 0)");
    // Its transaction T4 has an empty receipt number, so this birth belongs in no receipt's list
    // although its status is 0.
    Run("INSERT INTO Movements (MoveID, MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, MoveIDType, MoveRegTID, "
        "MoveRegStatus) VALUES (604, 'B1', 202, 'M', 'B', #01/01/2022#, 'BE', 'T4', 0)");
    // The calving is a usage of the data set's own cattle calving item.
    const long calving = Long(QStringLiteral("SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'B' AND DSLTypeUse LIKE '*B*'"));
    // The still-birth below needs a real calving item; without one the later results would mean
    // nothing, so the test stops here.
    ASSERT_GT(calving, 0);
    // The usage has the transaction T3, the same as the death, and the waiting state 0 in
    // UseAddInfo1. One transaction thus covers a movement and a usage of animal 203.
    Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseDSLoc, "
                       "UseBatchNo, UseAddInfo1, UseID) VALUES ('ZZ', %1, 'B1', 203, 'U', #02/01/2024#, 1, 'T3', 0, 701)")
            .arg(calving));

    // Collects one field from all rows. It reads the recordset to its end, so each call is given a
    // new one.
    auto list = [&](jet::RecordsetPtr rs, const char* field) {
        std::vector<std::string> out;
        for (; !rs->EOF_(); rs->MoveNext()) out.push_back(vb::NzStr((*rs)(QString::fromLatin1(field))).toStdString());
        return out;
    };
    // R1 appears once, although three records wait under it.
    EXPECT_EQ(list(Animal_Reports::APHISConfirmationQuery(QString(), true, false), "MoveRegReceiptID"),
              (std::vector<std::string>{"R1"})) << "R2 is all confirmed";
    auto rs = Animal_Reports::APHISConfirmationQuery(QStringLiteral("R1"), false, true);
    std::vector<std::string> rows;
    for (; !rs->EOF_(); rs->MoveNext())
        rows.push_back(QStringLiteral("%1 %2 %3")
                           .arg(vb::NzStr((*rs)(QStringLiteral("RecordType"))), vb::NzStr((*rs)(QStringLiteral("LSEarTag"))))
                           .arg(vb::NzLng((*rs)(QStringLiteral("RecordID"))))
                           .toStdString());
    // RecordType says where a row comes from, and RecordID is a MoveID for B and D but a UseID for
    // S. Code that uses the number must look at the type first.
    EXPECT_EQ(rows, (std::vector<std::string>{"B UK9 000201 601", "D UK9 000203 603", "S UK9 000203 701"}));
    // An empty receipt number gives no rows; it neither means all receipts nor finds the birth
    // sent under T4.
    EXPECT_TRUE(list(Animal_Reports::APHISConfirmationQuery(QString(), false, true), "LSIDNo").empty());
    bool births = false, deaths = false, still = false;
    EXPECT_TRUE(Animal_Reports::APHISConfirmationsOutstanding(births, deaths, still));
    EXPECT_TRUE(births && deaths && still);
    Run("UPDATE Movements SET MoveRegStatus = 1, MoveRegStatus2 = 1");
    // The update reaches movements only, so the usage still waits. The flags still hold true from
    // the call before, which shows that the function sets births and deaths back to false itself.
    EXPECT_TRUE(Animal_Reports::APHISConfirmationsOutstanding(births, deaths, still));
    EXPECT_FALSE(births || deaths);
    EXPECT_TRUE(still);
}

} // namespace
