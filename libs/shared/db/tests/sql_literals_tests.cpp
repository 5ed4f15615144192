// Text and date literals for the engine's SQL: the exact text written, and
// the value the engine reads back from it.
#include "libs/shared/db/SqlLiterals.h"

#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

using ulvshared::IsNumberList;
using ulvshared::SqlDate;
using ulvshared::SqlDateTime;
using ulvshared::SqlEscape;
using ulvshared::SqlQuote;

// With the time left out this is midnight, so At(2024, 3, 15) has no fraction of a day in its
// serial.
vb::Date At(int y, int m, int d, int hh = 0, int nn = 0, int ss = 0)
{
    return vb::FromQDateTime(QDateTime(QDate(y, m, d), QTime(hh, nn, ss)));
}

struct TextCase {
    const char* text;
    const char* escaped;
    const char* quoted;
};
// Each quoted form is the escaped form with one more apostrophe at either end: a lone ' becomes ''
// and then ''''. The read-back test stores these same rows, so every text must also fit its
// TEXT(20) column.
const TextCase kTexts[] = {
    {"", "", "''"},
    {"Feed", "Feed", "'Feed'"},
    {"O'Neill", "O''Neill", "'O''Neill'"},
    {"'", "''", "''''"},
    {"''", "''''", "''''''"},
    {"a'b'c'", "a''b''c''", "'a''b''c'''"},
    {"\"[*?#]\"", "\"[*?#]\"", "'\"[*?#]\"'"},   // only apostrophes are touched
};

struct DateCase {
    vb::Date date;
    const char* date_only;
    const char* date_time;
};
// The VB serial counts days from day zero and is negative before it, with the time of day still
// added as a positive distance: 29 December 1899 at 06:00 is -1.25, not -0.75. The rows around and
// before day zero hold the literals to that. Year 100 is the earliest a VB date can have and shows
// the year padded to four digits.
const DateCase kDates[] = {
    {At(2024, 3, 15), "#03/15/2024#", "#03/15/2024 00:00:00#"},
    {At(2024, 3, 15, 13, 45, 30), "#03/15/2024#", "#03/15/2024 13:45:30#"},
    {At(2024, 12, 31, 23, 59, 59), "#12/31/2024#", "#12/31/2024 23:59:59#"},
    {At(1961, 1, 1), "#01/01/1961#", "#01/01/1961 00:00:00#"},
    {At(1899, 12, 30), "#12/30/1899#", "#12/30/1899 00:00:00#"},   // day zero
    {At(1899, 12, 29, 6, 0, 0), "#12/29/1899#", "#12/29/1899 06:00:00#"},
    {At(1850, 6, 15, 13, 45, 30), "#06/15/1850#", "#06/15/1850 13:45:30#"},
    {At(100, 1, 1), "#01/01/0100#", "#01/01/0100 00:00:00#"},
};

TEST(SqlLiterals, TextsHaveEveryApostropheDoubled)
{
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SqlEscape(QString::fromUtf8(c.text)), QString::fromUtf8(c.escaped));
        EXPECT_EQ(SqlQuote(QString::fromUtf8(c.text)), QString::fromUtf8(c.quoted));
    }
}

TEST(SqlLiterals, DatesAreMonthFirstWithOrWithoutTheTime)
{
    for (const DateCase& c : kDates) {
        SCOPED_TRACE(c.date_time);
        EXPECT_EQ(SqlDate(c.date), QString::fromLatin1(c.date_only));
        EXPECT_EQ(SqlDateTime(c.date), QString::fromLatin1(c.date_time));
    }
}

// A type of its own, because googletest refuses TEST and TEST_F under one suite name. The base
// supplies run() and db.
struct SqlLiteralsReadBack : ulvtest::ScratchDataSet {};

TEST(SqlLiterals, NumberListsAreDigitsJoinedByCommasOfAnyLength)
{
    // allowEmpty matters for the empty text alone: "1) OR (1=1" is refused even with it set. The
    // last case is an Arabic-Indic digit one, which Unicode counts as a digit but the list must
    // not.
    const struct {
        const char* text;
        bool allowEmpty, ok;
    } cases[] = {{"", false, false}, {"", true, true},     {"7", false, true},       {"12,7,300", false, true},
                 {",1", false, false}, {"1,", false, false}, {"1,,2", false, false}, {"1, 2", false, false},
                 {"1-2", false, false}, {"1) OR (1=1", true, false}, {"\u0661", false, false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsNumberList(QString::fromUtf8(c.text), c.allowEmpty), c.ok) << c.text;
    // A herd's whole list: tens of thousands of numbers.
    QStringList many;
    // Gives 100001 to 140000, with the commas 279,999 characters. The x added below stands at the
    // very end, so a check that stopped early would miss it.
    for (int i = 1; i <= 40000; ++i) many << QString::number(100000 + i);
    EXPECT_TRUE(IsNumberList(many.join(QLatin1Char(','))));
    EXPECT_FALSE(IsNumberList(many.join(QLatin1Char(',')) + QLatin1Char('x')));
}

TEST_F(SqlLiteralsReadBack, TheEngineReadsTheSameValues)
{
    run("CREATE TABLE Lit (LitNo LONG, LitText TEXT(20), LitDate DATETIME, LitDay DATETIME)");
    // One counter runs through both insert loops, so the texts get 1 to 7 and the dates 8 to 15.
    // The reading loops depend on that order.
    int n = 0;
    // The number is filled in first and the text last, so a percent sign and digit within a text
    // could not be taken for a place marker.
    for (const TextCase& c : kTexts)
        run(QStringLiteral("INSERT INTO Lit (LitNo, LitText) VALUES (%1, %2)")
                .arg(++n)
                .arg(SqlQuote(QString::fromUtf8(c.text))));
    for (const DateCase& c : kDates)
        run(QStringLiteral("INSERT INTO Lit (LitNo, LitDate, LitDay) VALUES (%1, %2, %3)")
                .arg(++n)
                .arg(SqlDateTime(c.date), SqlDate(c.date)));

    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Lit ORDER BY LitNo"), jet::dbOpenSnapshot);
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.text);
        ASSERT_FALSE(rs->EOF_());
        EXPECT_EQ(vb::NzStr((*rs)(QStringLiteral("LitText"))), QString::fromUtf8(c.text));
        rs->MoveNext();
    }
    for (const DateCase& c : kDates) {
        SCOPED_TRACE(c.date_time);
        ASSERT_FALSE(rs->EOF_());
        // The serials are compared exactly, without a tolerance: the value parsed from the literal
        // must be the very same double.
        EXPECT_EQ(vb::CDate((*rs)(QStringLiteral("LitDate"))).serial, c.date.serial);
        // LitDay was written without a time, so 15 March 2024 13:45:30 must come back as midnight
        // of that day.
        EXPECT_EQ(vb::CDate((*rs)(QStringLiteral("LitDay"))).serial, vb::DateOnly(c.date).serial);
        rs->MoveNext();
    }
    EXPECT_TRUE(rs->EOF_());
}

// The engine stops reading a statement at a NUL: one inside an outside text
// would cut the statement short, so the literal leaves it out.
TEST_F(SqlLiteralsReadBack, ANulInsideATextIsLeftOut)
{
    run("CREATE TABLE Lit (LitNo LONG, LitText TEXT(20))");
    const QChar nul(0);
    // The NUL stands in the middle, at both ends and alone. The second text also has an
    // apostrophe, so leaving out and doubling are tried together.
    const QString texts[] = {QStringLiteral("Dry") + nul + QStringLiteral("Cows"), QString(nul) + QStringLiteral("O'N") + nul,
                             QString(nul)};
    const char* stored[] = {"DryCows", "O'N", ""};
    int n = 0;
    for (const QString& t : texts) {
        EXPECT_FALSE(SqlQuote(t).contains(nul));
        run(QStringLiteral("INSERT INTO Lit (LitNo, LitText) VALUES (%1, %2)").arg(++n).arg(SqlQuote(t)));
    }
    auto rs = db->OpenRecordset(QStringLiteral("SELECT LitText FROM Lit ORDER BY LitNo"), jet::dbOpenSnapshot);
    for (const char* s : stored) {
        ASSERT_FALSE(rs->EOF_());
        EXPECT_EQ(vb::NzStr(rs->Fields(0L).Value()), QString::fromLatin1(s));
        rs->MoveNext();
    }
    EXPECT_TRUE(rs->EOF_());
}

} // namespace
