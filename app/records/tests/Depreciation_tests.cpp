// Automatic depreciation of asset nominals: the amounts by method and the
// year's transfer pairs rebuilt in place.
#include "app/records/Accounts_Functions.h"
#include "app/records/Data_Handling.h"
#include "app/records/Depreciation.h"
#include "app/records/tests/AccountsRecordsDataSet.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace Depreciation_tests {

// Tests automatic depreciation on one asset, a tractor (A1) bought for 12,000, with land (A2)
// beside it that has no method. One test feeds the arithmetic directly from a table of cases, and
// another reads the basis recordset. The others run RecalculateDepreciation for a given date and
// read the transfer lines it wrote through Pairs. SetUp has to change the Control row before it
// requeries the recordset held in the globals, because the runs depend on the nominal and the
// monthly flag stored there.
class Depreciation : public xavtest::AccountsRecordsTest {
protected:
    void SetUp() override
    {
        AccountsRecordsTest::SetUp();
        // The first character is the accounts option level. AmountsByMethod lowers it to 1 to see
        // that no amounts are worked out then.
        xavora::g->g_strOptionsDataMax = QStringLiteral("2222222222");
        // Asset nominals from the base set-up would show up in the basis, so they go before A1 and
        // A2 are added.
        Run("DELETE FROM NominalCodes WHERE NomType = 'A'");
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc, NomDepType, NomDepRate) VALUES ('A', 'P', 1, "
            "'Tractor', 'SL', 5)");
        Run("INSERT INTO NominalCodes (NomType, NomSeq, NomNo, NomDesc, NomDepType, NomDepRate) VALUES ('A', 'P', 2, "
            "'Land', 'NO', 0)");
        // -1 is True in Jet, so the runs are monthly unless a test changes the flag. E9 is the
        // nominal that receives the depreciation.
        Run("UPDATE Control SET CFDepNom = 'E9', CFDepMonthly = -1");
        // The UPDATE went past the loaded recordset, so it is read again to agree with the table.
        xavora::g->g_rsControl->Requery();
        SetNextInv(1000);
        // A tractor of 12,000 bought this year.
        Line(10, 5, D(2021, 5, 1), QStringLiteral("T1"), QStringLiteral("P"), QStringLiteral("A1"), 12000);
    }
    // Generated depreciation is recognised by a VAT claim of -5 together with origin 'L'. A row
    // reads like "FA1 30/04/2021 200": type, nominal, date, net. Ordering by number keeps the from
    // line ahead of its to line.
    QStringList Pairs()
    {
        return Column("SELECT InvType & InvNom & ' ' & Format(InvDate, 'dd/mm/yyyy') & ' ' & InvNet FROM Invoice WHERE "
                      "InvVATClaim = -5 AND InvPRCreated = 'L' ORDER BY InvID");
    }
};

TEST_F(Depreciation, AmountsByMethod)
{
    using C = vb::Currency;
    struct Case {
        const char* method;
        // For SL the rate is a divisor: 12,000 over 5 gives 2,400 a year. For RB it is a
        // percentage of the closing value: 20% of 10,000.50 is 2,000.10, cut to 2,000.
        double rate, ly, opening, additions, disposals, closing;
        // The instalment is a twelfth of the year's amount cut to whole pounds, and the last one
        // takes up the difference. For 2,000 that is 166 eleven times, or 1,826, which leaves 174.
        double instalment, last;
        // Set when an asset already depreciated last year has additions or disposals. The new
        // tractor has additions too, but nothing from last year, so it is still worked out
        // automatically.
        bool manual;
    } cases[] = {
        {"SL", 5, 0, 0, 12000, 0, 12000, 200, 200, false},        // new asset: 2,400 a year
        {"RB", 20, 0, 9000, 0, 0, 10000.50, 166, 174, false},     // 2,000
        {"RB", 15, 0, 999, 0, 0, 999, 12, 17, false},             // 149.85 cut to 149
        {"SL", 10, 1000, 5000, 0, 0, 600.40, 50, 50.40, false},   // what is left goes
        {"SL", 10, 1000, 5000, 0, 0, 3000, 83, 87, false},        // last year's again
        {"SL", 10, 1000, 5000, 250, 0, 3000, 0, 0, true},         // an addition: by hand
        {"SL", 10, 1000, 5000, 0, -250, 3000, 0, 0, true},        // a disposal: by hand
        {"SL", 0, 0, 0, 0, 0, 3000, 0, 0, false},                 // no rate
        {"RB", 20, 0, 0, 0, 0, 0, 0, 0, false},                   // nothing left
    };
    for (const Case& c : cases) {
        C instalment, last;
        // Starts as true so that a case expecting false proves that the call writes the flag.
        bool manual = true;
        Data_Handling::CalcDepreciationAmounts(instalment, last, 12, C::FromDouble(c.ly), C::FromDouble(c.opening),
                                               C::FromDouble(c.additions), C::FromDouble(c.disposals),
                                               C::FromDouble(c.closing), QString::fromLatin1(c.method), float(c.rate),
                                               manual);
        EXPECT_DOUBLE_EQ(instalment.ToDouble(), c.instalment) << c.method << " " << c.closing;
        EXPECT_DOUBLE_EQ(last.ToDouble(), c.last) << c.method << " " << c.closing;
        EXPECT_EQ(manual, c.manual) << c.method << " " << c.closing;
    }
    // A zero rate or a zero value is an ordinary case and brings up no message.
    EXPECT_TRUE(boxes.isEmpty());

    // Accounts option level 1: nothing; an unknown method: the message.
    C instalment, last;
    bool manual = false;
    xavora::g->g_strOptionsDataMax = QStringLiteral("1222222222");
    Data_Handling::CalcDepreciationAmounts(instalment, last, 12, C(), C(), C(), C(), C::FromDouble(12000),
                                           QStringLiteral("SL"), 5, manual);
    EXPECT_EQ(instalment, C());
    xavora::g->g_strOptionsDataMax = QStringLiteral("2222222222");
    Data_Handling::CalcDepreciationAmounts(instalment, last, 12, C(), C(), C(), C(), C::FromDouble(12000),
                                           QStringLiteral("XX"), 5, manual);
    EXPECT_EQ(last, C());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], "unhandled Depreciation Type!");
}

TEST_F(Depreciation, TheBasisHoldsTheAssetsWithAMethod)
{
    jet::RecordsetPtr rs = Accounts_Functions::LoadAssetDepreciationBasisRS();
    ASSERT_FALSE(rs->EOF_());
    EXPECT_EQ(vb::NzStr((*rs)(QStringLiteral("Code"))), "A1");
    // The tractor was bought within the year, so its whole cost stands under Additions.
    // NoDepClosing is the value before depreciation: 0 + 12,000.
    EXPECT_DOUBLE_EQ(vb::CDbl((*rs)(QStringLiteral("Opening"))), 0);
    EXPECT_DOUBLE_EQ(vb::CDbl((*rs)(QStringLiteral("Additions"))), 12000);
    EXPECT_DOUBLE_EQ(vb::CDbl((*rs)(QStringLiteral("NoDepClosing"))), 12000);
    rs->MoveNext();
    EXPECT_TRUE(rs->EOF_());   // A2 depreciates by no method
}

TEST_F(Depreciation, MonthlyPairsAreRebuiltInPlaceUpToTheRunMonth)
{
    // A filler text, so that finding it empty afterwards shows the run reset it.
    QString manual = QStringLiteral("x");
    Data_Handling::RecalculateDepreciation(QStringLiteral("A1"), false, vb::Variant(D(2021, 7, 15)), &manual);
    EXPECT_TRUE(manual.isEmpty());
    // The year's 2,400 is spread over twelve months from April, although the tractor was bought on
    // 1 May. A run on 15 July includes July itself, which gives four pairs of 200, each dated at
    // the end of its month.
    EXPECT_EQ(Pairs(), QStringList({"FA1 30/04/2021 200", "TE9 30/04/2021 200", "FA1 31/05/2021 200",
                                    "TE9 31/05/2021 200", "FA1 30/06/2021 200", "TE9 30/06/2021 200",
                                    "FA1 31/07/2021 200", "TE9 31/07/2021 200"}));
    // The lowest number is remembered to show later that a second run reuses the rows instead of
    // deleting and adding them.
    const long first = Long("SELECT Min(InvID) FROM Invoice WHERE InvVATClaim = -5");

    // A pair beyond the year end goes; run in June the July pair stays with
    // nothing in it, and the pairs keep their numbers.
    Run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvType, InvNom, InvNet, InvVATClaim, InvPRCreated) "
        "VALUES (2000, 0, #04/30/2022#, 'AutoDep', 'F', 'A1', 9, -5, 'L')");
    // The date literal has the month first, so this is 30 April 2022, a month after the year end
    // of 31 March.
    Run("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvRef, InvType, InvNom, InvNet, InvVATClaim, InvPRCreated) "
        "VALUES (2001, 0, #04/30/2022#, 'AutoDep', 'T', 'E9', 9, -5, 'L')");
    Data_Handling::RecalculateDepreciation(QStringLiteral("A1"), false, vb::Variant(D(2021, 6, 15)));
    EXPECT_EQ(Pairs(), QStringList({"FA1 30/04/2021 200", "TE9 30/04/2021 200", "FA1 31/05/2021 200",
                                    "TE9 31/05/2021 200", "FA1 30/06/2021 200", "TE9 30/06/2021 200",
                                    "FA1 31/07/2021 0", "TE9 31/07/2021 0"}));
    EXPECT_EQ(Long("SELECT Min(InvID) FROM Invoice WHERE InvVATClaim = -5"), first);
    EXPECT_EQ(Long("SELECT Count(*) FROM Invoice WHERE InvID >= 2000"), 0);
    // No control lock may be left behind. The dictionary may be unset or empty, and either will
    // do.
    EXPECT_FALSE(xavora::g->g_dicControlLocked.isSet() && xavora::g->g_dicControlLocked->Count() > 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(Depreciation, YearlyDepreciationIsOnePairOnTheYearEnd)
{
    Run("UPDATE Control SET CFDepMonthly = 0");
    // An empty code stands for all assets instead of a single one.
    Data_Handling::RecalculateDepreciation(QString(), false, vb::Variant(D(2021, 6, 15)));
    // In mid-June three months of the year count, so 3 x 200 = 600, put in one pair dated at the
    // year end and not at the month of the run.
    EXPECT_EQ(Pairs(), QStringList({"FA1 31/03/2022 600", "TE9 31/03/2022 600"}));
    // After the year end the whole year's amount.
    Data_Handling::RecalculateDepreciation(QString(), false, vb::Variant(D(2022, 4, 2)));
    // Twelve months of 200 make 2,400. The existing pair is changed to the new amount, and no
    // second pair appears beside it.
    EXPECT_EQ(Pairs(), QStringList({"FA1 31/03/2022 2400", "TE9 31/03/2022 2400"}));
}

TEST_F(Depreciation, ABlankDepreciationNominalStopsARunThatHasAnAssetToDepreciate)
{
    Run("UPDATE Control SET CFDepNom = ''");
    try {
        Data_Handling::RecalculateDepreciation(QString(), false, vb::Variant(D(2021, 6, 15)));
        FAIL() << "no error";
    } catch (const vb::Error& e) {
        // The number is checked as well as the throw, so an unrelated database error would not
        // pass for the expected one.
        EXPECT_EQ(e.Number(), 55555);
    }
    // The locks have to be released on the way out through the error too.
    EXPECT_FALSE(xavora::g->g_dicControlLocked.isSet() && xavora::g->g_dicControlLocked->Count() > 0);
    // Without a depreciating asset nothing happens.
    Run("UPDATE NominalCodes SET NomDepType = 'NO' WHERE NomType = 'A'");
    // The nominal is still blank, so this shows that a blank one does no harm until some asset has
    // a method.
    EXPECT_NO_THROW(Data_Handling::RecalculateDepreciation(QString(), false, vb::Variant(D(2021, 6, 15))));
    EXPECT_TRUE(Pairs().isEmpty());
}

} // namespace Depreciation_tests
