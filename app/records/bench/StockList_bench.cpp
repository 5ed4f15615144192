// The stock list and the stock summary of a year over 500 or 2,000 stocked
// items (each with a purchase, a use and a count) added to the data set
// XAVORA_BENCH_HERD names (copied first); goal for 2,000: under 1 s each.
#include "app/Globals.h"
#include "app/records/StockList.h"
#include "app/startup/VarSet.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"
#include "platform/vb/Format.h"

#include <benchmark/benchmark.h>

namespace StockList_bench {

namespace {

// Seeds the data the timed reports read: count stocked items, each with one purchase, one use and
// one stock count on the same day of the year after lastYE. The figures agree with each other: 10
// bought less 3 used leaves 7, and the count sees 6, a gain of -1.
void AddListedItems(long count, vb::Date lastYE)
{
    jet::Database& db = *xavora::g_dbDataSet;
    // Numbering goes on from the highest in the table, so the new items cannot clash with the
    // herd's own; an empty table gives Null and a start at 1.
    const long first = vb::NzLng(db.OpenRecordset(QStringLiteral("SELECT Max(DSIDNo) FROM Deadstock"), jet::dbOpenSnapshot)
                                     ->Fields(0L)
                                     .Value()) + 1;
    const long invoice = vb::NzLng(db.OpenRecordset(QStringLiteral("SELECT Max(InvID) FROM Invoice"), jet::dbOpenSnapshot)
                                       ->Fields(0L)
                                       .Value()) + 1;
    // One transaction around all the inserts spares a commit for each of the four rows per item.
    xavora::g_wsDataSet->BeginTrans();
    for (long i = 0; i < count; ++i) {
        const long id = first + i;
        // Spreads the items over the first 300 days of the year: items 0 and 300 share the first
        // day, item 299 falls on the 300th. Jet reads a # literal in US order.
        const QString day = QLatin1Char('#') + xavora::pf->DateToUSstr(lastYE + 1.0 + double(i % 300)) + QLatin1Char('#');
        db.Execute(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSStkFlag, DSLTypeUse, DSCost, "
                                  "DSTradNom) VALUES ('ZM', %1, 'Bench Listed %2', 101, True, 'B', 2, 'E1')")
                       .arg(id)
                       .arg(i, 5, 10, QLatin1Char('0')),
                   jet::dbFailOnError);
        // The day fills both InvDate and InvOFDate. 20 net for 10 is 2 each, the item's DSCost.
        db.Execute(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvStkID, InvQty, InvNet, InvDate, InvOFDate, InvLoc, "
                                  "InvNAID, InvRef, InvNom) VALUES (%1, 'P', %2, 10, 20, %3, %3, 1, 1, 'BENCH', 'A1')")
                       .arg(invoice + i)
                       .arg(id)
                       .arg(day),
                   jet::dbFailOnError);
        // 3 a day for 1 day at a cost of 2 gives the UseValue of 6.
        db.Execute(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseType, UseSubType, UseDate, UseQtyPerDay, UseDays, "
                                  "UseDSLoc, UseLSIDType, UseLSID, UseValue, UseAssetNom, UseTradNom) VALUES ('ZM', %1, 'U', '', "
                                  "%2, 3, 1, 1, '', 0, 6, 'A1', 'E1')")
                       .arg(id)
                       .arg(day),
                   jet::dbFailOnError);
        db.Execute(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, STKQtyGain, "
                                  "STKYERec, STKAssetNom, STKTradNom) VALUES (%1, 'ZM', %2, 1, 6, -1, False, 'A1', 'E1')")
                       .arg(id)
                       .arg(day),
                   jet::dbFailOnError);
    }
    xavora::g_wsDataSet->CommitTrans();
}

// Times one report, chosen by code, over the seeded year. Opening the herd and adding the items
// happen before the loop and are not timed.
void BM_StockReport(benchmark::State& state, const char* code)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    // Answers each dialog with a default answer, so that no prompt holds up the run; taken off
    // again at the end.
    forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
    VarSet::SetYearEndDates(false);
    vb::Date thisYE, lastYE, previous;
    xavora::pf->GetYEDates(0, thisYE, lastYE, previous);
    AddListedItems(state.range(0), lastYE);
    DeadStockTest::StockListFilter filter;
    // The range runs from the day after the last year end to this one, which takes in the seeded
    // dates.
    filter.strFrom = vb::Format(vb::Variant(lastYE + 1.0), QStringLiteral("dd/mm/yyyy"));
    filter.strTo = vb::Format(vb::Variant(thisYE), QStringLiteral("dd/mm/yyyy"));
    long rows = 0;
    for (auto _ : state) {
        QString sql;
        jet::RecordsetPtr rs = DeadStockTest::StockReportQuery(QString::fromLatin1(code), filter, sql, true);
        // Reset in each pass, so the counter shows the rows of one report and not a sum over the
        // passes.
        rows = 0;
        // Walking to the end puts the fetching of the rows into the measured time, not just the
        // opening of the query.
        for (; !rs->EOF_(); rs->MoveNext()) ++rows;
        rs->Close();
    }
    state.counters["rows"] = double(rows);
    forms::Dialogs::SetAnswerer({});
}
// With no fixed iteration count the library may call the function several times for one size, and
// each call seeds again.
BENCHMARK_CAPTURE(BM_StockReport, list, "STKLST")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StockReport, summary, "STKSUM")->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace StockList_bench
