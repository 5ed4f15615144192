// The sheep report members refuse what callers must not hand in (error 5,
// before any SQL is made) and leave the data set as it was, their work
// queries dropped, when the engine refuses a query.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <functional>

namespace CAniReports_Sheep_tests {

// Fixture with one sheep, one movement of 40 head and a smaller set of tables than the movement
// book needs. Its tests follow one pattern: take the stored query names and table contents with
// QueryNames and Rows, make calls that must fail, and compare again. ErrorOf tells a refused
// argument, error 5, from a call that went through.
class SheepData : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        g->g_strPCID = "PC9";
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSDeleteInd TEXT(1), LSSex TEXT(1), "
            "LSBreed TEXT(5))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
        // The engine numbers the movements itself, so the inserts name their columns and leave
        // MoveID out.
        run("CREATE TABLE Movements (MoveID COUNTER, MoveLSID LONG, MoveType TEXT(1), MoveSubType TEXT(1), MoveDate DATETIME, "
            "MoveQty SINGLE, MoveInvID LONG, MoveSource LONG, MoveDestination LONG, MoveIDMark TEXT(30), MoveDesc TEXT(30), "
            "MoveDocNo TEXT(15), MoveTrans TEXT(30))");
        run("CREATE TABLE Customers (NAID LONG, NABusName TEXT(40), NAMAFFHold TEXT(20), NARecType TEXT(10))");
        run("CREATE TABLE Invoice (InvID LONG, InvSOrDestID LONG)");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexDesc TEXT(20))");
        run("CREATE TABLE Breed (BrdCode TEXT(5), BrdLiveType TEXT(1), BrdDesc TEXT(30))");
        // With the flag off, animals of this type are not recorded one by one: a single Livestock
        // row stands for the group, and the head count comes from MoveQty.
        run("INSERT INTO StockTypes VALUES ('S1', False)");
        run("INSERT INTO Customers VALUES (1, 'Home Farm', '12/345/6789', '^B')");
        run("INSERT INTO Customers VALUES (2, 'Hill Farm', '22/222/2222', 'B')");
        run("INSERT INTO Invoice VALUES (7, 2)");
        run("INSERT INTO Sex VALUES ('S', 'E', 'Ewe')");
        run("INSERT INTO Livestock VALUES (10, 'S1', '', '', 'E', 'TEX')");
        // Brings 40 head to customer 1 on 1 March 2024. This is the 40 that SDGetNumbersAt must
        // still report after the failed calls.
        run("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDate, MoveQty, MoveInvID, MoveSource, MoveDestination) "
            "VALUES (10, 'M', '', #03/01/2024#, 40, 7, 2, 1)");
    }
    void TearDown() override
    {
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
        ulvtest::ScratchDataSet::TearDown();
    }
    // Returns 0 when nothing is thrown, so a call that wrongly succeeds also fails a comparison
    // with 5. Exceptions of other types are not caught here and reach the test framework.
    static long ErrorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const vb::Error& e) {
            return e.Number();
        }
        return 0;
    }
    // Sorted, so that two lists compare equal whatever order the engine keeps its queries in.
    QStringList QueryNames()
    {
        QStringList names;
        for (long i = 0; i < db->QueryDefs().Count(); ++i) names << db->QueryDefs()[i]->Name();
        names.sort();
        return names;
    }
    // Puts a table's full contents into one text, a line per record, so that a before and after
    // comparison notices changed values as well as added or missing rows.
    QString Rows(const char* table)
    {
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + table, jet::dbOpenSnapshot);
        QString out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            for (long f = 0; f < rs->Fields().Count(); ++f) out += vb::NzStr(rs->Fields(f).Value()) + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
        rs->Close();
        return out;
    }
    CAniReports reports;
};

TEST_F(SheepData, CallersValuesThatWouldChangeTheSqlAreRefusedFirst)
{
    const QStringList before = QueryNames();
    // A work query's name has to start with TEMP_ and end with this computer's PC9. The third name
    // does both and is still refused for what stands between them. "LSBreedX" shows that a field
    // must match a known name in full, not just begin like one.
    const std::function<void()> calls[] = {
        [&] { reports.SDMovementDataQuery("AnimalsQ"); },                        // not a work query
        [&] { reports.SDMovementDataQuery("TEMP_XPC8"); },                       // another computer's
        [&] { reports.SDMovementDataQuery("TEMP_X]; DROP TABLE Movements; --PC9"); },
        [&] { reports.SDMovementDataQuery({}, {}, {}, "SIDEWAYS"); },
        [&] { reports.SDNumbersAt(vb::Variant(vb::DateSerial(2024, 6, 1)), "LSSex) FROM Livestock; --"); },
        [&] { reports.SDNumbersAt(vb::Variant(vb::DateSerial(2024, 6, 1)), "LSBreedX"); },
        [&] { reports.SDNumbersAtUsingTempQuery("Livestock", {}, "LSSex"); },
    };
    for (const auto& call : calls) EXPECT_EQ(ErrorOf(call), 5);
    EXPECT_EQ(QueryNames(), before) << "nothing stored for a refused call";
    // Quotes in a caller's pattern stay inside their literal.
    const QString sql = reports.SDMovementDataQuery({}, {}, {}, "ALL", "O'Y", 0, 0, "x' OR 'a'='a");
    // The pattern, quotes included, is looked for as one piece of text and fits no movement. Were
    // it to end at its first quote, the OR would let the movement of 40 head through and the
    // recordset would not be at its end.
    jet::RecordsetPtr rs = db->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot);
    EXPECT_TRUE(rs->EOF_());
    rs->Close();
}

TEST_F(SheepData, ARefusedQueryLeavesTheTablesAndNoWorkQueries)
{
    // Taken before the failing calls, as the comparison below is with this state and not with
    // fixed expected text.
    const QString movements = Rows("Movements"), livestock = Rows("Livestock");
    const QStringList before = QueryNames();
    // An unclosed pattern bracket: the engine refuses the statement.
    EXPECT_THROW(reports.SDNumbersAt(vb::Variant(vb::DateSerial(2024, 6, 1)), "LSSex", "[EL"), vb::Error);
    EXPECT_THROW(reports.SDGetNumbersAt(vb::Variant(vb::DateSerial(2024, 6, 1)), "[EL"), vb::Error);
    EXPECT_EQ(Rows("Movements"), movements);
    EXPECT_EQ(Rows("Livestock"), livestock);
    QStringList after = QueryNames();
    // The stored query of movement lines may stay behind after a failure, so it is taken out
    // before comparing. A remaining difference would be a work query that was not dropped.
    after.removeAll(QStringLiteral("TEMP_SDMOVEMENTDATAPC9"));
    EXPECT_EQ(after, before);
    // And the members work afterwards.
    EXPECT_EQ(reports.SDGetNumbersAt(vb::Variant(vb::DateSerial(2024, 6, 1))), 40);
}

// A line belongs to the day its date rounds to (MovementDateSort), so a
// time of day past noon counts on the next day, at both ends of a period.
TEST_F(SheepData, ALineWithATimeOfDayFallsOnTheDayItsDateRoundsTo)
{
    // Day numbers with a fraction explain the results: 31 December 2023 is 45291, and 13:00 makes
    // it about 45291.54, which rounds to 45292, 1 January 2024. In the same way 18:00 on 31
    // December 2024 moves to 2025, while 11:00 stays on its day.
    run("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDate, MoveQty, MoveInvID, MoveSource, MoveDestination) "
        "VALUES (10, 'M', '', #12/31/2023 13:00#, 5, 0, 1, 1)");
    run("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDate, MoveQty, MoveInvID, MoveSource, MoveDestination) "
        "VALUES (10, 'M', '', #12/31/2024 18:00#, 7, 0, 1, 1)");
    run("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDate, MoveQty, MoveInvID, MoveSource, MoveDestination) "
        "VALUES (10, 'M', '', #12/31/2024 11:00#, 9, 0, 1, 1)");
    // Gives the quantities of a period as one text. They are sorted as text, so 40 comes before 5,
    // and an empty Variant leaves that end of the period open.
    const auto quantities = [&](const vb::Variant& from, const vb::Variant& to) {
        jet::RecordsetPtr rs =
            db->CreateQueryDef(QString(), reports.SDMovementDataQuery({}, from, to, "ALL"))->OpenRecordset(jet::dbOpenSnapshot);
        QStringList out;
        for (; !rs->EOF_(); rs->MoveNext()) out << vb::NzStr(rs->Fields("NoOn").Value());
        rs->Close();
        out.sort();
        return out.join(QLatin1Char(' ')).toStdString();
    };
    const vb::Variant y2024a(vb::DateSerial(2024, 1, 1)), y2024b(vb::DateSerial(2024, 12, 31));
    // The 40 is the fixture's own movement in March. The 5 was entered with a 2023 date but counts
    // in 2024, the 7 is missing because it falls in 2025, and the last check finds nothing left
    // for 2023.
    EXPECT_EQ(quantities(y2024a, y2024b), "40 5 9");
    EXPECT_EQ(quantities(vb::Variant(vb::DateSerial(2025, 1, 1)), {}), "7");
    EXPECT_EQ(quantities({}, vb::Variant(vb::DateSerial(2023, 12, 31))), "");
}

// This data set lacks the tables and columns of the sales, the previous
// move and the animal selection (and a query named in two calls), so every
// member below is refused by the engine; the stored line queries may stay, the work queries go.
TEST_F(SheepData, EveryMemberTheEngineRefusesLeavesTheDataSetAsItWas)
{
    const QString sheep = QStringLiteral("TEMP_SHEEPPC9"), report = QStringLiteral("TEMP_SIREPORTPC9");
    // A working query under a proper name, so that calls given it get past the check of names and
    // fail in the engine instead. It is created before the names are listed, and so counts as part
    // of the state to be kept.
    db->CreateQueryDef(sheep, QStringLiteral("SELECT LSIDNo FROM Livestock"));
    const vb::Variant to(vb::DateSerial(2024, 6, 1));
    // Some members only return SQL and would not fail by themselves. Running the text here makes
    // the engine judge it.
    const auto open = [&](const QString& sql) { db->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot)->Close(); };
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"movement lines of no such query", [&] { open(reports.SDMovementDataQuery("TEMP_NOSUCHPC9")); }},
        {"movement book of no such query", [&] { reports.SDMovementData("TEMP_NOSUCHPC9", {}, to); }},
        {"movement book with sheep", [&] { reports.SDMovementData({}, {}, to, {}, {}, 0, 0, {}, 0, true, sheep, report); }},
        {"numbers of a query with sheep", [&] { reports.SDNumbersAtUsingTempQuery(sheep, to, "LSSex", true, sheep, report); }},
        {"numbers with sheep", [&] { reports.SDNumbersAt(to, "LSSex", {}, {}, {}, true, {}, report); }},
        {"flock sales", [&] { reports.SDSalesReportData(sheep); }},
        {"flock sales with sheep", [&] { reports.SDSalesReportData(sheep, {}, to, 0, {}, true, sheep, report); }},
        {"sheep movements", [&] { open(reports.SIReportQueryString(sheep, "SMVT", report)); }},
        {"sheep sales", [&] { open(reports.SIReportQueryString(sheep, "SSAL")); }},
    };
    const QString movements = Rows("Movements"), livestock = Rows("Livestock"), invoice = Rows("Invoice");
    const QStringList before = QueryNames();
    // The cases run one after another on the same data set with no reset between them, so a
    // leftover of one would also fail those that follow; the trace names the case at work.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.call(), vb::Error);
        EXPECT_EQ(Rows("Movements"), movements);
        EXPECT_EQ(Rows("Livestock"), livestock);
        EXPECT_EQ(Rows("Invoice"), invoice);
        QStringList after = QueryNames();
        // These stored queries may or may not exist after a case, depending on how far it got.
        // None of them is in the list taken before, so removing them makes the comparison hold
        // either way.
        for (const char* kept : {"TEMP_SDMOVEMENTDATAPC9", "TEMP_SIMOVEMENTDATAPC9", "TEMP_SIREPORTPC9"})
            after.removeAll(QString::fromLatin1(kept));
        EXPECT_EQ(after, before);
    }
}

} // namespace CAniReports_Sheep_tests
