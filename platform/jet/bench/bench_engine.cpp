// The engine against hand-written SQLite on a generated herd: the same query
// both ways, a large snapshot read, and rows added through a recordset.
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/detail/Storage.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>

namespace bench_engine {

using namespace jet;

namespace {

struct Herd {
    // Declared before db so that it is destroyed after it: the database handle goes first, then
    // the folder holding its file.
    QTemporaryDir dir;
    DatabasePtr db;
    Herd()
    {
        db = Database::Create(dir.filePath(QStringLiteral("bench.vdf")), QStringLiteral("bench"));
        db->Execute(QStringLiteral("CREATE TABLE Animals (LSIDNo COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                                   "LSEarTag TEXT(20), LSDOB DATETIME, LSSex TEXT(1))"), dbFailOnError);
        db->Execute(QStringLiteral("CREATE TABLE Usage (UID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                                   "LSIDNo LONG, UDate DATETIME, UQty DOUBLE)"), dbFailOnError);
        db->Execute(QStringLiteral("CREATE TABLE Milk (MID COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, "
                                   "LSIDNo LONG, MDate DATETIME, MYield DOUBLE)"), dbFailOnError);
        db->Execute(QStringLiteral("CREATE INDEX UsageAnimal ON Usage (LSIDNo)"), dbFailOnError);
        db->Execute(QStringLiteral("CREATE INDEX MilkAnimal ON Milk (LSIDNo)"), dbFailOnError);
        sqlite3* h = db->handle();
        // The rows go straight to SQLite in one transaction, which spares the setup the engine's
        // row-by-row work and a commit per statement.
        ExecSql(h, QStringLiteral("BEGIN"));
        // Even i gives 'F', so 1500 of the 3000 animals are female, each with a tag of its own.
        ExecSql(h, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                  "INSERT INTO Animals (LSEarTag, LSDOB, LSSex) SELECT 'UK' || i, 40000 + i % 2000, "
                                  "CASE i % 2 WHEN 0 THEN 'F' ELSE 'M' END FROM n"));
        // 1 + i % 3000 stays within the animals' numbers 1 to 3000 and gives each animal 100
        // usages; i = 3000 wraps to animal 1.
        ExecSql(h, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
                                  "INSERT INTO Usage (LSIDNo, UDate, UQty) SELECT 1 + i % 3000, 43000 + i % 700, i % 17 FROM n"));
        // Each animal gets 50 milk rows, so the grouped query joins 75,000 rows into 1500 groups.
        ExecSql(h, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 150000) "
                                  "INSERT INTO Milk (LSIDNo, MDate, MYield) SELECT 1 + i % 3000, 43000 + i % 500, 10 + i % 23 FROM n"));
        ExecSql(h, QStringLiteral("COMMIT"));
    }
};

Herd& TheHerd()
{
    // Built on the first call, which each benchmark makes before its timed loop, and then shared.
    // A benchmark must therefore leave the tables as it found them.
    static Herd herd;
    return herd;
}

// Both texts are the same word for word. Change them together, or the two timings no longer stand
// for the same work.
const char* kJetQuery =
    "SELECT A.LSEarTag, Max(M.MDate) AS LastRec, Sum(M.MYield) AS Total FROM Animals AS A "
    "INNER JOIN Milk AS M ON A.LSIDNo = M.LSIDNo WHERE A.LSSex = 'F' GROUP BY A.LSEarTag";
const char* kHandQuery =
    "SELECT A.LSEarTag, Max(M.MDate) AS LastRec, Sum(M.MYield) AS Total FROM Animals AS A "
    "INNER JOIN Milk AS M ON A.LSIDNo = M.LSIDNo WHERE A.LSSex = 'F' GROUP BY A.LSEarTag";

void BM_EngineQuery(benchmark::State& state)
{
    Herd& herd = TheHerd();
    for (auto _ : state) {
        auto rs = herd.db->OpenRecordset(QString::fromLatin1(kJetQuery), dbOpenSnapshot);
        benchmark::DoNotOptimize(rs->RecordCount());
    }
}
BENCHMARK(BM_EngineQuery)->Unit(benchmark::kMillisecond);

void BM_HandWrittenQuery(benchmark::State& state)
{
    Herd& herd = TheHerd();
    for (auto _ : state) {
        // Prepared anew in each run, just as the engine's side opens a new recordset each time.
        Statement st(herd.db->handle(), QString::fromLatin1(kHandQuery));
        long n = 0;
        while (st.Step()) {
            benchmark::DoNotOptimize(st.ColumnText(0));
            benchmark::DoNotOptimize(st.ColumnValue(1, JetType::Date));
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_HandWrittenQuery)->Unit(benchmark::kMillisecond);

void BM_Snapshot100k(benchmark::State& state)
{
    Herd& herd = TheHerd();
    for (auto _ : state) {
        auto rs = herd.db->OpenRecordset(QStringLiteral("SELECT TOP 100000 UID, LSIDNo, UDate, UQty FROM Usage"), dbOpenSnapshot);
        double sum = 0;
        // Fields count from 0, so 3 is UQty.
        while (!rs->EOF_()) { sum += rs->Fields(3L).Value().ToDouble(); rs->MoveNext(); }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Snapshot100k)->Unit(benchmark::kMillisecond);

void BM_AddNew100k(benchmark::State& state)
{
    Herd& herd = TheHerd();
    for (auto _ : state) {
        // The transaction lies inside the timed loop, so the time includes the rollback. Undoing
        // the adds keeps Usage at 300,000 rows for the other benchmarks.
        herd.db->BeginTrans();
        // The counter starts at 1, so no row matches and the dynaset opens empty: the time goes to
        // adding, not reading.
        auto rs = herd.db->OpenRecordset(QStringLiteral("SELECT * FROM Usage WHERE UID = 0"), dbOpenDynaset);
        for (int i = 0; i < 100000; ++i) {
            rs->AddNew();
            rs->Fields("LSIDNo") = vb::Variant(1 + i % 3000);
            rs->Fields("UDate") = vb::Variant(vb::Date(44000 + i % 300));
            rs->Fields("UQty") = vb::Variant(1.5);
            rs->Update();
        }
        herd.db->Rollback();
    }
}
// Fixed at one run of 100,000 adds; otherwise the library would choose the number of runs itself.
BENCHMARK(BM_AddNew100k)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// main comes from the reads benchmark file of this same program.

} // namespace bench_engine
