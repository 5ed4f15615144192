/*
 * Checks how short range texts such as 3+, 1:5 or any become SQL conditions, and how names, quotes
 * and wildcards are rewritten. AddRangeToQueryNew either just judges a text or appends a condition
 * to the caller's query, and its result says whether the text was valid. Refusals while writing
 * open an error box, so the tests queue scripted answers and finally check that none is left over.
 * The last fixture runs the accepted conditions on real columns, to show that what passes the
 * check is also valid SQL.
 */
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/forms/Dialogs.h"

#include "platform/vb/Error.h"

#include <gtest/gtest.h>

namespace {
// One range text, the expected verdict, and the exact text added to the query, spaces included; it
// is empty when nothing is to be added.
struct RangeCase {
    const char* range;
    bool result;
    const char* appended;
};
}

TEST(RangeWhere, RangeTextsToWhereConditions)
{
    forms::ScriptedDialogs script;
    // Four of the texts below are refused but three answers are queued, as one refusal shows no
    // box. The check-only pass shows none.
    script.Answer(forms::vbOK).Answer(forms::vbOK).Answer(forms::vbOK);
    // The place of the sign matters: 3- means at most 3, while -3 is the number minus three.
    // Bounds in falling order select what lies outside: 5:1 gives at least 5 OR at most 1. The
    // words any and all are valid in either letter case and add no condition.
    const RangeCase cases[] = {
        {"3", true, " (TT.LactationNo = 3) "},
        {"=3", true, " (TT.LactationNo = 3) "},
        {"= 3", true, " (TT.LactationNo =  3) "},
        {"3+", true, " (TT.LactationNo >=3) "},
        {"3-", true, " (TT.LactationNo <=3) "},
        {"-3", true, " (TT.LactationNo = -3) "},
        {">3", true, " (TT.LactationNo >3) "},
        {"<= 3", true, " (TT.LactationNo <= 3) "},
        {"1:5", true, " ( (TT.LactationNo >= 1) AND (TT.LactationNo <= 5) ) "},
        {"1;5", true, " ( (TT.LactationNo >= 1) AND (TT.LactationNo <= 5) ) "},
        {"*D 1:5", true, " ( (TT.LactationNo >= 1) AND (TT.LactationNo <= 5) ) "},
        {"5:1", true, " ( (TT.LactationNo >= 5) OR (TT.LactationNo <= 1) ) "},
        {"any", true, ""},
        {"All", true, ""},
        {"", false, ""},
        {"1:5:9", false, ""},
        {"10-20", false, ""},
        {"abc", false, ""},
    };
    DAO_ADO_Functions dao;
    for (const RangeCase& c : cases) {
        const QString base = QStringLiteral("SELECT * FROM TT WHERE");
        QString q = base;
        // Checking needs no field name; the query is handed over to prove that it stays untouched.
        const bool check = dao.AddRangeToQueryNew(true, QString::fromLatin1(c.range), &q);
        EXPECT_EQ(q, base) << "check-only changed the query for " << c.range;
        EXPECT_EQ(check, c.result) << c.range;
        EXPECT_EQ(dao.AddRangeToQueryNew(false, QString::fromLatin1(c.range), &q, QStringLiteral("TT.LactationNo")),
                  c.result)
            << c.range;
        EXPECT_EQ(q, base + QString::fromLatin1(c.appended)) << c.range;
    }
    // Three invalid texts showed the error box once each.
    EXPECT_EQ(script.Pending(), 0);
}

TEST(RangeWhere, OpeningsAndTrailingAnd)
{
    DAO_ADO_Functions dao;
    // The trailing AND is cut off and written again with the condition, so the query does not end
    // up with two.
    QString q = QStringLiteral("SELECT * FROM TT WHERE X = 1 AND ");
    dao.AddRangeToQueryNew(false, QStringLiteral("2"), &q, QStringLiteral("TT.LactationNo"));
    EXPECT_EQ(q, QStringLiteral("SELECT * FROM TT WHERE X = 1  AND (TT.LactationNo = 2) "));
    q = QStringLiteral("SELECT * FROM TT");
    // The fifth argument asks for the WHERE that this query still lacks.
    dao.AddRangeToQueryNew(false, QStringLiteral("2"), &q, QStringLiteral("TT.LactationNo"), true);
    EXPECT_EQ(q, QStringLiteral("SELECT * FROM TT WHERE (TT.LactationNo = 2) "));
    q = QStringLiteral("SELECT * FROM TT WHERE X = 1 AND ");
    // No condition follows for ANY, so the trailing AND has to go or the query would end in a
    // dangling operator.
    dao.AddRangeToQueryNew(false, QStringLiteral("ANY"), &q, QStringLiteral("TT.LactationNo"));
    EXPECT_EQ(q, QStringLiteral("SELECT * FROM TT WHERE X = 1 "));
    q = QStringLiteral("SELECT * FROM TT WHERE (");
    // The sixth argument says that a bracket has just been opened, so no AND is put in front. The
    // bracket stays open for the caller to close.
    dao.AddRangeToQueryNew(false, QStringLiteral("2"), &q, QStringLiteral("A"), false, true);
    EXPECT_EQ(q, QStringLiteral("SELECT * FROM TT WHERE ( (A = 2) "));
}

TEST(RangeWhere, FieldTextThatIsNotANameIsRefused)
{
    DAO_ADO_Functions dao;
    QString q = QStringLiteral("SELECT * FROM TT WHERE");
    // An expression, a second statement, an empty text and a name of three parts: a field is one
    // name or a table and a field.
    for (const char* bad : {"1=1) OR (1", "X; DROP TABLE TT", "", "A.B.C"}) {
        EXPECT_THROW(dao.AddRangeToQueryNew(false, QStringLiteral("2"), &q, QString::fromLatin1(bad)), vb::Error) << bad;
    }
    EXPECT_EQ(q, QStringLiteral("SELECT * FROM TT WHERE"));
    // Spaces are accepted inside square brackets, in both the table and the field part.
    EXPECT_NO_THROW(dao.AddRangeToQueryNew(false, QStringLiteral("2"), &q, QStringLiteral("[TT Data].[Lact No]")));
}

TEST(RangeWhere, QuotingForAdoAndPatterns)
{
    DAO_ADO_Functions dao;
    // Each pattern character is wrapped in brackets so that it matches itself. With true, as in
    // the next check, * and ? keep their meaning as wildcards, while brackets and quotes are still
    // escaped.
    EXPECT_EQ(dao.ConvertStrforSQLExactNew(QStringLiteral("Ewe's [B]*?")), QStringLiteral("Ewe''s [[]B[]][*][?]"));
    EXPECT_EQ(dao.ConvertStrforSQLExactNew(QStringLiteral("Ewe's [B]*?"), true), QStringLiteral("Ewe''s [[]B[]]*?"));
    // Usage is bracketed in this letter case, even inside MyUsageX, but not in UsageMove and not
    // twice. A star becomes a percent sign just before the closing quote, so 'A*B' keeps its star.
    const std::pair<const char*, const char*> ado[] = {
        {"SELECT UseDate FROM Usage", "SELECT UseDate FROM [Usage]"},
        {"Usage.UseDate", "[Usage].UseDate"},
        {"UsageMove, usage", "UsageMove, usage"},
        {"X LIKE 'AB*' AND Y LIKE 'A*B'", "X LIKE 'AB%' AND Y LIKE 'A*B'"},
        {"A?B", "A_B"},
        {"[Usage]", "[Usage]"},
        {"MyUsageX", "My[Usage]X"}};
    for (const auto& [in, out] : ado)
        EXPECT_EQ(dao.SetSQLForADOQuery(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

namespace {
struct RangeOnData : ulvtest::ScratchDataSet {
    void SetUp() override
    {
        ScratchDataSet::SetUp();
        // A floating and a whole-number column, so that accepted bounds are tried against both
        // kinds.
        run("CREATE TABLE TT (LactationNo DOUBLE, Parity LONG)");
        run("INSERT INTO TT VALUES (3, 3)");
    }
};
} // namespace

// A number no field can hold is an invalid range: refused with the range
// error before any SQL is written.  Whatever the check lets through runs.
TEST_F(RangeOnData, NumbersNoFieldCanHoldAreInvalidRanges)
{
    forms::ScriptedDialogs script;
    // 1e400 is beyond the largest double and is refused in every position, as are the words for
    // infinity and not-a-number. 1e-400 is merely too small, and is accepted.
    const std::pair<const char*, bool> cases[] = {
        {"1e400", false},  {"-1e400", false}, {"1E400+", false}, {"1e400-", false}, {">1e400", false},
        {"<=-1e400", false}, {"=1e400", false}, {"1:1e400", false}, {"1e400:1", false},
        {"inf", false},    {"-inf", false},   {"nan", false},    {"infinity", false},
        {"1e308", true},   {"-1.7976931348623157e308:1e308", true}, {"1e-400", true}, {"3", true},
    };
    DAO_ADO_Functions dao;
    for (const auto& [range, valid] : cases) {
        const QString text = QString::fromLatin1(range);
        EXPECT_EQ(dao.AddRangeToQueryNew(true, text), valid) << range;
        for (const char* field : {"LactationNo", "Parity"}) {
            const QString base = QStringLiteral("SELECT * FROM TT WHERE");
            QString q = base;
            // The answer is queued only now, after the check-only call, which must not open a box.
            if (!valid) script.Answer(forms::vbOK);
            EXPECT_EQ(dao.AddRangeToQueryNew(false, text, &q, QString::fromLatin1(field)), valid) << range;
            if (!valid) {
                EXPECT_EQ(q, base) << range;
                EXPECT_EQ(script.LastAsked().prompt,
                          QStringLiteral("Error - 10000\r\rError Source - AddRangeToQueryNew - Case Type (Unknown Range Selector Type)"))
                    << range;
                continue;
            }
            // 1e308 fits no LONG, yet comparing it with Parity has to run without an error.
            EXPECT_NO_THROW(db->OpenRecordset(q, jet::dbOpenSnapshot)) << q.toStdString();
        }
    }
    EXPECT_EQ(script.Pending(), 0);
}
