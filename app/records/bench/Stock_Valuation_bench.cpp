// The stock valuation of one stocked item with 1,000 or 10,000 movements in
// the current year (purchases, uses and a count each month) added to the data
// set XAVORA_BENCH_HERD names (copied first), goal for 10,000: under 1 s; and
// the whole "Check & Reset" over that herd (goal for the 3,000-cow herd of ten
// years: under 60 s), with the herd's animals, usage rows and invoice lines
// as counters, so that runs on two herds show how it grows.
#include "app/Globals.h"
#include "app/records/Data_Handling.h"
#include "app/records/Stock_Valuation.h"
#include "app/startup/VarSet.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/shared/helpers/PublicFunctions.h"
#include "platform/forms/Dialogs.h"
#include "platform/jet/Database.h"
#include "platform/jet/Recordset.h"
#include "platform/vb/Date.h"

#include <benchmark/benchmark.h>

namespace Stock_Valuation_bench {

namespace {

// A stocked medicine at two locations with count movements spread over the
// current accounting year: half purchases, half uses, a count every 100.
long AddMovingItem(long count)
{
    jet::Database& db = *xavora::g_dbDataSet;
    const long id = vb::NzLng(db.OpenRecordset(QStringLiteral("SELECT Max(DSIDNo) FROM Deadstock"), jet::dbOpenSnapshot)
                                  ->Fields(0L)
                                  .Value()) + 1;
    vb::Date thisYE, lastYE, previous;
    xavora::pf->GetYEDates(0, thisYE, lastYE, previous);
    xavora::g_wsDataSet->BeginTrans();
    db.Execute(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSStkFlag, DSLTypeUse, DSCost, "
                              "DSASV, DSTradNom, DSAvPDate) VALUES ('ZM', %1, 'Bench Moving Medicine', 101, True, 'B', 2, 2, "
                              "'E1', #1/1/2099#)")
                   .arg(id),
               jet::dbFailOnError);
    const long invoiceBase = vb::NzLng(
        db.OpenRecordset(QStringLiteral("SELECT Max(InvID) FROM Invoice"), jet::dbOpenSnapshot)->Fields(0L).Value()) + 1;
    const double span = thisYE - lastYE;
    for (long i = 0; i < count; ++i) {
        const QString date = QLatin1Char('#') + xavora::pf->DateToUSstr(lastYE + 1.0 + std::floor(span * i / count)) +
                             QLatin1Char('#');
        const int loc = 1 + int(i % 2);
        if (i % 100 == 99)
            db.Execute(QStringLiteral("INSERT INTO StockTake (STKDSID, STKDSIDType, STKDate, STKDSLoc, STKQtySeen, "
                                      "STKQtyGain, STKYERec) VALUES (%1, 'ZM', %2, %3, 5, 0, False)")
                           .arg(id)
                           .arg(date)
                           .arg(loc),
                       jet::dbFailOnError);
        else if (i % 2 == 0)
            db.Execute(QStringLiteral("INSERT INTO Invoice (InvID, InvType, InvStkID, InvQty, InvNet, InvDate, InvOFDate, "
                                      "InvLoc, InvNAID, InvRef) VALUES (%1, 'P', %2, 10, 20, %3, %3, %4, 1, 'BENCH')")
                           .arg(invoiceBase + i)
                           .arg(id)
                           .arg(date)
                           .arg(loc),
                       jet::dbFailOnError);
        else
            db.Execute(QStringLiteral("INSERT INTO Usage (UseDSIDType, UseDSID, UseType, UseSubType, UseDate, UseQtyPerDay, "
                                      "UseDays, UseDSLoc, UseLSIDType, UseLSID) VALUES ('ZM', %1, 'U', '', %2, 3, 1, %3, "
                                      "'', 0)")
                           .arg(id)
                           .arg(date)
                           .arg(loc),
                       jet::dbFailOnError);
    }
    xavora::g_wsDataSet->CommitTrans();
    return id;
}

void BM_SV_UpdateStockVal(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
    VarSet::SetYearEndDates(false);
    const long id = AddMovingItem(state.range(0));
    for (auto _ : state) Stock_Valuation::SV_UpdateStockVal(std::int32_t(id), QStringLiteral("Usage"), 0, false);
    forms::Dialogs::SetAnswerer({});
}
BENCHMARK(BM_SV_UpdateStockVal)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CheckAndReset(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
    VarSet::SetYearEndDates(false);
    // The size of the herd measured, so that runs on herds of different
    // sizes show how the cost grows.
    auto rows = [](const char* sql) {
        return vb::NzDbl(xavora::g_dbDataSet->OpenRecordset(QString::fromLatin1(sql), jet::dbOpenSnapshot)->Fields(0L).Value());
    };
    state.counters["animals"] = rows("SELECT Count(*) FROM Livestock");
    state.counters["usage_rows"] = rows("SELECT Count(*) FROM Usage");
    state.counters["invoice_lines"] = rows("SELECT Count(*) FROM Invoice");
    for (auto _ : state) Data_Handling::CheckAndResetData(nullptr, QString());
    forms::Dialogs::SetAnswerer({});
}
BENCHMARK(BM_CheckAndReset)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace Stock_Valuation_bench
