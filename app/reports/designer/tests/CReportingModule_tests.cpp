// The report designer engine: its catalogue and look-ups, the column
// selection with its sort companions, the example row, the query builder's
// sort outputs and failures, a report run over a small herd, and the averages
// line.
#include "app/reports/designer/CReportingModule.h"

#include "app/startup/HerdFixture.h"
#include "app/tests/ScenarioHerd.h"
#include "app/tests/ScratchDataSet.h"
#include "app/utilities/ErrorHandling.h"
#include "libs/animals/Identify.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

// Lets the tests call two of the engine's builders on their own: the totals over a recordset made
// by hand, and the client WHERE clause as text, neither needing a report run.
struct ReportingModuleTestAccess {
    static void Totals(const CReportingModule& m, jet::ado::Recordset& rs, QString& summary, QString& totals)
    {
        m.BuildSummaryAndTotals(rs, summary, totals);
    }
    static QString CustomerWhere(const CReportingModule& m) { return m.BuildCustomerWhere(); }
};

namespace {

using jet::ado::Recordset;

// Each test starts from a blank data set with fixed settings. Prompts are collected in shown and
// requests to end the program are counted in ends, so a test can assert that a run stayed silent
// or did not try to stop the program.
class ReportingModule : public xavtest::ScratchDataSetTest {
protected:
    void SetUp() override
    {
        xavtest::ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        // Points the animal library at the same globals, so a setting changed through xavora::g in
        // a test is seen by both.
        ulvanimals::g = xavora::g;
        auto& g = *xavora::g;
        // This identifier becomes part of the names of the saved queries, as in
        // TEMP_REPORTING_ANI_QTESTPC. Tests that look for a query by name depend on it.
        g.g_strPCID = QStringLiteral("TESTPC");
        // A fixed working date, because the example values and the ages are counted from it; with
        // the real date the expected figures would change daily.
        g.g_dtmToday = vb::DateSerial(2024, 6, 15);
        g.g_lngETagLength = 14;
        g.g_strCurSymbol = QStringLiteral("£");
        g.g_strHomeCountry = QStringLiteral("E");
        g.g_blnDaysView = false;
        // Answers every dialog with a default answer and keeps its prompt, so no test waits for a
        // user.
        forms::Dialogs::SetAnswerer([this](const forms::DialogRequest& r) {
            shown << r.prompt;
            return forms::DialogAnswer{};
        });
        ErrorHandling::SetProgramEndHandler([this] { ++ends; });
    }
    void TearDown() override
    {
        // Both handlers capture this fixture, so they are removed before it goes; a later dialog
        // would otherwise call into a destroyed object.
        ErrorHandling::SetProgramEndHandler({});
        forms::Dialogs::SetAnswerer({});
        xavtest::ScratchDataSetTest::TearDown();
    }

    // The field numbers of the engine's columns, in order.
    static std::vector<std::int32_t> Fields(const CReportingModule& m)
    {
        std::vector<std::int32_t> out;
        for (const auto& c : m.GetColumnFormatArray()) out.push_back(c.FieldNo);
        return out;
    }
    // Returns a reference into a static copy that the next call overwrites, so read it at once and
    // do not keep it. A field that is not selected gives a default entry instead of a failure, and
    // a field selected twice gives its first entry.
    static const ReportColumnFormat& Entry(const CReportingModule& m, std::int32_t field)
    {
        static const ReportColumnFormat none;
        static ReportColumnFormats keep;
        keep = m.GetColumnFormatArray();
        for (const auto& c : keep)
            if (c.FieldNo == field) return c;
        return none;
    }
    // Cuts one piece, counted from 0, out of a column definition separated by bars. The tests
    // below read the caption from part 0, the width from 1, the query expression from 3, the
    // result column's name from 4, and from 5 the mark of a column filled after the query. A
    // missing part comes back empty.
    static QString Part(const CReportingModule& m, std::int32_t field, int part)
    {
        return m.ColumnDefinition(field).section(QLatin1Char('|'), part, part);
    }

    struct Outcome {
        std::shared_ptr<Recordset> rs;
        ReportColumnFormats columns;
        QString links, totals, summary, error;
        bool allowSort = false, loadError = false;
        // Starts at -2, a value no test expects, so a run that left it unset cannot pass for -1,
        // which means that no single column is sorted.
        std::int32_t sortColumn = -2;
    };
    // Runs the engine once and gathers all its output parameters in one value. With example set,
    // the engine builds its sample row instead of reading the herd; with silent set, a failure is
    // reported in the outcome but not shown.
    static Outcome Report(CReportingModule& m, bool example, bool silent = false)
    {
        Outcome r;
        r.rs = m.GetReportDetail(r.columns, example, r.links, r.allowSort, r.sortColumn, r.totals, r.summary,
                                 r.loadError, silent, QString(), &r.error);
        return r;
    }
    // A design of the given fields, sorted columns given as {field, direction, priority}.
    static void Design(CReportingModule& m, std::initializer_list<std::int32_t> fields,
                       std::initializer_list<std::array<std::int32_t, 3>> sorts = {})
    {
        // Clears what an earlier design left, which brings the identity column back as the first
        // one. Positions counted in the tests therefore start with that column at 0, ahead of the
        // fields listed.
        m.ResetSelection();
        for (auto f : fields) m.SelectColumn(f);
        bool reformat = false;
        for (const auto& s : sorts) m.SetColumnDetails(s[0], QString(), -1, QString(), s[1], s[2], reformat);
    }
    static QStringList Column(Recordset& rs, const char* field)
    {
        QStringList out;
        // MoveFirst on an empty recordset is an error, so no rows gives an empty list. Values are
        // trimmed because fixed-width text columns come back padded with blanks, and the recordset
        // is left at its end.
        if (rs.RecordCount() == 0) return out;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out << vb::NzStr(rs.Fields(field).Value()).trimmed();
        return out;
    }
    bool QueryExists(const QString& name)
    {
        try {
            // Looking up an absent query raises an error; that error is the "no" answer here.
            return db->QueryDefs(name) != nullptr;
        } catch (const vb::Error&) {
            return false;
        }
    }

    QStringList shown;
    int ends = 0;
};

// ---- Engine life, subject types and look-ups -------------------------------

TEST_F(ReportingModule, NewEngineIsCattleWithTheRecordNumberSelectedAndTypeChangesFollowTheRules)
{
    CReportingModule m;
    EXPECT_EQ(m.LivestockType(), QStringLiteral("B"));
    EXPECT_FALSE(m.ClientListMode());
    EXPECT_EQ(Fields(m), (std::vector<std::int32_t>{101}));
    std::int32_t col = -2;
    EXPECT_TRUE(m.IDColumnExists(col));
    EXPECT_EQ(col, 0);

    // Held to tell the same selection object from a new one. Changing the type must keep this
    // object, while SetForCriteriaSelection must replace it for an animal subject and keep it for
    // a client list.
    const auto selection = m.m_clsAniSQL;
    // A lower-case letter, an unknown letter and an empty text are ignored: the engine stays on
    // cattle and raises no error.
    for (const char* ignored : {"b", "G", ""}) {
        m.LivestockType(QString::fromUtf8(ignored));
        EXPECT_EQ(m.LivestockType(), QStringLiteral("B")) << ignored;
    }
    EXPECT_EQ(Part(m, 22, 0), QStringLiteral("Days Calved"));
    m.LivestockType(QStringLiteral("S"));
    EXPECT_EQ(Part(m, 22, 0), QStringLiteral("Days Lambed"));   // the catalogue follows the subject
    EXPECT_EQ(Part(m, 80, 0), QStringLiteral("S No."));
    EXPECT_EQ(m.m_clsAniSQL, selection);                          // the same selection, its type changed
    EXPECT_EQ(m.m_clsAniSQL->Selection->LSIDType, QStringLiteral("S"));
    EXPECT_EQ(Fields(m), (std::vector<std::int32_t>{101}));       // the selection is not reset

    m.LivestockType(QStringLiteral("CUST"));
    EXPECT_TRUE(m.ClientListMode());
    // The type was changed without a reset, so the selection still holds the animal identity 101
    // and not the client identity, and the look-up answers false with -1. After a ResetSelection
    // the client column is found, as the client catalogue test shows.
    EXPECT_FALSE(m.IDColumnExists(col));   // a client list's identity is the client number
    EXPECT_EQ(col, -1);
    m.SetForCriteriaSelection();
    EXPECT_EQ(m.m_clsAniSQL, selection);                          // client lists keep the animal selection
    EXPECT_GT(m.GetAvailableFieldsRS()->RecordCount(), 0);   // the client fields are offered
    EXPECT_EQ(m.GetAvailableFieldsRS()->State(), jet::ado::adStateOpen);
    m.LivestockType(QStringLiteral("B"));
    EXPECT_FALSE(m.ClientListMode());
    EXPECT_EQ(m.m_clsAniSQL->Selection->LSIDType, QStringLiteral("B"));

    // Set so that the check after the call means something: the new selection must come without
    // it.
    m.m_clsAniSQL->Selection->Sex = QStringLiteral("F");
    m.SetForCriteriaSelection();
    EXPECT_NE(m.m_clsAniSQL, selection);
    EXPECT_TRUE(m.m_clsAniSQL->Selection->Sex.isEmpty());
    EXPECT_EQ(m.m_clsAniSQL->SubQueryName, QStringLiteral("TEMP_REPORTING_ANI_SUBQTESTPC"));
}

TEST_F(ReportingModule, IdentifierAndKeyLookUps)
{
    const CReportingModule m;
    // Identifiers are matched as exact text, not as numbers: "36" is field 38, while " 36" with
    // its leading blank is unknown. An identifier and its field number usually differ, so one must
    // not be used for the other; an unknown one gives -1.
    const struct { const char* id; std::int32_t field; } ids[] = {
        {"36", 38}, {" 36", -1}, {"", -1}, {"255", 166}, {"0", 0}, {"86", 101}, {"9999", -1}};
    for (const auto& c : ids) EXPECT_EQ(m.GetFieldEnumByID(QString::fromUtf8(c.id)), c.field) << c.id;
    for (const auto& [field, id] : std::vector<std::pair<int, const char*>>{{38, "36"}, {166, "255"}, {0, "0"}}) {
        EXPECT_EQ(m.GetFieldUniqueID(field), QString::fromUtf8(id));
        EXPECT_EQ(m.GetFieldIDByEnum(field), QString::fromUtf8(id));
    }
    // The two look-ups differ for a client field asked of an animal engine: this one raises an
    // error, while GetFieldIDByEnum still answers.
    EXPECT_THROW(m.GetFieldUniqueID(174), vb::Error);
    EXPECT_EQ(m.GetFieldIDByEnum(174), QStringLiteral("1174"));   // client identifiers are known to every engine

    // Translates a field number of the old scheme into the present one. Numbers outside it, here
    // 37 and -1, give -1 and not a neighbouring field.
    for (const auto& [old, now] : std::vector<std::pair<int, int>>{{0, 0}, {4, 8}, {19, 38}, {36, 159}, {37, -1}, {-1, -1}})
        EXPECT_EQ(m.GetOldFieldEquivalent(old), now) << old;

    // The shown variants of one figure share a key: fields 0, 1 and 2 all give A0, and 4, 5 and 6
    // give A4. Their sort companions, 3 and 7, keep keys of their own.
    for (const auto& [field, key] : std::vector<std::pair<std::int32_t, const char*>>{
             {0, "A0"}, {1, "A0"}, {2, "A0"}, {3, "A3"}, {4, "A4"}, {5, "A4"}, {6, "A4"}, {7, "A7"}, {166, "A166"}}) {
        std::int32_t f = field;
        EXPECT_EQ(m.ReturnColumnKey(f), QString::fromUtf8(key)) << field;
    }
    // Captions are compared without regard to case or surrounding blanks, so "  bReEd " finds
    // field 8; a caption that is not in the catalogue gives -1.
    for (const auto& [caption, field] : std::vector<std::pair<const char*, int>>{
             {"  bReEd ", 8}, {"Colour", 11}, {"D.Breed", 168}, {"No Such Column", -1}})
        EXPECT_EQ(m.GetIDFromColumnHeader(QString::fromUtf8(caption)), field) << caption;
}

TEST_F(ReportingModule, CatalogueEntriesFollowSubjectAndSettings)
{
    auto& g = *xavora::g;
    // The blank after the currency sign is deliberate: the caption expected below is "P.£/Kg", so
    // it has to be trimmed away.
    g.g_strCurSymbol = QStringLiteral("£ ");
    CReportingModule cattle;
    // The width of the tag columns follows the ear tag length: 1500 for the fixture's 14
    // characters, and 1900 once the length is 16.
    for (std::int32_t f : {14, 38, 73, 147}) EXPECT_EQ(Part(cattle, f, 1), QStringLiteral("1500")) << f;
    EXPECT_EQ(Part(cattle, 122, 0), QStringLiteral("P.£/Kg"));
    // The closing quote is part of the search, so a format with two decimals does not match.
    // Cattle show this weight gain with one decimal and sheep, further down, with two.
    EXPECT_TRUE(Part(cattle, 26, 3).contains(QStringLiteral("'###0.0'")));
    EXPECT_EQ(Part(cattle, 38, 4), QStringLiteral("EarTag"));
    EXPECT_EQ(Part(cattle, 122, 5), QStringLiteral("1"));
    EXPECT_EQ(Part(cattle, 121, 5), QStringLiteral("0"));
    EXPECT_EQ(Part(cattle, 10, 3), QStringLiteral("TEMP_REPORTING_ANI_QTESTPC.XLSMgtCode"));
    // The sort text of the code is filled with blanks on the left to six characters behind a fixed
    // A. Code 180 becomes "A   180" and 1234 becomes "A  1234", so sorting as text puts 180 first,
    // as numbers would.
    EXPECT_EQ(Part(cattle, 166, 3),
              QStringLiteral("'A' & Right('      ' & TEMP_REPORTING_ANI_QTESTPC.XLSMgtCode,6)"));

    // Changed before the second engine is made, so its catalogue is built from the new length.
    g.g_lngETagLength = 16;
    CReportingModule sheep;
    sheep.LivestockType(QStringLiteral("S"));
    for (std::int32_t f : {14, 38, 73, 147}) EXPECT_EQ(Part(sheep, f, 1), QStringLiteral("1900")) << f;
    for (std::int32_t f : {26, 32, 68, 158}) EXPECT_TRUE(Part(sheep, f, 3).contains(QStringLiteral("'###0.00'"))) << f;
}

// ---- Available fields -------------------------------------------------------

TEST_F(ReportingModule, AvailableFieldsByCategoryForEachSubjectAndSetting)
{
    auto& g = *xavora::g;
    const auto count = [](CReportingModule& m, bool headings) {
        auto rs = m.GetAvailableFieldsRS();
        long n = 0;
        // The offered list mixes headings and fields. Codes from 500 up are headings and lower
        // ones are real field numbers, so one pass counts either kind.
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            if ((vb::CLng(rs->Fields("Code").Value()) >= 500) == headings) ++n;
        return n;
    };
    // Gives the category code of the row with this description, or "none" when the list does not
    // offer it. The letters of the code name the group and the digits the place in it; 000 is the
    // group's heading.
    const auto codeOf = [](CReportingModule& m, const char* description) {
        auto rs = m.GetAvailableFieldsRS();
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            if (vb::NzStr(rs->Fields("Description").Value()).trimmed() == QString::fromUtf8(description))
                return vb::NzStr(rs->Fields("Catagory").Value());
        return QStringLiteral("none");
    };
    const struct { const char* type; const char* country; bool lineNo; long headings, fields; } cases[] = {
        {"B", "E", false, 15, 110}, {"B", "I", false, 15, 112}, {"B", "E", true, 15, 111}, {"S", "I", true, 11, 83}};
    for (const auto& c : cases) {
        g.g_strHomeCountry = QString::fromUtf8(c.country);
        g.g_blnHMMROOutput = c.lineNo;
        // A new engine for each case, made after the settings are changed, so that no list from
        // the previous case is carried over.
        CReportingModule m;
        m.LivestockType(QString::fromUtf8(c.type));
        EXPECT_EQ(count(m, true), c.headings) << c.type << c.country << c.lineNo;
        EXPECT_EQ(count(m, false), c.fields) << c.type << c.country << c.lineNo;
    }
    g.g_strHomeCountry = QStringLiteral("E");
    g.g_blnHMMROOutput = false;
    CReportingModule m;
    EXPECT_EQ(codeOf(m, "Lactation No."), QStringLiteral("AAA008"));
    EXPECT_EQ(codeOf(m, "Basic Animal"), QStringLiteral("AAA000"));
    EXPECT_EQ(codeOf(m, "Previous Lactation £/Kg"), QStringLiteral("MLP004"));
    EXPECT_EQ(codeOf(m, "Health Status"), QStringLiteral("none"));
    // The same engine is switched over, and its list must follow. "Season No." and "Health Status"
    // appear for sheep, and "Milk Status" and "Birth Weight" are no longer offered.
    m.LivestockType(QStringLiteral("S"));
    EXPECT_EQ(codeOf(m, "Season No."), QStringLiteral("AAA009"));
    EXPECT_EQ(codeOf(m, "Health Status"), QStringLiteral("AAA018"));
    EXPECT_EQ(codeOf(m, "Index"), QStringLiteral("ABA009"));
    EXPECT_EQ(codeOf(m, "Milk Status"), QStringLiteral("none"));
    EXPECT_EQ(codeOf(m, "Birth Weight"), QStringLiteral("none"));
}

TEST_F(ReportingModule, AClientListHasItsCatalogueChooseListAndIdentityColumn)
{
    // In the cases here a client column's identifier is its field number plus 1000: 1179 reads
    // back as 179 and 1332 as 332. Reading the identifier does not depend on the subject, but the
    // column's definition does.
    CReportingModule m;
    // A cattle engine reads a saved client column's identifier back.
    EXPECT_EQ(m.GetFieldEnumByID(QStringLiteral("1179")), 179);
    EXPECT_EQ(m.GetFieldEnumByID(QStringLiteral("1332")), 332);
    EXPECT_TRUE(m.ColumnDefinition(179).isEmpty()) << "animal reports have no client columns";

    m.LivestockType(QStringLiteral("CUST"));
    // The reset after the change of type is what puts the client identity 174 in the selection;
    // changing the type alone keeps the old columns.
    m.ResetSelection();
    EXPECT_EQ(Fields(m), (std::vector<std::int32_t>{174}));
    std::int32_t col = -2;
    EXPECT_TRUE(m.IDColumnExists(col));
    EXPECT_EQ(col, 0);
    EXPECT_EQ(Part(m, 174, 1), QStringLiteral("0"));            // hidden
    EXPECT_EQ(Part(m, 174, 4), QStringLiteral("NAID"));
    EXPECT_EQ(Part(m, 179, 0), QStringLiteral("Name/Business"));
    EXPECT_EQ(Part(m, 179, 3), QStringLiteral("Customers.NABusName"));
    EXPECT_EQ(Part(m, 208, 3).contains(QStringLiteral("StockLocGroup.SLGDesc")), true);
    EXPECT_EQ(Part(m, 215, 3), QStringLiteral("Customers_AddInfo.CAIF1"));
    EXPECT_EQ(Part(m, 262, 4), QStringLiteral("CAIF24Sort"));
    EXPECT_EQ(Part(m, 263, 4), QStringLiteral("Del1NAName"));
    EXPECT_EQ(Part(m, 332, 4), QStringLiteral("Del5NAEmailAdd"));
    EXPECT_EQ(Part(m, 263, 5), QStringLiteral("1"));             // filled after the query
    EXPECT_EQ(m.GetFieldUniqueID(179), QStringLiteral("1179"));
    // Display fields bring their sort companions.
    m.SelectColumn(209);
    EXPECT_EQ(Fields(m), (std::vector<std::int32_t>{174, 209, 210}));

    // The Choose list: headings and rows under them, every field row one
    // the catalogue defines; the blank data set's additional fields come
    // under their own heading, by their names.
    auto rs = m.GetAvailableFieldsRS();
    // Keyed by description, so a description that occurs twice would keep the category of its last
    // row.
    QMap<QString, QString> byDescription;
    long headings = 0;
    for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext()) {
        const std::int32_t code = vb::CLng(rs->Fields("Code").Value());
        const QString category = vb::NzStr(rs->Fields("Catagory").Value());
        byDescription[vb::NzStr(rs->Fields("Description").Value()).trimmed()] = category;
        // A category ending in 000 marks a heading, and the code must then agree by being 500 or
        // more. Any other row must have a caption in the catalogue, since choosing it selects that
        // column.
        if (category.endsWith(QLatin1String("000"))) {
            ++headings;
            EXPECT_GE(code, 500);
        } else {
            EXPECT_FALSE(m.ColumnDefinition(code).section(QLatin1Char('|'), 0, 0).isEmpty()) << code;
        }
    }
    EXPECT_EQ(headings, 11);
    EXPECT_EQ(byDescription.value(QStringLiteral("Name/Business")), QStringLiteral("CUA001"));
    EXPECT_EQ(byDescription.value(QStringLiteral("Del.5 E-Mail")), QStringLiteral("CUZ014"));
    EXPECT_EQ(byDescription.value(QStringLiteral("Additional Information")), QStringLiteral("CUF000"));
    EXPECT_EQ(byDescription.value(QStringLiteral("Add.Info 24")), QStringLiteral("CUF024"));

    // Back to cattle: the client columns go from the catalogue.
    m.LivestockType(QStringLiteral("B"));
    EXPECT_TRUE(m.ColumnDefinition(179).isEmpty());
}

TEST_F(ReportingModule, TheClientFilterBecomesTheClientListsWhereClause)
{
    CReportingModule m;
    m.LivestockType(QStringLiteral("CUST"));
    EXPECT_EQ(ReportingModuleTestAccess::CustomerWhere(m), QString()) << "no criterion, no limit";

    // The address text is sought in both address lines, and the pair stands in brackets so that
    // the AND that follows applies to both. The quote in O'Hara is doubled, as SQL needs inside a
    // quoted text; a single one would end the text early.
    m.Address1Or2 = QStringLiteral("Lane");
    m.BusName = QStringLiteral("O'Hara");
    EXPECT_EQ(ReportingModuleTestAccess::CustomerWhere(m),
              QStringLiteral("WHERE (Customers.NAAdd1 LIKE '*Lane*' OR Customers.NAAdd2 LIKE '*Lane*') "
                             "AND  Customers.NABusName LIKE '*O''Hara*' "));
    m.Address1Or2.clear();
    m.BusName.clear();

    // Each letter of the record type becomes one test for that letter, joined by OR, so AB finds
    // clients marked with either of them.
    m.NARecType = QStringLiteral("AB");
    // Status A is not sought as a letter: active clients are stored with an empty status, so the
    // clause compares with an empty text. R is compared as it stands.
    m.Status = QStringLiteral("A");
    EXPECT_EQ(ReportingModuleTestAccess::CustomerWhere(m),
              QStringLiteral("WHERE (   instr(1, Customers.NARecType, Mid('AB',1, 1)) > 0 OR "
                             "   instr(1, Customers.NARecType, Mid('AB',2, 1)) > 0 ) AND  Customers.NAStatus = '' "));
    m.NARecType.clear();
    m.Status = QStringLiteral("R");
    EXPECT_EQ(ReportingModuleTestAccess::CustomerWhere(m), QStringLiteral("WHERE Customers.NAStatus = 'R' "));
    m.Status.clear();

    // Additional information: a range first takes no AND; a date and a yes/no
    // follow; a criterion that names no field number is none.
    using vb::Variant;
    // One criterion is a field number, a type letter and the text typed, all given as text;
    // AddInfo is a list of such triples.
    const auto criterion = [](const char* no, const char* type, const char* text) {
        return Variant(std::vector<Variant>{Variant(QString::fromUtf8(no)), Variant(QString::fromUtf8(type)),
                                            Variant(QString::fromUtf8(text))});
    };
    // The date is typed with the day first and must be written with the month first, as Jet reads
    // a date between # signs: 01/02/2024 becomes #02/01/2024#. The fourth criterion's number is
    // not a plain number, so none of its text may reach the clause.
    m.AddInfo = Variant(std::vector<Variant>{criterion("3", "L", ">5"), criterion("4", "E", "01/02/2024"),
                                             criterion("5", "B", "TRUE"), criterion("6); DROP", "T", "x"),
                                             criterion("7", "T", "it's")});
    const QString where = ReportingModuleTestAccess::CustomerWhere(m);
    EXPECT_TRUE(where.startsWith(QStringLiteral("WHERE (Customers_AddInfo.CAIF3 "))) << where.toStdString();
    EXPECT_TRUE(where.contains(QStringLiteral("AND  Customers_AddInfo.CAIF4 = #02/01/2024# "))) << where.toStdString();
    EXPECT_TRUE(where.contains(QStringLiteral("AND  Customers_AddInfo.CAIF5 = True "))) << where.toStdString();
    EXPECT_FALSE(where.contains(QStringLiteral("DROP"))) << where.toStdString();
    EXPECT_TRUE(where.endsWith(QStringLiteral("AND  Customers_AddInfo.CAIF7 LIKE '*it''s*' "))) << where.toStdString();
}

TEST_F(ReportingModule, AClientReportListsTheFilteredClientsWithTheirDeliveryAddresses)
{
    // Clients 20 and 21 are in Ludlow and 22 is not. Client 23 has 20 as its parent, which makes
    // it the delivery address of Hill Farm; its own town keeps it out of the filtered list.
    db->Execute(QStringLiteral(
        "INSERT INTO Customers (NAID, NARecType, NABusName, NAName, NATown, NAStatus, NAParent, NAGroup, NACost) "
        "VALUES (20, 'B', 'Hill Farm', 'Ann Hill', 'Ludlow', '', 0, 0, 12.5)"), jet::dbFailOnError);
    db->Execute(QStringLiteral(
        "INSERT INTO Customers (NAID, NARecType, NABusName, NAName, NATown, NAStatus, NAParent, NAGroup) "
        "VALUES (21, 'K', 'Brook''s End', 'Bob Brook', 'Ludlow', 'R', 0, 0)"), jet::dbFailOnError);
    db->Execute(QStringLiteral(
        "INSERT INTO Customers (NAID, NARecType, NABusName, NAName, NATown, NAStatus, NAParent, NAGroup) "
        "VALUES (22, 'B', 'Far Barn', 'Cy Far', 'Hereford', '', 0, 0)"), jet::dbFailOnError);
    db->Execute(QStringLiteral(
        "INSERT INTO Customers (NAID, NARecType, NABusName, NAName, NATown, NAStatus, NAParent, NAGroup) "
        "VALUES (23, 'B', 'Hill Farm (yard)', 'Yard', 'Clun', '', 20, 0)"), jet::dbFailOnError);
    CReportingModule m;
    m.LivestockType(QStringLiteral("CUST"));
    Design(m, {179, 183, 209, 214, 263, 267}, {{179, 1, 1}});
    m.Town = QStringLiteral("Ludlow");
    Outcome r = Report(m, false);
    ASSERT_TRUE(r.rs) << r.error.toStdString() << shown.join(QLatin1Char('|')).toStdString();
    // The list is sorted by name, so the later checks give Brook's End first. It has no delivery
    // address and shows blanks, while Hill Farm shows Yard in Clun.
    EXPECT_EQ(Column(*r.rs, "NABusName"), (QStringList{QStringLiteral("Brook's End"), QStringLiteral("Hill Farm")}));
    EXPECT_EQ(Column(*r.rs, "NAStatusDesc"), (QStringList{QStringLiteral("Retired"), QStringLiteral("Active")}));
    EXPECT_EQ(Column(*r.rs, "Del1NAName"), (QStringList{QString(), QStringLiteral("Yard")}));
    EXPECT_EQ(Column(*r.rs, "Del1NATown"), (QStringList{QString(), QStringLiteral("Clun")}));
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();

    // The record type and status narrow it further.
    m.NARecType = QStringLiteral("K");
    m.Status = QStringLiteral("R");
    r = Report(m, false);
    ASSERT_TRUE(r.rs) << r.error.toStdString();
    EXPECT_EQ(Column(*r.rs, "NABusName"), QStringList{QStringLiteral("Brook's End")});

    // The example of the design needs no data.
    r = Report(m, true);
    ASSERT_TRUE(r.rs) << r.error.toStdString();
    EXPECT_EQ(r.rs->RecordCount(), 1);
}

// A client criterion's "?" and lists are wildcards (the query goes to the
// report connection, whose dialect takes them); a text that is no pattern
// (an unclosed "[") is sought as written.
TEST_F(ReportingModule, AClientCriterionTakesItsWildcardsAndAnythingElseAsWritten)
{
    // The two clients differ by the characters that are special in a pattern: the first has a [ in
    // its name and a * in its address, the second has ordinary characters in those places.
    db->Execute(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NAAdd1, NAStatus, NAParent, NAGroup) "
                               "VALUES (30, 'B', 'Field [North', '1* Lane', '', 0, 0)"), jet::dbFailOnError);
    db->Execute(QStringLiteral("INSERT INTO Customers (NAID, NARecType, NABusName, NAAdd1, NAStatus, NAParent, NAGroup) "
                               "VALUES (31, 'B', 'Field N', '12 Lane', '', 0, 0)"), jet::dbFailOnError);
    CReportingModule m;
    m.LivestockType(QStringLiteral("CUST"));
    Design(m, {179}, {{179, 1, 1}});
    // Each case must find exactly one of the two. "[N" is no complete pattern and is sought
    // literally, "[[]" and "1[*]" find the sign itself, and "[MN]" and "1[0-9] " are lists. The
    // blank at the end of the last one counts: it matches the gap in "12 Lane".
    const struct {
        const char* busName;
        const char* address;
        QStringList found;
    } cases[] = {
        {"[N", "", {QStringLiteral("Field [North")}},
        {"Fi?ld N", "", {QStringLiteral("Field N")}},
        {"Field [[]", "", {QStringLiteral("Field [North")}},
        {"Field [MN]", "", {QStringLiteral("Field N")}},
        {"", "1[*]", {QStringLiteral("Field [North")}},
        {"", "1[0-9] ", {QStringLiteral("Field N")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.busName + std::string(" / ") + c.address);
        m.BusName = QString::fromLatin1(c.busName);
        m.Address1Or2 = QString::fromLatin1(c.address);
        const Outcome r = Report(m, false);
        ASSERT_TRUE(r.rs) << r.error.toStdString() << shown.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Column(*r.rs, "NABusName"), c.found);
        EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('|')).toStdString();
    }
}

// ---- Example values and the example row ------------------------------------

TEST_F(ReportingModule, ExampleValuesDateFromTheWorkingDateAndFollowTheFarmsCountry)
{
    auto& g = *xavora::g;
    // The example birth date is 1 April, six years before the working year for cattle and three
    // for sheep. From 01/04/2018 to 15/06/2024 is 2267 days, the age expected of field 1.
    CReportingModule cattle;   // working date 15/06/2024: D0 is 01/04/2018
    EXPECT_EQ(vb::CStr(cattle.ExampleValue(28, 1)), QStringLiteral("01/04/18"));
    EXPECT_EQ(vb::CLng(cattle.ExampleValue(1, 1)), 2267);
    EXPECT_EQ(vb::CLng(cattle.ExampleValue(5, 1)), 365);
    // The companion of the birth date holds the day's serial number, so it sorts by time and not
    // by the text shown.
    EXPECT_EQ(vb::CLng(cattle.ExampleValue(29, 1)), static_cast<long>(vb::DateSerial(2018, 4, 1).serial));
    CReportingModule sheep;
    sheep.LivestockType(QStringLiteral("S"));   // D0 01/04/2021
    EXPECT_EQ(vb::CStr(sheep.ExampleValue(28, 1)), QStringLiteral("01/04/21"));
    EXPECT_EQ(vb::CLng(sheep.ExampleValue(5, 1)), 365);
    for (int set : {1, 2}) {
        EXPECT_EQ(vb::CStr(sheep.ExampleValue(38, set)), QStringLiteral("PDT123 0180"));
        EXPECT_EQ(vb::CStr(sheep.ExampleValue(10, set)), QStringLiteral("180"));
    }
    // A working date early in the year still has to leave the example animal old enough for its
    // later events, hence the check for more than 700 days.
    g.g_dtmToday = vb::DateSerial(2026, 2, 10);   // before April: D0 01/04/2020, still years back
    CReportingModule early;
    EXPECT_GT(vb::CLng(early.ExampleValue(1, 1)), 700);
    EXPECT_EQ(vb::CLng(early.ExampleValue(5, 1)), 365);
    g.g_dtmToday = vb::DateSerial(2025, 2, 10);   // D0 01/04/2019: 2019-20 holds 29 February
    CReportingModule leap;
    EXPECT_EQ(vb::CLng(leap.ExampleValue(5, 1)), 366);

    // The example tag has to suit the country and the tag length in force. The English tag has 14
    // characters, the fixture's length.
    Design(cattle, {38, 10});
    const Outcome england = Report(cattle, true);
    ASSERT_TRUE(england.rs);
    EXPECT_EQ(Column(*england.rs, "EarTag"), QStringList{"UK825438100024"});
    EXPECT_EQ(Column(*england.rs, "Code"), QStringList{"00024"});
    g.g_strHomeCountry = QStringLiteral("I");
    // The example tag for this country has 16 characters with its blanks. The EarTag column is
    // made as wide as the length setting, so the 14 set for England would be too narrow for it.
    g.g_lngETagLength = 18;   // as opening a data set sets it there
    const Outcome ulster = Report(cattle, true);
    ASSERT_TRUE(ulster.rs) << ulster.error.toStdString();
    EXPECT_EQ(Column(*ulster.rs, "EarTag"), QStringList{"UK 9 063353 94 3"});
    EXPECT_EQ(Column(*ulster.rs, "Code"), QStringList{"00943"});
}

TEST_F(ReportingModule, ExampleRowIsTypedByFieldAndRightAlignsFigures)
{
    xavora::g->g_lngETagLength = 18;
    CReportingModule m;
    Design(m, {38, 26, 77, 49, 115});
    const Outcome r = Report(m, true);
    ASSERT_TRUE(r.rs);
    auto& f = r.rs->Fields();
    // The identity column comes first, then each chosen field with its sort companion, if it has
    // one, directly behind it. Texts are fixed-width columns and numeric keys are big integers; a
    // size of 0 here means that the size is not checked.
    const std::vector<std::tuple<const char*, int, long>> expected = {
        {"LSIDNo", jet::ado::adBigInt, 0},      {"EarTag", jet::ado::adChar, 18},    {"EarTagSort", jet::ado::adChar, 18},
        {"DLWG", jet::ado::adChar, 10},         {"DLWGSort", jet::ado::adBigInt, 0}, {"Group", jet::ado::adChar, 25},
        {"200DGrowth", jet::ado::adChar, 10},   {"200DGrowthSort", jet::ado::adBigInt, 0},
        {"PedName", jet::ado::adChar, 40}};
    ASSERT_EQ(f.Count(), static_cast<long>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [name, type, size] = expected[i];
        EXPECT_EQ(f.Item(static_cast<int>(i)).Name(), QString::fromUtf8(name));
        EXPECT_EQ(f.Item(static_cast<int>(i)).Type(), type) << name;
        if (size) EXPECT_EQ(f.Item(static_cast<int>(i)).DefinedSize(), size) << name;
    }
    r.rs->MoveFirst();
    // Figures are filled with blanks on the left to the column's width: seven blanks and "1.4"
    // make 10. The pedigree name is treated alike, 18 blanks and 22 letters making 40.
    EXPECT_EQ(vb::NzStr(r.rs->Fields("DLWG").Value()), QStringLiteral("       1.4"));
    EXPECT_EQ(vb::NzStr(r.rs->Fields("PedName").Value()), QString(18, QLatin1Char(' ')) + "Sally 1st of Somewhere");
    EXPECT_EQ(vb::NzStr(r.rs->Fields("Group").Value()).trimmed(), QStringLiteral("Suckler Cows"));
    // The sample row describes no real animals, so it carries neither an average nor a count.
    EXPECT_EQ(r.totals, QString());
    EXPECT_EQ(r.summary, QString());
}

// ---- Column selection, sort companions and widths ---------------------------

TEST_F(ReportingModule, SelectingColumnsBringsCompanionsAndSortLinks)
{
    CReportingModule m;
    // Field 0 stands for the age as a whole: choosing it adds the ages in days and in months, and
    // one sort column for both.
    m.SelectColumn(0);
    EXPECT_EQ(Fields(m), (std::vector<std::int32_t>{101, 1, 2, 3}));
    // The links are pairs of positions, the shown column and then the column that sorts it,
    // counted from 0 with the identity. Columns 1 and 2 are both sorted by column 3; the code
    // added next brings the pair 4,5.
    EXPECT_EQ(m.SortLinks(), QStringLiteral("1,3,2,3"));
    EXPECT_EQ(Entry(m, 1).AgeUnit, QStringLiteral("D"));
    EXPECT_EQ(Entry(m, 2).AgeUnit, QStringLiteral("M"));
    m.SelectColumn(10);
    EXPECT_EQ(Fields(m), (std::vector<std::int32_t>{101, 1, 2, 3, 10, 166}));
    EXPECT_EQ(m.SortLinks(), QStringLiteral("1,3,2,3,4,5"));
    m.SelectColumn(100);   // no companion
    EXPECT_EQ(Fields(m).back(), 100);
    EXPECT_EQ(m.SortLinks(), QStringLiteral("1,3,2,3,4,5"));
    EXPECT_EQ(Entry(m, 166).Width, QStringLiteral("0"));
    EXPECT_EQ(Entry(m, 10).Header, QStringLiteral("Code"));
    EXPECT_THROW(m.SelectColumn(400), vb::Error);

    bool reformat = true;
    // A sort asked for on a shown field is stored on its companion: field 10 stays at direction 0
    // and 166 takes direction 2 and priority 1. The call also sets the reformat flag back to false
    // when no grid redraw is needed.
    m.SetColumnDetails(10, QString(), -1, QString(), 2, 1, reformat);
    EXPECT_FALSE(reformat);
    EXPECT_EQ(Entry(m, 10).SortDirection, 0);
    EXPECT_EQ(Entry(m, 166).SortDirection, 2);
    EXPECT_EQ(Entry(m, 166).SortPriority, 1);
    // Field 0 is not itself in the selection, yet it is accepted and its sort lands on the shared
    // age sort column.
    m.SetColumnDetails(0, QString(), -1, QString(), 1, 2, reformat);
    EXPECT_EQ(Entry(m, 3).SortDirection, 1);
    EXPECT_EQ(Entry(m, 3).SortPriority, 2);
    m.SetColumnDetails(100, QStringLiteral("  Notes "), 2000, QStringLiteral("R"), 1, 3, reformat);
    EXPECT_EQ(Entry(m, 100).Header, QStringLiteral("Notes"));
    EXPECT_EQ(Entry(m, 100).Align, QStringLiteral("R"));
    EXPECT_EQ(Entry(m, 100).SortPriority, 3);
    m.SelectColumn(100);   // a later selection inherits the changed definition
    EXPECT_EQ(m.GetColumnFormatArray().back().Header, QStringLiteral("Notes"));

    m.ResetSelection();
    EXPECT_EQ(Fields(m), (std::vector<std::int32_t>{101}));
    EXPECT_EQ(m.SortLinks(), QString());
}

TEST_F(ReportingModule, WidthDragsLandOnTheShownColumn)
{
    CReportingModule m;
    Design(m, {10, 0, 100});
    // Plays a column drag in the grid and returns the reformat flag, which is true when the width
    // could not be taken over as dragged and the grid has to be drawn again.
    const auto drag = [&m](std::int32_t field, std::int32_t width) {
        bool reformat = false;
        m.SetColumnDetails(field, QString(), width, QString(), -1, 0, reformat);
        return reformat;
    };
    // A hidden column can be pulled open by its edge. Its width goes to the shown column beside
    // it, 900 and 300 making 1200, and it returns to 0 itself.
    EXPECT_TRUE(drag(166, 300));                          // the hidden companion of Code widened by 300
    EXPECT_EQ(Entry(m, 10).Width, QStringLiteral("1200"));
    EXPECT_EQ(Entry(m, 166).Width, QStringLiteral("0"));
    EXPECT_TRUE(drag(10, 1200));                          // Code kept its width: its companion was dragged
    EXPECT_EQ(Entry(m, 10).Width, QStringLiteral("1200"));
    // A different width on the shown column is an ordinary drag: it is stored as it is and needs
    // no redraw.
    EXPECT_FALSE(drag(10, 1300));
    EXPECT_EQ(Entry(m, 10).Width, QStringLiteral("1300"));
    EXPECT_TRUE(drag(101, 500));                          // the identity column is not stored
    EXPECT_EQ(Entry(m, 101).Width, QStringLiteral("0"));
    // A negative width is stored as 0, so the column is hidden and no negative width reaches a
    // saved design.
    EXPECT_FALSE(drag(100, -5));
    EXPECT_EQ(Entry(m, 100).Width, QStringLiteral("0"));
    bool reformat = false;
    m.SetColumnDetails(100, QString(), -1, QString(), -1, 0, reformat);
    EXPECT_EQ(Entry(m, 100).Width, QStringLiteral("0"));
    drag(1, 1000);                                        // the age twins share one width
    EXPECT_EQ(Entry(m, 1).Width, QStringLiteral("1000"));
    EXPECT_EQ(Entry(m, 2).Width, QStringLiteral("1000"));
    xavora::g->g_blnDaysView = false;
    // The age sort column belongs to two shown columns. The 200 is added to their common width of
    // 1000, and both go to 1200 so that they stay equal when the view changes.
    EXPECT_TRUE(drag(3, 200));                            // the months view: the age sort widens "Age (M)"
    EXPECT_EQ(Entry(m, 2).Width, QStringLiteral("1200"));
    EXPECT_EQ(Entry(m, 1).Width, QStringLiteral("1200"));
}

// ---- Sort outputs of the query builder --------------------------------------

TEST_F(ReportingModule, SortOutputsOfTheQueryBuilder)
{
    CReportingModule m;
    // With the identity at 0, the columns are sex at 1, comment at 2, tag at 3 and the tag's sort
    // column at 4. That is why a comment sort reports 2, a tag sort reports 4 and the links are
    // "3,4".
    const struct {
        const char* name;
        std::initializer_list<std::array<std::int32_t, 3>> sorts;
        const char* sort;
        bool allow;
        std::int32_t column;
    } cases[] = {
        {"none", {}, "", true, -1},
        {"third column descending", {{100, 2, 1}}, "Comment DESC", true, 2},
        {"direction 3 is descending", {{100, 3, 1}}, "Comment DESC", true, 2},
        {"two keys, the second first", {{145, 1, 2}, {100, 2, 1}}, "Comment DESC, SexCode ASC", false, -1},
        {"a display field sorts by its companion", {{38, 1, 1}}, "EarTagSort ASC", true, 4},
    };
    for (const auto& c : cases) {
        // Direction 1 sorts upwards, and 2 and 3 downwards. With two keys the priority decides
        // their order, not the order of the columns; no single column then carries the sort, so
        // the result is -1 and sorting in the grid is not allowed.
        Design(m, {145, 100, 38}, c.sorts);
        const Outcome r = Report(m, true);
        ASSERT_TRUE(r.rs) << c.name;
        EXPECT_EQ(r.rs->Sort(), QString::fromUtf8(c.sort)) << c.name;
        EXPECT_EQ(r.allowSort, c.allow) << c.name;
        EXPECT_EQ(r.sortColumn, c.column) << c.name;
        EXPECT_FALSE(r.loadError) << c.name;
        EXPECT_EQ(r.links, QStringLiteral("3,4")) << c.name;
        EXPECT_EQ(r.columns.size(), 5u) << c.name;
    }
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(ReportingModule, AFailedBuildShowsTheErrorOrStaysSilentAndNeverEndsTheProgram)
{
    CReportingModule m;
    // Two sort keys with the same priority.
    Design(m, {145, 100}, {{145, 1, 1}, {100, 1, 1}});
    // The silent run returns no recordset but still fills in the load error and its text, so the
    // caller can tell what happened without a dialog.
    Outcome silent = Report(m, true, true);
    EXPECT_FALSE(silent.rs);
    EXPECT_TRUE(silent.loadError);
    EXPECT_FALSE(silent.error.isEmpty());
    EXPECT_TRUE(shown.isEmpty());

    Outcome loud = Report(m, true, false);
    EXPECT_FALSE(loud.rs);
    EXPECT_TRUE(loud.loadError);
    // One failure gives one message and does not end the program.
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(ends, 0);

    // A gap in the priorities.
    Design(m, {145, 100}, {{145, 1, 2}});
    EXPECT_FALSE(Report(m, true, true).rs);

    // A report whose query cannot run (a data set without animal tables).
    OpenScratchDataSet();
    // Drops the message of the earlier loud run, so the count of one below belongs to the broken
    // query alone.
    shown.clear();
    Design(m, {38});
    Outcome broken = Report(m, false, false);
    EXPECT_FALSE(broken.rs);
    EXPECT_TRUE(broken.loadError);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(ends, 0);
}

// ---- Reports over a herd ----------------------------------------------------

class ReportingModuleHerd : public ReportingModule {
protected:
    void SetUp() override
    {
        // The blank data set and the dialog handlers must be in place first, as the herd is
        // recorded into that data set.
        ReportingModule::SetUp();
        const vb::Date today = vb::DateSerial(2024, 6, 15);
        HerdFixture::SetFixtureGlobals(today);
        // Set again after the fixture's globals, since the tests look up saved queries by a name
        // that contains it.
        xavora::g->g_strPCID = QStringLiteral("TESTPC");
        // Four animals are bought and two calves are born, and the heifer UK700002 dies, which
        // leaves five alive. UK700003 and UK700001 are the only live females, because both calves
        // are bulls; the tests below count on these numbers.
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(
            dir.filePath(QStringLiteral("herd.txt")),
            "2021-03-10 purchase UK700003 sex=C dob=2019-03-01\n"
            "2021-03-10 purchase UK700001 sex=C dob=2020-05-01\n"
            "2021-03-10 purchase UK700002 sex=H dob=2021-02-01\n"
            "2021-03-10 purchase UK700009 sex=B dob=2018-02-01\n"
            "2023-01-10 calving UK700003 calf=UK700011 sex=B\n"
            "2023-02-10 calving UK700001 calf=UK700012 sex=B\n"
            "2024-05-01 milk UK700003 yield=9.5 fat=4.1 protein=3.3 cells=120\n"
            "2024-05-01 milk UK700001 yield=10.25 fat=4.0 protein=3.2 cells=90\n"
            "2024-05-20 death UK700002\n",
            today));
        // Put back after the recording, so that the reports count ages and days from the same date
        // whatever the recording did to it.
        xavora::g->g_dtmToday = today;
    }
};

TEST_F(ReportingModuleHerd, AnimalReportOfLiveFemalesSortedAndCounted)
{
    // Held by pointer so that the engine can be destroyed inside the test and its clean-up checked
    // afterwards.
    std::unique_ptr<CReportingModule> m = std::make_unique<CReportingModule>();
    // Must come before the criteria are set: it replaces the selection, and criteria set earlier
    // would be lost.
    m->SetForCriteriaSelection();
    m->m_clsAniSQL->Selection->RealSex = QStringLiteral("F");
    m->m_clsAniSQL->Selection->Status = ASL_ALIVE;
    Design(*m, {38, 28, 145}, {{28, 1, 1}});
    const Outcome r = Report(*m, false);
    ASSERT_TRUE(r.rs) << r.error.toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join("|").toStdString();
    // Sorted by birth date, the cow born in 2019 stands before the one born in 2020, although her
    // tag is the higher one; sorted by tag, the order would be reversed.
    EXPECT_EQ(Column(*r.rs, "EarTag"), (QStringList{"UK700003", "UK700001"}));
    EXPECT_EQ(Column(*r.rs, "DOB"), (QStringList{"01/03/19", "01/05/20"}));
    EXPECT_EQ(r.rs->Sort(), QStringLiteral("DOBSort ASC"));
    EXPECT_EQ(r.summary, QStringLiteral("Total Animals: 2"));
    // The birth date itself is at 3, behind the identity, the tag and the tag's sort column; the
    // sort is reported on its companion at 4.
    EXPECT_EQ(r.sortColumn, 4);
    EXPECT_TRUE(QueryExists(QStringLiteral("TEMP_REPORTING_ANI_QTESTPC")));
    m.reset();
    // Destroying the engine removes both saved queries, the report's and the selection's, from the
    // data set.
    EXPECT_FALSE(QueryExists(QStringLiteral("TEMP_REPORTING_ANI_QTESTPC")));
    EXPECT_FALSE(QueryExists(QStringLiteral("TEMP_REPORTING_ANI_SUBQTESTPC")));
}

// The breeding figures whose names begin with digits (200DMilk, 200DGrowth,
// 400DGrowth) run in a report of their own, and a report of every field the
// catalogue offers runs with them.
TEST_F(ReportingModuleHerd, TheDayFiguresAndEveryFieldOfTheCatalogueRunInOneReport)
{
    CReportingModule m;
    m.SetForCriteriaSelection();
    m.m_clsAniSQL->Selection->Status = ASL_ALIVE;
    Design(m, {38, 47, 49, 51});
    const Outcome days = Report(m, false);
    ASSERT_TRUE(days.rs) << days.error.toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join("|").toStdString();
    EXPECT_EQ(days.rs->RecordCount(), 5);
    for (const char* figure : {"200DMilk", "200DGrowth", "400DGrowth"}) {
        SCOPED_TRACE(figure);
        // The size is checked and not the figures: a column name that begins with a digit has to
        // be readable from the query and from the result, once for each live animal.
        EXPECT_EQ(Column(*days.rs, figure).size(), 5);
    }

    std::vector<std::int32_t> every;
    {
        auto rs = m.GetAvailableFieldsRS();
        // Leaves out the headings, which have codes from 500 up and cannot be selected as columns.
        for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
            if (const std::int32_t code = vb::CLng(rs->Fields("Code").Value()); code < 500) every.push_back(code);
    }
    ASSERT_GT(every.size(), 100u);
    m.ResetSelection();
    for (const std::int32_t code : every) m.SelectColumn(code);
    const Outcome all = Report(m, false);
    ASSERT_TRUE(all.rs) << all.error.toStdString();
    EXPECT_TRUE(shown.isEmpty()) << shown.join("|").toStdString();
    EXPECT_EQ(all.rs->RecordCount(), 5);
    // The companions and the identity come on top of the chosen fields, so the report must have
    // more columns than were chosen.
    EXPECT_GT(all.columns.size(), every.size());
    for (const char* figure : {"200DMilk", "200DGrowth", "400DGrowth"}) EXPECT_EQ(Column(*all.rs, figure).size(), 5) << figure;
}

TEST_F(ReportingModuleHerd, IdentityColumnAloneRunsAndRecordingFiguresSortAsNumbers)
{
    CReportingModule m;
    m.SetForCriteriaSelection();
    m.m_clsAniSQL->Selection->Status = ASL_ALIVE;
    m.ResetSelection();
    const Outcome plain = Report(m, false);
    ASSERT_TRUE(plain.rs);
    EXPECT_EQ(plain.columns.size(), 1u);
    EXPECT_EQ(plain.rs->RecordCount(), 5);   // every live animal, the calves too: the dead heifer is left out
    EXPECT_EQ(plain.summary, QStringLiteral("Total Animals: 5"));
    EXPECT_EQ(plain.totals, QString());

    // 9.5 before 10.25: the yields' sort column holds numbers, not texts.
    m.SetForCriteriaSelection();
    m.m_clsAniSQL->Selection->RealSex = QStringLiteral("F");
    m.m_clsAniSQL->Selection->Status = ASL_ALIVE;
    Design(m, {38, 96, 88}, {{96, 1, 1}});
    const Outcome r = Report(m, false);
    ASSERT_TRUE(r.rs) << r.error.toStdString();
    EXPECT_EQ(Column(*r.rs, "EarTag"), (QStringList{"UK700003", "UK700001"}));
    const QStringList yields = Column(*r.rs, "LRecYield"), cells = Column(*r.rs, "LRecCellCount");
    ASSERT_EQ(yields.size(), 2);
    // Each sort value is the figure shown, as a number.
    const QStringList yieldKeys = Column(*r.rs, "LRecYieldSort"), cellKeys = Column(*r.rs, "LRecCellCountSort");
    ASSERT_EQ(yieldKeys.size(), 2);
    ASSERT_EQ(cellKeys.size(), 2);
    for (int i = 0; i < 2; ++i) {
        // Compared as numbers, since the shown text may have fixed decimals that its sort value
        // lacks.
        EXPECT_EQ(vb::Val(yieldKeys[i]), vb::Val(yields[i])) << yields[i].toStdString();
        EXPECT_EQ(vb::Val(cellKeys[i]), vb::Val(cells[i])) << cells[i].toStdString();
    }
    EXPECT_EQ(yields, (QStringList{"9.50", "10.25"}));
    // One cell for each column, hidden ones included: identity, tag and tag sort at 0 to 2, yield
    // and its sort at 3 and 4, cell count and its sort at 5 and 6. The yield average is 9.50 and
    // 10.25 halved, 9.875 before it is formatted.
    const QStringList totals = r.totals.split(QLatin1Char('\t'));
    ASSERT_EQ(totals.size(), 7);
    EXPECT_EQ(totals[3], vb::Format(vb::Variant((vb::Val(yields[0]) + vb::Val(yields[1])) / 2), "###0.00"));
    EXPECT_EQ(totals[5], vb::Format(vb::Variant((vb::Val(cells[0]) + vb::Val(cells[1])) / 2), "###0"));
}

// Past 2029 the last recording date sorts by the date, not by its two-digit
// year (which reads back as 1930); it is shown as before.
class ReportingModuleHerd2030 : public ReportingModule {
protected:
    void SetUp() override
    {
        ReportingModule::SetUp();
        const vb::Date today = vb::DateSerial(2030, 1, 20);
        HerdFixture::SetFixtureGlobals(today);
        xavora::g->g_strPCID = QStringLiteral("TESTPC");
        // The cow with the lower tag has the later recording, made in the new year. Neither the
        // order of the tags nor the order of the birth dates gives the order expected below.
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(
            dir.filePath(QStringLiteral("herd.txt")),
            "2028-03-10 purchase UK700021 sex=C dob=2024-03-01\n"
            "2028-03-10 purchase UK700022 sex=C dob=2024-05-01\n"
            "2029-01-10 calving UK700021 calf=UK700031 sex=B\n"
            "2029-02-10 calving UK700022 calf=UK700032 sex=B\n"
            "2029-12-20 milk UK700022 yield=10.25 fat=4.0 protein=3.2 cells=90\n"
            "2030-01-05 milk UK700021 yield=9.5 fat=4.1 protein=3.3 cells=120\n",
            today));
        xavora::g->g_dtmToday = today;
    }
};

TEST_F(ReportingModuleHerd2030, TheLastRecordingDateSortsByTheDateAcrossTheCentury)
{
    CReportingModule m;
    m.SetForCriteriaSelection();
    m.m_clsAniSQL->Selection->RealSex = QStringLiteral("F");
    m.m_clsAniSQL->Selection->Status = ASL_ALIVE;
    Design(m, {38, 90}, {{90, 1, 1}});
    const Outcome r = Report(m, false);
    ASSERT_TRUE(r.rs) << r.error.toStdString() << shown.join(u'|').toStdString();
    // Read back from its two-digit year, 05/01/30 would be 1930 and UK700021 would come first. Her
    // place at the end shows that the full date is used.
    EXPECT_EQ(Column(*r.rs, "EarTag"), (QStringList{"UK700022", "UK700021"}));
    EXPECT_EQ(Column(*r.rs, "LRecDate"), (QStringList{"20/12/29", "05/01/30"}));
}

// The report reads the saved selection cut down to the columns of it its own
// columns and joins name (the sale join reads one of them): each animal's
// values are those of her row of the selection's whole statement, and no
// animal is left out or repeated.
TEST_F(ReportingModuleHerd, ColumnsReadFromTheSavedSelectionAreEachAnimalsOwn)
{
    CReportingModule m;
    m.SetForCriteriaSelection();
    Design(m, {0, 38, 80, 81, 30, 24, 84, 155, 140});
    const Outcome r = Report(m, false);
    ASSERT_TRUE(r.rs) << r.error.toStdString();
    // The column's name in the saved selection, then its name in the report; the last pair
    // differs, so both are needed.
    const std::vector<std::pair<const char*, const char*>> read{
        {"LactNo", "LactNo"}, {"DaysOnFarm", "DaysOnFarm"}, {"LastFertAction", "LastFertAction"},
        {"CurrentStatus", "StatusCurrent"}};
    std::map<QString, QStringList> whole;
    // Reads the selection's saved query in full after the report has run, while the engine still
    // exists, because its destruction removes the query. The rows are kept by the animal's number,
    // as their order need not match the report's.
    jet::RecordsetPtr q =
        db->OpenRecordset(QStringLiteral("SELECT * FROM TEMP_REPORTING_ANI_SUBQTESTPC"), jet::dbOpenSnapshot);
    for (; !q->EOF_(); q->MoveNext()) {
        QStringList values;
        for (const auto& c : read) values << vb::NzStr((*q)(QLatin1String(c.first)));
        whole[vb::NzStr((*q)(QStringLiteral("XLSIDNo")))] = values;
    }
    q->Close();
    const QStringList ids = Column(*r.rs, "LSIDNo");
    ASSERT_GE(ids.size(), 5);
    // Equal counts and no number twice together show that the joins neither dropped an animal nor
    // repeated one.
    ASSERT_EQ(ids.size(), int(whole.size()));
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size());
    for (std::size_t c = 0; c < read.size(); ++c) {
        // Each pass goes through the same recordset in the same order, so entry i of every list
        // belongs to the animal in entry i of ids.
        const QStringList shown = Column(*r.rs, read[c].second);
        ASSERT_EQ(shown.size(), ids.size()) << read[c].second;
        for (int i = 0; i < ids.size(); ++i) {
            ASSERT_TRUE(whole.count(ids[i])) << ids[i].toStdString();
            EXPECT_EQ(shown[i], whole[ids[i]][int(c)]) << read[c].second << " of " << ids[i].toStdString();
        }
    }
    // Some animal has a value of each: the comparison is not of blanks alone.
    for (std::size_t c = 0; c < read.size(); ++c)
        EXPECT_TRUE(std::any_of(whole.begin(), whole.end(), [c](const auto& w) {
            return !w.second[int(c)].isEmpty() && w.second[int(c)] != QStringLiteral("0");
        })) << read[c].first;
}

TEST_F(ReportingModuleHerd, JoinedColumnsAndTheColumnGroupsTheyAndTheCriteriaAskFor)
{
    CReportingModule m;
    m.SetForCriteriaSelection();
    m.m_clsAniSQL->Selection->Status = ASL_ALIVE;
    // The enterprise (stock-type join), both sale columns (one invoice join),
    // the line number and an EBV sorted by its companion.
    Design(m, {38, 63, 140, 142, 108, 39}, {{39, 2, 1}});
    const Outcome r = Report(m, false);
    ASSERT_TRUE(r.rs) << r.error.toStdString();
    EXPECT_TRUE(shown.isEmpty());
    // Looked at after the run, to see which groups of columns the report asked the selection for.
    // The sire's details stay off because neither a column nor a criterion needs them.
    const auto& returns = *m.m_clsAniSQL->Returns;
    EXPECT_EQ(returns.MROID, MRO_WITH_MCODE);
    EXPECT_TRUE(returns.SaleData);
    EXPECT_TRUE(returns.EBVs);
    EXPECT_FALSE(returns.SireDetail);
    EXPECT_EQ(r.rs->RecordCount(), 5);
    EXPECT_EQ(r.rs->Sort(), QStringLiteral("BirthWeightSort DESC"));
    EXPECT_EQ(Column(*r.rs, "Enterprise").value(0), Text("SELECT STName FROM StockTypes WHERE STType = 'B1'"));

    // A sire criterion without a sire column still asks for the sire's details.
    m.SetForCriteriaSelection();
    m.m_clsAniSQL->Selection->SireEarTag = QStringLiteral("UK");
    // The tag is the only column chosen, so the request for the sire's details can come from the
    // criterion alone. The new selection also shows that the sale columns of the first report
    // leave nothing switched on here.
    Design(m, {38});
    const Outcome bySire = Report(m, false);
    ASSERT_TRUE(bySire.rs) << bySire.error.toStdString();
    EXPECT_TRUE(m.m_clsAniSQL->Returns->SireDetail);
    EXPECT_FALSE(m.m_clsAniSQL->Returns->DestinationData);
}

TEST_F(ReportingModuleHerd, PreviousLactationFiguresAreFilledForDairyCowsWithTheirDates)
{
    // Cow 3: a lactation dried off; cow 1: one without a drying off, ended
    // the day before her next calving; cow 2 (dead) and the bull have none.
    ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(
        dir.filePath(QStringLiteral("more.txt")),
        "2023-03-01 milk UK700003 yield=30 fat=4.0 protein=3.2 cells=100\n"
        "2023-11-01 dryoff UK700003\n"
        "2024-01-10 calving UK700003 calf=UK700021 sex=B\n"
        "2023-04-01 milk UK700001 yield=20 fat=4.0 protein=3.2 cells=80\n"
        "2024-02-20 calving UK700001 calf=UK700022 sex=B\n",
        xavora::g->g_dtmToday));

    CReportingModule m;
    m.SetForCriteriaSelection();
    m.m_clsAniSQL->Selection->Status = ASL_ALIVE;
    Design(m, {38, 126, 134, 122}, {{38, 1, 1}});
    const Outcome r = Report(m, false);
    ASSERT_TRUE(r.rs) << r.error.toStdString();
    // Kept by ear tag, so the checks do not depend on the order of the rows.
    QMap<QString, QString> dim, yield;
    for (r.rs->MoveFirst(); !r.rs->EOF_(); r.rs->MoveNext()) {
        const QString tag = vb::NzStr(r.rs->Fields("EarTag").Value()).trimmed();
        dim[tag] = vb::NzStr(r.rs->Fields("PDIM").Value());
        yield[tag] = vb::NzStr(r.rs->Fields("PYieldSort").Value());
    }
    // Counted from the calving in the base herd to the drying off. For the other cow, without a
    // drying off, the count ends on 19 February, the day before she calves again: 365 and 9 days
    // make 374.
    EXPECT_EQ(dim.value("UK700003"), QStringLiteral("295"));   // 10/01/2023 to 01/11/2023
    EXPECT_EQ(dim.value("UK700001"), QStringLiteral("374"));   // 10/02/2023 to 19/02/2024
    EXPECT_GT(vb::Val(yield.value("UK700003")), 0);
    EXPECT_EQ(dim.value("UK700009"), QString());                // the bull keeps the placeholder
    EXPECT_EQ(vb::Val(yield.value("UK700009")), 0);
}

// ---- The averages line ------------------------------------------------------

TEST_F(ReportingModule, AveragesLineCountsEachAnimalOnceAndAveragesWhatIsThere)
{
    CReportingModule m;
    const auto rows = [](std::initializer_list<std::pair<int, vb::Variant>> values, const char* field,
                         jet::ado::DataTypeEnum type) {
        auto rs = std::make_shared<Recordset>();
        rs->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adBigInt);
        rs->Fields().Append(QString::fromUtf8(field), type, type == jet::ado::adChar ? 10 : 0);
        rs->Open();
        for (const auto& [id, v] : values) {
            rs->AddNew();
            rs->Fields("LSIDNo") = vb::Variant(id);
            // An empty value leaves the field unset, which lets a case hold an animal without a
            // figure.
            if (!v.IsEmpty()) rs->Fields(field) = v;
            rs->Update();
        }
        return rs;
    };
    QString summary, totals;
    // DLWG 1.2, 0, 1.5 and one not numeric: 2.7 / 2.
    Design(m, {38, 26});
    // Four animals are counted, but the zero and the text that is no number stay out of the
    // average: 1.2 and 1.5 make 2.7, halved 1.35, shown as 1.4. The figure stands under the column
    // and again under its sort companion, behind three blank cells.
    auto dlwg = rows({{1, vb::Variant("1.2")}, {2, vb::Variant("0")}, {3, vb::Variant("1.5")}, {4, vb::Variant("n/a")}},
                     "DLWG", jet::ado::adChar);
    ReportingModuleTestAccess::Totals(m, *dlwg, summary, totals);
    EXPECT_EQ(summary, QStringLiteral("Total Animals: 4"));
    EXPECT_EQ(totals, QStringLiteral("\t\t\t1.4\t1.4"));

    // Ages: a half goes to the even neighbour; one animal on two consecutive rows counts once.
    Design(m, {0});
    // The halves show the rounding: 10.5 goes to 10 and 11.5 to 12. An animal is compared with the
    // row before it only, so 1, 1, 2 counts two animals, while 1, 2, 1 counts three and averages
    // 60 over 3.
    const struct { std::initializer_list<std::pair<int, vb::Variant>> ages; const char* summary; const char* days; } cases[] = {
        {{{1, vb::Variant(10)}, {2, vb::Variant(11)}}, "Total Animals: 2", "10"},
        {{{1, vb::Variant(11)}, {2, vb::Variant(12)}}, "Total Animals: 2", "12"},
        {{{1, vb::Variant(10)}, {1, vb::Variant(10)}, {2, vb::Variant(20)}}, "Total Animals: 2", "15"},
        {{{1, vb::Variant(10)}, {2, vb::Variant(20)}, {1, vb::Variant(30)}}, "Total Animals: 3", "20"},
        {{{1, vb::Variant(0)}}, "Total Animals: 1", "0"},
    };
    for (const auto& c : cases) {
        auto ages = std::make_shared<Recordset>();
        ages->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adBigInt);
        ages->Fields().Append(QStringLiteral("AgeInDays"), jet::ado::adBigInt);
        ages->Fields().Append(QStringLiteral("AgeInMonths"), jet::ado::adBigInt);
        ages->Open();
        for (const auto& [id, v] : c.ages) {
            ages->AddNew();
            ages->Fields("LSIDNo") = vb::Variant(id);
            ages->Fields("AgeInDays") = v;
            ages->Fields("AgeInMonths") = vb::Variant(0);
            ages->Update();
        }
        ReportingModuleTestAccess::Totals(m, *ages, summary, totals);
        EXPECT_EQ(summary, QString::fromUtf8(c.summary));
        // Both places marked %1 take the average in days: the day column and the age sort column.
        // The months are all 0, and the identity's cell is blank.
        EXPECT_EQ(totals, QStringLiteral("\t%1\t0\t%1").arg(QString::fromUtf8(c.days))) << c.days;
    }
}

// The recording averages take only positive yields, a fat only beside a
// positive yield, each animal once; a field the design reads that the
// result lacks stops the line.
TEST_F(ReportingModule, AveragesLineTakesPositiveYieldsAndFatsBesideThemAndNeedsItsFields)
{
    CReportingModule m;
    Design(m, {38, 96, 92});
    auto rs = std::make_shared<Recordset>();
    rs->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adBigInt);
    rs->Fields().Append(QStringLiteral("LRecYield"), jet::ado::adChar, 10);
    rs->Fields().Append(QStringLiteral("LRecFat"), jet::ado::adChar, 10);
    rs->Open();
    // Animals 1 and 4 give the yields 2.50 and 3.50, averaging 3.00; zero, blank and negative
    // yields stay out, and so does the second row of animal 4. The one fat that counts is 4.00, as
    // the others stand beside a yield left out, are no number or belong to the repeated row.
    const struct { int id; const char* yield; const char* fat; } rows[] = {
        {1, "2.50", "4.00"}, {2, "0", "5.00"}, {3, "", "3.00"}, {4, "3.50", "n/a"}, {4, "9.50", "9.00"}, {5, "-1", "6.00"}};
    for (const auto& r : rows) {
        rs->AddNew();
        rs->Fields("LSIDNo") = vb::Variant(r.id);
        rs->Fields("LRecYield") = vb::Variant(r.yield);
        rs->Fields("LRecFat") = vb::Variant(r.fat);
        rs->Update();
    }
    QString summary, totals;
    ReportingModuleTestAccess::Totals(m, *rs, summary, totals);
    EXPECT_EQ(summary, QStringLiteral("Total Animals: 5"));
    QStringList cells = totals.split(QLatin1Char('\t'));
    // Drops the blank cells of the other columns, so the check does not depend on where the two
    // averages stand.
    cells.removeAll(QString());
    EXPECT_EQ(cells, QStringList({QStringLiteral("3.00"), QStringLiteral("4.00")}));

    // The design still asks for the fat, but this recordset has no such column: the line must stop
    // with an error and not leave the average out unnoticed.
    auto without = std::make_shared<Recordset>();
    without->Fields().Append(QStringLiteral("LSIDNo"), jet::ado::adBigInt);
    without->Fields().Append(QStringLiteral("LRecYield"), jet::ado::adChar, 10);
    without->Open();
    without->AddNew();
    without->Fields("LSIDNo") = vb::Variant(1);
    without->Fields("LRecYield") = vb::Variant("2.50");
    without->Update();
    EXPECT_THROW(ReportingModuleTestAccess::Totals(m, *without, summary, totals), vb::Error);
}

} // namespace
