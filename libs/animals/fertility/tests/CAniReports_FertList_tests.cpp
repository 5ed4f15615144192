// The fertility list table: its statements, the rows of the list codes on a
// small herd, the vets' action list's passes and the total lines.
#include "libs/animals/reports/CAniReports.h"

#include "libs/animals/fertility/CAniReports_FertListRun.h"
#include "libs/animals/fertility/tests/FertilityHerd.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/animals/selection/tests/BaseQuerySources.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/TableDefObjects.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace CAniReports_FertList_tests {

namespace {

using namespace fertility_test;

QString dmy(vb::Date d) { return vb::Format(vb::Variant(d), QStringLiteral("dd/mm/yy")); }

class FertList : public FertilityHerd {
protected:
    void SetUp() override
    {
        FertilityHerd::SetUp();
        g->g_strPCID = QStringLiteral("PC01");
        today = g->g_dtmToday;
        // Due dates stand at once after a service.
        g->g_dicPredictDue->Add(vb::Variant(QStringLiteral("B")), vb::Variant(0));
    }

    std::shared_ptr<clsAniSelectSQL> females()
    {
        selectiontest::AddBaseQuerySources(*db);
        auto s = std::make_shared<clsAniSelectSQL>();
        s->SubQueryName = QStringLiteral("TEMP_SEL_SUBPC01");
        s->Selection->LSIDType = QStringLiteral("B1");
        return s;
    }

    // The rows of the list by animal number: column name to text.
    using Row = std::map<QString, QString>;
    std::map<int, Row> list(const QString& code, vb::Date from = {}, vb::Date to = {})
    {
        auto s = females();
        rs = reports.GetFertilityReportData(code, from, to, s, line1, line2);
        return rows(*rs);
    }
    static std::map<int, Row> rows(jet::Recordset& r)
    {
        std::map<int, Row> out;
        if (r.EOF_()) return out;
        for (r.MoveFirst(); !r.EOF_(); r.MoveNext()) {
            Row row;
            for (long i = 0; i < r.Fields().Count(); ++i)
                row[r.Fields(i).Name()] = vb::NzStr(r.Fields(i).Value());
            out[row[QStringLiteral("T00")].toInt()] = row;
        }
        return out;
    }

    CAniReports reports;
    jet::RecordsetPtr rs;
    QString line1, line2;
    vb::Date today;
};

// ---- The table's statements

TEST(FertListStatements, CreateTableTextIsTheStatementAsIssued)
{
    EXPECT_EQ(ulvanimals::fertlist::CreateTableSql(QStringLiteral("TEMP_FERTILITYPC01")),
              "CREATE TABLE TEMP_FERTILITYPC01 (T00 STRING (20), T01 STRING (20), T02 STRING (20), T03 STRING (20), "
              "T04 STRING (20), T05 STRING (40), T06 STRING (20), T07 STRING (20), T08 STRING (20), VACode STRING(10), "
              "T09 STRING (20), T10 STRING (20), T11 STRING (20), T12 STRING (20), T13 STRING (20), T14 MEMO       , "
              "TLSD STRING(20), TNS STRING (20), T15 STRING (20), T16 STRING (20), T17 STRING (20), T18 STRING (20), "
              "T19 STRING (20), T20 STRING (20), T21 STRING (20), T0X STRING (20), VetActionFlag STRING(10), "
              "PeriodEligible LONG, PeriodServed LONG, Serve1 LONG, NonReturn1 LONG, Serve2 LONG, NonReturn2 LONG, "
              "Serve3 LONG, NonReturn3 LONG, Serve4 LONG, NonReturn4 LONG, Serve5 LONG, NonReturn5 LONG, "
              "InCalf100D LONG, InCalf100DFlag LONG, ExcludeByCalvingDate LONG, DaysFirstServe LONG, "
              "ValidFirstServe LONG, NoServes LONG, ServesToPD LONG, PDDate LONG, LastSireDSID LONG, LactNo LONG )");
}

TEST(FertListStatements, InsertTextQuotesTextsAndListsFiguresInTableOrder)
{
    using namespace ulvanimals::fertlist;
    ulvanimals::fertlist::Run run;
    run.table = QStringLiteral("TEMP_FERTILITYPC01");
    run.today = vb::Date(45000);
    run.pass.code = QStringLiteral("NB");
    run.pass.letter = QStringLiteral("B");
    Animal a;
    a.id = 7;
    a.earTag = QStringLiteral("UK12");
    a.mgtCode = QStringLiteral("7");
    a.name = QStringLiteral("O'Hara");
    a.sexDesc = QStringLiteral("Heifer");
    a.calving = a.marker = vb::Date(44990);
    a.figures[Serve1] = 1;
    a.figures[NoServes] = 3;
    a.lastSire = 12;
    const std::string sql = run.InsertSql(a).toStdString();
    EXPECT_EQ(sql, "INSERT INTO TEMP_FERTILITYPC01 VALUES ( '7', 'UK12', 'A         UK12 ','7', '', 'O''Hara', "
                   "'Heifer', '44990', '', 'NB', '', '', '', '0', '', '', '', '', '', '', '', '', '', '', '', '  10', "
                   "'B', 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 12, 0) ");
}

TEST(FertListStatements, EarTagSortKeyTakesThePartsOfThePaddedTag)
{
    using ulvanimals::fertlist::EarTagSortKey;
    // Padded: "UK123456700123" and "           AB1".
    EXPECT_EQ(EarTagSortKey(QStringLiteral("UK123456700123")).toStdString(), "AUK123456" "00123" "7");
    EXPECT_EQ(EarTagSortKey(QStringLiteral("AB1")).toStdString(), "A        " "  AB1" " ");
}

TEST(FertListStatements, CountNounFollowsTheSexesListed)
{
    using namespace ulvanimals::fertlist;
    struct Case {
        Counts counts;   // all, cows, maiden females, others
        bool cattle, allowAnimal;
        const char* text;
    } cases[] = {
        {{3, 2, 0, 1}, true, true, "3 Animals"},
        {{3, 2, 0, 1}, true, false, "3 Cows"},       // pass lines never say Animals
        {{3, 2, 1, 0}, true, true, "3 Females"},
        {{0, 0, 0, 0}, true, true, "0 Females"},
        {{2, 2, 0, 0}, false, true, "2 Ewes"},
        {{1, 0, 1, 0}, true, true, "1 Heifer"},
        {{2, 0, 2, 0}, false, true, "2 Gimmers"},
    };
    for (const Case& c : cases) {
        ulvanimals::fertlist::Run run;
        run.cattle = c.cattle;
        EXPECT_EQ(run.CountText(c.counts, c.allowAnimal).toStdString(), c.text);
    }
}

// ---- Breeding seasons, submission periods and slot dates

class FertSeasons : public FertilityHerd {};

TEST_F(FertSeasons, SeasonNumbersCountTheLaterCalvings)
{
    animal(1, "C", day(2006, 1, 1));
    use(1, kHeat, day(2008, 5, 5));
    use(1, kCalving, day(2009, 3, 1));
    use(1, kHeat, day(2009, 5, 5));
    use(1, kCalving, day(2010, 3, 10));
    use(1, kService, day(2010, 6, 1));
    use(1, kVetAction, day(2010, 6, 2));
    animal(2, "C", day(2006, 1, 1));
    use(2, kCalving, day(2011, 1, 1));
    use(2, kCalving, day(2011, 1, 1));
    CAniReports reports;
    auto seasons = [&](bool vets) {
        std::map<std::pair<int, double>, std::pair<int, int>> out;
        auto rs = db->OpenRecordset(reports.FertilitySeasonsTempQuery(QStringLiteral("31/12/2009"), vets),
                                    jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            out[{vb::CLng(rs->Fields("UseLSID").Value()), vb::CDate(rs->Fields("UseDate").Value()).serial}] = {
                vb::CLng(rs->Fields("SeasonNo").Value()), vb::CLng(rs->Fields("DateSeasonNo").Value())};
        return out;
    };
    const auto all = seasons(true);
    EXPECT_EQ(all.at({1, day(2008, 5, 5).serial}), std::make_pair(-2, -1));
    EXPECT_EQ(all.at({1, day(2009, 3, 1).serial}).first, -1);
    EXPECT_EQ(all.at({1, day(2009, 5, 5).serial}), std::make_pair(-1, 0));
    EXPECT_EQ(all.at({1, day(2010, 3, 10).serial}).first, 0);
    EXPECT_EQ(all.at({1, day(2010, 6, 1).serial}).first, 0);
    EXPECT_EQ(all.at({2, day(2011, 1, 1).serial}).first, 0);   // two calvings on one day: both season 0
    EXPECT_TRUE(all.count({1, day(2010, 6, 2).serial}));
    EXPECT_FALSE(seasons(false).count({1, day(2010, 6, 2).serial}));   // vet actions only when asked for
    // A text that is not a date leaves the second column out.
    auto plain = db->OpenRecordset(reports.FertilitySeasonsTempQuery(QStringLiteral("soon")), jet::dbOpenSnapshot);
    EXPECT_FALSE(plain->Fields().Contains(QStringLiteral("DateSeasonNo")));
}

TEST(FertSeasonPeriods, SubmissionPeriodsFromTheBreedingStart)
{
    CAniReports reports;
    std::vector<vb::Date> p;
    reports.SetSubmissionPeriods(p, 42, vb::DateSerial(2010, 4, 1));
    ASSERT_EQ(p.size(), 17u);
    EXPECT_EQ(p[1], vb::DateSerial(2010, 2, 18));
    EXPECT_EQ(p[2], vb::DateSerial(2010, 4, 21));
    EXPECT_EQ(p[3], vb::DateSerial(2010, 3, 11));
    EXPECT_EQ(p[4], vb::DateSerial(2010, 5, 12));
    EXPECT_EQ(p[15], vb::DateSerial(2010, 7, 15));
    EXPECT_EQ(p[16], vb::DateSerial(2010, 9, 15));
}

TEST(FertSeasonSlots, SlotDateFollowsTheEventsOfEachListKind)
{
    using ulvanimals::fertlist::SlotDate;
    const vb::Date zero, d10(10), d40(40), d50(50);
    // The due-for-PD list: a service sets the date, a later PD clears it, a further service sets it again.
    vb::Date slot = SlotDate("S", 4, d10, zero);
    EXPECT_EQ(slot, d10);
    slot = SlotDate("P", 4, d40, slot);
    EXPECT_EQ(slot, zero);
    EXPECT_EQ(SlotDate("S", 4, d50, slot), d50);
    EXPECT_EQ(SlotDate("R", 4, d50, zero), d50);
    // The bulling list: a heat and then a service give the service's date.
    EXPECT_EQ(SlotDate("S", 3, d40, SlotDate("H", 3, d10, zero)), d40);
    // Calvings drive kinds 1, 2 and 9; the due date ("T") kinds 5 and 6; kinds past the letters none.
    EXPECT_EQ(SlotDate("B", 9, d10, zero), d10);
    EXPECT_EQ(SlotDate("T", 6, d10, zero), d10);
    EXPECT_EQ(SlotDate("B", 7, d10, d40), d40);
    EXPECT_EQ(SlotDate("B", 14, d10, d40), d40);
    EXPECT_EQ(SlotDate("P", 3, d50, d40), d40);
    try {
        SlotDate("B", 0, d10, zero);
        FAIL() << "a list kind of 0 is refused";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 5);
    }
}

// ---- The list codes on a small herd

TEST_F(FertList, NotServedListsCalvedCowsWithoutService)
{
    animal(1, "C", day(2019, 1, 1));
    move(1, 'B', day(2019, 1, 1), true);
    use(1, kCalving, today - 30.0);
    animal(2, "C", day(2019, 1, 1));
    move(2, 'B', day(2019, 1, 1), true);
    use(2, kCalving, today - 80.0);
    use(2, kService, today - 10.0);
    const auto r = list(QStringLiteral("FTNS"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.at(1).at("T06"), dmy(today - 30.0));
    EXPECT_EQ(r.at(1).at("T08"), "30");
    EXPECT_EQ(line1.split('\t').at(3), "1 Cow");
}

// The management code sort key of each listed cow is the saved query
// MgtCodeSort's, worked out for the selected cows alone, and also where a
// cow has two milk-recording line rows (the saved query joined as it is).
TEST_F(FertList, ListedCowsTakeTheirManagementCodeSortKeys)
{
    for (int id : {1, 2, 3}) {
        animal(id, "C", day(2019, 1, 1));
        move(id, 'B', day(2019, 1, 1), true);
        use(id, kCalving, today - 20.0 - id);
    }
    auto r = list(QStringLiteral("FTNS"));
    ASSERT_EQ(r.size(), 3u);
    for (int id : {1, 2, 3}) EXPECT_EQ(r.at(id).at("T04"), QStringLiteral("00000") + QString::number(id)) << id;
    db->QueryDefs().Delete(QStringLiteral("MgtCodeSort"));
    db->CreateQueryDef(QStringLiteral("MgtCodeSort"),
                       QStringLiteral("SELECT Livestock.LSIDNo, Right('000000' & LSMgtCode, 6) AS MgtCodeSort FROM "
                                      "Livestock LEFT JOIN MROLineNos ON MROLineNos.MROLSID = Livestock.LSIDNo"));
    run(QStringLiteral("INSERT INTO MROLineNos (MROLSID, MROLNo) VALUES (2, 7)"));
    run(QStringLiteral("INSERT INTO MROLineNos (MROLSID, MROLNo) VALUES (2, 8)"));
    r = list(QStringLiteral("FTNS"));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r.at(2).at("T04"), QStringLiteral("000002"));
    EXPECT_EQ(r.at(3).at("T04"), QStringLiteral("000003"));
    EXPECT_FALSE(db->TableExists(QStringLiteral("TEMP_ANI_CODE_SORTPC01")));
}

TEST_F(FertList, EmptySelectionGivesAnEmptyTableAndZeroTotals)
{
    animal(1, "C", day(2019, 1, 1));   // no events at all
    move(1, 'B', day(2019, 1, 1), true);
    EXPECT_TRUE(list(QStringLiteral("FTNS")).empty());
    EXPECT_EQ(rs->RecordCount(), 0);
    const QStringList one = line1.split('\t'), two = line2.split('\t');
    EXPECT_EQ(one.at(3), "0 Females");
    EXPECT_EQ(one.at(11), "0");
    EXPECT_EQ(one.at(15), "0 Repeat Services");
    EXPECT_EQ(two.at(8), "");   // no days from calving to average
    EXPECT_EQ(two.at(11), "0");
    EXPECT_EQ(two.at(21), "0");
}

TEST_F(FertList, SubmissionWindowsOfTheCalvingsAndTheFirstServices)
{
    // Breeding start 200 days ago: calving cut-off 262 days ago, window 1 up
    // to 242 days ago, window 2 up to 221 days ago.
    const vb::Date start = today - 200.0;
    const struct {
        int id;
        double calved, firstServed;   // days before the breeding start; service days after calving
        const char* eligible;
        const char* served;
        const char* exclude;
    } cows[] = {
        {1, 50, 45, "1", "1", "1"},    // window 1, served within the first period
        {2, 30, 70, "2", "0", "1"},    // window 2, served late
        {3, 100, 50, "0", "0", "0"},   // before the cut-off
    };
    for (const auto& c : cows) {
        animal(c.id, "C", day(2018, 1, 1));
        move(c.id, 'B', day(2018, 1, 1), true);
        use(c.id, kCalving, start - c.calved);
        use(c.id, kService, start - c.calved + c.firstServed);
    }
    auto s = females();
    rs = reports.GetFertilityReportData(QStringLiteral("FTHL"), {}, {}, s, line1, line2, QStringLiteral("B"), {}, 60, 42,
                                        21, start);
    const auto r = rows(*rs);
    for (const auto& c : cows) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(r.at(c.id).at("PeriodEligible"), c.eligible);
        EXPECT_EQ(r.at(c.id).at("PeriodServed"), c.served);
        EXPECT_EQ(r.at(c.id).at("ExcludeByCalvingDate"), c.exclude);
        // An excluded calving keeps its days to first service out of the figures.
        EXPECT_EQ(r.at(c.id).at("ValidFirstServe"), QString::fromLatin1(c.exclude) == "1" ? "0" : "1");
    }
}

TEST_F(FertList, ForSheepAReturnEventIsAServiceAndTheWordsAreEwes)
{
    g->g_dicPredictDue->Add(vb::Variant(QStringLiteral("S")), vb::Variant(0));
    item(11, "ZZ", "Raddle mark", "R");
    run("UPDATE StockTypes SET STBNoFlag = True WHERE STType = 'S1'");   // ewes recorded one by one
    animal(1, "E", day(2020, 1, 1), "S1");
    move(1, 'B', day(2020, 1, 1), true, "S1");
    use(1, kCalving, today - 200.0, "", "S1");
    use(1, 11, today - 20.0, "", "S1");
    auto sheepList = [&](const char* type) {
        auto s = females();
        s->Selection->LSIDType = QStringLiteral("S1");
        rs = reports.GetFertilityReportData(QStringLiteral("SFFL"), {}, {}, s, line1, line2, QString::fromLatin1(type));
        return rows(*rs);
    };
    auto r = sheepList("S");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.at(1).at("TNS"), "1");
    EXPECT_EQ(r.at(1).at("T13"), "180 Raddl");
    EXPECT_EQ(line1.split('\t').at(3), "1 Ewe");
    EXPECT_EQ(line2.split('\t').at(22), "Av. Lambing Int.");
    // Read with cattle rules the same event is no service.
    r = sheepList("B");
    EXPECT_EQ(r.at(1).at("TNS"), "");
}

// A small herd for the row values: a cow through calving, heat, two services
// and a positive PD; a maiden heifer served lately; a cow found barren; a
// cow served twice long ago.
class FertListHerd : public FertList {
protected:
    void SetUp() override
    {
        FertList::SetUp();
        animal(1, "C", day(2019, 1, 1));
        move(1, 'B', day(2019, 1, 1), true);
        use(1, kCalving, today - 100.0);
        use(1, kHeat, today - 70.0);
        use(1, kService, today - 60.0);
        use(1, kService, today - 39.0);
        pd(1, today - 5.0, "+");
        animal(2, "H", day(2021, 3, 1));
        move(2, 'B', day(2021, 3, 1), true);
        use(2, kService, today - 20.0);
        animal(3, "C", day(2018, 1, 1));
        move(3, 'B', day(2018, 1, 1), true);
        use(3, kCalving, today - 200.0);
        use(3, kService, today - 150.0);
        pd(3, today - 100.0, "-", "Cow is Barren");
        animal(4, "C", day(2018, 1, 1));
        move(4, 'B', day(2018, 1, 1), true);
        use(4, kCalving, today - 210.0);
        use(4, kService, today - 200.0);
        use(4, kService, today - 179.0);
        // A cow found not in calf.
        animal(8, "C", day(2018, 1, 1));
        move(8, 'B', day(2018, 1, 1), true);
        use(8, kCalving, today - 150.0);
        use(8, kService, today - 120.0);
        pd(8, today - 80.0, "-");
        // An older season of cow 1 plays no part.
        use(1, kCalving, today - 500.0);
        use(1, kService, today - 440.0);
    }
};

TEST_F(FertListHerd, RowTextsAndFiguresOfACowThroughHerSeason)
{
    const auto r = list(QStringLiteral("FTHL"));
    ASSERT_EQ(r.size(), 5u);
    const Row& c = r.at(1);
    const long calved = std::lround((today - 100.0).serial);
    const std::map<QString, QString> expected = {
        {"T01", "UK100001"}, {"T02", "A      UK000011"}, {"T03", "1"}, {"T06", dmy(today - 100.0)},
        {"T07", QString::number(calved)}, {"T08", "100"}, {"VACode", ""}, {"T09", " 30 H "}, {"T10", "40"},
        {"T11", dmy(today - 60.0)}, {"T12", QString::number(calved + 40)}, {"T13", "10 AI Ho"}, {"T14", "21 AI Ho"},
        {"TLSD", dmy(today - 39.0)}, {"TNS", "2"}, {"T15", ""}, {"T16", ""}, {"T17", "P+"},
        {"T18", "344"}, {"T19", dmy(today + 244.0)}, {"T20", QString::number(calved + 344)}, {"T21", "244"},
        {"T0X", "  39"}, {"PeriodEligible", "0"}, {"Serve1", "1"}, {"NonReturn1", "0"}, {"Serve2", "0"},
        {"InCalf100D", "1"}, {"InCalf100DFlag", "0"}, {"DaysFirstServe", "40"}, {"ValidFirstServe", "1"},
        {"NoServes", "2"}, {"ServesToPD", "2"}, {"PDDate", QString::number(calved + 95)}, {"LastSireDSID", "2"},
        {"LactNo", "1"},
    };
    for (const auto& [column, value] : expected) EXPECT_EQ(c.at(column), value) << column.toStdString();
}

TEST_F(FertListHerd, HeiferBarrenCowAndOldServices)
{
    const auto r = list(QStringLiteral("FTHL"));
    // The maiden heifer counts from her birth; her recent service leaves her not yet in calf.
    const Row& h = r.at(2);
    EXPECT_EQ(h.at("T06"), "Heifer");
    EXPECT_EQ(h.at("T07"), QString::number(std::lround(day(2021, 3, 1).serial)));
    EXPECT_EQ(h.at("T08"), "");
    EXPECT_EQ(h.at("LactNo"), "0");
    EXPECT_EQ(h.at("InCalf100D"), "0");
    EXPECT_EQ(h.at("InCalf100DFlag"), "4");
    // A negative PD that says barren, in any letter case.
    const Row& b = r.at(3);
    EXPECT_EQ(b.at("T17"), "P-");
    EXPECT_EQ(b.at("T19"), "*BARREN*");
    EXPECT_EQ(b.at("T20"), "-1");
    EXPECT_EQ(b.at("InCalf100DFlag"), "1");
    EXPECT_EQ(b.at("PDDate"), QString::number(std::lround((today - 100.0).serial)));
    // Two services older than the non-return cut-off, no heat after: the second held.
    const Row& o = r.at(4);
    EXPECT_EQ(o.at("Serve1"), "1");
    EXPECT_EQ(o.at("NonReturn1"), "0");
    EXPECT_EQ(o.at("Serve2"), "1");
    EXPECT_EQ(o.at("NonReturn2"), "1");
}

TEST_F(FertListHerd, TotalLinesCountTheListAndAverageOverWhatWasCounted)
{
    const auto r = list(QStringLiteral("FTHL"));
    const QStringList one = line1.split('\t');
    ASSERT_EQ(one.size(), 26);
    for (int cell = 4; cell <= 7; ++cell) EXPECT_EQ(one.at(cell - 1), "5 Females");   // cows and a heifer
    EXPECT_EQ(one.at(11), "5");
    EXPECT_EQ(one.at(12), "First Services");
    EXPECT_EQ(one.at(15), "2 Repeat Services");   // 7 services, 5 of them first
    EXPECT_EQ(one.at(18), "0");
    EXPECT_EQ(one.at(20), "1");
    long withDue = 0, intervalDays = 0, toFirst = 0, sinceCalving = 0, calved = 0;
    for (const auto& [id, row] : r) {
        if (!row.at("T19").isEmpty() && row.at("T19") != "*BARREN*") ++withDue;
        intervalDays += row.at("T18").toLong();
        toFirst += row.at("T10").toLong();
        if (!row.at("T08").isEmpty()) {
            sinceCalving += row.at("T08").toLong();
            ++calved;
        }
    }
    ASSERT_EQ(withDue, 3);
    EXPECT_EQ(one.at(22), QStringLiteral("%1 with Due Dates").arg(withDue));

    const QStringList two = line2.split('\t');
    ASSERT_EQ(two.size(), 25);
    EXPECT_EQ(two.at(8), QString::number(std::lround(double(sinceCalving) / calved)));
    EXPECT_EQ(two.at(10), "Av. DfC");
    EXPECT_EQ(two.at(11), QString::number(std::lround(double(toFirst) / 5)));
    EXPECT_EQ(two.at(12), "Av. Days");
    // The average interval divides by the intervals counted, not by the first services.
    EXPECT_EQ(two.at(21), QString::number(std::lround(double(intervalDays) / withDue)));
    EXPECT_EQ(two.at(22), "Av. Calving Int.");
}

TEST_F(FertListHerd, ListCodesTakeTheirStagesAndWindows)
{
    struct Case {
        const char* code;
        double from, to;   // days from today, 0 for none
        std::set<int> ids;
    } cases[] = {
        {"FTPD", 0, 0, {2, 4}},           // served, no PD since
        {"FTPD", -30, 0, {2}},            // served within the last 30 days
        {"FTDC", 0, 0, {1, 2, 4}},        // with a due date
        {"FTDC", 200, 250, {1}},          // due 244 days ahead (the heifer 263)
        {"FDDD", 0, 0, {}},               // no date to be dry by: nobody
        {"FNIC", 0, 0, {8}},              // calved, PD-, not barren
        {"FTNB", 0, 0, {}},               // every cow has moved past calving
    };
    for (const Case& c : cases) {
        const vb::Date from = c.from ? today + c.from : vb::Date();
        const vb::Date to = c.to ? today + c.to : vb::Date();
        std::set<int> got;
        for (const auto& [id, row] : list(QString::fromLatin1(c.code), from, to)) got.insert(id);
        EXPECT_EQ(got, c.ids) << c.code << " " << c.from << " " << c.to;
    }
}

TEST_F(FertListHerd, DryOffListsShowTheDryOffDate)
{
    // By due date: dry 60 days before a due date up to 300 days ahead.
    auto s = females();
    rs = reports.GetFertilityReportData(QStringLiteral("FDDD"), today + 300.0, {}, s, line1, line2, QStringLiteral("B"),
                                        {}, 60, 42, 21, {}, 100, 305, {}, {}, {}, {}, nullptr, nullptr, nullptr, 60);
    auto r = rows(*rs);
    ASSERT_EQ(r.size(), 2u);   // the calved cows with a due date; not the maiden heifer
    EXPECT_EQ(r.at(1).at("T19"), dmy(today + 184.0));
    EXPECT_EQ(r.at(1).at("T18"), "344");   // still the days from calving to the due date
    EXPECT_EQ(r.at(1).at("T21"), "184");
    EXPECT_TRUE(r.count(4));
    EXPECT_EQ(line1.split('\t').at(22), "2 with Dry Dates");
    // By calving date: dry 305 days after calving, for cows calved in the window.
    s = females();
    rs = reports.GetFertilityReportData(QStringLiteral("FDDC"), today - 120.0, today - 90.0, s, line1, line2);
    r = rows(*rs);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.at(1).at("T19"), dmy(today + 205.0));
    EXPECT_EQ(r.at(1).at("T18"), "344");
}

TEST_F(FertListHerd, TableIsNamedForTheComputerAndTheSelectionStaysUsable)
{
    auto s = females();
    QString table;
    rs = reports.GetFertilityReportData(QStringLiteral("FTHL"), {}, {}, s, line1, line2, QStringLiteral("B"), {}, 60,
                                        42, 21, {}, 100, 305, {}, {}, {}, {}, nullptr, nullptr, nullptr, 0, &table);
    EXPECT_EQ(table, "TEMP_FERTILITYPC01");
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->sql().isEmpty());
    // The working queries are gone; a second call with the first result still open refills the table.
    for (long i = 0; i < db->QueryDefs().Count(); ++i)
        EXPECT_FALSE(db->QueryDefs().Item(i)->Name().startsWith("TEMP_ANI_")) << db->QueryDefs().Item(i)->Name().toStdString();
    db->TableDefs().Refresh();
    for (long i = 0; i < db->TableDefs().Count(); ++i)
        EXPECT_FALSE(db->TableDefs().Item(i)->Name().startsWith("TEMP_ANI_")) << db->TableDefs().Item(i)->Name().toStdString();
    auto first = rs;
    g->g_strPCID = QStringLiteral("PC02");
    rs = reports.GetFertilityReportData(QStringLiteral("FTPD"), {}, {}, s, line1, line2, QStringLiteral("B"), {}, 60,
                                        42, 21, {}, 100, 305, {}, {}, {}, {}, nullptr, nullptr, nullptr, 0, &table);
    EXPECT_EQ(table, "TEMP_FERTILITYPC02");
    EXPECT_EQ(rows(*db->OpenRecordset("SELECT * FROM TEMP_FERTILITYPC01", jet::dbOpenSnapshot)).size(), 5u);
    EXPECT_EQ(rows(*rs).size(), 2u);
    // The same computer again, the first result still open: the table is refilled.
    g->g_strPCID = QStringLiteral("PC01");
    rs = reports.GetFertilityReportData(QStringLiteral("FTPD"), {}, {}, s, line1, line2);
    EXPECT_EQ(rows(*rs).size(), 2u);
    EXPECT_EQ(rows(*db->OpenRecordset("SELECT * FROM TEMP_FERTILITYPC01", jet::dbOpenSnapshot)).size(), 2u);
}

TEST_F(FertListHerd, AnUnknownCodeFailsAndLeavesNoWorkingObjects)
{
    try {
        list(QStringLiteral("ZZZZ"));
        FAIL() << "a code outside the lists is refused";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number, 5);
    }
    for (long i = 0; i < db->QueryDefs().Count(); ++i)
        EXPECT_FALSE(db->QueryDefs().Item(i)->Name().startsWith("TEMP_")) << db->QueryDefs().Item(i)->Name().toStdString();
    db->TableDefs().Refresh();
    for (long i = 0; i < db->TableDefs().Count(); ++i)
        EXPECT_FALSE(db->TableDefs().Item(i)->Name().startsWith("TEMP_")) << db->TableDefs().Item(i)->Name().toStdString();
}

// ---- The vets' action list

class VetsList : public FertList {
protected:
    void SetUp() override
    {
        FertList::SetUp();
        // Calved a month ago, not seen bulling, with a vet action this week.
        animal(5, "C", day(2019, 1, 1));
        move(5, 'B', day(2019, 1, 1), true);
        use(5, kCalving, today - 30.0);
        use(5, kVetAction, today - 2.0);
        // A bull with a vet action this week.
        animal(6, "B", day(2019, 1, 1));
        move(6, 'B', day(2019, 1, 1), true);
        use(6, kVetAction, today - 1.0);
        // A cow calved long ago and served: on no list here.
        animal(7, "C", day(2019, 1, 1));
        move(7, 'B', day(2019, 1, 1), true);
        use(7, kCalving, today - 300.0);
        use(7, kService, today - 250.0);
    }
    std::map<int, Row> vets(vb::Date d1, vb::Date d2, vb::Date d7, vb::Date d8)
    {
        auto s = females();
        line3 = line4 = line5 = line6 = QStringLiteral("unset");
        rs = reports.GetFertilityReportData(QStringLiteral("FTVA"), d1, d2, s, line1, line2, QStringLiteral("B"), {}, 60,
                                            42, 21, {}, 100, 305, {}, {}, {}, {}, &line3, &line4, &line5, 0, nullptr,
                                            d7, d8, &line6);
        return rows(*rs);
    }
    QString line3, line4, line5, line6;
};

TEST_F(VetsList, AnAnimalOnTwoPassesHasOneRowWithBothMarks)
{
    const auto r = vets(today - 60.0, today, today - 7.0, today);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r.at(5).at("VACode"), "NBVA");
    EXPECT_EQ(r.at(5).at("VetActionFlag"), "BA");
    EXPECT_EQ(r.at(6).at("VACode"), "VA");
    EXPECT_EQ(line3, "\t\t\t1 Cow Not Seen Bulling\t1 Cow Not Seen Bulling\t1 Cow Not Seen Bulling\t1 Cow Not Seen Bulling");
    EXPECT_EQ(line4, "");   // passes without dates are skipped
    EXPECT_EQ(line5, "");
    EXPECT_EQ(line6.split('\t').at(3), "2 Animals  with Vet Action Required");
    EXPECT_EQ(line1.split('\t').at(3), "2 Animals");   // the cow counted once
}

TEST_F(VetsList, OnlyTheVetActionWindowGiven)
{
    const auto r = vets({}, {}, today - 7.0, today - 2.0);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.at(5).at("VACode"), "VA");
    EXPECT_EQ(line3, "");
    EXPECT_EQ(line6.split('\t').at(3), "1 Cow  with Vet Action Required");
    // Only one date of the first pass: the pass is read, its line stays empty.
    const auto read = vets(today - 60.0, {}, {}, {});
    EXPECT_TRUE(read.count(5));
    EXPECT_EQ(line3, "");
    EXPECT_EQ(line6.split('\t').at(3), "0 Females with Vet Action Required");
}

} // namespace

} // namespace CAniReports_FertList_tests
