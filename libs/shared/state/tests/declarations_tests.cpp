/*
 * Exercises the starting values, month-end dates, flavour flags and dictionary of Declarations,
 * then RegExp, then the binding that Identify sets up. The first three tests work on Declarations
 * objects of their own, so nothing they change reaches another test. The last test goes through
 * the loader and the shared ulvshared::g and ulvshared::DAO_ADO, and it leaves ulvshared::g
 * pointing at an object it made itself, which a later test in the same process would find there.
 */
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "platform/loader/Loader.h"

#include <gtest/gtest.h>

TEST(Declarations, InitialValuesAndMonthEnds)
{
    Declarations g;
    EXPECT_EQ(g.g_lngNoInternalBackups, 20);
    EXPECT_EQ(g.cnstDaysOnFarmMonthsToReturn, 72);
    EXPECT_EQ(g.g_cnstPrintHH.ToLong(), 36);
    EXPECT_EQ(g.g_cnstValidAniLSTypes.ToString(), QStringLiteral("B,G,P,D,S,V,O"));
    // Index 73 is one past the 72 months and is a real slot that is merely unset here; -1, 0 and
    // 74 lie outside the range and must read as a zero date instead of failing.
    for (int i : {-1, 0, 73, 74}) EXPECT_EQ(g.GetReportMonthEnd(i).serial, 0.0) << i;
    g.SetReportMonthEnd(73, vb::Date(45000));
    // A write outside the range is dropped without an error, so 74 still reads 0 below while 73
    // keeps 45000.
    g.SetReportMonthEnd(74, vb::Date(1));
    EXPECT_EQ(g.GetReportMonthEnd(73).serial, 45000.0);
    EXPECT_EQ(g.GetReportMonthEnd(74).serial, 0.0);
}

TEST(Declarations, FlavourFlagsAreSetNeverCleared)
{
    Declarations g;
    g.g_ProgConFlag(9);
    EXPECT_EQ(g.conTOVIK, 1);
    EXPECT_EQ(g.g_cnstREF_DATA.ToString(), QStringLiteral("Blank_TOVIK.000"));
    Declarations h;
    h.g_ProgConFlag(11);
    EXPECT_EQ(h.conOrvex + h.conXavora + h.conMERIVO, 0);
    // The second call must not undo the first: both flags read 1 afterwards, while g_ProgConFlag()
    // gives back just the last value, 0.
    h.g_ProgConFlag(2);
    h.g_ProgConFlag(0);
    EXPECT_EQ(h.conXavora, 1);
    EXPECT_EQ(h.conOrvex, 1);
    EXPECT_EQ(h.g_ProgConFlag(), 0);
}

TEST(Declarations, ClearedDictionaryComesBackEmpty)
{
    Declarations g;
    g.g_dicGest->Add(QStringLiteral("B"), 283);
    g.g_dicGest = nullptr;
    // isSet() is asked before the arrow is used, because the arrow has to supply an empty
    // dictionary again for Count() to return 0.
    EXPECT_FALSE(g.g_dicGest.isSet());
    EXPECT_EQ(g.g_dicGest->Count(), 0);
}

TEST(Declarations, PatternObjectFollowsItsPatternAndCaseBetweenTests)
{
    // Two objects, one pattern each, tested in turn; then one object's
    // pattern and case changed between tests, and a pattern that is no
    // regular expression.
    RegExp any, digits;
    any.Pattern = QStringLiteral("^(ANY|ALL) *$");
    any.IgnoreCase = true;
    digits.Pattern = QStringLiteral("^[0-9]+$");
    // The second round tests each object again after the other has run, so a compiled pattern kept
    // from the wrong object would show up.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(any.Test(QStringLiteral("any  ")));
        EXPECT_FALSE(any.Test(QStringLiteral("12")));
        EXPECT_TRUE(digits.Test(QStringLiteral("12")));
        EXPECT_FALSE(digits.Test(QStringLiteral("ALL")));
    }
    any.IgnoreCase = false;
    EXPECT_FALSE(any.Test(QStringLiteral("any")));
    EXPECT_TRUE(any.Test(QStringLiteral("ANY")));
    any.Pattern = QStringLiteral("^x");
    EXPECT_TRUE(any.Test(QStringLiteral("xANY")));
    EXPECT_FALSE(any.Test(QStringLiteral("ANY")));
    // A pattern that does not compile must answer false and not throw, even for text identical to
    // the pattern.
    any.Pattern = QStringLiteral("(unclosed");
    EXPECT_FALSE(any.Test(QStringLiteral("(unclosed")));
    // More patterns than are kept compiled at once: each still answers for itself.
    for (int n = 0; n < 100; ++n) {
        RegExp one;
        // For n = 0 the pattern is ^a{1}$, which takes "a" and refuses "aa"; for n = 99 it needs
        // exactly 100 letters.
        one.Pattern = QStringLiteral("^a{%1}$").arg(n + 1);
        EXPECT_TRUE(one.Test(QString(n + 1, QLatin1Char('a')))) << n;
        EXPECT_FALSE(one.Test(QString(n + 2, QLatin1Char('a')))) << n;
    }
}

TEST(Identify, BindingThroughTheLoader)
{
    auto og = loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("Declarations"));
    ASSERT_TRUE(og);
    auto id = std::dynamic_pointer_cast<Identify>(loader::GetInstance(QStringLiteral("UlvShared"), QStringLiteral("Identify")));
    ASSERT_TRUE(id);
    EXPECT_EQ(id->version(), QStringLiteral("7.6.000"));
    id->Setg(og);
    EXPECT_EQ(ulvshared::g.get(), og.get());
    auto dao1 = ulvshared::DAO_ADO;
    ASSERT_TRUE(dao1);
    DAO_ADO_Functions helper;
    auto first = helper.identifyClass();
    // A repeated call returns the binding object already made, so the shared helper is replaced
    // once and not on every call.
    EXPECT_EQ(first, helper.identifyClass());
    EXPECT_NE(ulvshared::DAO_ADO, dao1);  // each new binding object makes a fresh helper
    auto og2 = std::make_shared<Declarations>();
    first->Setg(og2);
    EXPECT_EQ(ulvshared::g, og2);
}
