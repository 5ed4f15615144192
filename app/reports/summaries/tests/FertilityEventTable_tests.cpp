// The fertility event table on small scenario herds (three-week periods
// ending on 19/06/2013), and the rolling fertility and yield-per-cow chart
// figures worked out from such tables.
#include "app/reports/summaries/FertilityEventTable.h"
#include "app/reports/summaries/SummaryEvents.h"
#include "app/reports/summaries/HerdCharts.h"
#include "app/reports/summaries/CBenchmark.h"
#include "app/reports/summaries/HerdAnalysisData.h"
#include "app/main/UnattendedRuns.h"
#include "platform/chart/MSChart.h"

#include "app/tests/ScratchDataSet.h"
#include "app/startup/HerdFixture.h"
#include "app/tests/ScenarioHerd.h"
#include "libs/animals/selection/clsAniSelectSQL.h"
#include "libs/shared/db/SqlLiterals.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Recordset.h"
#include "platform/vb/Format.h"

#include <QFile>

#include <gtest/gtest.h>

namespace FertilityEventTable_tests {

namespace {

using namespace Xav_Functions_Vorlen;
using AdoPtr = std::shared_ptr<jet::ado::Recordset>;

// Each test runs the same chain: herd() loads a scenario and saves the animal selection, build()
// or a direct call of a builder fills the members below, and periodLines() and eventLines() turn
// the record sets into text that can be compared as a list. The order matters, since the builders
// find the animals through the query herd() saved.
class FertilityEvents : public xavtest::ScratchDataSetTest {
protected:
    // The base set-up comes first and the data set must be open before herd() can use db. Today is
    // pinned to 30/06/2013, eleven days after the last period ends, so results that depend on the
    // age of a service do not change with the real date.
    void SetUp() override
    {
        ScratchDataSetTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenBlankDataSet());
        HerdFixture::SetFixtureGlobals(vb::DateSerial(2013, 6, 30));
        xavora::g->g_strPCID = QStringLiteral("PC1");
    }
    // The assertion inside ends this helper alone, not the test, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop when the scenario cannot be loaded. Rows a test inserts or
    // updates afterwards are still seen, because the saved query reads the tables when it is
    // opened.
    void herd(const QString& scenario)
    {
        ASSERT_NO_FATAL_FAILURE(xavtest::BuildScenarioHerd(
            dir.filePath(QStringLiteral("herd.txt")),
            scenario.toUtf8(),
            xavora::g->g_dtmToday));
        // The selection takes females of type B1, so a bull in a scenario is loaded into the data
        // set but does not reach the table. Its subquery is saved under a name of its own, which
        // the selection test looks up again later.
        clsAniSelectSQL sel;
        sel.SubQueryName = QStringLiteral("TEMP_FERT_SUM_SUBQPC1");
        sel.Selection->LSIDType = QStringLiteral("B1");
        sel.Selection->RealSex = QStringLiteral("F");
        // The flags are set through their addresses so that one loop can switch on the five groups
        // of returned columns.
        for (bool* flag : {&sel.Returns->DOBDetail, &sel.Returns->EarTag, &sel.Returns->LSType, &sel.Returns->MgtCode,
                           &sel.Returns->PedDetail})
            *flag = true;
        db->CreateQueryDef(QStringLiteral("TEMP_FERT_SUM_QPC1"), sel.sql());
    }
    // Without events the tests look at the period records alone; with events set, rows is filled
    // too. The mastitis test passes "LZ" as extra. The null record set stands for the herd's
    // recording days, so tables made here have no recording rows; a test that wants them calls the
    // builder itself.
    void build(bool events = false, const QString& extra = QString())
    {
        BuildFertilityEventTable(QStringLiteral("TEMP_FERT_SUM_QPC1"), periods, animals, QStringLiteral("19/06/2013"),
                                 QString(), true, rsAnimals, rows, events, xavora::g->g_dtmToday, nullptr, vb::Date(),
                                 extra, false);
    }
    // The period records as "period first-service PD+", oldest period first.
    QStringList periodLines(const AdoPtr& rs)
    {
        // The period number is kept beside its text so that the sort is by number: as text, period
        // 10 would fall between 1 and 2.
        std::vector<std::pair<long, QString>> out;
        // ADO raises an error on MoveFirst in an empty set, so the count is looked at first and no
        // records give an empty list.
        if (rs->RecordCount() > 0)
            for (rs->MoveFirst(); !rs->EOF_(); rs->MoveNext())
                out.emplace_back(vb::NzLng(rs->Fields(QStringLiteral("ServePeriod")).Value()),
                                 QStringLiteral("%1 %2 %3")
                                     .arg(vb::NzLng(rs->Fields(QStringLiteral("ServePeriod")).Value()))
                                     .arg(vb::NzStr(rs->Fields(QStringLiteral("FirstServeDate")).Value()),
                                          vb::NzStr(rs->Fields(QStringLiteral("PDPlusDate")).Value())));
        // Periods are numbered backwards from the last one, so the highest number is the oldest
        // and a descending sort puts the records in time order.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        QStringList lines;
        // Missing dates leave blanks behind the number, which trimming takes off: a period without
        // a service reads "5" and one with a service but no PD reads "6 25/02/13". A PD date
        // without a service would keep two blanks between number and date.
        for (const auto& [p, l] : out) lines << l.trimmed();
        return lines;
    }
    // The event rows as "date type", with extra fields named.
    QStringList eventLines(const QStringList& extra = {})
    {
        QStringList lines;
        if (!rows || rows->RecordCount() == 0) return lines;
        for (rows->MoveFirst(); !rows->EOF_(); rows->MoveNext()) {
            // The date takes eight characters and a blank follows, so the event type stands at
            // position 9; the mastitis test picks its rows by that position.
            QString l = vb::NzStr(rows->Fields(QStringLiteral("EventDate")).Value()) + QLatin1Char(' ')
                        + vb::NzStr(rows->Fields(QStringLiteral("EventType")).Value());
            for (const QString& f : extra) {
                const vb::Variant v = rows->Fields(f).Value();
                // A field of date type is written like the event date, with a two-digit year,
                // whatever the default date text would be. Other values go through NzStr, which is
                // why a flag appears as "True" or "False" in the expected lines.
                l += QLatin1Char(' ') + (v.IsDateType() ? vb::Format(v, QStringLiteral("dd/mm/yy")) : vb::NzStr(v));
            }
            lines << l;
        }
        return lines;
    }
    // Outputs of the last build, handed to the builder by reference. A second call in the same
    // test replaces what they held, so anything needed from the first must be read before it.
    AdoPtr periods, rows;
    vb::DictionaryPtr animals;
    jet::RecordsetPtr rsAnimals;
};

// The cow is served on 25/02/2013, 55 days after calving, and has no PD, so each test adds the
// result it is about. The closing line break lets further scenario lines be appended directly.
const char* kCow = "2012-01-10 purchase UK700001 sex=C dob=2010-03-01 mgt=1\n"
                   "2013-01-01 calving UK700001 calf=UK800001 sex=B\n"
                   "2013-02-25 service UK700001\n";

// Calved 01/01/2013, eligible from 20/02/2013 ("BMVWP" 50): period 6
// (to 06/03/2013) is her first; a positive PD closes her lactation there.
TEST_F(FertilityEvents, AConfirmedCowHasOneRecordAtHerFirstService)
{
    // The PD falls on 10/04/2013, inside period 4 (28/03 to 17/04), but belongs to the service of
    // 25/02 in period 6.
    ASSERT_NO_FATAL_FAILURE(herd(QString::fromLatin1(kCow) + QStringLiteral("2013-04-10 pd UK700001 result=+\n")));
    build();
    // The PD date stands on the record of the period she was served in, and no record follows for
    // periods 5 to 1, since a cow in calf is no longer eligible.
    EXPECT_EQ(periodLines(periods), (QStringList{QStringLiteral("6 25/02/13 10/04/13")}));
    ASSERT_EQ(animals->Count(), 1);
    periods->MoveFirst();
    EXPECT_EQ(vb::NzLng(periods->Fields(QStringLiteral("LactNoAtDate")).Value()), 1);
    EXPECT_EQ(vb::NzStr(periods->Fields(QStringLiteral("RecordType")).Value()), QStringLiteral("E"));
    // The calving date is held as a whole day number, so it is compared with the serial of the
    // date and not with its text.
    EXPECT_EQ(vb::NzLng(periods->Fields(QStringLiteral("LastCalvedLong")).Value()),
              static_cast<long>(vb::DateSerial(2013, 1, 1).serial));
}

TEST_F(FertilityEvents, AnEmptyCowIsEligibleInEveryLaterPeriod)
{
    ASSERT_NO_FATAL_FAILURE(herd(QString::fromLatin1(kCow) + QStringLiteral("2013-04-10 pd UK700001 result=-\n")));
    build();
    // The negative PD leaves her open. Period 6 keeps the first service but gets no PD date, and
    // the later periods show a bare number because nothing was served in them.
    EXPECT_EQ(periodLines(periods), (QStringList{QStringLiteral("6 25/02/13"), QStringLiteral("5"), QStringLiteral("4"),
                                                 QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
}

// A service less than the engine's assumed-PD days before the working date,
// without a positive PD, does not conceive: its row is not pregnant.
TEST_F(FertilityEvents, ARecentServiceIsNotTakenAsConceiving)
{
    // The service is 29 days before the working date of 30/06/2013. The shared cow would not do
    // here: her service of 25/02 is 125 days old and is taken as conceiving even without a PD, as
    // the next test shows.
    ASSERT_NO_FATAL_FAILURE(herd(QStringLiteral("2012-01-10 purchase UK700001 sex=C dob=2010-03-01 mgt=1\n"
                                                "2013-01-01 calving UK700001 calf=UK800001 sex=B\n"
                                                "2013-06-01 service UK700001\n")));
    build(true);
    // Period 1 runs from 30/05 to 19/06/2013.
    EXPECT_EQ(periodLines(periods), (QStringList{QStringLiteral("6"), QStringLiteral("5"), QStringLiteral("4"),
                                                 QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1 01/06/13")}));
    // The service row is written all the same; it is the pregnant flag that stays False, in step
    // with the period records, which do not close on this service.
    EXPECT_TRUE(eventLines({QStringLiteral("ServePregnant")}).contains(QStringLiteral("01/06/13 S False")));
}

// Sold on 01/05/2013 and never back, with an event dated after the sale:
// her lactation is still closed as for a cow whose records end at the
// sale (her service, taken as conceiving, in period 6), and her arrival and
// departure rows are written.
TEST_F(FertilityEvents, RecordsAfterTheLastDepartureCloseTheAnimal)
{
    ASSERT_NO_FATAL_FAILURE(herd(QString::fromLatin1(kCow) + QStringLiteral("2013-05-01 sale UK700001\n")));
    // The late event goes straight into the Usage table, before the build so that the engine meets
    // it. The two tables are listed without a join condition, so the WHERE clause has to narrow
    // both sides: the deadstock to the fixed 'H' record and the livestock to this cow.
    Run(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseLSIDType, UseLSID, UseType, UseDate) SELECT "
                       "DSIDType, DSIDNo, 'B1', LSIDNo, 'U', #2013-05-20# FROM Deadstock, Livestock WHERE DSFixed = 'H' "
                       "AND LSEarTag = 'UK700001'"));
    build(true);
    // No PD was recorded, so the line has no second date, and there are no records for periods 5
    // to 1 although she was on the farm until 01/05/2013.
    EXPECT_EQ(periodLines(periods), (QStringList{QStringLiteral("6 25/02/13")}));
    const QStringList lines = eventLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("10/01/12 A")));
    EXPECT_TRUE(lines.contains(QStringLiteral("01/05/13 Z")));
}

// Mastitis on days 0, 5 and 12 ("CMRElapse" 7) is one case ending on day 12;
// day 20 starts another; a dry-off between two events always does.
TEST_F(FertilityEvents, MastitisEventsJoinIntoCases)
{
    // The gap is counted from the latest event of the case, not from its first. From 01/04 to
    // 06/04 is 5 days and on to 13/04 is 7, which still joins although 12 days have passed since
    // the start; on to 21/04 is 8, which does not. From 01/12 to 05/12 is 4 days and would join
    // but for the dry-off on 02/12.
    ASSERT_NO_FATAL_FAILURE(herd(QStringLiteral("2012-01-10 purchase UK700001 sex=C dob=2010-03-01 mgt=1\n"
                                                "2012-03-01 calving UK700001 calf=UK800001 sex=B\n"
                                                "2012-04-01 mastitis UK700001 quarters=FL\n"
                                                "2012-04-06 mastitis UK700001 quarters=FL\n"
                                                "2012-04-13 mastitis UK700001 quarters=FL\n"
                                                "2012-04-21 mastitis UK700001 quarters=FL\n"
                                                "2012-12-01 mastitis UK700001 quarters=FL\n"
                                                "2012-12-02 dryoff UK700001\n"
                                                "2012-12-05 mastitis UK700001 quarters=FL\n")));
    build(true, QStringLiteral("LZ"));
    QStringList cases;
    // The date of the last occurrence is asked for as an extra field, so each line shows both ends
    // of a case. Rows of other types, such as the calving and the purchase, are dropped by the
    // type letter at position 9.
    for (const QString& l : eventLines({QStringLiteral("LastMastitisOccurence")}))
        if (l.mid(9, 1) == QLatin1String("M")) cases << l;
    // A case of one event has the same date at both ends. The first line covers three events, so
    // seven recorded events come out as four rows.
    EXPECT_EQ(cases, (QStringList{QStringLiteral("01/04/12 M 13/04/12"), QStringLiteral("21/04/12 M 21/04/12"),
                                  QStringLiteral("01/12/12 M 01/12/12"), QStringLiteral("05/12/12 M 05/12/12")}));
}

TEST_F(FertilityEvents, EventRowsOfALactation)
{
    ASSERT_NO_FATAL_FAILURE(herd(QString::fromLatin1(kCow) + QStringLiteral("2013-04-10 pd UK700001 result=+\n")));
    build(true);
    // Days in milk count the calving day as 1, so the service 55 days later is on day 56. The
    // purchase comes before any calving and has lactation 0 and day 0. The positive PD gives no
    // row of its own: it shows as the True on the service.
    EXPECT_EQ(eventLines({QStringLiteral("LactNo"), QStringLiteral("DaysInMilk"), QStringLiteral("ServeNo"),
                          QStringLiteral("ServePregnant")}),
              (QStringList{QStringLiteral("10/01/12 A 0 0 0 False"), QStringLiteral("01/01/13 B 1 1 0 False"),
                           QStringLiteral("25/02/13 S 1 56 1 True")}));
}

// The herd's recording days give her recordings on them from her arrival
// to her departure: those before she came, a recording of hers on another
// day and the days after she was sold give none.
TEST_F(FertilityEvents, RecordingRowsOnTheHerdsDaysOfHerStay)
{
    // Her stay runs from 10/03 to 10/09/2012. The yield of 22 on 15/07 is the one recording that
    // is not on the first of a month, and so not on a herd day.
    ASSERT_NO_FATAL_FAILURE(herd(QStringLiteral("2012-03-10 purchase UK700003 sex=C dob=2010-03-01 mgt=3\n"
                                                "2012-06-01 calving UK700003 calf=UK800003 sex=B\n"
                                                "2012-07-01 milk UK700003 yield=21 fat=4 protein=3\n"
                                                "2012-07-15 milk UK700003 yield=22 fat=4 protein=3\n"
                                                "2012-08-01 milk UK700003 yield=23 fat=4 protein=3\n"
                                                "2012-09-01 milk UK700003 yield=24 fat=4 protein=3\n"
                                                "2012-09-10 sale UK700003\n")));
    // The herd's recording days are made by hand, without a query. The field has to be appended
    // before Open, as ADO does not take new fields on an open record set.
    auto dates = std::make_shared<jet::ado::Recordset>();
    dates->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
    dates->Open();
    // DateSerial carries months above 12 into the next year, so the loop runs from month 18 of
    // 2012, which is 01/06/2013, back to 01/01/2012: eighteen days, newest first. The list reaches
    // past both ends of her stay, so it is her arrival and departure that limit the rows.
    for (int m = 17; m >= 0; --m) {
        dates->AddNew();
        dates->Fields(QStringLiteral("MADate")).setValue(vb::Variant(vb::DateSerial(2012, 1 + m, 1)));
        dates->Update();
    }
    // The same call as in build(), but with the recording days in place of the null record set.
    BuildFertilityEventTable(QStringLiteral("TEMP_FERT_SUM_QPC1"), periods, animals, QStringLiteral("19/06/2013"),
                             QString(), true, rsAnimals, rows, true, xavora::g->g_dtmToday, dates, vb::Date(), QString(),
                             false);
    // Herd days of her stay without a recording, 01/04 to 01/06, give no row, and neither does the
    // yield of 22. Rows that are not recordings show a yield of 0.
    EXPECT_EQ(eventLines({QStringLiteral("RecordingYield")}),
              (QStringList{QStringLiteral("10/03/12 A 0"), QStringLiteral("01/06/12 B 0"), QStringLiteral("01/07/12 R 21"),
                           QStringLiteral("01/08/12 R 23"), QStringLiteral("01/09/12 R 24"),
                           QStringLiteral("10/09/12 Z 0")}));
    // Without the herd's days (none given, or an empty list) she has the
    // same rows but no recording rows.
    const QStringList unrecorded{QStringLiteral("10/03/12 A 0"), QStringLiteral("01/06/12 B 0"),
                                 QStringLiteral("10/09/12 Z 0")};
    auto none = std::make_shared<jet::ado::Recordset>();
    none->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
    none->Open();
    // Both ways of having no days are tried on the same members. Recording rows left over from the
    // call above would show up in the comparison, so this also checks that each build starts its
    // rows afresh.
    for (const AdoPtr& given : {AdoPtr(), none}) {
        BuildFertilityEventTable(QStringLiteral("TEMP_FERT_SUM_QPC1"), periods, animals, QStringLiteral("19/06/2013"),
                                 QString(), true, rsAnimals, rows, true, xavora::g->g_dtmToday, given, vb::Date(),
                                 QString(), false);
        EXPECT_EQ(eventLines({QStringLiteral("RecordingYield")}), unrecorded);
    }
}

// The recordings come in each cow's order of days whatever order they were
// stored in (here newest first, the second cow's before the first's), and
// none after the working date.
TEST_F(FertilityEvents, RecordingRowsInDayOrderWhateverTheStoredOrder)
{
    // The yields tell the cows apart in the expected list: those in the twenties belong to
    // UK700003 and those in the thirties to UK700004.
    ASSERT_NO_FATAL_FAILURE(herd(QStringLiteral("2012-03-10 purchase UK700003 sex=C dob=2010-03-01 mgt=3\n"
                                                "2012-06-01 calving UK700003 calf=UK800003 sex=B\n"
                                                "2012-07-01 milk UK700003 yield=21 fat=4 protein=3\n"
                                                "2012-08-01 milk UK700003 yield=23 fat=4 protein=3\n"
                                                "2012-09-01 milk UK700003 yield=24 fat=4 protein=3\n"
                                                "2012-03-10 purchase UK700004 sex=C dob=2010-03-01 mgt=4\n"
                                                "2012-05-01 calving UK700004 calf=UK800004 sex=B\n"
                                                "2012-07-01 milk UK700004 yield=31 fat=4 protein=3\n"
                                                "2012-08-01 milk UK700004 yield=33 fat=4 protein=3\n")));
    // One milk recording held in memory while the table is emptied and filled again in another
    // order.
    struct Stored {
        long lsid;
        vb::Date day;
        double yield;
    };
    std::vector<Stored> stored;
    {
        // Both keys are descending, which makes this the reverse of the order expected from the
        // builder. The whole set is read into the vector before the table is emptied.
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT MALSID, MADate, MAQty1 FROM MilkAn ORDER BY MALSID DESC, MADate DESC"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext())
            stored.push_back({vb::NzLng((*rs)(QStringLiteral("MALSID"))), vb::CDate((*rs)(QStringLiteral("MADate"))),
                              vb::NzDbl((*rs)(QStringLiteral("MAQty1")))});
    }
    ASSERT_EQ(stored.size(), 5u);
    // And one after the working date (30/06/2013), which is never read.
    stored.insert(stored.begin(), {stored.front().lsid, vb::DateSerial(2013, 7, 1), 99});
    // Emptying the table and inserting the rows one at a time sets the stored order: it becomes
    // the order of the vector, with the extra recording of 99 first.
    Run(QStringLiteral("DELETE FROM MilkAn"));
    for (const Stored& s : stored)
        Run(QStringLiteral("INSERT INTO MilkAn (MALSID, MADate, MAQty1, MAFat, MAProtein) VALUES (%1, %2, %3, 4, 3)")
                .arg(s.lsid)
                .arg(ulvshared::SqlDate(s.day))
                .arg(s.yield));
    auto dates = std::make_shared<jet::ado::Recordset>();
    dates->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
    dates->Open();
    // The loop starts one month later than in the test before: month 19 of 2012 is 01/07/2013. The
    // extra recording is therefore on a herd day, and it can only be the working date of
    // 30/06/2013 that keeps its 99 out of the rows.
    for (int m = 18; m >= 0; --m) {
        dates->AddNew();
        dates->Fields(QStringLiteral("MADate")).setValue(vb::Variant(vb::DateSerial(2012, 1 + m, 1)));
        dates->Update();
    }
    BuildFertilityEventTable(QStringLiteral("TEMP_FERT_SUM_QPC1"), periods, animals, QStringLiteral("19/06/2013"),
                             QString(), true, rsAnimals, rows, true, xavora::g->g_dtmToday, dates, vb::Date(), QString(),
                             false);
    QStringList recordings;
    // A line reads date, type, animal number, yield. Parts 0 and 3 are kept and the animal number
    // is left out, as the data set gives it and the test does not fix its value.
    for (const QString& l : eventLines({QStringLiteral("LSIDNo"), QStringLiteral("RecordingYield")}))
        if (l.contains(QStringLiteral(" R "))) recordings << l.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ')
                                                                 + l.section(QLatin1Char(' '), 3, 3);
    EXPECT_EQ(recordings, (QStringList{QStringLiteral("01/07/12 21"), QStringLiteral("01/08/12 23"),
                                       QStringLiteral("01/09/12 24"), QStringLiteral("01/07/12 31"),
                                       QStringLiteral("01/08/12 33")}));
}

TEST_F(FertilityEvents, NoAnimalsLeavesBothTablesEmpty)
{
    // The one animal is a bull, which the selection of females leaves out, so the builder works on
    // a query without rows.
    ASSERT_NO_FATAL_FAILURE(herd(QStringLiteral("2012-01-10 purchase UK700009 sex=B dob=2010-03-01 mgt=9\n")));
    build(true);
    // The counts are read through the pointers, so the builder has to hand back record sets and a
    // dictionary even when there is nothing to put in them.
    EXPECT_EQ(periods->RecordCount(), 0);
    EXPECT_EQ(rows->RecordCount(), 0);
    EXPECT_EQ(animals->Count(), 0);
}

// The plain rows the summaries use are the record set's rows, in its order:
// two cows, one sold, with same-day events of different types (sorted by
// type, not by the order the engine meets them), lameness and mastitis
// cases and projected calvings.
TEST_F(FertilityEvents, PlainRowsMatchTheRecordSet)
{
    // The same-day pairs are a service and a mastitis on 25/02/2013 for the first cow, and a
    // service and a lameness on 20/11/2012 for the second.
    ASSERT_NO_FATAL_FAILURE(herd(QString::fromLatin1(kCow)
                                 + QStringLiteral("2013-02-25 mastitis UK700001 quarters=FL\n"
                                                  "2013-04-10 pd UK700001 result=+\n"
                                                  "2012-02-01 purchase UK700002 sex=C dob=2010-04-01 mgt=2\n"
                                                  "2012-10-01 calving UK700002 calf=UK800002 sex=H\n"
                                                  "2012-11-20 service UK700002\n"
                                                  "2012-11-20 lameness UK700002\n"
                                                  "2013-03-01 sale UK700002\n")));
    // Fifteen fields of an event go into one line, so that a difference in any of them makes the
    // lines differ. The two casts to int make those fields print as numbers. A field added to the
    // event is not compared until it is added here too.
    auto line = [](const summarydata::SummaryEvent& e) {
        return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11 %12 %13 %14 %15")
            .arg(e.lsid)
            .arg(e.day)
            .arg(QString(e.type))
            .arg(e.lactNo)
            .arg(e.daysInMilk)
            .arg(e.serveNo)
            .arg(int(e.servePregnant))
            .arg(e.serveDue)
            .arg(e.yield)
            .arg(e.fat)
            .arg(e.protein)
            .arg(e.lactose)
            .arg(e.scc)
            .arg(e.cullDay)
            .arg(int(e.dueDate));
    };
    const QString query = QStringLiteral("TEMP_FERT_SUM_QPC1");
    // The last argument is true here, where build() passes false. Both builders must get the same
    // arguments, or the rows would differ for reasons that have nothing to do with how they are
    // stored.
    BuildFertilityEventTable(query, periods, animals, QStringLiteral("19/06/2013"), QString(), true, rsAnimals, rows,
                             true, xavora::g->g_dtmToday, nullptr, vb::Date(), QStringLiteral("LZ"), true);
    QStringList fromRecordSet;
    for (const auto& e : summarydata::ReadSummaryEvents(rows)) fromRecordSet << line(e);
    // The second builder gets outputs of its own, because the periods and animals of the first are
    // still needed for the comparisons below.
    AdoPtr plainPeriods;
    vb::DictionaryPtr plainAnimals;
    jet::RecordsetPtr plainAnimalRs;
    std::vector<summarydata::SummaryEvent> plain;
    BuildFertilityEventRows(query, plainPeriods, plainAnimals, QStringLiteral("19/06/2013"), QString(), true,
                            plainAnimalRs, plain, xavora::g->g_dtmToday, nullptr, vb::Date(), QStringLiteral("LZ"), true);
    QStringList fromRows;
    for (const auto& e : plain) fromRows << line(e);
    // Guards against a match that proves nothing: two empty lists would be equal as well.
    EXPECT_GE(fromRecordSet.size(), 8);
    // Joined into one text each, so that a failure prints the rows in readable form.
    EXPECT_EQ(fromRows.join(QLatin1Char('\n')).toStdString(), fromRecordSet.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(periodLines(plainPeriods), periodLines(periods));
    EXPECT_EQ(plainAnimals->Count(), animals->Count());
    // Without the animals' details: the same rows and periods, no dictionary.
    std::vector<summarydata::SummaryEvent> bare;
    // The closing false leaves out the animals' details. The null before it is the optional list
    // of recorded animals, which is not wanted here.
    BuildFertilityEventRows(query, plainPeriods, plainAnimals, QStringLiteral("19/06/2013"), QString(), true,
                            plainAnimalRs, bare, xavora::g->g_dtmToday, nullptr, vb::Date(), QStringLiteral("LZ"), true,
                            nullptr, false);
    QStringList bareRows;
    for (const auto& e : bare) bareRows << line(e);
    EXPECT_EQ(bareRows, fromRows);
    EXPECT_EQ(periodLines(plainPeriods), periodLines(periods));
    // The dictionary was filled by the call before, so a count of 0 shows that it was replaced or
    // emptied and not just left alone. The animals' record set is still delivered in full.
    EXPECT_EQ(plainAnimals->Count(), 0);
    EXPECT_EQ(plainAnimalRs->RecordCount(), rsAnimals->RecordCount());
    // Without the period records: the same rows, none written.
    ASSERT_FALSE(periodLines(periods).isEmpty());
    std::vector<summarydata::SummaryEvent> unrolled;
    // The last false turns off the period records. The rows must not depend on them, so they are
    // compared with the same list again.
    BuildFertilityEventRows(query, plainPeriods, plainAnimals, QStringLiteral("19/06/2013"), QString(), true,
                            plainAnimalRs, unrolled, xavora::g->g_dtmToday, nullptr, vb::Date(), QStringLiteral("LZ"),
                            true, nullptr, false, nullptr, false);
    QStringList unrolledRows;
    for (const auto& e : unrolled) unrolledRows << line(e);
    EXPECT_EQ(unrolledRows, fromRows);
    // The record set still has to exist, since callers may read its count. It held records after
    // the call before, so 0 means that none were carried over.
    ASSERT_TRUE(plainPeriods);
    EXPECT_EQ(plainPeriods->RecordCount(), 0);
}

// A table's stream taken out of it: a plain table's rows, in order, and the
// table left without them but with its movements; a table of a record set
// gives the set's records as before.
TEST(SummaryEventStream, TakenFromThePlainRowsOrTheRecordSet)
{
    // Two events of one animal in one lactation. The service starts as a copy of the calving, so
    // it shares the animal and the lactation number and differs in day, type and service number.
    summarydata::SummaryEvent calving;
    calving.lsid = 7;
    calving.day = 41000;
    calving.type = QLatin1Char('B');
    calving.lactNo = 2;
    summarydata::SummaryEvent service = calving;
    service.day = 41060;
    service.type = QLatin1Char('S');
    service.serveNo = 1;
    auto key = [](const std::vector<summarydata::SummaryEvent>& v) {
        QStringList out;
        for (const auto& e : v) out << QStringLiteral("%1 %2 %3 %4").arg(e.lsid).arg(e.day).arg(QString(e.type)).arg(e.serveNo);
        return out;
    };

    summarydata::EventTable plain;
    plain.plain = true;
    plain.rows = {calving, service};
    // Puts a list with one element into the optional movements. The content does not matter: the
    // size is looked at afterwards to see that taking the rows leaves the movements alone.
    plain.cattleMoves.emplace(1);
    // The copy must be made before the rows are taken, because taking empties the table and a
    // later copy would have nothing in it.
    const std::vector<summarydata::SummaryEvent> copied = summarydata::SummaryEventsOf(plain);
    const std::vector<summarydata::SummaryEvent> taken = summarydata::TakeSummaryEvents(plain);
    EXPECT_EQ(key(taken), key(copied));
    EXPECT_EQ(key(taken), (QStringList{QStringLiteral("7 41000 B 0"), QStringLiteral("7 41060 S 1")}));
    EXPECT_TRUE(plain.rows.empty());
    ASSERT_TRUE(plain.cattleMoves);
    EXPECT_EQ(plain.cattleMoves->size(), 1u);

    summarydata::EventTable recorded;
    recorded.events = summarydata::NewSummaryEventRecordset();
    summarydata::AddSummaryEvent(*recorded.events, calving);
    summarydata::AddSummaryEvent(*recorded.events, service);
    // Unlike the plain rows, the record set is not used up: the events are taken here and again on
    // the next line, and both times the full list comes back.
    EXPECT_EQ(key(summarydata::TakeSummaryEvents(recorded)), key(summarydata::SummaryEventsOf(recorded)));
    EXPECT_EQ(key(summarydata::TakeSummaryEvents(recorded)), key(copied));

    summarydata::EventTable none;
    // A plain table without rows gives an empty stream. The flag decides where the events are read
    // from, so the record set that was never made is not needed.
    none.plain = true;
    EXPECT_TRUE(summarydata::TakeSummaryEvents(none).empty());
}

// The animals recorded since the first recording day, found with the
// recordings the rows read: those of the data set's own query (a bull's and
// the cows' recordings after the last day counting), with the rows as
// without them; a last day with a time of day leaves them to that query.
TEST_F(FertilityEvents, AnimalsRecordedSinceTheFirstDayAreTheRecordingsOwn)
{
    // With 01/02/2013 as first day, UK700001 counts through March and May, the bull UK700005
    // through March and UK700003 through 20/05. UK700002 was recorded on 15/01 alone, before the
    // first day, and must be missing.
    ASSERT_NO_FATAL_FAILURE(herd(QString::fromLatin1(kCow)
                                 + QStringLiteral("2012-02-01 purchase UK700002 sex=C dob=2010-04-01 mgt=2\n"
                                                  "2012-02-01 purchase UK700003 sex=C dob=2010-04-01 mgt=3\n"
                                                  "2012-02-01 purchase UK700005 sex=B dob=2011-05-01 mgt=5\n"
                                                  "2013-01-15 milk UK700001 yield=20 fat=4 protein=3\n"
                                                  "2013-03-15 milk UK700001 yield=22 fat=4 protein=3\n"
                                                  "2013-05-15 milk UK700001 yield=24 fat=4 protein=3\n"
                                                  "2013-01-15 milk UK700002 yield=18 fat=4 protein=3\n"
                                                  "2013-05-20 milk UK700003 yield=30 fat=4 protein=3\n"
                                                  "2013-03-15 milk UK700005 yield=10 fat=4 protein=3\n")));
    auto dates = std::make_shared<jet::ado::Recordset>();
    dates->Fields().Append(QStringLiteral("MADate"), jet::ado::adDate);
    dates->Open();
    // The herd's days run newest first, as in the other tests. 20/05 is one of them although it
    // lies after the last day used below.
    for (const vb::Date d : {vb::DateSerial(2013, 5, 20), vb::DateSerial(2013, 5, 15), vb::DateSerial(2013, 3, 15),
                             vb::DateSerial(2013, 1, 15)}) {
        dates->AddNew();
        dates->Fields(QStringLiteral("MADate")).setValue(vb::Variant(d));
        dates->Update();
    }
    const QString query = QStringLiteral("TEMP_FERT_SUM_QPC1");
    const vb::Date from = vb::DateSerial(2013, 2, 1), to = vb::DateSerial(2013, 5, 15);
    // Runs the builder with outputs of its own, so that calls can be compared, and varies two
    // things: the last day, and whether the recorded animals are asked for. A null pointer means
    // they are not.
    auto run = [&](vb::Date last, std::optional<std::vector<std::int32_t>>* recorded) {
        AdoPtr p;
        vb::DictionaryPtr a;
        jet::RecordsetPtr rs;
        std::vector<summarydata::SummaryEvent> out;
        BuildFertilityEventRows(query, p, a, QStringLiteral("19/06/2013"), QString(), true, rs, out, last, dates, from,
                                QStringLiteral("LZ"), true, recorded);
        QStringList lines;
        for (const auto& e : out)
            lines << QStringLiteral("%1 %2 %3 %4").arg(e.lsid).arg(e.day).arg(QString(e.type)).arg(e.yield);
        return lines;
    };
    std::vector<std::int32_t> want;
    {
        // Dates between # signs are month first in Jet SQL, so this is 1 February 2013, the same
        // day as from. There is no upper limit, which is how the recording of 20/05 counts for the
        // third cow.
        jet::RecordsetPtr rs = db->OpenRecordset(
            QStringLiteral("SELECT DISTINCT MALSID FROM MilkAn WHERE MADate >= #02/01/2013# ORDER BY MALSID"),
            jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) want.push_back(static_cast<std::int32_t>(vb::NzLng(rs->Fields(0L).Value())));
    }
    ASSERT_EQ(want.size(), 3u);   // the first and third cows and the bull
    std::optional<std::vector<std::int32_t>> recorded;
    const QStringList rows = run(to, &recorded);
    // Asking for the animals must not change the rows.
    EXPECT_EQ(rows, run(to, nullptr));
    // The yield of 24 was recorded on 15/05, the last day itself, so that day is still included.
    EXPECT_TRUE(rows.join(QLatin1Char(' ')).contains(QStringLiteral(" R 24")));
    EXPECT_FALSE(rows.join(QLatin1Char(' ')).contains(QStringLiteral(" R 30")));   // a herd day after the last
    ASSERT_TRUE(recorded.has_value());
    // The query sorts by animal number and the comparison is by position, so the builder has to
    // give its list in ascending order and without duplicates.
    EXPECT_EQ(*recorded, want);
    std::optional<std::vector<std::int32_t>> untouched;
    // Half a day is added, which makes the last day noon on 15/05. The rows are still built, but
    // the optional stays empty, and that tells the caller to run the query itself. An empty list
    // would mean something else: that no animal was recorded.
    EXPECT_EQ(run(vb::Date(to.serial + 0.5), &untouched), run(vb::Date(to.serial + 0.5), nullptr));
    EXPECT_FALSE(untouched.has_value());
}

// The summaries' selection leaves out the departure its two age columns
// alone read, works the management-code sort keys out without the saved
// query joined and keeps the columns the summaries read alone: each of
// those of every animal is the selection's as written, for a cow sold twice
// (two departures), one dead, one of another breed and group, a heifer and
// one still on the farm, with codes of digits (one with a leading nought),
// letters, a blank and none.
TEST_F(FertilityEvents, TheSummariesSelectionKeepsEveryAnimalsRowWithoutTheDepartureAges)
{
    ASSERT_NO_FATAL_FAILURE(herd(QString::fromLatin1(kCow)
                                 + QStringLiteral("2012-02-01 purchase UK700002 sex=C dob=2010-04-01 mgt=2\n"
                                                  "2012-06-01 sale UK700002\n"
                                                  "2012-08-01 purchase UK700002 sex=C dob=2010-04-01 mgt=2\n"
                                                  "2013-03-01 sale UK700002\n"
                                                  "2012-02-01 purchase UK700003 sex=C dob=2010-05-01 mgt=A3 breed=HO group=2\n"
                                                  "2013-01-05 death UK700003\n"
                                                  "2012-02-01 purchase UK700004 sex=H dob=2011-05-01 mgt=4\n"
                                                  "2012-02-01 purchase UK700005 sex=B dob=2011-05-01 mgt=5\n")));
    // The codes are changed in the table after the herd is loaded. Together with the A3 of
    // UK700003 they give sort keys of different kinds: letters and digits with a blank, a leading
    // nought, and an empty text.
    Run(QStringLiteral("UPDATE Livestock SET LSMgtCode = '7 A' WHERE LSEarTag = 'UK700004'"));
    Run(QStringLiteral("UPDATE Livestock SET LSMgtCode = '012345' WHERE LSEarTag = 'UK700002'"));
    Run(QStringLiteral("UPDATE Livestock SET LSMgtCode = '' WHERE LSEarTag = 'UK700001'"));
    // The columns the shortened selection may return. The list serves twice: to cut the full
    // selection down for the comparison, and to check the column names of the short one.
    const QStringList summaries{QStringLiteral("XLSIDNo"),   QStringLiteral("XLSEarTag"), QStringLiteral("XLSMgtCode"),
                                QStringLiteral("XLSIDType"), QStringLiteral("XLSDOB"),    QStringLiteral("SexReal"),
                                QStringLiteral("BrdOfficial")};
    // Writes each row as name=value pairs in the query's own order of rows and columns. The age
    // columns can be left out, and a list of names limits the rest; an empty list means no limit.
    // Null gets a mark of its own, so that it is not mistaken for the empty management code set
    // above.
    auto read = [&](const QString& query, bool withAges, const QStringList& only = {}) {
        QStringList out;
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [") + query + QStringLiteral("]"), jet::dbOpenSnapshot);
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList row;
            for (long i = 0; i < rs->Fields().Count(); ++i) {
                const QString name = rs->Fields(i).Name();
                if (!withAges && name.startsWith(QLatin1String("AgeIn"))) continue;
                if (!only.isEmpty() && !only.contains(name)) continue;
                const vb::Variant v = rs->Fields(i).Value();
                row << name + QLatin1Char('=') + (v.IsNull() ? QStringLiteral("<null>") : vb::CStr(v));
            }
            out << row.join(QLatin1Char('|'));
        }
        return out;
    };
    const QStringList written = read(QStringLiteral("TEMP_FERT_SUM_QPC1"), false, summaries);
    // Four females are left, as the bull is not selected. The cow sold twice has two departures
    // but must still come out as one row.
    ASSERT_EQ(written.size(), 4);
    // Shows that the full selection does have the age columns; otherwise their absence from the
    // short one would prove nothing.
    ASSERT_TRUE(read(QStringLiteral("TEMP_FERT_SUM_QPC1"), true).join(QString()).contains(QLatin1String("AgeInDays=")));
    db->CreateQueryDef(QStringLiteral("TEMP_LEAN_QPC1"), summarydata::SummarySelectionSQL(QStringLiteral("B1"), false));
    // Read without any filter, so one column too many would already break the comparison. Since
    // the texts are compared in order, the short selection must also keep the order of the rows
    // and of the columns.
    const QStringList lean = read(QStringLiteral("TEMP_LEAN_QPC1"), true);
    EXPECT_EQ(lean, written);
    // The joins are in the saved subquery and not in the outer query, so its SQL is searched for
    // the parts that should be gone. Equal rows alone would not show that the extra work is left
    // out.
    const QString saved = db->QueryDefs(QStringLiteral("TEMP_FERT_SUM_SUBQPC1"))->SQL();
    EXPECT_FALSE(saved.contains(QLatin1String("MoveOff")));
    EXPECT_FALSE(saved.contains(QLatin1String("MgtCodeSortCand")));
    EXPECT_FALSE(saved.contains(QLatin1String("XLSNameSort")));
    {
        jet::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [TEMP_LEAN_QPC1]"), jet::dbOpenSnapshot);
        QStringList names;
        for (long i = 0; i < rs->Fields().Count(); ++i) names << rs->Fields(i).Name();
        QStringList wanted = summaries;
        names.sort();
        wanted.sort();
        EXPECT_EQ(names, wanted);
    }
    // An empty text is the answer for SQL that has no departure part to take out, so a caller can
    // tell it from a rewritten query.
    EXPECT_EQ(summarydata::WithoutAgeAtDeparture(QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo FROM Livestock")), QString());
    // A select list not as the selection writes it is left alone: a column
    // the summaries read missing, one without its name, one named twice.
    const QString all = QStringLiteral("Livestock.LSEarTag AS XLSEarTag, Livestock.LSMgtCode AS XLSMgtCode, "
                                       "Livestock.LSIDType AS XLSIDType, format(Livestock.LSDOB,'dd/mm/yy') AS XLSDOB, "
                                       "(Sex.SexReal) AS SexReal, iif(isnull(Breed.BrdEngEqu),'?\?\?',Breed.BrdEngEqu) AS BrdOfficial");
    // The name 'A, B' puts a comma behind FROM, and the select list has commas inside brackets, as
    // in iif and format. A rewrite that split the text at every comma would go wrong on both.
    const QString from = QStringLiteral(" FROM Livestock WHERE Livestock.LSName <> 'A, B' GROUP BY Livestock.LSIDNo");
    // The name sort column is dropped, and the rest must come back character for character, with
    // the brackets and the WHERE clause untouched.
    EXPECT_EQ(summarydata::WithTheColumnsTheSummariesRead(
                  QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Right('00' & Livestock.LSName, 2) AS XLSNameSort, ") + all + from),
              QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, ") + all + from);
    // In turn: XLSIDNo is missing, Livestock.LSName has no AS name, and XLSIDNo is given to two
    // columns. Each gives an empty text instead of a half-changed query.
    for (const QString& odd : {QStringLiteral("SELECT ") + all + from,
                               QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Livestock.LSName, ") + all + from,
                               QStringLiteral("SELECT Livestock.LSIDNo AS XLSIDNo, Livestock.LSName AS XLSIDNo, ") + all + from})
        EXPECT_EQ(summarydata::WithTheColumnsTheSummariesRead(odd), QString()) << qPrintable(odd);
}

// Makes a period record set by hand, with four fields, so that the chart figures can be tested
// without a herd. Each tuple is one eligible cow in one period: the period number, whether she was
// served, and whether she had a positive PD.
AdoPtr periodRecords(const std::vector<std::tuple<int, bool, bool>>& recs)
{
    auto rs = std::make_shared<jet::ado::Recordset>();
    rs->Fields().Append(QStringLiteral("RecordType"), jet::ado::adVarChar, 1);
    rs->Fields().Append(QStringLiteral("ServePeriod"), jet::ado::adInteger);
    rs->Fields().Append(QStringLiteral("FirstServeDateSort"), jet::ado::adInteger);
    rs->Fields().Append(QStringLiteral("PDPlusDateSort"), jet::ado::adInteger);
    rs->Open();
    for (const auto& [p, served, pd] : recs) {
        rs->AddNew();
        rs->Fields(QStringLiteral("RecordType")).setValue(vb::Variant(QStringLiteral("E")));
        rs->Fields(QStringLiteral("ServePeriod")).setValue(vb::Variant(p));
        // A day number of 0 stands for no date. Served records share one day and positive PDs
        // another 50 days later, as the tests count the records and do not check these dates.
        rs->Fields(QStringLiteral("FirstServeDateSort")).setValue(vb::Variant(served ? 41000 : 0));
        rs->Fields(QStringLiteral("PDPlusDateSort")).setValue(vb::Variant(pd ? 41050 : 0));
        rs->Update();
    }
    return rs;
}

TEST(RollingFertilityChart, CountsRatesAndLabels)
{
    // Eligible 10, 12, 8 and served 4, 6, 2 at points 1 to 3 (periods 19 to
    // 17); point 5 (period 15) has a served cow only among its neighbours.
    std::vector<std::tuple<int, bool, bool>> recs;
    // Adds one record for each eligible cow: the first ones up to the number served are served,
    // and the very first also has the positive PD. Each call therefore adds exactly one PD+, and
    // served must not be larger than eligible.
    auto add = [&recs](int period, int eligible, int served) {
        for (int k = 0; k < eligible; ++k) recs.emplace_back(period, k < served, k == 0);
    };
    add(19, 10, 4);
    add(18, 12, 6);
    add(17, 8, 2);
    add(14, 5, 5);
    double countMax = 0, rateMax = 0;
    const auto data = RollingFertilityData(vb::DateSerial(2013, 6, 19), periodRecords(recs), false, countMax, rateMax);
    // The three points are pooled: 4 + 6 + 2 = 12 served of 10 + 12 + 8 = 30 eligible is 40 per
    // cent. On their own they would show 40, 50 and 25, and the mean of those would be about 38.
    for (int i : {1, 2, 3}) EXPECT_EQ(vb::NzDbl(data[size_t(i)][5]), 40.0) << i;
    EXPECT_EQ(vb::NzDbl(data[3][6]), 10.0);   // 3 PD+ of 30
    EXPECT_EQ(vb::NzDbl(data[2][2]), 12.0);
    EXPECT_EQ(vb::NzDbl(data[5][5]), 0.0);    // no eligible cow at point 5
    EXPECT_EQ(vb::NzDbl(data[6][5]), 100.0);  // 5 of 5
    // The highest count is the 12 eligible cows at point 2, and the highest rate the 100 at point
    // 6.
    EXPECT_EQ(countMax, 12.0);
    EXPECT_EQ(rateMax, 100.0);
    // A point is labelled with the last day of its period. Point 1 is 18 periods of 21 days, or
    // 378 days, before 19/06/2013, which is 06/06/2012; point 19 is the last period itself.
    EXPECT_EQ(vb::NzStr(data[1][1]), QStringLiteral("06/06/12"));
    EXPECT_EQ(vb::NzStr(data[18][1]), QStringLiteral("29/05/13"));
    EXPECT_EQ(vb::NzStr(data[19][1]), QStringLiteral("19/06/13"));
    // Without a record set the labels are still made. The maximum is set anew by each call, so the
    // 12 from before becomes 0.
    const auto shortLabels = RollingFertilityData(vb::DateSerial(2013, 6, 19), nullptr, true, countMax, rateMax);
    EXPECT_EQ(vb::NzStr(shortLabels[1][1]), QStringLiteral("06 Jun"));
    EXPECT_EQ(countMax, 0.0);
}

// In a benchmarking run the chart is not drawn: its figures go to the
// data set's FERTILITY EFFICIENCY section.
TEST(RollingFertilityChart, ABenchmarkingRunStoresTheFigures)
{
    // This test has no fixture behind it, so the global objects have to be created here before the
    // benchmark settings are used.
    xavora::CreateGlobalObjects();
    std::vector<std::tuple<int, bool, bool>> recs;
    // The eligible and served counts are those of the test above, but there is a single positive
    // PD, in period 19.
    for (int k = 0; k < 10; ++k) recs.emplace_back(19, k < 4, k == 0);
    for (int k = 0; k < 12; ++k) recs.emplace_back(18, k < 6, false);
    for (int k = 0; k < 8; ++k) recs.emplace_back(17, k < 2, false);
    xavora::g_blnBenchmarkRun = true;
    xavora::g_strBenchmarkUserRef = QStringLiteral("123");
    xavora::g_clsBenchmarkMain = std::make_shared<CBenchmarkMain>();
    chart::MSChart c;
    DrawRollingFertilityChart(vb::DateSerial(2013, 6, 19), periodRecords(recs), c, false, false);
    // The figures are filed under the user reference set above, so the set is looked up by that
    // same text.
    const CBenchmarkingPtr set = xavora::g_clsBenchmarkMain->BenchmarkDataSets().Item(vb::Variant(QStringLiteral("123")));
    // Switched off before the assertion, which can end the test early; a flag left on would send
    // the charts of later tests to the benchmark as well.
    xavora::g_blnBenchmarkRun = false;
    ASSERT_TRUE(set);
    for (const char* key : {"FE1", "FE2", "FE3"}) EXPECT_EQ(set->GetBenchmarkingValue(QLatin1String(key)), QStringLiteral("40")) << key;
    // The counts lie in blocks by point: FE61 is the 10 eligible at point 1, FE92 the 6 served at
    // point 2 and FE121 the one PD+ at point 1. With 19 points the last block ends at 121 + 18 =
    // 139, so FE139 has a value and FE140 has none.
    EXPECT_EQ(set->GetBenchmarkingValue(QStringLiteral("FE61")), QStringLiteral("10"));
    EXPECT_EQ(set->GetBenchmarkingValue(QStringLiteral("FE92")), QStringLiteral("6"));
    EXPECT_EQ(set->GetBenchmarkingValue(QStringLiteral("FE121")), QStringLiteral("1"));
    EXPECT_FALSE(set->GetBenchmarkingValue(QStringLiteral("FE139")).isEmpty());
    EXPECT_TRUE(set->GetBenchmarkingValue(QStringLiteral("FE140")).isEmpty());
    xavora::g_clsBenchmarkMain.reset();
}

TEST(RollingFertilityChart, AxisScales)
{
    // Each row gives the highest value, the wide setting and the expected top and number of
    // divisions. The top divided by the divisions is a whole step: 57 goes up to 60 in steps of 5,
    // or of 10 when wide, and 15 becomes 16 in steps of 2 when wide. A highest value of 0 still
    // gives a top of 1, so the axis has a height.
    struct Case {
        double max;
        bool wide;
        long top, divisions;
    } cases[] = {{0, false, 1, 1},     {7, false, 7, 7},      {7, true, 7, 7},     {15, false, 15, 15},
                 {15, true, 16, 8},    {57, false, 60, 12},   {57, true, 60, 6},   {150, false, 150, 15},
                 {150, true, 160, 8},  {230, false, 250, 5},  {230, true, 250, 5}};
    for (const Case& c : cases) {
        const AxisScale a = ScaleAxis(c.max, c.wide);
        EXPECT_EQ(a.top, c.top) << c.max << " " << c.wide;
        EXPECT_EQ(a.divisions, c.divisions) << c.max << " " << c.wide;
    }
}

TEST(YieldPerCowChart, RollingWindowsOfTheTable)
{
    // Three months of 300 litres over 30 cow-days and 25 weighted cow-days,
    // then a month without any weight.
    std::vector<std::vector<double>> t(5, std::vector<double>(7, 0.0));
    // Row 0 is unused, so the index is the month number. Columns 1 to 3 hold the litres, the
    // cow-days and the weighted cow-days.
    for (int m = 1; m <= 3; ++m) t[size_t(m)] = {0, 300, 30, 25, 0, 0, 0};
    t[4] = {0, 200, 20, 0, 0, 0, 0};
    const auto data = YieldPerCowData(t, vb::DateSerial(2022, 1, 1));
    // Each point covers three months and is named after the last of them: the first month is
    // January, so point 1 is March.
    EXPECT_EQ(vb::NzStr(data[1][1]), QStringLiteral("Mar-22"));
    EXPECT_EQ(vb::NzDbl(data[1][2]), 12.0);   // 900 / 75
    EXPECT_EQ(vb::NzDbl(data[1][3]), 10.0);   // 900 / 90
    EXPECT_EQ(vb::NzDbl(data[1][4]), 10.0);   // month 3: 300 / 30
    // Months 2 to 4 have 300 + 300 + 200 = 800 litres. The weight comes from the first two months
    // alone, 25 + 25 = 50, because month 4 adds litres but no weight.
    EXPECT_EQ(vb::NzDbl(data[2][2]), 16.0);   // 800 / 50
    // The litres of month 4 would be divided by a weight of 0, and the figure is given as 0
    // instead. Its cow-days are not 0, so the plain yield beside it is still 200 / 20 = 10.
    EXPECT_EQ(vb::NzDbl(data[4][2]), 0.0);    // month 4 alone: no weight
    EXPECT_EQ(vb::NzDbl(data[4][3]), 10.0);
    EXPECT_EQ(vb::NzDbl(data[5][3]), 0.0);    // beyond the table
    // An empty start date leaves no months to name or work out: even the last point looked at has
    // question marks for a label and a figure of 0.
    const auto none = YieldPerCowData(t, vb::Date());
    EXPECT_EQ(vb::NzStr(none[24][1]), QStringLiteral("????"));
    EXPECT_EQ(vb::NzDbl(none[24][2]), 0.0);
}

} // namespace

} // namespace FertilityEventTable_tests
