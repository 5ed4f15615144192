// A fixed stock item missing from the data set or held by two items: births
// and sales are saved without the usage rows of that item, nothing is written
// against item 0, and the user is told once for the event, or once for a
// batch of animals saved together.
#include "app/animals/rules/tests/TradeDataSet.h"
#include "app/animals/rules/AnimalTrade.h"
#include "app/animals/rules/BirthEvents.h"
#include "app/conversion/steps/ConversionSupport.h"
#include "app/records/Data_Handling.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Date.h"

#include <gtest/gtest.h>

namespace FixedItemUsage_tests {

namespace {

using Temp_Shared_Stuff::BatchTable;

// Chooses which save a case runs once its fixed items have been spoilt.
enum class Event { Castrations, BirthWeights, CastrationsAndWeights, Sale, BatchOfSales };

// Lambing, Buy and Sell drive the real saving rules with small hand-filled tables. The test then
// judges them by the rows left in the data set and by the prompts shown.
class FixedItemUsage : public xavtest::TradeDataSetTest {
protected:
    void SetUp() override
    {
        TradeDataSetTest::SetUp();
        auto& g = *xavora::g;
        g.g_strProgName = QStringLiteral("Xavora");
        g.g_strHomeCountry = QStringLiteral("E");
        // Stock valuation is replaced by a function that does nothing, which keeps it out of these
        // tests.
        Update_DataSet::Services().SV_UpdateStockVal = [](std::int32_t, const QString&, std::int32_t) {};
        // Sheep of the farm, kept one by one, and a ewe to lamb.
        Run("UPDATE StockTypes SET STNAID = 1, STBNoFlag = True WHERE STType = 'S1'");
        Run("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSSex, LSDOB) VALUES ('S1', 101, 'UK101', 'E', "
            "#01/01/2019#)");
    }
    void TearDown() override
    {
        // The replaced service is not part of the fixture, so without this reset it would stay in
        // place for later tests.
        Update_DataSet::ResetServices();
        TradeDataSetTest::TearDown();
    }

    // Two ram lambs of the ewe, castrated at birth and/or weighed.
    void Lambing(bool castrated, bool weighed)
    {
        Animal_Functions::AnimalsTable ewe = Animal_Functions::NewAnimalsTable(6, 1);
        ewe[1][1] = 101;
        ewe[2][1] = QStringLiteral("F");
        ewe[3][1] = QStringLiteral("E");
        ewe[4][1] = QStringLiteral("UK101");
        Animal_Functions::ProgenyTable lambs = Animal_Functions::NewAnimalsTable(10, 2);
        for (int n = 1; n <= 2; ++n) {
            lambs[1][n] = QStringLiteral("S");
            lambs[3][n] = QStringLiteral("UK99900030000%1").arg(n);
            lambs[4][n] = 4 + n;
            // Castration is marked lamb by lamb, while weighing is a single argument for the whole
            // birth. Column 4 is filled either way, so a birth that is not weighed must leave no
            // weight rows in spite of it.
            lambs[8][n] = castrated ? 1 : 0;
        }
        Data_Handling::UsageArray birth = Data_Handling::NewUsageArray();
        birth[1] = QStringLiteral("ZZ");
        birth[2] = 1;
        birth[3] = QStringLiteral("S1");
        birth[4] = 101;
        birth[5] = QStringLiteral("U");
        bool stLoaded = false, sexChange = false, pe = false, peRefused = false;
        // A failed ASSERT leaves only this helper, not the test that called it; the counts in the
        // test still run and fail on their own.
        ASSERT_TRUE(Animal_Functions::ApplyBirthEvent(
            {}, true, false, ewe, 1, birth, lambs, D(2021, 3, 1), QStringLiteral("S1"), QStringLiteral("Lambing"),
            QStringLiteral("S1"), {}, 2, weighed, 2, 0, 0, false, 0, false, {}, {}, {}, stLoaded, sexChange, nullptr, pe,
            peRefused, false));
    }
    // The result is the new animal's LSIDNo, which Sell takes as its argument.
    std::int32_t Buy(const QString& tag)
    {
        const BatchTable t = xavtest::HeiferPurchaseRow(tag);
        jet::RecordsetPtr lines, payments;
        return Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("P"), 5, 5, 1, D(2021, 3, 10), D(2021, 3, 10),
                                                    QStringLiteral("INV1"), QStringLiteral("VO"), -2, QStringLiteral("R"),
                                                    lines, payments, nullptr, vb::Date(), nullptr, QStringLiteral("S2"));
    }
    // A sale with its live and dead weights.
    void Sell(std::int32_t lsid)
    {
        BatchTable t = xavtest::NewBatchTable(26, 1);
        t[1][1] = lsid;
        t[2][1] = QStringLiteral("Y");
        // Both weights are given, so a sale has a live and a dead weight row to leave out when the
        // item is spoilt.
        t[3][1] = 520;
        t[4][1] = 280;
        t[5][1] = 1200.0;
        t[11][1] = vb::Variant(Text(QStringLiteral("SELECT LSEarTag FROM Livestock WHERE LSIDNo = %1").arg(lsid)));
        t[24][1] = 0;
        // Each sale starts with fresh recordsets, so nothing passes from one sale of a batch to
        // the next through them.
        jet::RecordsetPtr lines, payments;
        // A sale returns 0, unlike a purchase, which returns the animal's number.
        EXPECT_EQ(Temp_Shared_Stuff::AddAniPurchOrSale(t, 1, QStringLiteral("S"), 5, 5, 1, D(2021, 3, 11),
                                                       D(2021, 3, 11), QStringLiteral("SAL1"), QStringLiteral("VO"), -2,
                                                       QStringLiteral("D"), lines, payments, nullptr, vb::Date(),
                                                       nullptr, QStringLiteral("S2")),
                  0);
    }
};

TEST_F(FixedItemUsage, AMissingOrDoubledItemSavesTheEventWithoutItsRowsAndTellsOnce)
{
    struct Case {
        const char* what;
        // Each character is one DSFixed code, so "CV" spoils two items and an empty text none.
        const char* spoilt;   // the fixed codes missing or doubled
        bool doubled;
        Event event;
        // Two lambs give 2 rows of each kind when the items are whole; a batch sells three
        // animals.
        long castrations, weights, sold;   // rows and sales the event leaves
    };
    const Case cases[] = {
        {"whole", "", false, Event::CastrationsAndWeights, 2, 2, 0},
        {"castration missing", "C", false, Event::Castrations, 0, 0, 0},
        {"castration doubled", "C", true, Event::Castrations, 0, 0, 0},
        {"weight missing", "V", false, Event::BirthWeights, 0, 0, 0},
        {"weight doubled, castrated", "V", true, Event::CastrationsAndWeights, 2, 0, 0},
        {"both missing", "CV", false, Event::CastrationsAndWeights, 0, 0, 0},
        {"sale, weight missing", "V", false, Event::Sale, 0, 0, 1},
        {"sale, weight doubled", "V", true, Event::Sale, 0, 0, 1},
        {"batch of sales, weight missing", "V", false, Event::BatchOfSales, 0, 0, 3},
        {"batch of sales, weight doubled", "V", true, Event::BatchOfSales, 0, 0, 3},
    };
    // Each case on a copy of the data set as it was set up.
    xavora::ClearOpenDataSet();
    // The data set is let go before its file is copied. The copy already holds the sheep type and
    // the ewe from SetUp.
    db.reset();
    const QString copy = dir.filePath(QStringLiteral("fresh.000"));
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("trade.000")), copy));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QStringLiteral("case.000"));
        xavora::ClearOpenDataSet();
        // QFile::copy does not overwrite, so the file of the previous case has to go first.
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(copy, path));
        db = xavora::OpenDataSet(path);
        for (const QChar code : QString::fromLatin1(c.spoilt)) {
            const QString quoted = QStringLiteral("'") + code + QStringLiteral("'");
            // Doubling copies the item under a number 9000 higher with the same DSFixed, so a
            // look-up by code finds two rows; otherwise the item is deleted and it finds none.
            if (c.doubled)
                Run(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSFixed) SELECT DSIDType, "
                                   "DSIDNo + 9000, 'Second', DSFixed FROM Deadstock WHERE DSFixed = %1")
                        .arg(quoted));
            else
                Run(QStringLiteral("DELETE FROM Deadstock WHERE DSFixed = %1").arg(quoted));
        }
        std::vector<std::int32_t> animals;
        // Animals to be sold are bought after the spoiling but before the dialogs are scripted, so
        // only prompts from the event itself are counted.
        if (c.event == Event::Sale || c.event == Event::BatchOfSales) {
            const int count = c.event == Event::Sale ? 1 : 3;
            for (int n = 1; n <= count; ++n) animals.push_back(Buy(QStringLiteral("UK12345610030%1").arg(n)));
        }

        forms::ScriptedDialogs dialogs;
        // More answers are queued than the one prompt expected, so a repeated prompt is still
        // answered and shows up as a wrong count.
        for (int n = 0; n < 6; ++n) dialogs.Answer(forms::vbOK);
        switch (c.event) {
        case Event::Castrations: Lambing(true, false); break;
        case Event::BirthWeights: Lambing(false, true); break;
        case Event::CastrationsAndWeights: Lambing(true, true); break;
        case Event::Sale: Sell(animals.front()); break;
        case Event::BatchOfSales: {
            // The batch must be a named local that outlives the loop. Its lifetime is what joins
            // the three sales into one notice; a temporary would end before the first sale.
            const Temp_Shared_Stuff::TradeBatch batch;
            for (std::int32_t lsid : animals) Sell(lsid);
            break;
        }
        }

        EXPECT_EQ(Count(QStringLiteral("Usage WHERE UseDSID = 0")), 0);
        EXPECT_EQ(Count(QStringLiteral("Usage WHERE UseDesc = 'Castrate at Birth'")), c.castrations);
        // Births write the first text and sales the other two, so one expected number serves both
        // kinds of event.
        EXPECT_EQ(Count(QStringLiteral("Usage WHERE UseDesc IN ('Birth Weight', 'Sale LWt', 'Sale DWt')")), c.weights);
        // Only the birth cases leave this list empty.
        if (animals.empty()) {
            // The birth record and both lambs are saved.
            EXPECT_EQ(Count(QStringLiteral("Usage WHERE UseLSID = 101 AND UseDSID = 1")), 1);
            EXPECT_EQ(Count(QStringLiteral("Livestock WHERE LSDamID = 101")), 2);
        } else {
            // Every sale is saved: its invoice line and its movement off the farm.
            EXPECT_EQ(Count(QStringLiteral("Invoice WHERE InvDesc LIKE 'Sale of *'")), c.sold);
            EXPECT_EQ(Count(QStringLiteral("Movements WHERE MoveSubType = 'Y'")), c.sold);
        }
        const QString spoilt = QString::fromLatin1(c.spoilt);
        EXPECT_EQ(dialogs.Asked().size(), spoilt.isEmpty() ? 0u : 1u);
        // The prompt names a single code: with both items missing it is 'C', and no second prompt
        // follows for 'V'. The test for an empty list guards LastAsked when nothing was shown.
        if (!spoilt.isEmpty() && !dialogs.Asked().empty())
            EXPECT_EQ(dialogs.LastAsked().prompt,
                      QStringLiteral("Error - 44320\r\rError Source - LookUpDSFixed (No or Multiple ID Nos returned for "
                                     "Type '") +
                          spoilt.left(1) + QStringLiteral("')"));
    }
}

} // namespace

} // namespace FixedItemUsage_tests
