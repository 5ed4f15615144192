// The usage rows of the animals of the fertility table, as the vet-action
// lines read them, run on the engine against a small herd.
#include "libs/animals/reports/CAniReports.h"
#include "libs/animals/reports/tests/ReportGridFixture.h"

#include "platform/vb/Collections.h"
#include "platform/vb/Error.h"
#include "platform/vb/Strings.h"

#include <gtest/gtest.h>

namespace {

// SetUp builds one small herd, and the tests either open the SQL that HealthQuery returns on the
// engine or search its text. Usages 13, 14 and 20 are there to be left out of the fertility list,
// so a row added here can change the expected results below.
class CAniReports_Health : public ulvtest::ReportGridFixture {
protected:
    void SetUp() override
    {
        // The base class goes first, because the calls below write to the database it prepares.
        ReportGridFixture::SetUp();
        eventTables();
        animal(1, "UK1");
        animal(2, "UK2");
        // T00 holds the animal number as text. Animal 2 has no row here, so a list driven by this
        // table must not bring in usage 20.
        run("CREATE TABLE TEMP_FERTILITYPC7 (T00 TEXT(20), T01 TEXT(20))");
        run("INSERT INTO TEMP_FERTILITYPC7 VALUES ('1', 'UK1')");
        // Dates are written month first: 3/10/2026 is 10 March and reads back as 10/03/2026. This
        // usage has the lowest number but the latest date of those listed, so a list left in entry
        // order would not match.
        usage(10, 1, 2, "3/10/2026", "Check");          // vet action
        usage(11, 1, 1, "1/1/2026", "Heifer calf");     // calving
        usage(12, 1, 3, "1/1/2026");                     // service on the calving day
        usage(13, 1, 6, "2/1/2026");                     // weighing
        usage(14, 1, 4, "2/2/2026", "", false, 0, "P");  // a purchase, not a usage
        usage(20, 2, 2, "3/1/2026");                     // an animal not on the list
    }
};

TEST_F(CAniReports_Health, TheFertilityTablesAnimalsEventsComeInDateOrderCalvingsFirst)
{
    CAniReports data;
    // The table name selects the animals, hence the 0 for the animal number. The sixth argument is
    // false, which keeps weighing 13 out, and 14 drops out through its type P.
    const QString sql = data.HealthQuery(false, {}, {}, 0, QStringLiteral("TEMP_FERTILITYPC7"), false, {}, 0, 0, {},
                                         {}, 0, false, false, false, false, nullptr, true, true);
    auto rs = g->DBDll->OpenRecordset(sql, jet::dbOpenSnapshot);
    QStringList rows;
    // Rows are collected in the order the engine returns them, without sorting, so the comparison
    // also covers the ordering of the query.
    for (; !rs->EOF_(); rs->MoveNext())
        rows << QStringLiteral("%1 %2 %3 %4 %5 %6")
                    .arg(vb::CStr(rs->Fields(QStringLiteral("LSIDNo")).Value()),
                         vb::CStr(rs->Fields(QStringLiteral("UseID")).Value()),
                         vb::CStr(rs->Fields(QStringLiteral("UseDate")).Value()),
                         vb::CStr(rs->Fields(QStringLiteral("DSFixed")).Value()),
                         vb::CStr(rs->Fields(QStringLiteral("DeadstockDescription")).Value()),
                         vb::CStr(rs->Fields(QStringLiteral("UseDesc")).Value()));
    // Usages 11 and 12 share 1 January and the calving leads; 10 follows in March. Usage 12 has
    // neither a DSFixed nor a description, hence the two blanks after its date and the one at its
    // end.
    EXPECT_EQ(rows, (QStringList{"1 11 01/01/2026 B Calving Heifer calf", "1 12 01/01/2026  Bull AI ",
                                 "1 10 10/03/2026 2 Vet Action Check"}));

    // Weighings come with their flag; one animal by its number.
    const QString one = data.HealthQuery(false, {}, {}, 2, {}, true, {}, 0, 0, {}, {}, 0, false, false, false,
                                         false, nullptr, false, true);
    // SetUp gives animal 2 the single usage 20, so the first row is enough. The assertion ends the
    // test on an empty result, before a field is read without a row.
    auto rs2 = g->DBDll->OpenRecordset(one, jet::dbOpenSnapshot);
    ASSERT_FALSE(rs2->EOF_());
    EXPECT_EQ(vb::CLng(rs2->Fields(QStringLiteral("UseID")).Value()), 20);
}

// In a Jet LIKE pattern the signs [ ] * ? # have special meanings, so typed text has to be escaped
// before it goes between the two outer stars.
TEST_F(CAniReports_Health, ABatchOrCommentTypedWithPatternLettersMatchesThoseLettersOnTheEngine)
{
    // Both texts contain the digit 1, so an unescaped [1]* would match 10 and 13 instead of 10
    // alone.
    run("UPDATE Usage SET UseDesc = 'Check [1]*' WHERE UseID = 10");
    run("UPDATE Usage SET UseDesc = 'B17x' WHERE UseID = 13");
    CAniReports data;
    // The condition the report form writes for each text, run on the usage rows.
    const struct {
        const char* typed;
        QStringList ids;
    } cases[] = {{"[1]*", {"10"}}, {"[", {"10"}}, {"Check ?", {}}, {"B1", {"13"}}, {"#", {}}, {"?x", {}}};
    // Each text without a match would find something as a pattern: "Check ?" fits "Check [" in 10,
    // "#" fits the digits in both, and "?x" fits "7x" in 13.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString sql = data.HealthQuery(true, {}, {}, 0, {}, true, {}, 0, 0, QString::fromLatin1(c.typed),
                                             QString::fromLatin1(c.typed), 0, false, false, false, false, nullptr);
        const qsizetype at = sql.indexOf(QStringLiteral("Usage.UseDesc LIKE "));
        ASSERT_GE(at, 0) << sql.toStdString();
        // The cut runs from the column name to the second quote after it. For Usage.UseDesc LIKE
        // '*B1*' the quotes stand at offsets 19 and 24, giving 25 characters. A typed apostrophe
        // would be doubled in the SQL and end the cut too early, so the cases contain none.
        const QString condition = sql.mid(at, sql.indexOf(QLatin1Char('\''), sql.indexOf(QLatin1Char('\''), at) + 1) - at + 1);
        QStringList ids;
        // The condition runs on Usage alone, so no join or other filter of the full query can
        // affect which rows match.
        for (auto rs = g->DBDll->OpenRecordset(QStringLiteral("SELECT UseID FROM Usage WHERE ") + condition +
                                                   QStringLiteral(" ORDER BY UseID"),
                                               jet::dbOpenSnapshot);
             !rs->EOF_(); rs->MoveNext())
            ids << vb::CStr(rs->Fields(QStringLiteral("UseID")).Value());
        EXPECT_EQ(ids, c.ids) << condition.toStdString();
        // The batch condition is compared as text only, against the escaping of vb::LikeLiteral.
        EXPECT_TRUE(sql.contains(QStringLiteral("Usage.UseBatchNo LIKE '*") + vb::LikeLiteral(QString::fromLatin1(c.typed))));
    }
}

TEST_F(CAniReports_Health, TheEventsListTakesNoReportOptionsAndUnsafeNamesAreRefused)
{
    CAniReports data;
    // A call that returns normally is recorded as a failure, and a vb::Error must carry the
    // expected number. Other exceptions pass through and fail the test.
    auto refused = [&](auto call, long number) {
        try {
            call();
            ADD_FAILURE() << "taken";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.Number(), number);
        }
    };
    // The seventh argument filters on Usage.UseDSIDType in the report form. With the first flag
    // false it is refused with error 5 instead of being ignored.
    refused([&] { data.HealthQuery(false, {}, {}, 0, {}, false, QStringLiteral("ZM"), 0, 0, {}, {}, 0, false, false,
                                   false, false, nullptr, false, true); }, 5);
    // The closing bracket in this name would end a bracketed table name and let the rest run as
    // SQL, so the name has to be refused before any SQL is returned.
    refused([&] { data.HealthQuery(false, {}, {}, 0, QStringLiteral("X] UNION SELECT ["), false, {}, 0, 0, {}, {}, 0,
                                   false, false, false, false, nullptr, true, true); }, 5);
}

TEST_F(CAniReports_Health, TheReportFormQuotesItsTextFiltersAndNamesItsColumns)
{
    CAniReports data;
    vb::Dictionary fields;
    // Three texts contain an apostrophe, and each must arrive doubled inside its quotes: Z'M
    // becomes 'Z''M'. The group 87 is a number and goes in without quotes.
    const QString sql = data.HealthQuery(true, {}, {}, 1, {}, false, QStringLiteral("Z'M"), 87, 0,
                                         QStringLiteral("B'1"), QStringLiteral("left' OR 'a'='a"), 0, false, false,
                                         true, false, &fields);
    EXPECT_TRUE(sql.contains(QStringLiteral("Usage.UseDSIDType = 'Z''M'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("Usage.UseBatchNo LIKE '*B''1*'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("Usage.UseDesc LIKE '*left'' OR ''a''=''a*'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("Deadstock.DSGroup = 87")));
    // HealthQuery fills the dictionary with column names as keys. Only the presence of these five
    // is checked, so further columns do not break the test.
    for (const char* f : {"ActionDesc", "OPName", "FeedMethodDesc", "FeedDaysLeft", "SLGDesc"})
        EXPECT_TRUE(fields.Exists(vb::Variant(QString::fromLatin1(f)))) << f;
}

// The free-word search of usages: comma pieces as typed, each quoted.
TEST(CAniReports_HealthSearch, ThePiecesAreMatchedAsTypedAndQuoted)
{
    CAniReports data;
    struct Case {
        const char* search;
        const char* condition;
    };
    // Blank input gives no condition at all. Otherwise the text is split at the commas and the
    // pieces are joined with AND, so a usage must contain them all. The blank after a comma stays
    // in its piece, which is why "fr, mild" looks for ' mild'. The closing blank belongs to the
    // result.
    for (const Case& c : {Case{"", ""}, Case{"  ", ""}, Case{"FR", "(X LIKE '*FR*' ) "},
                          Case{"fr, mild", "(X LIKE '*fr*' AND X LIKE '* mild*' ) "},
                          Case{"o'neill", "(X LIKE '*o''neill*' ) "}})
        EXPECT_EQ(data.SetSpecialSearch(QStringLiteral("X"), QString::fromLatin1(c.search)), QString::fromLatin1(c.condition))
            << c.search;
}

TEST(CAniReports_HealthSearch, TheSpecialTextEndsWithTheCommentAndTheCodeListsAreThreeCharactersACode)
{
    CAniReports data;
    // Both texts start filled, to show that the call empties them when their parts are not asked
    // for.
    QString severity = QStringLiteral("old"), lesion = QStringLiteral("old");
    // With nothing asked for: the comment alone, in brackets, the outs emptied.
    EXPECT_EQ(data.SetSpecialStringSQL(false, false, false, severity, lesion), "(' ' & Usage.UseDesc & ' ') ");
    EXPECT_TRUE(severity.isEmpty());
    EXPECT_TRUE(lesion.isEmpty());
    const QString all = data.SetSpecialStringSQL(true, true, true, severity, lesion);
    EXPECT_TRUE(all.startsWith("(IIf(Deadstock.DSFixed LIKE '[ZLX]' OR (Deadstock.DSIDType = 'ZZ' AND")) << all.toStdString();
    for (const char* words : {"' Q2 FR RF'", "' Q1 FL LF'", "' Q3 BR RB HR RH'", "' Q4 BL LB HL LH'"})
        EXPECT_TRUE(all.contains(QLatin1String(words))) << words;
    EXPECT_TRUE(all.endsWith(" & ' ' & Usage.UseDesc & ' ') "));
    // The severity and lesion expressions handed back must be the same text that stands in the
    // full expression.
    EXPECT_TRUE(all.contains(severity));
    EXPECT_TRUE(all.contains(lesion));

    QString codes;
    const QString mastitis = data.GetSeveritySQL(codes);
    // Code n starts at character 3 * n: the first is three blanks and MO, number 2, starts at 6.
    // The blanks are padding, so trimming the text would shift the codes.
    EXPECT_EQ(codes, "   MI MO SV TX ");
    EXPECT_TRUE(mastitis.startsWith("IIf(Deadstock.DSFixed = 'Z' AND Nz(Usage.UseAddInfo1, 0) = 0, "));
    EXPECT_TRUE(mastitis.contains("'Moderate'"));
    // By default the words are given; the second argument switches to the short code and the third
    // to both.
    EXPECT_TRUE(data.GetSeveritySQL(codes, true).contains("'MO'"));
    EXPECT_TRUE(data.GetSeveritySQL(codes, false, true).contains("'MO - Moderate'"));
    EXPECT_TRUE(data.GetLesionSQL(QStringLiteral("B"), codes).startsWith("IIf(Deadstock.DSFixed = 'L', "));
    EXPECT_EQ(codes, "OT DD FO SU WLL");
    data.GetLesionSQL(QStringLiteral("ALL"), codes);
    // The positions match the Code numbers of GetLameLesionTypeRS: CL is 5 and starts at 15, SFR
    // is 8 and starts at 24. WLL fills its three places, so no blank separates it from CL.
    EXPECT_EQ(codes, "OT DD FO SU WLLCL FR SC SFR");
    QString names;
    data.GetLameLesionTypeRS(QStringLiteral("S"), nullptr, &names);
    EXPECT_EQ(names, "Claw;Foot Rot;Scald;Strawberry Foot Rot;Other");
}

TEST_F(CAniReports_Health, TheReportFormCarriesTheAnimalNumberAndTheEventParticularsWhenAsked)
{
    CAniReports data;
    vb::Dictionary fields;
    // The last argument is the special search text. Its apostrophes have to come out doubled, or
    // the text would close its own quotes and add a condition.
    const QString sql = data.HealthQuery(true, {}, {}, 0, QStringLiteral("TEMP_FERTILITYPC7"), true, {}, 0, 0, {}, {}, 0,
                                         false, false, true, false, &fields, false, false, true,
                                         QStringLiteral("x' OR 'a'='a"));
    for (const char* f : {"XLSIDNo", "DeadstockDescription", "UseQuarterFL", "UseQuarterBR", "Result",
                          "SubClinicalMastitis", "SeverityLesion"})
        EXPECT_TRUE(fields.Exists(vb::Variant(QString::fromLatin1(f)))) << f;
    EXPECT_TRUE(sql.contains("Livestock.LSIDNo AS XLSIDNo"));
    EXPECT_TRUE(sql.contains("AS SeverityLesion"));
    // The special search goes in quoted.
    EXPECT_TRUE(sql.contains("LIKE '*x'' OR ''a''=''a*' ")) << sql.toStdString();
    // Without the flag none of the particulars.
    vb::Dictionary plain;
    EXPECT_FALSE(data.HealthQuery(true, {}, {}, 1, {}, false, {}, 0, 0, {}, {}, 0, false, false, false, false, &plain)
                     .contains("SeverityLesion"));
    // The dictionary was passed in here too, so a missing key means that the column was not added.
    EXPECT_FALSE(plain.Exists(vb::Variant(QStringLiteral("Result"))));
}

} // namespace
