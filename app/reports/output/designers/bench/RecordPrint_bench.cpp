// The animal record print of a long history: 2,000 rows of an eight-column
// grid laid out and run to its last page through the record print's
// sub-report, and the service CuSum print of a 400-row grid.
#include "app/Globals.h"
#include "app/reports/output/designers/rptAniCuSum.h"
#include "app/reports/output/designers/rptGenericFlexSubReportMain.h"
#include "platform/forms/grid/FlexGridModel.h"

#include <benchmark/benchmark.h>

namespace {

void fill(forms::FlexGridModel& g, long rows, long cols)
{
    g.Rows(rows + 1);
    g.FixedRows(1);
    g.FixedCols(0);
    g.Cols(cols);
    for (long c = 0; c < cols; ++c) {
        g.ColWidth(c, 1100);
        g.TextMatrix(0, c, QStringLiteral("Head %1").arg(c));
        for (long r = 1; r <= rows; ++r) g.TextMatrix(r, c, QStringLiteral("r%1 c%2").arg(r).arg(c));
    }
}

void RecordPrintOfALongHistory(benchmark::State& state)
{
    xavora::CreateGlobalObjects();
    forms::FlexGridModel grid;
    fill(grid, 2000, 8);
    std::size_t pages = 0;
    for (auto _ : state) {
        rptGenericFlexSubReportMain rpt;
        rpt.SetSubReportDetail(QStringLiteral("0,-100,0,0,0,0,0,0"), false, QStringLiteral("Events"));
        rpt.SubReportGrid(&grid);
        rpt.HeaderLines({QStringLiteral("Animal Events")});
        forms::Load(rpt);
        pages = rpt.Rpt().Pages().size();
        forms::Unload(rpt);
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(RecordPrintOfALongHistory)->Unit(benchmark::kMillisecond);

void CuSumPrint(benchmark::State& state)
{
    xavora::CreateGlobalObjects();
    forms::FlexGridModel grid;
    fill(grid, 400, 9);
    for (auto _ : state) {
        rptAniCuSum rpt;
        rpt.HeaderLines({QStringLiteral("Service CuSum")});
        rpt.Grid(&grid);
        forms::Load(rpt);
        benchmark::DoNotOptimize(rpt.Rpt().Pages().size());
        forms::Unload(rpt);
    }
}
BENCHMARK(CuSumPrint)->Unit(benchmark::kMillisecond);

} // namespace
