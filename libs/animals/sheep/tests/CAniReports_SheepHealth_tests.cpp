// The flock events and health assurance data, and the health, assurance and
// cost queries of recorded sheep, read back from a small flock: one flock
// record and one recorded ewe that was a ewe lamb until her sex change.
#include "libs/animals/Identify.h"
#include "libs/animals/reports/CAniReports.h"
#include "libs/shared/tests/ScratchDataSet.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace CAniReports_SheepHealth_tests {

// Fixture with a flock record (LSIDNo 10) and a recorded ewe (LSIDNo 20), each reached through its
// own stored query as the report methods expect. Rows are few and their values differ on purpose,
// so an expected line shows which column a result was taken from.
class SheepHealth : public ulvtest::ScratchDataSet {
protected:
    void SetUp() override
    {
        ulvtest::ScratchDataSet::SetUp();
        ulvanimals::g = g;
        // Query names handed to the reports must end in this identifier, as SheepCheckedQueryName
        // demands. The constants flock and sheep end in PC9 for that reason, so a change here has
        // to be made there too.
        g->g_strPCID = "PC9";
        // The expected texts follow these patterns: 10.00 for a cost, 5.000 for a quantity.
        g->strCurFormat = "#,##0.00";
        g->strQtyFormat = "#,##0.000";
        run("CREATE TABLE Livestock (LSIDNo LONG, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(10), LSDeleteInd TEXT(1), "
            "LSSex TEXT(1), LSBreed TEXT(5), LSDOB DATETIME, LSGroup LONG)");
        // UseID is a counter, so the order of the inserts decides the numbers the tests compare
        // with. A new usage belongs at the end of the list; one put in between would shift the IDs
        // after it.
        run("CREATE TABLE Usage (UseID COUNTER, UseLSID LONG, UseType TEXT(1), UseDSID LONG, UseDSIDType TEXT(2), "
            "UseDate DATETIME, UseDays LONG, UseQtyPerDay DOUBLE, UseLSSize LONG, UseValue CURRENCY, UseAvValue CURRENCY, "
            "UseNAID LONG, UseDesc TEXT(50), UseBatchNo TEXT(20), UseIDMark TEXT(20), UseDSLoc LONG, UseQuarterFR YESNO, "
            "UseQuarterFL YESNO, UseQuarterBR YESNO, UseQuarterBL YESNO, UseAddInfo1 LONG)");
        // DSAddInfo1 has a default because the item inserts below leave it out; it is then 0
        // rather than Null.
        run("CREATE TABLE Deadstock (DSIDNo LONG, DSIDType TEXT(2), DSGroup LONG, DSFixed TEXT(1), DSDesc TEXT(30), "
            "DSStkFlag YESNO, DSQtyFlag YESNO, DSUseUoM LONG, DSMeatQDays LONG, DSAddInfo1 LONG DEFAULT 0)");
        run("CREATE TABLE UoM (UoMNo LONG, UoMCode TEXT(10))");
        run("CREATE TABLE Customers (NAID LONG, NABusName TEXT(40))");
        run("CREATE TABLE Sex (SexAT TEXT(1), Sex TEXT(1), SexReal TEXT(1), SexOff TEXT(1), SexDesc TEXT(20))");
        run("CREATE TABLE Breed (BrdCode TEXT(5), BrdLiveType TEXT(1), BrdDesc TEXT(30))");
        run("CREATE TABLE StockLocGroup (SLGNo LONG, SLGDesc TEXT(30))");
        run("CREATE TABLE Movements (MoveID COUNTER, MoveLSID LONG, MoveType TEXT(1), MoveSubType TEXT(1), MoveDate DATETIME, "
            "MoveDocNo TEXT(15), MoveInvID LONG)");
        run("CREATE TABLE Invoice (InvID LONG, InvStkID LONG, InvType TEXT(1), InvNet CURRENCY, InvDate DATETIME)");
        // The SexCode the tests expect joins Sex, SexReal and SexOff: E, F and B give EFB, and the
        // ewe lamb's L, F and N give LFN.
        run("INSERT INTO Sex VALUES ('S', 'E', 'F', 'B', 'Ewe')");
        run("INSERT INTO Sex VALUES ('S', 'L', 'F', 'N', 'Ewe Lamb')");
        run("INSERT INTO Sex VALUES ('B', 'E', 'M', 'X', 'Entire')"); // the same code for cattle
        run("INSERT INTO Breed VALUES ('TEX', 'S', 'Texel')");
        run("INSERT INTO StockLocGroup VALUES (1, 'Hill')");
        // Only the items with DSUseUoM 1 find a unit. The others carry 0, which has no row here,
        // yet their usages must still be listed, as "Ewe nuts (40)" is.
        run("INSERT INTO UoM VALUES (1, 'ml')");
        run("INSERT INTO Customers VALUES (1, 'Vet Smith')");
        run("INSERT INTO Customers VALUES (2, 'Shepherd')");
        run("INSERT INTO Livestock VALUES (10, 'S1', '', '', '', 'E', 'TEX', Null, 0)");
        run("INSERT INTO Livestock VALUES (20, 'S2', 'UK0001', 'A1', '', 'E', 'TEX', #03/01/2020#, 1)");
        // The recorded ewe was a ewe lamb ("L") until 1 June 2021.
        run("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDate, MoveDocNo) VALUES (20, 'Y', 'E', #06/01/2021#, 'L')");
        // The sale carries invoice number 100, which ties it to the invoice of 85 below. No
        // movement names invoice 101, so the purchase of 60 stands alone, a case the cost test
        // relies on.
        run("INSERT INTO Movements (MoveLSID, MoveType, MoveSubType, MoveDate, MoveInvID) VALUES (20, 'M', 'Y', #09/01/2021#, 100)");
        run("INSERT INTO Invoice VALUES (100, 20, 'S', 85, #09/01/2021#)");
        run("INSERT INTO Invoice VALUES (101, 20, 'P', 60, #01/15/2021#)");
        // The first flag, DSStkFlag, picks the value: the stocked Penicillin is costed at
        // UseAvValue, the unstocked Dip at UseValue. No item has number 99, so the usage that
        // names it tests a missing item row.
        const char* items[] = {
            "1, 'ZM', 3, '', 'Penicillin', True, True, 1, 28", "2, 'ZL', 0, 'B', 'Lambing', False, False, 0, 0",
            "3, 'ZW', 0, 'V', 'Weighing', False, True, 0, 0",  "4, 'ZG', 0, '', 'Ewe nuts', False, False, 0, 0",
            "5, 'ZR', 0, 'B', 'Lambs sold', False, False, 0, 0", "6, 'ZF', 0, 'R', 'Tupping', False, False, 0, 0",
            "7, 'ZM', 3, '', 'Dip', False, True, 1, 0"};
        for (const char* i : items) run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSGroup, DSFixed, DSDesc, DSStkFlag, DSQtyFlag, "
                                                              "DSUseUoM, DSMeatQDays) VALUES (%1)").arg(QLatin1String(i)));
        // UseID 1-7 the flock's, 8-11 the ewe's.
        const char* usages[] = {
            "10, 'U', 1, 'ZM', #03/10/2021#, 1, 5, 40, 12, 10, 1, 'Lame heel', 'B12'",
            "10, 'U', 2, 'ZL', #04/01/2021#, 1, 0, 3, 0, 0, 2, 'Good year', ''",
            "10, 'U', 4, 'ZG', #04/05/2021#, 1, 0, 40, 30, 25, 2, 'heel', 'B13'",
            "10, 'U', 99, 'ZX', #04/06/2021#, 1, 0, 40, 7, 0, 2, 'Unlisted', ''",
            "10, 'U', 5, 'ZR', #04/20/2021#, 1, 0, 12, 0, 0, 2, 'O''Neill', ''",
            "10, 'P', 1, 'ZM', #04/21/2021#, 1, 5, 40, 12, 10, 1, 'not a usage', ''",
            "10, 'U', 6, 'ZF', #05/01/2021#, 1, 0, 40, 0, 0, 2, '', ''",
            "20, 'U', 1, 'ZM', #03/10/2021#, 1, 2.5, 1, 4, 3, 1, 'heel lame', 'B12'",
            "20, 'U', 3, 'ZW', #03/15/2021#, 1, 41.5, 1, 0, 0, 2, '', ''",
            "20, 'U', 7, 'ZM', #07/01/2021#, 2, 10, 1, 6, 5, 1, 'dip', ''",
            "20, 'U', 7, 'ZM', #07/01/2021#, 2, 10, 1, 6, 5, 1, 'dip again', ''"};
        // The numbers after the date are days, quantity per day, head count, value, average value
        // and operator. For the first usage that is 1 day of 5 for 40 head, entered at 12 and
        // averaged at 10, so a cost of 10.00 proves that the average was used.
        for (const char* u : usages)
            run(QStringLiteral("INSERT INTO Usage (UseLSID, UseType, UseDSID, UseDSIDType, UseDate, UseDays, UseQtyPerDay, "
                               "UseLSSize, UseValue, UseAvValue, UseNAID, UseDesc, UseBatchNo) VALUES (%1)")
                    .arg(QLatin1String(u)));
        // Naming a definition stores it. These two are the whole content of QueryDefs at the start
        // of a test, and the test of refused names counts on exactly that number.
        db->CreateQueryDef(flock, "SELECT LSIDNo FROM Livestock WHERE LSIDType = 'S1'");
        // The second column repeats the key under the name XLSIDNo, so the same query also serves
        // the cost case that reads the full selection's column.
        db->CreateQueryDef(sheep, "SELECT LSIDNo, LSIDNo AS XLSIDNo FROM Livestock WHERE LSIDType = 'S2'");
    }
    // The library's pointer goes first, so that it no longer shares the state when the base class
    // takes the data set down.
    void TearDown() override
    {
        ulvanimals::g.reset();
        ulvtest::ScratchDataSet::TearDown();
    }
    // Gives 0 when nothing is raised, so a call that wrongly succeeds fails the comparison with 5.
    // Exceptions other than vb::Error pass through and fail the test by themselves.
    static long ErrorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const vb::Error& e) {
            return e.Number();
        }
        return 0;
    }
    static QStringList Columns(const jet::RecordsetPtr& rs)
    {
        QStringList names;
        for (long f = 0; f < rs->Fields().Count(); ++f) names << rs->Fields(f).Name();
        return names;
    }
    // The named columns of every row, "|" between values, "\n" after rows.
    static std::string Lines(const jet::RecordsetPtr& rs, const QStringList& cols)
    {
        // Reads from the current row to the end and then closes the recordset, so a recordset can
        // be printed once, and Columns has to be asked before it.
        QString out;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList values;
            for (const QString& c : cols) values << vb::NzStr(rs->Fields(c).Value());
            out += values.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
        rs->Close();
        return out.toStdString();
    }
    // The empty name makes a temporary definition that is not stored, so opening a statement
    // leaves the count of QueryDefs as it was.
    jet::RecordsetPtr Open(const QString& sql) { return db->CreateQueryDef(QString(), sql)->OpenRecordset(jet::dbOpenSnapshot); }
    // Every filter defaults to "not given", so a test states just the one it is about. The
    // recorded sheep are left out and the SQL text is dropped; tests that need either call the
    // report directly.
    jet::RecordsetPtr Events(const vb::Variant& from = {}, const vb::Variant& to = {}, const QString& type = {},
                             std::int32_t group = 0, std::int32_t item = 0, const QString& batch = {},
                             const QString& comment = {}, std::int32_t op = 0, const QString& search = {})
    {
        QString sql;
        return reports.SDHealthEventsData(flock, from, to, type, group, item, batch, comment, op, false, {}, {}, {}, {}, {},
                                          sql, false, search);
    }
    // The individual part, as SIReportQueryString gives it for a code.
    QString Individual(const QString& code, bool blnIndividualOnly = false, const QString& search = {},
                       const QString& report = {}, const QString& sexCode = {})
    {
        // The arguments are positional and many share a type, so a shifted one may still compile.
        // Only the code, the report name, the sex code, the individual flag and the search vary;
        // the rest stay fixed so that results differ for those reasons alone.
        return reports.SIReportQueryString(sheep, code, report, {}, {}, {}, 0, {}, sexCode, {}, {}, {}, {}, 0, 0, {}, {}, 0, 0,
                                           {}, {}, 0, {}, true, blnIndividualOnly, true, QStringLiteral("ANY"), false, {},
                                           false, 0, 0, search);
    }
    // Literal copies of the names SetUp stores, needed before g_strPCID is set and therefore not
    // built from it.
    const QString flock = QStringLiteral("TEMP_FLOCKPC9");
    const QString sheep = QStringLiteral("TEMP_SHEEPPC9");
    CAniReports reports;
};

// Runs the flock part alone, without filters. Six of the seven flock usages come back, in date
// order, because UseID 6 has UseType P.
TEST_F(SheepHealth, FlockEventsAreClassedDescribedAndValued)
{
    // UseDateSort is the day number padded to twelve digits, so sorting it as text gives date
    // order: 10 March 2021 is day 44265. SpecialString keeps a blank on either side of the
    // comment, so an empty comment leaves two blanks.
    jet::RecordsetPtr rs = Events();
    EXPECT_EQ(Columns(rs), QStringList({"LSIDNo", "LSIDType", "UseDate", "UseDateSort", "SexDesc", "BrdDesc", "EventType",
                                        "DSDesc", "TotalCostUnformatted", "TotalCost", "NABusName", "UseDesc", "UseBatchNo",
                                        "UseID", "SexCode", "SpecialString"}));
    // A stocked item shows the quantity and is valued at its average value;
    // "ZR" is a sale even on the lambing item; an item without its row is
    // "Other" at its entered value; the non-usage row is left out.
    EXPECT_EQ(Lines(rs, {"UseDate", "UseDateSort", "EventType", "DSDesc", "TotalCost", "NABusName", "SexCode", "SpecialString"}),
              "10/03/21|000000044265|Health|Penicillin (40 / 5.0 ml)|10.00|Vet Smith|| Lame heel \n"
              "01/04/21|000000044287|Lambed|3 Lambed|0.00|Shepherd|| Good year \n"
              "05/04/21|000000044291|Feed|Ewe nuts (40)|30.00|Shepherd|| heel \n"
              "06/04/21|000000044292|Other| (40)|7.00|Shepherd|| Unlisted \n"
              "20/04/21|000000044306|Sale|12 Lambed|0.00|Shepherd|| O'Neill \n"
              "01/05/21|000000044317|Fertility|Tupping (40)|0.00|Shepherd||  \n");
    // The handheld fields come before the special text.
    QString sql;
    // Item 1 narrows the result to the Penicillin usage, and the closing true asks for the
    // handheld fields.
    rs = reports.SDHealthEventsData(flock, {}, {}, {}, 0, 1, {}, {}, 0, false, {}, {}, {}, {}, {}, sql, true);
    // The first 14 columns are those checked above, so the comparison starts at SexCode, index 14.
    EXPECT_EQ(Columns(rs).mid(14), QStringList({"SexCode", "UseDSID", "UoM", "Qty", "UseLSSize", "UseDSLoc", "SpecialString"}));
    EXPECT_EQ(Lines(rs, {"UseDSID", "UoM", "Qty", "UseLSSize"}), "1|ml|5|40\n");
    EXPECT_TRUE(sql.contains(QLatin1String("ORDER BY Usage.UseDate, Sex.SexDesc, Breed.BrdDesc")));
}

// Each case sets one kind of filter and names the UseIDs that must remain, so a filter that is
// ignored shows up as extra numbers and one that is too strict as missing ones.
TEST_F(SheepHealth, FlockEventFiltersKeepTheirUsages)
{
    const vb::Variant none;
    // These are the very dates of usages 1 and 3, so a bound that left out its own day would lose
    // one of them.
    const vb::Variant mar10(vb::DateSerial(2021, 3, 10)), apr5(vb::DateSerial(2021, 4, 5));
    // The query sits in a function so that it is opened inside the loop, one case at a time, and a
    // wrong result is reported under the case's own text.
    struct Case {
        const char* what;
        std::function<jet::RecordsetPtr()> open;
        const char* ids;
    };
    // Patterns use Jet's star: B1* takes B12 and B13, and without a star LIKE compares the whole
    // text, so "heel" finds usage 3 but not "Lame heel". The word search needs no stars and wants
    // all its words. A blank search sets no limit and gives the same six usages as no filter.
    const Case cases[] = {
        {"both bounds inclusive", [&] { return Events(mar10, apr5); }, "1,2,3"},
        {"stock type", [&] { return Events(none, none, "ZM"); }, "1"},
        {"group", [&] { return Events(none, none, {}, 3); }, "1"},
        {"item", [&] { return Events(none, none, {}, 0, 4); }, "3"},
        {"batch pattern", [&] { return Events(none, none, {}, 0, 0, "B1*"); }, "1,3"},
        {"comment word in any case", [&] { return Events(none, none, {}, 0, 0, {}, "*heel*"); }, "1,3"},
        {"comment without wildcards is the whole comment", [&] { return Events(none, none, {}, 0, 0, {}, "heel"); }, "3"},
        {"a quote in the comment stays in its literal", [&] { return Events(none, none, {}, 0, 0, {}, "o'neill"); }, "5"},
        {"operator", [&] { return Events(none, none, {}, 0, 0, {}, {}, 1); }, "1"},
        {"every search word in the comment", [&] { return Events(none, none, {}, 0, 0, {}, {}, 0, "lame,heel"); }, "1"},
        {"one search word", [&] { return Events(none, none, {}, 0, 0, {}, {}, 0, "heel"); }, "1,3"},
        {"blank search", [&] { return Events(none, none, {}, 0, 0, {}, {}, 0, "   "); }, "1,2,3,4,5,7"},
    };
    for (const Case& c : cases) {
        QString ids = QString::fromStdString(Lines(c.open(), {"UseID"}));
        // Drops the newline after the last row before the others turn into commas: "1\n3\n"
        // becomes "1,3". An empty result stays empty.
        ids.chop(1);
        EXPECT_EQ(ids.replace(QLatin1Char('\n'), QLatin1Char(',')).toStdString(), c.ids) << c.what;
    }
}

// Covers an item with a withdrawal period and one without, side by side.
TEST_F(SheepHealth, AssuranceGivesTheEndOfTheMeatWithdrawal)
{
    // Dip has 0 withdrawal days, so its end date must be blank and its sort text all zeros. Three
    // days at 2 a day give the quantity 6.000.
    run("INSERT INTO Usage (UseLSID, UseType, UseDSID, UseDSIDType, UseDate, UseDays, UseQtyPerDay, UseLSSize, UseIDMark) "
        "VALUES (10, 'U', 7, 'ZM', #05/01/2021#, 3, 2, 38, 'Red')");
    // Of the flock's usages just the two of type ZM appear; lambing, feed, sale and fertility have
    // no place in this list.
    jet::RecordsetPtr rs = reports.SDHealthAssuranceData(flock);
    EXPECT_EQ(Columns(rs), QStringList({"LSIDNo", "LSIDType", "DSDesc", "UseIDMark", "UseLSSize", "UseDate", "UseDateSort",
                                        "QuarEndDate", "QuarEndDateSort", "Quantity", "UoMCode", "NABusName", "UseDesc",
                                        "UseBatchNo", "UseID", "SexCode"}));
    // One day with 28 withdrawal days on 10/03/21: 27 days later.
    EXPECT_EQ(Lines(rs, {"DSDesc", "UseIDMark", "UseLSSize", "UseDate", "QuarEndDate", "QuarEndDateSort", "Quantity", "UoMCode"}),
              "Penicillin||40|10/03/21|06/04/21|000000044292|5.000|ml\n"
              "Dip|Red|38|01/05/21||000000000000|6.000|ml\n");
}

// The ewe's sex is worked out for each event: the movement of 1 June 2021 keeps the former sex L
// in MoveDocNo, so usage 8 of 10 March is a ewe lamb's, and usages 10 and 11 of 1 July are a
// ewe's.
TEST_F(SheepHealth, RecordedSheepEventsCarryTheirSexAtTheEventDate)
{
    // The same 16 columns as the flock events, in the same order; a UNION ALL of the two parts
    // depends on equal width.
    jet::RecordsetPtr rs = Open(Individual(QStringLiteral("SMED")));
    EXPECT_EQ(Columns(rs), QStringList({"LSIDNo", "LSIDType", "UseDate", "UseDateSort", "SexDesc", "BrdDesc", "EventType",
                                        "DSDesc", "TotalCostUnformatted", "TotalCost", "NABusName", "UseDesc", "UseBatchNo",
                                        "UseID", "SexCode", "SpecialString"}));
    // The weighing is left out; the treatment before the sex change is a ewe lamb's.
    EXPECT_EQ(Lines(rs, {"UseID", "SexDesc", "EventType", "DSDesc", "TotalCost", "SexCode"}),
              "8|Ewe Lamb|Health|Penicillin (2.5 ml)|3.00|LFN\n"
              "10|Ewe|Health|Dip|6.00|EFB\n"
              "11|Ewe|Health|Dip|6.00|EFB\n");
    // The individual-only form has its own, wider layout with ear tag, group and birth date.
    rs = Open(Individual(QStringLiteral("SMED"), true));
    const QStringList cols = Columns(rs);
    // An assertion that ends the test, because with another width the positions compared next
    // would mean nothing.
    ASSERT_EQ(cols.size(), 23);
    EXPECT_EQ(cols.mid(2, 13), QStringList({"LSEarTag", "LSMgtCode", "SLGDesc", "LSDOB", "LSDOBSort", "SexDesc", "BrdDesc",
                                            "EventType", "DSDesc", "UseDate", "UseDateSort", "Qty", "QtySort"}));
    // Qty is days times quantity per day with its unit: 2 * 10 gives 20.000 ml. QtySort is rounded
    // to a whole number and padded to ten digits, so 2.5 sorts as 0000000003.
    EXPECT_EQ(Lines(rs, {"LSEarTag", "SLGDesc", "LSDOB", "UseDate", "Qty", "QtySort"}),
              "UK0001|Hill|01/03/20|10/03/21|2.500 ml|0000000003\n"
              "UK0001|Hill|01/03/20|01/07/21|20.000 ml|0000000020\n"
              "UK0001|Hill|01/03/20|01/07/21|20.000 ml|0000000020\n");
    // The special search reaches the comment of the recorded sheep too.
    EXPECT_EQ(Lines(Open(Individual(QStringLiteral("SMED"), false, QStringLiteral("lame,heel"))), {"UseID"}), "8\n");
}

// The recorded part is stored as a query under the report name and joined to the flock part by
// UNION ALL. The calls below reuse that name with other filters, so each must replace what the one
// before it stored.
TEST_F(SheepHealth, FlockDataAddTheRecordedSheepWhenAsked)
{
    const QString report = QStringLiteral("TEMP_SIREPORTPC9");
    QString sql;
    jet::RecordsetPtr rs = reports.SDHealthEventsData(flock, vb::Variant(vb::DateSerial(2021, 3, 1)),
                                                      vb::Variant(vb::DateSerial(2021, 3, 31)), "ZM", 0, 0, {}, {}, 0, true,
                                                      sheep, report, {}, {}, {}, sql);
    EXPECT_TRUE(sql.startsWith(QLatin1String("(SELECT ")));
    EXPECT_TRUE(sql.contains(QLatin1String(") UNION ALL (SELECT * FROM TEMP_SIREPORTPC9")));
    // Both rows fall on 10 March. The flock row has no SexCode, while the ewe's row carries LFN
    // for her sex on that day.
    EXPECT_EQ(Lines(rs, {"LSIDNo", "UseDate", "SexDesc", "SexCode"}), "10|10/03/21|Ewe|\n20|10/03/21|Ewe Lamb|LFN\n");
    // A sex filter acts on the recorded sheep only; the union keeps date order.
    rs = reports.SDHealthEventsData(flock, {}, {}, "ZM", 0, 0, {}, {}, 0, true, sheep, report, "E", {}, {}, sql);
    // The flock's row stays although a sex is asked for. Of the ewe's three ZM usages the one from
    // her time as a ewe lamb drops out, which leaves the two dips.
    EXPECT_EQ(Lines(rs, {"LSIDNo", "UseDate"}), "10|10/03/21\n20|01/07/21\n20|01/07/21\n");
    // For recorded sheep UseIDMark holds the ear tag; the flock's own usage has no mark.
    // Penicillin ends on 6 April for both, and the two dips, having no withdrawal days, end on no
    // date.
    rs = reports.SDHealthAssuranceData(flock, {}, {}, {}, 0, 0, {}, {}, 0, true, sheep, report);
    EXPECT_EQ(Lines(rs, {"LSIDNo", "UseIDMark", "QuarEndDate", "SexCode"}),
              "10||06/04/21|\n20|UK0001|06/04/21|LFN\n20|UK0001||EFB\n20|UK0001||EFB\n");
    // With the handheld fields the two parts differ in width: the engine's error.
    EXPECT_THROW(reports.SDHealthEventsData(flock, {}, {}, {}, 0, 0, {}, {}, 0, true, sheep, report, {}, {}, {}, sql, true),
                 vb::Error);
    EXPECT_TRUE(sql.contains(QLatin1String("UNION ALL")));
}

// Costs come from three sources, each with its own date: usages, invoice lines and a head count
// for the sale.
TEST_F(SheepHealth, RecordedSheepCostsAreUsagesInvoiceLinesAndHeadsSold)
{
    // The statement comes without an order, so the test can append one. Usages 10 and 11 differ in
    // UseID and comment alone, neither of which is among these six columns, and so they fall
    // together into one line of 6.
    jet::RecordsetPtr rs = Open(Individual(QStringLiteral("SFIN")) + QStringLiteral(" ORDER BY CostType, LSSex, Cost"));
    EXPECT_EQ(Columns(rs), QStringList({"MoveDate", "LSSex", "CostType", "Cost", "SexCode", "LSIDNo"}));
    // Usages at average value for stocked items; the two identical dips are
    // one row; the purchase has no movement and the current sex; the sale
    // also gives a head sold of no value.  The cattle sex of the same code
    // gives no second line.
    EXPECT_EQ(Lines(rs, {"LSSex", "CostType", "Cost", "SexCode", "LSIDNo"}),
              "E|LS|0|EFB|20\n"
              "E|P|60|EFB|20\n"
              "E|S|85|EFB|20\n"
              "E|ZM|6|EFB|20\n"
              "L|ZM|3|LFN|20\n"
              "L|ZW|0|LFN|20\n");
    // The period applies to each part's own date.
    const QString spring = reports.SIReportQueryString(sheep, QStringLiteral("SFIN"), {}, vb::Variant(vb::DateSerial(2021, 3, 1)),
                                                       vb::Variant(vb::DateSerial(2021, 6, 30)));
    // From March to June just the Penicillin and the weighing remain: the purchase is of 15
    // January, the dips are of 1 July and the sale is of 1 September.
    EXPECT_EQ(Lines(Open(spring + QStringLiteral(" ORDER BY CostType")), {"CostType"}), "ZM\nZW\n");
    // On the full selection's XLSIDNo column.
    EXPECT_EQ(Lines(Open(reports.SIReportQueryString(sheep, QStringLiteral("SFIN"), {}, {}, {}, {}, 0, {}, {}, {}, {}, {}, {}, 0,
                                                     0, {}, {}, 0, 0, {}, {}, 0, {}, false, false, true,
                                                     QStringLiteral("ANY"), false, {}, true)
                         + QStringLiteral(" ORDER BY CostType")),
                    {"CostType"}),
              "LS\nP\nS\nZM\nZM\nZW\n");
}

// A name that fails the check must stop the call before it changes the caller's text or stores a
// query.
TEST_F(SheepHealth, CallersNamesAreRefusedBeforeAnySql)
{
    // A marker for the output parameter: it is still there afterwards only if no call wrote its
    // SQL.
    QString sql = QStringLiteral("untouched");
    // The names break different rules: no TEMP_ at the start (Livestock, Usage, Sheep), another
    // computer's ending (PC8), and characters other than letters, digits and "_" (the semicolons,
    // and the blank in "TEMP_R PC9") even though the ending is right.
    const std::function<void()> calls[] = {
        [&] { reports.SDHealthEventsData("Livestock", {}, {}, {}, 0, 0, {}, {}, 0, false, {}, {}, {}, {}, {}, sql); },
        [&] { reports.SDHealthEventsData(flock, {}, {}, {}, 0, 0, {}, {}, 0, true, "TEMP_XPC8", {}, {}, {}, {}, sql); },
        [&] { reports.SDHealthAssuranceData("TEMP_X; DROP TABLE Usage; --PC9"); },
        [&] { reports.SDHealthAssuranceData(flock, {}, {}, {}, 0, 0, {}, {}, 0, true, sheep, "Usage"); },
        [&] { Individual(QStringLiteral("SFIN"), false, {}, QStringLiteral("TEMP_R PC9")); },
        [&] { reports.SIReportQueryString("Sheep", QStringLiteral("SMED")); },
    };
    // 5 is the number SheepCheckedQueryName raises; an error from the engine itself would carry
    // another number and fail here.
    for (const auto& call : calls) EXPECT_EQ(ErrorOf(call), 5);
    EXPECT_EQ(sql, QLatin1String("untouched"));
    // The two are the flock and sheep queries from SetUp.
    EXPECT_EQ(db->QueryDefs().Count(), 2) << "nothing stored for a refused call";
    // A quote in a batch pattern stays inside its literal.
    EXPECT_EQ(Lines(Events({}, {}, {}, 0, 0, "x' OR 'a'='a"), {"UseID"}), "");
}

} // namespace CAniReports_SheepHealth_tests
