// FEPA records, quantity texts and ledger-members payments, on a copy of the
// reference data set.
#include "app/Globals.h"
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/records/SmallRecords.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"

#include <gtest/gtest.h>

namespace SmallRecords_tests {

// Drives the FEPA writers, the quantity-text helpers and the ledger-members payment clearing
// against a scratch data set. Each test seeds its rows with SQL, calls the functions directly and
// reads the stored columns back joined into one text, so a single comparison covers several
// fields. The FEPA test runs its steps in order: the amendment and the failed add both rely on
// record 30 written first.
class SmallRecords : public xavtest::TradeDataSetTest {};

TEST_F(SmallRecords, FEPARecordsAreNumberedAndWrittenToTheirLength)
{
    Run("UPDATE Control SET CFNextFEPAID = 30");
    // Fields are read from index 1, so seven elements carry fields 1 to 6 and element 0 stays
    // unused.
    vb::VariantArray six(7);
    six[1] = QStringLiteral("Dry");
    six[2] = QStringLiteral("Light");
    six[3] = 2.5;
    six[6] = QStringLiteral("GS31");
    jet::RecordsetPtr rs;
    EXPECT_EQ(DataBase_Update_Functions::AddFEPARecord(six, rs), 30);
    EXPECT_EQ(Long("SELECT CFNextFEPAID FROM Control"), 31);
    // A column left Null joins as empty text, so the brackets show that FELeraps was not filled by
    // the shorter array.
    EXPECT_EQ(Text("SELECT FEWeather & FEAppRate & FEGrowth & '[' & FELeraps & ']' FROM FEPA WHERE FEID = 30"),
              "Dry2.5GS31[]");
    vb::VariantArray eight(9);
    // The longer array repeats the first six fields and adds 7 and 8, which reach FELeraps and
    // FELerapsOnly.
    for (int i = 1; i <= 6; ++i) eight[i] = six[i];
    eight[7] = QStringLiteral("B");
    eight[8] = true;
    rs = db->OpenRecordset(QStringLiteral("SELECT * FROM FEPA WHERE FEID = 30"), jet::dbOpenDynaset);
    EXPECT_TRUE(DataBase_Update_Functions::AmendFEPARecord(eight, rs));
    rs->Close();
    // Jet turns True into -1 when joined to text, hence "B-1".
    EXPECT_EQ(Text("SELECT FELeraps & FELerapsOnly FROM FEPA WHERE FEID = 30"), "B-1");
    // A failed add is told, keeps nothing and leaves the counter.
    forms::ScriptedDialogs dialogs;
    dialogs.Answer(forms::vbOK);
    vb::VariantArray bad = six;
    bad[4] = QStringLiteral("not a time");
    jet::RecordsetPtr none;
    EXPECT_EQ(DataBase_Update_Functions::AddFEPARecord(bad, none), 0);
    EXPECT_EQ(dialogs.Asked().size(), 1u);
    EXPECT_EQ(Long("SELECT CFNextFEPAID FROM Control"), 31);
    EXPECT_EQ(Long("SELECT Count(*) FROM FEPA"), 1);
    EXPECT_EQ(xavora::g->g_dicControlLocked->Count(), 0);
}

TEST_F(SmallRecords, QuantityTextsAreReadAndRewritten)
{
    QString unit;
    EXPECT_FLOAT_EQ(Data_Handling::ParseQuantityText(QStringLiteral("1,250 kg"), unit), 1250);
    EXPECT_EQ(unit, "kgs");
    EXPECT_FLOAT_EQ(Data_Handling::ParseQuantityText(QStringLiteral("3 bags"), unit), 3);
    EXPECT_EQ(unit, "Various");
    // Cleared to begin a new run: the unit carries over between calls, and kgs followed by bags
    // had already become "Various".
    unit.clear();
    EXPECT_FLOAT_EQ(Data_Handling::ParseQuantityText(QStringLiteral("2 ha"), unit), 2);
    EXPECT_EQ(unit, "ha");
    // A text without a number yields 0 and leaves the unit found earlier alone.
    EXPECT_FLOAT_EQ(Data_Handling::ParseQuantityText(QStringLiteral("tablets"), unit), 0);
    EXPECT_EQ(unit, "ha");
    Data_Handling::AccumulateQuantityUnit(QStringLiteral("4 ha"), unit);
    EXPECT_EQ(unit, "ha");

    Run("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSUoMConv) VALUES (7001, 'ZM', 'Wormer', 2)");
    // The item's conversion of 2 is applied before comparing: 10 x 2 = 20 matches, so the number
    // goes. Against 10 it does not match and the text stays whole.
    EXPECT_EQ(Data_Handling::StripMatchingQuantity(QStringLiteral("10 litres"), 20, 7001), "litres");
    EXPECT_EQ(Data_Handling::StripMatchingQuantity(QStringLiteral("10 litres"), 10, 7001), "10 litres");
    EXPECT_EQ(Data_Handling::StripMatchingQuantity(QString(), 10), "");
    EXPECT_EQ(Data_Handling::ReplaceQuantityInText(QStringLiteral("tablets"), 2, 4), "4 tablets");
    // The old quantity matches as 10 x 2 = 20, and the new one is converted back: 5 / 2 = 2.5.
    EXPECT_EQ(Data_Handling::ReplaceQuantityInText(QStringLiteral("10 litres"), 20, 5, 7001), "2.5 litres");
    EXPECT_EQ(Data_Handling::ReplaceQuantityInText(QStringLiteral("10 litres"), 10, 5, 7001), "10 litres");
}

TEST_F(SmallRecords, PaymentIsDetachedFromLedgerMembersInvoices)
{
    Run("CREATE TABLE LMInvoices (LMID LONG, LMStatus LONG, LMSPaid LONG)");
    Run("INSERT INTO LMInvoices VALUES (1, 57, 3)");
    Run("INSERT INTO LMInvoices VALUES (2, 4, 57)");
    Run("INSERT INTO LMInvoices VALUES (3, 5, 6)");
    DataBase_Update_Functions::ClearLMInvoicePayment(57);
    // The two columns get different marks when they held payment 57: -1 in LMStatus, -2 in
    // LMSPaid. The other column of each row keeps its value.
    EXPECT_EQ(Text("SELECT LMStatus & '/' & LMSPaid FROM LMInvoices WHERE LMID = 1"), "-1/3");
    EXPECT_EQ(Text("SELECT LMStatus & '/' & LMSPaid FROM LMInvoices WHERE LMID = 2"), "4/-2");
    EXPECT_EQ(Text("SELECT LMStatus & '/' & LMSPaid FROM LMInvoices WHERE LMID = 3"), "5/6");
}

} // namespace SmallRecords_tests
