// A user-designed report of 20 columns over the cattle of the fixture herd
// (3,000 cows, ten years; goal < 1 s): the report query built and opened, the
// computed columns and totals filled, and the rows laid into the report
// grid.  XAVORA_BENCH_HERD names the fixture data set; it is copied first and
// never written.
#include "app/Globals.h"
#include "app/reports/designer/frmReportingModule.h"
#include "app/startup/bench/BenchDataSet.h"
#include "libs/animals/Identify.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/ListView.h"
#include "platform/forms/grid/FlexGrid.h"
#include "platform/forms/Dialogs.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace frmReportingModule_bench {

namespace {

const vb::Date kToday = vb::DateSerial(2025, 12, 31);

struct Herd {
    benchdataset::OpenedHerd data{kToday};
    bool ok = false;
    std::unique_ptr<frmReportingModule> screen;
    Herd()
    {
        if (!data.ok) return;
        xavora::g_strFirstBovineType = QStringLiteral("B1");
        ulvanimals::g = xavora::g;
        forms::Dialogs::SetAnswerer([](const forms::DialogRequest&) { return forms::DialogAnswer{}; });
        screen = std::make_unique<frmReportingModule>();
        forms::Load(*screen);
        screen->resize(1280, 1024);
        screen->frmReportingModuleSetUpParams(QStringLiteral("B"), QString(), false, false);
        // The first 20 fields of the Choose list, in its order.
        forms::ListView& from = *screen->lvFrom;
        int added = 0;
        for (int i = 1; i <= from.ListItems().Count() && added < 20;) {
            forms::ListItem* item = from.ListItems().Item(i);
            if (item->SubItems(1).endsWith(QLatin1String("000"))) {
                ++i;
                continue;
            }
            from.SelectedItem(item);
            screen->AddToPrint();
            ++added;
        }
        ok = added == 20;
    }
    ~Herd()
    {
        if (screen && screen->Loaded()) forms::Unload(*screen);
        screen.reset();
        forms::Dialogs::SetAnswerer({});
    }
};

Herd& herd() { return benchdataset::KeptForRun<Herd>(); }

void BM_TwentyColumnReport(benchmark::State& state)
{
    if (!herd().ok) {
        state.SkipWithError("XAVORA_BENCH_HERD names no fixture herd");
        return;
    }
    frmReportingModule& f = *herd().screen;
    for (auto _ : state) f.RefreshReportData(true, false);
    state.SetLabel(QStringLiteral("%1 columns, %2 rows; goal < 1 s")
                       .arg(f.GetPrintFieldList().split(QLatin1Char(',')).size())
                       .arg(f.flexReport->Rows() - 1)
                       .toStdString());
}
BENCHMARK(BM_TwentyColumnReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

} // namespace frmReportingModule_bench
