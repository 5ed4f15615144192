// The udder-health reports' shared helpers: status words worked out by the
// database on padded codes, range texts turned into conditions of numbers
// only, and infection codes checked before they reach a statement.
#include "app/reports/udder/modOZRI_Functions.h"
#include "app/reports/udder/tests/UdderReportTables.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using xavtest::UdderReportTables;

// Fourteen rows go in, numbered so that the words read back line up one for one with the codes
// stored.
TEST_F(UdderReportTables, StatusWordsAndEqualityIgnoreTheEnginesPaddingBlanks)
{
    run("CREATE TABLE S (Seq LONG, Code TEXT(10))");
    // Most codes are filled with blanks to the column's ten characters. The last two entries are
    // the edge cases: an empty text, and a code with two leading blanks.
    const QStringList stored = {"COINF     ", "COCHRON   ", "COUNINF", "CORECV    ", "COUNCERT  ", "COLIMI    ",
                                "CODPNEW   ", "CODPNOCU  ", "CODPCUR   ", "DRY       ", "CODPSUC   ", "", "  COINF"};
    for (int i = 0; i < stored.size(); ++i) run(QStringLiteral("INSERT INTO S VALUES (%1, '%2')").arg(i).arg(stored[i]));
    // Number 99 sorts the Null row last, so its empty word is the final one expected.
    run("INSERT INTO S VALUES (99, Null)");
    auto rs = db->OpenRecordset(QStringLiteral("SELECT ") + modOZRI_Functions::InfectionStatusSQL(QStringLiteral("S.Code")) +
                                    QStringLiteral(" AS W FROM S ORDER BY Seq"),
                                jet::dbOpenSnapshot);
    // CODPSUC has no word of its own and comes out empty, like the empty text and the Null. The
    // code with leading blanks still gives Infected, although the "=" count below does not match
    // it.
    EXPECT_EQ(rows(rs, {"W"}), (std::vector<std::string>{"Infected", "Chronic", "Uninfected", "Recovered", "Uncertain",
                                             "New (Milk)", "New (Dry)", "Fail (Dry)", "Cure (Dry)", "Dry", "", "",
                                             "Infected", ""}));
    // The report queries compare padded codes with "=": trailing blanks do
    // not count, leading ones do, and a pattern match keeps them.
    auto count = [&](const char* where) {
        auto c = db->OpenRecordset(QStringLiteral("SELECT Count(*) AS N FROM S WHERE ") + QLatin1String(where),
                                   jet::dbOpenSnapshot);
        return (*c)(QStringLiteral("N")).ToLong();
    };
    EXPECT_EQ(count("Code = 'COINF'"), 1);
    EXPECT_EQ(count("Code = 'DRY'"), 1);
    // Of the 14 rows, the empty text fails the comparison and Null is neither equal nor unequal,
    // which leaves 12.
    EXPECT_EQ(count("Code <> ''"), 12);
    // The padded row keeps its five trailing blanks here and the other starts with two blanks, so
    // neither fits a pattern without wildcards.
    EXPECT_EQ(count("Code LIKE 'COINF'"), 0);
}

TEST(UdderReportRanges, RangeTextsBecomeConditionsOfNumbersOnly)
{
    // A lower bound above the upper one wraps round: 300:30 joins its halves with OR, where 1:3
    // uses AND. 1e2 comes out as 100, so the number is written afresh and not copied from the
    // text.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"ANY", ""},
        {"2", "(TT.DiM = 2)"},
        {"=4", "(TT.DiM = 4)"},
        {"3+", "(TT.DiM >= 3)"},
        {"60-", "(TT.DiM <= 60)"},
        {">= 1", "(TT.DiM >= 1)"},
        {"<100", "(TT.DiM < 100)"},
        {"1:3", "((TT.DiM >= 1) AND (TT.DiM <= 3))"},
        {"1;3", "((TT.DiM >= 1) AND (TT.DiM <= 3))"},
        {"300:30", "((TT.DiM >= 300) OR (TT.DiM <= 30))"},
        {"1e2", "(TT.DiM = 100)"},
    };
    for (const auto& [text, condition] : cases)
        EXPECT_EQ(modOZRI_Functions::RangeCondition(QLatin1String(text), QStringLiteral("TT.DiM")),
                  QLatin1String(condition))
            << text;
    // Each text must fail both ways: the check answers false, and building the condition throws
    // and returns no partial statement.
    for (const char* bad : {"1) OR (1=1", "1:3:5", "abc", ">x", "1' --"}) {
        EXPECT_FALSE(modOZRI_Functions::IsValidRange(QLatin1String(bad))) << bad;
        EXPECT_THROW(modOZRI_Functions::RangeCondition(QLatin1String(bad), QStringLiteral("TT.DiM")), vb::Error) << bad;
    }
}

TEST(UdderReportRanges, RangeTestsAgreeWithTheirConditions)
{
    // Each range text against the values around its numbers; Null meets only
    // a range that stands for any value.
    const struct {
        const char* text;
        // Values that must pass and values that must fail. For 2, the 2.5 outside shows that
        // values are not rounded before they are compared.
        std::vector<double> in, out;
        bool nullIn;
    } cases[] = {
        {"", {-1, 0, 1e9}, {}, true},
        {"ANY", {0, 5}, {}, true},
        {"2", {2}, {1, 2.5, 3}, false},
        {"=4", {4}, {3, 5}, false},
        {"3+", {3, 4}, {2, 2.99}, false},
        {"60-", {59, 60}, {61}, false},
        {">= 1", {1, 7}, {0, 0.5}, false},
        {"> 1", {2}, {1}, false},
        {"<100", {99}, {100}, false},
        {"1:3", {1, 2, 3}, {0, 4}, false},
        {"300:30", {300, 400, 30, 0}, {31, 299}, false},
        {"1e2", {100}, {99}, false},
    };
    for (const auto& c : cases) {
        const modOZRI_Functions::RangeTest test{QLatin1String(c.text)};
        for (double x : c.in) EXPECT_TRUE(test(false, x)) << c.text << " " << x;
        for (double x : c.out) EXPECT_FALSE(test(false, x)) << c.text << " " << x;
        // The first argument marks the value as Null and must outweigh the number beside it: 0
        // alone would meet <100, yet a Null there is refused.
        EXPECT_EQ(test(true, 0), c.nullIn) << c.text;
    }
    // A malformed range throws while the test object is being built, before any value can be
    // tried.
    EXPECT_THROW(modOZRI_Functions::RangeTest{QStringLiteral("1) OR (1=1")}, vb::Error);
}

TEST(UdderReportCodes, InfectionCodesAreTheFifteenTheEngineWrites)
{
    EXPECT_EQ(modOZRI_Functions::UdderHealthCodes().size(), 15);
    EXPECT_EQ(modOZRI_Functions::CheckedInfectionCode(QStringLiteral(" COINF ")), QStringLiteral("COINF"));
    // No code at all is accepted and comes back empty, so a caller can leave the criterion out.
    EXPECT_EQ(modOZRI_Functions::CheckedInfectionCode(QString()), QString());
    EXPECT_TRUE(modOZRI_Functions::IsUdderHealthCode(QStringLiteral("CODCTUNI")));
    // Matching is exact once the outer blanks are trimmed: small letters, a code with text after
    // it and a status word in place of a code all throw.
    for (const char* bad : {"coinf", "COINF' OR ''='", "INFECTED"})
        EXPECT_THROW(modOZRI_Functions::CheckedInfectionCode(QLatin1String(bad)), vb::Error) << bad;
}

} // namespace
