// The explorer's list of every medicine stock item (key "DSZM") on the data
// set that XAVORA_BENCH_HERD names (copied first), with 500 or 2,000 stocked
// items added to it (goal for 2,000: under 0.5 s).  The stock quantities are
// the explorer's, computed for the whole item type at the first item; each
// iteration opens a fresh explorer, so its cache starts empty.
#include "app/Globals.h"
#include "app/config/frmConfiguration.h"
#include "app/startup/VarSet.h"
#include "app/startup/bench/BenchDataSet.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/vb/Date.h"
#include "platform/vb/Variant.h"

// Until the explorer's own window members are in the program, the lists run
// in the test stand-in of them.
#if __has_include("app/config/tests/ConfigurationListsHost.cpp")
#include "app/config/tests/ConfigurationListsHost.cpp"
#endif

#include <benchmark/benchmark.h>

#include <memory>

namespace frmConfiguration_StockItems_bench {

namespace {

void AddStockedItems(long count)
{
    jet::Database& db = *xavora::g_dbDataSet;
    const long first = vb::NzLng(db.OpenRecordset(QStringLiteral("SELECT Max(DSIDNo) FROM Deadstock"), jet::dbOpenSnapshot)
                                     ->Fields(0L)
                                     .Value()) + 1;
    xavora::g_wsDataSet->BeginTrans();
    for (long i = 0; i < count; ++i)
        db.Execute(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSDesc, DSGroup, DSStkFlag, DSLTypeUse, DSCost, "
                                  "DSTradNom) VALUES ('ZM', %1, 'Bench Medicine %2', 101, True, 'B', %3, 'E1')")
                       .arg(first + i)
                       .arg(i, 5, 10, QLatin1Char('0'))
                       .arg(1 + i % 50),
                   jet::dbFailOnError);
    xavora::g_wsDataSet->CommitTrans();
}

void BM_StockItemList(benchmark::State& state)
{
    benchdataset::OpenedHerd herd(vb::DateSerial(2025, 12, 31));
    if (!herd.ok) {
        state.SkipWithError("no fixture herd: set XAVORA_BENCH_HERD");
        return;
    }
    forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
    // The stock flow runs over the accounting years of the data set.
    VarSet::SetYearEndDates(false);
    AddStockedItems(state.range(0));
    long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<frmConfiguration>();
        forms::Load(*form);
        forms::Node* node = form->tvTreeView->Nodes().Add(nullptr, forms::tvwLast, QStringLiteral("DSZM"),
                                                          QStringLiteral("Medicines"));
        form->tvTreeView->SelectedItem(node);
        state.ResumeTiming();
        form->FillListForSelectedNode(true);
        state.PauseTiming();
        rows = form->lvListView->ListItems().Count();
        forms::Unload(*form);
        form.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
    forms::Dialogs::SetAnswerer({});
}
BENCHMARK(BM_StockItemList)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace frmConfiguration_StockItems_bench
