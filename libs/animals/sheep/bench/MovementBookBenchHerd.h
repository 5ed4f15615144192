/*
 * Turns a private copy of an existing data set into a repeatable workload and publishes it as the
 * library's global state for as long as the herd object lives. Open works in a fixed order: copy
 * the file, open it, bind the shared state to the globals, then have MoveBookBenchFlock fill it
 * with plain SQL. A helper table of numbers drives the inserts of animals and movements, so one N
 * decides an animal, its dates and its chain of movement numbers. The destructor closes the
 * database and clears the globals, so two herds must not be alive at once.
 */
#pragma once
// The herd copy the movement book benchmarks read: the data set that
// XAVORA_BENCH_HERD names, copied and opened as the library's data set, with
// individually recorded sheep added: each bought in a batch of 25 on one day,
// a fifth of them moved to a keep and back, and sold in batches later.
#include "libs/animals/Identify.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace movebookbench {

// dbFailOnError makes a statement that cannot add all its rows raise an error; without it the
// engine would drop those rows silently and the benchmark would time a smaller flock.
inline void MoveBookBenchRun(jet::Database& db, const QString& sql)
{
    db.Execute(sql, jet::dbFailOnError);
}

// Sheep 900001 ... with four movements each for every fifth one (purchase,
// to keep, return, sale) and two for the others (purchase, sale).
inline long MoveBookBenchFlock(jet::Database& db, long movements)
{
    // Five sheep make 4 * 2 + 4 = 12 movements. For 20000 this gives 8333 sheep: 16666 purchases
    // and sales, plus 2 * 1667 keep movements for N = 0, 5, ... 8330, which is 20000 again.
    const long sheep = movements * 5 / 12;   // 4 of every 5 move twice, 1 four times
    MoveBookBenchRun(db, QStringLiteral("CREATE TABLE BenchDigit (D LONG)"));
    for (int d = 0; d < 10; ++d) MoveBookBenchRun(db, QStringLiteral("INSERT INTO BenchDigit VALUES (%1)").arg(d));
    // The cross join of five copies of the digits yields each N from 0 to 99999 once. That is also
    // the ceiling: a request for more than 100000 sheep adds no further ones.
    MoveBookBenchRun(db, QStringLiteral("SELECT A.D + 10 * B.D + 100 * C.D + 1000 * E.D + 10000 * F.D AS N INTO BenchN "
                                        "FROM BenchDigit AS A, BenchDigit AS B, BenchDigit AS C, BenchDigit AS E, "
                                        "BenchDigit AS F"));
    // Clears the type first, so that the copy ends with one SB row whatever the source data set
    // held.
    MoveBookBenchRun(db, QStringLiteral("DELETE FROM StockTypes WHERE STType = 'SB'"));
    MoveBookBenchRun(db, QStringLiteral("INSERT INTO StockTypes (STType, STName, STBNoFlag) VALUES ('SB', 'Bench Sheep', True)"));
    MoveBookBenchRun(db, QStringLiteral("INSERT INTO Customers (NAID, NABusName, NAMAFFHold, NARecType) "
                                        "VALUES (990001, 'Bench Dealer', '99/001/0001', 'S')"));
    MoveBookBenchRun(db, QStringLiteral("INSERT INTO Customers (NAID, NABusName, NAMAFFHold, NARecType) "
                                        "VALUES (990002, 'Bench Keep', '99/002/0002', 'K')"));
    MoveBookBenchRun(db, QStringLiteral("INSERT INTO Customers (NAID, NABusName, NAMAFFHold, NARecType) "
                                        "VALUES (990003, 'Bench Market', '99/003/0003', 'B')"));
    MoveBookBenchRun(db, QStringLiteral("INSERT INTO Customers (NAID, NABusName, NAMAFFHold, NARecType) "
                                        "VALUES (990004, 'Bench Home', '99/004/0004', '^')"));
    // The backslash is Jet's integer division and binds before the plus, so 25 sheep in a row
    // share a birth date: N = 60 gives 1 March 2015 + 2 days.
    MoveBookBenchRun(
        db, QStringLiteral("INSERT INTO Livestock (LSIDType, LSIDNo, LSEarTag, LSEID, LSDOB, LSSex, LSBreed) "
                           "SELECT 'SB', 900001 + N, 'UK0999' & Format(N, '00000'), '82600099' & Format(N, '0000000'), "
                           "#03/01/2015# + N \\ 25, 'E', 'TEX' FROM BenchN WHERE N < %1")
                .arg(sheep));
    // MoveID blocks lie 100000 apart, the size of BenchN, so the four inserts cannot overlap.
    // MovePrevID links each movement to the sheep's previous one; a purchase starts the chain with
    // 0.
    const QString moveCols = QStringLiteral(
        "INSERT INTO Movements (MoveID, MoveLSID, MoveLSIDType, MoveDate, MoveType, MoveIDType, MoveTrans, "
        "MoveTransReg, MoveTransHours, MoveDesc, MoveDocNo, MoveDestination, MovePrevID) ");
    MoveBookBenchRun(db, moveCols + QStringLiteral("SELECT 9000000 + N, 900001 + N, 'SB', #03/01/2016# + N \\ 25, 'M', "
                                                   "'P', 'Bench Haulage', 'AB12 CDE', 2, '', 'P' & (N \\ 25), 990004, 0 "
                                                   "FROM BenchN WHERE N < %1")
                                        .arg(sheep));
    MoveBookBenchRun(db, moveCols + QStringLiteral("SELECT 9100000 + N, 900001 + N, 'SB', #03/01/2016# + N \\ 25 + 30, "
                                                   "'M', 'T', 'Bench Haulage', 'AB12 CDE', 2, '', 'T' & (N \\ 25), "
                                                   "990002, 9000000 + N FROM BenchN WHERE N < %1 AND N Mod 5 = 0")
                                        .arg(sheep));
    MoveBookBenchRun(db, moveCols + QStringLiteral("SELECT 9200000 + N, 900001 + N, 'SB', #03/01/2016# + N \\ 25 + 60, "
                                                   "'M', 'R', 'Bench Haulage', 'AB12 CDE', 2, '', 'R' & (N \\ 25), "
                                                   "990004, 9100000 + N FROM BenchN WHERE N < %1 AND N Mod 5 = 0")
                                        .arg(sheep));
    // A sheep that went to keep is sold after its return, the others after their purchase: N = 10
    // points back to 9200010, N = 11 to 9000011. For N = 60 the dates run 3 March, 2 April, 2 May
    // and 1 June 2016.
    MoveBookBenchRun(db, moveCols + QStringLiteral("SELECT 9300000 + N, 900001 + N, 'SB', #03/01/2016# + N \\ 25 + 90, "
                                                   "'M', 'Y', 'Bench Haulage', 'AB12 CDE', 2, '', 'Y' & (N \\ 25), "
                                                   "990003, IIf(N Mod 5 = 0, 9200000, 9000000) + N "
                                                   "FROM BenchN WHERE N < %1")
                                        .arg(sheep));
    // Counted from the table rather than computed, so movements of this type that the copy already
    // had are included.
    auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM Movements WHERE MoveLSIDType = 'SB'"),
                               jet::dbOpenSnapshot);
    return vb::NzLng(rs->Fields(0L).Value());
}

// The copy, open and bound, with about `movements` sheep movements added;
// false (the benchmark skipped) when there is no data set to copy.
class MoveBookBenchHerd {
public:
    // After a false return the state is already marked as skipped and the globals are unbound, so
    // the caller has to leave without running its loop.
    bool Open(benchmark::State& state, long movements)
    {
        const QString fixture = qEnvironmentVariable("XAVORA_BENCH_HERD");
        if (fixture.isEmpty()) {
            state.SkipWithError("XAVORA_BENCH_HERD names no data set");
            return false;
        }
        const QString copy = m_dir.filePath(QStringLiteral("herd.VDF"));
        if (!QFile::copy(fixture, copy)) {
            state.SkipWithError("the fixture data set cannot be copied");
            return false;
        }
        // QFile::copy carries the source's permissions over; a read-only fixture would otherwise
        // give a copy that the inserts cannot write to.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
        pf->Setg(g);
        ulvanimals::g = g;
        ulvanimals::pf = pf;
        g->g_strPCID = QStringLiteral("BENCH0000001");
        // A fixed day keeps anything reckoned from today the same from run to run.
        g->g_dtmToday = vb::DateSerial(2025, 12, 31);
        g->g_sPrimaryEnterprise = QStringLiteral("SB");
        m_movements = MoveBookBenchFlock(*g->DBDll, movements);
        return true;
    }
    // The guard covers an Open that stopped before a database was there. Closing has to happen in
    // this body, because m_dir is destroyed right after it and removes the directory with the
    // copy.
    ~MoveBookBenchHerd()
    {
        if (g->DBDll) g->DBDll->Close();
        ulvanimals::g.reset();
        ulvanimals::pf.reset();
    }
    long Movements() const { return m_movements; }

    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();

private:
    QTemporaryDir m_dir;
    long m_movements = 0;
};

} // namespace movebookbench
