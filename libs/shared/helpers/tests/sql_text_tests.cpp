// SQL and date text, ear-tag and management-code keys, fertility windows,
// captions and the scrambler of the shared helper object.
#include "libs/shared/helpers/PublicFunctions.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace sql_text_tests {

namespace {

vb::Date D(int y, int m, int d, int h = 0, int n = 0, int s = 0)
{
    return vb::DateSerial(y, m, d) + vb::TimeSerial(h, n, s).serial;
}

long errorOf(const std::function<void()>& f)
{
    try { f(); } catch (const vb::Error& e) { return e.Number(); }
    return 0;
}

struct SqlText : ::testing::Test {
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();
    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    void SetUp() override
    {
        g->g_cnstValidNoms = vb::Variant(QStringLiteral("SERALVW"));
        g->g_cnstFeedTypeHolder = vb::Variant(QStringLiteral("UseNAID"));
        pf->Setg(g);
    }
};

TEST_F(SqlText, DateToUSstrWritesMonthFirstWithTime)
{
    const std::pair<const char*, const char*> cases[] = {
        {"05/03/2024", "03/05/2024 00:00:00"},
        {"05/03/2024 14:30", "03/05/2024 14:30:00"},
        {"31/12/2023 23:59:59", "12/31/2023 23:59:59"},
        {"15/06/1850 13:45:30", "06/15/1850 13:45:30"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(pf->DateToUSstr(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
    EXPECT_EQ(pf->DateToUSstrP1(QStringLiteral("31/12/2023 10:00")), QStringLiteral("01/01/2024 10:00:00"));
    EXPECT_EQ(errorOf([&] { pf->DateToUSstr(QString()); }), 13);
    EXPECT_EQ(errorOf([&] { pf->DateToUSstr(QStringLiteral("not a date")); }), 13);
}

TEST_F(SqlText, QuotingAndEntities)
{
    EXPECT_EQ(pf->ConvertStrforSQLExactWrite(QStringLiteral("O'Neill")), QStringLiteral("O''Neill"));
    EXPECT_EQ(pf->ConvertStrforSQLExactWrite(QString::fromUtf8("O\u00E2\u20AC\u2122Neill")), QStringLiteral("O''Neill"));
    EXPECT_EQ(pf->ConvertStrforSQLExactWrite(QString::fromUtf8("O\u2019Neill")), QString::fromUtf8("O\u2019Neill"));
    EXPECT_EQ(pf->ReplaceXMLEntities(QStringLiteral("a&'<>\"")), QStringLiteral("a&amp;&apos;&lt;&gt;&quot;"));
    EXPECT_EQ(pf->q(QStringLiteral("AB")), QStringLiteral("'AB'"));
    EXPECT_EQ(pf->NoNull(vb::Variant::Null()), QString());
    EXPECT_EQ(pf->NoNull(vb::Variant(5)), QStringLiteral("5"));
}

TEST_F(SqlText, WhereCreatorNominalRules)
{
    EXPECT_EQ(pf->WhereCreator(false, QStringLiteral("Invoice")), QString()) << "before any set-up";

    const QString lowS100 = QStringLiteral(" AND NominalCodes.NomNo >= iif(NominalCodes.NomType = 'S',100,0) ");
    pf->WhereCreator(true, {}, QStringLiteral("S100"), QStringLiteral("S200"), QStringLiteral("01/04/2023"),
                     QStringLiteral("31/03/2024"));
    EXPECT_EQ(pf->WhereCreator(false, QStringLiteral("Invoice")),
              QStringLiteral(" (Invoice.InvDate >= #04/01/2023 00:00:00#) AND ")
                  + QStringLiteral(" (Invoice.InvDate <= #03/31/2024 00:00:00#) AND ")
                  + QStringLiteral(" (NominalCodes.NomType LIKE '[S]') ") + lowS100
                  + QStringLiteral(" AND iif(NominalCodes.NomType = 'S',NominalCodes.NomNo <= 200,True) "));
    EXPECT_TRUE(pf->WhereCreator(false, QStringLiteral("[Payments]")).startsWith(QStringLiteral(" ([Payments].PayDate >= #")));
    EXPECT_EQ(errorOf([&] { pf->WhereCreator(false, QStringLiteral("Invoices")); }), 10000);
    EXPECT_FALSE(pf->WhereCreator(false, QStringLiteral("Usage")).isEmpty()) << "settings kept after a failed build";

    struct Case { const char* from; const char* to; const char* nomIn; QString expected; };
    const Case cases[] = {
        {"V10", "E50", "", QStringLiteral(" (NominalCodes.NomType LIKE '[VW]') ")
             + QStringLiteral(" AND NominalCodes.NomNo >= iif(NominalCodes.NomType = 'V',10,0) ")},
        {"S300", "S100", "", QStringLiteral(" (NominalCodes.NomType LIKE '[S]') ")
             + QStringLiteral(" AND NominalCodes.NomNo >= iif(NominalCodes.NomType = 'S',300,0) ")},
        {"E", "", "", QStringLiteral(" (NominalCodes.NomType LIKE '[ERALVW]')  AND NominalCodes.NomType = 'E' ")},
        {"", "", "", QStringLiteral(" (NominalCodes.NomType LIKE '[SERALVW]') ")},
        {"", "", "RA", QStringLiteral(" (NominalCodes.NomType LIKE '[RA]') ")},
        {"E010", "A20", "", QStringLiteral(" (NominalCodes.NomType LIKE '[ERA]') ")
             + QStringLiteral(" AND NominalCodes.NomNo >= iif(NominalCodes.NomType = 'E',10,0) ")
             + QStringLiteral(" AND iif(NominalCodes.NomType = 'A',NominalCodes.NomNo <= 20,True) ")},
    };
    for (const Case& c : cases) {
        pf->WhereCreator(true, {}, QString::fromLatin1(c.from), QString::fromLatin1(c.to), {}, {},
                         QString::fromLatin1(c.nomIn));
        EXPECT_EQ(pf->WhereCreator(false, QStringLiteral("Invoice")), c.expected) << c.from << " " << c.to;
    }
    EXPECT_EQ(errorOf([&] { pf->WhereCreator(true, {}, QStringLiteral("SX1"), QStringLiteral("S2")); }), 13);
    EXPECT_EQ(errorOf([&] { pf->WhereCreator(true, {}, QStringLiteral("Q1"), QStringLiteral("S2")); }), 5);
}

TEST_F(SqlText, CommaStringConditions)
{
    EXPECT_EQ(pf->QueryAndAndOrCommaString({}, QStringLiteral("x")), QString());
    EXPECT_EQ(pf->QueryAndLikeCommaString(QStringLiteral("LSBreed"), QStringLiteral("HO,FR")),
              QStringLiteral(" AND ((LSBreed like 'HO') OR (LSBreed like 'FR') ) "));
    EXPECT_EQ(pf->QueryAndLikeCommaString(QStringLiteral("F"), QStringLiteral("O'B"), true),
              QStringLiteral(" ((F like 'O''B') ) "));
    EXPECT_EQ(pf->QueryAndAndOrCommaString(QStringLiteral("A,"), QStringLiteral("F = '#?#'")),
              QStringLiteral(" AND ((F = 'A') OR (F = '') ) "));
    const QString feed = pf->FeedIndiWhereClause(QStringLiteral("0"), QStringLiteral("4"));
    EXPECT_TRUE(feed.startsWith(QStringLiteral("   (       (Usage.UseNAID IN (0)        AND       Usage.UseLSIDType IN ( ")));
    EXPECT_TRUE(feed.contains(QStringLiteral("      OR       (Usage.UseNAID IN (4)        AND       StockLocGroup.SLGType IN ( ")));
    EXPECT_TRUE(feed.endsWith(QStringLiteral("       )    ) ")));
}

TEST_F(SqlText, BritishSummerTime)
{
    const std::pair<vb::Date, bool> cases[] = {
        {D(2024, 3, 31, 0, 30), false}, {D(2024, 3, 31, 1, 30), true}, {D(2024, 3, 30), false},
        {D(2024, 4, 1), true},          {D(2024, 10, 27, 0, 30), true}, {D(2024, 10, 27, 1, 0), false},
        {D(2024, 10, 28), false},       {D(2024, 10, 24), true},        {D(2024, 1, 15), false},
    };
    for (const auto& [d, bst] : cases) EXPECT_EQ(pf->isBST(d), bst) << d.serial;
}

TEST_F(SqlText, SmallConverters)
{
    std::int32_t type = -1;
    EXPECT_EQ(pf->CreateExtendedDate(D(2024, 3, 5), 3, type), QStringLiteral("05..07/03/24"));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(pf->CreateExtendedDate(D(2024, 3, 30), 3, type), QStringLiteral("30/03..01/04/24"));
    EXPECT_EQ(type, 2);
    EXPECT_EQ(pf->CreateExtendedDate(D(2024, 3, 5), 1, type), QStringLiteral("05..05/03/24"));
    EXPECT_EQ(pf->CreateExtendedDate(D(2024, 3, 5), 0, type), QStringLiteral("05/03/24"));
    EXPECT_EQ(type, 0);
    EXPECT_EQ(pf->DaysInMonth(D(2024, 2, 15)), 29);
    EXPECT_EQ(pf->DaysInMonth(D(2023, 2, 15)), 28);
    EXPECT_EQ(pf->GetNumberFromString(QStringLiteral("AB12 345")), QStringLiteral("12"));
    EXPECT_EQ(pf->GetNumberFromString(QStringLiteral("ABC")), QString());
    EXPECT_EQ(pf->GetLongMedianValueValue(QStringLiteral("5,1,3")), 3);
    EXPECT_EQ(pf->GetLongMedianValueValue(QStringLiteral("4,1,3,2")), 3);
    EXPECT_EQ(pf->GetLongMedianValueValue(QStringLiteral("7")), 7);
    EXPECT_EQ(errorOf([&] { pf->GetLongMedianValueValue(QStringLiteral("1,x")); }), 13);
    EXPECT_EQ(errorOf([&] { pf->GetLongMedianValueValue(QString()); }), 9);
    const vb::Variant arr(vb::VariantArray{vb::Variant(1), vb::Variant(QStringLiteral("b"))});
    EXPECT_EQ(pf->ArrayElement(arr, 1), QStringLiteral("b"));
    EXPECT_EQ(pf->ArrayElement(arr, 5), QString());
}

TEST_F(SqlText, EarTagSortKeys)
{
    const std::pair<const char*, const char*> cases[] = {
        {"UK 9 012345 67 8", "UK 9 0123450067"},
        {"UK 123456 700012", "1234560001"},
        {"UK 123456 700013", "1234560001"},
        {"UK123456700012", "UK12345600012"},
        {"123 4567", "1200034567"},
        {"123-45", "1200030-45"},
        {"AB123456", "      AB23456"},
        {"UK", "           UK"},
        {"uk 123456 700012", " 123456 00012"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& [tag, key] : cases)
        EXPECT_EQ(pf->AnimalTagSort(QString::fromLatin1(tag), true), QString::fromLatin1(key)) << tag;
}

TEST_F(SqlText, ManagementCodeSortKeys)
{
    const std::pair<const char*, const char*> cases[] = {
        {"123", "000123@@"}, {"12 34", "001234@@"}, {"A", "A@@"},       {"123A", "000123A@"},
        {"12AB", "000012AB"}, {"B12", "B00012@@"},  {"AB7", "AB0007@@"}, {"ABC", "ABC@@"},
        {"1ABC", "001ABC@@"}, {"1A2B3", "1A2B3@@"}, {"A 1 2", "A001 2@@"}, {"B12345", "B12345@@"},
        {"", ""},
    };
    for (const auto& [code, key] : cases)
        EXPECT_EQ(pf->AnimalTagSort(QString::fromLatin1(code)), QString::fromLatin1(key)) << code;
}

TEST_F(SqlText, EarTagAndHerdNumberHelpers)
{
    QString prefix = QStringLiteral("x");
    EXPECT_EQ(pf->FormatEartag(QStringLiteral("UK 123456 700012"), false, false, prefix), QStringLiteral("123456700012"));
    EXPECT_EQ(prefix, QStringLiteral("UK"));
    EXPECT_EQ(pf->FormatEartag(QStringLiteral("UK 123456 700012"), false, true, prefix), QStringLiteral(" 123456 700012"));
    EXPECT_EQ(pf->FormatEartag(QStringLiteral("123/456\\789"), false, false, prefix), QStringLiteral("123456789"));
    EXPECT_EQ(prefix, QString());
    EXPECT_EQ(pf->FormatEartag(QStringLiteral("UK123456-7"), true, false, prefix), QStringLiteral("True"));
    EXPECT_EQ(pf->FormatEartag(QStringLiteral("UK1234567"), true, false, prefix), QStringLiteral("False"));
    EXPECT_EQ(pf->FormatEartag(QStringLiteral("UK 1234567"), true, true, prefix), QStringLiteral("False"));
    EXPECT_EQ(pf->FormatEartag(QStringLiteral("UK 1234567"), true, false, prefix), QStringLiteral("True"));

    for (const char* yes : {"0012", "7"}) EXPECT_TRUE(pf->NumericMgtCode(QString::fromLatin1(yes))) << yes;
    for (const char* no : {"12.5", "-12", "1E3", "", "12 A"}) EXPECT_FALSE(pf->NumericMgtCode(QString::fromLatin1(no))) << no;
    EXPECT_EQ(pf->FormatFHNo(QStringLiteral("  12 345 67 ")), QStringLiteral("1234567"));
}

TEST_F(SqlText, FertilityWindows)
{
    // Slot 1 from BMFRNSB2 40 and BMFRNSB1 25, signed; slot 7 from BMFRDue1 10 and BMFRDue2 5.
    g->g_dicFertDefDays->Add(vb::Variant(1), vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(-40), vb::Variant(-25)}));
    g->g_dicFertDefDays->Add(vb::Variant(7), vb::Variant(vb::VariantArray{vb::Variant(), vb::Variant(-10), vb::Variant(5)}));
    g->g_dtmToday = D(2007, 3, 1);

    vb::Date from, to;
    pf->FertilitySetDatesFromTo(QStringLiteral("FTNB"), from, to);
    EXPECT_EQ(from, D(2007, 3, 1) - 40.0);
    EXPECT_EQ(to, D(2007, 3, 1) - 25.0);
    EXPECT_EQ(pf->FertilitySetDateTo(QStringLiteral("FTDC")), D(2007, 3, 6));
    EXPECT_EQ(pf->FertilitySetDateFrom(QStringLiteral("FTHL")), D(2006, 3, 1));
    EXPECT_EQ(pf->FertilitySetDateTo(QStringLiteral("FTHL")), D(2008, 2, 29));
    EXPECT_EQ(pf->FertilitySetDateTo(QStringLiteral("SVPF")), D(2007, 3, 1));
    EXPECT_EQ(pf->FertilitySetDateFrom(QStringLiteral("ftnb")), D(2007, 3, 1));
    EXPECT_EQ(pf->FertilitySetDateTo(QStringLiteral("ftnb")), D(2007, 3, 1));
    EXPECT_EQ(errorOf([&] { pf->FertilitySetDateFrom(QStringLiteral("FTNS")); }), 13) << "slot not loaded";
    EXPECT_EQ(errorOf([&] { pf->GetFertDefDays(1, 3); }), 13);

    FertDaysTable offsets{}, view{}, back{};
    for (int s = 1; s <= 11; ++s) { offsets[s][1] = -10 * s; offsets[s][2] = -s; }
    pf->FertRptDefsSetViewDaysFromOffsetDays(offsets, view);
    EXPECT_EQ(view[1][1], 1);
    EXPECT_EQ(view[1][2], 10);
    EXPECT_EQ(view[5][1], -50);
    EXPECT_EQ(view[7][1], 70);
    EXPECT_EQ(view[7][2], -7);
    pf->FertRptDefsSetOffsetDaysFromViewDays(view, back);
    for (int s = 1; s <= 11; ++s) { EXPECT_EQ(back[s][1], offsets[s][1]); EXPECT_EQ(back[s][2], offsets[s][2]); }

    EXPECT_EQ(pf->cnstLastMonthFullFromDay, 10);
}

TEST_F(SqlText, TitlesKeysAndScrambler)
{
    g->g_strProgName = QStringLiteral("Xavora");
    g->g_strCurrentDataSetName = QStringLiteral("Home Farm");
    EXPECT_EQ(pf->SetTitle({}, true), QStringLiteral("Xavora - Print Preview"));
    EXPECT_EQ(pf->SetTitle(QStringLiteral("Stock")), QStringLiteral("Xavora - Stock"));
    g->g_bAlwaysShowDataName = true;
    EXPECT_EQ(pf->SetTitle(QStringLiteral("Stock"), true), QStringLiteral("Xavora - Print Preview: Stock (Home Farm)"));

    EXPECT_TRUE(pf->DoEscapeOrNot(124));
    EXPECT_TRUE(pf->DoEscapeOrNot(27));
    EXPECT_FALSE(pf->DoEscapeOrNot(13));

    EXPECT_EQ(pf->HASH(QString()), QString());
    const QString h = pf->HASH(QStringLiteral("abc"));
    EXPECT_EQ(h.size(), 6);
    EXPECT_EQ(pf->UnHash(h), QStringLiteral("abc"));
    EXPECT_EQ(pf->UnHash(pf->HASH(QString::fromUtf8("P\u00e9ssw0rd \u00a3"))), QString::fromUtf8("P\u00e9ssw0rd \u00a3"));

    const std::vector<std::uint8_t> ba = {0, 72, 105, 0, 33};
    EXPECT_EQ(pf->BaToStr(ba), QStringLiteral("Hi"));
    EXPECT_EQ(pf->BaToStr(ba, 4), QString::fromLatin1("Hi\0!", 4));
    std::vector<std::uint8_t> out(4, 9);
    pf->StrToBa(out, QStringLiteral("ABCDE"));
    EXPECT_EQ(out, (std::vector<std::uint8_t>{9, 65, 66, 67}));
}

} // namespace

} // namespace sql_text_tests
