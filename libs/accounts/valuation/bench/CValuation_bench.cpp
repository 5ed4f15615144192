// The stock valuation and the monthly nominal totals on a copy of the data
// set that XAVORA_BENCH_HERD names, with a bench ledger added to the copy:
//  - the FIFO revaluation of one stock item with n movements in the current
//    year (half purchase lines, half uses; goal for 10,000: under 0.5 s);
//  - the NomTotsMonthly rebuild over n invoice lines spread over ten years,
//    a payment for every other line (goal for 100,000: under 10 s).
#include "libs/accounts/valuation/CValuation.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Connection.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace CValuation_bench {

// The copied data set, opened and bound as the libraries' globals for one benchmark.
class BenchHerd {
public:
    // On false the benchmark is already marked as skipped, and the caller must return without
    // using db(), as DBDll may be null.
    bool Open(benchmark::State& state)
    {
        const QString fixture = qEnvironmentVariable("XAVORA_BENCH_HERD");
        if (fixture.isEmpty()) {
            state.SkipWithError("XAVORA_BENCH_HERD names no data set");
            return false;
        }
        // The benchmarks insert and revalue rows, so they work on a copy in a temporary directory
        // and the fixture stays unchanged.
        const QString copy = m_dir.filePath(QStringLiteral("herd.VDF"));
        if (!QFile::copy(fixture, copy)) {
            state.SkipWithError("the fixture data set cannot be copied");
            return false;
        }
        // QFile::copy carries the permissions over, so a read-only fixture would otherwise give a
        // copy that cannot be written.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
        g->ADOcnDll = std::make_shared<jet::ado::Connection>(g->DBDll);
        g->g_strPCID = QStringLiteral("BENCH0000001");
        g->strCurFormat = QStringLiteral("#,##0.00");
        g->g_strCurSymbol = QStringLiteral(" £ ");
        g->g_strOptionsDataMax = QStringLiteral("1111");
        // Fixed dates keep the run independent of the day it is made on. The current year is
        // 01/04/2025 to 31/03/2026, and the generated rows are dated to suit it.
        g->g_dtmToday = vb::DateSerial(2025, 12, 31);
        g->g_dtmThisYE = vb::DateSerial(2026, 3, 31);
        g->g_dtmLastYE = vb::DateSerial(2025, 3, 31);
        g->g_dtmPOTranDate = vb::Variant(vb::DateSerial(1961, 1, 1));
        pf->Setg(g);
        pf->SetPreviousYEDates(g->g_dtmThisYE, g->g_dtmLastYE,
                               QStringLiteral("31/03/2024,31/03/2023,31/03/2022,31/03/2021,31/03/2020,31/03/2019,"
                                              "31/03/2018,31/03/2017,31/03/2016"));
        // These pointers are shared by the whole program, so only one BenchHerd may be open at a
        // time; a second would replace the first one's state.
        ulvshared::g = g;
        ulvshared::pf = pf;
        ulvshared::DAO_ADO = std::make_shared<DAO_ADO_Functions>();
        return true;
    }

    // Also runs after a failed Open, hence the test for null. Closing here releases the file
    // before m_dir, destroyed after this body, removes the directory.
    ~BenchHerd()
    {
        if (g->DBDll) g->DBDll->Close();
        g->ADOcnDll.reset();
        ulvshared::g.reset();
        ulvshared::pf.reset();
        ulvshared::DAO_ADO.reset();
    }

    jet::Database& db() { return *g->DBDll; }
    // dbFailOnError turns a failed statement into an error; without it rows could be dropped
    // silently and the benchmark would time less data than it reports.
    void run(const QString& sql) { db().Execute(sql, jet::dbFailOnError); }

    long maxOf(const QString& field, const QString& table)
    {
        auto rs = db().OpenRecordset(QStringLiteral("SELECT Max(%1) FROM %2").arg(field, table), jet::dbOpenSnapshot);
        // Max over an empty table is Null, which becomes 0 here, so the callers' first new ID is
        // then 1.
        const long v = vb::NzLng(rs->Fields(0L).Value());
        rs->Close();
        return v;
    }

    // A table of the numbers 0 .. n - 1, to write many rows in one statement.
    void numbers(long n)
    {
        // Can be called once per copy, as the table would already exist the second time. One
        // transaction round the inserts spares a commit for each row.
        run(QStringLiteral("CREATE TABLE BenchN (N LONG)"));
        db().BeginTrans();
        for (long i = 0; i < n; ++i) run(QStringLiteral("INSERT INTO BenchN VALUES (%1)").arg(i));
        db().CommitTrans();
    }

    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();

private:
    QTemporaryDir m_dir;
};

void BM_FIFORevaluationBody(benchmark::State& state)
{
    BenchHerd herd;
    if (!herd.Open(state)) return;
    const long movements = state.range(0);
    // Numbering starts above the highest existing ID, so the bench rows cannot collide with those
    // of the data set.
    const long item = herd.maxOf(QStringLiteral("DSIDNo"), QStringLiteral("Deadstock")) + 1;
    const long firstInv = herd.maxOf(QStringLiteral("InvID"), QStringLiteral("Invoice")) + 1;
    const long firstUse = herd.maxOf(QStringLiteral("UseID"), QStringLiteral("Usage")) + 1;
    herd.run(QStringLiteral("INSERT INTO StockTypes (STType, STAssetNom) VALUES ('QB', 'S9')"));
    herd.run(QStringLiteral("INSERT INTO Deadstock (DSIDNo, DSIDType, DSDesc, DSStkFlag, DSASV) "
                            "VALUES (%1, 'QB', 'Bench feed', True, 0)")
                 .arg(item));
    // 10,000 movements make 5,000 rows of BenchN, each giving one purchase and one use. Row 0 buys
    // 10 on 01/04/2025 and uses 9 on 02/04/2025; row 360 falls on the same days again. Each use is
    // a day later and one unit smaller than its purchase, so stock does not run out. Nets of 20 to
    // 26 give the purchases differing unit costs.
    herd.numbers(movements / 2);
    // Receipts and uses spread over the year from 01/04/2025, one of each a row of BenchN.
    herd.run(QStringLiteral("INSERT INTO Invoice (InvID, InvNAID, InvDate, InvOFDate, InvRef, InvNom, InvType, InvNet, "
                            "InvVAT, InvVATRate, InvStkID, InvLoc, InvBatchNo, InvQty, InvVatClaim) "
                            "SELECT %1 + N, 1, #04/01/2025# + (N Mod 360), #04/01/2025# + (N Mod 360), 'B' & N, 'E1', 'P', "
                            "20 + (N Mod 7), 0, 'VZ', %2, 0, '', 10, 0 FROM BenchN")
                 .arg(firstInv)
                 .arg(item));
    herd.run(QStringLiteral("INSERT INTO Usage (UseID, UseDSID, UseDSLoc, UseBatchNo, UseType, UseDate, "
                            "UseQtyPerDay, UseDays, UseValue, UseLSIDType, UseLSSize) "
                            "SELECT %1 + N, %2, 0, '', 'U', #04/02/2025# + (N Mod 360), "
                            "9, 1, 0, 'B', 0 FROM BenchN")
                 .arg(firstUse)
                 .arg(item));
    // The count is dated on g_dtmThisYE itself and is not yet stamped as a year-end record.
    herd.run(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKValueSeen, "
                            "STKFIFOValueSeen, STKRevalue, STKQtyGain, STKValueGain, STKYERec, STKAssetNom) "
                            "VALUES (%1, 'QB', #03/31/2026#, 0, 100, 0, 0, 0, 0, 0, False, 'S9')")
                 .arg(item));
    vb::Currency out;
    // Only this loop is timed, not the inserts above. Each iteration has a new CValuation, but the
    // tables are not reset between iterations.
    for (auto _ : state) {
        CValuation valuation;
        valuation.DoFIFOVal(static_cast<std::int32_t>(item), QStringLiteral("QB"), vb::Currency(), 0, vb::Date(), out);
    }
    state.counters["movements"] = static_cast<double>(movements);
}
void BM_FIFORevaluation(benchmark::State& state)
{
    // An error that escaped would end the whole benchmark program. By the time it is caught here,
    // unwinding has already closed the copied data set.
    try {
        BM_FIFORevaluationBody(state);
    } catch (const vb::Error& e) {
        state.SkipWithError(e.what());
    }
}
// The count of iterations is fixed, so the library does not repeat this slow body until a minimum
// time is reached.
BENCHMARK(BM_FIFORevaluation)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_NomTotsMonthlyRebuildBody(benchmark::State& state)
{
    BenchHerd herd;
    if (!herd.Open(state)) return;
    const long lines = state.range(0);
    const long firstInv = herd.maxOf(QStringLiteral("InvID"), QStringLiteral("Invoice")) + 1;
    // N picks every column of an invoice line. For N = 8, 8 Mod 6 = 2 makes Mid start at position
    // 5 and return 'R1', 8 Mod 3 = 2 makes it a 'P' line, and the date is 23/03/2026. Dates repeat
    // after 3,650 lines.
    herd.numbers(lines);
    // Ten years of purchases and sales on a few nominals of each kind, dated
    // back from 31/03/2026; every other line paid through the bank.
    herd.run(QStringLiteral(
                 "INSERT INTO Invoice (InvID, InvNAID, InvDate, InvOFDate, InvRef, InvNom, InvType, InvNet, InvVAT, "
                 "InvVATRate, InvStkID, InvLoc, InvBatchNo, InvQty, InvVatClaim, InvCC) "
                 "SELECT %1 + N, 1 + (N Mod 3), #03/31/2026# - (N Mod 3650), #03/31/2026# - (N Mod 3650), 'L' & N, "
                 "Mid('E1E2R1A1S1L1', 1 + 2 * (N Mod 6), 2), IIf(N Mod 3 = 0, 'S', 'P'), "
                 "10 + (N Mod 90), 2, 'VS', 0, 0, '', 1, 0, 'M' & (1 + N Mod 4) FROM BenchN")
                 .arg(firstInv));
    // Uses the same expressions in N as the invoices, so each payment matches its line: N = 4 pays
    // 14, the net without the VAT of 2, on 27/03/2026, the invoice's own date.
    herd.run(QStringLiteral("INSERT INTO Payments (PayInvID, PayNom, PayDate, PayAmnt, PayRef, PayBRec) "
                            "SELECT %1 + N, 'B1', #03/31/2026# - (N Mod 3650), 10 + (N Mod 90), 'P' & N, 0 "
                            "FROM BenchN WHERE N Mod 2 = 0")
                 .arg(firstInv));
    long rows = 0;
    for (auto _ : state) {
        CValuation valuation;
        valuation.UpdateNomTotsMonthlyTable();
        // Counting the rows is kept out of the measured time.
        state.PauseTiming();
        auto rs = herd.db().OpenRecordset(QStringLiteral("SELECT Count(*) FROM NomTotsMonthly"), jet::dbOpenSnapshot);
        rows = vb::NzLng(rs->Fields(0L).Value());
        rs->Close();
        state.ResumeTiming();
    }
    state.counters["lines"] = static_cast<double>(lines);
    // The row count after the last rebuild, which shows how many totals the time was spent on.
    state.counters["totals"] = static_cast<double>(rows);
}
void BM_NomTotsMonthlyRebuild(benchmark::State& state)
{
    try {
        BM_NomTotsMonthlyRebuildBody(state);
    } catch (const vb::Error& e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_NomTotsMonthlyRebuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace CValuation_bench
