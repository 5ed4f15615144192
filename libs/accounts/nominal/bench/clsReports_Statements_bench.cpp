// The trial balance, the profit and loss statement and the balance sheet
// (goal: under 1 s each) on a copy of the data set that XAVORA_BENCH_HERD
// names, with the valuation's bench ledger added to the copy (n invoice lines
// spread over ten years back from 31/03/2026, every other one paid) and the
// monthly nominal totals rebuilt once.  Each is measured from its query to
// its laid-out grid, at 10,000 and 100,000 ledger lines.
#include "libs/accounts/ledgers/clsReports.h"
#include "libs/accounts/valuation/CValuation.h"
#include "libs/shared/db/DAO_ADO_Functions.h"
#include "libs/shared/files/FileAndPath.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "libs/shared/state/Declarations.h"
#include "libs/shared/state/Identify.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/jet/DaoConstants.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/jet/ado/Connection.h"
#include "platform/vb/Date.h"
#include "platform/vb/Error.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace clsReports_Statements_bench {

// April 2025 to March 2026 and the year before, as months from January 1961.
constexpr int kFirstCY = 771, kLastCY = 782, kFirstLY = 759, kLastLY = 770;

// Times three financial statements on a ledger of a chosen size. StatementsLedger copies the data
// set, points the shared state at the copy, adds the lines and payments and rebuilds the monthly
// totals; its destructor takes the shared state down again. runStatement() does this once, outside
// the timed loop, and then makes a new report and grid in each round. Data goes from the report's
// query into a recordset, through load() into the grid, and is laid out there by the matching
// Format method.
class StatementsLedger {
public:
    // On false the benchmark is already marked as skipped, and the caller must return without
    // entering its loop. Database errors come out as exceptions instead.
    bool Open(benchmark::State& state, long lines)
    {
        const QString fixture = qEnvironmentVariable("XAVORA_BENCH_HERD");
        const QString copy = m_dir.filePath(QStringLiteral("herd.VDF"));
        if (fixture.isEmpty() || !QFile::copy(fixture, copy)) {
            state.SkipWithError("XAVORA_BENCH_HERD names no data set that can be copied");
            return false;
        }
        // QFile::copy takes over the permissions of the source, so a read-only data set would give
        // a copy that can't be written.
        QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        g->DBDll = jet::Database::Open(copy, ulvshared::DataSetPassword());
        // Built on the database just opened, so both ways of access work on the same copy.
        g->ADOcnDll = std::make_shared<jet::ado::Connection>(g->DBDll);
        g->g_strPCID = QStringLiteral("BENCH0000001");
        g->strCurFormat = QStringLiteral("#,##0.00");
        g->g_strCurSymbol = QStringLiteral(" £ ");
        g->g_dtmToday = vb::DateSerial(2025, 12, 31);
        g->g_dtmThisYE = vb::DateSerial(2026, 3, 31);
        g->g_dtmLastYE = vb::DateSerial(2025, 3, 31);
        g->g_dtmPOTranDate = vb::Variant(vb::DateSerial(1961, 1, 1));
        pf->Setg(g);
        pf->SetPreviousYEDates(g->g_dtmThisYE, g->g_dtmLastYE,
                               QStringLiteral("31/03/2024,31/03/2023,31/03/2022,31/03/2021,31/03/2020,31/03/2019,"
                                              "31/03/2018,31/03/2017,31/03/2016"));
        // Must be set before the valuation below and the reports are made: neither is handed the
        // data set as an argument.
        ulvshared::g = g;
        ulvshared::pf = pf;
        ulvshared::DAO_ADO = std::make_shared<DAO_ADO_Functions>();

        jet::Database& db = *g->DBDll;
        long firstInv = 1;
        {
            auto rs = db.OpenRecordset(QStringLiteral("SELECT Max(InvID) FROM Invoice"), jet::dbOpenSnapshot);
            // Max is Null for an empty table, and NzLng makes that 0, so new ids start at 1 or
            // just after the highest one.
            firstInv = vb::NzLng(rs->Fields(0L).Value()) + 1;
            rs->Close();
        }
        // A helper table of the numbers 0 to lines - 1. With it, one INSERT ... SELECT fills each
        // real table, and the transaction saves a commit for every number.
        db.Execute(QStringLiteral("CREATE TABLE BenchN (N LONG)"), jet::dbFailOnError);
        db.BeginTrans();
        for (long i = 0; i < lines; ++i)
            db.Execute(QStringLiteral("INSERT INTO BenchN VALUES (%1)").arg(i), jet::dbFailOnError);
        db.CommitTrans();
        // All values follow from N. For N = 4: customer 2, four days before 31/03/2026, nominal S1
        // (two characters from position 1 + 2 * 4 = 9), type P, net 14 and cost centre M1. The
        // dates start again at N = 3650.
        db.Execute(QStringLiteral(
                       "INSERT INTO Invoice (InvID, InvNAID, InvDate, InvOFDate, InvRef, InvNom, InvType, InvNet, "
                       "InvVAT, InvVATRate, InvStkID, InvLoc, InvBatchNo, InvQty, InvVatClaim, InvCC) "
                       "SELECT %1 + N, 1 + (N Mod 3), #03/31/2026# - (N Mod 3650), #03/31/2026# - (N Mod 3650), "
                       "'L' & N, Mid('E1E2R1A1S1L1', 1 + 2 * (N Mod 6), 2), IIf(N Mod 3 = 0, 'S', 'P'), "
                       "10 + (N Mod 90), 2, 'VS', 0, 0, '', 1, 0, 'M' & (1 + N Mod 4) FROM BenchN")
                       .arg(firstInv),
                   jet::dbFailOnError);
        // Even N get a payment of the line's net amount on the line's date. The id is worked out
        // as above, so each payment meets its own line.
        db.Execute(QStringLiteral("INSERT INTO Payments (PayInvID, PayNom, PayDate, PayAmnt, PayRef, PayBRec) "
                                  "SELECT %1 + N, 'B1', #03/31/2026# - (N Mod 3650), 10 + (N Mod 90), 'P' & N, 0 "
                                  "FROM BenchN WHERE N Mod 2 = 0")
                       .arg(firstInv),
                   jet::dbFailOnError);
        CValuation valuation;
        // Comes after both inserts, because the totals are to include the new lines.
        valuation.UpdateNomTotsMonthlyTable();
        auto rs = db.OpenRecordset(QStringLiteral("SELECT Count(*) FROM NomTotsMonthly"), jet::dbOpenSnapshot);
        totals = vb::NzLng(rs->Fields(0L).Value());
        rs->Close();
        return true;
    }

    ~StatementsLedger()
    {
        // Also runs after a failed Open, when there may be no database. It closes the file before
        // m_dir, destroyed after this body, deletes the folder.
        if (g->DBDll) g->DBDll->Close();
        g->ADOcnDll.reset();
        ulvshared::g.reset();
        ulvshared::pf.reset();
        ulvshared::DAO_ADO.reset();
    }

    // The accounts form's loading of a recordset into its grid.
    static void load(forms::FlexGrid& grid, jet::ado::Recordset& rs)
    {
        // Drops the rows of an earlier load and keeps one, the fixed heading row; AddItem appends
        // below it.
        grid.Rows(1);
        grid.FixedRows(1);
        // A recordset without fields still gets one column.
        grid.Cols(std::max<long>(1, rs.Fields().Count()));
        if (rs.RecordCount() == 0) return;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) {
            QStringList cells;
            for (long f = 0; f < rs.Fields().Count(); ++f) {
                const vb::Variant v = rs.Fields(int(f)).Value();
                // Booleans go in as -1 and 0, the Visual Basic values, not as words.
                cells << (v.Type() == vb::VarType::Boolean ? (vb::CBool(v) ? QStringLiteral("-1") : QStringLiteral("0"))
                                                           : vb::NzStr(v));
            }
            grid.AddItem(cells.join(QLatin1Char('\t')));
        }
        // The loop ended past the last row; the Format methods get the recordset back at its
        // first.
        rs.MoveFirst();
    }

    std::shared_ptr<Declarations> g = std::make_shared<Declarations>();
    std::shared_ptr<PublicFunctions> pf = std::make_shared<PublicFunctions>();
    long totals = 0;

private:
    QTemporaryDir m_dir;
};

enum class StatementKind { TrialBalance, ProfitAndLoss, BalanceSheet };

void runStatement(benchmark::State& state, StatementKind kind)
{
    // The report grid is a widget: it needs the application object.
    static int argc = 1;
    // QApplication keeps references to argc and argv for as long as it lives, so these are static.
    static char name[] = "UlvAccounts_bench";
    static char* argv[] = {name, nullptr};
    // Made once and kept until the process ends, as later benchmarks use it too. The offscreen
    // platform needs no display.
    if (!qApp) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    StatementsLedger ledger;
    if (!ledger.Open(state, state.range(0))) return;
    long rows = 0;
    for (auto _ : state) {
        clsReports reports;
        forms::FlexGrid grid;
        grid.FillStyle(1);
        grid.MergeCells(2);
        // Grid and year end are set before any report method is called, since formatting works on
        // this grid.
        reports.m_flexReport = &grid;
        reports.m_dtmThisYE = ledger.g->g_dtmThisYE;
        switch (kind) {
        case StatementKind::TrialBalance: {
            vb::Currency debit, credit;
            QString sql;
            // Returns the SQL text and the two sums, so the recordset is opened here, while the
            // other two statements load their own. The months count from January 1961 as 0: April
            // 2025 is 64 * 12 + 3 = 771.
            reports.TBReportQuery(kFirstCY, kLastCY, kFirstLY, kLastLY, &debit, &credit, false, false, &sql, false);
            reports.m_rsRptData = std::make_shared<jet::ado::Recordset>();
            reports.m_rsRptData->Open(sql, *ledger.g->ADOcnDll, jet::ado::adOpenStatic, jet::ado::adLockOptimistic);
            StatementsLedger::load(grid, *reports.m_rsRptData);
            reports.FormatTBReport(debit, credit);
            break;
        }
        case StatementKind::ProfitAndLoss:
            reports.LoadPLReportData(reports.m_rsRptData, kLastCY, kLastLY, true);
            StatementsLedger::load(grid, *reports.m_rsRptData);
            reports.FormatPLReport(true);
            break;
        case StatementKind::BalanceSheet: {
            QString message;
            reports.LoadBSReportData(reports.m_rsRptData, kFirstCY, kLastCY, kFirstLY, kLastLY, true);
            StatementsLedger::load(grid, *reports.m_rsRptData);
            reports.FormatBSReport(true, message);
            break;
        }
        }
        // Kept outside the loop, as the grid is gone at the end of each round.
        rows = grid.Rows();
    }
    state.counters["lines"] = static_cast<double>(state.range(0));
    state.counters["totals"] = static_cast<double>(ledger.totals);
    state.counters["gridRows"] = static_cast<double>(rows);
}

void BM_TrialBalance(benchmark::State& state)
{
    try {
        runStatement(state, StatementKind::TrialBalance);
    } catch (const vb::Error& e) {
        // An exception leaving a benchmark would end the whole program; this way the error is
        // reported and the next benchmark runs.
        state.SkipWithError(e.what());
    }
}
void BM_ProfitAndLoss(benchmark::State& state)
{
    try {
        runStatement(state, StatementKind::ProfitAndLoss);
    } catch (const vb::Error& e) {
        state.SkipWithError(e.what());
    }
}
void BM_BalanceSheet(benchmark::State& state)
{
    try {
        runStatement(state, StatementKind::BalanceSheet);
    } catch (const vb::Error& e) {
        state.SkipWithError(e.what());
    }
}
// Each size is a run of its own with a newly built ledger. The count is fixed at three rounds
// instead of being chosen by the library from the time taken.
BENCHMARK(BM_TrialBalance)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProfitAndLoss)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BalanceSheet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace clsReports_Statements_bench
