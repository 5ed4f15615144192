// Buying, selling and recording the death of animals on a copy of the
// reference data set: the animal's record, its invoice line, movement and
// first group move, written together or not at all.
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/tests/StatementPlans.h"
#include "app/Globals.h"
#include "app/animals/rules/AnimalMovements.h"
#include "app/animals/rules/AnimalTrade.h"
#include "app/animals/rules/GroupMoves.h"
#include "app/animals/rules/GroupMovesFromMovements.h"
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "app/animals/rules/LivestockRecords.h"
#include "app/animals/rules/MovementRegistration.h"
#include "app/records/UsageBatch.h"
#include "libs/animals/Identify.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/files/FileAndPath.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Temp_Shared_Stuff::BatchTable;

// Buy and Sell each put a single row through AddAniPurchOrSale, so the tests differ mainly in the
// row's elements and the mode. A purchase returns the animal's record number, which the tests then
// use to find the invoice line, movements, usage and group moves. A sale is expected to return 0.
class AnimalTrade : public xavtest::TradeDataSetTest {
protected:
    // A purchase row of a dairy heifer.
    static BatchTable PurchaseRow(const QString& tag, const QString& damTag = {}, const QString& sireTag = {})
    {
        return xavtest::HeiferPurchaseRow(tag, damTag, sireTag);
    }
    // Buys from source 5 into holding 1, with the date used for both date arguments. With
    // callersTransaction on, the writes join a transaction the caller has open; if none is open
    // the purchase still runs in one of its own.
    std::int32_t Buy(const BatchTable& t, vb::Date date = D(2021, 3, 10), bool callersTransaction = false)
    {
        jet::RecordsetPtr lines, payments;
        return Temp_Shared_Stuff::AddAniPurchOrSale(
            t, 1, QStringLiteral("P"), 5, 5, 1, date, date, QStringLiteral("INV1"), QStringLiteral("VO"), -2,
            QStringLiteral("R"), lines, payments, nullptr, vb::Date(), nullptr, QStringLiteral("S2"), nullptr, 0,
            QString(), vb::Variant(), false, false, QString(), QString(), QString(), QString(), QString(), QString(),
            callersTransaction);
    }
    // A move type of "Y" is a sale and "Z" a death. The weights are left empty by default, and an
    // empty weight writes no usage row.
    std::int32_t Sell(std::int32_t lsid, const QString& moveType, const vb::Variant& live = vb::Variant(),
                      const vb::Variant& dead = vb::Variant(), bool callersTransaction = false)
    {
        BatchTable t = xavtest::NewBatchTable(26, 1);
        // The table is indexed by element first and row second, both counted from 1, so t[5][1] is
        // element 5 of the only row.
        t[1][1] = lsid;
        t[2][1] = moveType;
        t[3][1] = live;
        t[4][1] = dead;
        t[5][1] = 1200.0;
        // Element 11 is the text that ends up in the invoice description, as in "Sale of
        // UK123456100099". It is read from the animal's record, so the record must exist before
        // Sell is called.
        t[11][1] = vb::Variant(Text(QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSIDNo = %1").arg(lsid)));
        t[24][1] = 0;
        jet::RecordsetPtr lines, payments;
        // The sale is dated 11 March 2021, one day after Buy's default date. A test that buys on
        // another date has to keep the purchase from falling after this sale.
        return Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("S"), 5, 5, 1, D(2021, 3, 11), D(2021, 3, 11),
                                                    QStringLiteral("SAL1"), QStringLiteral("VO"), -2,
                                                    QStringLiteral("D"), lines, payments, nullptr, vb::Date(),
                                                    nullptr, QStringLiteral("S2"), nullptr, 0, QString(), vb::Variant(),
                                                    false, false, QString(), QString(), QString(), QString(),
                                                    QString(), QString(), callersTransaction);
    }
};

TEST_F(AnimalTrade, PurchaseWritesRecordInvoiceLineMovementAndGroupMove)
{
    const std::int32_t lsid = Buy(PurchaseRow(QStringLiteral("UK123456100099"), QStringLiteral("UK123456300011"),
                                              QStringLiteral("BULL1")));
    // The later queries all look for this number, so there is no sense in going on without one.
    ASSERT_GT(lsid, 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSIDNo = %1").arg(lsid)), "UK123456100099");
    EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvStkID = %1").arg(lsid)),
              "Purchase of UK123456100099");
    EXPECT_EQ(Text(QStringLiteral("SELECT InvType FROM Invoice WHERE InvStkID = %1").arg(lsid)), "R");
    EXPECT_EQ(Long(QStringLiteral("SELECT InvSorDestID FROM Invoice WHERE InvStkID = %1").arg(lsid)), 5);
    // The movement must point at this very invoice line, which ties the two records of one
    // purchase together.
    const long invID = Long(QStringLiteral("SELECT InvID FROM Invoice WHERE InvStkID = %1").arg(lsid));
    EXPECT_EQ(Long(QStringLiteral("SELECT MoveInvID FROM Movements WHERE MoveLSID = %1").arg(lsid)), invID);
    EXPECT_EQ(Long(QStringLiteral("SELECT MoveDestination FROM Movements WHERE MoveLSID = %1").arg(lsid)), 1);
    EXPECT_EQ(Long(QStringLiteral("SELECT GPMGroup FROM GroupMove WHERE GPMLSID = %1").arg(lsid)), 201);
    // The dam and the sire are reference records, the dam also the genetic dam.
    const long dam = Long(QStringLiteral("SELECT LSDamID FROM Livestock WHERE LSIDNo = %1").arg(lsid));
    // Tag and mark are joined so that one read checks both. The mark "R" tells a reference record,
    // made just to name a parent, from an animal on the farm, whose mark is blank.
    EXPECT_EQ(Text(QStringLiteral("SELECT LSEarTag & '|' & LSDeleteInd FROM Livestock WHERE LSIDNo = %1").arg(dam)),
              "UK123456300011|R");
    EXPECT_EQ(Long(QStringLiteral("SELECT LSGenDamID FROM Livestock WHERE LSIDNo = %1").arg(lsid)), dam);
    const long sire = Long(QStringLiteral("SELECT LSSireID FROM Livestock WHERE LSIDNo = %1").arg(lsid));
    EXPECT_EQ(Text(QStringLiteral("SELECT LSEarTag & '|' & LSDeleteInd FROM Livestock WHERE LSIDNo = %1").arg(sire)),
              "BULL1|R");
    EXPECT_TRUE(xavora::g->g_blnStatsUp);
}

// In a data set never analysed (no planner figures) a purchase and a sale
// reach the animal's usage, movement and group rows through its index.
TEST_F(AnimalTrade, PurchaseAndSaleFindTheAnimalsRowsByItsIndexWithoutPlannerFigures)
{
    // The figures have to go before the statements are recorded, because the searches chosen
    // without them are what this test looks at.
    xavtest::ForgetPlannerFigures(*db);
    // Declared outside the lambda because StatementsRunBy hands back the recorded statements,
    // while the sale and the checks still need the animal's number.
    std::int32_t lsid = 0;
    const auto bought = xavtest::StatementsRunBy(*db, [&] { lsid = Buy(PurchaseRow(QStringLiteral("UK123456100099"))); });
    ASSERT_GT(lsid, 0);
    const auto sold = xavtest::StatementsRunBy(*db, [&] { EXPECT_EQ(Sell(lsid, QStringLiteral("Y"), 520), 0); });
    // Shows that both trades really wrote their movement. Without this, the empty results below
    // could also come from trades that did nothing.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Movements WHERE MoveLSID = %1").arg(lsid)), 2);
    // The helper returns a text naming the searches that missed the index, so an empty text is a
    // pass and a failure prints the statements to look at.
    EXPECT_EQ(xavtest::SearchesOffTheAnimalsIndex(bought).toStdString(), "");
    EXPECT_EQ(xavtest::SearchesOffTheAnimalsIndex(sold).toStdString(), "");
}

TEST_F(AnimalTrade, SaleWeightsOfABatchAreTheRowsOfAPlainSale)
{
    // A sale in its caller's transaction while a usage batch lives writes its
    // weights through the batch's prepared insert: the rows of a plain sale,
    // kept when the batch ends, undone with the caller's transaction.
    auto weights = [&](std::int32_t lsid) {
        // Reads the weight rows without the usage number and the animal's number, the two values
        // that must differ between animals. Sorting by UseID compares the rows in the order they
        // were written.
        return Column(QStringLiteral("SELECT UseDSIDType & '|' & UseDSID & '|' & UseLSIDType & '|' & UseSubType & '|' & "
                                     "UseDate & '|' & UseQtyPerDay & '|' & UseDays & '|' & UseDesc & '|' & UseNAID & '|' & "
                                     "UseBatchNo & '|' & UseStatus & '|' & UseAssetNom & '|' & UseTradNom & '|' & UseCCNo "
                                     "FROM Usage WHERE UseLSID = %1 AND UseType = 'U' ORDER BY UseID").arg(lsid))
            .join(QLatin1Char(';'));
    };
    auto batchedSale = [&](const char* tag) {
        // Both batches end when the lambda returns, which is before the caller commits or rolls
        // back. The rows must by then be in the data set, and still belong to the caller's
        // transaction.
        const Temp_Shared_Stuff::TradeBatch trades;
        const Data_Handling::UsageBatch usage;
        const std::int32_t lsid = Buy(PurchaseRow(QString::fromLatin1(tag)), D(2021, 3, 10), true);
        EXPECT_EQ(Sell(lsid, QStringLiteral("Y"), 520, 280, true), 0);
        return lsid;
    };
    const std::int32_t plain = Buy(PurchaseRow(QStringLiteral("UK123456100201")));
    ASSERT_EQ(Sell(plain, QStringLiteral("Y"), 520, 280), 0);
    // Two empty texts would compare as equal further down, so the plain sale must be seen to have
    // written weights first.
    ASSERT_NE(weights(plain), QString());

    db->BeginTrans();
    const std::int32_t batched = batchedSale("UK123456100202");
    db->CommitTrans();
    EXPECT_EQ(weights(batched), weights(plain));

    db->BeginTrans();
    // The number is still known after the rollback although the animal is gone, and serves to look
    // for usage rows left behind.
    const std::int32_t undone = batchedSale("UK123456100203");
    db->Rollback();
    EXPECT_EQ(Count(QStringLiteral("Usage WHERE UseLSID = %1").arg(undone)), 0);
    // Neither the trades nor the end of the batches may leave a transaction open.
    EXPECT_EQ(db->TransactionLevel(), 0);
}

TEST_F(AnimalTrade, DescriptionIsCutForANineteenCharacterTag)
{
    // The limit is thirty characters. "Purchase of " has twelve, so an eighteen-character tag just
    // fits at thirty, while a nineteen-character one would make thirty-one and gets the shorter
    // "Purch of ", twenty-eight in all.
    const struct { const char* tag; const char* desc; } cases[] = {
        {"UK1234567890123456X", "Purch of UK1234567890123456X"},
        {"UK123456789012345X", "Purchase of UK123456789012345X"},
    };
    for (const auto& c : cases) {
        const std::int32_t lsid = Buy(PurchaseRow(QString::fromLatin1(c.tag)));
        EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvStkID = %1").arg(lsid)),
                  QString::fromLatin1(c.desc));
    }
}

TEST_F(AnimalTrade, ABlankDamTagMakesNoReferenceParent)
{
    const long before = Count(QStringLiteral("Livestock"));
    const std::int32_t lsid = Buy(PurchaseRow(QStringLiteral("UK123456100099")));
    // Exactly one record more: the animal herself, with no empty-tagged dam or sire beside her.
    EXPECT_EQ(Count(QStringLiteral("Livestock")), before + 1);
    EXPECT_EQ(Long(QStringLiteral("SELECT LSDamID FROM Livestock WHERE LSIDNo = %1").arg(lsid)), 0);
    EXPECT_EQ(Long(QStringLiteral("SELECT LSSireID FROM Livestock WHERE LSIDNo = %1").arg(lsid)), 0);
}

TEST_F(AnimalTrade, AFailingMovementLeavesNoInvoiceLineNorRecord)
{
    // The counts and the next invoice number are taken first, so the checks at the end cover both
    // failures below. The number counts as much as the rows: a failed purchase that used one up
    // would leave a gap.
    const long animals = Count(QStringLiteral("Livestock"));
    const long lines = Count(QStringLiteral("Invoice"));
    const long next = Long(QStringLiteral("SELECT CFNextInv FROM Control"));
    // A boolean registration state is refused after the line was written.
    BatchTable t = PurchaseRow(QStringLiteral("UK123456100099"), QStringLiteral("UK123456300011"));
    // Element 37 is looked at late, after the reference dam and the invoice line were written, so
    // this failure tests the undoing and not a check made up front.
    t[37][1] = true;
    try {
        Buy(t);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 51561);
        EXPECT_EQ(e.Description(), "CPP12 Flag (Element 37) is Type Boolean!");
    }
    // The movement table missing: the movement fails after the line.
    Run("DROP TABLE Movements");
    // Here the error comes from the data set itself and not from a check in the purchase. Nothing
    // after this line may need the movements, as the table is gone for the rest of the test.
    EXPECT_THROW(Buy(PurchaseRow(QStringLiteral("UK123456100099"), QStringLiteral("UK123456300011"))), vb::Error);
    // The row names a dam as well, so an unchanged count shows that neither the animal nor her
    // reference dam stayed.
    EXPECT_EQ(Count(QStringLiteral("Livestock")), animals);
    EXPECT_EQ(Count(QStringLiteral("Invoice")), lines);
    EXPECT_EQ(Count(QStringLiteral("GroupMove")), 0);
    EXPECT_EQ(Long(QStringLiteral("SELECT CFNextInv FROM Control")), next);
}

// Written in the caller's transaction, a failing animal is undone with it;
// with no transaction open the animal still gets one of its own.
TEST_F(AnimalTrade, InTheCallersTransactionAFailingAnimalGoesWithIt)
{
    // Tells apart what the purchase is told about the transaction and what is really open, because
    // the two needn't agree.
    struct Case {
        const char* name;
        bool callersTransaction;
        bool open;   // the caller holds a transaction, undone on the error
    };
    const Case cases[] = {{"its own transaction", false, false},
                          {"the caller's, none open", true, false},
                          {"the caller's, undone", true, true}};
    for (const Case& c : cases) {
        const long animals = Count(QStringLiteral("Livestock"));
        const long lines = Count(QStringLiteral("Invoice"));
        const long next = Long(QStringLiteral("SELECT CFNextInv FROM Control"));
        BatchTable t = PurchaseRow(QStringLiteral("UK123456100099"));
        t[37][1] = true;   // refused after the line was written
        if (c.open) db->BeginTrans();
        try {
            Buy(t, D(2021, 3, 10), c.callersTransaction);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 51561) << c.name;
            // The failing purchase leaves the caller's transaction to its owner, so the rollback
            // is made here. In the other two cases the purchase has to undo its own transaction
            // before the error arrives.
            if (c.open) db->Rollback();
        }
        // The level must be back at zero in all three cases, whoever did the undoing. One left
        // open would take in the writes of the next case.
        EXPECT_EQ(db->TransactionLevel(), 0) << c.name;
        EXPECT_EQ(Count(QStringLiteral("Livestock")), animals) << c.name;
        EXPECT_EQ(Count(QStringLiteral("Invoice")), lines) << c.name;
        EXPECT_EQ(Long(QStringLiteral("SELECT CFNextInv FROM Control")), next) << c.name;
    }
    // Bought in the caller's transaction, the animal stays with its commit.
    db->BeginTrans();
    const std::int32_t lsid = Buy(PurchaseRow(QStringLiteral("UK123456100099")), D(2021, 3, 10), true);
    // Still one level: the purchase has neither committed the caller's transaction nor left an
    // inner one open.
    EXPECT_EQ(db->TransactionLevel(), 1);
    db->CommitTrans();
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Movements WHERE MoveLSID = %1").arg(lsid)), 1);
}

TEST_F(AnimalTrade, AnAnimalOnFileIsRefusedASoldOneComesBack)
{
    const std::int32_t lsid = Buy(PurchaseRow(QStringLiteral("UK123456100099")));
    try {
        // The animal is still on the farm, so the second purchase is refused even though its date
        // is later.
        Buy(PurchaseRow(QStringLiteral("UK123456100099")), D(2021, 3, 12));
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 50560);
        EXPECT_EQ(e.Source(), "Animal Batch Purchase");
        EXPECT_EQ(e.Description(), "Unable to Create Animal Record - Already on File");
    }
    EXPECT_EQ(Sell(lsid, QStringLiteral("Y")), 0);
    // After the sale the same tag may be bought again and gets its old record back, not a new one.
    // Its history then holds three movements: bought, sold, bought.
    EXPECT_EQ(Buy(PurchaseRow(QStringLiteral("UK123456100099")), D(2021, 4, 1)), lsid);
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Movements WHERE MoveLSID = %1").arg(lsid)), 3);
}

// Cows, heifers, bulls and steers are bought; a sex code the data set does not
// know for cattle (a made-up one, the old "F", a sheep's "E") is refused with
// the purchase's error before a record, a parent or an invoice is written;
// an animal made to appear is held to the same rule.
TEST_F(AnimalTrade, OnlyTheCattleSexesOfTheDataSetAreBought)
{
    // Gives each animal a tag of its own, ending in 0201 to 0204. A repeated tag would be refused
    // as already on file and hide what is tested here.
    int n = 0;
    for (const char* sex : {"C", "H", "B", "S"}) {
        BatchTable t = PurchaseRow(QStringLiteral("UK12345610020%1").arg(++n));
        t[14][1] = QString::fromLatin1(sex);
        const std::int32_t lsid = Buy(t);
        EXPECT_EQ(Text(QStringLiteral("SELECT LSSex FROM Livestock WHERE LSIDNo = %1").arg(lsid)), sex);
    }
    // Counted after the four good purchases, so the checks below see just what the refused ones
    // might have left.
    const long animals = Count(QStringLiteral("Livestock")), invoices = Count(QStringLiteral("Invoice"));
    // The last code is a valid letter in the wrong case, so the comparison must tell capitals from
    // small letters. The row also names a dam, to show that the sex is checked before any parent
    // is made.
    for (const char* sex : {"X", "F", "E", "h"}) {
        SCOPED_TRACE(sex);
        BatchTable t = PurchaseRow(QStringLiteral("UK123456100299"), QStringLiteral("UK123456300299"));
        t[14][1] = QString::fromLatin1(sex);
        try {
            Buy(t);
            ADD_FAILURE() << "no error";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), 50560);
            EXPECT_EQ(e.Source(), "Animal Batch Purchase");
            EXPECT_EQ(e.Description(), QStringLiteral("Unable to Create Animal Record - %1 is not a valid Sex.").arg(sex));
        }
        jet::RecordsetPtr lines, payments;
        // The same row is tried as an animal made to appear. Here the test asks for an error of
        // the right class and leaves its number and text open.
        EXPECT_THROW(Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("A"), 0, 0, 1, D(2021, 3, 10),
                                                          D(2021, 3, 10), QString(), QStringLiteral("VO"), -2,
                                                          QStringLiteral("R"), lines, payments),
                     vb::Error);
    }
    // One count covers eight attempts, four codes each tried as a purchase and as an appearance.
    EXPECT_EQ(Count(QStringLiteral("Livestock")), animals) << "neither the animal nor its dam";
    EXPECT_EQ(Count(QStringLiteral("Invoice")), invoices);

    // Under a batch, which remembers the last code it found: one in small
    // letters after it is still refused.
    {
        // The block ends the batch before the sex table is changed below. A batch still alive
        // could answer for a code from what it remembers and not from the changed table.
        const Temp_Shared_Stuff::TradeBatch batch;
        int m = 0;
        // The small "c" comes straight after "C", so a remembered code compared without regard to
        // case would let it through. The second "C" shows that a refusal doesn't spoil the batch
        // for the rows that follow.
        for (const char* sex : {"C", "c", "C"}) {
            SCOPED_TRACE(sex);
            ++m;
            BatchTable t = PurchaseRow(QStringLiteral("UK12345610040%1").arg(m), QStringLiteral("UK12345630040%1").arg(m));
            t[14][1] = QString::fromLatin1(sex);
            if (QByteArray(sex) == "c") {
                EXPECT_THROW(Buy(t), vb::Error);
                continue;
            }
            const std::int32_t lsid = Buy(t);
            EXPECT_EQ(Text(QStringLiteral("SELECT LSSex FROM Livestock WHERE LSIDNo = %1").arg(lsid)).trimmed(), "C");
        }
    }
    // The growth in animals is measured and not written as two, because each bought animal also
    // names a dam that gets a record. The invoice lines are exactly two, one for each accepted
    // purchase.
    const long bought = Count(QStringLiteral("Livestock")) - animals, lines = Count(QStringLiteral("Invoice")) - invoices;
    EXPECT_EQ(lines, 2);

    // A data set whose sex table has no heifer refuses one.
    Run("DELETE FROM Sex WHERE SexAT = 'B' AND Sex = 'H'");
    // The heifer was accepted at the start of this test with the same code, so the refusal now
    // must come from the table's contents and not from a fixed list of letters.
    BatchTable heifer = PurchaseRow(QStringLiteral("UK123456100399"), QStringLiteral("UK123456300399"));
    heifer[14][1] = QStringLiteral("H");
    try {
        Buy(heifer);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 50560);
        EXPECT_EQ(e.Description(), QStringLiteral("Unable to Create Animal Record - H is not a valid Sex."));
    }
    EXPECT_EQ(Count(QStringLiteral("Livestock")), animals + bought);
    EXPECT_EQ(Count(QStringLiteral("Invoice")), invoices + lines);
}

TEST_F(AnimalTrade, ABoughtReferenceRecordBecomesTheAnimal)
{
    // This purchase makes the reference record for the dam, which the next one then buys by her
    // tag.
    const std::int32_t calf = Buy(PurchaseRow(QStringLiteral("UK123456100099"), QStringLiteral("UK123456300011")));
    const long dam = Long(QStringLiteral("SELECT LSDamID FROM Livestock WHERE LSIDNo = %1").arg(calf));
    // The dam keeps her record number when she is bought, so the calf's link to her still holds.
    // Just her mark changes, from "R" to blank.
    EXPECT_EQ(Buy(PurchaseRow(QStringLiteral("UK123456300011"))), dam);
    EXPECT_EQ(Text(QStringLiteral("SELECT LSDeleteInd FROM Livestock WHERE LSIDNo = %1").arg(dam)), "");
}

TEST_F(AnimalTrade, SaleAndDeathLinesMovementsAndWeights)
{
    const std::int32_t sold = Buy(PurchaseRow(QStringLiteral("UK123456100099")));
    EXPECT_EQ(Sell(sold, QStringLiteral("Y"), 520), 0);
    // The purchase left a line for the same animal with type "R", so the type "D" is needed to
    // pick out the sale's line. The movement below is picked by its subtype for the same reason.
    EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvStkID = %1 AND InvType = 'D'").arg(sold)),
              "Sale of UK123456100099");
    EXPECT_EQ(Long(QStringLiteral("SELECT MoveDestination FROM Movements WHERE MoveLSID = %1 AND MoveSubType = 'Y'")
                       .arg(sold)),
              5);
    // A live weight alone was given, so exactly one usage row is expected and none for a dead
    // weight.
    EXPECT_EQ(Column(QStringLiteral("SELECT UseDesc FROM Usage WHERE UseLSID = %1 ORDER BY UseDesc").arg(sold)),
              QStringList{"Sale LWt"});

    const std::int32_t dead = Buy(PurchaseRow(QStringLiteral("UK123456100100")));
    // A death without weights still gets its invoice line and movement, but no usage row at all.
    EXPECT_EQ(Sell(dead, QStringLiteral("Z")), 0);
    EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvStkID = %1 AND InvType = 'D'").arg(dead)),
              "Death of UK123456100100");
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Usage WHERE UseLSID = %1").arg(dead)), 0);
}

TEST_F(AnimalTrade, UnknownModeAndBooleanSaleFlagAreRefused)
{
    jet::RecordsetPtr lines, payments;
    // The row is left blank on purpose. The error must be the one about the mode, so the mode is
    // refused before the missing contents matter. The small "p" shows that modes are told apart by
    // case.
    BatchTable t = xavtest::NewBatchTable(26, 1);
    try {
        Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("p"), 5, 5, 1, D(2021, 3, 10), D(2021, 3, 10),
                                             QStringLiteral("X"), QStringLiteral("VO"), -2, QStringLiteral("R"), lines,
                                             payments);
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 33421);
        EXPECT_EQ(e.Description(), "Unknown Mode");
    }
}

} // namespace

namespace {

TEST_F(AnimalTrade, BoughtOnItsBirthDateFromAnOwnHoldingIsABirth)
{
    BatchTable t = PurchaseRow(QStringLiteral("UK123456100101"));
    // Born on the day she is bought, and below the source is holding 1, an own one. The date isn't
    // enough by itself: the batch test that follows has the same date with source 5 and gets a
    // purchase.
    t[13][1] = D(2021, 3, 10);
    jet::RecordsetPtr lines, payments;
    const std::int32_t lsid = Temp_Shared_Stuff::AddAniPurchOrSale(
        t, 1, QStringLiteral("P"), 1, 1, 1, D(2021, 3, 10), D(2021, 3, 10), QStringLiteral("B1"), QStringLiteral("VO"),
        -2, QStringLiteral("R"), lines, payments, nullptr, vb::Date(), nullptr, QStringLiteral("S2"));
    EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvStkID = %1").arg(lsid)),
              "Birth of UK123456100101");
}

TEST_F(AnimalTrade, ABatchTellsBirthsFromPurchasesByEachSource)
{
    // The record type of each source is read once for the batch: an own
    // holding's calves stay births, a dealer's animals purchases.
    const Temp_Shared_Stuff::TradeBatch batch;
    // Source 1 comes back after source 5, so the batch must keep an answer for each source and not
    // just the last one read.
    const struct { const char* tag; std::int32_t source; const char* desc; } cases[] = {
        {"UK123456100111", 1, "Birth of UK123456100111"},
        {"UK123456100112", 5, "Purchase of UK123456100112"},
        {"UK123456100113", 1, "Birth of UK123456100113"},
    };
    for (const auto& c : cases) {
        BatchTable t = PurchaseRow(QString::fromLatin1(c.tag));
        // The birth date equals the purchase date in all three rows, which leaves the source as
        // the only thing that can tell a birth from a purchase.
        t[13][1] = D(2021, 3, 10);
        jet::RecordsetPtr lines, payments;
        const std::int32_t lsid = Temp_Shared_Stuff::AddAniPurchOrSale(
            t, 1, QStringLiteral("P"), c.source, c.source, 1, D(2021, 3, 10), D(2021, 3, 10), QStringLiteral("B1"),
            QStringLiteral("VO"), -2, QStringLiteral("R"), lines, payments, nullptr, vb::Date(), nullptr,
            QStringLiteral("S2"));
        EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvStkID = %1").arg(lsid)),
                  QString::fromLatin1(c.desc));
    }
}

TEST_F(AnimalTrade, ASaleWhileChainsAndRegistrationsWaitEndsAsAPlainOne)
{
    // A heifer bought (or taken on without a purchase) and sold as usual,
    // another while the chains and registration fields of new movements
    // wait: their rows come out alike.  Her status read meanwhile knows her
    // arrival (a taking-on movement's kind is read from its waiting chain).
    auto rows = [](std::int32_t lsid) {
        // Collects what the trades leave on movements, group moves and the animal's record,
        // without any record numbers, as those differ between two animals. The link to the
        // previous movement is reduced to "first" or "next" for the same reason.
        QString out;
        for (const QString& sql :
             {QStringLiteral("SELECT MoveSubType & '|' & MoveIDType & '|' & MoveLastType & '|' & MoveRegStatus & '|' & "
                             "MoveRegStatus2 & '|' & IIf(MovePrevID = 0, 'first', 'next') FROM Movements WHERE MoveLSID = %1 "
                             "ORDER BY MoveID").arg(lsid),
              QStringLiteral("SELECT GPMPrimary & '|' & GPMLDate & '|' & GPMSysDel FROM GroupMove WHERE GPMLSID = %1 "
                             "ORDER BY GPMID").arg(lsid),
              QStringLiteral("SELECT LSGroup & '|' & LSDeleteInd FROM Livestock WHERE LSIDNo = %1").arg(lsid)}) {
            jet::RecordsetPtr rs = xavora::g_dbDataSet->OpenRecordset(sql, jet::dbOpenSnapshot);
            for (; !rs->EOF_(); rs->MoveNext()) out += vb::NzStr(rs->Fields(0L).Value()) + QLatin1Char('\n');
            rs->Close();
        }
        return out;
    };
    jet::RecordsetPtr lines, payments;
    // Takes an animal on in one of two ways. An appearance has no source and no invoice reference,
    // and it doesn't pass the transaction argument on, so that argument matters for purchases
    // alone.
    auto takeOn = [&](const QString& tag, bool appearance, bool callersTransaction) {
        if (!appearance) return Buy(PurchaseRow(tag), D(2021, 3, 10), callersTransaction);
        return Temp_Shared_Stuff::AddAniPurchOrSale(PurchaseRow(tag), 1, QStringLiteral("A"), 0, 0, 1, D(2021, 3, 10),
                                                    D(2021, 3, 10), QString(), QStringLiteral("VO"), -2,
                                                    QStringLiteral("R"), lines, payments);
    };
    // Makes the tags end in 121 to 124: one plain and one waiting animal for each of the two ways.
    int n = 120;
    for (const bool appearance : {false, true}) {
        SCOPED_TRACE(appearance ? "taken on" : "bought");
        const std::int32_t plain = takeOn(QStringLiteral("UK123456100%1").arg(++n), appearance, false);
        ASSERT_GT(plain, 0);
        Sell(plain, QStringLiteral("Y"));
        std::int32_t queued = 0;
        {
            // While these two live, the chains and registration fields of new movements wait
            // instead of being written with the movement. Both must be alive before the animal is
            // taken on.
            ToolKit::ChainRebuildQueue chains;
            Temp_Shared_Stuff::MoveRegStatusBatch registrations;
            queued = takeOn(QStringLiteral("UK123456100%1").arg(++n), appearance, true);
            ASSERT_GT(queued, 0);
            // Asked before either Write, so the answer can't rest on a finished chain in the data
            // set. It must still give the day of arrival, since the sale that follows is made in
            // this same state.
            EXPECT_EQ(IndividualAnimalStatusModule::GetAnimalStatus(queued, D(2021, 3, 10)).dtmFirstArrival,
                      D(2021, 3, 10));
            Sell(queued, QStringLiteral("Y"));
            // What waits has to be written before the rows are compared, the chains first and then
            // the registration fields.
            chains.Write();
            registrations.Write();
        }
        // Four lines are two movements, one group move and the animal's own record. The count
        // guards the comparison below, which two equally incomplete results would also pass.
        EXPECT_EQ(rows(queued).count(QLatin1Char('\n')), 4);
        EXPECT_EQ(rows(queued), rows(plain));
    }
}

TEST_F(AnimalTrade, FollowUpCastrationMakesASteer)
{
    BatchTable t = PurchaseRow(QStringLiteral("UK123456100102"));
    // Starts as a bull, so that the castration has something to change.
    t[14][1] = QStringLiteral("B");
    vb::VariantArray ev(39);
    ev[1] = QStringLiteral("ZZ");
    // The event's item is looked up by its fixed letter, so the test doesn't depend on the number
    // it has in the data set.
    ev[2] = Long("SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'C'");
    ev[3] = QStringLiteral("B1");
    ev[5] = QStringLiteral("U");
    ev[7] = D(2021, 3, 12);
    ev[11] = QStringLiteral("Castrated");
    // Slot 0 is unused: events[1] belongs to row 1 of the purchase table. A slot holds a list of
    // events, here a single one dated two days after the purchase.
    Temp_Shared_Stuff::FollowUpEvents events(2);
    events[1] = {ev};
    jet::RecordsetPtr lines, payments;
    const std::int32_t lsid = Temp_Shared_Stuff::AddAniPurchOrSale(
        t, 1, QStringLiteral("P"), 5, 5, 1, D(2021, 3, 10), D(2021, 3, 10), QStringLiteral("INV2"), QStringLiteral("VO"),
        -2, QStringLiteral("R"), lines, payments, nullptr, vb::Date(), nullptr, QStringLiteral("S2"), &events);
    // The sex on the record is the one after the event, not the one in the purchase row, and the
    // event is also kept as a usage row.
    EXPECT_EQ(Text(QStringLiteral("SELECT LSSex FROM Livestock WHERE LSIDNo = %1").arg(lsid)), "S");
    EXPECT_EQ(Text(QStringLiteral("SELECT UseDesc FROM Usage WHERE UseLSID = %1").arg(lsid)), "Castrated");
}

TEST_F(AnimalTrade, SaleProfitRecordOnlyForSalesInvoicesWithTheFlag)
{
    Run("UPDATE NominalCodes SET NomStkType = 'B1' WHERE NomType = 'S' AND NomNo = 2");
    // The two passes differ only in the flag, the last argument of the sale. Each needs its own
    // animal, since the first has been sold by the time the second runs.
    for (bool flag : {false, true}) {
        const std::int32_t lsid = Buy(PurchaseRow(flag ? QStringLiteral("UK123456100104") : QStringLiteral("UK123456100103")));
        BatchTable t = xavtest::NewBatchTable(26, 1);
        t[1][1] = lsid;
        t[2][1] = QStringLiteral("Y");
        t[5][1] = 900.0;
        t[11][1] = QStringLiteral("tag");
        t[18][1] = QStringLiteral("S3");
        t[24][1] = 0;
        jet::RecordsetPtr lines, payments;
        // The invoice type is "S" here, not the "D" that Sell passes, because the profit record is
        // tied to sales invoices. The animal's number in the reference keeps the two invoices
        // apart.
        Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("S"), 5, 5, 1, D(2021, 3, 11), D(2021, 3, 11),
                                             QStringLiteral("S%1").arg(lsid), QStringLiteral("VO"), -2,
                                             QStringLiteral("S"), lines, payments, nullptr, vb::Date(), nullptr,
                                             QStringLiteral("S2"), nullptr, 0, QString(), {}, false, flag);
        EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Usage WHERE UseType = 'P' AND UseLSID = %1").arg(lsid)),
                  flag ? 1 : 0);
    }
}

} // namespace

namespace {

TEST_F(AnimalTrade, GroupKeptPurchaseGoesOnTheGroupRecord)
{
    Run("UPDATE StockTypes SET STBNoFlag = False WHERE STType = 'S1'");
    // The test makes sense only if the program sees the changed flag, so this is checked before
    // anything is bought.
    ASSERT_TRUE(xavora::pf->IsAniTypeDiary(QStringLiteral("S1")));
    // A group kept as one record has no tag. The description is put together from the number in
    // element 16, the breed in 15 and the sex in 14: "Purch of 10 TX Ewes".
    BatchTable t = xavtest::NewBatchTable(43, 1);
    t[1][1] = QStringLiteral("S1");
    t[14][1] = QStringLiteral("E");
    t[15][1] = QStringLiteral("TX");
    t[16][1] = 10;
    t[22][1] = QStringLiteral("Ten ewes");
    t[29][1] = 1500.0;
    jet::RecordsetPtr lines, payments;
    auto buy = [&] {
        return Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("P"), 5, 5, 1, D(2021, 3, 10),
                                                    D(2021, 3, 10), QStringLiteral("EW1"), QStringLiteral("VO"), -2,
                                                    QStringLiteral("R"), lines, payments, nullptr, vb::Date(), nullptr,
                                                    QStringLiteral("S2"));
    };
    const std::int32_t group = buy();
    ASSERT_GT(group, 0);
    // Where a tagged animal bought twice is refused, a group bought again is added to the record
    // it already has. The two movements of ten add up to twenty head.
    EXPECT_EQ(buy(), group);
    EXPECT_EQ(Column(QStringLiteral("SELECT InvDesc FROM Invoice WHERE InvStkID = %1").arg(group)),
              (QStringList{"Purch of 10 TX Ewes", "Purch of 10 TX Ewes"}));
    EXPECT_EQ(Long(QStringLiteral("SELECT SUM(MoveQty) FROM Movements WHERE MoveLSID = %1").arg(group)), 20);
    // Animals kept by number get no group move, in contrast to a tagged animal, whose purchase
    // writes one.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM GroupMove WHERE GPMLSID = %1").arg(group)), 0);

    // Four of them die.
    BatchTable s = xavtest::NewBatchTable(26, 1);
    // Element 4 carries the number of animals here, while Sell uses the same element for a dead
    // weight. It is the only 4 in the row, and it returns in both the description and the invoice
    // quantity.
    s[1][1] = group;
    s[2][1] = QStringLiteral("Z");
    s[4][1] = 4;
    s[11][1] = QStringLiteral("Ewes");
    s[17][1] = 1;
    Temp_Shared_Stuff::AddAniPurchOrSale(s, 1, QStringLiteral("S"), 5, 5, 1, D(2021, 4, 10), D(2021, 4, 10),
                                         QStringLiteral("EW2"), QStringLiteral("VO"), -2, QStringLiteral("D"), lines,
                                         payments, nullptr, vb::Date(), nullptr, QStringLiteral("S2"));
    EXPECT_EQ(Text(QStringLiteral("SELECT InvDesc & '|' & InvQty FROM Invoice WHERE InvRef = 'EW2'")), "Death of 4 Ewes|4");
    // Two purchases and one death, all on the same record.
    EXPECT_EQ(Long(QStringLiteral("SELECT COUNT(*) FROM Movements WHERE MoveLSID = %1").arg(group)), 3);
}

} // namespace

namespace {

TEST_F(AnimalTrade, PassportEntryOnlyOnTheFirstPurchase)
{
    // The last argument asks for the passport entry and is on for both purchases, so the second
    // must leave it out by itself. The day goes into the invoice reference, which makes P10 and
    // P1.
    auto buy = [&](vb::Date date) {
        BatchTable t = PurchaseRow(QStringLiteral("UK123456100105"));
        jet::RecordsetPtr lines, payments;
        return Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("P"), 5, 5, 1, date, date,
                                                    QStringLiteral("P%1").arg(vb::Day(date)), QStringLiteral("VO"), -2,
                                                    QStringLiteral("R"), lines, payments, nullptr, vb::Date(), nullptr,
                                                    QStringLiteral("S2"), nullptr, 0, QString(), {}, true);
    };
    const std::int32_t lsid = buy(D(2021, 3, 10));
    const QString passports = QStringLiteral("SELECT COUNT(*) FROM Usage WHERE UseType = 'S' AND UseSubType = 'P' AND "
                                             "UseLSID = %1").arg(lsid);
    EXPECT_EQ(Long(passports), 1);
    // The animal has to leave first, as a second purchase while she is on the farm would be
    // refused before passports came into it.
    Sell(lsid, QStringLiteral("Y"));
    EXPECT_EQ(buy(D(2021, 4, 1)), lsid);
    // Still one: the animal returned to her old record, which already has the entry.
    EXPECT_EQ(Long(passports), 1);
}

} // namespace

namespace {

TEST_F(AnimalTrade, AppearanceMakesANoEarTagRecordOnce)
{
    BatchTable t = PurchaseRow(QStringLiteral("UK123456100106"));
    jet::RecordsetPtr lines, payments;
    auto appear = [&] {
        return Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("A"), 0, 0, 1, D(2021, 3, 10), D(2021, 3, 10),
                                                    QString(), QStringLiteral("VO"), -2, QStringLiteral("R"), lines,
                                                    payments);
    };
    const long invoices = Count(QStringLiteral("Invoice"));
    const std::int32_t lsid = appear();
    // The mark "N" sets the record apart from a reference record ("R") and from a bought animal
    // (blank).
    EXPECT_EQ(Text(QStringLiteral("SELECT LSDeleteInd FROM Livestock WHERE LSIDNo = %1").arg(lsid)), "N");
    EXPECT_EQ(Text(QStringLiteral("SELECT MoveType & MoveSubType FROM Movements WHERE MoveLSID = %1").arg(lsid)), "NA");
    // An appearance is no trade, so it writes a movement but no invoice line.
    EXPECT_EQ(Count(QStringLiteral("Invoice")), invoices);
    try {
        // The second attempt has an error number of its own, not the 50560 of a purchase, so a
        // caller can tell the two apart.
        appear();
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.Number(), 324443);
        EXPECT_EQ(e.Description(), "Can't make No EarTag record - Already on File!");
    }
}

} // namespace

namespace {

TEST_F(AnimalTrade, FollowUpFosteringGivesTheCalfItsFosterDam)
{
    // The foster cow must be on file first, because the event below names her by record number in
    // element 22.
    const std::int32_t foster = Buy(PurchaseRow(QStringLiteral("UK123456300077")));
    BatchTable t = PurchaseRow(QStringLiteral("UK123456100107"), QStringLiteral("UK123456300011"));
    vb::VariantArray ev(39);
    ev[1] = QStringLiteral("ZZ");
    ev[2] = Long("SELECT DSIDNo FROM Deadstock WHERE DSFixed = 'F'");
    ev[3] = QStringLiteral("B1");
    ev[5] = QStringLiteral("U");
    ev[7] = D(2021, 3, 12);
    ev[22] = foster;
    Temp_Shared_Stuff::FollowUpEvents events(2);
    events[1] = {ev};
    jet::RecordsetPtr lines, payments;
    const std::int32_t calf = Temp_Shared_Stuff::AddAniPurchOrSale(
        t, 1, QStringLiteral("P"), 5, 5, 1, D(2021, 3, 10), D(2021, 3, 10), QStringLiteral("INV3"), QStringLiteral("VO"),
        -2, QStringLiteral("R"), lines, payments, nullptr, vb::Date(), nullptr, QStringLiteral("S2"), &events);
    // The birth dam is found by her tag, since the calf's LSDamID no longer leads to her after the
    // fostering.
    const long dam = Long("SELECT LSIDNo FROM Livestock WHERE LSEarTag = 'UK123456300011'");
    // Fostering changes LSDamID alone. LSGenDamID stays with the birth dam, and the usage row of
    // the event keeps her number too, so the dam she had before can still be told.
    EXPECT_EQ(Long(QStringLiteral("SELECT LSDamID FROM Livestock WHERE LSIDNo = %1").arg(calf)), foster);
    EXPECT_EQ(Long(QStringLiteral("SELECT LSGenDamID FROM Livestock WHERE LSIDNo = %1").arg(calf)), dam);
    EXPECT_EQ(Long(QStringLiteral("SELECT UseDSLoc FROM Usage WHERE UseLSID = %1").arg(calf)), dam);
}

} // namespace

namespace {

TEST_F(AnimalTrade, ABatchFindsTheTagsOnFileAndThoseItMakes)
{
    // The batch reads the tags on file once and hears of each record made
    // since: a tag on file in another case or with a trailing blank is still
    // found, and so is one made meanwhile outside a purchase.
    const std::int32_t onFarm = Buy(PurchaseRow(QStringLiteral("UK123456100501")));
    ASSERT_GT(onFarm, 0);
    // Starts after the first purchase and before the others, so the first tag comes from the data
    // set and the later ones from what the batch hears while it lives.
    const Temp_Shared_Stuff::TradeBatch batch;
    // Answers false both when the purchase goes through and when it fails with another error, so
    // true stands for the refusal with 50560 alone.
    auto refusedAsOnFile = [&](const QString& tag) {
        try {
            Buy(PurchaseRow(tag));
        } catch (const vb::Error& e) {
            return e.Number() == 50560;
        }
        return false;
    };
    EXPECT_TRUE(refusedAsOnFile(QStringLiteral("uk123456100501 ")));
    const std::int32_t bought = Buy(PurchaseRow(QStringLiteral("UK123456100502")));
    ASSERT_GT(bought, 0);
    EXPECT_TRUE(refusedAsOnFile(QStringLiteral("Uk123456100502")));

    // Makes a reference record directly, without a purchase, under the mark "R" in element 8. The
    // batch must hear of it all the same.
    IndividualAnimalStatusModule::LSFieldArray f = IndividualAnimalStatusModule::NewLSFieldArray();
    f[1] = QStringLiteral("B1");
    f[3] = QStringLiteral("UK123456100503");
    f[8] = QStringLiteral("R");
    f[14] = QStringLiteral("H");
    const std::int32_t reference = IndividualAnimalStatusModule::CreateLSRecord(f);
    ASSERT_GT(reference, 0);
    // The tag in small letters must lead to the reference record just made, which then becomes the
    // animal. A batch that missed it would create a second record for the same tag.
    EXPECT_EQ(Buy(PurchaseRow(QStringLiteral("uk123456100503"))), reference);
    EXPECT_EQ(Count(QStringLiteral("Livestock WHERE LSEarTag = 'UK123456100503'")), 1);
}

TEST_F(AnimalTrade, ABatchsSaleEndsTheAnimalsFeedWhereTheDataSetHasFeedRecords)
{
    // Into a data set with feed records each sale of a batch ends its
    // animal's feed the day before, as a plain sale does; the animals bought
    // and sold in the same batch have none to end.
    Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc) VALUES ('ZG', 500, False, 'Cake')");
    const std::int32_t fed = Buy(PurchaseRow(QStringLiteral("UK123456100511")));
    ASSERT_GT(fed, 0);
    // The feed starts on 1 March at 2 a day, with 0 in UseDays and UseNAID. Both are filled in
    // when the feed is ended.
    Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, UseQtyPerDay, "
                       "UseDays, UseNAID, UseDesc) VALUES ('ZG', 500, 'B1', %1, 'U', %2, 2, 0, 0, 'Cake')")
            .arg(fed)
            .arg(ulvshared::SqlDate(D(2021, 3, 1))));
    // Read right after the insert, while this row still has the highest number; the sales below
    // add usage rows of their own.
    const long feed = Long("SELECT MAX(UseID) FROM Usage");
    const Temp_Shared_Stuff::TradeBatch batch;
    // This animal is bought and sold before the fed one is, so a batch that found no feed for her
    // must not take that as the answer for the next animal.
    const std::int32_t other = Buy(PurchaseRow(QStringLiteral("UK123456100512")));
    ASSERT_GT(other, 0);
    EXPECT_EQ(Sell(other, QStringLiteral("Y"), 520), 0);
    EXPECT_EQ(Sell(fed, QStringLiteral("Y"), 520), 0);
    // The sale is on 11 March, so the feed ends on the 10th. From the 1st to the 10th, both
    // counted, makes ten days, and UseNAID goes from 0 to 1.
    EXPECT_EQ(Text(QStringLiteral("SELECT UseNAID & '/' & UseDays FROM Usage WHERE UseID = %1").arg(feed)), "1/10");
    EXPECT_EQ(Text(QStringLiteral("SELECT LSIDType FROM Livestock WHERE LSIDNo = %1").arg(other)), "B1");
    EXPECT_EQ(Count(QStringLiteral("Movements WHERE MoveLSID = %1").arg(other)), 2);
}

TEST_F(AnimalTrade, ABatchsNewAnimalMeetsAGroupMoveLeftOnFileUnderItsNumber)
{
    // A move on file under the number the next animal takes (left by an
    // animal long gone) is still read for her first group move: she stays in
    // that group and gets no second move into it.
    const std::int32_t next = static_cast<std::int32_t>(Long("SELECT CFNextStockID FROM Control"));
    // The row looks like a stay in group 201 that began in 2020 and never ended, as its last date
    // is the one used for open stays. It is written before the batches start, so they meet it as a
    // row already on file.
    Run(QStringLiteral("INSERT INTO GroupMove (GPMLSID, GPMDate, GPMLDate, GPMPrimary, GPMSysDel, GPMGroup) "
                       "VALUES (%1, %2, %3, 0, 0, 201)")
            .arg(next)
            .arg(ulvshared::SqlDate(D(2020, 1, 1)), ulvshared::SqlDate(Temp_Shared_Stuff::OpenGroupStayDate())));
    const Temp_Shared_Stuff::GroupMoveBatch moves;
    const Temp_Shared_Stuff::TradeBatch batch;
    const std::int32_t first = Buy(PurchaseRow(QStringLiteral("UK123456100521")));
    // The purchase must take exactly the number read from Control. With any other number the count
    // below would say nothing about the stray move.
    ASSERT_EQ(first, next);
    // One row means that the stray move was found and taken as her stay. Two would mean that the
    // batch took a new number to have no moves without looking.
    EXPECT_EQ(Count(QStringLiteral("GroupMove WHERE GPMLSID = %1").arg(first)), 1);
    // The next one, numbered above every move on file, gets hers.
    const std::int32_t second = Buy(PurchaseRow(QStringLiteral("UK123456100522")));
    // Shows that the exception ends with the first animal: a number with no move on file gets its
    // first group move as usual.
    EXPECT_EQ(Count(QStringLiteral("GroupMove WHERE GPMLSID = %1 AND GPMGroup = 201").arg(second)), 1);
}

// A purchase told how the animal's stay goes on writes her first group move
// as the rebuild of her group moves leaves it; a wrong guess, or one it does
// not take (a feed record on file), ends as the rebuild leaves it too.
TEST_F(AnimalTrade, AFirstStayKnownToTheBatchIsWrittenAsTheRebuildLeavesIt)
{
    // The animal's number is left out, because stays of different animals are compared. The dates
    // are formatted in the query, so the comparison doesn't hang on how a date is turned into
    // text.
    auto rows = [&](std::int32_t lsid) {
        return Column(QStringLiteral("SELECT Format(GPMDate, 'yyyy-mm-dd') & '|' & Format(GPMLDate, 'yyyy-mm-dd') & '|' & "
                                     "GPMPrimary & '|' & GPMSysDel & '|' & GPMGroup FROM GroupMove "
                                     "WHERE GPMLSID = %1 ORDER BY GPMID").arg(lsid))
            .join(QLatin1Char(';'));
    };
    struct Case {
        const char* name;
        bool leaves;
        vb::Date told;      // the day the caller says she leaves
        const char* sale;   // the move that takes her off the farm, if any
        bool asLeft;        // the purchase writes what the rebuild leaves
    };
    // Sell dates each departure 11 March, so the second and third cases tell the truth and the
    // fourth is four days out. The last says that she stays and sells her all the same. asLeft is
    // true just where the purchase can write the final row at once.
    const Case cases[] = {{"stays", false, vb::Date(), nullptr, true},
                          {"sold", true, D(2021, 3, 11), "Y", true},
                          {"dies", true, D(2021, 3, 11), "Z", true},
                          {"told the wrong day", true, D(2021, 3, 15), "Y", false},
                          {"told she stays, sold", false, vb::Date(), "Y", false}};
    int n = 0;
    // The rows her purchase wrote and those the rebuild leaves.
    auto trade = [&](const Case& c, bool told) {
        // Numbers the tags with two digits, 601 to 620: five cases, each traded plain and told,
        // without and with feed on file.
        const QString tag = QStringLiteral("UK1234561006%1").arg(++n, 2, 10, QLatin1Char('0'));
        db->BeginTrans();
        std::int32_t lsid = 0;
        QString written;
        {
            // As in an import: the chains are rebuilt once the trades are written.
            ToolKit::ChainRebuildQueue chains;
            const Temp_Shared_Stuff::TradeBatch trades;
            const Data_Handling::UsageBatch usage;
            {
                // What the caller knows is held for the purchase alone. It is gone before the
                // sale, which must work in the same way whether anything was told or not.
                std::optional<Temp_Shared_Stuff::KnownFirstStay> stay;
                if (told) stay.emplace(c.leaves, c.told);
                lsid = Buy(PurchaseRow(tag), D(2021, 3, 10), true);
            }
            // Read after the purchase and before the sale and the rebuild, so it shows what the
            // purchase itself wrote.
            written = rows(lsid);
            if (c.sale) EXPECT_EQ(Sell(lsid, QString::fromLatin1(c.sale), 520, vb::Variant(), true), 0);
            // The rebuild runs while the queue is alive and before the commit, so its changes
            // belong to the same transaction as the trades.
            chains.Write();
        }
        db->CommitTrans();
        return std::make_pair(written, rows(lsid));
    };
    // The pass without feed has to come first, since the feed added in the second stays on file.
    for (const bool feedOnFile : {false, true}) {
        if (feedOnFile) {
            Run("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSDesc) VALUES ('ZG', 500, False, 'Cake')");
            // The feed belongs to no animal of this test, as its UseLSID is 0. That the data set
            // holds any feed at all is enough to change how a departing animal is written.
            Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate, "
                               "UseQtyPerDay, UseDays, UseNAID, UseDesc) VALUES ('ZG', 500, 'B1', 0, 'U', %1, 2, 0, 0, "
                               "'Cake')").arg(ulvshared::SqlDate(D(2021, 3, 1))));
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1%2").arg(QString::fromLatin1(c.name), feedOnFile ? " (feed on file)" : "").toStdString());
            const auto plain = trade(c, false);
            const auto told = trade(c, true);
            EXPECT_NE(plain.first, plain.second);   // the rebuild writes a plain purchase's stay
            // The end result must be the same whatever was told, right or wrong, because a
            // mistaken caller may cost work but not change the records.
            EXPECT_EQ(told.second, plain.second);
            // One that leaves is written as a plain purchase where feed is on file.
            const bool taken = !(feedOnFile && c.leaves);
            // Written and final rows agree only for a right guess that was taken. "Sold" agrees
            // without feed but not with it, "stays" agrees in both passes, and "told the wrong
            // day" in neither.
            EXPECT_EQ(told.first == told.second, c.asLeft && taken);
            // When the hint isn't taken, the purchase must fall back to the very rows of a plain
            // one and leave no half-applied stay.
            if (!taken) EXPECT_EQ(told.first, plain.first);
        }
    }
}

} // namespace
