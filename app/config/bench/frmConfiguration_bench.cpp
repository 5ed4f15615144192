// The configuration explorer's list of the medicines of a herd (goal: a
// list of 2,000 stock items under 0.5 s): the fixture herd's data set
// (XAVORA_BENCH_HERD, copied first and never written) with 500 or 2,000
// stocked medicines added beside the herd's own, and the list of the stock
// type filled by its key the way a click on its area fills it, in a new
// explorer each time (its stock quantities are computed afresh).
#include "app/startup/bench/BenchDataSet.h"
#include "app/Globals.h"
#include "app/config/frmConfiguration.h"
#include "app/startup/VarSet.h"
#include "libs/shared/db/SqlLiterals.h"
#include "platform/forms/ListView.h"
#include "platform/forms/TreeView.h"
#include "platform/jet/Database.h"
#include "platform/vb/Date.h"

#include <benchmark/benchmark.h>

namespace frmConfiguration_bench {

namespace {

constexpr long kFirstItem = 700000;

struct HerdWithMedicines : benchdataset::OpenedHerd {
    explicit HerdWithMedicines(long items) : OpenedHerd(vb::DateSerial(2025, 12, 31))
    {
        if (!ok) return;
        // The explorer's capital flow runs over the data set's accounting
        // years, which the opening of a data set loads.
        VarSet::SetYearEndDates(false);
        auto& db = *xavora::g_dbDataSet;
        db.BeginTrans();
        for (long i = 0; i < items; ++i) {
            const long id = kFirstItem + i;
            db.Execute(QStringLiteral("INSERT INTO Deadstock (DSIDType, DSIDNo, DSStkFlag, DSQtyFlag, DSDesc, DSGroup, "
                                      "DSFixed, DSLTypeUse) VALUES ('ZM', %1, True, True, %2, 0, '', 'B')")
                           .arg(id)
                           .arg(ulvshared::SqlQuote(QStringLiteral("Medicine %1").arg(i + 1, 4, 10, QLatin1Char('0')))),
                       jet::dbFailOnError);
        }
        db.CommitTrans();
    }
};

void BM_ConfigurationStockItemList(benchmark::State& state)
{
    HerdWithMedicines herd(static_cast<long>(state.range(0)));
    if (!herd.ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture data set");
        return;
    }
    long rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto f = std::make_unique<frmConfiguration>();
        forms::Load(*f);
        f->frmConfigurationSetUpParams(0, 0, false, 0);
        forms::Node* node = f->tvTreeView->Nodes().Add(nullptr, forms::tvwLast, QStringLiteral("DSZM"),
                                                       QStringLiteral("Medicines"));
        f->tvTreeView->SelectedItem(node);
        state.ResumeTiming();
        f->FillListForSelectedNode(true);
        state.PauseTiming();
        rows = f->lvListView->ListItems().Count();
        forms::Unload(*f);
        f.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

} // namespace

BENCHMARK(BM_ConfigurationStockItemList)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace frmConfiguration_bench
