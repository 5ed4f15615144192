// The status of every animal of a synthetic 3,000-cow herd on one date, one
// animal at a time (goal: under 2 s), each cow bought, moved between the
// farm's holdings twice and holding a dozen events.  The whole-herd status on
// the fixture herd is BM_StatusOfEveryAnimalOnADate (app/startup/bench).
#include "app/Globals.h"
#include "app/animals/rules/IndividualAnimalStatus.h"
#include "libs/animals/Identify.h"
#include "platform/jet/Database.h"
#include "platform/jet/DaoConstants.h"
#include "platform/vb/Date.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace AnimalStatus_bench {

namespace {

// Times IndividualAnimalStatusModule::GetAnimalStatus called once per animal over a database built
// from nothing in a temporary directory. The Herd constructor first sets up the global objects and
// the open data set, then creates the tables, the shared reference rows and the rows of each
// animal. The benchmark keeps that herd in a static and times only the status calls, so the
// building stays out of the figure. Both loops run over ids 1 to kAnimals, which is what makes
// every id asked for one that exists.
constexpr int kAnimals = 3000;

// Members are destroyed in reverse order, so the handle in db is let go before dir removes the
// directory with the file in it.
struct Herd {
    QTemporaryDir dir;
    jet::DatabasePtr db;
    Herd()
    {
        xavora::CreateGlobalObjects();
        // Has to follow CreateGlobalObjects, so that both names refer to the globals just made and
        // the date and PC id set below are seen through either.
        ulvanimals::g = xavora::g;
        xavora::g->g_strPCID = QStringLiteral("PC1");
        xavora::g->g_dtmToday = vb::DateSerial(2021, 6, 1);
        db = jet::Database::Create(dir.filePath(QStringLiteral("bench.000")), QString());
        xavora::SetOpenDataSet(db);
        // dbFailOnError turns a failed statement into an error, so a mistyped row stops the build
        // instead of leaving a smaller herd to be timed.
        auto run = [&](const QString& sql) { db->Execute(sql, jet::dbFailOnError); };
        run("CREATE TABLE Livestock (LSIDNo LONG PRIMARY KEY, LSIDType TEXT(2), LSEarTag TEXT(20), LSMgtCode TEXT(10), "
            "LSEID TEXT(20), LSDeleteInd TEXT(1), LSDOB DATETIME, LSSex TEXT(1))");
        run("CREATE TABLE StockTypes (STType TEXT(2), STBNoFlag YESNO)");
        run("CREATE TABLE Movements (MoveID COUNTER PRIMARY KEY, MoveLSIDType TEXT(2), MoveLSID LONG, MoveType TEXT(1), "
            "MoveSubType TEXT(1), MoveDate DATETIME, MoveDestination LONG, MoveInvID LONG, MoveIDType TEXT(2))");
        // Movements ends up with 9,000 rows, three per animal; the index lets a query for one
        // animal avoid reading them all.
        run("CREATE INDEX MoveLSID ON Movements (MoveLSID)");
        run("CREATE TABLE Invoice (InvID LONG PRIMARY KEY, InvType TEXT(1), InvSorDestID LONG, InvNet CURRENCY)");
        run("CREATE TABLE Customers (NAID LONG PRIMARY KEY, NARecType TEXT(10), NAMAFFHold TEXT(20))");
        run("CREATE TABLE Deadstock (DSIDNo LONG PRIMARY KEY, DSIDType TEXT(2), DSFixed TEXT(2), DSMeatQDays LONG, "
            "DSMilkQDays LONG, DSAddInfo1 LONG, DSAddInfo2 LONG)");
        run("CREATE TABLE Usage (UseID COUNTER PRIMARY KEY, UseLSID LONG, UseType TEXT(1), UseSubType TEXT(1), "
            "UseDate DATETIME, UseDSID LONG, UseDays LONG, UseQtyPerDay SINGLE)");
        run("CREATE INDEX UseLSID ON Usage (UseLSID)");
        run("INSERT INTO StockTypes VALUES ('BD', False)");
        run("INSERT INTO Customers VALUES (1, '^', '12/345/6789')");
        run("INSERT INTO Customers VALUES (2, '@', '12/345/0001')");
        run("INSERT INTO Customers VALUES (3, 'B', '44/444/4444')");
        run("INSERT INTO Deadstock VALUES (1, 'ZZ', 'B', 0, 0, 0, 0)");
        run("INSERT INTO Deadstock VALUES (2, 'ZZ', 'V', 0, 0, 0, 0)");
        run("INSERT INTO Deadstock VALUES (3, 'ZM', '', 28, 4, 0, 0)");
        // One transaction holds all 51,000 inserts: 17 per animal, being the animal, its invoice,
        // three movements and twelve usage rows.
        db->BeginTrans();
        for (int id = 1; id <= kAnimals; ++id) {
            run(QStringLiteral("INSERT INTO Livestock VALUES (%1, 'BD', 'UK%2', '', '', '', #01/01/2015#, 'C')")
                    .arg(id).arg(id, 12, 10, QLatin1Char('0')));
            // The invoice takes the animal's own id, so %1 serves as both MoveLSID and MoveInvID
            // in the purchase below.
            run(QStringLiteral("INSERT INTO Invoice VALUES (%1, 'P', 3, 800)").arg(id));
            run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, "
                               "MoveDestination, MoveInvID, MoveIDType) VALUES ('BD', %1, 'M', 'A', #03/01/2016#, 1, %1, 'PE')").arg(id));
            run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, "
                               "MoveDestination, MoveInvID, MoveIDType) VALUES ('BD', %1, 'M', 'A', #03/01/2018#, 2, 0, 'I')").arg(id));
            run(QStringLiteral("INSERT INTO Movements (MoveLSIDType, MoveLSID, MoveType, MoveSubType, MoveDate, "
                               "MoveDestination, MoveInvID, MoveIDType) VALUES ('BD', %1, 'M', 'A', #03/01/2019#, 1, 0, 'I')").arg(id));
            // Month e + 1 and item 1 + e % 3: e = 4 gives 1 May 2020 and item 2. Each of the three
            // items is used four times, all before the date asked about.
            for (int e = 0; e < 12; ++e)
                run(QStringLiteral("INSERT INTO Usage (UseLSID, UseType, UseSubType, UseDate, UseDSID, UseDays, UseQtyPerDay) "
                                   "VALUES (%1, 'U', '', #%2/01/2020#, %3, 1, 500)").arg(id).arg(e + 1).arg(1 + e % 3));
        }
        db->CommitTrans();
    }
};

void BM_StatusOfEveryAnimal(benchmark::State& state)
{
    // Built on the first call and before the timing loop starts.
    static Herd herd;
    const vb::Date on = vb::DateSerial(2021, 6, 1);
    for (auto _ : state) {
        long alive = 0;
        for (int id = 1; id <= kAnimals; ++id)
            if (IndividualAnimalStatusModule::GetAnimalStatus(id, on).strStatus == QLatin1String("A")) ++alive;
        benchmark::DoNotOptimize(alive);
    }
}
// One iteration is already 3,000 calls, so the time reported is that of one pass over the herd.
BENCHMARK(BM_StatusOfEveryAnimal)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

} // namespace AnimalStatus_bench
